// The mall order detail against the stand-in server: one row per item, the order's lines, the
// state and its evaluation, odd records, the after-order mode, and the order list's mall rows
// opening it.
#include "OrdersKit.h"

#include "LogoutCounter.h"
#include "MoneyCases.h"
#include "ReplyCheck.h"
#include "VQBuyOverBottomView.h"
#include "VQMallOrderController.h"
#include "VQMallOtherView.h"
#include "VQMyOrderViewController.h"
#include "VQOrderScreens.h"
#include "zrPersonalInfomation.h"

#include <QTest>

using namespace vqtest;

namespace {
// Every detail read goes to this path; open queues a single reply on it, while the order-list test
// answers it on every call.
const QString kRead = QStringLiteral("member/query_storeorder");

// Each field takes any JSON value, so a row can carry a number, a string or null; threeItems uses
// all three for the quantity.
QJsonObject item(const QJsonValue &name, const QJsonValue &atts, const QJsonValue &qty)
{
    return {{QStringLiteral("productName"), name}, {QStringLiteral("productAttList"), atts}, {QStringLiteral("qty"), qty}};
}

// The id 5000000001 is past the 32-bit range, so the request check shows it is sent as a 64-bit
// number. The items argument is a plain JSON value, so a test can pass null or a string in place
// of the list. In these tests state 10 reads "未确认", 20 "已确认", 30 "已成交" and 40 "已取消".
QJsonObject record(const QJsonValue &items, int state = 20)
{
    return {{QStringLiteral("id"), 5000000001LL},
            {QStringLiteral("storeOrderDetailList"), items},
            {QStringLiteral("detailAddress"), QStringLiteral("北京市北京市朝阳区建国路88号")},
            {QStringLiteral("contactName"), QStringLiteral("王先生")},
            {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")},
            {QStringLiteral("orderPrice"), QStringLiteral("12,800.50")},
            {QStringLiteral("integralDeductible"), 0},
            {QStringLiteral("paidAmount"), QStringLiteral("0")},
            {QStringLiteral("channelOrderCode"), QStringLiteral("SC20261214000001")},
            {QStringLiteral("orderDate"), QStringLiteral("2026-12-14 10:20:00")},
            {QStringLiteral("state"), state}};
}

// The third item is null in every field, so its row must show empty name and quantity texts and
// only the caption "所选规格:".
QJsonArray threeItems()
{
    return {item(QStringLiteral("湾流G550 合金飞机模型"), QJsonArray{QStringLiteral("1:100"), QStringLiteral("合金")}, 2),
            item(QStringLiteral("上海外滩直升机观光"), QJsonArray{QStringLiteral("15分钟")}, QStringLiteral("1")),
            item(QJsonValue::Null, QJsonValue::Null, QJsonValue::Null)};
}

// The item rows built now, in order (a few items are all built).
QList<VQMallOtherView *> rows(VQMallOrderController *d)
{
    // Only rows the table has built are listed, in index order; a cell of another type would be
    // listed as null by qobject_cast.
    QList<VQMallOtherView *> list;
    for (const platform::IndexPath &ip : d->itemsTable()->indexPathsForBuiltRows())
        list.append(qobject_cast<VQMallOtherView *>(d->itemsTable()->cellForRow(ip)));
    return list;
}

// Gives the row's top edge in the area's coordinates; Qt's mapTo expects the area to be an
// ancestor of the row.
int yIn(QWidget *row, QWidget *area)
{
    return row->mapTo(area, QPoint(0, 0)).y();
}

QString labelOf(QWidget *w, const char *name)
{
    auto *l = w->findChild<QLabel *>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}
} // namespace

class TestMallOrder : public QObject, public ServerFixture
{
    Q_OBJECT
    OrdersHome *home = nullptr;

