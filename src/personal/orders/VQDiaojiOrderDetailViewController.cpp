/*
 * Lays out a ferry order's detail page as one card on the scroll content: picture, leg head,
 * separator, order lines, remark, state line and cancel button. viewDidLoad builds the card once
 * at fixed offsets and calls loadDetail; sendDetailRequest asks the download manager for the
 * record, and a successful reply stores it and runs initView. initView sizes the remark, places
 * the state line and button under it, grows the card and scroll content by the remark's extra
 * height, then fills the labels and rebuilds the picture carousel. Carousel scroll callbacks are
 * forwarded, and sharing passes mdic() to the share screen.
 */
#include "VQDiaojiOrderDetailViewController.h"

#include "EmptyLegRecord.h"
#include "Images.h"
#include "JsonText.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQDownloadManager.h"
#include "VQLegCardViews.h"
#include "VQOrderKinds.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QFontMetricsF>
#include <QtMath>

namespace {
using namespace VQLegCardViews;

constexpr int kW = platform::Window::kWidth;
constexpr int kCardWidth = kW - 20;
constexpr int kInner = kCardWidth - 20;
// Below the picture (P high, at the card's top + 10): the leg, the order lines, the remark
// line, the state line and the action button; the card is P + 389 high with a one-line remark.
constexpr int kRemarkTop = 262; // from the card's top, below the picture
// With a one-line remark the remark ends at P + 292 from the card's top, the button at P + 292 +
// 42 + 44 = P + 378, leaving 11 points under it in the P + 389 card.
constexpr int kCardBase = 389;

QString key(const char *name) { return QString::fromLatin1(name); }

QLabel *line(QWidget *parent, const char *name, int y)
{
    return label(parent, name, QRect(10, y, kInner, 20), 13, QColor(51, 51, 51));
}
} // namespace

VQDiaojiOrderDetailViewController::VQDiaojiOrderDetailViewController(QWidget *parent)
    : VQOrderDetailViewController(OrderKind::Ferry, parent)
{
    setObjectName(QStringLiteral("VQDiaojiOrderDetailViewController"));
}

int VQDiaojiOrderDetailViewController::pictureHeight()
{
    // The picture is W − 40 wide and 31/42 of that high, truncated by integer division.
    return (kW - 40) * 31 / 42;
}

void VQDiaojiOrderDetailViewController::viewDidLoad()
{
    VQOrderDetailViewController::viewDidLoad();
    const int P = pictureHeight();
    // Touch scrolling is added only if the scroll view does not already have it.
    if (!platform::hasTouchScrolling(superScrollView))
        platform::applyTouchScrolling(superScrollView);
    topBackgroundView = new QWidget(scrollContentView);
    topBackgroundView->setObjectName(QStringLiteral("topBackgroundView"));
    QWidget *card = topBackgroundView;
    buildLegCardHead(card, P);
    auto *separator = new QWidget(card);
    separator->setObjectName(QStringLiteral("routeSeparator"));
    separator->setGeometry(10, 10 + P + 124, kInner, 1);
    fill(separator, QColor(238, 239, 240));

    // The order lines start 4 points under the separator, which lies 124 below the picture's
    // bottom.
    const int lines = 10 + P + 128;
    buyFangshi = line(card, "buyFangshi", lines);
    // numLabel shares buyFangshi's line; buyFangshi stays hidden, so the two never overlap.
    numLabel = line(card, "numLabel", lines);
    shijiPriceLabel = line(card, "shijiPriceLabel", lines + 22);
    shijiPriceLabel->setStyleSheet(QStringLiteral("color:rgb(120,47,151);"));
    contactNameLabel = line(card, "contactNameLabel", lines + 44);
    contactPhoneLabel = line(card, "contactPhoneLabel", lines + 66);
    manaDateLabel = line(card, "manaDateLabel", lines + 88);
    // orderNumLabel, stateLabel and cancelOrderButton come from the base page and are reparented
    // into the card; the state line and button get their places only in initView, once the remark
    // height is known.
    orderNumLabel->setParent(card);
    orderNumLabel->setGeometry(10, lines + 110, kInner, 20);
    remarkLabel = line(card, "remarkLabel", 10 + P + kRemarkTop);
    stateLabel->setParent(card);
    cancelOrderButton->setParent(card);
    for (QLabel *l : {orderNumLabel, stateLabel}) {
        QFont f = l->font();
        f.setPixelSize(13);
        l->setFont(f);
    }
    buyFangshi->hide();

    loadDetail();
}

void VQDiaojiOrderDetailViewController::sendDetailRequest()
{
    VQDownloadManager::sharedDownloadManager()->selectedDingjiDetailWith(QJsonValue(orderID));
}

