/*
 * Charter order detail screen. viewDidLoad lays out the header labels and empty blocks, and the
 * detail answer arrives in selectedBaojiOrderDetailDelegate, which passes it to fill to draw. The
 * page is a vertical stack: header, leg table, quotes, price block, remark, buttons. Each block is
 * positioned from the bottom of the one above, so didChangeTheCellHeight shifts everything below
 * the table when a leg opens or closes. couponPrice is the base a coupon applies to, and price is
 * the amount sent on confirm; the quote list, the price block and the coupon calculation all write
 * them. The coupon list is fetched once, on the first coupon tap, and reused afterwards.
 */
#include "VQBaojiOrderDetailViewController.h"

#include "Accessible.h"
#include "JsonText.h"
#include "NavigationController.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQCharterPlaneLegPriceView.h"
#include "VQDownloadManager.h"
#include "VQFramedStyle.h"
#include "VQOrderKinds.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QFontMetricsF>
#include <QtMath>
#include <algorithm>

namespace {
// The header holds five rows of kLineHeight starting at kHeaderTop, ending at 6 + 5 × 19 = 101,
// just above kLegTop.
constexpr int kHeaderTop = 6;
constexpr int kLineHeight = 19;
constexpr int kLegTop = 104;
constexpr int kFixedHeight = 208; // header, remark line and buttons

// Builds a plain-text label, so markup in server text shows literally, with a pixel font size and
// a text colour. The default is 14 px dark grey.
QLabel *line(QWidget *parent, const char *name, int px = 14, const QColor &c = QColor(51, 51, 51))
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    l->setFont(f);
    platform::setPaletteColor(l, QPalette::WindowText, c);
    return l;
}

// The text of a field that is a text; anything else counts as absent.
std::optional<QString> textOf(const QJsonObject &r, const char *key)
{
    // Numbers and nulls also give nullopt, so a numeric field shows as empty in the labels that
    // use this.
    const QJsonValue v = r.value(QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

QString grouped(double amount)
{
    // Truncated toward zero; an amount past any real price shows nothing.
    const std::optional<qint64> whole = wholeNumber(amount);
    // Example: 12345.9 becomes 12345 before being handed to ChangeNumberFormat.
    return whole ? zrAllTools::ChangeNumberFormat(QString::number(*whole)) : QString();
}
} // namespace

VQBaojiOrderDetailViewController::VQBaojiOrderDetailViewController(QWidget *parent)
    : VQOrderDetailViewController(OrderKind::Charter, parent)
{
    setObjectName(QStringLiteral("VQBaojiOrderDetailViewController"));
}

// Takes a JSON number as it is, or text with ASCII and full-width commas removed and outer spaces
// trimmed. For example "12,345.50" gives 12345.5. Unparsable, infinite or NaN text gives nullopt.
std::optional<double> VQBaojiOrderDetailViewController::amountOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    QString t = value.toString();
    t.remove(QLatin1Char(',')).remove(QChar(0xFF0C));
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Reads a discount rate given in tenths as text with the 折 sign dropped, so "8.5折" gives 8.5. Only
// values above 0 and up to 10 pass, and a JSON number is refused.
std::optional<double> VQBaojiOrderDetailViewController::rateOf(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    QString t = value.toString();
    t.remove(QStringLiteral("折"));
    bool ok = false;
    const double r = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(r) || r <= 0 || r > 10)
        return std::nullopt;
    return r;
}

