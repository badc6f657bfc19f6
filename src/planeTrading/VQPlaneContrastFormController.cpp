/*
 * Shows the comparison as two tables kept at one vertical offset: a fixed left table of row titles
 * (customStocks) and, inside a sideways scroll area, a header of aircraft columns plus a "+"
 * column above a right table of values, one column per entry of arrayM. The controller is the
 * source of both tables and the delegate of every header cell. Deleting rebuilds the right side
 * and passes the remaining list to its own delegate; adding only dismisses the screen. The right
 * side is always rebuilt whole, again whenever a resize changes the column width.
 */
#include "VQPlaneContrastFormController.h"

#include "Clock.h"
#include "Images.h"
#include "NavigationController.h"
#include "Palette.h"
#include "PlaneContrastList.h"
#include "TouchScrolling.h"
#include "VQThreePaxPriceLabel.h"
#include "Window.h"

#include <QScrollBar>

VQPlaneContrastFormController::VQPlaneContrastFormController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQPlaneContrastFormController"));
}

VQPlaneContrastFormController::~VQPlaneContrastFormController() = default;

// The order matches slots 0-18 of an entry: cellForRow shows slot ip.row on row ip.row.
const QStringList &VQPlaneContrastFormController::rowTitles()
{
    static const QStringList titles = {
        QStringLiteral("价格"),
        QStringLiteral("机型"),
        QStringLiteral("注册号"),
        QStringLiteral("序列号"),
        QStringLiteral("出厂日期"),
        QStringLiteral("起降次数"),
        QStringLiteral("品牌"),
        QStringLiteral("客舱尺寸   (米)"),
        QStringLiteral("行李舱尺寸(立方米)"),
        QStringLiteral("航程           (千米)"),
        QStringLiteral("载客量"),
        QStringLiteral("最大业载   (千克)"),
        QStringLiteral("发动机型号"),
        QStringLiteral("入役时间"),
        QStringLiteral("最近一次   定检时间"),
        QStringLiteral("最近一次   定检项目"),
        QStringLiteral("最近一次   定检机构"),
        QStringLiteral("下一次        定检时间"),
        QStringLiteral("下一次        定检项目"),
    };
    return titles;
}

QSize VQPlaneContrastFormController::screenSize() const
{
    // The key window's size, or the fixed window size when there is none.
    if (auto *w = platform::Window::key())
        return w->size();
    return QSize(platform::Window::kWidth, platform::Window::kHeight);
}

int VQPlaneContrastFormController::columnWidthFor(int columns, int areaWidth)
{
    // Columns widen only when their natural width plus 65 pt of margin fits the area; each then
    // gets areaWidth / columns, rounded down, which is then above kColumnWidth. Zero columns keep
    // kColumnWidth.
    const int columnsWidth = columns * kColumnWidth + 20 + 45;
    return columns > 0 && columnsWidth < areaWidth ? areaWidth / columns : kColumnWidth;
}

int VQPlaneContrastFormController::formHeight(const QSize &screen)
{
    // Portrait (narrower than high) takes 64 off the height, landscape 44.
    return screen.width() < screen.height() ? screen.height() - 64 : screen.height() - 44;
}

void VQPlaneContrastFormController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    platform::setPaletteColor(this, QPalette::Window, Qt::white);
    // The standard titles are used only when customStocks was not filled before loading.
    if (customStocks.isEmpty())
        customStocks = rowTitles();
    loadLeftTableView();
    refreshData();

    // The hint to turn the phone, for the first second only.
    imgView = new QLabel(this);
    imgView->setObjectName(QStringLiteral("imgView"));
    imgView->setPixmap(platform::imageNamed(QStringLiteral("crossScreen"), QSize(100, 80)));
    imgView->setScaledContents(true);
    imgView->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSize screen = screenSize();
    imgView->setGeometry(screen.width() / 2 - 50, screen.height() / 2 - 50, 100, 80);
    imgView->show();
    imgView->raise();
    // timer is kept so promptDisappearance can stop it when it runs first.
    timer = platform::after(kHintMs, this, [this] { promptDisappearance(); });
}

void VQPlaneContrastFormController::promptDisappearance()
{
    // Stops the timer, drops the hint and clears both pointers, so a second call does nothing.
    if (timer)
        timer->stop();
    timer = nullptr;
    if (imgView) {
        imgView->hide();
        imgView->deleteLater();
    }
    imgView = nullptr;
}

void VQPlaneContrastFormController::loadLeftTableView()
{
    leftHeaderView = new QWidget(this);
    leftHeaderView->setObjectName(QStringLiteral("leftHeaderView"));
    platform::fillBackground(leftHeaderView, Qt::white);
    auto *corner = new QLabel(leftHeaderView);
    corner->setObjectName(QStringLiteral("vsImageView"));
    corner->setGeometry(0, 0, kTitleWidth, kHeaderHeight);
    corner->setPixmap(platform::imageNamed(QStringLiteral("VS02"), QSize(kTitleWidth, kHeaderHeight)));
    corner->setScaledContents(true);

    leftTableView = new platform::TableView(platform::TableView::Plain, this);
    leftTableView->setObjectName(QStringLiteral("leftTableView"));
    leftTableView->setSeparatorsVisible(false);
    // All 19 rows stay built: scrolling only moves them.
    leftTableView->setMinimumReach(int(customStocks.size()) * VQPlaneLabelCell::kHeight);
    leftTableView->setSource(this);
    leftTableView->show();
    leftHeaderView->show();
}