void VQDiaojiOrderDetailViewController::selectedDingjiDetailDelegate(const QJsonObject &reply)
{
    // On failure the cancel button is disabled and the reply checked; after a 501 the page is not
    // shown, after any other error it is shown as it stood.
    if (reply::code(reply) != 200) {
        cancelOrderButton->setEnabled(false);
        reply::check(reply, this);
        if (reply::code(reply) != 501)
            superScrollView->show();
        return;
    }
    cancelOrderButton->setEnabled(true);
    // A missing or non-object result gives an empty record through toObject, and every line then
    // shows displayText of missing values.
    orderRecord = reply.value(QStringLiteral("result")).toObject();
    initView();
    zrAllTools::hidenHUD();
    superScrollView->show();
}

void VQDiaojiOrderDetailViewController::initView()
{
    const int P = pictureHeight();
    frame(topBackgroundView);
    planeTypeImageView->setGeometry(10, 10, kW - 40, P);
    planeTypeImageView->setAlignment(Qt::AlignCenter);
    planeTypeImageView->setPixmap(platform::imageNamed(QStringLiteral("ACJ.png"), planeTypeImageView->size())
                                      .scaled(planeTypeImageView->size(), Qt::KeepAspectRatioByExpanding,
                                              Qt::SmoothTransformation));

    // The remark grows the card, the page and its scrolled height by what it needs past one line.
    int extra = 0;
    // Each pass starts from the one-line layout, so a shorter remark after a longer one shrinks
    // back.
    remarkLabel->setWordWrap(false);
    remarkLabel->setGeometry(10, 10 + P + kRemarkTop, kInner, 20);
    const QJsonValue remark = orderRecord.value(key("remark"));
    if (EmptyLeg::isNull(remark)) {
        remarkLabel->setText(QStringLiteral("备注："));
    } else {
        const QString text = QStringLiteral("备注：") + displayText(remark);
        remarkLabel->setText(text);
        QFont f = remarkLabel->font();
        f.setPixelSize(12);
        // Measured in the 12-pixel font at width W − 50 with word wrap; only a height above 20
        // switches the label to that font and wrapping, e.g. a measured 48 gives extra = 28 and
        // moves everything below 28 points down.
        const QRectF measured = QFontMetricsF(f).boundingRect(QRectF(0, 0, kW - 50, 1e6), Qt::TextWordWrap, text);
        const int m = int(qCeil(measured.height()));
        if (m > 20) {
            remarkLabel->setFont(f);
            remarkLabel->setWordWrap(true);
            remarkLabel->setGeometry(10, 10 + P + kRemarkTop, kInner, m);
            extra = m - 20;
        }
    }
    const QJsonValue code = orderRecord.value(key("channelOrderCode"));
    // A code that is not a string leaves the order number line as it was.
    if (code.isString())
        orderNumLabel->setText(QStringLiteral("订单编号：%1").arg(code.toString()));

    // Measured from the card's top; the card sits at (10, 10), and the scroll content is 20 points
    // taller than the card for those margins.
    const int remarkBottom = 10 + P + kRemarkTop + 20 + extra;
    stateLabel->setGeometry(10, remarkBottom + 8, kInner, 20);
    cancelOrderButton->setGeometry(10, remarkBottom + 42, kInner, 44);
    topBackgroundView->setGeometry(10, 10, kCardWidth, P + kCardBase + extra);
    scrollContentView->setGeometry(0, 0, kW, P + kCardBase + 20 + extra);
    fitPageToScreen();
    addBottomViewIfNeeded();
    addDataToView();
}

void VQDiaojiOrderDetailViewController::addDataToView()
{
    const QJsonObject &r = orderRecord;
    const auto text = [&r](const char *k) { return displayText(r.value(key(k))); };
    fillLegCardHead(r);
    buyFangshi->hide();
    numLabel->setText(QStringLiteral("购买数量：%1   已成交数量：%2").arg(text("passengerCount"), text("soldSeatCount")));
    shijiPriceLabel->setText(QStringLiteral("订单金额：%1%2").arg(text("priceUnitCode"), text("orderPrice")));
    contactNameLabel->setText(QStringLiteral("联系人：%1").arg(text("contactName")));
    contactPhoneLabel->setText(QStringLiteral("联系手机：%1").arg(text("contactCellPhone")));
    manaDateLabel->setText(QStringLiteral("提交时间：%1").arg(text("orderDate")));
    applyRecordActions(r);

    // The old carousel is deleted before its replacement, so a reloaded record leaves one carousel
    // on the picture; on the first load the pointer is null and deleting it does nothing.
    delete m_carousel;
    m_carousel = new VQPictureCarousel(planeTypeImageView, EmptyLeg::pictures(r), QStringLiteral("noImage.png"),
                                       &EmptyLeg::pictureUrl);
}

void VQDiaojiOrderDetailViewController::scrollImageViewAni()
{
    // Both forwards do nothing until a record has built a carousel.
    if (m_carousel)
        m_carousel->scrollImageViewAni();
}

void VQDiaojiOrderDetailViewController::scrollViewDidEndDecelerating(int page)
{
    if (m_carousel)
        m_carousel->scrollViewDidEndDecelerating(page);
}

void VQDiaojiOrderDetailViewController::didTapSeletectedShareType(int shareType)
{
    zrAllTools::pushToShareViewControllerWithViewController(this, shareType, mdic());
}
