/*
 * Shows the aircraft kept for comparison and lets the user tick, delete or add more, or open the
 * comparison table. refreshData reads the stored list into DArray and, when it is not empty, ticks
 * every entry by copying it into dataArray; ticking and unticking then edit only dataArray, while
 * a deletion edits both and writes DArray back. The right button toggles delete mode (isHidden),
 * and every toggle or edit ends in reloadData, so the rows and the footer are rebuilt from these
 * two arrays and that flag. When the stored list is empty, the table and the right button give way
 * to addView.
 */
#include "VQPlaneContrastListController.h"

#include "Images.h"
#include "NavigationController.h"
#include "Palette.h"
#include "PlaneContrastList.h"
#include "VQNavigationController.h"
#include "zrAllTools.h"

#include <QLabel>

namespace {
const QColor kPurple(120, 47, 151);
const QColor kDisabled(170, 170, 170);
const QColor kGrey(238, 239, 240);

// Builds a "rgb(r,g,b)" string for style sheets; alpha is dropped.
QString rgb(const QColor &c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Purple while enabled, grey while disabled; the start button also has a border of that colour.
QString buttonStyle(bool bordered)
{
    // Only the bordered style gets a rounded 1 px border, and only it switches that border to the
    // disabled colour, so the borderless add button changes just its text colour when disabled.
    const QString border = bordered ? QStringLiteral("border:1px solid %1;border-radius:5px;").arg(rgb(kPurple))
                                   : QStringLiteral("border:none;");
    const QString disabledBorder = bordered ? QStringLiteral("border-color:%1;").arg(rgb(kDisabled)) : QString();
    return QStringLiteral("QPushButton{background:white;color:%1;font-size:16px;%2}"
                          "QPushButton:disabled{color:%3;%4}")
        .arg(rgb(kPurple), border, rgb(kDisabled), disabledBorder);
}
} // namespace

VQPlaneContrastListController::VQPlaneContrastListController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQPlaneContrastListController"));
}

VQPlaneContrastListController::~VQPlaneContrastListController() = default;

void VQPlaneContrastListController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    rightButton->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;color:rgb(85,85,85);font-size:16px;}"));

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setSeparatorsVisible(false);
    tableView->setBackgroundColor(kGrey);
    tableView->setSource(this);
    tableView->setGeometry(rect());
    tableView->show();
    buildAddView();
    refreshData();
}

