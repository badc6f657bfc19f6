/*
 * Lists the experience products in a table whose rows are VQVQExperienceBaseCell and whose footer
 * is a VQJumpView. The controller loads the catalogue into dataArray through VQProductListKit;
 * heightForRow and cellForRow both read a row's record, and the table's row height and the cell's
 * own layout come from the same rowHeight. The cell's box, progress bar and buttons paint with the
 * style of hidden model widgets that carry the style sheets, kept in an application cache. Taps
 * reach the controller through weak delegates: joining pushes the sign-up page, the footer the
 * special-price legs and the right button the explanation page.
 */
#include "VQExperienceViewController.h"

#include "ApplicationCache.h"
#include "Images.h"
#include "JsonText.h"
#include "NavigationController.h"
#include "Palette.h"
#include "UserDefaults.h"
#include "VQApplyViewController.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQMoney.h"
#include "VQProductListKit.h"
#include "VQRegisterDelegateViewController.h"
#include "VQRichText.h"
#include "VQScreenRoutes.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleOption>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace {
constexpr int kW = platform::Window::kWidth;
// Once stored, this key keeps the right button's red flag hidden on later visits.
const QString kShownKey = QStringLiteral("wrIsShow");

using platform::pixelFont;

bool present(const QJsonValue &v)
{
    return !v.isNull() && !v.isUndefined();
}

// A look a style sheet gives, for widgets that carry no sheet. The sheet sits on one widget
// of the kind that is never shown and lives as long as the application: the style sheet style
// parses and matches it once and keeps its rules, and draws any widget's option with them,
// the pixels the sheet would give that widget. A sheet on each widget of a row would be
// parsed, matched and polished again for every row built, and would make every widget under
// it (labels, the description) go through the sheet's style as well.
class SheetLook
{
public:
    // The object name is set before the sheet so its #name selector matches, and polishing at once
    // applies the sheet before any paint borrows the model's style.
    SheetLook(std::unique_ptr<QWidget> model, const char *objectName, const char *sheet)
        : m_model(std::move(model))
    {
        m_model->setObjectName(QString::fromLatin1(objectName));
        m_model->setStyleSheet(QString::fromLatin1(sheet));
        m_model->ensurePolished();
    }
    const QWidget *model() const { return m_model.get(); }
    // Painting another widget with this style and model() as the widget argument draws it by the
    // model's rules.
    QStyle *style() const { return m_model->style(); }

private:
    std::unique_ptr<QWidget> m_model;
};

// The join button by the crowdfunding's state (the ended one faded to 0.8, as that state
// reads), and the footer's button.
enum class ButtonLook { Open, NotStarted, Ended, Jump, Count };

struct ButtonSheet
{
    const char *objectName;
    const char *sheet;
};
// One sheet per look, in the order of ButtonLook.
constexpr ButtonSheet kButtonSheets[] = {
    {"participateBtn", "QPushButton{background:white;color:rgb(120,47,151);"
                       "border:1px solid rgb(120,47,151);border-radius:5px;}"},
    {"participateBtn", "QPushButton{background:white;border:1px solid rgb(120,47,151);"
                       "border-radius:5px;}QPushButton:disabled{color:rgb(128,0,128);}"},
    {"participateBtn", "QPushButton{background:rgba(255,255,255,204);"
                       "border:1px solid rgb(238,239,240);border-radius:5px;}"
                       "QPushButton:disabled{color:rgba(150,150,150,204);}"},
    {"jumpBtn", "QPushButton{background:white;color:rgb(120,47,151);"
                "border:1px solid rgb(201,202,203);border-radius:5px;}"},
};
// Adding a look without a sheet, or a sheet without a look, stops the build.
static_assert(std::size(kButtonSheets) == std::size_t(ButtonLook::Count), "one sheet for each button look");

// The never-shown widgets that hold the looks, made on first use and owned by the application:
// they go with it.
struct Looks
{
    // Each model's object name or type matches the selector in its sheet, else the sheet would not
    // apply to it.
    SheetLook box{std::make_unique<QWidget>(), "introduceView",
                  "#introduceView{background:white;border:1px solid rgb(201,202,203);border-radius:5px;}"};
    SheetLook progress{std::make_unique<QProgressBar>(), "progressBar",
                       "QProgressBar{background:rgb(230,230,232);border:none;border-radius:3px;}"
                       "QProgressBar::chunk{background:rgb(120,47,151);border-radius:3px;}"};
    std::vector<SheetLook> buttons;

