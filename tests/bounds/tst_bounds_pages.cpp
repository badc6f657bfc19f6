// The list screens handed 100,000 full records where they asked for a page: each keeps that
// page (records past it are not even parsed), builds only the rows that show, and answers
// under 200 MB, showing the records the reply sent, in its order.
#include "Cost.h"
#include "ServerEnv.h"
#include "TableView.h"
#include "TestEnv.h"
#include "TradingKit.h"
#include "VQAdjustablePlaneCell.h"
#include "VQAdjustablePlaneViewController.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQCouponListViewController.h"
#include "VQFoundListViewController.h"
#include "VQHourCardViewController.h"
#include "VQIntegralViewController.h"
#include "VQMyOrderViewController.h"
#include "VQOrderKinds.h"
#include "VQOrderScreens.h"
#include "VQPersonalCareLegsViewController.h"
#include "VQPersonalMessageViewController.h"
#include "VQPlaneModelController.h"
#include "VQPlaneTradingViewController.h"
#include "VQTimeSharingViewController.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace vqtest;

namespace {

// The number of records every long reply sends, whatever page size the screen asked for.
constexpr int kSent = 100000;

QJsonObject page(const QJsonArray &list, qint64 total)
{
    // totalPage rounds up in pages of 20: a total of 100,000 gives 5,000 pages, 21 gives 2, and 0
    // gives 0.
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), total},
            {QStringLiteral("totalPage"), (total + 19) / 20}};
}

// Calls record(i) for i from 0 to n - 1 in order, so each record's texts carry its index and its
// position in the reply.
QJsonArray records(int n, const std::function<QJsonObject(int)> &record)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(record(i));
    return a;
}

QJsonArray pictures()
{
    // Every record carries the same three picture addresses, so each record has its full size
    // while no picture can load.
    return {QStringLiteral("http://127.0.0.1:9/a.jpg"), QStringLiteral("http://127.0.0.1:9/b.jpg"),
            QStringLiteral("http://127.0.0.1:9/c.jpg")};
}

QJsonObject charterOrder(int i)
{
    // Both legs of an order share this data. The order's "legs" text, "北京-三亚" followed by the
    // index, is what the charter history row is checked for.
    const QJsonObject leg{{QStringLiteral("takeOffApt"), QStringLiteral("首都国际机场")},
                          {QStringLiteral("destApt"), QStringLiteral("凤凰国际机场")},
                          {QStringLiteral("takeOffCity"), QStringLiteral("北京")},
                          {QStringLiteral("destCity"), QStringLiteral("三亚")},
                          {QStringLiteral("takeoffAptId"), 101},
                          {QStringLiteral("destAptId"), 202},
                          {QStringLiteral("std"), QStringLiteral("2026-12-20 09:30")},
                          {QStringLiteral("paxCount"), 6}};
    return {{QStringLiteral("id"), i},
            {QStringLiteral("channelOrderCode"), QStringLiteral("BJ2026%1").arg(i)},
            {QStringLiteral("legs"), QStringLiteral("北京-三亚 %1").arg(i)},
            {QStringLiteral("startDate"), QStringLiteral("2026-12-20")},
            {QStringLiteral("state"), 10},
            {QStringLiteral("evaluateFlag"), i % 3},
            {QStringLiteral("details"), QJsonArray{leg, leg}}};
}