void VQBaojiOrderDetailViewController::viewDidLoad()
{
    VQOrderDetailViewController::viewDidLoad();
    constexpr int W = platform::Window::kWidth;
    QWidget *page = scrollContentView;

    // orderNumLabel, stateLabel, cancelOrderButton and the scroll views are not created here; this
    // layout only places and styles them.
    orderNumLabel->setGeometry(15, kHeaderTop, W - 30, kLineHeight);
    stateLabel->setGeometry(15, kHeaderTop + kLineHeight, W - 30, kLineHeight);
    platform::setPaletteColor(stateLabel, QPalette::WindowText, QColor(120, 47, 151));
    QFont f = orderNumLabel->font();
    f.setPixelSize(14);
    orderNumLabel->setFont(f);
    stateLabel->setFont(f);
    contactPeopleLabel = line(page, "contactPeopleLabel");
    contactPeopleLabel->setGeometry(15, kHeaderTop + 2 * kLineHeight, W - 30, kLineHeight);
    contactPhoneLabel = line(page, "contactPhoneLabel");
    contactPhoneLabel->setGeometry(15, kHeaderTop + 3 * kLineHeight, W - 30, kLineHeight);
    manageDateLabel = line(page, "manageDateLabel");
    manageDateLabel->setGeometry(15, kHeaderTop + 4 * kLineHeight, W - 30, kLineHeight);

    legView = new QWidget(page);
    legView->setObjectName(QStringLiteral("legView"));
    // legView starts with zero height; fill sets its height once the legs are known.
    legView->setGeometry(5, kLegTop, W - 10, 0);
    planePriceView = new QWidget(page);
    planePriceView->setObjectName(QStringLiteral("planePriceView"));
    planePriceView->setGeometry(25, kLegTop, W - 50, 20);
    enterPriceView = new QWidget(page);
    enterPriceView->setObjectName(QStringLiteral("enterPriceView"));
    enterPriceView->setGeometry(25, kLegTop + 20, W - 50, 30);
    remarkLabel = line(page, "remarkLabel", 12, QColor(102, 102, 102));
    // The remark sits 9 below the price block, and both fill and didChangeTheCellHeight keep that
    // gap.
    remarkLabel->setGeometry(25, enterPriceView->geometry().bottom() + 9, W - 50, 20);

    enterButton = new QPushButton(QStringLiteral("确认订单"), page);
    enterButton->setObjectName(QStringLiteral("enterButton"));
    // Only the width and height matter for now; fill moves the buttons to their final row near the
    // content's bottom.
    cancelOrderButton->setGeometry(25, 0, W - 50, 44);
    // Both buttons stay disabled until a detail answer arrives, so nothing can be cancelled or
    // confirmed on a blank page.
    for (QPushButton *b : {cancelOrderButton, enterButton}) {
        VQFramedStyle::applyButton(b);
        b->setEnabled(false);
    }
    enterButton->hide();
    connect(enterButton, &QPushButton::clicked, this, [this] { tapEnterButton(); });

    loadDetail();
}

void VQBaojiOrderDetailViewController::sendDetailRequest()
{
    // The answer comes back through selectedBaojiOrderDetailDelegate.
    VQDownloadManager::sharedDownloadManager()->selectedBaojiOrderDetailWith(QJsonValue(orderID));
}

void VQBaojiOrderDetailViewController::selectedBaojiOrderDetailDelegate(const QJsonObject &reply)
{
    // On any code other than 200 the cancel button is disabled again, reply::check handles the
    // message, and fill is not called.
    if (reply::code(reply) != 200) {
        cancelOrderButton->setEnabled(false);
        reply::check(reply, this);
        return; // the page stays hidden
    }
    // A missing or non-object result becomes an empty object, so fill draws empty labels and no
    // legs.
    fill(reply.value(QStringLiteral("result")).toObject());
}

