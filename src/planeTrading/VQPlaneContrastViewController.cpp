/*
 * Shows two aircraft side by side in one table: row 0 is a picture row, row 1 the price, and each
 * row after that a title with two values. generateArray builds rows from a fixed sample list, and
 * heightForRow and cellForRow pick the cell kind and height by row index, so dataArray and those
 * index checks must stay aligned. The same file builds the picture, value and price cells, plus
 * two side views: a title column and a value column, each a table under a 167 px header with an
 * empty picture.
 */
#include "VQPlaneContrastViewController.h"

#include "Images.h"
#include "Palette.h"
#include "VQPlaneContrastCells.h"
#include "VQThreePaxPriceLabel.h"

#include <QJsonObject>
#include <QPainter>

namespace {
// Width of the title column; each value column gets half of what is left.
const int kTitleWidth = 100;

QLabel *textLabel(QWidget *parent, const QString &name, const QRect &frame, int px, const QColor &color, bool bold)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(frame);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:rgb(%1,%2,%3);").arg(color.red()).arg(color.green()).arg(color.blue()));
    return l;
}
} // namespace

VQPlaneContrastViewController::VQPlaneContrastViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQPlaneContrastViewController"));
}

int VQPlaneContrastViewController::imageRowHeight(int screenWidth)
{
    // Each value column is (w − 100) / 2 wide, and its picture is 4/5 of that high plus 10 px
    // above and below: at 375 px this gives 275 × 0.4 + 20 = 130.
    return int((screenWidth - 100) * 0.5 * 4 / 5 + 20);
}

void VQPlaneContrastViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    generateArray();
    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setBackgroundColor(Qt::white);
    tableView->setSeparatorsVisible(false);
    tableView->setSource(this);
    // The screen's whole view: under the bar, it is as high as what is left of the screen.
    tableView->setGeometry(0, 0, width(), height());
    tableView->reloadData();
    tableView->show();
}

void VQPlaneContrastViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (tableView)
        tableView->setGeometry(0, 0, width(), height());
}

void VQPlaneContrastViewController::generateArray()
{
    // Two aircraft of one maker; the second one's inspection records are not known.
    struct Row
    {
        const char16_t *title;
        const char16_t *first;
        const char16_t *second;
    };
    static const Row rows[] = {
        {u"价格", u"RMB 1.85亿", u"RMB 1.85亿"},
        {u"机型", u"艾若凡 AV-600", u"艾若凡 AV-650"},
        {u"注册号", u"B-3821", u"B-3867"},
        {u"序列号", u"6021", u"6133"},
        {u"出厂时间", u"2012-05-18", u"2015-09-02"},
        {u"飞行时间", u"2860小时", u"1420小时"},
        {u"起降次数", u"1130", u"610"},
        {u"品牌", u"艾若凡", u"艾若凡"},
        {u"客舱尺寸", u"13.7×2.5×1.9米", u"14.6×2.5×1.9米"},
        {u"行李舱容积", u"5.7立方米", u"5.7立方米"},
        {u"航程", u"12000千米", u"13000千米"},
        {u"载客量", u"14人", u"16人"},
        {u"最大业载", u"6500磅", u"6500磅"},
        {u"发动机型号", u"RV-720", u"RV-720"},
        {u"入役时间", u"2012", u"2016"},
        {u"最近一次定检时间", u"2023-11-20", u""},
        {u"最近一次定检项目", u"C检", u""},
        {u"最近一次定检机构", u"北方公务机维修中心", u""},
        {u"下一次定检时间", u"2025-11-20", u""},
        {u"下一次定检项目", u"A检", u""},
    };
    // Index 0 is an empty object holding the picture row's place, so the sample rows start at
    // index 1 and dataArray has 21 entries.
    dataArray = QJsonArray{QJsonObject()};
    for (const Row &r : rows) {
        dataArray.append(QJsonObject{{QStringLiteral("itemTitle"), QString::fromUtf16(r.title)},
                                     {QStringLiteral("fContent"), QString::fromUtf16(r.first)},
                                     {QStringLiteral("sContent"), QString::fromUtf16(r.second)}});
    }
}

int VQPlaneContrastViewController::numberOfRows(platform::TableView *, int)
{
    return int(dataArray.size());
}

int VQPlaneContrastViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // Row 0 scales with the screen width, row 1 (price) is 30 px, every other row 20 px.
    if (ip.row == 0)
        return imageRowHeight(width());
    return ip.row == 1 ? 30 : 20;
}

QWidget *VQPlaneContrastViewController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    const int w = width(); // the table fills the screen
    // Reusing heightForRow makes each cell exactly as high as the table lays out its row.
    const int h = heightForRow(table, ip);
    if (ip.row == 0) {
        auto *c = new VQPlaneContrastImageCell(w, h);
        c->setObjectName(QStringLiteral("planeContrastImageCell"));
        return c;
    }
    const QJsonObject row = dataArray.at(ip.row).toObject();
    // Row 1 gets the price cell, with 13 px purple bold values; other rows use 11 px text.
    VQPlaneContrastCell *c = ip.row == 1 ? new VQPlaneContrastPriceCell(w, h) : new VQPlaneContrastCell(w, h, 11);
    c->setObjectName(QStringLiteral("planeContrastRow%1").arg(ip.row));
    c->itemTitle->setText(row.value(QStringLiteral("itemTitle")).toString());
    c->fContentLabel->setText(row.value(QStringLiteral("fContent")).toString());
    c->sContentLabel->setText(row.value(QStringLiteral("sContent")).toString());
    return c;
}