QJsonObject leg(int i)
{
    // The take-off city with the index appended is unique to each record and is what the
    // special-price and followed-legs cases read. Remaining seats are 12 minus sold seats, so sold
    // plus remaining always equals the 12 total.
    return {{QStringLiteral("id"), i},
            {QStringLiteral("takeOffCity"), QStringLiteral("北京%1").arg(i)},
            {QStringLiteral("destCity"), QStringLiteral("三亚")},
            {QStringLiteral("takeOffApt"), QStringLiteral("首都国际机场")},
            {QStringLiteral("destApt"), QStringLiteral("凤凰国际机场")},
            {QStringLiteral("takeOffCountry"), QStringLiteral("中国")},
            {QStringLiteral("destCountry"), QStringLiteral("中国")},
            {QStringLiteral("std"), QStringLiteral("2026-12-20")},
            {QStringLiteral("stdTime"), QStringLiteral("09:30")},
            {QStringLiteral("staTime"), QStringLiteral("13:20")},
            {QStringLiteral("flightDuration"), QStringLiteral("3小时50分")},
            {QStringLiteral("planeMdl"), QStringLiteral("湾流G450")},
            {QStringLiteral("threeClusterDesc"), QStringLiteral("含机上餐食")},
            {QStringLiteral("charterPrice"), QStringLiteral("180,000")},
            {QStringLiteral("basicPrice"), QStringLiteral("15,000")},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("¥")},
            {QStringLiteral("soldSeatCount"), i % 5},
            {QStringLiteral("totalSeatCount"), 12},
            {QStringLiteral("remainSeatCount"), 12 - i % 5},
            {QStringLiteral("imgList"), pictures()}};
}

QJsonObject dealRecord(int i)
{
    // The deal's second argument, "B-" plus the index, is the text the aircraft-for-sale row is
    // checked for.
    return deal(i, QStringLiteral("B-%1").arg(i), pictures());
}

QJsonObject product(int i)
{
    // The same record shape serves hour cards and time sharing; the name "产品" plus the index
    // identifies the row.
    return {{QStringLiteral("id"), i},
            {QStringLiteral("name"), QStringLiteral("产品%1").arg(i)},
            {QStringLiteral("price"), QStringLiteral("1,200,000")},
            {QStringLiteral("priceUnitCode"), QStringLiteral("¥")},
            {QStringLiteral("shortDesc"), QStringLiteral("全年25小时，国内任意航线")},
            {QStringLiteral("longDesc"), QStringLiteral("<p>含机组、燃油与起降费。</p>")},
            {QStringLiteral("imgList"), pictures()}};
}

QJsonObject order(int kind, int i)
{
    // evaluateFlag cycles 0, 1, 2 with the index, so the rows mix those flag values.
    QJsonObject o{{QStringLiteral("id"), i},
                  {QStringLiteral("state"), 10},
                  {QStringLiteral("evaluateFlag"), i % 3},
                  {QStringLiteral("channelOrderCode"), QStringLiteral("NO%1").arg(i)},
                  {QStringLiteral("name"), QStringLiteral("订单%1").arg(i)},
                  {QStringLiteral("qty"), 2}};
    // Only charter orders get a legs text and a start date. The legs text repeats the order name
    // "订单" plus the index, which is what the rows are checked for.
    if (kind == OrderKind::Charter) {
        o.insert(QStringLiteral("legs"), QStringLiteral("订单%1").arg(i));
        o.insert(QStringLiteral("startDate"), QStringLiteral("2026-12-20"));
    }
    return o;
}

QJsonObject allOrders(int kind, const QJsonArray &list, qint64 total)
{
    QJsonObject result;
    // Writes one block for each kind in listOrder(), keyed by blockKey. Only the chosen kind gets
    // the list and its total; every other kind gets an empty page with a zero total.
    for (int k : OrderKind::listOrder())
        result.insert(OrderKind::blockKey(k), k == kind ? page(list, total) : page({}, 0));
    return result;
}

struct Case
{
    // The endpoint the reply is registered under; its last request is also where the page size is
    // read.
    QString path;
    QJsonValue result;
    // Makes a fresh screen each time it is called; the test pushes it.
    std::function<platform::ViewController *()> open;
    int shown = 0;      // rows listed
    int pageSize = 0;   // the page asked for
    std::function<QString(int)> text; // a text the row of a record shows
};