void VQPlaneContrastListController::buildAddView()
{
    // Child positions below come from width() at build time; resizeEvent resizes addView itself
    // but does not move these children.
    addView = new QWidget(this);
    addView->setObjectName(QStringLiteral("addView"));
    platform::fillBackground(addView, kGrey);
    addView->setGeometry(rect());
    auto *picture = new QLabel(addView);
    picture->setObjectName(QStringLiteral("addViewImage"));
    picture->setPixmap(platform::imageNamed(QStringLiteral("noContrast"), QSize(160, 160)));
    picture->setScaledContents(true);
    // Centres the 160 px picture: on a 375 px wide view it starts at x = (375 − 160) / 2 = 107.
    picture->setGeometry((width() - 160) / 2, 90, 160, 160);
    auto *text = new QLabel(QStringLiteral("还没有加入对比的飞机"), addView);
    text->setObjectName(QStringLiteral("addViewLabel"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color:rgb(136,136,136);font-size:15px;"));
    text->setGeometry(20, 266, width() - 40, 24);
    auto *button = new QPushButton(QStringLiteral("＋添加飞机"), addView);
    button->setObjectName(QStringLiteral("addPlaneButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(buttonStyle(true));
    button->setGeometry((width() - 160) / 2, 310, 160, 44);
    // The empty-list add button takes the same path as the footer's add button.
    connect(button, &QPushButton::clicked, this, [this] { addPlaneClick(); });
    addView->hide();
}

void VQPlaneContrastListController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (tableView)
        tableView->setGeometry(rect());
    if (addView)
        addView->setGeometry(rect());
}

void VQPlaneContrastListController::refreshData()
{
    // Reads the stored list again on every call, so changes from the comparison table show up
    // here.
    DArray = PlaneContrast::stored();
    if (!DArray.isEmpty()) {
        addView->hide();
        tableView->show();
        rightButton->setText(QStringLiteral("删除"));
        rightButton->show();
        // Leaving delete mode whenever there are rows means the list always reopens with ticks,
        // not delete buttons.
        isHidden = false;
    } else {
        tableView->hide();
        rightButton->hide();
        addView->show();
        addView->raise();
    }
    // Re-ticks every stored aircraft, so any ticks the user had removed are lost on each refresh.
    if (!DArray.isEmpty())
        dataArray = DArray; // every stored aircraft starts ticked, in stored order
    tableView->reloadData();
}

void VQPlaneContrastListController::tapRightButton()
{
    // The button's own text is the mode: while it reads 删除 the list is in tick mode, and a tap
    // moves to delete mode.
    if (rightButton->text() == QStringLiteral("删除")) {
        rightButton->setText(QStringLiteral("完成"));
        isHidden = true;
    } else {
        rightButton->setText(QStringLiteral("删除"));
        isHidden = false;
    }
    // Rebuilding the rows swaps ticks for delete buttons, and rebuilding the footer disables its
    // buttons, in delete mode.
    tableView->reloadData();
}

void VQPlaneContrastListController::addClick()
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    // The aircraft models screen lives in a library above this one: found by its class name.
    const QList<platform::ViewController *> stack = nav->viewControllers();
    // The stack is searched from its bottom; the first match is popped to, and with no match the
    // tap does nothing.
    for (platform::ViewController *vc : stack) {
        if (QLatin1String(vc->metaObject()->className()) == QLatin1String("VQPlaneModelController")
            || vc->objectName() == QStringLiteral("VQPlaneModelController")) {
            nav->popToViewController(vc, true);
            return;
        }
    }
}

void VQPlaneContrastListController::addPlaneClick()
{
    addClick();
}

void VQPlaneContrastListController::startClick()
{
    // Nothing ticked: a hint instead of opening the table.
    if (dataArray.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请选择飞机"));
        return;
    }
    // More ticks than PlaneContrast::kMaxEntries also stops here with a hint.
    if (dataArray.size() > PlaneContrast::kMaxEntries) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("最多可添加4飞机"));
        return;
    }
    auto *form = new VQPlaneContrastFormController;
    pcvc = form;
    form->setTitle(QStringLiteral("飞机对比"));
    form->arrayM = dataArray;
    // The table reports removals back through didRemovePlaneContrastWithArray, which reloads this
    // list.
    form->delegate.set(this);
    auto *nav = new VQTESHUNavigationController(form);
    presentViewController(nav, true);
}

void VQPlaneContrastListController::deletePlaneContrastCellWith(const QJsonArray &entry)
{
    // The entry is dropped from both the stored list and the ticked list, and only then is the
    // stored list written back, so storage matches what is shown.
    PlaneContrast::remove(DArray, entry);
    PlaneContrast::remove(dataArray, entry);
    PlaneContrast::store(DArray);
    tableView->reloadData();
    // After the last deletion the empty view replaces the table; delete mode is left set until the
    // next refreshData finds rows.
    if (DArray.isEmpty()) {
        tableView->hide();
        rightButton->hide();
        addView->show();
        addView->raise();
    }
}

void VQPlaneContrastListController::didTapcellWith(const QJsonArray &entry, bool flag)
{
    if (flag) {
        // The indexOf check keeps dataArray free of duplicates; a new tick goes to the end, so
        // dataArray keeps the order of ticking.
        if (PlaneContrast::indexOf(dataArray, entry) < 0)
            dataArray.append(entry);
    } else {
        PlaneContrast::remove(dataArray, entry);
    }
}

void VQPlaneContrastListController::didRemovePlaneContrastWithArray(const QJsonArray &remaining)
{
    // The remaining list is ignored: the stored list is read again instead, which also re-ticks
    // every stored aircraft.
    Q_UNUSED(remaining);
    refreshData();
}

int VQPlaneContrastListController::numberOfRows(platform::TableView *, int)
{
    return int(DArray.size());
}

int VQPlaneContrastListController::heightForRow(platform::TableView *, const platform::IndexPath &)
{
    return VQPlaneContrastTableViewCell::kHeight;
}

