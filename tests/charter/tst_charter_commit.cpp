// The charter confirmation: the quote per type, the coupon for the highest quote, the contact
// checks, the order and follow requests compared with their tables, and the failures.
#include "CharterKit.h"

#include "AlertView.h"
#include "ScreenReader.h"
#include "VQCharterPlaneCommitViewController.h"
#include "VQCharterPlaneLegView.h"
#include "VQDownloadManager.h"
#include "VQLoginViewController.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQScreenRoutes.h"
#include "VQSelectCouponViewController.h"
#include "zrPersonalInfomation.h"

#include <QSignalSpy>
#include <QTest>

using namespace vqtest;

namespace {

// Departure times of the two legs. The quote request sends only their date part, and the order
// splits each into date and time.
const QString kT1 = QStringLiteral("2026-12-20 09:30");
const QString kT2 = QStringLiteral("2026-12-24 15:00");

QJsonObject envelopeOk(const QJsonValue &result)
{
    // A success envelope with code 200 and a null message around the given result.
    return StandInServer::envelope(200, QJsonValue::Null, result);
}

// Records what the order detail screen would be asked to show.
struct OpenedDetail
{
    // Counts how often the order-detail route was built, and keeps the last request, so tests read
    // what the confirmation asked to show.
    int count = 0;
    VQOrderDetailRequest request;
};

} // namespace

class TestCharterCommit : public QObject, public ServerFixture
{
    Q_OBJECT

    OpenedDetail opened;

    // Type ids 12, 15 and 18, which the quote request joins in this order as "12,15,18".
    QJsonArray types() const
    {
        return {planeType(12, QStringLiteral("湾流G450"), 14), planeType(15, QStringLiteral("挑战者605"), 12),
                planeType(18, QStringLiteral("奖状XLS+"), 8)};
    }
    QJsonArray legs() const
    {
        // An outbound and a return leg with 12 and 3 people. The people texts carry a unit, which
        // the order turns into passengerCount 12 and 3.
        return {leg(QStringLiteral("北京"), QStringLiteral("三亚"), kT1, QStringLiteral("12人"), QStringLiteral("1"), QStringLiteral("9")),
                leg(QStringLiteral("三亚"), QStringLiteral("北京"), kT2, QStringLiteral("3人"), QStringLiteral("9"), QStringLiteral("1"))};
    }

    // Sets up the screen the way the request screen hands it over, with types, legs and remark in
    // dataDictionary, and pushes it. The screen asks for its quote on opening, so any reply must
    // be scripted before this call.
    VQCharterPlaneCommitViewController *open(const QString &remark = QStringLiteral("需要接机"))
    {
        auto *c = new VQCharterPlaneCommitViewController;
        c->setTitle(QStringLiteral("确认包机订单"));
        c->dataDictionary = {{QStringLiteral("planeTypeArray"), types()},
                             {QStringLiteral("legArray"), legs()},
                             {QStringLiteral("remark"), remark}};
        env->push(c);
        return c;
    }

    QStringList prices(VQCharterPlaneCommitViewController *c)
    {
        QStringList out;
        // Only direct children are read, so each type row gives one "type price" line, in the
        // order the rows sit.
        for (auto *row : c->priceView->findChildren<VQCharterPlaneTypePriceView *>(Qt::FindDirectChildrenOnly))
            out.append(row->planeTypeLabel->text() + QLatin1Char(' ') + row->priceLabel->text());
        return out;
    }

    // Opens the coupon chooser from the coupon row, taps the given rows and confirms.
    bool chooseCoupon(VQCharterPlaneCommitViewController *c, const QList<int> &taps)
    {
        tap(c->couponView);
        auto *chooser = qobject_cast<VQSelectCouponViewController *>(top(*env));
        // Gives false when the chooser did not come up, so the caller can fail instead of tapping
        // nothing. Tapping a ticked row again takes its tick off.
        if (!chooser)
            return false;
        for (int row : taps)
            tap(static_cast<VQSelectCouponCell *>(chooser->tableView->cellForRow({0, row}))->cellButton);
        tap(chooser->enterButton);
        // Lets the popped chooser be deleted before the caller reads the confirmation again.
        flushDeletes();
        return true;
    }