VQPlaneContrastImageCell::VQPlaneContrastImageCell(int width, int height, QWidget *parent)
    : QWidget(parent)
{
    resize(width, height);
    // Pictures sit in the two value columns, inset 4 px on each side and 10 px from the top.
    const int column = (width - kTitleWidth) / 2;
    const int pictureH = height - 20;
    auto picture = [this, column, pictureH](const QString &name, int x) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        l->setGeometry(x + 4, 10, column - 8, pictureH);
        l->setPixmap(platform::imageNamed(QStringLiteral("contrastSample"), l->size()));
        l->setScaledContents(true);
        return l;
    };
    fImageView = picture(QStringLiteral("fImageView"), kTitleWidth);
    sImageView = picture(QStringLiteral("sImageView"), kTitleWidth + column);
}

VQPlaneContrastCell::VQPlaneContrastCell(int width, int height, int fontSize, QWidget *parent)
    : QWidget(parent)
{
    resize(width, height);
    const int column = (width - kTitleWidth) / 2;
    // The title is inset 6 px and left-aligned; both values are centred in their columns.
    itemTitle = textLabel(this, QStringLiteral("itemTitle"), QRect(6, 0, kTitleWidth - 6, height), fontSize,
                          QColor(102, 102, 102), false);
    itemTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fContentLabel = textLabel(this, QStringLiteral("fContentLabel"), QRect(kTitleWidth, 0, column, height), fontSize,
                              QColor(51, 51, 51), false);
    sContentLabel = textLabel(this, QStringLiteral("sContentLabel"), QRect(kTitleWidth + column, 0, column, height),
                              fontSize, QColor(51, 51, 51), false);
}

void VQPlaneContrastCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(QColor(230, 230, 232), 1));
    // A 1 px line on the bottom edge parts the rows.
    p.drawLine(0, height() - 1, width(), height() - 1);
}

VQPlaneContrastPriceCell::VQPlaneContrastPriceCell(int width, int height, QWidget *parent)
    : VQPlaneContrastCell(width, height, 13, parent)
{
    // itemTitleLabel is a second name for the same title label.
    itemTitleLabel = itemTitle;
    for (QLabel *l : {fContentLabel.data(), sContentLabel.data()})
        l->setStyleSheet(QStringLiteral("color:rgb(120,47,151);font-weight:bold;"));
}

namespace {
// The first object of the column header's interface file, as the two side views show it.
QWidget *unfilledHeader(int width)
{
    auto *view = new QWidget;
    // 167 px high, matching the headers of both side views.
    view->resize(width, 167);
    platform::fillBackground(view, Qt::white);
    auto *head = new VQPlaneContrastTwoCell(view);
    head->deleteButton->hide();
    // The placeholder picture fills the picture area, cut at its edges instead of leaving bands.
    head->modelImage->setPixmap(platform::imageNamed(QStringLiteral("noImage.png"), head->modelImage->size())
                                    .scaled(head->modelImage->size(), Qt::KeepAspectRatioByExpanding,
                                            Qt::SmoothTransformation));
    return view;
}

platform::TableView *sideTable(QWidget *owner, platform::TableViewSource *source)
{
    auto *t = new platform::TableView(platform::TableView::Plain, owner);
    t->setObjectName(QStringLiteral("tableView"));
    t->setSeparatorsVisible(false);
    t->setSource(source);
    // Fitted to the owner at creation; the owner's resizeEvent keeps it fitted later.
    t->setGeometry(owner->rect());
    return t;
}

QWidget *labelCell(const QString &text)
{
    auto *c = new VQPlaneLabelCell;
    c->showText(text);
    return c;
}
} // namespace

VQPlaneContrastLeftView::VQPlaneContrastLeftView(QWidget *parent)
    : QWidget(parent)
{
    tableView = sideTable(this, this);
}

void VQPlaneContrastLeftView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Rows load only on the first show; later changes to arrayKL need an explicit reloadData.
    if (!m_loaded) {
        m_loaded = true;
        tableView->reloadData();
    }
}

void VQPlaneContrastLeftView::resizeEvent(QResizeEvent *)
{
    tableView->setGeometry(rect());
}

int VQPlaneContrastLeftView::numberOfRows(platform::TableView *, int)
{
    return int(arrayKL.size());
}

QWidget *VQPlaneContrastLeftView::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // value() gives an empty string for an index past the list's end.
    return labelCell(arrayKL.value(ip.row));
}

int VQPlaneContrastLeftView::heightForHeader(platform::TableView *, int)
{
    return 167;
}

QWidget *VQPlaneContrastLeftView::viewForHeader(platform::TableView *, int)
{
    // A fixed 100 px wide header, the title column's width.
    return unfilledHeader(100);
}

VQPlaneContrastRightView::VQPlaneContrastRightView(QWidget *parent)
    : QWidget(parent)
{
    tableView = sideTable(this, this);
}

void VQPlaneContrastRightView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        tableView->reloadData();
    }
}

void VQPlaneContrastRightView::resizeEvent(QResizeEvent *)
{
    tableView->setGeometry(rect());
}

int VQPlaneContrastRightView::numberOfRows(platform::TableView *, int)
{
    // num is held to 0 through the list size: num 25 with 19 values gives 19 rows, a negative num
    // gives none.
    return std::clamp(num, 0, int(arrayKS.size()));
}

QWidget *VQPlaneContrastRightView::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    return labelCell(arrayKS.value(ip.row));
}

int VQPlaneContrastRightView::heightForHeader(platform::TableView *, int)
{
    return 167;
}

QWidget *VQPlaneContrastRightView::viewForHeader(platform::TableView *table, int)
{
    // The value column's header takes the table's width, unlike the title column's fixed one.
    return unfilledHeader(table->width());
}
