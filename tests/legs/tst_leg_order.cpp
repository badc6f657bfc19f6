// The special-price leg order detail against the stand-in server: what it shows, its pictures,
// after-order mode right after a purchase, and cancelling from the order list's opening.
#include "LegsKit.h"
#include "OrderOpener.h"

#include "AdjustableScreens.h"
#include "PickerView.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQDiaojiOrderDetailViewController.h"
#include "VQOrderScreens.h"
#include "VQScreenRoutes.h"
#include "zrPersonalInfomation.h"

#include <QPointer>
#include <QTest>

using namespace vqtest;

namespace {
// Endpoint paths of the fixture's server. Each test registers its reply before the screen or tap
// that sends the request, so the reply is in place when the request arrives.
const QString kRead = QStringLiteral("member/query_ferryorder");
const QString kCancel = QStringLiteral("member/cancel_order");
const QString kOrder = QStringLiteral("ferry/add_ferryOrder");

// Starts from legRecord() and fills every field the detail shows. showsTheOrder checks each label
// against these values, so changing a value here means changing its expected text there. The id 77
// matches the orderID that open() requests. State 10 with isCanCancel 1 is the case in which the
// cancel button is shown and enabled.
QJsonObject orderRecord()
{
    QJsonObject r = legRecord();
    r.insert(QStringLiteral("id"), 77);
    r.insert(QStringLiteral("passengerCount"), 3);
    r.insert(QStringLiteral("soldSeatCount"), 5);
    r.insert(QStringLiteral("priceUnitCode"), QStringLiteral("¥"));
    r.insert(QStringLiteral("orderPrice"), QStringLiteral("45,000"));
    r.insert(QStringLiteral("contactName"), QStringLiteral("张三"));
    r.insert(QStringLiteral("contactCellPhone"), QStringLiteral("13800138000"));
    r.insert(QStringLiteral("orderDate"), QStringLiteral("2026-12-01 10:00"));
    r.insert(QStringLiteral("remark"), QStringLiteral("靠窗"));
    r.insert(QStringLiteral("channelOrderCode"), QStringLiteral("TJ2026001"));
    r.insert(QStringLiteral("state"), 10);
    r.insert(QStringLiteral("isCanCancel"), 1);
    r.insert(QStringLiteral("evaluateFlag"), 0);
    return r;
}
} // namespace

// Uses ServerFixture's server and env. init gives each test a reset fixture and a logged-in user.
// opener is passed as the request's delegate, so a test can count through opener.told how often
// the screen reported back to it.
class TestLegOrder : public QObject, public ServerFixture
{
    Q_OBJECT

    OrderOpener opener;

