/*
 * Builds a fixed-height card for one aircraft: a picture area as wide as the card, six fact labels
 * in two columns beneath it, and two buttons over the picture's top right corner. initCell reads
 * dataDic, writes the six facts with their prefixes, rebuilds the picture carousel, and shows the
 * compare button only when the record names an aircraft. The buy button passes indexPath to the
 * delegate. The compare button adds the aircraft to the stored comparison list itself and reports
 * the outcome, asking the delegate for its comparison alert when the list has just reached two.
 */
#include "VQPlaneTradingCell.h"

#include "Accessible.h"
#include "PlaneContrastList.h"
#include "PlaneRecord.h"
#include "Window.h"
#include "zrAllTools.h"

namespace {
constexpr int kW = platform::Window::kWidth;
constexpr int kPictureW = kW - 20;
// Integer arithmetic: a width of 375 gives a picture 355 wide and 355 * 31 / 40 = 275 tall.
constexpr int kPictureH = kPictureW * 31 / 40;

// Gives both buttons the same look, half-transparent white so the picture shows through.
QPushButton *overlayButton(QWidget *parent, const char *name, const QString &title)
{
    auto *b = new QPushButton(title, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{background:rgba(255,255,255,225);color:rgb(120,47,151);font-size:13px;"
                                    "border:1px solid rgb(120,47,151);border-radius:5px;}"
                                    "QPushButton:pressed{background:rgb(241,235,244);}"));
    return b;
}
} // namespace

int VQPlaneTradingCell::heightFor(int screenWidth)
{
    // This is kPictureH + 75: for a width of 375, 275 + 75 = 350.
    return (screenWidth - 20) * 31 / 40 + 75;
}

VQPlaneTradingCell::VQPlaneTradingCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQPlaneTradingCell"));
    resize(kW, heightFor(kW));
    superBackView = new QWidget(this);
    superBackView->setObjectName(QStringLiteral("superBackView"));
    superBackView->setAttribute(Qt::WA_StyledBackground, true);
    superBackView->setStyleSheet(
        QStringLiteral("#superBackView{background:white;border:1px solid rgb(201,202,203);border-radius:5px;}"));
    // Three fact rows of 20 px that start at kPictureH + 4 end at kPictureH + 64, inside this
    // kPictureH + 67 box. Placed at y 4, the box leaves 4 px of the row below it.
    superBackView->setGeometry(10, 4, kPictureW, kPictureH + 67);
    tImageView = new QLabel(superBackView);
    tImageView->setObjectName(QStringLiteral("tImageView"));
    tImageView->setGeometry(0, 0, kPictureW, kPictureH);
    tImageView->setStyleSheet(QStringLiteral("background:rgb(238,239,240);"));

    // Parallel arrays: labels[i] receives the widget named names[i].
    QLabel **labels[] = {&planeTypeLabel, &productTimeLabel, &registerNumberLabel,
                         &xulieNumberLabel, &flyTimeLabel,   &qijiangcishuLabel};
    const char *names[] = {"planeTypeLabel", "productTimeLabel", "registerNumberLabel",
                           "xulieNumberLabel", "flyTimeLabel", "qijiangcishuLabel"};
    // Two columns across the picture's width less 10 px margins; 355 gives 167 each.
    const int colW = (kPictureW - 20) / 2;
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(superBackView);
        l->setObjectName(QLatin1String(names[i]));
        l->setTextFormat(Qt::PlainText);
        l->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font-size:13px;"));
        // i % 2 picks the column and i / 2 the row: i = 3 lands in the right column of the second
        // row, at kPictureH + 24. Each label is 4 px narrower than its column to leave a gap.
        l->setGeometry(10 + (i % 2) * colW, kPictureH + 4 + (i / 2) * 20, colW - 4, 20);
        *labels[i] = l;
    }
    priceChenLabel = new QLabel(superBackView);
    priceChenLabel->setObjectName(QStringLiteral("priceChenLabel"));
    priceChenLabel->hide();

    contrastButton = overlayButton(superBackView, "contrastButton", QStringLiteral("加入对比"));
    // Both buttons sit 10 px from the right edge, stacked 34 px apart.
    contrastButton->setGeometry(kPictureW - 10 - 76, 10, 76, 28);
    buyButton = overlayButton(superBackView, "buyButton", QStringLiteral("购买咨询"));
    buyButton->setGeometry(kPictureW - 10 - 76, 44, 76, 28);
    connect(contrastButton, &QPushButton::clicked, this, [this] { tapContrastButton(); });
    connect(buyButton, &QPushButton::clicked, this, [this] { tapbuyButton(); });
}

