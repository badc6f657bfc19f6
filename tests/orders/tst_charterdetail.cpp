// The charter order detail against the stand-in server: what it shows, legs that open,
// quotes, the coupon and the deal price, confirmation, cancellation, evaluation, and the
// after-order mode with its panel.
#include "OrdersKit.h"
#include "ScreenReader.h"

#include "AlertView.h"
#include "VQBaojiOrderDetailViewController.h"
#include "VQCharterPlaneLegPriceView.h"
#include "VQEvaluateViewController.h"
#include "VQMyOrderViewController.h"
#include "VQOrderScreens.h"
#include "VQSelectCouponViewController.h"
#include "zrPersonalInfomation.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace vqtest;

namespace {
const QString kRead = QStringLiteral("member/query_charterorder");
const QString kCoupons = QStringLiteral("member/query_coupon_list");
const QString kConfirm = QStringLiteral("charter/confirm_charterorder");
const QString kCancel = QStringLiteral("member/cancel_order");

// Builds one flight leg whose airport names are the city plus a suffix, so the leg cell's origin
// text can be checked as "北京 北京机场 中国".
QJsonObject leg(const QString &from, const QString &to)
{
    return {{QStringLiteral("takeOffCity"), from},          {QStringLiteral("destCity"), to},
            {QStringLiteral("takeOffDate"), QStringLiteral("2026-12-20 09:00")},
            {QStringLiteral("takeOffApt"), from + QStringLiteral("机场")},
            {QStringLiteral("takeOffCountry"), QStringLiteral("中国")},
            {QStringLiteral("destApt"), to + QStringLiteral("机场")},
            {QStringLiteral("destCountry"), QStringLiteral("中国")},
            {QStringLiteral("passengerCount"), 6}};
}

// Builds one plane quote; amount is a QJsonValue so tests can pass null or "0" and check that both
// read as no quote.
QJsonObject quote(const QString &type, const QJsonValue &amount)
{
    return {{QStringLiteral("planeMdl"), type},
            {QStringLiteral("quoteAmount"), amount},
            {QStringLiteral("quoteAmountUnitCode"), QStringLiteral("¥")}};
}

// A charter order whose quote awaits the member's confirmation.
QJsonObject record()
{
    // Base record: discountAmount is null here, so the coupon base falls back to
    // transactionAmount, which is why showsTheOrder expects couponPrice "1200000.000000" and price
    // 1200000.
    return {{QStringLiteral("id"), 71},
            {QStringLiteral("contactName"), QStringLiteral("王先生")},
            {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")},
            {QStringLiteral("orderDate"), QStringLiteral("2026-12-01 10:20:00")},
            {QStringLiteral("channelOrderCode"), QStringLiteral("BJ20261201000071")},
            {QStringLiteral("state"), 13},
            {QStringLiteral("isCanCancel"), 1},
            {QStringLiteral("evaluateFlag"), 0},
            {QStringLiteral("isCanConfirm"), 1},
            {QStringLiteral("orderDetailList"), QJsonArray{leg(QStringLiteral("北京"), QStringLiteral("三亚")),
                                                           leg(QStringLiteral("三亚"), QStringLiteral("北京"))}},
            {QStringLiteral("salesPlaneMdlList"),
             QJsonArray{quote(QStringLiteral("湾流G450"), QStringLiteral("1,200,000")),
                        quote(QStringLiteral("挑战者650"), QJsonValue::Null), quote(QStringLiteral("奖状XLS+"), QStringLiteral("0"))}},
            {QStringLiteral("couponDetailId"), QJsonValue::Null},
            {QStringLiteral("currencyUnitId"), 1},
            {QStringLiteral("confirmPlaneMdl"), QStringLiteral("湾流G450")},
            {QStringLiteral("discountAmount"), QJsonValue::Null},
            {QStringLiteral("currencyUnitCode"), QStringLiteral("¥")},
            {QStringLiteral("couponName"), QJsonValue::Null},
            {QStringLiteral("transactionAmount"), QStringLiteral("1,200,000")},
            {QStringLiteral("remark"), QStringLiteral("需要餐食")}};
}

// Builds a coupon whose rate and amount can each be null or text, so dealPrice can combine them
// row by row.
QJsonObject coupon(qint64 id, const QJsonValue &rate, const QJsonValue &amount)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), QStringLiteral("包机券")},
            {QStringLiteral("expDate"), QStringLiteral("2099-12-31")},
            {QStringLiteral("useState"), 10},
            {QStringLiteral("discountRate"), rate},
            {QStringLiteral("discountAmount"), amount},
            {QStringLiteral("minUseAmount"), QStringLiteral("100,000")},
            {QStringLiteral("unitCode"), QStringLiteral("¥")}};
}
} // namespace

