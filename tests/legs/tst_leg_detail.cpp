// The special-price leg detail: its card and carousel, the purchase form with its checks, the
// member gate, the order and the follow against the stand-in server, and the share path.
#include "LegsKit.h"

#include "OrderMemberGate.h"
#include "PickerView.h"
#include "Services.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQLoginViewController.h"
#include "VQPeopleNumPickerView.h"
#include "VQRegisterDelegateViewController.h"
#include "VQScreenRoutes.h"
#include "VQShareSelectedView.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QListWidget>
#include <QTest>

using namespace vqtest;

namespace {
// Service paths for placing an order, following a leg and checking whether a phone is registered;
// tests answer, fail or count requests by these names.
const QString kOrder = QStringLiteral("ferry/add_ferryOrder");
const QString kFollow = QStringLiteral("ferry/add_ferry_carelegs");
const QString kCheck = QStringLiteral("member/check_register");

// n picture URLs that differ by index (p0.png, p1.png, ...), enough to give the carousel n pages.
QJsonArray pictures(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QStringLiteral("http://127.0.0.1:9/p%1.png").arg(i));
    return list;
}

// What the order detail factory was asked for.
struct OpenedDetail
{
    // The last request the order-detail route received, and how many times it was called; init
    // clears both.
    VQOrderDetailRequest request;
    int count = 0;
};
} // namespace

class TestLegDetail : public QObject, public ServerFixture
{
    Q_OBJECT

    OpenedDetail opened;
    // Guarded so tests can see the screen deleted after it is popped.
    QPointer<VQAdjustablePlaneDetailViewController> screen;

    // Replaces screen with a new detail and sets the purchase mode and the leg before the push, so
    // the screen is first shown with this leg.
    VQAdjustablePlaneDetailViewController *open(const QJsonObject &leg, bool buyAll = false)
    {
        screen = new VQAdjustablePlaneDetailViewController;
        screen->setTitle(QStringLiteral("购买咨询"));
        screen->isBuyAll = buyAll;
        screen->dataDictionary = leg;
        env->push(screen);
        return screen;
    }