void VQBaojiOrderDetailViewController::fill(const QJsonObject &record)
{
    constexpr int W = platform::Window::kWidth;
    // Enabled here because only a successful answer reaches fill.
    cancelOrderButton->setEnabled(true);

    contactPeopleLabel->setText(QStringLiteral("联系人：") + textOf(record, "contactName").value_or(QString()));
    contactPhoneLabel->setText(QStringLiteral("联系手机：") + textOf(record, "contactCellPhone").value_or(QString()));
    manageDateLabel->setText(QStringLiteral("提交时间：") + textOf(record, "orderDate").value_or(QString()));
    orderNumLabel->setText(QStringLiteral("订单编号：") + textOf(record, "channelOrderCode").value_or(QString()));
    applyRecordActions(record);

    // Legs.
    legDataArray = QJsonArray();
    const QJsonValue legs = record.value(QStringLiteral("orderDetailList"));
    for (const QJsonValue &v : legs.isArray() ? legs.toArray() : QJsonArray()) {
        QJsonObject leg = v.toObject();
        // Every leg starts collapsed. The flag is what heightForRow, cellForRow and
        // didChangeTheCellHeight read as the open state.
        leg.insert(QStringLiteral("flag"), false);
        legDataArray.append(leg);
    }
    // The table is sized to fit all legs collapsed, so 3 legs give 3 × kCollapsedHeight. Its own
    // scroll bar is off, and the page grows instead.
    const int legHeight = int(legDataArray.size()) * VQBaojiOrderLegViewCell::kCollapsedHeight;
    // A new table is made on every fill and any earlier one is deleted, so a repeated answer does
    // not stack tables.
    delete tableView;
    tableView = new platform::TableView(platform::TableView::Plain, legView);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setGeometry(-5, 0, W, legHeight);
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This screen supplies the rows through heightForRow and cellForRow.
    tableView->setSource(this);
    tableView->reloadData();
    tableView->show();
    legView->setGeometry(legView->x(), legView->y(), W - 10, legHeight);

    // Quotes, then the price block below them.
    const QJsonValue quotes = record.value(QStringLiteral("salesPlaneMdlList"));
    const int quoteHeight = buildQuotes(quotes.isArray() ? quotes.toArray() : QJsonArray());
    // QRect::bottom is top + height − 1, so placing a block at bottom + 1 starts it exactly where
    // the previous block ends.
    planePriceView->setGeometry(planePriceView->x(), legView->geometry().bottom() + 1, W - 50, quoteHeight);
    couponDetailId = record.value(QStringLiteral("couponDetailId"));
    // Any couponDetailId that is neither a number nor text becomes undefined, the same value used
    // for no coupon.
    if (!couponDetailId.isDouble() && !couponDetailId.isString())
        couponDetailId = QJsonValue(QJsonValue::Undefined);
    currencyUnitId = record.value(QStringLiteral("currencyUnitId"));
    // Read before buildPriceBlock, which uses it to decide whether the coupon row takes taps.
    isCanConfirm = jsonFlag(record.value(QStringLiteral("isCanConfirm")));
    const int priceHeight = buildPriceBlock(record);
    enterPriceView->setGeometry(enterPriceView->x(), planePriceView->geometry().bottom() + 1, W - 50, priceHeight);

    // Remark.
    int remarkExtra = 0;
    const QJsonValue remark = record.value(QStringLiteral("remark"));
    m_remarkMultiLine = false;
    remarkLabel->setWordWrap(false);
    remarkLabel->setGeometry(25, enterPriceView->geometry().bottom() + 9, W - 50, 20);
    // A null or missing remark shows the prefix alone; anything else is measured at the block
    // width with word wrap.
    if (remark.isNull() || remark.isUndefined()) {
        remarkLabel->setText(QStringLiteral("备注："));
    } else {
        const QString text = QStringLiteral("备注：") + labelText(remark);
        remarkLabel->setText(text);
        const QRectF measured = QFontMetricsF(remarkLabel->font())
                                    .boundingRect(QRectF(0, 0, W - 50, 1e6), Qt::TextWordWrap, text);
        const int h = int(qCeil(measured.height()));
        // Text taller than the single 20-pixel line switches to word wrap, and only the excess is
        // added to the content: a measured 54 adds 34.
        if (h > 20) {
            m_remarkMultiLine = true;
            remarkLabel->setWordWrap(true);
            remarkLabel->setGeometry(remarkLabel->x(), enterPriceView->geometry().bottom() + 9, W - 50, h);
            remarkExtra = h - 20;
        }
    }

    // Example: legs 120, quotes 60, price 70 and no extra remark give 208 + 120 + 60 + 70 + 0 + 20
    // = 478.
    m_contentHeight = kFixedHeight + legHeight + quoteHeight + priceHeight + remarkExtra + 20;
    scrollContentView->setGeometry(0, 0, W, m_contentHeight);
    fitPageToScreen();
    addBottomViewIfNeeded();
    zrAllTools::hidenHUD();

    m_buttonsPlaced = isCanConfirm;
    if (isCanConfirm) {
        enterButton->show();
        enterButton->setEnabled(true);
        // The two buttons share the width less 70, which covers a 25 margin on each side and a 20
        // gap. For example, a width of 375 gives bw 152 and puts the confirm button at x 197.
        const int bw = (W - 70) / 2;
        // The buttons sit 74 above the content's bottom, which leaves 30 below their 44-high row.
        cancelOrderButton->setGeometry(25, m_contentHeight - 74, bw, 44);
        enterButton->setGeometry(bw + 45, m_contentHeight - 74, bw, 44);
    } else {
        enterButton->hide();
        enterButton->setEnabled(false);
        cancelOrderButton->setGeometry(25, m_contentHeight - 74, W - 50, 44);
    }
    superScrollView->show();
}