    // The reply is queued before the screen is built, so the first read it sends gets it. The
    // screen is pushed without waiting for the read, so callers wait on shown before checking
    // labels. afterOrder sets showBottomView, which is what the panel test calls the after-order
    // mode.
    VQMallOrderController *open(const QJsonObject &reply, bool afterOrder = false)
    {
        server->replyOnce(kRead, reply);
        VQOrderDetailRequest r;
        r.orderKind = OrderKind::Store;
        r.orderID = 5000000001LL;
        r.showBottomView = afterOrder;
        auto *d = qobject_cast<VQMallOrderController *>(VQScreenRoutes::createOrderDetail(r));
        env->push(d);
        return d;
    }
    // Tests treat the scroll view becoming visible as the sign that the read has been handled,
    // whether it succeeded or failed.
    static bool shown(VQMallOrderController *d) { return d->superScrollView->isVisible(); }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        // A fresh root is set for each test, so the logout test can compare the top screen with
        // env->root().
        home = new OrdersHome;
        env->setRoot(home);
        logIn();
        // The panel height is fixed at 150 here, and afterOrderModeCarriesThePanel expects the
        // scroll view to be exactly the screen height minus 150.
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }

    void showsItemsAndLines()
    {
        auto *d = open(ok(record(threeItems())));
        QCOMPARE(d->title(), QStringLiteral("Lumora订单详情"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        // The id goes out as the 64-bit number it is.
        QCOMPARE(server->last(kRead).json.value(QStringLiteral("id")).toInteger(), 5000000001LL);
        // No loading overlay may remain once the page shows.
        QVERIFY(!env->overlayVisible());

        const auto r = rows(d);
        QCOMPARE(r.size(), 3);
        // The rows stack 120 apart with no gap: 0, 120 and 240, so three rows make the 360 checked
        // next.
        QCOMPARE(yIn(r.at(0), d->suoxuanView), 0);
        QCOMPARE(yIn(r.at(1), d->suoxuanView), 120);
        QCOMPARE(yIn(r.at(2), d->suoxuanView), 240);
        QCOMPARE(d->suoxuanView->height(), 360);
        // 755 is the 395 of a page with no items plus the 360 of three rows; a single row gives
        // 395 + 120 = 515, as the odd-records table expects.
        QCOMPARE(d->orderView->height(), 755);
        QCOMPARE(labelOf(r.at(0), "mallNameLabel"), QStringLiteral("湾流G550 合金飞机模型"));
        QCOMPARE(labelOf(r.at(0), "specificationsLabel"), QStringLiteral("所选规格: 1:100 合金"));
        QCOMPARE(r.at(0)->totalLabel->text(), QStringLiteral("2"));
        QCOMPARE(r.at(1)->totalLabel->text(), QStringLiteral("1"));
        // Nulls show as empty texts; the stepper stays hidden, the quantity label shows.
        QCOMPARE(labelOf(r.at(2), "mallNameLabel"), QString());
        QCOMPARE(labelOf(r.at(2), "specificationsLabel"), QStringLiteral("所选规格:"));
        QCOMPARE(r.at(2)->totalLabel->text(), QString());
        // On this read-only page each row shows the quantity label and its line, and hides the
        // stepper button and the quantity editor.
        QVERIFY(r.at(0)->totalLabel->isVisible() && r.at(0)->lineView->isVisible());
        QVERIFY(!r.at(0)->reduceButton->isVisible() && !r.at(0)->quantityTextView->isVisible());

        QCOMPARE(d->detailAddressLabel->text(), QStringLiteral("配送地址: 北京市北京市朝阳区建国路88号"));
        QCOMPARE(d->contactNameLabel->text(), QStringLiteral("联系人: 王先生"));
        QCOMPARE(d->contactCellPhoneLabel->text(), QStringLiteral("联系电话: 13800138000"));
        QCOMPARE(d->orderPriceLabel->text(), QStringLiteral("订单金额: 12,800.50"));
        QCOMPARE(d->integralDeductibleLabel->text(), QStringLiteral("积分抵扣: 0"));
        QCOMPARE(d->paidAmountLabel->text(), QStringLiteral("支付金额: 0"));
        QCOMPARE(d->channelOrderCodeLabel->text(), QStringLiteral("订单编号: SC20261214000001"));
        QCOMPARE(d->orderDateLabel->text(), QStringLiteral("提交时间: 2026-12-14 10:20:00"));
        QCOMPARE(d->stateLabel->text(), QStringLiteral("订单状态: 已确认"));
        QVERIFY(!d->evaluateButton->isVisible());
        // Everything stays inside the phone's width.
        for (QWidget *w : d->orderView->findChildren<QWidget *>())
            QVERIFY2(!w->isVisible() || w->mapTo(d->orderView, QPoint(w->width(), 0)).x() <= 375,
                     qPrintable(w->objectName()));
    }

    void oddRecords_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<QString>("phoneLine");
        QTest::addColumn<bool>("addressShown");
        QTest::addColumn<QString>("stateLine");
        QTest::addColumn<bool>("evaluate");
        // Each row of the table changes one field of an otherwise good record, so a wrong line can
        // be traced to that field.
        QJsonObject noPhone = record(QJsonArray{});
        noPhone.insert(QStringLiteral("contactCellPhone"), QJsonValue::Null);
        QJsonObject noAddress = record(QJsonArray{item(QStringLiteral("A"), QJsonArray{}, 1)}, 30);
        noAddress.insert(QStringLiteral("detailAddress"), QJsonValue::Null);
        QJsonObject nullState = record(QJsonValue::Null);
        nullState.insert(QStringLiteral("state"), QJsonValue::Null);
        const QString phone = QStringLiteral("联系电话: 13800138000");
        // A missing or empty list still leaves the page at 395 high. The evaluate button shows
        // only on the completed order (state 30). The address line is hidden only when the address
        // is null.
        QTest::newRow("empty list") << ok(record(QJsonArray{})) << 0 << 395 << phone << true
                                    << QStringLiteral("订单状态: 已确认") << false;
        QTest::newRow("null phone") << ok(noPhone) << 0 << 395 << QStringLiteral("联系电话:") << true
                                    << QStringLiteral("订单状态: 已确认") << false;
        QTest::newRow("null address, completed") << ok(noAddress) << 1 << 515 << phone << false
                                                 << QStringLiteral("订单状态: 已成交") << true;
        QTest::newRow("null list, null state") << ok(nullState) << 0 << 395 << phone << true
                                               << QStringLiteral("订单状态:") << false;
        QTest::newRow("list of wrong type") << ok(record(QStringLiteral("x"), 40)) << 0 << 395 << phone << true
                                            << QStringLiteral("订单状态: 已取消") << false;
        // A refused read and a result that is not an object both leave every line as its bare
        // caption, such as "联系电话:" with no space after it.
        QTest::newRow("refused") << StandInServer::envelope(300, QStringLiteral("订单不存在"), QJsonValue::Null) << 0
                                 << 395 << QStringLiteral("联系电话:") << true << QStringLiteral("订单状态:") << false;
        QTest::newRow("result not an object") << ok(QJsonArray{1}) << 0 << 395 << QStringLiteral("联系电话:") << true
                                              << QStringLiteral("订单状态:") << false;
    }
    void oddRecords()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, rowCount);
        QFETCH(int, pageHeight);
        QFETCH(QString, phoneLine);
        QFETCH(bool, addressShown);
        QFETCH(QString, stateLine);
        QFETCH(bool, evaluate);
        auto *d = open(reply);
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        // Only replies whose code is not 200 check the tip; in this table that is the refused row,
        // coded 300, whose message becomes the tip.
        if (reply::code(reply) != 200)
            QCOMPARE(env->tipText(), QStringLiteral("订单不存在"));
        QCOMPARE(rows(d).size(), rowCount);
        QCOMPARE(d->orderView->height(), pageHeight);
        QCOMPARE(d->contactCellPhoneLabel->text(), phoneLine);
        QCOMPARE(d->detailAddressLabel->isVisible(), addressShown);
        QCOMPARE(d->stateLabel->text(), stateLine);
        QCOMPARE(d->evaluateButton->isVisible(), evaluate);
    }

    // The order's price and paid amount only show: as sent, whether or not the money reader
    // reads them; their captions alone when they are no text or number.
    void moneyTable_data() { addMoneyRows(); }
    void moneyTable()
    {
        QFETCH(QJsonValue, price);
        QFETCH(QString, sent);
        // The same value goes into both the price and the paid amount, so one table row checks
        // both labels.
        QJsonObject r = record(QJsonArray{});
        r.insert(QStringLiteral("orderPrice"), price);
        r.insert(QStringLiteral("paidAmount"), price);
        auto *d = open(ok(r));
        QTRY_VERIFY_WITH_TIMEOUT(TestMallOrder::shown(d), 3000);
        // A single space separates caption and amount only when there is an amount: "订单金额:"
        // followed by " " and sent, or the caption alone when sent is empty.
        const QString amount = sent.isEmpty() ? QString() : QLatin1Char(' ') + sent;
        QCOMPARE(d->orderPriceLabel->text(), QStringLiteral("订单金额:") + amount);
        QCOMPARE(d->paidAmountLabel->text(), QStringLiteral("支付金额:") + amount);
    }

    // A read answered 501 logs the member out and leaves the screen, in either mode.
    void readForcesLogout_data()
    {
        QTest::addColumn<bool>("afterOrder");
        QTest::newRow("from the list") << false;
        QTest::newRow("after an order") << true;
    }
    void readForcesLogout()
    {
        QFETCH(bool, afterOrder);
        LogoutCounter logouts;
        // A QPointer turns null once the controller is deleted, so the wait below proves the
        // screen is destroyed, not just hidden.
        const QPointer<VQMallOrderController> d = open(StandInServer::envelope(501, QStringLiteral("登录失效"), QJsonValue::Null), afterOrder);
        QTRY_COMPARE_WITH_TIMEOUT(logouts.count, 1, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!d, 3000);
        QCOMPARE(top(*env), env->root());
    }

    void completedOrderOpensItsEvaluation()
    {
        // The evaluation read is answered with an empty list on every call, so the opened
        // evaluation screen gets its reply however many times it asks.
        server->replyOk(QStringLiteral("member/query_evaluationitem"), QJsonArray{});
        auto *d = open(ok(record(threeItems(), 30)));
        // The button appears only after the read shows the order as completed.
        QTRY_VERIFY_WITH_TIMEOUT(d->evaluateButton->isVisible(), 3000);
        QCOMPARE(d->evaluateButton->text(), QStringLiteral("评价"));
        tap(d->evaluateButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env)->title(), QStringLiteral("服务评价"), 3000);
    }

    // After an order the panel stands below the page from the start, a failed read included,
    // and the state line stays; no evaluation starts from this mode.
    void afterOrderModeCarriesThePanel_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("stateLine");
        QTest::newRow("new order") << ok(record(threeItems(), 10)) << QStringLiteral("订单状态: 未确认");
        QTest::newRow("completed") << ok(record(threeItems(), 30)) << QStringLiteral("订单状态: 已成交");
        QTest::newRow("refused") << StandInServer::envelope(300, QStringLiteral("订单不存在"), QJsonValue::Null)
                                 << QStringLiteral("订单状态:");
    }
    void afterOrderModeCarriesThePanel()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, stateLine);
        auto *d = open(reply, true);
        // The panel is checked before waiting for the read, which shows it stands there from the
        // start.
        auto *panel = d->findChild<VQBuyOverBottomView *>();
        QVERIFY(panel && panel->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(shown(d), 3000);
        QCOMPARE(d->superScrollView->height(), d->height() - 150);
        // A QRect's bottom is its top plus its height minus one, so bottom + 1 equal to the
        // panel's top means the panel starts right below the page, with no gap or overlap.
        QCOMPARE(d->superScrollView->geometry().bottom() + 1, panel->y());
        QVERIFY(d->stateLabel->isVisible());
        QCOMPARE(d->stateLabel->text(), stateLine);
        QVERIFY(!d->evaluateButton->isVisible());
    }

    void orderListRowOpensTheDetail()
    {
        auto *l = new VQMyOrderViewController;
        l->setTitle(QStringLiteral("我的订单"));
        // Only the store block is given, so the list's first section holds just this row.
        server->replyOnce(kAllOrders, allOrders({{OrderKind::Store, block(orders(8, 6000000001LL, 1, 20), 1)}}));
        // The detail read is answered on every call, since the test cannot tell how many times the
        // opened screen reads.
        server->replyOk(kRead, record(threeItems()));
        env->push(l);
        QTRY_VERIFY_WITH_TIMEOUT(sectionRows(l->tableView, 0) == 1, 3000);
        tap(l->tableView->rowWidget({0, 0}));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQMallOrderController *>(top(*env)), 3000);
        auto *d = qobject_cast<VQMallOrderController *>(top(*env));
        QCOMPARE(d->title(), QStringLiteral("Lumora订单详情"));
        QVERIFY(server->waitForRequests(kRead, 1));
        // The request carries the tapped row's id, 6000000001, not the fixed id of the record in
        // the reply.
        QCOMPARE(server->last(kRead).json.value(QStringLiteral("id")).toInteger(), 6000000001LL);
        QTRY_COMPARE_WITH_TIMEOUT(rows(d).size(), 3, 3000);
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestMallOrder)
#include "tst_mallorder.moc"