void VQPlaneContrastFormController::refreshData()
{
    loadRightTableView();
}

void VQPlaneContrastFormController::loadRightTableView()
{
    // The old value table goes later: a tap inside it may be what asked for the new one.
    if (buttomScrollView) {
        buttomScrollView->hide();
        buttomScrollView->deleteLater();
    }
    // n columns of aircraft and one more for "+".
    const int n = int(arrayM.size());
    // m_building stops placeParts, run below, from starting another rebuild for a width change.
    m_building = true;
    m_columnWidth = columnWidthFor(n + 1, std::max(0, width() - kTitleWidth));
    const int formWidth = (n + 1) * m_columnWidth + 20;

    buttomScrollView = new QScrollArea(this);
    buttomScrollView->setObjectName(QStringLiteral("buttomScrollView"));
    buttomScrollView->setFrameShape(QFrame::NoFrame);
    buttomScrollView->setWidgetResizable(false);
    platform::applyTouchScrolling(buttomScrollView, platform::ScrollAxis::Horizontal);
    platform::setPaletteColor(buttomScrollView->viewport(), QPalette::Window, Qt::white);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("buttomScrollContent"));
    platform::fillBackground(content, Qt::white);
    // A first size only; placeParts gives the content its final width and the area's height.
    content->resize(formWidth + 45, 1);

    rightFormView = new QWidget(content);
    rightFormView->setObjectName(QStringLiteral("rightFormView"));
    platform::fillBackground(rightFormView, Qt::white);

    rightHeaderView = new QWidget(rightFormView);
    rightHeaderView->setObjectName(QStringLiteral("rightHeaderView"));
    rightHeaderView->setGeometry(0, 0, (n + 1) * m_columnWidth, kHeaderHeight);
    for (int i = 0; i < n; ++i) {
        auto *head = new VQPlaneContrastTwoCell(rightHeaderView);
        head->setObjectName(QStringLiteral("planeContrastTwoCell%1").arg(i));
        head->move(i * m_columnWidth, 0);
        head->setColumnWidth(m_columnWidth);
        // Each header gets its entry before initCell, which reads it.
        head->array = arrayM.at(i).toArray();
        head->initCell();
        head->delegate.set(this);
    }
    auto *add = new VQAddPlaneContrastCell(rightHeaderView);
    add->setGeometry(n * m_columnWidth, 0, m_columnWidth, kHeaderHeight);
    add->delegate.set(this);

    rightTableView = new platform::TableView(platform::TableView::Plain, rightFormView);
    rightTableView->setObjectName(QStringLiteral("rightTableView"));
    rightTableView->setSeparatorsVisible(false);
    rightTableView->setMinimumReach(int(customStocks.size()) * VQPlaneLabelCell::kHeight);
    rightTableView->setSource(this);
    buttomScrollView->setWidget(content);

    // Each table follows the other's vertical offset; the sideways one stays its own.
    QPointer<platform::TableView> left = leftTableView;
    QPointer<platform::TableView> right = rightTableView;
    // The equality check keeps the two connections from setting each other back and forth. The
    // left-to-right one has the right table as context, so it ends with that table.
    connect(right->verticalScrollBar(), &QScrollBar::valueChanged, this, [left](int y) {
        if (left && left->verticalScrollBar()->value() != y)
            left->verticalScrollBar()->setValue(y);
    });
    connect(left->verticalScrollBar(), &QScrollBar::valueChanged, right, [right](int y) {
        if (right && right->verticalScrollBar()->value() != y)
            right->verticalScrollBar()->setValue(y);
    });

    // Placed before reloading, so rows are built at their final geometry.
    placeParts();
    rightTableView->reloadData();
    leftTableView->reloadData();
    // Both start again at the top.
    leftTableView->verticalScrollBar()->setValue(rightTableView->verticalScrollBar()->value());
    buttomScrollView->show();
    if (imgView)
        imgView->raise();
    m_building = false;
}