// Rebuilds the quote list from scratch: a title row, then one 20-high row per quote. It returns 20
// + 20 × count, so two quotes give 60.
int VQBaojiOrderDetailViewController::buildQuotes(const QJsonArray &quotes)
{
    constexpr int W = platform::Window::kWidth;
    // Deletes only direct children, the previous title and rows, before drawing again.
    qDeleteAll(planePriceView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    auto *title = line(planePriceView, "quoteTitleLabel", 12);
    title->setText(QStringLiteral("参考价"));
    title->setGeometry(0, 0, W - 50, 20);
    double largest = 0;
    int y = 20;
    for (const QJsonValue &v : quotes) {
        const QJsonObject q = v.toObject();
        auto *row = new VQCharterPlaneLegPriceView(planePriceView);
        // The block's own width: the row keeps inside the page rather than reaching past it.
        row->setGeometry(0, y, W - 50, 20);
        row->legLabel->setText(labelText(q.value(QStringLiteral("planeMdl"))));
        const QJsonValue amount = q.value(QStringLiteral("quoteAmount"));
        // A null, missing or "0" amount shows the no-quote text and does not count toward the
        // largest.
        if (amount.isNull() || amount.isUndefined() || jsonText(amount) == QLatin1String("0")) {
            row->priceLabel->setText(QStringLiteral("暂无报价"));
        } else {
            row->priceLabel->setText(labelText(q.value(QStringLiteral("quoteAmountUnitCode"))) + displayText(amount));
            // An amount the parser rejects is still shown but is not counted.
            if (const auto a = amountOf(amount))
                largest = std::max(largest, *a);
        }
        row->show();
        y += 20;
    }
    title->show();
    // The largest counted quote becomes both price and the coupon base, or 0 when none is counted.
    // asprintf writes six decimals, such as "12000.000000", which amountOf reads back.
    price = largest;
    couponPrice = QString::asprintf("%f", largest);
    return y;
}

// Rebuilds the price block from y 10: confirmed aircraft, discount price, coupon row and deal
// price, with each text row 20 high, and returns the end y. A discount price replaces the coupon
// base and price, and a later deal price overrides price again, so the deal wins when both are
// present.
int VQBaojiOrderDetailViewController::buildPriceBlock(const QJsonObject &record)
{
    constexpr int W = platform::Window::kWidth;
    qDeleteAll(enterPriceView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // The old views were deleted just above. The pointers are cleared so later code skips the deal
    // row when this answer has none.
    couponView = nullptr;
    chengjiaoPriceView = nullptr;
    const QString unit = textOf(record, "currencyUnitCode").value_or(QString());
    const auto confirmed = textOf(record, "confirmPlaneMdl");
    const auto discount = textOf(record, "discountAmount");
    const auto deal = textOf(record, "transactionAmount");
    int y = 10;
    auto row = [&](const QString &name, const QString &value) {
        auto *v = new VQBaojiOrderEnterPriceView(enterPriceView);
        v->setGeometry(0, y, W - 50, 20);
        v->tNameLabel->setText(name);
        v->tContentLabel->setText(value);
        v->show();
        y += 20;
        return v;
    };
    if (confirmed)
        row(QStringLiteral("确认成行机型"), *confirmed);
    if (discount) {
        row(QStringLiteral("优惠价"), unit + *discount);
        couponPrice = *discount;
        price = amountOf(*discount).value_or(0);
    }
    couponView = new VQBaojiOrderCouponView(enterPriceView);
    // The coupon row is 20 high only when all three text fields are present, and 30 otherwise.
    const int couponHeight = discount && deal && confirmed ? 20 : 30;
    // A coupon can be chosen only on an order that can be confirmed; tapSelectCoupon checks the
    // same flag.
    couponView->setTakesTaps(isCanConfirm);
    couponView->setGeometry(0, y, W - 50, couponHeight);
    couponView->tCouponLabel->setText(textOf(record, "couponName").value_or(QStringLiteral("未使用优惠券")));
    couponView->onTap = [this] { tapSelectCoupon(); };
    couponView->show();
    y += couponHeight;
    // The unit is kept for jiSuanChengjiaojia, which rewrites the deal row.
    huobidanwei = unit;
    if (deal) {
        chengjiaoPriceView = row(QStringLiteral("成交价"), unit + *deal);
        chengjiaoPriceView->setObjectName(QStringLiteral("chengjiaoPriceView"));
        for (QLabel *l : {chengjiaoPriceView->tNameLabel, chengjiaoPriceView->tContentLabel})
            platform::setPaletteColor(l, QPalette::WindowText, Qt::red);
        price = amountOf(*deal).value_or(0);
    }
    return y;
}

int VQBaojiOrderDetailViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // Each row's height follows its leg's flag, so the table always matches legDataArray.
    const bool open = legDataArray.at(ip.row).toObject().value(QStringLiteral("flag")).toBool();
    return open ? VQBaojiOrderLegViewCell::kCollapsedHeight + VQBaojiOrderLegViewCell::kDetailHeight
                : VQBaojiOrderLegViewCell::kCollapsedHeight;
}

QWidget *VQBaojiOrderDetailViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    const QJsonObject leg = legDataArray.at(ip.row).toObject();
    const bool open = leg.value(QStringLiteral("flag")).toBool();
    // A new cell is built on every request and given its index path, so its height changes come
    // back with the same row.
    auto *cell = new VQBaojiOrderLegViewCell;
    cell->setDelegate(this);
    cell->indexPath = ip;
    cell->isAddHeight = !open;
    cell->initCellWith(leg, open);
    return cell;
}

