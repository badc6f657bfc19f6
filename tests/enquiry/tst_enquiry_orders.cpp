// The order details of aircraft management, hour cards, aircraft deals and time sharing
// against the stand-in server: what they read and show, malformed records, cancel and
// evaluate where the record allows, and opening them from the order list.
#include "EnquiryKit.h"

#include "HourCardScreens.h"
#include "NotificationCenter.h"
#include "Paths.h"
#include "RawHttpServer.h"
#include "ProductRecord.h"
#include "TimeSharingScreens.h"
#include "TradingScreens.h"
#include "VQPlaneTradingCell.h"
#include "VQDownloadManager.h"
#include "VQEvaluateViewController.h"
#include "VQHoueCardCell.h"
#include "VQMyOrderViewController.h"
#include "VQOrderKinds.h"
#include "VQOrderScreens.h"
#include "VQOtherOrderDetailViewController.h"
#include "VQScreenRoutes.h"
#include "VQTimeSharingCell.h"
#include "VQTuoGuanOrderDetailViewController.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace vqtest;

namespace {
// Exercises the order-detail screens for the management order and for the three enquiry kinds
// against the fixture's server. Each test queues replies by path, builds a screen through
// VQScreenRoutes::createOrderDetail from a VQOrderDetailRequest, pushes it onto env and checks the
// request body, labels, layout and action button. The management screen reads a list filtered by
// id, while each enquiry kind reads its own path from kReads, indexed by consultation type 0 to 2.
// opener is the delegate of every screen, and its told counter is checked after cancel and
// evaluation. init logs in and resets told and the bottom panel height before every test.
const QString kManageRead = QStringLiteral("member/query_manageplaneorder");
// One cancel path serves all four screens; the type field in the body tells them apart: 3 for
// management, and 4 to 6 for the enquiry kinds.
const QString kCancel = QStringLiteral("member/cancel_order");
// Indexed by consultation type: 0 hour card, 1 aircraft deal, 2 time sharing, the same order
// productOf uses.
const char *const kReads[] = {"member/query_hourcardorder", "member/query_aircraftdealorder",
                              "member/query_fractionalownershiporder"};

QJsonObject productOf(int type)
{
    // Maps 0 to hourCard and 1 to aircraft, and any other value, 2 included, to timeShare.
    return type == 0 ? hourCard() : type == 1 ? aircraft() : timeShare();
}

QJsonObject okReply(const QJsonValue &result)
{
    // Builds a success envelope with a null message, for replies served whole through
    // server->reply.
    return StandInServer::envelope(200, QJsonValue::Null, result);
}
} // namespace

class TestEnquiryOrders : public QObject, public ServerFixture
{
    Q_OBJECT

    OrderOpener opener;

    VQTuoGuanOrderDetailViewController *openManagement(qint64 id, bool afterOrder = false)
    {
        VQOrderDetailRequest r;
        r.orderKind = OrderKind::Manage;
        r.dataDictionary = managementOrder(id, 99); // a stale row: only its id counts
        // True takes the after-order layout: the state line and action button are hidden and the
        // bottom panel is shown.
        r.showBottomView = afterOrder;
        r.title = QStringLiteral("托管订单详情");
        r.delegate = &opener;
        // createOrderDetail chooses the screen class from the request, and qobject_cast yields
        // null if it is not the management detail.
        auto *screen = qobject_cast<VQTuoGuanOrderDetailViewController *>(VQScreenRoutes::createOrderDetail(r));
        env->push(screen);
        return screen;
    }

    VQOtherOrderDetailViewController *openEnquiry(int type, qint64 id, bool afterOrder = false)
    {
        VQOrderDetailRequest r;
        r.orderKind = OrderKind::fromConsultationType(type);
        // Enquiry screens get only the id and no record, so each must read its order from its own
        // path.
        r.orderID = id;
        r.consulationType = type;
        r.showBottomView = afterOrder;
        // The title comes from the kind, the same mapping rowsOfTheOrderList compares against.
        r.title = OrderKind::detailTitle(r.orderKind);
        r.delegate = &opener;
        auto *screen = qobject_cast<VQOtherOrderDetailViewController *>(VQScreenRoutes::createOrderDetail(r));
        env->push(screen);
        return screen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerHourCardScreens();
        registerTimeSharingScreens();
        registerTradingScreens();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        // Logging in before every test matters because some tests end with a forced logout.
        logIn();
        opener.told = 0;
        // Setting 150 here gives the value enquiryAfterTheSubmission expects: scroll view height =
        // screen height - 150.
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }

    // The management order is read through the list filtered by its id; only the entry with
    // that id is shown, whatever else the list holds. Without it the screen stays unfilled and
    // quiet: no tip.
    void managementShowsOnlyTheAskedOrder_data()
    {
        QTest::addColumn<QJsonValue>("list");
        QTest::addColumn<bool>("found");
        // The asked id 66 is the second entry, which proves the entry is found by id and not taken
        // first.
        QTest::newRow("asked entry second") << QJsonValue(QJsonArray{managementOrder(5), managementOrder(66, 20)}) << true;
        QTest::newRow("only another order") << QJsonValue(QJsonArray{managementOrder(5)}) << false;
        QTest::newRow("empty") << QJsonValue(QJsonArray()) << false;
        QTest::newRow("null list") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("list is a text") << QJsonValue(QStringLiteral("none")) << false;
    }
    void managementShowsOnlyTheAskedOrder()
    {
        QFETCH(QJsonValue, list);
        QFETCH(bool, found);
        server->replyOk(kManageRead, QJsonObject{{QStringLiteral("list"), list}});
        // requestEnded marks the end of the read even when nothing is shown, so the unfound cases
        // have something to wait on.
        QSignalSpy ended(VQDownloadManager::sharedDownloadManager(), &VQDownloadManager::requestEnded);
        auto *screen = openManagement(66);
        QVERIFY(server->waitForRequests(kManageRead, 1));
        const QJsonObject body = server->last(kManageRead).json;
        // The read body carries the id together with page 1 and a page size of 20.
        QCOMPARE(body.value(QStringLiteral("id")), QJsonValue(66));
        QCOMPARE(body.value(QStringLiteral("page")), QJsonValue(1));
        QCOMPARE(body.value(QStringLiteral("pageSize")), QJsonValue(20));
        if (!found) {
            // Once the read has ended, there is no overlay (no tip), no order, labels with their
            // prefixes only, and no cancel button.
            QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 3000);
            QVERIFY(!env->overlayVisible());
            QVERIFY(!screen->hasOrder());
            QCOMPARE(screen->planeTypeLabel->text(), QStringLiteral("机型名称："));
            QVERIFY(!screen->cancelOrderButton->isVisible());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasOrder(), 3000);
        QCOMPARE(screen->orderNumLabel->text(), QStringLiteral("订单编号：TG2026001"));
        QCOMPARE(screen->cusNameLabel->text(), QStringLiteral("客户名称：远航科技有限公司"));
        QCOMPARE(screen->contactPeopleLabel->text(), QStringLiteral("联系人：王五"));
        QCOMPARE(screen->planeTypeLabel->text(), QStringLiteral("机型名称：挑战者605"));
        QCOMPARE(screen->tuoguanDateLabel->text(), QStringLiteral("托管日期：2027-01-15"));
        QCOMPARE(screen->orderDateLabel->text(), QStringLiteral("提交时间：2026-12-02 09:30:00"));
        QCOMPARE(screen->stateLabel->text(), QStringLiteral("订单状态：已成交"));
        QCOMPARE(screen->cancelOrderButton->text(), QStringLiteral("取消订单"));
        QVERIFY(screen->cancelOrderButton->isVisible());
    }

    void managementCancelsWithItsKind()
    {
        server->replyOk(kManageRead, page(QJsonArray{managementOrder(66)}));
        auto *screen = openManagement(66);
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasOrder(), 3000);
        tap(screen->cancelOrderButton);
        // Cancelling first asks through an alert, and nothing is sent until its button 1 is
        // tapped, so the reply is queued before that tap.
        QVERIFY(env->alert());
        server->replyOk(kCancel, QJsonValue::Null);
        env->alert()->tapButton(1);
        QVERIFY(server->waitForRequests(kCancel, 1));
        // The management order cancels with type 3.
        QCOMPARE(server->last(kCancel).json.value(QStringLiteral("type")), QJsonValue(3));
        QCOMPARE(server->last(kCancel).json.value(QStringLiteral("id")), QJsonValue(66));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("订单取消成功"), 3000);
        // A successful cancel notifies the delegate exactly once.
        QCOMPARE(opener.told, 1);
    }

    void managementNullsAndUnknownState()
    {
        // Four text fields are nulled and the managed date is made an object; each then shows only
        // its label prefix.
        QJsonObject r = managementOrder(66, 40, 0, 2);
        for (const char *k : {"custName", "email", "planeMdlName", "channelOrderCode"})
            r.insert(QLatin1String(k), QJsonValue::Null);
        r.insert(QStringLiteral("managedDate"), QJsonObject{{QStringLiteral("y"), 2027}});
        server->replyOk(kManageRead, page(QJsonArray{r}));
        auto *screen = openManagement(66);
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasOrder(), 3000);
        QCOMPARE(screen->cusNameLabel->text(), QStringLiteral("客户名称："));
        QCOMPARE(screen->emailLabel->text(), QStringLiteral("邮箱："));
        QCOMPARE(screen->tuoguanDateLabel->text(), QStringLiteral("托管日期："));
        QCOMPARE(screen->orderNumLabel->text(), QStringLiteral("订单编号："));
        QCOMPARE(screen->stateLabel->text(), QStringLiteral("订单状态：")); // 40: no text for this kind
        // With this record the action button offers to view the evaluation instead of cancelling.
        QCOMPARE(screen->cancelOrderButton->text(), QStringLiteral("查看评价"));
    }

    void managementFiveHundredForcesTheLogout()
    {
        LogoutCounter logouts;
        // On this read, status 500 forces a logout, unlike the catalogue lists, where 500 only
        // gives a tip.
        server->replyError(kManageRead, 500, QStringLiteral("服务异常"));
        openManagement(66);
        QTRY_COMPARE_WITH_TIMEOUT(logouts.count, 1, 3000);
        QCOMPARE(env->tipText(), QStringLiteral("登录失效，请重新登录"));
    }

    // After the enquiry: no state line, no action button, the panel over the bottom.
    void managementAfterTheEnquiry()
    {
        server->replyOk(kManageRead, page(QJsonArray{managementOrder(66)}));
        auto *screen = openManagement(66, true);
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasOrder(), 3000);
        QVERIFY(!screen->stateLabel->isVisible());
        QVERIFY(!screen->cancelOrderButton->isVisible());
        QVERIFY(screen->bottomView && screen->bottomView->isVisible());
        // QRect::bottom() is y + height - 1, so this puts the panel flush with the screen's lower
        // edge.
        QCOMPARE(screen->bottomView->geometry().bottom(), screen->height() - 1);
    }

    // Each enquiry kind reads its own action, draws its product on top and cancels as its kind.
    void enquiryKinds_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("hour card") << 0;
        QTest::newRow("aircraft deal") << 1;
        QTest::newRow("time sharing") << 2;
    }
    void enquiryKinds()
    {
        QFETCH(int, type);
        // kReads is indexed by type, so every data row reads its own path.
        const QString read = QLatin1String(kReads[type]);
        server->replyOk(read, orderOf(productOf(type), 41));
        auto *screen = openEnquiry(type, 41);
        QVERIFY(server->waitForRequests(read, 1));
        QCOMPARE(server->last(read).json.value(QStringLiteral("id")), QJsonValue(41));
        QTRY_VERIFY_WITH_TIMEOUT(screen->superScrollView->isVisible(), 3000);

        const int W = platform::Window::kWidth;
        const int h = ProductRecord::longDescHeight(productOf(type));
        // The expected header height G is h + 86 for hour cards and h + 76 for time sharing. For
        // aircraft it follows the width: with W = 375, (355 * 31) / 40 is 275 by integer division,
        // plus 75 gives 350.
        const int G = type == 0 ? h + 86 : type == 2 ? h + 76 : (W - 20) * 31 / 40 + 75;
        QCOMPARE(screen->headerView->height(), G);
        // The content must have at least 209 more than the header below it.
        QVERIFY(screen->scrollContentView->height() >= G + 209);
        QVERIFY(screen->productCard);
        // The product card reuses the list's cell, but its buy button is hidden on the detail
        // screen.
        if (type == 0)
            QVERIFY(qobject_cast<VQHoueCardCell *>(screen->productCard)->buyButton->isHidden());
        if (type == 2)
            QVERIFY(qobject_cast<VQTimeSharingCell *>(screen->productCard)->buyButton->isHidden());
        QCOMPARE(screen->cusNameLabel->text(), QStringLiteral("客户名称：远航科技有限公司"));
        QCOMPARE(screen->contactPeopleLabel->text(), QStringLiteral("联系人：张三"));
        QCOMPARE(screen->contactPhoneLabel->text(), QStringLiteral("联系手机：13800138000"));
        QCOMPARE(screen->emailLabel->text(), QStringLiteral("邮箱：zhang@example.com"));
        QCOMPARE(screen->orderDateLabel->text(), QStringLiteral("提交时间：2026-12-01 10:00:00"));
        QCOMPARE(screen->orderNumLabel->text(), QStringLiteral("订单编号：XS2026001"));
        QCOMPARE(screen->stateLabel->text(), QStringLiteral("订单状态：未确认"));
        QCOMPARE(screen->cancelOrderButton->text(), QStringLiteral("取消订单"));
        QVERIFY(!screen->rightButton->isVisible());

        tap(screen->cancelOrderButton);
        server->replyOk(kCancel, QJsonValue::Null);
        // The cancel reply is queued after the alert opens and before its confirm button is
        // tapped, which is when the request goes out.
        env->alert()->tapButton(1);
        QVERIFY(server->waitForRequests(kCancel, 1));
        // type + 4 gives 4, 5 or 6, the same numbering as the order list's kinds.
        QCOMPARE(server->last(kCancel).json.value(QStringLiteral("type")), QJsonValue(type + 4));
        QCOMPARE(server->last(kCancel).json.value(QStringLiteral("id")), QJsonValue(41));
        // The delegate is told only after the cancel reply arrives, so told is polled.
        QTRY_COMPARE_WITH_TIMEOUT(opener.told, 1, 3000);
    }

    void evaluateThenRead()
    {
        server->replyOk(QLatin1String(kReads[2]), orderOf(timeShare(), 42, 30, 0, 1));
        // The evaluation screen's item request is held unanswered while the test runs, and
        // released at the end so it does not carry over.
        server->fail(QStringLiteral("member/query_evaluationitem_list"), Failure::Hold);
        auto *screen = openEnquiry(2, 42);
        QTRY_VERIFY_WITH_TIMEOUT(screen->superScrollView->isVisible(), 3000);
        QCOMPARE(screen->stateLabel->text(), QStringLiteral("订单状态：已成交"));
        QCOMPARE(screen->cancelOrderButton->text(), QStringLiteral("评价"));
        tap(screen->cancelOrderButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQEvaluateViewController *>(top(*env)), 3000);
        auto *evaluation = qobject_cast<VQEvaluateViewController *>(top(*env));
        // The evaluation uses type 6 for a time-sharing order and gets the order's id.
        QCOMPARE(evaluation->evaluateType, 6);
        QCOMPARE(evaluation->orderId, QJsonValue(42));
        QVERIFY(evaluation->isCommit);
        // After the commit, the button switches to viewing the evaluation and the delegate is told
        // once.
        screen->didCommitEvaluate(); // what the evaluation screen sends after its submission
        QCOMPARE(screen->cancelOrderButton->text(), QStringLiteral("查看评价"));
        QCOMPARE(opener.told, 1);
        server->release(QStringLiteral("member/query_evaluationitem_list"));
    }

    void nullsAndAnAircraftWithoutPictures()
    {
        QJsonObject r = orderOf(aircraft(), 43, 30, 0, 2);
        for (const char *k : {"custName", "email", "contactName", "channelOrderCode", "regNum"})
            r.insert(QLatin1String(k), QJsonValue::Null);
        // imgList as text instead of an array must leave the aircraft card without pictures.
        r.insert(QStringLiteral("imgList"), QStringLiteral("not a list"));
        server->replyOk(QLatin1String(kReads[1]), r);
        auto *screen = openEnquiry(1, 43);
        QTRY_VERIFY_WITH_TIMEOUT(screen->superScrollView->isVisible(), 3000);
        QCOMPARE(screen->cusNameLabel->text(), QStringLiteral("客户名称："));
        QCOMPARE(screen->emailLabel->text(), QStringLiteral("邮箱："));
        QCOMPARE(screen->contactPeopleLabel->text(), QStringLiteral("联系人："));
        QCOMPARE(screen->orderNumLabel->text(), QStringLiteral("订单编号："));
        QCOMPARE(screen->cancelOrderButton->text(), QStringLiteral("查看评价"));
        auto *header = qobject_cast<VQPlaneTradingCell *>(screen->productCard);
        QVERIFY(header);
        QVERIFY(!header->carousel()->imageScrollView()); // no pictures: the placeholder
        // A null registration number leaves only the label prefix, including its trailing space.
        QCOMPARE(header->registerNumberLabel->text(), QStringLiteral("注册号: "));
    }

    // Only http(s) addresses are fetched, each once, cached under a hash of the address; an
    // entry that is no address or a picture that does not decode leaves the placeholder.
    void aircraftPicturesOnlyOverHttp()
    {
        RawHttpServer pictures;
        pictures.serve(QStringLiteral("/a.png"), png(QColor(120, 47, 151), 40, 31));
        pictures.serve(QStringLiteral("/bad.png"), QByteArrayLiteral("not a picture"));
        QJsonObject r = orderOf(aircraft(), 46);
        // Five entries: a good http picture, a file URL, a number, an ftp URL and an http body
        // that does not decode. Only the two http entries are fetched.
        r.insert(QStringLiteral("imgList"),
                 QJsonArray{pictures.url(QStringLiteral("/a.png")), QStringLiteral("file:///etc/hostname"), 42,
                            QStringLiteral("ftp://127.0.0.1/x.png"), pictures.url(QStringLiteral("/bad.png"))});
        server->replyOk(QLatin1String(kReads[1]), r);
        auto *screen = openEnquiry(1, 46);
        QTRY_VERIFY_WITH_TIMEOUT(screen->superScrollView->isVisible(), 3000);
        auto *header = qobject_cast<VQPlaneTradingCell *>(screen->productCard);
        QVERIFY(header && header->carousel()->imagePageControl());
        // The page control counts all five entries, fetched or not.
        QCOMPARE(header->carousel()->imagePageControl()->numberOfPages(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(pictures.count(QStringLiteral("/a.png")), 1, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(pictures.count(QStringLiteral("/bad.png")), 1, 3000);
        // The picture is written to the cache after its reply arrives, later on a busy machine.
        const QDir cache(platform::Paths::cachesDir() + QStringLiteral("/images"));
        QTRY_VERIFY_WITH_TIMEOUT(!cache.entryList(QDir::Files).isEmpty(), 3000);
        // The short wait lets any late request land before the total is checked at exactly two.
        QTest::qWait(100);
        QCOMPARE(pictures.requestCount(), 2);
        const QStringList cached = cache.entryList(QDir::Files);
        for (const QString &name : cached)
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(name).hasMatch(), qPrintable(name));
    }

    void failedReadKeepsThePageHidden()
    {
        // A 400 reply to the read shows the server's message as a tip.
        server->replyError(QLatin1String(kReads[0]), 400, QStringLiteral("订单不存在"));
        auto *screen = openEnquiry(0, 44, true);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("订单不存在"), 3000);
        QVERIFY(!screen->superScrollView->isVisible());
        QVERIFY(!screen->cancelOrderButton->isEnabled());
        // Even though the screen is opened in its after-order layout, a failed read creates no
        // bottom panel.
        QVERIFY(!screen->bottomView);
    }

    void enquiryAfterTheSubmission()
    {
        server->replyOk(QLatin1String(kReads[0]), orderOf(hourCard(), 45));
        auto *screen = openEnquiry(0, 45, true);
        QTRY_VERIFY_WITH_TIMEOUT(screen->superScrollView->isVisible(), 3000);
        QVERIFY(!screen->stateLabel->isVisible());
        QVERIFY(!screen->cancelOrderButton->isVisible());
        QVERIFY(screen->bottomView && screen->bottomView->isVisible());
        // The 150 comes from BuyOverBottomViewHeight set in init.
        QCOMPARE(screen->superScrollView->height(), screen->height() - 150);
    }

    // The order list's rows of kinds 3 to 6 open their details.
    void rowsOfTheOrderList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("read");
        QTest::newRow("management") << 3 << kManageRead;
        QTest::newRow("hour card") << 4 << QString::fromLatin1(kReads[0]);
        QTest::newRow("aircraft deal") << 5 << QString::fromLatin1(kReads[1]);
        QTest::newRow("time sharing") << 6 << QString::fromLatin1(kReads[2]);
    }
    void rowsOfTheOrderList()
    {
        QFETCH(int, kind);
        QFETCH(QString, read);
        const auto block = [](const QJsonObject &order) {
            return QJsonObject{{QStringLiteral("list"), QJsonArray{order}},
                               {QStringLiteral("totalRecord"), 1},
                               {QStringLiteral("totalPage"), 1}};
        };
        QJsonObject all;
        // All eight kinds get an empty block first, then kinds 3 to 6 get one order each. Only
        // those four are expected as sections, so empty kinds give no section.
        for (int k = 1; k <= 8; ++k)
            all.insert(OrderKind::blockKey(k), QJsonObject{{QStringLiteral("list"), QJsonArray()},
                                                           {QStringLiteral("totalRecord"), 0},
                                                           {QStringLiteral("totalPage"), 0}});
        all.insert(OrderKind::blockKey(3), block(managementOrder(70)));
        all.insert(OrderKind::blockKey(4), block(orderOf(hourCard(), 71)));
        all.insert(OrderKind::blockKey(5), block(orderOf(aircraft(), 72)));
        all.insert(OrderKind::blockKey(6), block(orderOf(timeShare(), 73)));
        server->reply(QStringLiteral("member/query_order_list"), okReply(all));
        // The detail read is held, so the new screen and its request can be checked before any
        // reply fills it.
        server->fail(read, Failure::Hold);
        auto *list = qobject_cast<VQMyOrderViewController *>(VQScreenRoutes::create(QStringLiteral("VQMyOrderViewController")));
        env->push(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->tableView->numberOfSections() == 4, 3000);
        // sectionOf turns a kind into its section, since sections for empty kinds are left out.
        list->tableView->selectRow({list->sectionOf(kind), 0});
        QTRY_VERIFY_WITH_TIMEOUT(top(*env) != list, 3000);
        QCOMPARE(top(*env)->title(), OrderKind::detailTitle(kind));
        QVERIFY(server->waitForHeld(read, 1));
        // The ids 70 to 73 were given to kinds 3 to 6, so the id is 66 + kind + 1; kind 3 gives
        // 70.
        QCOMPARE(server->last(read).json.value(QStringLiteral("id")), QJsonValue(66 + kind + 1));
        if (kind == 3) {
            QVERIFY(qobject_cast<VQTuoGuanOrderDetailViewController *>(top(*env)));
        } else {
            auto *detail = qobject_cast<VQOtherOrderDetailViewController *>(top(*env));
            QVERIFY(detail);
            // The consultation type is kind - 4: kind 4 gives 0, kind 5 gives 1, kind 6 gives 2.
            QCOMPARE(detail->consulationType, kind - 4);
            // A detail opened from the order list reports to the list itself, not to the test's
            // opener.
            QCOMPARE(detail->delegate(), static_cast<VQDownloadManagerDelegate *>(list));
        }
        server->release(read);
    }
};

// QTEST_MAIN supplies main and runs every private slot. The moc include is needed because Q_OBJECT
// sits in a .cpp file.
QTEST_MAIN(TestEnquiryOrders)
#include "tst_enquiry_orders.moc"