void VQPlaneContrastFormController::placeParts()
{
    if (!leftTableView || !buttomScrollView || !rightFormView)
        return;
    const int columns = int(arrayM.size()) + 1;
    const int area = std::max(0, width() - kTitleWidth);
    // Compares against the width used at build time; a different result rebuilds the value table,
    // then restores the titles' offset, which the connection passes on to the new right table.
    if (!m_building && columnWidthFor(columns, area) != m_columnWidth) {
        // The columns change width with the screen: the value table is built again at the
        // new width, where the titles are.
        const int y = leftTableView->verticalScrollBar()->value();
        loadRightTableView();
        leftTableView->verticalScrollBar()->setValue(y);
        return;
    }
    const bool widened = m_columnWidth != kColumnWidth;
    // Widened columns already fill the area, so they get no 20-pt margin; the content then spans
    // at least the area, otherwise the form plus 45.
    const int formWidth = columns * m_columnWidth + (widened ? 0 : 20);
    const int formH = formHeight(screenSize());
    const int rowsHeight = std::max(0, formH - kHeaderHeight);
    leftHeaderView->setGeometry(0, 0, kTitleWidth, kHeaderHeight);
    leftTableView->setGeometry(0, kHeaderHeight, kTitleWidth, rowsHeight);
    // The scroll area runs the full height, headers included, beside the titles.
    buttomScrollView->setGeometry(kTitleWidth, 0, std::max(0, width() - kTitleWidth), height());
    rightFormView->setGeometry(0, 0, formWidth, formH);
    rightTableView->setGeometry(0, kHeaderHeight, formWidth, rowsHeight);
    // Sideways only: the content is as high as the area.
    if (QWidget *content = buttomScrollView->widget())
        content->resize(widened ? std::max(formWidth, area) : formWidth + 45, buttomScrollView->height());
}

void VQPlaneContrastFormController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    placeParts();
}

void VQPlaneContrastFormController::didRotateFromInterfaceOrientation(Qt::ScreenOrientation from)
{
    Q_UNUSED(from);
    placeParts();
    // Turned, the table shows its first aircraft beside the titles again.
    if (buttomScrollView)
        buttomScrollView->horizontalScrollBar()->setValue(0);
    if (imgView) {
        const QSize screen = screenSize();
        imgView->move(screen.width() / 2 - 50, screen.height() / 2 - 50);
    }
}

void VQPlaneContrastFormController::tapBackButton()
{
    dismissViewController(true);
}

void VQPlaneContrastFormController::addPlaneContrast()
{
    tapBackButton();
}

void VQPlaneContrastFormController::deleteCellWith(const QJsonArray &entry)
{
    // The entry leaves both the shown list and the stored one, matched as the same aircraft; the
    // stored list is written only when it held that aircraft.
    PlaneContrast::remove(arrayM, entry);
    QJsonArray stored = PlaneContrast::stored();
    if (PlaneContrast::remove(stored, entry))
        PlaneContrast::store(stored);
    loadRightTableView();
    leftTableView->verticalScrollBar()->setValue(rightTableView->verticalScrollBar()->value());
    // The delegate gets the list as it is after the removal.
    if (auto *d = delegate.get())
        d->didRemovePlaneContrastWithArray(arrayM);
}

int VQPlaneContrastFormController::numberOfRows(platform::TableView *, int)
{
    return int(customStocks.size());
}

QWidget *VQPlaneContrastFormController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    if (table == leftTableView) {
        auto *cell = table->dequeueReusableCell<VQPlaneLabelCell>(QStringLiteral("title"));
        cell->threePaxPriceLabe->setKeepsBracketsWhole(true);
        cell->showText(customStocks.value(ip.row));
        showSelection(table, ip, cell);
        return cell;
    }
    const int n = int(arrayM.size());
    // One label per aircraft plus the "+" column, laid out at the current column width.
    VQRightCell *cell = VQRightCell::cellWithTableView(table, n + 1);
    cell->setColumnWidth(m_columnWidth);
    const QList<VQPlaneLabelCell *> labels = cell->labelCells();
    for (int j = 0; j < labels.size(); ++j) {
        // Labels past the aircraft, the "+" column's, show missingText.
        labels[j]->showText(j < n ? PlaneContrast::slotText(arrayM.at(j).toArray(), ip.row) : PlaneContrast::missingText());
    }
    showSelection(table, ip, cell);
    return cell;
}

void VQPlaneContrastFormController::showSelection(platform::TableView *table, const platform::IndexPath &ip,
                                                  QWidget *cell) const
{
    // Selection is one row index for both tables, so a touched row shows tinted across titles and
    // values.
    const bool selected = ip.row == m_selectedRow;
    if (table == leftTableView) {
        if (auto *title = qobject_cast<VQPlaneLabelCell *>(cell))
            title->setSelected(selected);
    } else if (auto *values = qobject_cast<VQRightCell *>(cell)) {
        values->setSelected(selected);
    }
}

void VQPlaneContrastFormController::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    // The row stays selected through rebuilds, since cellForRow reads m_selectedRow for each cell
    // it builds.
    m_selectedRow = ip.row;
    // Every row of both tables stays built, so the built ones are all there is to mark.
    for (platform::TableView *table : {leftTableView.data(), rightTableView.data()}) {
        if (!table)
            continue;
        for (const platform::IndexPath &built : table->indexPathsForBuiltRows())
            showSelection(table, built, table->cellForRow(built));
    }
}