// Called by a leg cell when it opens or closes. It flips that leg's flag and shifts every block
// below by change, truncated to whole pixels: 80 opens the leg and −80 closes it. An index outside
// the array is ignored.
void VQBaojiOrderDetailViewController::didChangeTheCellHeight(double change, const platform::IndexPath &ip)
{
    if (ip.row < 0 || ip.row >= legDataArray.size())
        return;
    constexpr int W = platform::Window::kWidth;
    const int d = int(change);
    QJsonObject leg = legDataArray.at(ip.row).toObject();
    leg.insert(QStringLiteral("flag"), !leg.value(QStringLiteral("flag")).toBool());
    legDataArray.replace(ip.row, leg);

    tableView->resize(tableView->width(), tableView->height() + d);
    legView->setGeometry(legView->x(), legView->y(), W - 10, legView->height() + d);
    planePriceView->setGeometry(planePriceView->x(), legView->geometry().bottom() + 1, W - 50, planePriceView->height());
    enterPriceView->setGeometry(enterPriceView->x(), planePriceView->geometry().bottom() + 1, W - 50,
                                enterPriceView->height());
    remarkLabel->move(remarkLabel->x(), enterPriceView->geometry().bottom() + 9);
    // The buttons and the content height move by the same amount, so the buttons stay 74 above the
    // bottom.
    for (QPushButton *b : {cancelOrderButton, enterButton})
        b->move(b->x(), b->y() + d);
    m_contentHeight += d;
    scrollContentView->setGeometry(0, 0, W, m_contentHeight);
    // Reloads the table so its rows are rebuilt with the new flag and height.
    tableView->reloadData();
}

void VQBaojiOrderDetailViewController::tapSelectCoupon()
{
    if (!isCanConfirm)
        return;
    // An unset list means not yet asked. It is set to empty before the request, so a second tap
    // while waiting gives the no-coupon tip instead of asking again.
    if (!couponListArray) {
        couponListArray = QJsonArray();
        zrAllTools::showOnWindow(QStringLiteral("查询中"));
        becomeClientDelegate();
        // Asks for the first page of 20 coupons and passes the current base amount, the currency
        // and the selected coupon.
        VQDownloadManager::sharedDownloadManager()->selectedCouponListWithPageNo(
            1, 20, 3, QJsonValue(1), QJsonValue(amountOf(couponPrice).value_or(0)), currencyUnitId, couponDetailId);
        return;
    }
    if (couponListArray->isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("无可用优惠券"));
        return;
    }
    openChooser();
}