void VQPlaneTradingCell::initCell()
{
    const struct
    {
        QLabel *label;
        const char *key;
        const char *prefix;
    } facts[] = {
        {planeTypeLabel, "planeMdl", "机型: "},        {productTimeLabel, "productionDate", "出厂日期: "},
        {registerNumberLabel, "regNum", "注册号: "},   {xulieNumberLabel, "serialNum", "序列号: "},
        {flyTimeLabel, "flightHours", "飞行时间: "},   {qijiangcishuLabel, "takeOffDestCount", "起降次数: "},
    };
    for (const auto &f : facts) {
        // The prefixes are UTF-8 literals, hence fromUtf8.
        const QString text = QString::fromUtf8(f.prefix) + PlaneRecord::text(dataDic, f.key);
        // A long value is shortened rather than run into its neighbour.
        if (f.label->fontMetrics().horizontalAdvance(text) > f.label->width())
            f.label->setToolTip(text);
        // The label shows a cut-short form of the text, while the tooltip keeps the full text.
        platform::setCutShortText(f.label, text);
    }
    // The previous carousel's scroll view and page control are deleted along with it before a new
    // carousel is built on the same picture label.
    if (m_carousel) {
        delete m_carousel->imageScrollView();
        delete m_carousel->imagePageControl();
        delete m_carousel;
    }
    m_carousel = new VQPictureCarousel(tImageView, PlaneRecord::pictures(dataDic), QStringLiteral("LOGO-new-43.png"),
                                       &PlaneRecord::pictureUrl);
    // Only an aircraft the record names can be compared.
    contrastButton->setVisible(aircraftId(dataDic).has_value());
    // Raised after the carousel is rebuilt so the buttons stay in front of the picture area.
    contrastButton->raise();
    buyButton->raise();
}

std::optional<qint64> VQPlaneTradingCell::aircraftId(const QJsonObject &order)
{
    // productPublishInfoId is wrapped as an "id" field so PlaneContrast::recordId reads it by the
    // same rules as any record id.
    return PlaneContrast::recordId(QJsonObject{{QStringLiteral("id"), order.value(QStringLiteral("productPublishInfoId"))}});
}

void VQPlaneTradingCell::tapbuyButton()
{
    // The delegate is held weakly: once it is gone, the tap does nothing.
    if (VQHourCardDelegate *d = m_delegate.get())
        d->didTapBuyButtonWithIndexPath(indexPath);
}

void VQPlaneTradingCell::tapContrastButton()
{
    // The record's own id is the order's, never an aircraft's: without productPublishInfoId
    // there is nothing to compare.
    const std::optional<qint64> id = aircraftId(dataDic);
    if (!id)
        return;
    // A copy whose id is the aircraft's, so the stored entry names the aircraft rather than the
    // order.
    QJsonObject aircraft = dataDic;
    aircraft.insert(QStringLiteral("id"), *id);
    // The list is read fresh from the store and not from any screen's working copy.
    QJsonArray list = PlaneContrast::stored();
    switch (PlaneContrast::add(list, PlaneContrast::entryFor(aircraft))) {
    case PlaneContrast::AddResult::Full:
        zrAllTools::showTipTextOnWindow(QStringLiteral("最多可添加4飞机"));
        return;
    case PlaneContrast::AddResult::AlreadyListed:
        zrAllTools::showTipTextOnWindow(QStringLiteral("该飞机已在对比列表中"));
        return;
    case PlaneContrast::AddResult::Added:
        break;
    }
    PlaneContrast::store(list);
    // With exactly two entries the delegate shows its comparison alert instead of the success
    // message. Any other size gets the generic alert.
    if (list.size() == 2) {
        if (VQHourCardDelegate *d = m_delegate.get())
            d->showPlaneContrastAlertView();
        return;
    }
    zrAllTools::showAlertViewWithTitle(QString(), QStringLiteral("添加成功，可继续添加对比飞机"));
}
