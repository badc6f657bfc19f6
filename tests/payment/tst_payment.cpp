// The online payment screen against the stand-in server and the wallet stand-in: the amount
// due, the member gate, the server's check, the signed order handed to the wallet, the
// wallet's answers (by completion or by URL), the record, and one payment per order.
#include "PaymentKit.h"
#include "ScreenReader.h"

#include "Log.h"
#include "LogoutCounter.h"
#include "MoneyCases.h"
#include "NavigationController.h"
#include "NewGongScreens.h"
#include "Paths.h"
#include "UserDefaults.h"
#include "VQBaseViewController.h"
#include "VQCanceOrderDetailsViewController.h"
#include "VQDealOrderDetailsViewController.h"
#include "VQDownloadManager.h"
#include "VQLoginViewController.h"
#include "VQOnlinePaymentViewController.h"
#include "VQOrderScreens.h"
#include "VQPageBrowser.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQRegisterDelegateViewController.h"
#include "WalletApp.h"
#include "WalletOrder.h"
#include "zrPersonalInfomation.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTest>

using namespace vqtest;

namespace {
// The server paths the tests answer, count and inspect: kRead loads the order, kCheck is asked
// before the wallet is given anything, kRecord receives the payment record after a 9000 answer,
// kList is the payment list read by the order detail, and kRegistered is asked by the member gate
// when a guest taps pay.
const QString kRead = QStringLiteral("member/query_wrtyorder");
const QString kCheck = QStringLiteral("common/check_orderpayment");
const QString kRecord = QStringLiteral("common/add_orderpaymentdetail");
const QString kList = QStringLiteral("common/query_orderpaymentdetail_list");
const QString kRegistered = QStringLiteral("member/check_register");

// Every test uses the same process-wide wallet service, so init() resets it; otherwise orders()
// and any pending question would carry over from the previous test.
platform::WalletApp &wallet()
{
    return platform::WalletApp::defaultService();
}

// The value of a key="value" pair of the wallet's string.
QString pairValue(const QString &order, const QString &key)
{
    // The key is escaped, so any regex characters in it match literally. It is anchored to the
    // start of the string or an '&', so a key cannot match the tail of a longer one. The value
    // runs to the next quote: for `a="1"&total_fee="4999.50"` and key total_fee the result is
    // "4999.50". When the key is absent, captured(1) is an empty string.
    const QRegularExpression re(QStringLiteral("(?:^|&)%1=\"([^\"]*)\"").arg(QRegularExpression::escape(key)));
    return re.match(order).captured(1);
}
} // namespace

// Shared by every test: one RSA key created for the whole run, and the payment screen under test.
// ServerFixture supplies server, env and the helper calls.
class TestPayment : public QObject, public ServerFixture
{
    Q_OBJECT

    EVP_PKEY *m_key = nullptr;
    // Held in a QPointer so that tests can check screen.isNull() after the screen has been popped
    // and its deferred deletion has run through flushDeletes().
    QPointer<VQOnlinePaymentViewController> screen;

    // A null key means the run's generated key, in base64 PKCS#8 form. A non-null empty key such
    // as QString(QLatin1String("")) is passed on as empty. The "no key" row depends on this
    // difference, while QString() rows fall back to the real key.
    void settings(const QString &partner = kPartner, const QString &seller = kSeller, const QString &key = {})
    {
        usePaymentSettings(env->dataDir(), server->baseUrl(), partner, seller, key.isNull() ? pkcs8Base64(m_key) : key);
    }

    // Opens the screen for one order and returns only after its read has been answered and
    // handled. It waits for the request count to drain both before and after the push.
    void open(qint64 id, const QJsonObject &order)
    {
        // An order detail left just before may still be reading the same paths: its late
        // answers would be taken for this screen's.
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
        // The reply is set before the push because the screen reads the order as soon as it is
        // shown.
        server->replyOk(kRead, order);
        // The wait below compares against this baseline rather than an absolute count, because
        // kRead counts accumulate within a test (for example, the second screen in
        // methodAndReadinessComeBeforeTheCheck).
        const int reads = server->count(kRead);
        screen = new VQOnlinePaymentViewController;
        screen->setTitle(QStringLiteral("在线支付"));
        screen->orderID = id;
        env->push(screen);
        // Requiring the overlay to be gone as well as the read to be counted means the answer has
        // been handled, not just sent.
        QTRY_VERIFY_WITH_TIMEOUT(server->count(kRead) == reads + 1 && !env->overlayVisible(), 10000);
        // The read's handling may start further requests. Letting them finish keeps their answers
        // from landing in the middle of the test's taps.
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
    }

    // Taps pay and lets the wallet's question appear.
    void payUntilWallet()
    {
        // Counting from the current size lets this be called again after a failed payment, when
        // the wallet already holds an order from the first attempt.
        const int before = int(wallet().orders().size());
        tap(screen->confirmButton);
        QTRY_COMPARE_WITH_TIMEOUT(int(wallet().orders().size()), before + 1, 10000);
    }