void VQBaojiOrderDetailViewController::selectedCouponListDelegate(const QJsonObject &reply)
{
    if (!couponListArray)
        return; // not asked for by this screen
    // A failed code or a list that is not an array adds nothing and leads to the tip, and entries
    // that are not objects are skipped.
    if (reply::code(reply) == 200) {
        const QJsonValue list = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list"));
        if (list.isArray()) {
            for (const QJsonValue &v : list.toArray()) {
                if (v.isObject())
                    couponListArray->append(v);
            }
        }
    }
    // The list is kept, so later taps open the chooser without asking again. An empty result stays
    // empty for the life of the screen.
    if (couponListArray->isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("无可用优惠券"));
        return;
    }
    zrAllTools::hidenHUD();
    openChooser();
}

void VQBaojiOrderDetailViewController::openChooser()
{
    auto *nav = navigationController();
    // Opens only while this screen is on top, so a late answer after the member has left does not
    // push over another screen.
    if (!nav || nav->topViewController() != this)
        return;
    auto *chooser = new VQSelectCouponViewController;
    chooser->setTitle(QStringLiteral("选择优惠券"));
    chooser->setDelegate(this);
    // The chooser marks a coupon as selected only when there is a current one.
    if (couponDetailId.isDouble() || couponDetailId.isString())
        chooser->selectDicId = couponDetailId;
    chooser->yuanDataArray = *couponListArray;
    nav->pushViewController(chooser, true);
}

// Called by the chooser. With a coupon, it stores the coupon and its id, recomputes price, and
// shows the saving, base − price: a base of 10000 with rate 8 shows a saving of 2000. With none,
// it clears the id and price returns to the base.
void VQBaojiOrderDetailViewController::didSelectedCouponWithCouponId(const std::optional<QJsonObject> &coupon)
{
    couponId = coupon;
    if (coupon) {
        couponDetailId = coupon->value(QStringLiteral("id"));
        jiSuanChengjiaojia();
        const double base = amountOf(couponPrice).value_or(0);
        couponView->tCouponLabel->setText(QStringLiteral("抵扣%1%2").arg(displayText(coupon->value(QStringLiteral("unitCode"))),
                                                                        grouped(base - price)));
    } else {
        couponView->tCouponLabel->setText(QStringLiteral("未使用优惠券"));
        couponDetailId = QJsonValue(QJsonValue::Undefined);
        jiSuanChengjiaojia();
    }
}

// Recomputes price from couponPrice and couponId, with the rate in tenths. When both a rate and an
// amount apply, the smaller saving wins: base 10000, rate 8 and amount 1500 give max(8000, 8500) =
// 8500. A result below zero becomes 0.
void VQBaojiOrderDetailViewController::jiSuanChengjiaojia()
{
    const double base = amountOf(couponPrice).value_or(0);
    double deal = base;
    if (couponId) {
        const auto rate = rateOf(couponId->value(QStringLiteral("discountRate")));
        const auto amount = amountOf(couponId->value(QStringLiteral("discountAmount")));
        // The amount counts only when sent as text, so a numeric discountAmount is ignored even
        // though amountOf could read it.
        const bool amountGiven = couponId->value(QStringLiteral("discountAmount")).isString() && amount;
        if (rate && amountGiven)
            deal = std::max(base * *rate * 0.1, base - *amount); // the rate's saving is capped at the amount
        else if (rate)
            deal = base * *rate * 0.1;
        else if (amountGiven)
            deal = base - *amount;
    }
    price = std::max(0.0, deal);
    // Without a deal row, the new price is only kept for the confirm request.
    if (chengjiaoPriceView)
        chengjiaoPriceView->tContentLabel->setText(huobidanwei + grouped(price));
}

void VQBaojiOrderDetailViewController::tapEnterButton()
{
    becomeClientDelegate();
    // Sends the order id, the coupon id (undefined when there is none) and the current price. The
    // answer arrives in enterBaojiOrderDelegate.
    VQDownloadManager::sharedDownloadManager()->enterBaojiOrderWithOrderId(QJsonValue(orderID), couponDetailId, price);
}

void VQBaojiOrderDetailViewController::enterBaojiOrderDelegate(const QJsonObject &reply)
{
    // On a failed answer reply::check handles the message and the screen stays as it is.
    if (!reply::check(reply, this))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("订单确认成功"));
    tellOpener();
    // Pops only while this screen is still on top, so a late answer does not remove another
    // screen.
    if (auto *nav = navigationController(); nav && nav->topViewController() == this)
        nav->popViewController(true);
}