    // Held from its creation: nothing the wait brings may leave the test a dangling screen.
    QPointer<VQDiaojiOrderDetailViewController> open(const QJsonObject &record, bool afterOrder = false)
    {
        // The read reply is registered before the screen is created, so the read request the
        // screen sends finds an answer.
        server->replyOk(kRead, record);
        VQOrderDetailRequest r;
        // orderKind 2 is the kind these tests expect to route to the special-price leg order
        // detail. cancelFromTheList checks that the cancel request carries the same 2 as its type.
        r.orderKind = 2;
        r.orderID = 77;
        // Only after-order mode asks for the bottom panel. showsTheOrder checks that bottomView
        // stays null when this is false.
        r.showBottomView = afterOrder;
        r.delegate = &opener;
        QPointer<VQDiaojiOrderDetailViewController> screen =
            qobject_cast<VQDiaojiOrderDetailViewController *>(VQScreenRoutes::createOrderDetail(r));
        // If the route yields another screen type, qobject_cast gives null; every caller QVERIFYs
        // the result.
        if (!screen)
            return nullptr;
        env->push(screen);
        (void)QTest::qWaitFor([screen] { return !screen || screen->superScrollView->isVisible(); }, 3000);
        return screen;
    }

private Q_SLOTS:
    // The routes are registered once for the whole run, so createOrderDetail and create(...) can
    // find both the order screens and the leg detail screen.
    void initTestCase()
    {
        startFixture();
        registerOrderScreens();
        registerAdjustableScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    // Before each test, the shared after-order panel height is set to 150.
    // purchaseOpensTheNewOrder expects the scroll view to give up exactly this height.
    void init()
    {
        resetFixture();
        logIn();
        opener.told = 0;
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }

    // The read request must carry the same order id the screen was asked to open (77, matching
    // orderRecord()), so the reply the screen shows is for the order it was asked about.
    void showsTheOrder()
    {
        auto screen = open(orderRecord());
        QVERIFY(screen);
        QCOMPARE(screen->title(), QStringLiteral("特价航段订单详情"));
        QCOMPARE(server->last(kRead).json.value(QStringLiteral("id")), QJsonValue(77));
        QCOMPARE(screen->numLabel->text(), QStringLiteral("购买数量：3   已成交数量：5"));
        QCOMPARE(screen->shijiPriceLabel->text(), QStringLiteral("订单金额：¥45,000"));
        QCOMPARE(screen->contactNameLabel->text(), QStringLiteral("联系人：张三"));
        QCOMPARE(screen->manaDateLabel->text(), QStringLiteral("提交时间：2026-12-01 10:00"));
        QCOMPARE(screen->remarkLabel->text(), QStringLiteral("备注：靠窗"));
        QCOMPARE(screen->orderNumLabel->text(), QStringLiteral("订单编号：TJ2026001"));
        // State 10 shows as the unconfirmed state text.
        QCOMPARE(screen->stateLabel->text(), QStringLiteral("订单状态：未确认"));
        QCOMPARE(screen->cancelOrderButton->text(), QStringLiteral("取消订单"));
        QVERIFY(screen->cancelOrderButton->isVisible() && screen->cancelOrderButton->isEnabled());
        // On an order detail, neither the purchase-method control nor the right button shows.
        // Without after-order mode, no bottom panel object exists at all.
        QVERIFY(!screen->buyFangshi->isVisible());
        QVERIFY(!screen->rightButton->isVisible());
        QVERIFY(!screen->bottomView);
        // Heights are checked relative to pictureHeight(), so they hold whatever that height is.
        // The top block is the pictures plus 389 and the scroll content is 20 more: with P = 200
        // they are 589 and 609.
        const int P = VQDiaojiOrderDetailViewController::pictureHeight();
        QCOMPARE(screen->topBackgroundView->height(), P + 389);
        QCOMPARE(screen->scrollContentView->height(), P + 409);
    }

    void nullsAndLongRemark()
    {
        QJsonObject r = orderRecord();
        // Each of these fields is set to null. Labels built only from such a field come out empty.
        // Labels with a fixed prefix show only the prefix, and the currency code still comes from
        // the record.
        for (const char *k : {"takeOffCity", "destApt", "flightDuration", "planeMdl", "orderPrice", "contactName",
                              "channelOrderCode"})
            r.insert(QString::fromLatin1(k), QJsonValue::Null);
        // 120 copies of one CJK character, so the remark wraps over several lines.
        r.insert(QStringLiteral("remark"), QString(120, QChar(0x5b57)));
        // A state value with no known text leaves the state label empty.
        r.insert(QStringLiteral("state"), 99);
        auto screen = open(r);
        QVERIFY(screen);
        QCOMPARE(screen->startCityLabel->text(), QString());
        QCOMPARE(screen->planeTypeLabel->text(), QString());
        QCOMPARE(screen->shijiPriceLabel->text(), QStringLiteral("订单金额：¥"));
        QCOMPARE(screen->contactNameLabel->text(), QStringLiteral("联系人："));
        QCOMPARE(screen->stateLabel->text(), QString());
        const int P = VQDiaojiOrderDetailViewController::pictureHeight();
        // This is how far the remark grows beyond one 20-point line. The top block and the scroll
        // content must each grow by exactly that amount: a 60-high remark adds 40 to both.
        const int extra = screen->remarkLabel->height() - 20;
        QVERIFY(extra > 20);
        QCOMPARE(screen->topBackgroundView->height(), P + 389 + extra);
        QCOMPARE(screen->scrollContentView->height(), P + 409 + extra);
    }

    void threePicturesTurnAndComeBack()
    {
        QJsonObject r = orderRecord();
        r.insert(QStringLiteral("imgList"), QJsonArray{QStringLiteral("http://127.0.0.1:9/a.png"),
                                                       QStringLiteral("http://127.0.0.1:9/b.png"),
                                                       QStringLiteral("http://127.0.0.1:9/c.png")});
        auto screen = open(r);
        QVERIFY(screen && screen->imagePageControl());
        // The page count follows the number of entries in imgList.
        QCOMPARE(screen->imagePageControl()->numberOfPages(), 3);
        // A press at x 200 released at x 100 is a leftward swipe, which moves to the next page.
        QTest::mousePress(screen->imageScrollView(), Qt::LeftButton, {}, QPoint(200, 50));
        QTest::mouseRelease(screen->imageScrollView(), Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(screen->imagePageControl()->currentPage(), 1);
        // Each advance(10000) turns the carousel by one page. The turn after the last page wraps
        // back to page 0.
        env->advance(10000);
        QCOMPARE(screen->imagePageControl()->currentPage(), 2);
        env->advance(10000);
        QCOMPARE(screen->imagePageControl()->currentPage(), 0);
        // The timer is held through a QPointer so its deletion can be seen. Leaving by the back
        // button and flushing deferred deletes must destroy it together with the screen.
        QPointer<platform::Timer> timer = screen->carouselTimer();
        tap(screen->leftButton);
        flushDeletes();
        QVERIFY(!timer);
    }

    void cancelFromTheList()
    {
        auto screen = open(orderRecord());
        QVERIFY(screen);
        tap(screen->cancelOrderButton);
        QVERIFY(env->alert());
        QCOMPARE(env->alert()->message(), QStringLiteral("是否取消？"));
        // The cancel reply is registered after the confirmation is up, but before the confirming
        // tap sends the request.
        server->replyOk(kCancel, QJsonValue::Null);
        // Button 1 confirms the cancel. waitForRequests then waits until one cancel request has
        // arrived.
        env->alert()->tapButton(1);
        QVERIFY(server->waitForRequests(kCancel, 1));
        // The cancel request carries type 2, the same kind the screen was opened with, and the
        // order id.
        QCOMPARE(server->last(kCancel).json.value(QStringLiteral("type")), QJsonValue(2));
        QCOMPARE(server->last(kCancel).json.value(QStringLiteral("id")), QJsonValue(77));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("订单取消成功"), 3000);
        // After a successful cancel, the delegate is told exactly once.
        QCOMPARE(opener.told, 1);
    }

    void failedReadShowsAnEmptyPage()
    {
        // A 400 reply with a message: the message becomes the tip text, and the page stays without
        // usable content.
        server->replyError(kRead, 400, QStringLiteral("订单不存在"));
        VQOrderDetailRequest r;
        r.orderKind = 2;
        r.orderID = 5;
        // after-order mode is asked for, yet no bottom panel is made when the read fails, and the
        // cancel button stays disabled.
        r.showBottomView = true;
        auto *screen = qobject_cast<VQDiaojiOrderDetailViewController *>(VQScreenRoutes::createOrderDetail(r));
        env->push(screen);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("订单不存在"), 3000);
        QVERIFY(!screen->cancelOrderButton->isEnabled());
        QVERIFY(!screen->bottomView);
    }