// Each test starts from a fresh OrdersHome root, a fresh OrderOpener and a logged-in member, set
// up in init.
class TestCharterDetail : public QObject, public ServerFixture
{
    Q_OBJECT
    OrdersHome *home = nullptr;
    // Stays alive for the whole test because the screen holds only the raw pointer passed in open.
    std::unique_ptr<OrderOpener> opener;

    // The read reply is queued before the screen is created, so the read it sends finds a reply
    // waiting; afterOrder turns on the bottom panel mode.
    VQBaojiOrderDetailViewController *open(const QJsonObject &rec, bool afterOrder = false, qint64 id = 71)
    {
        server->replyOnce(kRead, ok(rec));
        VQOrderDetailRequest r;
        r.orderKind = OrderKind::Charter;
        r.orderID = id;
        r.showBottomView = afterOrder;
        r.title = QStringLiteral("包机订单详情");
        r.delegate = opener.get();
        auto *d = qobject_cast<VQBaojiOrderDetailViewController *>(VQScreenRoutes::createOrderDetail(r));
        env->push(d);
        return d;
    }

    // The scroll view becomes visible only after a successful read, as failedReadShowsNoPanel
    // checks, so tests wait on this.
    static bool shown(VQBaojiOrderDetailViewController *d) { return d->superScrollView->isVisible(); }