    Looks()
    {
        buttons.reserve(std::size(kButtonSheets)); // the buttons hold their look by address
        // One model per entry of kButtonSheets, in its order, which buttonLook indexes by the
        // enum's value.
        for (const ButtonSheet &b : kButtonSheets)
            buttons.emplace_back(std::make_unique<QPushButton>(), b.objectName, b.sheet);
    }
};

const Looks &looks()
{
    return platform::ApplicationCache<Looks>::get();
}

const SheetLook &boxLook()
{
    return looks().box;
}

const SheetLook &progressLook()
{
    return looks().progress;
}

const SheetLook &buttonLook(ButtonLook which)
{
    // Count is not a look; passing it would index past the vector.
    return looks().buttons[std::size_t(which)];
}

// The product's box: drawn as a styled background is.
class SheetBox final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Draws only the widget background, with the model as the widget, so the box gets the sheet's
    // white fill, border and rounded corners while carrying no sheet; initFrom supplies this
    // widget's rectangle and state.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QStyleOption option;
        option.initFrom(this);
        boxLook().style()->drawPrimitive(QStyle::PE_Widget, &option, &p, boxLook().model());
    }
};

class SheetProgressBar final : public QProgressBar
{
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        // The option comes from this bar's range and value, so the chunk's length is the bar's own
        // while its colours come from the model's sheet.
        progressLook().style()->drawControl(QStyle::CE_ProgressBar, &option, &p, progressLook().model());
    }
};

class SheetButton final : public QPushButton
{
public:
    SheetButton(const SheetLook *look, QWidget *parent)
        : QPushButton(parent)
        , m_look(look)
    {
    }
    // Only a changed look repaints; initCell calls this on every fill, so an unchanged state costs
    // no update.
    void setLook(const SheetLook *look)
    {
        if (look != m_look) {
            m_look = look;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // m_look is used on every paint, so the look it points to must outlive the button; the
        // looks live in the application cache.
        m_look->style()->drawControl(QStyle::CE_PushButton, &option, &p, m_look->model());
    }

private:
    const SheetLook *m_look;
};

} // namespace

// ---- cell ----

VQVQExperienceBaseCell::VQVQExperienceBaseCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQVQExperienceBaseCell"));
    // The labels, bar, description and button are children of the box, so initCell's geometries
    // are relative to it.
    introduceView = new SheetBox(this);
    introduceView->setObjectName(QStringLiteral("introduceView"));
    nameLab = new QLabel(QStringLiteral("万人体验"), introduceView);
    nameLab->setObjectName(QStringLiteral("nameLab"));
    nameLab->setFont(pixelFont(16, true));
    basicPriceLab = new QLabel(introduceView);
    basicPriceLab->setObjectName(QStringLiteral("basicPriceLab"));
    basicPriceLab->setFont(pixelFont(15));
    // The colour goes through the palette rather than a sheet, so the label stays off the style
    // sheet style.
    platform::setPaletteColor(basicPriceLab, QPalette::WindowText, QColor(255, 128, 0));
    progressBar = new SheetProgressBar(introduceView);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // A range of 1000 gives tenths of a percent: progress 0.4567 sets the value 457.
    progressBar->setRange(0, 1000);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressLab = new QLabel(QStringLiteral("0%"), introduceView);
    progressLab->setObjectName(QStringLiteral("progressLab"));
    progressLab->setFont(pixelFont(13));
    progressLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    residualTimeLab = new QLabel(introduceView);
    residualTimeLab->setObjectName(QStringLiteral("residualTimeLab"));
    residualTimeLab->setFont(pixelFont(13));
    platform::setPaletteColor(residualTimeLab, QPalette::WindowText, QColor(110, 110, 110));
    longDescLab = new VQRichTextView(introduceView);
    longDescLab->setObjectName(QStringLiteral("longDescLab"));
    longDescLab->setFont(pixelFont(14));
    participateBtn = new SheetButton(&buttonLook(ButtonLook::Open), introduceView);
    participateBtn->setObjectName(QStringLiteral("participateBtn"));
    participateBtn->setFont(pixelFont(15));
    participateBtn->setText(QStringLiteral("参与众筹"));
    // The tap goes through participateClick, which reaches the delegate weakly.
    connect(participateBtn, &QPushButton::clicked, this, [this] { participateClick(); });
}

// One button for every state: a state only changes the look it is drawn with.
void VQVQExperienceBaseCell::setButtonState(ButtonState state)
{
    // participateBtn is created as a SheetButton in the constructor, which this cast relies on.
    static_cast<SheetButton *>(participateBtn)
        ->setLook(&buttonLook(state == ButtonState::NotStarted ? ButtonLook::NotStarted
                              : state == ButtonState::Ended    ? ButtonLook::Ended
                                                               : ButtonLook::Open));
}