QWidget *VQPlaneContrastListController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    const QJsonArray entry = DArray.at(ip.row).toArray();
    Q_UNUSED(table);
    // The list fills the screen and shows no scroll bar: its rows are as wide as the screen.
    auto *c = new VQPlaneContrastTableViewCell(width());
    c->setObjectName(QStringLiteral("planeContrastCell%1").arg(ip.row));
    // Registration, type and price come from fixed slots of the entry, through PlaneContrast.
    c->regNumLabel->setText(PlaneContrast::slotText(entry, PlaneContrast::kRegistrationSlot));
    c->planeMdlLabel->setText(PlaneContrast::slotText(entry, PlaneContrast::kTypeSlot));
    c->priceRangeLabel->setText(PlaneContrast::slotText(entry, PlaneContrast::kPriceSlot));
    // imgArray must be set before initCell, which fills the pictures from it.
    c->imgArray = PlaneContrast::pictures(entry);
    c->array = entry;
    c->delegate.set(this);
    // Picture buttons: named by what they do to which aircraft.
    c->xuanzeImageView->setAccessibleName(QStringLiteral("对比%1").arg(c->regNumLabel->text()));
    c->modelDeleteButton->setAccessibleName(QStringLiteral("删除%1").arg(c->regNumLabel->text()));
    // Exactly one of the tick and the delete button shows, chosen by delete mode; they share the
    // same strip at the cell's left.
    c->xuanzeImageView->setVisible(!isHidden);
    // A row shows ticked while its entry is in dataArray.
    c->xuanzeImageView->setHighlighted(PlaneContrast::indexOf(dataArray, entry) >= 0);
    c->modelDeleteButton->setVisible(isHidden);
    c->initCell();
    // Only the most recently built cell is kept here.
    cell = c;
    return c;
}

int VQPlaneContrastListController::heightForHeader(platform::TableView *, int)
{
    return 44;
}

QWidget *VQPlaneContrastListController::viewForHeader(platform::TableView *, int)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("contrastListHeader"));
    platform::fillBackground(header, kGrey);
    auto *label = new QLabel(QStringLiteral("支持同时对比四架飞机"), header);
    label->setObjectName(QStringLiteral("contrastListHint"));
    label->setStyleSheet(QStringLiteral("color:rgb(102,102,102);font-size:14px;"));
    label->setGeometry(10, 0, width() - 20, 44);
    return header;
}

int VQPlaneContrastListController::heightForFooter(platform::TableView *, int)
{
    return 120;
}

QWidget *VQPlaneContrastListController::viewForFooter(platform::TableView *, int)
{
    const int w = width();
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("contrastListFooter"));
    platform::fillBackground(footer, kGrey);
    // Each call makes new buttons and points addBtn and startBtn at them.
    addBtn = new QPushButton(QStringLiteral("＋添加飞机"), footer);
    addBtn->setObjectName(QStringLiteral("addBtn"));
    // Layout of the 120 px footer: add button 0–44, a 1 px line at 44, start button 64–108, 12 px
    // left below.
    addBtn->setGeometry(0, 0, w, 44);
    addBtn->setStyleSheet(buttonStyle(false));
    connect(addBtn, &QPushButton::clicked, this, [this] { addClick(); });
    auto *line = new QWidget(footer);
    line->setObjectName(QStringLiteral("footerLine"));
    platform::fillBackground(line, QColor(201, 202, 203));
    line->setGeometry(0, 44, w, 1);
    startBtn = new QPushButton(QStringLiteral("开始对比"), footer);
    startBtn->setObjectName(QStringLiteral("startBtn"));
    startBtn->setGeometry(10, 64, w - 20, 44);
    startBtn->setStyleSheet(buttonStyle(true));
    connect(startBtn, &QPushButton::clicked, this, [this] { startClick(); });
    for (QPushButton *b : {addBtn.data(), startBtn.data()})
        b->setCursor(Qt::PointingHandCursor);
    // Applied as the footer is built, so reloadData keeps the buttons in step with delete mode.
    setFooterStates();
    return footer;
}

void VQPlaneContrastListController::setFooterStates()
{
    // Before any footer exists there is nothing to update.
    if (!addBtn || !startBtn)
        return;
    startBtn->setEnabled(!isHidden);
    // Adding is allowed only outside delete mode and while at most 3 aircraft are stored, e.g. 3
    // stored leaves the button on, 4 turns it off.
    addBtn->setEnabled(!isHidden && DArray.size() <= 3);
}