    // Returns an empty string when the deal price view was never built, as happens when
    // transactionAmount is null.
    QString dealText(VQBaojiOrderDetailViewController *d)
    {
        return d->chengjiaoPriceView ? d->chengjiaoPriceView->tContentLabel->text() : QString();
    }

private Q_SLOTS:
    // Order screens are registered once here so that VQScreenRoutes::createOrderDetail can build
    // the charter detail in every test.
    void initTestCase()
    {
        startFixture();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    // Resets the server and environment state for every test, so replies and counts from one test
    // never leak into the next.
    void init()
    {
        resetFixture();
        home = new OrdersHome;
        env->setRoot(home);
        opener = std::make_unique<OrderOpener>();
        logIn();
        // The after-order panel takes its height from this shared value;
        // afterOrderModeShowsThePanel expects exactly 150.
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }

    void showsTheOrder()
    {
        auto *d = open(record());
        // Before the read returns, the loading tip shows and the right button stays hidden.
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        QVERIFY(!d->rightButton->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        // The read request must carry the order id given in the request, 71 here.
        QCOMPARE(server->last(kRead).json.value(QStringLiteral("id")).toInteger(), 71);
        QVERIFY(!env->overlayVisible());
        QCOMPARE(d->contactPeopleLabel->text(), QStringLiteral("联系人：王先生"));
        QCOMPARE(d->contactPhoneLabel->text(), QStringLiteral("联系手机：13800138000"));
        QCOMPARE(d->manageDateLabel->text(), QStringLiteral("提交时间：2026-12-01 10:20:00"));
        QCOMPARE(d->orderNumLabel->text(), QStringLiteral("订单编号：BJ20261201000071"));
        // State 13 in the record is expected to read as 待确认.
        QCOMPARE(d->stateLabel->text(), QStringLiteral("订单状态：待确认"));
        QCOMPARE(d->cancelOrderButton->text(), QStringLiteral("取消订单"));
        QVERIFY(d->cancelOrderButton->isVisible() && d->enterButton->isVisible());
        // Without the bottom panel the scroll view fills the whole screen.
        QCOMPARE(d->superScrollView->geometry(), d->rect());

        // Quotes: the one with separators is the largest; null and "0" have none.
        const auto rows = d->planePriceView->findChildren<VQCharterPlaneLegPriceView *>();
        // All three quotes get a row, priced or not.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0)->priceLabel->text(), QStringLiteral("¥1,200,000"));
        QCOMPARE(rows.at(1)->priceLabel->text(), QStringLiteral("暂无报价"));
        QCOMPARE(rows.at(2)->priceLabel->text(), QStringLiteral("暂无报价"));
        QCOMPARE(d->planePriceView->height(), 80);
        // couponPrice keeps the base for the coupon query as text: the fallback from
        // transactionAmount is a number printed with six decimals.
        QCOMPARE(d->couponPrice, QStringLiteral("1200000.000000"));
        QCOMPARE(d->price, 1200000.0);
        QCOMPARE(d->couponView->tCouponLabel->text(), QStringLiteral("未使用优惠券"));
        QCOMPARE(dealText(d), QStringLiteral("¥1,200,000"));
        QCOMPARE(d->remarkLabel->text(), QStringLiteral("备注：需要餐食"));

        // Two legs; opening the first moves everything below by 80 and back.
        QCOMPARE(d->legView->height(), 120);
        // Positions are recorded before opening the leg so the shift can be measured.
        const int priceTop = d->planePriceView->y(), buttonTop = d->enterButton->y();
        auto *cell = qobject_cast<VQBaojiOrderLegViewCell *>(d->tableView->cellForRow({0, 0}));
        QCOMPARE(cell->staAirportLabel->text(), QStringLiteral("始发城市：北京 北京机场 中国"));
        QCOMPARE(cell->staNumLabel->text(), QStringLiteral("乘坐人数：6人"));
        // Opening one leg grows the leg table by 80, from 120 to 200, and every view below moves
        // down by the same 80.
        tap(cell->detailButton);
        QCOMPARE(d->legView->height(), 200);
        QCOMPARE(d->planePriceView->y(), priceTop + 80);
        QCOMPARE(d->enterButton->y(), buttonTop + 80);
        // The cell is fetched again after the tap, in case the row is rebuilt when it opens.
        cell = qobject_cast<VQBaojiOrderLegViewCell *>(d->tableView->cellForRow({0, 0}));
        QVERIFY(cell->detailView->isVisibleTo(cell));
        // A second tap closes the leg, and the heights and positions go back to their first
        // values.
        tap(cell->detailButton);
        QCOMPARE(d->legView->height(), 120);
        QCOMPARE(d->enterButton->y(), buttonTop);
    }

    void noQuotesNoRemark()
    {
        // The record has no quotes, no remark, no contact name and no deal amount, and its leg
        // list is a string rather than an array.
        QJsonObject r = record();
        r.insert(QStringLiteral("salesPlaneMdlList"), QJsonValue::Null);
        r.insert(QStringLiteral("orderDetailList"), QStringLiteral("none"));
        r.insert(QStringLiteral("remark"), QJsonValue::Null);
        r.insert(QStringLiteral("contactName"), QJsonValue::Null);
        r.insert(QStringLiteral("transactionAmount"), QJsonValue::Null);
        // A null coupon list must be treated as empty.
        server->replyOnce(kCoupons, ok(QJsonObject{{QStringLiteral("list"), QJsonValue::Null}}));
        auto *d = open(r);
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        // With no quotes the price section keeps a height of 20 and the leg table collapses to 0.
        QCOMPARE(d->planePriceView->height(), 20);
        QCOMPARE(d->legView->height(), 0);
        QCOMPARE(d->price, 0.0);
        QCOMPARE(d->couponPrice, QStringLiteral("0.000000"));
        QCOMPARE(d->remarkLabel->text(), QStringLiteral("备注："));
        QCOMPARE(d->contactPeopleLabel->text(), QStringLiteral("联系人："));
        // With a null transactionAmount the deal price view is never built.
        QVERIFY(!d->chengjiaoPriceView);
        QTest::mouseClick(d->couponView, Qt::LeftButton);
        QVERIFY(server->waitForRequests(kCoupons, 1));
        // With no base amount the coupon query sends 0 as minUseAmount.
        QCOMPARE(server->last(kCoupons).json.value(QStringLiteral("minUseAmount")).toDouble(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("无可用优惠券"), 3000);
        // A second tap shows the same tip from the list already fetched, with no second request,
        // as the count below checks.
        QTest::mouseClick(d->couponView, Qt::LeftButton);
        QCOMPARE(env->tipText(), QStringLiteral("无可用优惠券"));
        QTest::qWait(50);
        QCOMPARE(server->count(kCoupons), 1); // asked once while the screen lives
    }

    void couponThenConfirm()
    {
        QJsonObject r = record();
        // A discountAmount of "1,000,000" becomes the coupon base in place of transactionAmount
        // and is kept verbatim as couponPrice.
        r.insert(QStringLiteral("discountAmount"), QStringLiteral("1,000,000")); // the preferential price
        const QJsonArray coupons{coupon(5, QStringLiteral("8折"), QStringLiteral("100000")),
                                 coupon(6, QJsonValue::Null, QStringLiteral("50,000"))};
        server->replyOnce(kCoupons, ok(QJsonObject{{QStringLiteral("list"), coupons}}));
        server->replyOnce(kConfirm, ok());
        auto *d = open(r);
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        QCOMPARE(d->couponPrice, QStringLiteral("1,000,000"));
        QTest::mouseClick(d->couponView, Qt::LeftButton);
        // The query tip shows at once, before the reply arrives.
        QCOMPARE(env->tipText(), QStringLiteral("查询中"));
        QVERIFY(server->waitForRequests(kCoupons, 1));
        const QJsonObject q = server->last(kCoupons).json;
        QCOMPARE(q.value(QStringLiteral("page")).toInt(), 1);
        QCOMPARE(q.value(QStringLiteral("pageSize")).toInt(), 20);
        QCOMPARE(q.value(QStringLiteral("type")).toInt(), 3);
        QCOMPARE(q.value(QStringLiteral("couponType")).toInt(), 1);
        // The separators are stripped from the base before it is sent: "1,000,000" goes out as
        // 1000000.
        QCOMPARE(q.value(QStringLiteral("minUseAmount")).toDouble(), 1000000.0);
        QCOMPARE(q.value(QStringLiteral("currencyUnitId")).toInt(), 1);
        // No coupon has been chosen yet, so the query carries no couponDetailId.
        QVERIFY(!q.contains(QStringLiteral("couponDetailId")));

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQSelectCouponViewController *>(top(*env)), 3000);
        auto *chooser = qobject_cast<VQSelectCouponViewController *>(top(*env));
        QCOMPARE(chooser->title(), QStringLiteral("选择优惠券"));
        // Ticks the first coupon, id 5, and confirms it; the chooser then pops back to the detail.
        tap(qobject_cast<VQSelectCouponCell *>(chooser->tableView->cellForRow({0, 0}))->cellButton);
        tap(chooser->enterButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(d), 3000);
        // 8折 of 1,000,000 saves 200,000, capped at 100,000.
        QCOMPARE(d->price, 900000.0);
        QCOMPARE(d->couponView->tCouponLabel->text(), QStringLiteral("抵扣¥100,000"));
        // Once a coupon applies, the coupon view reads out as a button, since tapping it chooses
        // again.
        QCOMPARE(readOut(d->couponView), QStringLiteral("Button \"优惠券，抵扣¥100,000\"")); // a tap chooses again
        QCOMPARE(dealText(d), QStringLiteral("¥900,000"));

        // The chooser opens again on the coupons already fetched, with the choice ticked.
        QTest::mouseClick(d->couponView, Qt::LeftButton);
        chooser = qobject_cast<VQSelectCouponViewController *>(top(*env));
        QVERIFY(chooser);
        // Index 0 is the row of the coupon already chosen, and the chooser is filled from the
        // first fetch without a new request.
        QCOMPARE(chooser->index, 0);
        QCOMPARE(server->count(kCoupons), 1);
        // Back leaves the choice unchanged, so the confirmation below still carries coupon 5.
        tap(chooser->leftButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(d), 3000);

        tap(d->enterButton);
        QVERIFY(server->waitForRequests(kConfirm, 1));
        const QJsonObject body = server->last(kConfirm).json;
        QCOMPARE(body.value(QStringLiteral("id")).toInteger(), 71);
        // Confirmation sends the chosen coupon's id and the price after the discount.
        QCOMPARE(body.value(QStringLiteral("couponDetailId")).toInteger(), 5);
        QCOMPARE(body.value(QStringLiteral("transactionAmount")).toDouble(), 900000.0);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("订单确认成功"), 3000);
        // A successful confirmation tells the opener once and then returns to the home screen.
        QCOMPARE(opener->told, 1);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(home), 3000);
    }