int VQVQExperienceBaseCell::rowHeight(const QJsonObject &record)
{
    const QJsonValue desc = record.value(QStringLiteral("longDesc"));
    if (!present(desc))
        return 165;
    // The description is measured at kW - 40, the width initCell gives it; with a 200-point
    // description the row is 345, without one 165.
    return VQRichText::heightFor(displayText(desc), pixelFont(14), kW - 40) + 145;
}

void VQVQExperienceBaseCell::initCell()
{
    const QJsonObject &d = dataDic;
    // The same height heightForRow gave the table for this record, so the cell fills its row
    // exactly.
    const int h = rowHeight(d);
    setFixedSize(kW, h);
    // The box sits 10 in from the top and sides and reaches the bottom, so rows are 10 apart.
    introduceView->setGeometry(10, 10, kW - 20, h - 10);
    nameLab->setGeometry(10, 6, kW - 40, 22);
    basicPriceLab->setGeometry(10, 28, kW - 40, 20);
    progressBar->setGeometry(10, 54, kW - 100, 8);
    progressLab->setGeometry(kW - 85, 48, 55, 20);
    residualTimeLab->setGeometry(10, 64, kW - 40, 20);
    // A reused cell shows what a new one would for what the record lacks.
    nameLab->setText(present(d.value(QStringLiteral("name"))) ? labelText(d.value(QStringLiteral("name")))
                                                               : QStringLiteral("万人体验"));
    // Cleared rather than kept when the unit or price is missing, as the cell may be showing an
    // earlier record.
    if (const QString price = VQMoney::asSent(d.value(QStringLiteral("basicPrice")));
        present(d.value(QStringLiteral("basicPriceUnitCode"))) && !price.isEmpty())
        basicPriceLab->setText(labelText(d.value(QStringLiteral("basicPriceUnitCode")), 20) + price);
    else
        basicPriceLab->clear();
    const QJsonValue progress = d.value(QStringLiteral("progress"));
    // A progress bar repaints at once when its value moves; the cell is painted as a whole
    // after its fill anyway.
    progressBar->setUpdatesEnabled(false);
    // Only a finite number counts; the bar is clamped to 0..1 but the label is not: 1.25 fills the
    // bar and reads "125%", -0.1 leaves it empty and reads "-10%". The label's bound of ±1e9
    // percent keeps huge values from producing long text.
    if (progress.isDouble() && std::isfinite(progress.toDouble())) {
        const double p = progress.toDouble();
        progressBar->setValue(int(std::lround(qBound(0.0, p, 1.0) * 1000)));
        progressLab->setText(QStringLiteral("%1%").arg(qBound(-1e9, p * 100, 1e9), 0, 'f', 0));
    } else {
        progressBar->setValue(0);
        progressLab->setText(QStringLiteral("0%"));
    }
    // Updates must come back on here, or the bar would not repaint again.
    progressBar->setUpdatesEnabled(true);
    if (present(d.value(QStringLiteral("remainingDays"))))
        residualTimeLab->setText(labelText(d.value(QStringLiteral("remainingDays"))));
    else
        residualTimeLab->clear();
    // The description starts just under the days-left label, which ends at 84.
    const int y = 86;
    if (present(d.value(QStringLiteral("longDesc")))) {
        longDescLab->setServerHtml(displayText(d.value(QStringLiteral("longDesc"))));
        // h - 145 is exactly the measured description height rowHeight added.
        const int dh = h - 145;
        longDescLab->setGeometry(10, y, kW - 40, dh);
        longDescLab->show();
    } else {
        longDescLab->hide();
    }
    const QJsonValue isStart = d.value(QStringLiteral("isStart"));
    // A missing or null isStart becomes -1 and takes the default, open branch.
    switch (present(isStart) ? jsonInt32(isStart, -1) : -1) {
    case 0:
        setButtonState(ButtonState::NotStarted);
        // The disabled button reads the start date followed by "众筹开始".
        participateBtn->setText(zrAllTools::ChangeDataFormat(displayText(d.value(QStringLiteral("crowdfundingStartDate"))))
                                + QStringLiteral("众筹开始"));
        participateBtn->setEnabled(false);
        break;
    case 2:
        setButtonState(ButtonState::Ended);
        participateBtn->setText(QStringLiteral("众筹已结束"));
        participateBtn->setEnabled(false);
        break;
    default: // 1, and a new cell's button for any other state
        setButtonState(ButtonState::Open);
        participateBtn->setText(QStringLiteral("参与众筹"));
        participateBtn->setEnabled(true);
        break;
    }
    // The 30-high button ends at h - 18, 8 points above the box's bottom edge.
    participateBtn->setGeometry(10, h - 10 - 38, kW - 40, 30);
}