    // The whole road: a seat order from the leg detail opens its order detail with the panel.
    void purchaseOpensTheNewOrder()
    {
        // Both replies are set before anything is tapped. Committing sends the order, and the
        // order detail it opens then reads the new order.
        server->replyOk(kOrder, 77);
        server->replyOk(kRead, orderRecord());
        auto *detail = qobject_cast<VQAdjustablePlaneDetailViewController *>(
            VQScreenRoutes::create(QStringLiteral("VQAdjustablePlaneDetailViewController"), legRecord()));
        QVERIFY(detail);
        env->push(detail);
        // The read flag is tapped before commit; then commit sends the seat order.
        tap(detail->readFlagImageView);
        tap(detail->commitButton);
        // Waits until the screen on top of the env's stack is the order detail opened by the
        // purchase.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQDiaojiOrderDetailViewController *>(top(*env)), 3000);
        auto *order = qobject_cast<VQDiaojiOrderDetailViewController *>(top(*env));
        QTRY_VERIFY_WITH_TIMEOUT(order->superScrollView->isVisible(), 3000);
        QCOMPARE(order->title(), QStringLiteral("特价航段订单详情"));
        QCOMPARE(order->mdic().value(QStringLiteral("id")), QJsonValue(101));
        // In after-order mode, the state label and the cancel button hide and the bottom panel
        // shows.
        QVERIFY(!order->stateLabel->isVisible());
        QVERIFY(!order->cancelOrderButton->isVisible());
        QVERIFY(order->bottomView && order->bottomView->isVisible());
        // The scroll view gives up exactly the panel height set in init: a 667-high screen leaves
        // 517.
        QCOMPARE(order->superScrollView->height(), order->height() - 150);
    }
};

QTEST_MAIN(TestLegOrder)
#include "tst_leg_order.moc"