QJsonObject model(int i)
{
    // The model name "机型" plus the index identifies the row; the HTML description and the pictures
    // give the record its full size.
    return {{QStringLiteral("id"), i},
            {QStringLiteral("modelName"), QStringLiteral("机型%1").arg(i)},
            {QStringLiteral("modelDesc"), QStringLiteral("<p>航程7,800公里，客舱宽敞。</p>")},
            {QStringLiteral("imgList"), pictures()}};
}

// Whether a label of the row (or the leg card's own text) shows the text.
bool rowShows(QWidget *cell, const QString &text)
{
    // Leg cards are matched by exact equality on their start-city text. Other rows pass when any
    // descendant label contains the text. A null cell yields no labels and so returns false.
    if (auto *card = qobject_cast<VQAdjustablePlaneCell *>(cell))
        return card->text(VQAdjustablePlaneCell::StartCity) == text;
    const QList<QLabel *> labels = cell ? cell->findChildren<QLabel *>() : QList<QLabel *>();
    return std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel *l) { return l->text().contains(text); });
}

template<typename T>
std::function<platform::ViewController *()> opener()
{
    // Each call of the returned function creates a new T.
    return []() -> platform::ViewController * { return new T; };
}

} // namespace

class TestBoundsPages : public QObject, public ServerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The fixture and the order screen routes are set up once for the whole run.
        startFixture();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        // Each case starts with a reset fixture and a fresh login.
        resetFixture();
        logIn();
    }

    void aHundredThousandRows_data()
    {
        QTest::addColumn<QString>("name");
        // One data row per screen. Any name caseFor does not recognise falls through to the
        // messages case, so each row name must match exactly.
        for (const char *name : {"charter history", "aircraft for sale", "special-price legs", "my orders",
                                 "hour cards", "time sharing", "aircraft models", "activity list", "coupons",
                                 "points", "followed legs", "messages"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void aHundredThousandRows()
    {
        QFETCH(QString, name);
        // caseFor builds the whole reply of 100,000 records before the meter starts, so only the
        // screen's cost is measured.
        const Case c = caseFor(name);
        server->replyOk(c.path, c.result);
        CostMeter cost;
        platform::ViewController *screen = c.open();
        env->push(screen);
        // Takes the first TableView among the screen's children; the test fails if there is none.
        auto *table = screen->findChild<platform::TableView *>();
        QVERIFY(table);
        QTRY_VERIFY_WITH_TIMEOUT(table->isVisible(), 30000);
        // Rows are summed over every section. The sum must equal the page the screen kept, for
        // example 200 for hour cards, not the 100,000 sent.
        int rows = 0;
        for (int s = 0; s < table->numberOfSections(); ++s)
            rows += table->numberOfRows(s);
        QCOMPARE(rows, c.shown);
        VQ_VERIFY_CHEAP(cost, 200);
        QVERIFY(table->indexPathsForBuiltRows().size() < 60);
        QCOMPARE(server->last(c.path).json.value(QStringLiteral("pageSize")).toInt(), c.pageSize);

        // The first and the last record listed, in the reply's order.
        const int section = table->numberOfSections() - 1;
        const int last = table->numberOfRows(section) - 1;
        QVERIFY(rowShows(table->cellForRow({section, 0}), c.text(0)));
        QVERIFY(rowShows(table->cellForRow({section, last}), c.text(last)));
        QVERIFY(table->indexPathsForBuiltRows().size() < 60);
    }

    // The order list's later pages: a load-more takes one more page of 20, a refresh (after a
    // cancellation) the rows loaded so far, whatever either reply holds.
    void moreOrdersTakeThePageAskedFor()
    {
        const QString kCharters = QStringLiteral("member/query_charterorder_list");
        // Makes n charter orders numbered from `from`, so row k of a reply built with
        // charters(from, n) shows "订单" plus from + k.
        const auto charters = [](int from, int n) {
            return records(n, [from](int i) { return order(OrderKind::Charter, from + i); });
        };
        // The first load holds 20 charters and reports a total of 100,000, so there are more
        // orders to load.
        server->replyOk(QStringLiteral("member/query_order_list"), allOrders(OrderKind::Charter, charters(0, 20), kSent));
        auto *list = new VQMyOrderViewController;
        env->push(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->tableView->isVisible(), 20000);

        // The load-more reply sends 100,000 orders numbered from 20. Keeping one page of 20 puts
        // rows 20 to 39 after the first 20, so row 39 shows "订单39".
        server->replyOk(kCharters, page(charters(20, kSent), kSent));
        CostMeter cost;
        auto *footer = qobject_cast<VQMyOrderFooterView *>(list->tableView->footerView(0));
        QVERIFY(footer);
        tap(footer->moreButton);
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 40, 20000);
        VQ_VERIFY_CHEAP(cost, 200);
        QCOMPARE(server->last(kCharters).json.value(QStringLiteral("page")).toInt(), 2);
        QVERIFY(rowShows(list->tableView->cellForRow({0, 39}), QStringLiteral("订单39")));

        // Clearing the server makes count() below see only the refresh's requests.
        server->clear();
        // The refresh reply starts at 1000. With 40 rows kept, row 39 shows "订单1039", which proves
        // the refresh replaced the rows with the reply's first 40 instead of adding to them.
        server->replyOk(kCharters, page(charters(1000, kSent), kSent));
        cost.start();
        // The kind is set before the cancel callback runs, so the refresh is for the charter list.
        list->cancelType = OrderKind::Charter;
        list->didCanceledOrderDelegate();
        // Waits until exactly one charter request has been made and none is still pending for that
        // kind, so the row count is read after the reply is applied.
        QTRY_VERIFY_WITH_TIMEOUT(server->count(kCharters) == 1 && !list->isRequestUnderWay(OrderKind::Charter), 20000);
        VQ_VERIFY_CHEAP(cost, 200);
        // The refresh asks for as many rows as were loaded so far, 20 + 20 = 40.
        QCOMPARE(server->last(kCharters).json.value(QStringLiteral("pageSize")).toInt(), 40);
        QCOMPARE(list->tableView->numberOfRows(0), 40);
        QVERIFY(rowShows(list->tableView->cellForRow({0, 39}), QStringLiteral("订单1039")));
    }

private:
    static Case caseFor(const QString &name)
    {
        // Each case gives the rows the screen is expected to show and the page size it asks for:
        // 1000 for charter history, 200 for the legs, trading, product, model and message lists,
        // and 20 for orders, activities, coupons and points.
        if (name == QLatin1String("charter history"))
            return {QStringLiteral("member/query_charterorder_list"), page(records(kSent, charterOrder), kSent),
                    opener<VQCharterHistoryLegsViewController>(), 1000, 1000,
                    [](int i) { return QStringLiteral("北京-三亚 %1").arg(i); }};
        if (name == QLatin1String("aircraft for sale"))
            return {QStringLiteral("aircraftdeal/query_aircraftdealproduct_list"), page(records(kSent, dealRecord), kSent),
                    [] {
                        auto *s = new VQPlaneTradingViewController;
                        s->jixing = 3;
                        return s;
                    },
                    200, 200, [](int i) { return QStringLiteral("B-%1").arg(i); }};
        if (name == QLatin1String("special-price legs"))
            return {QStringLiteral("ferry/query_ferryproduct_list"), page(records(kSent, leg), kSent),
                    opener<VQAdjustablePlaneViewController>(), 200, 200,
                    [](int i) { return QStringLiteral("北京%1").arg(i); }};
        if (name == QLatin1String("my orders"))
            return {QStringLiteral("member/query_order_list"),
                    allOrders(OrderKind::Charter, records(kSent, [](int i) { return order(OrderKind::Charter, i); }), kSent),
                    opener<VQMyOrderViewController>(), 20, 20,
                    [](int i) { return QStringLiteral("订单%1").arg(i); }};
        if (name == QLatin1String("hour cards"))
            return {QStringLiteral("hourcard/query_hourcardproduct_list"), page(records(kSent, product), kSent),
                    opener<VQHourCardViewController>(), 200, 200,
                    [](int i) { return QStringLiteral("产品%1").arg(i); }};
        if (name == QLatin1String("time sharing"))
            return {QStringLiteral("fractionalownership/query_fractionalownershipproduct_list"),
                    page(records(kSent, product), kSent), opener<VQTimeSharingViewController>(), 200, 200,
                    [](int i) { return QStringLiteral("产品%1").arg(i); }};
        if (name == QLatin1String("aircraft models"))
            return {QStringLiteral("aircraftdeal/query_aircraftdealmodel_list"), page(records(kSent, model), kSent),
                    opener<VQPlaneModelController>(), 200, 200, [](int i) { return QStringLiteral("机型%1").arg(i); }};
        if (name == QLatin1String("activity list"))
            return {QStringLiteral("common/query_activityinfo"),
                    page(records(kSent,
                                 [](int i) {
                                     return QJsonObject{{QStringLiteral("startDate"), QStringLiteral("2026-10-%1").arg(i)},
                                                        {QStringLiteral("imgURL"), QStringLiteral("http://127.0.0.1:9/a.jpg")},
                                                        {QStringLiteral("linkUrl"), QStringLiteral("http://127.0.0.1:9/")}};
                                 }),
                         kSent),
                    opener<VQFoundListViewController>(), 20, 20,
                    [](int i) { return QStringLiteral("2026-10-%1").arg(i); }};
        if (name == QLatin1String("coupons"))
            return {QStringLiteral("member/query_coupon_list"),
                    page(records(kSent,
                                 [](int i) {
                                     return QJsonObject{{QStringLiteral("name"), QStringLiteral("优惠券%1").arg(i)},
                                                        {QStringLiteral("useState"), 10},
                                                        {QStringLiteral("discountAmount"), QStringLiteral("100")}};
                                 }),
                         kSent),
                    opener<VQCouponListViewController>(), 20, 20,
                    [](int i) { return QStringLiteral("优惠券%1").arg(i); }};
        if (name == QLatin1String("points"))
            return {QStringLiteral("member/query_integral_list"),
                    page(records(kSent,
                                 [](int i) {
                                     return QJsonObject{{QStringLiteral("remark"), QStringLiteral("订单奖励%1").arg(i)},
                                                        {QStringLiteral("integral"), 100}};
                                 }),
                         kSent),
                    opener<VQIntegralViewController>(), 20, 20,
                    [](int i) { return QStringLiteral("订单奖励%1").arg(i); }};
        if (name == QLatin1String("followed legs"))
            return {QStringLiteral("member/query_careLegs_list"),
                    page(records(kSent, leg), kSent), opener<VQPersonalCareLegsViewController>(), 200, 200,
                    [](int i) { return QStringLiteral("北京%1").arg(i); }};
        // The fallback for any name not matched above; "messages" is the only data row that
        // reaches it.
        return {QStringLiteral("member/query_message"),
                page(records(kSent,
                             [](int i) {
                                 return QJsonObject{{QStringLiteral("publishDate"), QStringLiteral("2026-10-01")},
                                                    {QStringLiteral("content"), QStringLiteral("第%1条消息").arg(i)}};
                             }),
                     kSent),
                opener<VQPersonalMessageViewController>(), 200, 200,
                [](int i) { return QStringLiteral("第%1条消息").arg(i); }};
    }
};

// QTEST_MAIN provides the test's main, and the moc include is needed because this Q_OBJECT class
// is defined in the .cpp.
QTEST_MAIN(TestBoundsPages)
#include "tst_bounds_pages.moc"