    // Each row gives a coupon base, a rate and an amount, and the price and coupon label they
    // should produce. A rate counts only as text of the form number plus 折 with the number above 0
    // and not above 10; an amount caps the saving, or is the saving when there is no rate, and the
    // price never drops below 0.
    void dealPrice_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QJsonValue>("rate");
        QTest::addColumn<QJsonValue>("amount");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("couponText");
        const QJsonValue none = QJsonValue::Null;
        auto J = [](const char *t) { return QJsonValue(QString::fromUtf8(t)); };
        auto S = [](const char *t) { return QString::fromUtf8(t); };
        QTest::newRow("rate") << S("1,000,000") << J("8折") << none << 800000.0 << S("抵扣¥200,000");
        QTest::newRow("rate capped by amount") << S("1,000,000") << J("8折") << J("100000") << 900000.0
                                               << S("抵扣¥100,000");
        QTest::newRow("amount with separators") << S("1,000,000") << none << J("1,000") << 999000.0
                                                << S("抵扣¥1,000");
        QTest::newRow("unreadable rate ignored") << S("1,000,000") << J("八折") << J("5,000") << 995000.0
                                                 << S("抵扣¥5,000");
        QTest::newRow("rate above ten ignored") << S("1,000,000") << J("15折") << none << 1000000.0 << S("抵扣¥0");
        QTest::newRow("zero rate ignored") << S("1,000,000") << J("0折") << none << 1000000.0 << S("抵扣¥0");
        QTest::newRow("rate not a text") << S("1,000,000") << QJsonValue(8) << none << 1000000.0 << S("抵扣¥0");
        QTest::newRow("amount above the price") << S("1,000") << none << J("2,000") << 0.0 << S("抵扣¥1,000");
        // 1,234,567 times 0.95 is 1,172,838.65, a saving of 61,728.35, which the label shows
        // without the fraction as 61,728.
        QTest::newRow("fractional rate") << S("1,234,567") << J("9.5折") << none << 1172838.65
                                         << S("抵扣¥61,728");
    }
    void dealPrice()
    {
        QFETCH(QString, base);
        QFETCH(QJsonValue, rate);
        QFETCH(QJsonValue, amount);
        QFETCH(double, price);
        QFETCH(QString, couponText);
        QJsonObject r = record();
        r.insert(QStringLiteral("discountAmount"), base);
        auto *d = open(r);
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        // Calls the chooser's delegate method directly, without opening the chooser.
        d->didSelectedCouponWithCouponId(coupon(9, rate, amount));
        QVERIFY(qAbs(d->price - price) < 0.01);
        QCOMPARE(d->couponView->tCouponLabel->text(), couponText);
        // The deal label shows the price with its fraction dropped and the separators added back.
        QCOMPARE(dealText(d), QStringLiteral("¥") + zrAllTools::ChangeNumberFormat(QString::number(qint64(price))));
        // Clearing the coupon goes back to the base, and nothing is sent for it.
        d->didSelectedCouponWithCouponId(std::nullopt);
        QCOMPARE(d->couponView->tCouponLabel->text(), QStringLiteral("未使用优惠券"));
        // amountOf parses the base text, separators included, to the number the price returns to.
        QCOMPARE(d->price, *VQBaojiOrderDetailViewController::amountOf(base));
        // A 400 reply with a null message must show the fallback tip 未知错误 while the screen stays
        // open and the opener is not told.
        server->replyOnce(kConfirm, StandInServer::envelope(400, QJsonValue::Null, QJsonValue::Null));
        tap(d->enterButton);
        QVERIFY(server->waitForRequests(kConfirm, 1));
        QVERIFY(!server->last(kConfirm).json.contains(QStringLiteral("couponDetailId")));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("未知错误"), 3000);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(d));
        QCOMPARE(opener->told, 0);
    }

    // Without isCanConfirm, the confirm button is hidden and the coupon view shows the record's
    // couponName as plain text that cannot be tapped.
    void notConfirmable()
    {
        QJsonObject r = record();
        r.insert(QStringLiteral("isCanConfirm"), 0);
        r.insert(QStringLiteral("couponName"), QStringLiteral("新客券"));
        auto *d = open(r);
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        QVERIFY(!d->enterButton->isVisible());
        QCOMPARE(d->couponView->tCouponLabel->text(), QStringLiteral("新客券"));
        QCOMPARE(readOut(d->couponView), QStringLiteral("StaticText \"优惠券，新客券\"")); // no tap to offer
        QTest::mouseClick(d->couponView, Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(server->count(kCoupons), 0);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(d));
    }

    void cancels()
    {
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so the check below
        // fails if the id passes through floating point anywhere on its way.
        const qint64 bigId = 9007199254740993LL;
        auto *d = open(record(), false, bigId);
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        tap(d->cancelOrderButton);
        QCOMPARE(env->alert()->message(), QStringLiteral("是否取消？"));
        // Button 0 dismisses the alert, and nothing is sent.
        env->alert()->tapButton(0);
        QTest::qWait(50);
        QCOMPARE(server->count(kCancel), 0);

        // On a failed cancel the server's own message is shown as the tip, and the opener is not
        // told.
        server->replyOnce(kCancel, StandInServer::envelope(400, QStringLiteral("已出票，不可取消"), QJsonValue::Null));
        tap(d->cancelOrderButton);
        env->alert()->tapButton(1);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("已出票，不可取消"), 3000);
        QCOMPARE(opener->told, 0);

        server->replyOnce(kCancel, ok());
        tap(d->cancelOrderButton);
        env->alert()->tapButton(1);
        // Two cancel requests in all: the failed one and this one.
        QVERIFY(server->waitForRequests(kCancel, 2));
        const QJsonObject body = server->last(kCancel).json;
        QCOMPARE(body.value(QStringLiteral("id")).toInteger(), bigId);
        QCOMPARE(body.value(QStringLiteral("type")).toInt(), 1);
        // The cancel body carries type 1 and cancelType 10 along with the id.
        QCOMPARE(body.value(QStringLiteral("cancelType")).toInt(), 10);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("订单取消成功"), 3000);
        QCOMPARE(opener->told, 1);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(home), 3000);
    }

    void evaluatesThenReads()
    {
        QJsonObject r = record();
        r.insert(QStringLiteral("isCanCancel"), 0);
        r.insert(QStringLiteral("evaluateFlag"), 1);
        // State 20 with evaluateFlag 1 and no cancel turns the cancel button into 评价.
        r.insert(QStringLiteral("state"), 20);
        auto *d = open(r);
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        QCOMPARE(d->stateLabel->text(), QStringLiteral("订单状态：已成交"));
        QCOMPARE(d->cancelOrderButton->text(), QStringLiteral("评价"));
        server->replyOnce(QStringLiteral("member/query_evaluationitem_list"),
                          ok(QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("evaluationItem"), QStringLiteral("服务态度")}}}));
        server->replyOnce(QStringLiteral("member/add_orderevaluation"), ok());
        tap(d->cancelOrderButton);
        auto *e = qobject_cast<VQEvaluateViewController *>(top(*env));
        // isCommit marks the evaluation screen as the one that submits a new evaluation.
        QVERIFY(e && e->isCommit);
        QCOMPARE(e->title(), QStringLiteral("服务评价"));
        QTRY_VERIFY_WITH_TIMEOUT(e->commitButton->isVisible(), 3000);
        typeInto(e->nodeTextView, QStringLiteral("机组服务周到"));
        tap(e->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(d), 3000);
        QCOMPARE(server->last(QStringLiteral("member/add_orderevaluation")).json.value(QStringLiteral("type")).toInt(), 1);
        // After the submit the button becomes 查看评价 and the opener is told, without the order being
        // read again.
        QCOMPARE(d->cancelOrderButton->text(), QStringLiteral("查看评价"));
        QCOMPARE(opener->told, 1);
        QCOMPARE(server->count(kRead), 1); // not read again

        // The read of the existing evaluation is held, so the request can be checked before any
        // reply comes.
        server->fail(QStringLiteral("member/query_evaluationitem"), Failure::Hold);
        tap(d->cancelOrderButton);
        e = qobject_cast<VQEvaluateViewController *>(top(*env));
        QVERIFY(e && !e->isCommit);
        QVERIFY(server->waitForHeld(QStringLiteral("member/query_evaluationitem"), 1));
        QCOMPARE(server->last(QStringLiteral("member/query_evaluationitem")).json.value(QStringLiteral("orderId")).toInteger(), 71);
        // The held request is released before the test ends.
        server->release(QStringLiteral("member/query_evaluationitem"));
    }

    void afterOrderModeShowsThePanel()
    {
        auto *d = open(record(), true);
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        // In after-order mode the state label and cancel button are hidden, but confirmation still
        // follows isCanConfirm.
        QVERIFY(!d->stateLabel->isVisible());
        QVERIFY(!d->cancelOrderButton->isVisible());
        QVERIFY(d->enterButton->isVisible()); // confirmation still follows the record
        QVERIFY(d->bottomView);
        // The panel sits at the bottom with the height set in init, and the scroll view shrinks by
        // the same amount.
        QCOMPARE(d->bottomView->geometry(), QRect(0, d->height() - 150, d->width(), 150));
        QCOMPARE(d->superScrollView->height(), d->height() - 150);
    }

    void failedReadShowsNoPanel()
    {
        // The read fails, so neither the panel nor the scroll view may appear even though
        // showBottomView is set.
        server->replyOnce(kRead, StandInServer::envelope(400, QStringLiteral("订单不存在"), QJsonValue::Null));
        VQOrderDetailRequest r;
        r.orderKind = 1;
        r.orderID = 5;
        r.showBottomView = true;
        auto *d = qobject_cast<VQBaojiOrderDetailViewController *>(VQScreenRoutes::createOrderDetail(r));
        env->push(d);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("订单不存在"), 3000);
        QVERIFY(!d->bottomView);
        QVERIFY(!d->superScrollView->isVisible());
    }

    // Each row gives the number in the panel's child widget name and the entry OrdersHome should
    // record for it.
    void panelShortcuts_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("entry");
        QTest::newRow("我要包机") << 2 << QString::fromUtf8("我要包机");
        QTest::newRow("特价航段") << 3 << QString::fromUtf8("特价航段");
        QTest::newRow("小时卡") << 4 << QString::fromUtf8("小时卡");
        QTest::newRow("分时共享") << 5 << QString::fromUtf8("分时共享");
        QTest::newRow("飞机托管") << 6 << QString::fromUtf8("飞机托管");
        QTest::newRow("可售飞机") << 7 << QString::fromUtf8("可售飞机");
    }
    void panelShortcuts()
    {
        QFETCH(int, button);
        QFETCH(QString, entry);
        auto *d = open(record(), true);
        QTRY_VERIFY_WITH_TIMEOUT(d->bottomView, 3000);
        // Finds the panel child widget named with the row's number, then its push button named
        // "button".
        tap(d->bottomView->findChild<QWidget *>(QStringLiteral("VQBuyOverBottomModeView%1").arg(button))
                ->findChild<QPushButton *>(QStringLiteral("button")));
        // Each shortcut records exactly one entry on home and leaves only home on the stack.
        QCOMPARE(home->entries, QStringList{entry});
        QCOMPARE(env->nav()->viewControllers().size(), 1);
    }

    void panelMyOrdersAndHome()
    {
        // reply rather than replyOnce, so every read of the order list gets the same empty answer.
        server->reply(kAllOrders, allOrders({}));
        auto *d = open(record(), true);
        QTRY_VERIFY_WITH_TIMEOUT(d->bottomView, 3000);
        // My orders leaves two screens on the stack, home and the order list, with the detail no
        // longer among them.
        d->didTapMyOrderMode();
        QCOMPARE(env->nav()->viewControllers().size(), 2);
        auto *list = qobject_cast<VQMyOrderViewController *>(top(*env));
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("我的订单"));
        d = open(record(), true);
        QTRY_VERIFY_WITH_TIMEOUT(d->bottomView, 3000);
        // Home pops back to the root without recording any shortcut entry.
        d->didTapComeHomeMode();
        QTRY_COMPARE_WITH_TIMEOUT(env->nav()->viewControllers().size(), 1, 3000);
        QVERIFY(home->entries.isEmpty());
    }
};

QTEST_MAIN(TestCharterDetail)
#include "tst_charterdetail.moc"