    // After 9000 the record goes out; once it is answered, the detail opens when the success
    // tip has had its second.
    void recordAnsweredThenDetailOpens()
    {
        // Exactly one record is expected per successful payment.
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kRecord), 1, 10000);
        // The record's answer must be handled before the clock is advanced. Otherwise the 1000 ms
        // would start before the detail is scheduled.
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
        // 1000 ms is the success tip's time; paidInFullThenRecordedAndDetailOpens shows that the
        // detail is not open at 990 ms but is at 1000 ms.
        env->advance(1000);
    }

    // The wallet stand-in's answer: "支付" (index 1) or "取消" (0).
    void answerWallet(bool pay)
    {
        // Matching on the object name means another alert, such as the back confirmation, is not
        // taken for the wallet's question.
        QTRY_VERIFY_WITH_TIMEOUT(env->alert() && env->alert()->objectName() == QLatin1String("walletPayOverlay"), 10000);
        // Button 1 is pay and button 0 is cancel. In walletAnswers, every status other than 9000
        // is produced by tapping cancel.
        env->alert()->tapButton(pay ? 1 : 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerNewGongScreens();
        registerOrderScreens();
        // One 1024-bit key for the whole run. settings() hands it to the app, verifies() checks
        // the handed-over signature against it, and cleanupTestCase frees it before stopping the
        // fixture.
        m_key = EVP_RSA_gen(1024);
    }
    void cleanupTestCase()
    {
        EVP_PKEY_free(m_key);
        stopFixture();
    }
    // Order per test: a clean fixture, a clean wallet, a logged-in member, then payment settings
    // with the run's key. Settings come after logIn, so they are written into the freshly reset
    // data directory.
    void init()
    {
        resetFixture();
        wallet().reset();
        logIn();
        settings();
        // Every test gets a payment-list answer, so that an order detail opened after paying has
        // its list read answered.
        server->replyOk(kList, payments(QJsonValue::Null, 1));
    }

    // Rows trace the amount rule. A price of 5000 or less is paid in full (type 1) to the cent:
    // "4,999.50" gives 499950 cents, and the label repeats the price after "RMB". Anything above
    // 5000, even 5000.50, is a deposit (type 20) of exactly 500000 cents, with the notice shown. A
    // null price or unit gives 0 cents, type 0, "RMB --", and the notice is still shown.
    void amountDue_data()
    {
        QTest::addColumn<QJsonValue>("unit");
        QTest::addColumn<QJsonValue>("price");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("noticeShown");
        QTest::addColumn<QString>("label");
        const QJsonValue rmb(QStringLiteral("RMB"));
        QTest::newRow("5,000 in full") << rmb << QJsonValue(QStringLiteral("5,000")) << qint64(500000) << 1 << false
                                       << QStringLiteral("RMB5,000");
        QTest::newRow("4999.50 to the cent") << rmb << QJsonValue(QStringLiteral("4,999.50")) << qint64(499950) << 1
                                             << false << QStringLiteral("RMB4,999.50");
        QTest::newRow("5,001 deposit") << rmb << QJsonValue(QStringLiteral("5,001")) << qint64(500000) << 20 << true
                                       << QStringLiteral("定金 RMB5000.00");
        QTest::newRow("5000.50 deposit") << rmb << QJsonValue(QStringLiteral("5000.50")) << qint64(500000) << 20
                                         << true << QStringLiteral("定金 RMB5000.00");
        // A numeric JSON price (12000.5) is accepted like the formatted strings.
        QTest::newRow("12000.50 deposit") << rmb << QJsonValue(12000.5) << qint64(500000) << 20 << true
                                          << QStringLiteral("定金 RMB5000.00");
        QTest::newRow("null price") << rmb << QJsonValue(QJsonValue::Null) << qint64(0) << 0 << true
                                    << QStringLiteral("RMB --");
        QTest::newRow("null unit") << QJsonValue(QJsonValue::Null) << QJsonValue(QStringLiteral("800")) << qint64(0)
                                   << 0 << true << QStringLiteral("RMB --");
    }
    void amountDue()
    {
        QFETCH(QJsonValue, unit);
        QFETCH(QJsonValue, price);
        QFETCH(qint64, cents);
        QFETCH(int, type);
        QFETCH(bool, noticeShown);
        QFETCH(QString, label);
        QJsonObject order = experienceOrder(57, price);
        // The unit is overwritten after the order is built, so the null-unit row can keep a valid
        // price.
        order.insert(QStringLiteral("basicPriceUnitCode"), unit);
        open(57, order);
        // QTRY because the amount is set when the read's answer is handled.
        QTRY_COMPARE_WITH_TIMEOUT(screen->amountCents(), cents, 10000);
        QCOMPARE(screen->paymentType(), type);
        QCOMPARE(screen->helpTextView->isVisible(), noticeShown);
        QCOMPARE(screen->basicPriceLab->text(), label);
        // The notice's text is checked in every row, shown or hidden, so its first sentence does
        // not depend on the price.
        QVERIFY(screen->helpTextView->toPlainText().startsWith(QStringLiteral("请您支付定金RMB5000。")));
        // The order id travels in the read's JSON body.
        QCOMPARE(server->last(kRead).json.value(QStringLiteral("id")).toInteger(), 57);
    }

    // One money reader: each order price as total_fee pays it, shown as sent beside it; a
    // refused price shows no amount, asks nothing and hands the wallet nothing.
    void moneyTable_data() { addMoneyRows(); }
    // An empty yuan column marks a price the screen refuses. For the other rows, sent is the label
    // text after "RMB" and yuan is the expected total_fee.
    void moneyTable()
    {
        QFETCH(QJsonValue, price);
        QFETCH(QString, sent);
        QFETCH(QString, yuan);
        server->replyOk(kCheck, 1);
        open(58, experienceOrder(58, price));
        if (yuan.isEmpty()) {
            QCOMPARE(screen->basicPriceLab->text(), QStringLiteral("RMB --"));
            QCOMPARE(screen->amountCents(), 0);
            tap(screen->confirmButton);
            // 300 ms gives a check request time to go out, so the zero count below means none was
            // sent.
            env->advance(300);
            QCOMPARE(server->count(kCheck), 0);
            QCOMPARE(wallet().orders().size(), 0);
            return;
        }
        QCOMPARE(screen->basicPriceLab->text(), QStringLiteral("RMB") + sent);
        payUntilWallet();
        // Only total_fee is compared here; the other pairs are checked in
        // paidInFullThenRecordedAndDetailOpens.
        QCOMPARE(pairValue(wallet().orders().last(), QStringLiteral("total_fee")), yuan);
    }

    // Sign-up's road ends here: the check, the signed order, 9000, the record, the order's own detail.
    void paidInFullThenRecordedAndDetailOpens_data()
    {
        // fee is total_fee as handed to the wallet, and recorded is paymentAmount in the record.
        // stateAfter is passed as the order's state and decides which detail opens: 30 gives the
        // deal detail and 20 gives the cancel detail. For "12,000", both fee and record carry the
        // 5000 deposit.
        QTest::addColumn<QJsonValue>("price");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<double>("recorded");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stateAfter");
        QTest::newRow("full, cents") << QJsonValue(QStringLiteral("4,999.50")) << QStringLiteral("4999.50") << 4999.5
                                     << 1 << 30;
        QTest::newRow("deposit") << QJsonValue(QStringLiteral("12,000")) << QStringLiteral("5000.00") << 5000.0 << 20
                                 << 20;
    }
    void paidInFullThenRecordedAndDetailOpens()
    {
        QFETCH(QJsonValue, price);
        QFETCH(QString, fee);
        QFETCH(double, recorded);
        QFETCH(int, type);
        QFETCH(int, stateAfter);
        server->replyOk(kCheck, 1);
        server->replyOk(kRecord, QJsonValue::Null);
        // Reached as from the sign-up: the experience list is the stack's second screen.
        auto *list = new VQBaseViewController;
        // Two screens are pushed below the payment screen. Back later lands on this one, skipping
        // the screen pushed after it.
        env->push(list);
        env->push(new VQBaseViewController);
        // The id is above the 32-bit range, so every id comparison reads it with toInteger(), not
        // toInt().
        open(9000000001LL, experienceOrder(9000000001LL, price, stateAfter));
        payUntilWallet();
        QCOMPARE(server->last(kCheck).json.value(QStringLiteral("id")).toInteger(), 9000000001LL);
        // Type 7 is the same orderType the record carries further down.
        QCOMPARE(server->last(kCheck).json.value(QStringLiteral("type")).toInt(), 7);
        QCOMPARE(wallet().lastScheme(), QStringLiteral("marovinKuvoAlipay"));

        const QString handed = wallet().orders().last();
        // The handed string is the order, then &sign="...", then &sign_type="RSA" last. The
        // signature covers exactly the text before &sign.
        const qsizetype at = handed.indexOf(QLatin1String("&sign=\""));
        QVERIFY(at > 0);
        const QString order = handed.left(at);
        QVERIFY(handed.endsWith(QLatin1String("\"&sign_type=\"RSA\"")));
        QCOMPARE(pairValue(order, QStringLiteral("total_fee")), fee);
        QCOMPARE(pairValue(order, QStringLiteral("partner")), kPartner);
        QCOMPARE(pairValue(order, QStringLiteral("seller_id")), kSeller);
        // The trade number ends with the full order id, 9000000001.
        QCOMPARE(pairValue(order, QStringLiteral("out_trade_no")), QStringLiteral("WR20261214009000000001"));
        // The notify URL is the server's base URL plus a fixed prefix and the check path.
        QCOMPARE(pairValue(order, QStringLiteral("notify_url")),
                 server->baseUrl() + QStringLiteral("/tq.intg.vq.app/common/check_orderpayment"));
        // Fails if any byte of the order part differs from what was signed, or if it was signed
        // with a key other than m_key.
        QVERIFY(verifies(m_key, order, pairValue(handed, QStringLiteral("sign"))));
        // The wallet shows what it pays, and to whom, before the member answers.
        QTRY_VERIFY_WITH_TIMEOUT(env->alert(), 10000);
        // Both the amount and the seller come from the same values checked in the order pairs
        // above.
        QCOMPARE(env->alert()->message(), QStringLiteral("确认付款\n商品：万人体验·三亚湾流G450海岛之旅\n金额：¥%1\n收款方：%2")
                                              .arg(fee, kSeller));

        answerWallet(true);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("恭喜您，支付成功"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kRecord), 1, 10000);
        // The record's answer must be handled before timing the tip, as in
        // recordAnsweredThenDetailOpens.
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
        // The tip keeps its time: the detail, with its loading display, opens after it.
        env->advance(990);
        QCOMPARE(env->tipText(), QStringLiteral("恭喜您，支付成功"));
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(screen.data()));
        env->advance(10);
        // The record body is read only now, after the request is known to have been sent.
        const QJsonObject body = server->last(kRecord).json;
        QCOMPARE(body.value(QStringLiteral("id")).toInteger(), 9000000001LL);
        QCOMPARE(body.value(QStringLiteral("orderType")).toInt(), 7);
        // Full payment records 4999.5, the deposit records 5000.0, matching the fee string as a
        // number.
        QCOMPARE(body.value(QStringLiteral("paymentAmount")).toDouble(), recorded);
        QCOMPARE(body.value(QStringLiteral("paymentType")).toInt(), type);
        QCOMPARE(body.value(QStringLiteral("paymentMethod")).toInt(), 50);
        QCOMPARE(body.value(QStringLiteral("paymentMan")).toString(), QStringLiteral("王小明"));
        QCOMPARE(body.value(QStringLiteral("paymentAmountUnit")).toInt(), 1);
        // These two fields must be left out of the record entirely, not sent empty.
        QVERIFY(!body.contains(QStringLiteral("paymentAccount")) && !body.contains(QStringLiteral("remark")));
        // The experience order's own detail, chosen by its state, never the mall's.
        if (stateAfter == 30)
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQDealOrderDetailsViewController *>(top(*env)), 10000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQCanceOrderDetailsViewController *>(top(*env)), 10000);
        // The detail reads the same order path with the same id.
        QTRY_COMPARE_WITH_TIMEOUT(server->last(kRead).json.value(QStringLiteral("id")).toInteger(), 9000000001LL, 10000);

        // Back on the payment screen the order shows as paid: nothing to pay again, no
        // question about cancelling a payment that is done, and back leaves for the list.
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
        env->nav()->popViewController(false);
        // Deletion is deferred; flushing runs it before the screen's state is checked.
        flushDeletes();
        env->advance(1000);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(screen.data()));
        // The button text tells which kind of payment was made and stays disabled, so the order
        // cannot be paid twice.
        QCOMPARE(screen->confirmButton->text(), type == 20 ? QStringLiteral("定金已支付") : QStringLiteral("已支付"));
        QVERIFY(!screen->confirmButton->isEnabled());
        tap(screen->leftButton);
        // With the order paid, back does not ask about cancelling.
        QVERIFY(!env->alert());
        env->advance(1000);
        flushDeletes();
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(list));
        // The payment screen was deleted after back, so the QPointer is now null.
        QVERIFY(screen.isNull());
    }

    // Completion rows answer through the wallet's question. URL rows send a resultStatus query;
    // status 0 sends no query at all, and that also counts as failure.
    void walletAnswers_data()
    {
        QTest::addColumn<bool>("byUrl");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tip");
        QTest::newRow("9000") << false << 9000 << QStringLiteral("恭喜您，支付成功");
        QTest::newRow("6001") << false << 6001 << QStringLiteral("使用支付宝支付失败");
        QTest::newRow("url 9000") << true << 9000 << QStringLiteral("恭喜您，支付成功");
        QTest::newRow("url 4000") << true << 4000 << QStringLiteral("使用支付宝支付失败");
        QTest::newRow("url without status") << true << 0 << QStringLiteral("使用支付宝支付失败");
    }
    void walletAnswers()
    {
        QFETCH(bool, byUrl);
        QFETCH(int, status);
        QFETCH(QString, tip);
        server->replyOk(kCheck, QStringLiteral("1"));
        server->replyOk(kRecord, QJsonValue::Null);
        open(58, experienceOrder(58, QStringLiteral("2,999")));
        payUntilWallet();
        if (byUrl) {
            // With status 0, the URL is just the scheme and path, with no query.
            const QString query = status ? QStringLiteral("?resultStatus=%1").arg(status) : QString();
            bool completionHeard = false;
            // The URL goes to the wallet service with its own callback. Because a payment is in
            // progress, the result goes to the screen and this callback is not called.
            wallet().processOrderWithPaymentResult(QUrl(QStringLiteral("marovinKuvoAlipay://safepay/") + query),
                                                   [&](const QVariantMap &) { completionHeard = true; });
            QVERIFY(!completionHeard); // the payment in progress took it
        } else {
            answerWallet(status == 9000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 10000);
        // The extra 500 ms lets a record request go out, so a count of zero afterwards holds for
        // the failing rows.
        env->advance(500);
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kRecord), status == 9000 ? 1 : 0, 10000);
        if (status != 9000) {
            QCOMPARE(top(*env), static_cast<platform::ViewController *>(screen.data()));
            // A failed payment may be tried again.
            env->advance(2000);
            payUntilWallet();
        }
    }

    void oneWalletPaymentAtATime()
    {
        // Hold keeps the check request open until it is released, so the second tap happens while
        // the first check is pending.
        server->fail(kCheck, Failure::Hold);
        open(59, experienceOrder(59, QStringLiteral("2,999")));
        tap(screen->confirmButton);
        QVERIFY(server->waitForHeld(kCheck, 1));
        tap(screen->confirmButton);
        env->advance(300);
        // Only one check was sent for two taps.
        QCOMPARE(server->heldCount(kCheck), 1);
        // Releasing the held check with result 1 lets the first tap go on to the wallet.
        server->releaseOne(kCheck, StandInServer::envelope(200, QJsonValue::Null, 1));
        QTRY_COMPARE_WITH_TIMEOUT(wallet().orders().size(), 1, 10000);
        // While the wallet asks, further taps hand nothing over.
        server->replyOk(kCheck, 1);
        tap(screen->confirmButton);
        tap(screen->confirmButton);
        env->advance(500);
        QCOMPARE(server->count(kCheck), 1);
        QCOMPARE(wallet().orders().size(), 1);
    }

    void checkResult_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("opens");
        // ok wraps r as the result of a code-200 reply.
        const auto ok = [](const QJsonValue &r) { return StandInServer::envelope(200, QJsonValue::Null, r); };
        QTest::newRow("1") << ok(1) << true;
        QTest::newRow("text 1") << ok(QStringLiteral("1")) << true;
        QTest::newRow("0") << ok(0) << false;
        QTest::newRow("2") << ok(2) << false;
        QTest::newRow("null") << ok(QJsonValue::Null) << false;
        // A reply with a resultCode but no result at all.
        QTest::newRow("missing") << QJsonObject{{QStringLiteral("resultCode"), 200}} << false;
        // Only result 1 or "1" opens the wallet, whatever the resultCode, so a 400 reply carrying
        // 1 still opens it. 0, 2, null and a missing result all show the stock tip.
        QTest::newRow("refused with 1") << StandInServer::envelope(400, QStringLiteral("x"), 1) << true;
    }
    void checkResult()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, opens);
        server->reply(kCheck, reply);
        open(60, experienceOrder(60, QStringLiteral("800")));
        tap(screen->confirmButton);
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kCheck), 1, 10000);
        if (opens) {
            QTRY_COMPARE_WITH_TIMEOUT(wallet().orders().size(), 1, 10000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("库存不足,支付失败!"), 10000);
            QCOMPARE(wallet().orders().size(), 0);
        }
    }

    // A guest cannot read the order yet: the gate comes first (before the method check), and
    // the order loads once the member is back logged in or registered, under the gate's tip.
    void gateComesBeforeTheMethodThenTheOrderLoads_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("tip");
        QTest::newRow("registered phone logs in") << true << QStringLiteral("登录成功，请提交");
        QTest::newRow("new phone registers") << false << QStringLiteral("注册成功，请提交");
    }
    void gateComesBeforeTheMethodThenTheOrderLoads()
    {
        QFETCH(bool, registered);
        QFETCH(QString, tip);
        // Clearing the token makes the member a guest, so the screen shows the login tip instead
        // of reading the order.
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken.clear();
        server->replyOk(kRegistered, registered);
        server->replyOk(kRead, experienceOrder(61, QStringLiteral("800")));
        server->replyOk(QStringLiteral("member/register"), QJsonValue::Null);
        server->replyOk(QStringLiteral("member/login"), QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("tok-9")},
                                                                    {QStringLiteral("name"), QJsonValue::Null},
                                                                    {QStringLiteral("email"), QJsonValue::Null}});
        server->replyOk(kCheck, 1);
        screen = new VQOnlinePaymentViewController;
        screen->orderID = 61;
        env->push(screen);
        QCOMPARE(env->tipText(), QStringLiteral("您还没有登录，请先登录！"));
        // 1500 ms lets the login tip pass before the taps.
        env->advance(1500);
        // The method is deselected before pay is tapped. Reaching login or register anyway shows
        // that the gate is checked before the method.
        tap(screen->xuanzeButton); // deselected
        QCOMPARE(screen->zfbqrImageView->property("highlighted").toBool(), false);
        tap(screen->confirmButton);
        if (registered) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 10000);
            // While the login screen is up, nothing has been checked.
            QCOMPARE(server->count(kCheck), 0);
            auto *login = qobject_cast<VQLoginViewController *>(top(*env));
            typeInto(login->loginNameTextField, QStringLiteral("13800138000"));
            typeInto(login->passwordTextField, QStringLiteral("secret1"));
            tap(login->loginButton);
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 10000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQRegisterAndFoundPasswordViewController *>(top(*env)), 10000);
            auto *reg = qobject_cast<VQRegisterAndFoundPasswordViewController *>(top(*env));
            QCOMPARE(reg->title(), QStringLiteral("注册"));
            typeInto(reg->cellPhoneTextField, QStringLiteral("13912345678"));
            typeInto(reg->validateCodeTextField, QStringLiteral("2468"));
            typeInto(reg->passwordTextField, QStringLiteral("newpass1"));
            // The agreement tick must be set, or commit would not go through.
            tap(reg->isReadFlagImageView);
            tap(reg->commitButton);
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(screen.data()), 10000);
        }
        env->advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(screen.data()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 10000);
        // The order is read again without a loading display: the tip stays for its time.
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kRead), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(screen->amountCents(), qint64(80000), 10000);
        // No loading display replaced the tip while the order was read.
        QCOMPARE(env->tipText(), tip);
        env->advance(900);
        QCOMPARE(env->tipText(), tip);
        // Coming back from the gate does not continue the earlier tap.
        QCOMPARE(server->count(kCheck), 0); // nothing is paid without a new tap
        env->advance(1500);
        tap(screen->confirmButton);
        // The method is still deselected from before the gate, so this tap stops at the method
        // tip.
        QCOMPARE(env->tipText(), QStringLiteral("请选择支付方式"));
        tap(screen->xuanzeButton);
        // 1500 ms lets the method tip pass before paying.
        env->advance(1500);
        payUntilWallet();
    }

    void methodAndReadinessComeBeforeTheCheck()
    {
        open(62, experienceOrder(62, QStringLiteral("800")));
        // The method and its tick read as chosen, as the tick shows it.
        QCOMPARE(readOut(screen->xuanzeButton), QStringLiteral("CheckBox \"支付宝支付\" checked"));
        QCOMPARE(readOut(screen->zfbqrImageView), QStringLiteral("CheckBox \"支付宝支付\" checked"));
        tap(screen->zfbqrImageView);
        QCOMPARE(readOut(screen->xuanzeButton), QStringLiteral("CheckBox \"支付宝支付\" unchecked"));
        QCOMPARE(readOut(screen->zfbqrImageView), QStringLiteral("CheckBox \"支付宝支付\" unchecked"));
        tap(screen->confirmButton);
        QCOMPARE(env->tipText(), QStringLiteral("请选择支付方式"));
        tap(screen->xuanzeButton);
        QVERIFY(screen->isWalletChosen());
        // An order without its code cannot be paid.
        server->replyOk(kRead, with(experienceOrder(63, QStringLiteral("800")), QStringLiteral("channelOrderCode"),
                                    QJsonValue::Null));
        auto *second = new VQOnlinePaymentViewController;
        second->orderID = 63;
        env->push(second);
        // The first screen's read plus this one.
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kRead), 2, 10000);
        // Its answer handled (it takes the loading display down), the tap's tip is the last.
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
        // Lets earlier tips expire, so the tip checked next comes from the tap.
        env->advance(1500);
        tap(second->confirmButton);
        QCOMPARE(env->tipText(), QStringLiteral("订单信息未加载，暂不能支付"));
        // 300 ms gives a check request time to go out, so the zero count means none was sent.
        env->advance(300);
        QCOMPARE(server->count(kCheck), 0);
    }

    void unusableSettingsOrOrderPayNothing_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expect"); // alert, tip or nothing
        // An empty partner or an empty key gives the settings alert. A quote or line break in the
        // order name gives the tip.
        QTest::newRow("no partner") << QString(QLatin1String("")) << QString() << QString() << "alert";
        QTest::newRow("no key") << kPartner << QString(QLatin1String("")) << QString() << "alert";
        // A non-empty key string whose expected outcome is neither an alert nor a wallet order.
        QTest::newRow("broken key") << kPartner << QStringLiteral("bm90IGEga2V5") << QString() << "nothing";
        // The quote in this name would add a second total_fee pair to the handed order if it were
        // passed through unchanged.
        QTest::newRow("quote in name") << kPartner << QString() << QStringLiteral("体验\"&total_fee=\"0.01") << "tip";
        QTest::newRow("line break in name") << kPartner << QString() << QStringLiteral("体验\n套餐") << "tip";
    }
    void unusableSettingsOrOrderPayNothing()
    {
        QFETCH(QString, partner);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, expect);
        // A QString() key falls back to the run's generated key in settings(); an empty key stays
        // empty.
        settings(partner, kSeller, key);
        server->replyOk(kCheck, 1);
        QJsonObject order = experienceOrder(64, QStringLiteral("800"));
        // An empty name column keeps the order's own name.
        if (!name.isEmpty())
            order.insert(QStringLiteral("name"), name);
        open(64, order);
        tap(screen->confirmButton);
        // In every row the check still goes out. Settings and name are judged only after it
        // answers.
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kCheck), 1, 10000);
        env->advance(100);
        if (expect == QLatin1String("alert")) {
            QTRY_VERIFY_WITH_TIMEOUT(env->alert(), 10000);
            QCOMPARE(env->alert()->title(), QStringLiteral("提示"));
            QCOMPARE(env->alert()->message(), QStringLiteral("缺少partner或者seller或者私钥。"));
            QCOMPARE(env->alert()->buttonTitleAtIndex(0), QStringLiteral("确定"));
        } else if (expect == QLatin1String("tip")) {
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("订单信息含有无法支付的字符，请联系客服"), 10000);
        } else {
            QVERIFY(!env->alert());
        }
        // No row hands the wallet anything.
        QCOMPARE(wallet().orders().size(), 0);
    }

    void recordRefusedOrLost()
    {
        server->replyOk(kCheck, 1);
        // The record is refused with 400; the payment itself was already confirmed by the wallet.
        server->replyError(kRecord, 400, QStringLiteral("记录失败"));
        open(65, experienceOrder(65, QStringLiteral("800"), 20));
        payUntilWallet();
        answerWallet(true);
        // State 20 was passed as the order's state, so the cancel detail is expected.
        recordAnsweredThenDetailOpens();
        // Refused: nothing is said, the order's detail opens.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQCanceOrderDetailsViewController *>(top(*env)), 10000);

        env->nav()->popViewController(false);
        // 2000 ms lets any tip from the first order pass before the second.
        env->advance(2000);
        // Close drops the record's connection, so the request fails instead of being answered.
        server->fail(kRecord, Failure::Close);
        open(66, experienceOrder(66, QStringLiteral("800"), 20));
        payUntilWallet();
        answerWallet(true);
        // The network tip comes within 5000 ms, and no detail opens.
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("网络错误，请重试"), 5000);
        env->advance(1000);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(screen.data()));
        // The wallet paid all the same: nothing more to pay here.
        QVERIFY(!screen->confirmButton->isEnabled());
    }

    // The payment screen's own reads refused: 501 logs the member out and leaves for the home
    // page; another code shows the server's text and pays nothing.
    void refusedReplies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("tip");
        QTest::newRow("order load 501") << kRead << 501 << QStringLiteral("登录失效，请重新登录");
        QTest::newRow("order load refused") << kRead << 400 << QStringLiteral("订单不存在");
        QTest::newRow("gate check 501") << kRegistered << 501 << QStringLiteral("登录失效，请重新登录");
        QTest::newRow("gate check refused") << kRegistered << 400 << QStringLiteral("手机号无效");
    }
    void refusedReplies()
    {
        QFETCH(QString, path);
        QFETCH(int, code);
        QFETCH(QString, tip);
        // Counts logouts during this test only.
        LogoutCounter logouts;
        server->replyOk(kCheck, 1);
        server->replyOk(kRead, experienceOrder(75, QStringLiteral("800")));
        // For 501 rows the server sends a different message, so a match below shows the tip is the
        // app's own text. For the other rows the server's text is the tip.
        server->replyError(path, code, tip == QStringLiteral("登录失效，请重新登录") ? QStringLiteral("过期") : tip);
        if (path == kRegistered) {
            // A guest's order is not read; the gate asks the server at the tap.
            zrPersonalInfomation::sharedPersonalInfomation()->accessToken.clear();
            screen = new VQOnlinePaymentViewController;
            screen->orderID = 75;
            env->push(screen);
            env->advance(1500);
            tap(screen->confirmButton);
            QTRY_COMPARE_WITH_TIMEOUT(server->count(kRegistered), 1, 10000);
        } else {
            screen = new VQOnlinePaymentViewController;
            screen->orderID = 75;
            env->push(screen);
        }
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 10000);
        QCOMPARE(logouts.count, code == 501 ? 1 : 0);
        env->advance(1000);
        flushDeletes();
        if (code == 501) {
            // After a 501 the stack is back at the root and the payment screen has been deleted.
            QCOMPARE(top(*env), env->root());
            QVERIFY(screen.isNull());
        } else {
            QCOMPARE(top(*env), static_cast<platform::ViewController *>(screen.data()));
            QCOMPARE(screen->amountCents(), qint64(0));
            // After a non-501 refusal there is no amount, and a tap sends nothing.
            tap(screen->confirmButton);
            env->advance(300);
        }
        // No row sends a check or hands the wallet an order.
        QCOMPARE(server->count(kCheck), 0);
        QCOMPARE(wallet().orders().size(), 0);
    }

    void backAsksFirstAndExplanationClearsTheDot()
    {
        auto *middle = new VQBaseViewController;
        env->push(middle);
        open(67, experienceOrder(67, QStringLiteral("800")));
        // The red dot on the right button shows before the explanation has been seen.
        QVERIFY(!screen->rightRedFlagImageView->isHidden());
        screen->tapBackButton();
        QVERIFY(env->alert());
        QCOMPARE(env->alert()->message(), QStringLiteral("您确定要取消支付吗 ?"));
        // Button 0 keeps the member on the payment screen.
        env->alert()->tapButton(0);
        env->advance(500);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(screen.data()));

        tap(screen->rightButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQRegisterDelegateViewController *>(top(*env)), 10000);
        // The explanation opens as a viewer of type 9, and opening it stores the zfIsShow default.
        QCOMPARE(qobject_cast<VQRegisterDelegateViewController *>(top(*env))->type, 9);
        QVERIFY(platform::UserDefaults::standard().contains(QStringLiteral("zfIsShow")));
        env->nav()->popViewController(false);
        env->advance(500);
        // The dot hides once the explanation has been seen.
        QVERIFY(screen->rightRedFlagImageView->isHidden());

        screen->tapBackButton();
        // Button 1 confirms and leaves for the screen below.
        env->alert()->tapButton(1);
        env->advance(1000);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(middle));
    }

    // The deposit notice's "帮助" opens the payment explanation, which sends the balance to the
    // hotline: this screen pays the deposit only.
    void noticeHelpTellsWhereTheBalanceIsPaid()
    {
        // 12,000 is above 5000, so the deposit notice is shown.
        open(68, experienceOrder(68, QStringLiteral("12,000")));
        QTRY_VERIFY_WITH_TIMEOUT(screen->helpTextView->isVisible(), 10000);
        QTextCursor word(screen->helpTextView->document());
        // The cursor goes one character into "帮助", using its position in kNoticeText. This relies
        // on the text view's document starting with exactly that text.
        word.setPosition(int(VQOnlinePaymentViewController::kNoticeText.indexOf(QStringLiteral("帮助"))) + 1);
        const QPoint at = screen->helpTextView->cursorRect(word).center();
        // Clicks the centre of that character's rect, so the click lands inside the link word.
        QTest::mouseClick(screen->helpTextView->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQRegisterDelegateViewController *>(top(*env)), 10000);
        auto *viewer = qobject_cast<VQRegisterDelegateViewController *>(top(*env));
        QCOMPARE(viewer->type, 9);
        const QString page = viewer->webView->toPlainText();
        // The page text is printed on failure.
        QVERIFY2(page.contains(QStringLiteral("尾款")) && page.contains(QStringLiteral("客服热线")), qPrintable(page));
    }

    // Left while its order is still being read: the loading display goes with the screen, and
    // the late answer does not bring it back over the screen below.
    void leftWhileReadingTakesTheLoadingAlong()
    {
        auto *middle = new VQBaseViewController;
        env->push(middle);
        server->replyOk(kRead, experienceOrder(69, QStringLiteral("800")));
        // The reply is set but held, so the read stays in flight until release().
        server->fail(kRead, Failure::Hold);
        screen = new VQOnlinePaymentViewController;
        screen->setTitle(QStringLiteral("在线支付"));
        screen->orderID = 69;
        env->push(screen);
        QVERIFY(server->waitForHeld(kRead, 1));
        // The loading display's tip shows while the read is held.
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));

        screen->tapBackButton();
        QVERIFY(env->alert());
        env->alert()->tapButton(1);
        // The deferred deletion runs before the pointer is checked.
        flushDeletes();
        QVERIFY(screen.isNull());
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(middle));
        QVERIFY(!env->overlayVisible());

        // The held answer now arrives after its screen has gone.
        server->release(kRead);
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
        // Gives the late answer a full second to bring the overlay back over the middle screen.
        env->advance(1000);
        QVERIFY(!env->overlayVisible());
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(middle));
    }

    // No partner id, key, signature or access token in any log line of a whole payment, debug
    // lines included (wherever they are written); no contact phone in the screens' own lines
    // (the client's reply previews are masked by the logging layer).
    void theLogKeepsSecretsAndContactsOut()
    {
        // The handler is a captureless lambda so it converts to a QtMessageHandler function
        // pointer. It can therefore only reach static storage, which is why these strings and the
        // previous handler are statics.
        static QString captured;
        static QString screens; // every line but the client's
        captured.clear();
        screens.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &msg) {
            captured += msg + QLatin1Char('\n');
            // Lines from the lcApi category go only into captured. screens holds every other line,
            // so contacts are checked there alone.
            if (QLatin1String(context.category) != QLatin1String(lcApi().categoryName()))
                screens += msg + QLatin1Char('\n');
            // Chaining keeps the previous handler's output while capturing.
            if (previous)
                previous(type, context, msg);
        });
        // Debug output is turned on for the four categories and turned off again before the
        // handler is restored.
        for (const QLoggingCategory *c : {&lcApi(), &lcUi(), &lcPlatform(), &lcSession()})
            const_cast<QLoggingCategory *>(c)->setEnabled(QtDebugMsg, true);
        server->replyOk(kCheck, 1);
        server->replyOk(kRecord, QJsonValue::Null);
        // The detail's list read answers with one payment.
        server->replyOk(kList, payments(QJsonArray{payment(800, 1, 50)}, 3));
        open(68, experienceOrder(68, QStringLiteral("800"), 30));
        payUntilWallet();
        answerWallet(true);
        recordAnsweredThenDetailOpens();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQDealOrderDetailsViewController *>(top(*env)), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kList), 1, 10000);
        env->advance(500);
        for (const QLoggingCategory *c : {&lcApi(), &lcUi(), &lcPlatform(), &lcSession()})
            const_cast<QLoggingCategory *>(c)->setEnabled(QtDebugMsg, false);
        qInstallMessageHandler(previous);
        // Guards against an empty capture: the order read must appear, or the checks below would
        // pass vacuously.
        QVERIFY2(captured.contains(QLatin1String("query_wrtyorder")), qPrintable(captured.left(500)));
        const QString key = pkcs8Base64(m_key);
        // A log holding the whole key or signature also holds these inner slices, so checking the
        // slices catches full and partial copies.
        for (const QString &secret : {kPartner, key.mid(40, 24), QStringLiteral("token-1"),
                                      pairValue(wallet().orders().last(), QStringLiteral("sign")).left(24)})
            QVERIFY2(!captured.contains(secret), qPrintable(secret));
        // The phone numbers and the payer's name must not appear in the screens' lines.
        for (const QString &contact : {QStringLiteral("13912345678"), QStringLiteral("13800138000"),
                                       QStringLiteral("王小明")})
            QVERIFY2(!screens.contains(contact), qPrintable(contact));
    }
};

// QTEST_MAIN supplies main() for this test class. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestPayment)
#include "tst_payment.moc"