    // A quoted, ready confirmation with two coupons on offer.
    VQCharterPlaneCommitViewController *ready(const QString &remark = QStringLiteral("需要接机"))
    {
        // The first quote is a formatted text, the second a number and the third null. The
        // highest, 1,250,000, is read from the text and becomes the coupon request's minUseAmount.
        server->replyOk(kQuote, QJsonArray{quote(QStringLiteral("湾流G450"), QStringLiteral("1,250,000")),
                                           quote(QStringLiteral("挑战者605"), 980000),
                                           quote(QStringLiteral("奖状XLS+"), QJsonValue::Null)});
        server->replyOk(kCoupons, page(QJsonArray{coupon(31, QStringLiteral("9.5折"), QStringLiteral("10,000"), QStringLiteral("80,000")),
                                                  coupon(32, QJsonValue::Null, QStringLiteral("5,000"), QStringLiteral("60,000"))}));
        auto *c = open(remark);
        // The retrying wait returns on failure, which a function returning a pointer cannot do. It
        // therefore runs inside a lambda returning void.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(c->superBackgroundScrollview->isVisible(), 3000); }();
        return c;
    }

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        // Routes are cleared and only the order-detail route for kind 1 is registered. Opening the
        // detail then just records the request and pushes an empty screen.
        VQScreenRoutes::clear();
        opened = {};
        VQScreenRoutes::registerOrderDetail(1, [this](const VQOrderDetailRequest &r) -> platform::ViewController * {
            ++opened.count;
            opened.request = r;
            return new VQBaseViewController;
        });
        logIn();
        // The contact name field is expected to be filled from this name.
        zrPersonalInfomation::sharedPersonalInfomation()->hostName = QStringLiteral("王先生");
    }

    void quotesEveryTypeAndAsksForCouponsForTheHighest()
    {
        auto *c = ready();
        // The quote request carries the type ids joined by commas, and each leg's airport ids as
        // texts with only the date part of its time, in currency 1.
        QCOMPARE(server->last(kQuote).json,
                 (QJsonObject{{QStringLiteral("salesPlaneMdlIds"), QStringLiteral("12,15,18")},
                              {QStringLiteral("legs"), QJsonArray{QJsonObject{{QStringLiteral("takeOffAptId"), QStringLiteral("1")},
                                                                              {QStringLiteral("destAptId"), QStringLiteral("9")},
                                                                              {QStringLiteral("fltDate"), QStringLiteral("2026-12-20")}},
                                                                  QJsonObject{{QStringLiteral("takeOffAptId"), QStringLiteral("9")},
                                                                              {QStringLiteral("destAptId"), QStringLiteral("1")},
                                                                              {QStringLiteral("fltDate"), QStringLiteral("2026-12-24")}}}},
                              {QStringLiteral("currencyUnitId"), 1}}));
        QCOMPARE(server->last(kCoupons).json.value(QStringLiteral("minUseAmount")).toDouble(), 1250000.0);
        QJsonObject coupons = server->last(kCoupons).json;
        // The token and the computed minimum are taken out so the rest can be compared whole.
        coupons.remove(QStringLiteral("accessToken"));
        coupons.remove(QStringLiteral("minUseAmount"));
        QCOMPARE(coupons, (QJsonObject{{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}, {QStringLiteral("type"), 3},
                                       {QStringLiteral("couponType"), 1}, {QStringLiteral("currencyUnitId"), 1}}));
        // Prices show the unit and then the value as received. The text keeps its separators, the
        // number 980000 has none, and the null quote shows the no-quote text.
        QCOMPARE(prices(c), (QStringList{QStringLiteral("湾流G450 ¥1,250,000"), QStringLiteral("挑战者605 ¥980000"),
                                         QStringLiteral("奖状XLS+ 暂无报价")}));
        QCOMPARE(c->couponLabel->text(), QStringLiteral("点击选择优惠券"));
        QVERIFY(!env->overlayVisible());
        QCOMPARE(c->contactPhoneTextField->text(), QStringLiteral("13800138000"));
        QCOMPARE(c->contactPeopleTextField->text(), QStringLiteral("王先生"));
        const auto legViews = c->legView->findChildren<VQCharterPlaneLegView *>();
        QCOMPARE(legViews.size(), 2);
        QCOMPARE(legViews.at(0)->legNumberLabel->text(), QStringLiteral("航段1"));
        QCOMPARE(legViews.at(0)->peopleNumLabel->text(), QStringLiteral("12人"));
        // Only the first leg view shows its point image.
        QVERIFY(legViews.at(0)->pointImageView->isVisible() && !legViews.at(1)->pointImageView->isVisible());
    }

    void submitsTheOrderAsTheTableSays()
    {
        auto *c = ready();
        // Choose the first coupon, then submit.
        tap(c->couponView);
        auto *chooser = qobject_cast<VQSelectCouponViewController *>(top(*env));
        QVERIFY(chooser);
        QCOMPARE(chooser->title(), QStringLiteral("选择优惠券"));
        // The chooser opens with nothing chosen and both coupons listed, and it is closed
        // unchanged before a coupon is chosen.
        QVERIFY(chooser->selectDicId.isUndefined() || chooser->selectDicId.isNull()); // none chosen yet
        QCOMPARE(chooser->yuanDataArray.size(), 2);
        env->nav()->popViewController(false);
        flushDeletes();
        QVERIFY(chooseCoupon(c, {0}));
        QCOMPARE(top(*env), c);
        // The label shows the rate and then the top discount, with the unit before the amount.
        QCOMPARE(c->couponLabel->text(), QStringLiteral("9.5折 最高抵扣¥10,000"));
        tap(c->couponView);
        // Reopening the chooser marks coupon 31 as the chosen one.
        QCOMPARE(qobject_cast<VQSelectCouponViewController *>(top(*env))->selectDicId, QJsonValue(31));
        env->nav()->popViewController(false);
        flushDeletes();

        server->replyOk(kOrder, QJsonValue(qint64(9007199254740993LL))); // beyond what a double holds
        tap(c->commitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        QJsonObject body = server->last(kOrder).json;
        QVERIFY(!body.value(QStringLiteral("accessToken")).toString().isEmpty());
        body.remove(QStringLiteral("accessToken"));
        const auto mdl = [](int id, double amount, const QString &unit) {
            return QJsonObject{{QStringLiteral("salesPlaneMdlId"), id}, {QStringLiteral("quoteAmount"), amount},
                               {QStringLiteral("quoteAmountUnit"), unit}};
        };
        // Each quote is sent as a number: the text "1,250,000" as 1250000 and the null quote as 0.
        // Each leg's time is split into date and time and its people text into a count, and the
        // remark and coupon id 31 are added.
        QCOMPARE(body, (QJsonObject{
                           {QStringLiteral("contactName"), QStringLiteral("王先生")},
                           {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")},
                           {QStringLiteral("salesPlaneMdlList"), QJsonArray{mdl(12, 1250000, QStringLiteral("¥")),
                                                                            mdl(15, 980000, QStringLiteral("¥")),
                                                                            mdl(18, 0, QStringLiteral("¥"))}},
                           {QStringLiteral("currencyUnitId"), 1},
                           {QStringLiteral("legsList"),
                            QJsonArray{QJsonObject{{QStringLiteral("takeOffAptId"), QStringLiteral("1")},
                                                   {QStringLiteral("destAptId"), QStringLiteral("9")},
                                                   {QStringLiteral("takeOffDate"), QStringLiteral("2026-12-20")},
                                                   {QStringLiteral("takeOffTime"), QStringLiteral("09:30")},
                                                   {QStringLiteral("passengerCount"), 12}},
                                       QJsonObject{{QStringLiteral("takeOffAptId"), QStringLiteral("9")},
                                                   {QStringLiteral("destAptId"), QStringLiteral("1")},
                                                   {QStringLiteral("takeOffDate"), QStringLiteral("2026-12-24")},
                                                   {QStringLiteral("takeOffTime"), QStringLiteral("15:00")},
                                                   {QStringLiteral("passengerCount"), 3}}}},
                           {QStringLiteral("remark"), QStringLiteral("需要接机")},
                           {QStringLiteral("couponDetailId"), 31}}));
        QTRY_COMPARE_WITH_TIMEOUT(opened.count, 1, 3000);
        QCOMPARE(env->tipText(), QStringLiteral("提交成功"));
        QCOMPARE(opened.request.orderKind, 1);
        // 9007199254740993 is 2^53 + 1, which a double rounds to 2^53. An exact match shows the id
        // went from reply to detail request as an integer.
        QCOMPARE(opened.request.orderID, qint64(9007199254740993LL));
        QVERIFY(opened.request.showBottomView);
        QCOMPARE(opened.request.title, QStringLiteral("包机订单详情"));
        // The confirmation itself is handed to the detail as its delegate.
        QCOMPARE(opened.request.delegate, static_cast<VQDownloadManagerDelegate *>(c));
        QCOMPARE(env->nav()->viewControllers().size(), 3); // the confirmation stays under the detail
    }

    // Without a remark and with the coupon taken off again, the order carries neither key.
    void aClearedCouponAndAnEmptyRemarkAreNotSent()
    {
        auto *c = ready(QString());
        QVERIFY(chooseCoupon(c, {1}));
        // Coupon 32 has a null rate, so the label has only the top-discount part.
        QCOMPARE(c->couponLabel->text(), QStringLiteral("最高抵扣¥5,000"));
        QVERIFY(chooseCoupon(c, {1})); // the tick taken off again
        QCOMPARE(c->couponLabel->text(), QStringLiteral("未使用优惠券"));
        server->replyOk(kOrder, 88);
        tap(c->commitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        // Both keys are left out entirely rather than sent empty.
        QVERIFY(!server->last(kOrder).json.contains(QStringLiteral("couponDetailId")));
        QVERIFY(!server->last(kOrder).json.contains(QStringLiteral("remark")));
        QCOMPARE(server->last(kOrder).json.value(QStringLiteral("currencyUnitId")), QJsonValue(1));
        QTRY_COMPARE_WITH_TIMEOUT(opened.request.orderID, qint64(88), 3000);
    }

    void noQuoteMeansNoCoupons_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("failed");
        // Null, the number 0 and the text "0" each count as no quote.
        const QJsonArray none{quote(QStringLiteral("a"), QJsonValue::Null), quote(QStringLiteral("b"), 0),
                              quote(QStringLiteral("c"), QStringLiteral("0"))};
        QTest::newRow("all null or 0") << envelopeOk(none) << false;
        QTest::newRow("server error") << StandInServer::envelope(300, QStringLiteral("报价失败"), QJsonValue::Null) << true;
        QTest::newRow("expired session") << StandInServer::envelope(501, QJsonValue::Null, QJsonValue::Null) << true;
        // A result that is an object holding the list, instead of a list, counts as a failed
        // quote.
        QTest::newRow("result not a list") << envelopeOk(QJsonObject{{QStringLiteral("list"), none}}) << true;
    }
    void noQuoteMeansNoCoupons()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, failed);
        server->reply(kQuote, reply);
        auto *c = open();
        // The calculating tip is shown at once, before the reply comes.
        QCOMPARE(env->tipText(), QStringLiteral("正在计算中..."));
        QTRY_VERIFY_WITH_TIMEOUT(c->superBackgroundScrollview->isVisible(), 3000);
        // With no quote above zero the coupon list is never requested. The coupon row shows that
        // none is available and ignores taps.
        QCOMPARE(server->count(kCoupons), 0);
        QVERIFY(!env->overlayVisible());
        QCOMPARE(c->couponLabel->text(), QStringLiteral("无可用优惠券"));
        QVERIFY(c->couponView->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(prices(c).size(), 3);
        for (const QString &p : prices(c))
            QVERIFY(p.endsWith(QStringLiteral(" 暂无报价")));
        QCOMPARE(top(*env), c); // no forced logout for the quote
        // Only a failed quote shows the retry button. All-null-or-zero quotes are a valid answer
        // and show none.
        QCOMPARE(c->retryQuoteButton->isVisible(), failed);
        QCOMPARE(c->isQuoteFailed(), failed);
    }

    void aFailedQuoteBlocksSubmittingUntilAskedAgain()
    {
        server->replyError(kQuote, 300, QStringLiteral("报价服务繁忙"));
        auto *c = open();
        QTRY_VERIFY_WITH_TIMEOUT(c->retryQuoteButton->isVisible(), 3000);
        tap(c->commitButton);
        // Submitting while the quote is failed only shows a tip. The short wait gives a stray
        // order request time to arrive.
        QCOMPARE(env->tipText(), QStringLiteral("报价未成功，请重新获取报价后提交"));
        QTest::qWait(30);
        QCOMPARE(server->count(kOrder), 0);

        server->replyOk(kQuote, QJsonArray{quote(QStringLiteral("湾流G450"), 300000), quote(QStringLiteral("挑战者605"), 200000),
                                           quote(QStringLiteral("奖状XLS+"), 100000)});
        // A null coupon list counts as no coupons.
        server->replyOk(kCoupons, page(QJsonValue::Null));
        tap(c->retryQuoteButton);
        QTRY_VERIFY_WITH_TIMEOUT(!c->retryQuoteButton->isVisible(), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(c->couponLabel->text(), QStringLiteral("无可用优惠券"), 3000);
        // The retry asked for the quote a second time.
        QCOMPARE(server->count(kQuote), 2);
        server->replyOk(kOrder, 7);
        tap(c->commitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        QCOMPARE(server->last(kOrder).json.value(QStringLiteral("salesPlaneMdlList")).toArray().size(), 3);
    }

    void aLostQuoteCanBeAskedAgain()
    {
        // The quote's reply is set to fail with Failure::Html500.
        server->fail(kQuote, Failure::Html500);
        VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        QSignalSpy ended(client, &VQDownloadManager::requestEnded);
        auto *c = open();
        // Read right after open, so it is the id of the quote request. The wait below matches it
        // against each requestEnded signal.
        const quint64 quote = client->lastRequestId();
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(ended.begin(), ended.end(),
                                             [quote](const QList<QVariant> &a) { return a.at(0).value<quint64>() == quote; }),
                                 5000);
        // Once the request is over its failure tip is still the one shown (the screen's own end
        // of the quote leaves the overlay alone), and the quote counts as failed; the clock
        // does not move.
        QCOMPARE(env->tipText(), QStringLiteral("网络错误，请重试"));
        QVERIFY(c->superBackgroundScrollview->isVisible());
        QVERIFY(c->retryQuoteButton->isVisible());
    }

    void contactChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("tip"); // empty: the order is sent
        QTest::newRow("both empty") << QString() << QString() << QStringLiteral("请填写联系人、联系手机");
        QTest::newRow("phone empty") << QStringLiteral("王") << QString() << QStringLiteral("请填写联系手机");
        QTest::newRow("17 characters") << QStringLiteral("一二三四五六七八九十一二三四五六七") << QStringLiteral("13800138000")
                                       << QStringLiteral("联系人不能超过16个字");
        QTest::newRow("16 characters") << QStringLiteral("一二三四五六七八九十一二三四五六") << QStringLiteral("13800138000")
                                       << QString();
        QTest::newRow("landline with hyphen") << QStringLiteral("王") << QStringLiteral("010-62345678") << QString();
        QTest::newRow("landline") << QStringLiteral("王") << QStringLiteral("02162345678") << QString();
        // Five digits are neither a mobile nor a landline number.
        QTest::newRow("neither") << QStringLiteral("王") << QStringLiteral("12345") << QStringLiteral("请填写正确的联系手机");
    }
    void contactChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, tip);
        auto *c = ready();
        c->contactPeopleTextField->setText(name);
        c->contactPhoneTextField->setText(phone);
        server->replyOk(kOrder, 5);
        tap(c->commitButton);
        // When a tip is expected, no order may arrive within the wait.
        if (!tip.isEmpty()) {
            QCOMPARE(env->tipText(), tip);
            QTest::qWait(30);
            QCOMPARE(server->count(kOrder), 0);
            return;
        }
        QVERIFY(server->waitForRequests(kOrder, 1));
        QCOMPARE(server->last(kOrder).json.value(QStringLiteral("contactCellPhone")).toString(), phone);
    }

    void aVisitorGoesThroughTheMemberGate()
    {
        zrPersonalInfomation::sharedPersonalInfomation()->reset();
        server->replyOk(kQuote, QJsonArray{quote(QStringLiteral("a"), 1000)});
        auto *c = open();
        QTRY_VERIFY_WITH_TIMEOUT(c->superBackgroundScrollview->isVisible(), 3000);
        QCOMPARE(server->count(kCoupons), 0); // nobody to ask for
        QVERIFY(!c->isLogin());
        QCOMPARE(c->contactPhoneTextField->text(), QString());

        // Follow with an empty phone: only the gate runs.
        server->replyOk(kCheckRegister, false);
        tap(c->careLegButton);
        QVERIFY(server->waitForRequests(kCheckRegister, 1));
        QCOMPARE(server->last(kCheckRegister).json.value(QStringLiteral("cellPhone")).toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQRegisterAndFoundPasswordViewController *>(top(*env)), 3000);
        env->nav()->popViewController(false);
        flushDeletes();

        c->contactPeopleTextField->setText(QStringLiteral("李女士"));
        c->contactPhoneTextField->setText(QStringLiteral("13900139000"));
        // check_register answers true this time, and the login screen opens with the typed phone
        // filled in.
        server->replyOk(kCheckRegister, true);
        tap(c->commitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        auto *login = qobject_cast<VQLoginViewController *>(top(*env));
        QCOMPARE(login->loginString, QStringLiteral("13900139000"));
        logIn(QStringLiteral("13900139000"));
        // logIn makes the fixture a member with that phone before the delegate is told of the
        // login.
        login->delegate()->didLoginedWithAccessToken(QStringLiteral("t"));
        env->nav()->popViewController(false);
        flushDeletes();
        QCOMPARE(env->tipText(), QStringLiteral("登录成功，请提交"));
        QCOMPARE(server->count(kOrder), 0); // nothing is resubmitted by itself
        server->replyOk(kOrder, 12);
        tap(c->commitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
    }

    void followTheLegs()
    {
        auto *c = ready();
        server->replyOk(kCareLegs, QJsonValue::Null);
        tap(c->careLegButton);
        // The following tip shows while the request is out.
        QCOMPARE(env->tipText(), QStringLiteral("关注中..."));
        QVERIFY(server->waitForRequests(kCareLegs, 1));
        QJsonObject body = server->last(kCareLegs).json;
        body.remove(QStringLiteral("accessToken"));
        // Following sends only the pair of airport ids of each leg.
        QCOMPARE(body, (QJsonObject{{QStringLiteral("carelegsList"),
                                     QJsonArray{QJsonObject{{QStringLiteral("takeOffAptId"), QStringLiteral("1")},
                                                            {QStringLiteral("destAptId"), QStringLiteral("9")}},
                                                QJsonObject{{QStringLiteral("takeOffAptId"), QStringLiteral("9")},
                                                            {QStringLiteral("destAptId"), QStringLiteral("1")}}}}}));
        QTRY_VERIFY_WITH_TIMEOUT(env->alert(), 3000);
        QCOMPARE(env->alert()->message(), QStringLiteral("关注成功，如您所关注航段有特价信息，我们会第一时间消息通知您。"));
    }

    void submitFailures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QString>("tip");
        // Code 501 is an expired session, and the tip asks to log in again.
        QTest::newRow("expired") << 501 << QJsonValue(QJsonValue::Null) << QStringLiteral("登录失效，请重新登录");
        QTest::newRow("refused") << 300 << QJsonValue(QStringLiteral("优惠券不可用")) << QStringLiteral("优惠券不可用");
        // A refusal with no message falls back to the unknown-error tip.
        QTest::newRow("no text") << 300 << QJsonValue(QJsonValue::Null) << QStringLiteral("未知错误");
    }
    void submitFailures()
    {
        QFETCH(int, code);
        QFETCH(QJsonValue, message);
        QFETCH(QString, tip);
        auto *c = ready();
        server->replyError(kOrder, code, message);
        tap(c->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(opened.count, 0);
        // Only the expired session leaves the navigation at its root.
        if (code == 501)
            QCOMPARE(top(*env), env->root());
    }

    void aSecondTapWhileSendingSendsOneOrder()
    {
        auto *c = ready();
        // Hold keeps the first order open, so the second tap falls while it is still being sent.
        server->fail(kOrder, Failure::Hold);
        tap(c->commitButton);
        tap(c->commitButton);
        QVERIFY(server->waitForHeld(kOrder, 1));
        QTest::qWait(50);
        // Still one request after 50 ms, so the second tap sent nothing.
        QCOMPARE(server->count(kOrder), 1);
    }

    void aRefusedConnectionGivesTheButtonBackAtOnce()
    {
        auto *c = ready();
        // The base address is switched to one that refuses connections, so the order fails at once
        // with the network tip.
        useBaseUrl(refusingBaseUrl());
        tap(c->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("网络请求失败，请检查网络设置"), 3000);
        useServer(*server);
        server->replyOk(kOrder, 7);
        tap(c->commitButton); // the clock has not moved
        QVERIFY(server->waitForRequests(kOrder, 1));
        QTRY_COMPARE_WITH_TIMEOUT(opened.count, 1, 3000);
    }

    // A screen reader gets the coupon row as one button with what it shows, and each coupon
    // of the chooser as the card's texts, checked while ticked; with no coupon to choose, the
    // row is a text.
    void couponsReadOutAsShown()
    {
        auto *c = ready();
        // readOut gives the role and then the name. The coupon row's name joins its title and the
        // label's text.
        QCOMPARE(readOut(c->couponView), QStringLiteral("Button \"优惠券，点击选择优惠券\""));
        tap(c->couponView);
        auto *chooser = qobject_cast<VQSelectCouponViewController *>(top(*env));
        QVERIFY(chooser);
        tap(static_cast<VQSelectCouponCell *>(chooser->tableView->cellForRow({0, 1}))->cellButton);
        for (int row : {0, 1}) {
            auto *cell = static_cast<VQSelectCouponCell *>(chooser->tableView->cellForRow({0, row}));
            const QStringList shown = {cell->tPriceLabel->text(), cell->tNameLabel->text(), cell->tContentLabel->text(),
                                       cell->tTimeLabel->text()};
            QVERIFY(shown.at(1).startsWith(QStringLiteral("包机券")));
            // Each coupon reads as a check box named by its four card texts joined. Only row 1,
            // the one tapped, is checked.
            QCOMPARE(readOut(cell->cellButton), QStringLiteral("CheckBox \"%1\" %2")
                                                    .arg(shown.join(QStringLiteral("，")),
                                                         row == 1 ? QStringLiteral("checked") : QStringLiteral("unchecked")));
        }
        tap(chooser->enterButton);
        flushDeletes();
        QCOMPARE(readOut(c->couponView), QStringLiteral("Button \"优惠券，最高抵扣¥5,000\""));

        // A single null quote leaves no coupon to choose, so this second confirmation reads its
        // coupon row as static text.
        server->replyOk(kQuote, QJsonArray{quote(QStringLiteral("湾流G450"), QJsonValue::Null)});
        auto *none = open();
        QTRY_VERIFY_WITH_TIMEOUT(none->superBackgroundScrollview->isVisible(), 3000);
        QCOMPARE(readOut(none->couponView), QStringLiteral("StaticText \"优惠券，无可用优惠券\""));
    }
};

QTEST_MAIN(TestCharterCommit)
#include "tst_charter_commit.moc"