    // Fills the form the way a member does.
    void fill(const QString &name, const QString &phone, bool agree = true)
    {
        typeInto(screen->contactPeopleTextField, name);
        typeInto(screen->contactPhoneTextField, phone);
        // The agreement box toggles on each tap, so it is tapped only when its state differs from
        // agree.
        if (agree != screen->readFlagImageView->isChecked())
            tap(screen->readFlagImageView);
    }

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        // Every test starts from a reset fixture and no recorded detail, with kind 2 as the only
        // order route; it records the request and returns a bare screen named legOrderDetail that
        // tests can find on top of the stack.
        resetFixture();
        opened = {};
        VQScreenRoutes::clear();
        VQScreenRoutes::registerOrderDetail(2, [this](const VQOrderDetailRequest &r) {
            opened.request = r;
            ++opened.count;
            auto *detail = new platform::ViewController;
            detail->setObjectName(QStringLiteral("legOrderDetail"));
            return detail;
        });
    }

    void cardShowsTheLeg()
    {
        // A null planeMdl leaves the plane label empty while the other fields still show.
        open(with(legRecord(), QStringLiteral("planeMdl"), QJsonValue::Null));
        QCOMPARE(screen->startCityLabel->text(), QStringLiteral("北京"));
        QCOMPARE(screen->desAirportLabel->text(), QStringLiteral("凤凰国际机场"));
        QCOMPARE(screen->planeTypeLabel->text(), QString());
        // The whole-aircraft price comes from charterPrice with the unit code in front, the seat
        // price from basicPrice.
        QCOMPARE(screen->priceLabel->text(), QStringLiteral("¥180,000/整机"));
        QCOMPARE(screen->CharterPriceLabel->text(), QStringLiteral("¥15,000/座位"));
        QCOMPARE(screen->ThreePaxPriceLabel->text(), QStringLiteral("含机上餐食"));
        const QRect lower = screen->CharterPriceLabel->geometry();
        // The description sits directly under the seat price, with no gap.
        QCOMPARE(screen->ThreePaxPriceLabel->y(), lower.y() + lower.height());
        QVERIFY(screen->commitButton->isVisible());
        QVERIFY(screen->rightButton->isVisible() && screen->rightButton->isEnabled());
        // 375 less 40 gives 335, and the picture keeps a 42:31 shape: 335 * 31 / 42 = 247 by
        // integer division.
        const int w = 375 - 40;
        QCOMPARE(screen->planeTypeImageView->size(), QSize(w, w * 31 / 42));
    }

    void separatorTakesTheDescriptionsPlace()
    {
        // With no description and no charter price, the seat price moves up into priceLabel and
        // both lower labels stay empty.
        QJsonObject leg = with(with(legRecord(), QStringLiteral("threeClusterDesc"), QJsonValue::Null),
                               QStringLiteral("charterPrice"), QJsonValue::Null);
        open(leg);
        QCOMPARE(screen->priceLabel->text(), QStringLiteral("¥15,000/座位"));
        QCOMPARE(screen->CharterPriceLabel->text(), QString());
        QCOMPARE(screen->ThreePaxPriceLabel->text(), QString());
        const QRect upper = screen->priceLabel->geometry();
        // The separator starts where priceLabel ends, in the place the description would take.
        QCOMPARE(screen->lineLineView->y(), upper.y() + upper.height());
        QCOMPARE(screen->lineLineView->width(), 375 - 40);
    }

    void formHiddenForSoldOutOrUnknown_data()
    {
        QTest::addColumn<QJsonValue>("sold");
        QTest::addColumn<QJsonValue>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hidden");
        // Zero of zero counts as sold out; an unknown sold count also hides the form but shows its
        // own text.
        QTest::newRow("0 of 0") << QJsonValue(0) << QJsonValue(0) << QStringLiteral("已售罄") << true;
        QTest::newRow("sold out") << QJsonValue(9) << QJsonValue(9) << QStringLiteral("已售罄") << true;
        QTest::newRow("unknown") << QJsonValue(QJsonValue::Null) << QJsonValue(9)
                                 << QStringLiteral("已成交数量：未知  可售总数：未知") << true;
        QTest::newRow("on sale") << QJsonValue(2) << QJsonValue(9) << QStringLiteral("已成交数量：2  可售总数：9") << false;
    }
    void formHiddenForSoldOutOrUnknown()
    {
        QFETCH(QJsonValue, sold);
        QFETCH(QJsonValue, total);
        QFETCH(QString, text);
        QFETCH(bool, hidden);
        open(with(with(legRecord(), QStringLiteral("soldSeatCount"), sold), QStringLiteral("totalSeatCount"), total));
        QTextDocument doc;
        // The label may hold rich text; parsing it and turning no-break spaces into spaces lets
        // one expected string, with its two spaces, match either format.
        doc.setHtml(screen->planeSeatNumLabel->text());
        const QString shown = screen->planeSeatNumLabel->textFormat() == Qt::PlainText
                                  ? screen->planeSeatNumLabel->text()
                                  : doc.toPlainText().replace(QChar(0xa0), QLatin1Char(' '));
        QCOMPARE(shown, text);
        // Every part of the purchase form is shown or hidden together.
        for (QWidget *w : std::initializer_list<QWidget *>{screen->contactPeopleTextField, screen->nodeTextView,
                                                           screen->readView, screen->careButton, screen->commitButton,
                                                           screen->contactImageView, screen->lineLineView})
            QCOMPARE(w->isVisible(), !hidden);
        // The share button stays.
        QVERIFY(screen->rightButton->isVisible());
        const int full = screen->topBackgroundView->height();
        QVERIFY(full > 0);
        // A second detail, off the stack, built from the default 4-of-12 leg at 375x603, gives the
        // on-sale heights: a hidden form makes the top background 225 shorter and the scroll
        // content 299 shorter.
        VQAdjustablePlaneDetailViewController other;
        other.dataDictionary = legRecord();
        other.resize(375, 603);
        other.loadViewIfNeeded();
        QCOMPARE(other.topBackgroundView->height() - full, hidden ? 225 : 0);
        QCOMPARE(other.scrollContentView->height() - screen->scrollContentView->height(), hidden ? 299 : 0);
    }

    void carouselTurnsEveryTenSecondsAndFollowsSwipes()
    {
        // Three pictures give three dots and a running carousel.
        open(with(legRecord(), QStringLiteral("imgList"), pictures(3)));
        QVERIFY(screen->imageScrollView());
        QCOMPARE(screen->imagePageControl()->numberOfPages(), 3);
        QCOMPARE(screen->imagePageControl()->currentPageIndicatorTintColor(), QColor(120, 47, 151));
        // Ten seconds on the environment's clock turns one page, dots and pictures alike, from 0
        // to 1.
        env->advance(10000);
        QCOMPARE(screen->imagePageControl()->currentPage(), 1);
        QCOMPARE(screen->imageScrollView()->currentPage(), 1);
        // A swipe to the last page; the next tick goes back to the first.
        QTest::mousePress(screen->imageScrollView(), Qt::LeftButton, {}, QPoint(200, 50));
        QTest::mouseRelease(screen->imageScrollView(), Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(screen->imagePageControl()->currentPage(), 2);
        env->advance(10000);
        // After the last page the timer wraps round to the first.
        QCOMPARE(screen->imagePageControl()->currentPage(), 0);
        QCOMPARE(screen->imageScrollView()->currentPage(), 0);
        // A tapped dot turns to its picture.
        platform::PageControl *dots = screen->imagePageControl();
        // The dots are 14 apart and the row spans 3 * 14 - 7 = 35, centred; the third dot's middle
        // lies 2 * 14 + 3 = 31 past the row's start, e.g. 170 + 31 = 201 in a 375-wide control.
        const QPoint thirdDot((dots->width() - (3 * 14 - 7)) / 2 + 2 * 14 + 3, dots->height() / 2);
        QTest::mouseClick(dots, Qt::LeftButton, Qt::NoModifier, thirdDot);
        QCOMPARE(dots->currentPage(), 2);
        // The dot changes at once, but the pictures reach it over time, so this is polled for up
        // to 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(screen->imageScrollView()->currentPage(), 2, 5000);

        // The timer goes with the screen.
        QPointer<platform::Timer> timer = screen->carouselTimer();
        QVERIFY(timer && timer->isActive());
        tap(screen->leftButton);
        flushDeletes();
        QVERIFY(!screen);
        QVERIFY(!timer);
    }

    void oneOrNoPictureHasNoTimer_data()
    {
        QTest::addColumn<QJsonValue>("list");
        QTest::newRow("one") << QJsonValue(pictures(1));
        QTest::newRow("none") << QJsonValue(QJsonArray());
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
        // A string instead of a list counts as no pictures.
        QTest::newRow("not a list") << QJsonValue(QStringLiteral("http://127.0.0.1:9/a.png"));
    }
    void oneOrNoPictureHasNoTimer()
    {
        QFETCH(QJsonValue, list);
        // Counting pending timers before open shows that the screen starts none.
        const int before = env->clock().pendingTimers();
        open(with(legRecord(), QStringLiteral("imgList"), list));
        QVERIFY(!screen->imageScrollView());
        QVERIFY(!screen->carouselTimer());
        // Without a carousel the static picture still shows.
        QVERIFY(!screen->planeTypeImageView->pixmap().isNull());
        QCOMPARE(env->clock().pendingTimers(), before);
    }

    void purchaseModes()
    {
        open(legRecord(), true);
        // Whole-aircraft mode fixes the count at the total of 12 seats, disables it, hides the
        // seat button and presets the remark.
        QCOMPARE(screen->contactNumTextField->text(), QStringLiteral("12人"));
        QVERIFY(!screen->contactNumTextField->isEnabled());
        QVERIFY(!screen->selectedSeatButton->isVisible());
        QCOMPARE(screen->nodeTextView->toPlainText(), QStringLiteral("我要购买整机"));
        tap(screen->leftButton);
        // The first screen is deleted before the seat-mode one opens.
        flushDeletes();

        open(legRecord(), false);
        QCOMPARE(screen->contactNumTextField->text(), QStringLiteral("1人"));
        QVERIFY(screen->selectedSeatButton->isVisible());
        // Seat mode shows the placeholder in the remark box, yet remarkText reports it as empty,
        // so the placeholder is never taken as a remark.
        QCOMPARE(screen->nodeTextView->toPlainText(), VQAdjustablePlaneDetailViewController::kRemarkPlaceholder.toString());
        QCOMPARE(screen->remarkText(), QString());
    }

    void seatPickerOffersTheRemainingSeats_data()
    {
        QTest::addColumn<QJsonValue>("remain");
        QTest::addColumn<int>("rows");
        // The picker offers one row per remaining seat; a numeric string also counts, while null
        // and 0 give none.
        QTest::newRow("8") << QJsonValue(8) << 8;
        QTest::newRow("text 3") << QJsonValue(QStringLiteral("3")) << 3;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0;
        QTest::newRow("0") << QJsonValue(0) << 0;
    }
    void seatPickerOffersTheRemainingSeats()
    {
        QFETCH(QJsonValue, remain);
        QFETCH(int, rows);
        open(with(legRecord(), QStringLiteral("remainSeatCount"), remain));
        tap(screen->contactNumTextField);
        auto *picker = env->window()->findChild<VQPeopleNumPickerView *>();
        QVERIFY(picker);
        QCOMPARE(picker->pickerView->numberOfRows(0), rows);
        // Index 2 is the third row, 3 people; it is scrolled into view first so the click lands on
        // it.
        if (rows >= 3) {
            QListWidget *list = picker->pickerView->column(0);
            list->scrollToItem(list->item(2));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(2)).center());
            tap(picker->completeButton);
            QCOMPARE(screen->contactNumTextField->text(), QStringLiteral("3人"));
        }
    }

    void checksRunInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("tip");
        // Sixteen copies of one character make the longest accepted name; the 17-character row
        // adds one more.
        const QString ok16 = QString(16, QChar(0x738b));
        // Rows run from the first check to the last: each input passes every earlier check and
        // fails only the one its tip names; the last row also shows that a landline number with a
        // dash is accepted.
        QTest::newRow("both empty") << QString() << QString() << "1人" << true << QStringLiteral("请填写联系人、联系手机");
        QTest::newRow("phone empty") << "张三" << QString() << "1人" << true << QStringLiteral("请填写联系手机");
        QTest::newRow("17 characters") << ok16 + QChar(0x738b) << "13800138000" << "1人" << true
                                       << QStringLiteral("联系人不能超过16个字");
        QTest::newRow("bad phone") << "张三" << "12345" << "1人" << true << QStringLiteral("请填写正确的联系手机");
        QTest::newRow("no count") << "张三" << "13800138000" << "0人" << true << QStringLiteral("请填写乘机人数");
        QTest::newRow("not agreed") << ok16 << "010-12345678" << "1人" << false
                                    << QStringLiteral("请阅读并同意特价航段购买协议");
    }
    void checksRunInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, count);
        QFETCH(bool, agree);
        QFETCH(QString, tip);
        // Logged in, so the member gate plays no part and only the form checks decide.
        logIn();
        open(legRecord());
        fill(name, phone, agree);
        // The count is set through the picker's callback, without opening the picker.
        screen->didSelectedPeopleNumWith(count);
        tap(screen->commitButton);
        QCOMPARE(env->tipText(), tip);
        // A short wait gives any request time to reach the server; none does.
        QTest::qWait(30);
        QCOMPARE(server->count(kOrder), 0);
    }

    void seatOrderSendsTheFormAndOpensTheOrder()
    {
        logIn();
        // 5521 is the new order's id, later handed to the detail route.
        server->replyOk(kOrder, 5521);
        open(legRecord(QStringLiteral("leg-7")));
        // The contact fields start with the logged-in member's name and phone.
        QCOMPARE(screen->contactPhoneTextField->text(), QStringLiteral("13800138000"));
        QCOMPARE(screen->contactPeopleTextField->text(), QStringLiteral("老王"));
        screen->didSelectedPeopleNumWith(QStringLiteral("3人"));
        tap(screen->readFlagImageView);
        tap(screen->commitButton);
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        // A second tap while the order is on its way sends nothing more.
        tap(screen->commitButton);
        // Waiting for one request, and the count of exactly 1 below, show that the second tap sent
        // nothing.
        QVERIFY(server->waitForRequests(kOrder, 1));
        const QJsonObject sent = server->last(kOrder).json;
        QCOMPARE(sent.value(QStringLiteral("contactName")).toString(), QStringLiteral("老王"));
        QCOMPARE(sent.value(QStringLiteral("contactCellPhone")).toString(), QStringLiteral("13800138000"));
        QCOMPARE(sent.value(QStringLiteral("passengerCount")), QJsonValue(3));
        QCOMPARE(sent.value(QStringLiteral("isCharter")), QJsonValue(false));
        // The leg's id goes out as it came, here the string leg-7.
        QCOMPARE(sent.value(QStringLiteral("productPublishInfoId")), QJsonValue(QStringLiteral("leg-7")));
        QCOMPARE(sent.value(QStringLiteral("remark")), QJsonValue(QString()));
        QVERIFY(!sent.contains(QStringLiteral("paidAmount")) && !sent.contains(QStringLiteral("basicPrice")));
        // The detail opens only after the reply arrives, so this is polled.
        QTRY_COMPARE_WITH_TIMEOUT(opened.count, 1, 3000);
        QCOMPARE(server->count(kOrder), 1);
        QCOMPARE(opened.request.orderKind, 2);
        QCOMPARE(opened.request.orderID, 5521);
        QVERIFY(opened.request.showBottomView);
        QCOMPARE(opened.request.title, QStringLiteral("特价航段订单详情"));
        // The route gets kind 2, the new id 5521, the bottom view, the title and the leg itself.
        QCOMPARE(opened.request.dataDictionary.value(QStringLiteral("id")), QJsonValue(QStringLiteral("leg-7")));
        QCOMPARE(top(*env)->objectName(), QStringLiteral("legOrderDetail"));
        // The form stays as it was underneath; a new tap is a new order.
        env->nav()->popViewController(false);
        QCOMPARE(screen->contactNumTextField->text(), QStringLiteral("3人"));
        tap(screen->commitButton);
        QVERIFY(server->waitForRequests(kOrder, 2));
    }

    void wholeAircraftOrder()
    {
        logIn();
        server->replyOk(kOrder, 9);
        // Whole-aircraft mode with no seats sold sends all 12 seats as a charter with the preset
        // remark.
        open(with(legRecord(), QStringLiteral("soldSeatCount"), 0), true);
        tap(screen->readFlagImageView);
        tap(screen->commitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        const QJsonObject sent = server->last(kOrder).json;
        QCOMPARE(sent.value(QStringLiteral("passengerCount")), QJsonValue(12));
        QCOMPARE(sent.value(QStringLiteral("isCharter")), QJsonValue(true));
        QCOMPARE(sent.value(QStringLiteral("remark")).toString(), QStringLiteral("我要购买整机"));
    }

    void failedOrderKeepsTheForm_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("tip");
        // A 400 shows the server's own message; a 501 shows the login-expired tip whatever the
        // message says.
        QTest::newRow("refused") << 400 << QStringLiteral("剩余座位不足");
        QTest::newRow("expired") << 501 << QStringLiteral("登录失效，请重新登录");
    }
    void failedOrderKeepsTheForm()
    {
        QFETCH(int, code);
        QFETCH(QString, tip);
        logIn();
        server->replyError(kOrder, code, QStringLiteral("剩余座位不足"));
        open(legRecord());
        tap(screen->readFlagImageView);
        tap(screen->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(opened.count, 0);
        // After a 501 the stack is back at its root, so the form is gone and the test ends here.
        if (code == 501) {
            QCOMPARE(top(*env), env->root());
            return;
        }
        // Usable again at once.
        QVERIFY(!screen->isOrderPending());
        tap(screen->commitButton);
        QVERIFY(server->waitForRequests(kOrder, 2));
    }

    void networkFailureReleasesTheButton_data()
    {
        QTest::addColumn<bool>("refused"); // else the server answers with an HTML error page
        QTest::addColumn<QString>("tip");
        QTest::newRow("connection refused") << true << QStringLiteral("网络请求失败，请检查网络设置");
        QTest::newRow("HTML 500") << false << QStringLiteral("网络错误，请重试");
    }
    void networkFailureReleasesTheButton()
    {
        QFETCH(bool, refused);
        QFETCH(QString, tip);
        logIn();
        // In the HTML case the first order fails with an HTML 500 page, and the 400 reply answers
        // the orders after it.
        if (!refused)
            server->failOnce(kOrder, Failure::Html500);
        server->replyError(kOrder, 400, QStringLiteral("剩余座位不足"));
        open(legRecord());
        // In the refused case the base URL is pointed, after the screen opens, at an address that
        // refuses connections, so the first order never reaches the server.
        if (refused)
            useBaseUrl(refusingBaseUrl());
        tap(screen->readFlagImageView);
        tap(screen->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        // Free as soon as the tip shows: the clock does not move.
        QVERIFY(!screen->isOrderPending());
        // Back to the real server: the retry is the first order it sees in the refused case and
        // the second after the HTML page, and it gets the 400 message.
        useServer(*server);
        tap(screen->commitButton);
        QVERIFY(server->waitForRequests(kOrder, refused ? 1 : 2));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("剩余座位不足"), 3000);
    }

    void visitorGoesThroughLoginAndSubmitsAgain()
    {
        // With the phone check answering true, the visitor's commit leads to the login screen with
        // the phone already filled in.
        server->replyOk(kCheck, true);
        open(legRecord());
        QVERIFY(!screen->isLogin());
        fill(QStringLiteral("张三"), QStringLiteral("13900000009"));
        tap(screen->commitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        auto *login = qobject_cast<VQLoginViewController *>(top(*env));
        QCOMPARE(login->loginNameTextField->text(), QStringLiteral("13900000009"));
        QCOMPARE(server->last(kCheck).json.value(QStringLiteral("cellPhone")).toString(), QStringLiteral("13900000009"));
        // Back logged in: the tip, and nothing sent by itself.
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("tok");
        env->nav()->popViewController(false);
        screen->gate()->didLoginedWithAccessToken(QStringLiteral("tok"));
        QCOMPARE(env->tipText(), QStringLiteral("登录成功，请提交"));
        QVERIFY(screen->isLogin());
        // Logging in sends nothing by itself; a short wait shows no order.
        QTest::qWait(30);
        QCOMPARE(server->count(kOrder), 0);
        server->replyOk(kOrder, 1);
        // Only a tap after login places the order.
        tap(screen->commitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
    }

    void follow_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("tip");       // after the tap, when nothing is sent
        QTest::addColumn<QString>("request");   // what is sent
        // A member follows at once; a visitor needs a phone that passes the check, landline or
        // mobile, and then only the register check is sent.
        QTest::newRow("member") << true << QString() << QString() << kFollow;
        QTest::newRow("visitor, no phone") << false << QString() << QStringLiteral("请先登录") << QString();
        QTest::newRow("visitor, bad phone") << false << QStringLiteral("123") << QStringLiteral("请填写正确的联系手机")
                                            << QString();
        QTest::newRow("visitor, landline") << false << QStringLiteral("010-12345678") << QString() << kCheck;
        QTest::newRow("visitor, mobile") << false << QStringLiteral("13900000009") << QString() << kCheck;
    }
    void follow()
    {
        QFETCH(bool, member);
        QFETCH(QString, phone);
        QFETCH(QString, tip);
        QFETCH(QString, request);
        if (member)
            logIn();
        // Both replies are set for every row; the check answers that the phone is not registered.
        server->replyOk(kFollow, QJsonValue::Null);
        server->replyOk(kCheck, false);
        open(legRecord(88));
        if (!member)
            typeInto(screen->contactPhoneTextField, phone);
        tap(screen->careButton);
        // Rows with no request leave only a tip and send nothing on any path.
        if (request.isEmpty()) {
            QCOMPARE(env->tipText(), tip);
            QTest::qWait(30);
            QCOMPARE(server->requests().size(), 0);
            return;
        }
        QVERIFY(server->waitForRequests(request, 1));
        if (request == kFollow) {
            // The leg's id 88 is sent as it came, a number.
            QCOMPARE(server->last(kFollow).json.value(QStringLiteral("productPublishInfoId")), QJsonValue(88));
            QTRY_VERIFY_WITH_TIMEOUT(env->alert(), 3000);
            QCOMPARE(env->alert()->message(),
                     QStringLiteral("关注成功，如您所关注航段有特价信息，我们会第一时间消息通知您。"));
            QCOMPARE(env->alert()->buttonTitleAtIndex(0), QStringLiteral("知道了"));
        } else {
            // A visitor is taken off the detail screen, and no follow is sent.
            QTRY_VERIFY_WITH_TIMEOUT(top(*env)->objectName() != screen->objectName(), 3000);
            QCOMPARE(server->count(kFollow), 0);
        }
    }

    // Taps on the follow button while the follow is on its way send nothing more; the reply,
    // a refusal or a time-out frees it.
    void followIgnoresTapsWhilePending_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("tip"); // empty: the success alert
        QTest::newRow("followed") << "ok" << QString();
        QTest::newRow("refused") << "error" << QStringLiteral("已关注过该航段");
        QTest::newRow("timed out") << "timeout" << QStringLiteral("响应超时，请重试");
    }
    void followIgnoresTapsWhilePending()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, tip);
        logIn();
        server->replyOk(kFollow, QJsonValue::Null);
        // The first follow is held unanswered until released; later follows get the ok reply.
        server->failOnce(kFollow, Failure::Hold);
        open(legRecord(88));
        tap(screen->careButton);
        // Waiting until the request is held makes the pending check below certain.
        QVERIFY(server->waitForHeld(kFollow, 1));
        QVERIFY(screen->isFollowPending());
        tap(screen->careButton);
        tap(screen->careButton);
        QTest::qWait(30);
        // Two more taps while pending leave the count at 1.
        QCOMPARE(server->count(kFollow), 1);

        // The held request is answered with success, refused with the tip as its message, or left
        // until the clock passes 15 s so the follow times out.
        if (outcome == QLatin1String("ok"))
            server->releaseOne(kFollow, StandInServer::envelope(200, QJsonValue::Null, QJsonValue::Null));
        else if (outcome == QLatin1String("error"))
            server->releaseOne(kFollow, StandInServer::envelope(400, tip, QJsonValue::Null));
        else
            env->advance(15000);
        if (tip.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(env->alert(), 3000);
            // Tapping button 0 closes the alert.
            env->alert()->tapButton(0);
            QVERIFY(!env->alert());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        }
        QVERIFY(!screen->isFollowPending());
        // Usable again: the next tap is a new follow.
        tap(screen->careButton);
        QVERIFY(server->waitForRequests(kFollow, 2));
        // The second follow is not held, so it gets the ok reply and the success alert.
        QTRY_VERIFY_WITH_TIMEOUT(env->alert(), 3000);
        if (outcome == QLatin1String("timeout"))
            server->release(kFollow); // the held request, answered too late, changes nothing
    }

    void agreementAndShare()
    {
        open(legRecord());
        // The agreement link opens the web viewer with type 0 and the agreement title.
        tap(screen->adjustDelegateButton);
        auto *viewer = qobject_cast<VQRegisterDelegateViewController *>(top(*env));
        QVERIFY(viewer);
        QCOMPARE(viewer->title(), QStringLiteral("特价航段购买协议"));
        QCOMPARE(viewer->type, 0);
        env->nav()->popViewController(false);

        QJsonObject shared;
        int sharedType = -1;
        // The share factory records the leg and type it is given and returns a bare screen.
        zrAllTools::registerCardShareScreen([&](const QJsonObject &leg, int type) {
            shared = leg;
            sharedType = type;
            return new platform::ViewController;
        });
        tap(screen->rightButton);
        auto *chooser = env->window()->findChild<VQShareSelectedView *>();
        QVERIFY(chooser);
        // Sharing to a friend asks for type 1 with the leg shown, id 101.
        chooser->tapShareToFriend();
        QCOMPARE(sharedType, 1);
        QCOMPARE(shared.value(QStringLiteral("id")), QJsonValue(101));
        // The factory captures this test's locals by reference, so it is cleared before they go
        // out of scope.
        zrAllTools::registerCardShareScreen({});
    }
};

QTEST_MAIN(TestLegDetail)
#include "tst_leg_detail.moc"