void VQVQExperienceBaseCell::participateClick()
{
    // A delegate that has gone gives null, and the tap does nothing.
    if (VQVQExperienceBaseDelegate *d = m_delegate.get())
        d->didTapBuyButtonDelegate(dataDic);
}

// ---- footer ----

VQJumpView::VQJumpView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQJumpView"));
    // A table sizes its footer by the footer's size hint: a fixed height gives it one.
    setFixedSize(kW, 74);
    jumpBtn = new SheetButton(&buttonLook(ButtonLook::Jump), this);
    jumpBtn->setText(QStringLiteral("更多特价航段，立即查看 >"));
    jumpBtn->setObjectName(QStringLiteral("jumpBtn"));
    jumpBtn->setFont(pixelFont(15));
    jumpBtn->setGeometry(10, 15, kW - 20, 44);
    connect(jumpBtn, &QPushButton::clicked, this, [this] { jumpClick(); });
}

void VQJumpView::jumpClick()
{
    if (VQJumpViewDelegate *d = m_delegate.get())
        d->didTapadjustablePlane();
}

// ---- list ----

VQExperienceViewController::VQExperienceViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQExperienceViewController"));
}

VQExperienceViewController::~VQExperienceViewController()
{
    // Ends this controller's place as a VQLoginKit client as it is destroyed.
    VQLoginKit::releaseClient(this);
}

void VQExperienceViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    // The red flag shows until the explanation page has been opened once.
    rightRedFlagImageView->setVisible(!platform::UserDefaults::standard().contains(kShownKey));
    rightButton->setIcon(platform::imageNamed(QStringLiteral("timeShareNote"), QSize(22, 22)));
    rightButton->setIconSize(QSize(22, 22));
    rightButton->setAccessibleName(QStringLiteral("万人体验说明"));
    VQProductListKit::makeList(this, this, QStringLiteral("noExperience"), QStringLiteral("暂无万人体验产品，敬请期待"),
                               &noDataImageView, &tableView);
    jumpView = new VQJumpView;
    // The delegate is set before the footer goes into the table, so a tap always finds a delegate.
    jumpView->setDelegate(this);
    tableView->setTableFooterView(jumpView);
    // An empty list until the answer, so the table shows no rows meanwhile.
    dataArray = {};
    VQProductListKit::requestCatalogue(this, [](VQDownloadManager &client) { client.selectedWanRenExperienceList(); });
}

void VQExperienceViewController::selectedWanRenExperienceListDelegate(const QJsonObject &reply)
{
    // takeCatalogue fills dataArray from the reply and updates the table and the no-data view.
    VQProductListKit::takeCatalogue(reply, this, dataArray, tableView, noDataImageView);
}

int VQExperienceViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // The height comes from the same record the cell will show, through the same rowHeight.
    return VQVQExperienceBaseCell::rowHeight(dataArray.at(ip.row).toObject());
}

QWidget *VQExperienceViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // A dequeued cell may still hold an earlier record; the new dataDic and initCell rewrite every
    // part of it.
    auto *cell = tableView->dequeueReusableCell<VQVQExperienceBaseCell>(QStringLiteral("experience"));
    cell->setDelegate(this);
    cell->dataDic = dataArray.at(ip.row).toObject();
    cell->initCell();
    return cell;
}

void VQExperienceViewController::didTapBuyButtonDelegate(const QJsonObject &record)
{
    auto *apply = new VQApplyViewController;
    apply->setTitle(QStringLiteral("万人体验"));
    apply->mdic = record;
    navigationController()->pushViewController(apply, true);
}

void VQExperienceViewController::didTapadjustablePlane()
{
    // The legs screen is made by name; when no screen is registered under it, nothing is pushed.
    if (platform::ViewController *legs = VQScreenRoutes::create(QStringLiteral("VQAdjustablePlaneViewController"))) {
        legs->setTitle(QStringLiteral("特价航段"));
        navigationController()->pushViewController(legs, true);
    }
}

void VQExperienceViewController::tapRightButton()
{
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(QStringLiteral("万人体验说明"));
    viewer->type = VQRegisterDelegateViewController::ExperienceGuide;
    // The key is stored before the push, so the red flag stays hidden from now on.
    platform::UserDefaults::standard().setValue(kShownKey, true);
    rightRedFlagImageView->hide();
    navigationController()->pushViewController(viewer, true);
}

void VQExperienceViewController::tapBackButton()
{
    // Back returns to the root screen, not one step; without a navigation controller it does
    // nothing.
    if (platform::NavigationController *nav = navigationController())
        nav->popToRootViewController(true);
}
