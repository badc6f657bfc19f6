/*
 * Shows the my-aircraft menu: a grouped table of the five section titles under a header naming the
 * chosen aircraft. Tapping the header opens a picker over the sample aircraft list, and the choice
 * is written back to the header label and the header's spoken name. Choosing a row pushes a detail
 * screen whose type is the row. The static helpers also supply titles and sample data to the
 * detail screen.
 */
#include "VQMyPlaneViewController.h"

#include "Accessible.h"
#include "Images.h"
#include "NavigationController.h"
#include "Palette.h"
#include "VQMyPlaneInfoViewController.h"

#include <QMouseEvent>
#include <functional>

namespace {
// The header: a tap anywhere on it opens the wheel.
class TapView final : public QWidget
{
public:
    explicit TapView(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        platform::setAccessibleRole(this, QAccessible::Button);
    }

protected:
    // Accepting the press makes the widget receive the release, and the tap fires only if the
    // release lands inside, so dragging off cancels it.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};
} // namespace

VQMyPlaneViewController::VQMyPlaneViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQMyPlaneViewController"));
}

QStringList VQMyPlaneViewController::sectionTitles()
{
    return {QStringLiteral("基本信息"), QStringLiteral("状况监控"), QStringLiteral("机供品清单"),
            QStringLiteral("维修工作计划"), QStringLiteral("定检计划")};
}

QString VQMyPlaneViewController::detailTitle(int section)
{
    // The basic-information section is titled after the aircraft itself.
    return section == 0 ? QStringLiteral("我的飞机") : sectionTitles().value(section);
}

QString VQMyPlaneViewController::sampleRegistrationMark()
{
    return QStringLiteral("B-8097");
}

QStringList VQMyPlaneViewController::sampleAircraft()
{
    return {sampleRegistrationMark()};
}

void VQMyPlaneViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    liebiaoArray = sectionTitles();
    initView();
}

void VQMyPlaneViewController::initView()
{
    tableView = new platform::TableView(platform::TableView::Grouped, this);
    tableView->setGeometry(rect());
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSource(this);
    setAutoFillBackground(true);
    tableView->reloadData();
}

void VQMyPlaneViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (tableView)
        tableView->setGeometry(rect());
}

QWidget *VQMyPlaneViewController::viewForHeader(platform::TableView *, int)
{
    const int w = width();
    auto *holder = new QWidget; // 54 high: the lower 10 points show the table background
    auto *header = new TapView([this] { tapXuanzhejixing(); });
    header->setParent(holder);
    header->setObjectName(QStringLiteral("myPlaneHeader"));
    header->setGeometry(0, 0, w - 10, 44);
    platform::fillBackground(header, backgroundColor());

    auto *label = new QLabel(header);
    label->setObjectName(QStringLiteral("modelPlaneLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(5, 0, w - 10, 44);
    label->setText(sampleRegistrationMark());
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPixelSize(14);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("QLabel{color:black;background:white;border:0.5px solid rgb(201,202,203);}"));
    // Label and arrow pass mouse events through, so a tap on them reaches the header beneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Replaced each time the table asks for a header, so it always points at the latest one built.
    modelPlaneLabel = label;
    // Gives the header its spoken name as soon as it is built.
    showChosenPlane(label->text());

    auto *arrow = new QLabel(header);
    arrow->setObjectName(QStringLiteral("detailUp"));
    // Placed 40 right of the centre, just past the centred mark text.
    arrow->setGeometry(w / 2 + 40, 16, 16, 10);
    arrow->setScaledContents(true);
    arrow->setPixmap(platform::imageNamed(QStringLiteral("detailUp"), QSize(16, 10)));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    return holder;
}

void VQMyPlaneViewController::tapXuanzhejixing()
{
    auto *picker = new VQPeopleNumPickerView;
    picker->isModelPlane = true;
    // The picker opens on the mark currently shown in the header.
    if (modelPlaneLabel)
        picker->defaultString = modelPlaneLabel->text();
    picker->pickerDataArray = sampleAircraft();
    picker->initView();
    picker->setDelegate(this);
    picker->setAccessibleName(QStringLiteral("选择飞机"));
    // Shown over the header widget, or with no anchor when no header has been built yet.
    picker->showOver(this, modelPlaneLabel ? modelPlaneLabel->parentWidget() : nullptr);
}

void VQMyPlaneViewController::didSelectedPeopleNumWith(const QString &text)
{
    // No header yet means there is nothing to update, and showChosenPlane would dereference a null
    // label.
    if (modelPlaneLabel)
        showChosenPlane(text);
}

void VQMyPlaneViewController::showChosenPlane(const QString &text)
{
    modelPlaneLabel->setText(text);
    // The header, not the label, carries the spoken name, because the header is the widget that
    // takes the tap.
    modelPlaneLabel->parentWidget()->setAccessibleName(platform::spokenText({QStringLiteral("选择飞机"), text}));
}

QWidget *VQMyPlaneViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    auto *cell = new platform::TableViewCell(platform::TableViewCell::Default);
    cell->setShowsDisclosure(true);
    QFont f = cell->textLabel()->font();
    f.setPixelSize(14);
    cell->textLabel()->setFont(f);
    cell->textLabel()->setText(liebiaoArray.value(ip.row));
    return cell;
}

void VQMyPlaneViewController::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    auto *detail = new VQMyPlaneInfoViewController;
    detail->setTitle(detailTitle(ip.row));
    // The detail screen's cellForRow and heightForRow switch on this value, so it must be set
    // before the push.
    detail->type = ip.row;
    // Without a navigation controller the detail is deleted, since it has no parent to own it.
    if (auto *nav = navigationController())
        nav->pushViewController(detail, true);
    else
        delete detail;
}
