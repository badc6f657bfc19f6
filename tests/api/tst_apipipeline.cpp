// How replies and failures of the API client reach screens and the window: routing by the
// current delegate, the failure tips, the two home requests, login and logout side effects,
// the masked log line, the lifetime of private clients and the page a list reply keeps. Real
// loopback HTTP throughout.
#include "ApiTestRows.h"
#include "Cost.h"
#include "RawHttpServer.h"
#include "ServerEnv.h"

#include "Log.h"
#include "Services.h"
#include "VQDownloadManager.h"
#include "VQDownloadManagerDelegate.h"
#include "VQPendingGuard.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QMap>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>

#include <memory>

using vqtest::Failure;
using vqtest::ServerFixture;
using vqtest::StandInServer;
using vqtest::useBaseUrl;

namespace {

// API paths as the fixture server sees them. The tests use them to script replies and to count or
// hold requests.
const QString kPlaneTypes = QStringLiteral("common/query_salesplanemdl_list");
const QString kLogin = QStringLiteral("member/login");
const QString kLogout = QStringLiteral("member/logout");
const QString kActivities = QStringLiteral("common/query_activityinfo");
const QString kHomeIcons = QStringLiteral("common/query_homeicon_list");
const QString kCart = QStringLiteral("store/query_shopcart_list");
// The two texts below are compared with the window's tip text: the general network failure tip and
// the loading display.
const QString kNetworkError = QStringLiteral("网络错误，请重试");
const QString kLoading = QStringLiteral("加载中...");

// A screen as the client sees it: records what it hears, in order.
class Screen : public QObject, public VQDownloadManagerDelegate
{
public:
    // One tag per callback, in the order they arrive. Airport tags carry the keyword of their
    // request.
    QStringList heard;
    // Parallel to heard: the reply object each callback received.
    QList<QJsonObject> replies;
    // The push alias as read inside loginDelegate. It shows whether the alias was already changed
    // when the screen heard the reply.
    QString aliasAtLogin;

    void selectPlaneTypeDelagate(const QJsonObject &r) override { note(QStringLiteral("planeTypes"), r); }
    void selectAirportInfomationDelagate(const QJsonObject &r, const QString &keyWord) override
    {
        note(QStringLiteral("airports:") + keyWord, r);
    }
    void loginDelegate(const QJsonObject &r) override
    {
        aliasAtLogin = platform::PushService::instance().alias();
        note(QStringLiteral("login"), r);
    }
    void logOutDelegate(const QJsonObject &r) override { note(QStringLiteral("logout"), r); }
    void selectedFoundListDelegate(const QJsonObject &r) override { note(QStringLiteral("activities"), r); }
    void selectedHomePageIconDelegate(const QJsonObject &r) override { note(QStringLiteral("icons"), r); }
    void selectedShoppingCartListDelegate(const QJsonObject &r) override { note(QStringLiteral("cart"), r); }

private:
    void note(const QString &what, const QJsonObject &r)
    {
        heard.append(what);
        replies.append(r);
    }
};

// Implements the failure notice of the two home requests as well.
class HomeScreen final : public Screen
{
public:
    // Only this subclass overrides the failure callback. Plain Screen lets homeRequestFailures
    // check the case where the delegate does not implement it.
    void selectedFoundListFailure() override { heard.append(QStringLiteral("failure")); }
};

// Implements none of the callbacks above.
class FeedbackScreen final : public QObject, public VQDownloadManagerDelegate
{
public:
    int feedbackReplies = 0;
    // Overrides only the feedback callback. While it is the delegate, a plane-type reply finds no
    // implementation, so feedbackReplies must stay 0.
    void addFeedBackDelegate(const QJsonObject &) override { ++feedbackReplies; }
};

// Sends the aircraft types through a pending guard and notes, for each reply it gets,
// whether that reply answered its own guard.
class GuardedScreen final : public QObject, public VQDownloadManagerDelegate
{
public:
    // The guard is a child of the screen and is destroyed with it. The lambda holds env by
    // reference, so env must outlive the screen.
    explicit GuardedScreen(const vqtest::TestEnv &env)
        : guard(new VQPendingGuard(this))
    {
        QObject::connect(guard, &VQPendingGuard::ended, this, [this, &env] { ended.append(env.tipText()); });
    }
    // Returns false while an earlier send of this guard is still waiting.
    bool send()
    {
        return guard->send(this, [](VQDownloadManager &c) { c.selectPlaneTypeWithPageNo(1, 200); });
    }
    void selectPlaneTypeDelagate(const QJsonObject &) override
    {
        // Records, for each reply delivered here, whether it answered this screen's own guard or
        // another one.
        answered.append(guard->isAnswering());
        // One-shot: a second request is sent from inside the callback only the first time.
        if (sendAgainOnReply) {
            sendAgainOnReply = false;
            sentFromCallback = send();
        }
    }

    VQPendingGuard *guard;
    QList<bool> answered;
    QStringList ended; // the tip on the window each time the guard became free
    bool sendAgainOnReply = false;
    bool sentFromCallback = false;
};

// Returns a port that nothing listens on once probe is destroyed at the return, so connecting to
// it is refused.
int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when probe goes
}

} // namespace

class TestApiPipeline : public QObject, public ServerFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        // Each test starts with no delegate on the shared client, so no screen from an earlier
        // test receives replies.
        resetFixture();
        shared()->setDelegate(nullptr);
    }

    void sharedAndPrivateClients()
    {
        QCOMPARE(VQDownloadManager::sharedDownloadManager(), shared());
        // Held through QPointer because the private client deletes itself after handling its
        // reply, which sets own to null.
        QPointer<VQDownloadManager> own = VQDownloadManager::newPrivateClient();
        QVERIFY(own != shared());
        Screen home, other;
        shared()->setDelegate(&other);
        own->setDelegate(&home);
        QCOMPARE(shared()->delegate(), &other);

        // The private client's reply goes to its own delegate, then the client goes away.
        server->failOnce(kPlaneTypes, Failure::Hold);
        server->replyOk(kPlaneTypes, QJsonArray{1});
        own->selectPlaneTypeWithPageNo(1, 200);
        QVERIFY(server->waitForHeld(kPlaneTypes, 1));
        // A short pump while the request is held shows the client is not deleted before its reply
        // arrives.
        vqtest::pump(50);
        QVERIFY2(own, "a private client must outlive its request");
        server->release(kPlaneTypes);
        QTRY_COMPARE_WITH_TIMEOUT(home.heard, QStringList{QStringLiteral("planeTypes")}, 3000);
        // After delivering to its own delegate, the private client deletes itself.
        QTRY_VERIFY_WITH_TIMEOUT(own.isNull(), 3000);
        QCOMPARE(other.heard, QStringList());
    }

    // A reply goes to whoever is the delegate when it arrives, if that one implements it.
    void replyRouting()
    {
        Screen a, b;
        FeedbackScreen c;
        // Two held requests in turn, both answered by the ok reply when released.
        server->failOnce(kPlaneTypes, Failure::Hold);
        server->failOnce(kPlaneTypes, Failure::Hold);
        server->replyOk(kPlaneTypes, QJsonArray{});

        shared()->setDelegate(&a);
        shared()->selectPlaneTypeWithPageNo(1, 200);
        QVERIFY(server->waitForHeld(kPlaneTypes, 1));
        // The delegate is switched while the answer is held, so the reply goes to b, not to a who
        // sent it.
        shared()->setDelegate(&b);
        server->release(kPlaneTypes);
        QTRY_COMPARE_WITH_TIMEOUT(b.heard, QStringList{QStringLiteral("planeTypes")}, 3000);
        QCOMPARE(a.heard, QStringList());

        // The current delegate does not implement the callback: dropped, silently.
        shared()->setDelegate(&a);
        shared()->selectPlaneTypeWithPageNo(1, 200);
        QVERIFY(server->waitForHeld(kPlaneTypes, 1));
        shared()->setDelegate(&c);
        server->release(kPlaneTypes);
        // Waits until the server has seen both requests. The pump then gives the released reply
        // time to be handled.
        QVERIFY(server->waitForRequests(kPlaneTypes, 2));
        vqtest::pump(200);
        QCOMPARE(a.heard, QStringList());
        QCOMPARE(b.heard.size(), 1);
        QCOMPARE(c.feedbackReplies, 0);
        // A reply the delegate does not implement produces neither a callback nor a tip.
        QCOMPARE(env->tipText(), QString());
    }

    void replyWithoutDelegateIsDropped()
    {
        server->replyOk(kPlaneTypes, QJsonArray{});
        QPointer<VQDownloadManager> client = VQDownloadManager::newPrivateClient();
        client->selectPlaneTypeWithPageNo(1, 200);
        // With no delegate set, the client still handles the reply and deletes itself. No tip is
        // shown.
        QTRY_VERIFY_WITH_TIMEOUT(client.isNull(), 3000); // handled
        QCOMPARE(env->tipText(), QString());
    }

    void destroyedDelegateReadsEmpty()
    {
        // fail holds every request, so the reply scripted afterwards by replyOk answers the held
        // one on release.
        server->fail(kPlaneTypes, Failure::Hold);
        QPointer<VQDownloadManager> client = VQDownloadManager::newPrivateClient();
        auto *screen = new Screen;
        client->setDelegate(screen);
        client->selectPlaneTypeWithPageNo(1, 200);
        QVERIFY(server->waitForHeld(kPlaneTypes, 1));
        // Deleting the screen while its request is held must reset the client's delegate to null
        // rather than leave it pointing at freed memory.
        delete screen;
        QCOMPARE(client->delegate(), nullptr);
        server->replyOk(kPlaneTypes, QJsonArray{});
        server->release(kPlaneTypes);
        QTRY_VERIFY_WITH_TIMEOUT(client.isNull(), 3000);
    }

    // The HTTP exchange succeeds and the error is carried in the envelope. The callback therefore
    // gets resultCode 501 and no failure tip appears.
    void serverErrorReachesCallback()
    {
        server->replyError(kPlaneTypes, 501, QStringLiteral("登录已过期"));
        Screen screen;
        shared()->setDelegate(&screen);
        shared()->selectPlaneTypeWithPageNo(1, 200);
        QTRY_COMPARE_WITH_TIMEOUT(screen.heard.size(), 1, 3000);
        QCOMPARE(screen.replies.first().value(QStringLiteral("resultCode")).toInt(), 501);
        QCOMPARE(env->tipText(), QString());
    }

    // kind selects how the request fails and tip is the text the window must then show. All rows
    // except time-out and refused expect the general network error tip.
    void failureTips_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("tip");
        const QString noNetwork = QStringLiteral("网络请求失败，请检查网络设置");
        QTest::newRow("time-out") << QStringLiteral("timeout") << QStringLiteral("响应超时，请重试");
        QTest::newRow("connection refused") << QStringLiteral("refused") << noNetwork;
        QTest::newRow("HTML 500") << QStringLiteral("html500") << kNetworkError;
        QTest::newRow("HTML 404") << QStringLiteral("html404") << kNetworkError;
        QTest::newRow("JSON with status 500") << QStringLiteral("json500") << kNetworkError;
        QTest::newRow("wrong content type") << QStringLiteral("contentType") << kNetworkError;
        QTest::newRow("invalid JSON") << QStringLiteral("invalidJson") << kNetworkError;
        QTest::newRow("connection dropped") << QStringLiteral("close") << kNetworkError;
        QTest::newRow("JSON array") << QStringLiteral("array") << kNetworkError;
    }
    void failureTips()
    {
        QFETCH(QString, kind);
        QFETCH(QString, tip);
        const QMap<QString, Failure> scripted = {
            {QStringLiteral("html500"), Failure::Html500},         {QStringLiteral("html404"), Failure::Html404},
            {QStringLiteral("json500"), Failure::Status500Json},   {QStringLiteral("contentType"), Failure::WrongContentType},
            {QStringLiteral("invalidJson"), Failure::InvalidJson}, {QStringLiteral("close"), Failure::Close},
            {QStringLiteral("timeout"), Failure::Hold}};
        // Answers every request with status 200 and a JSON array where an object is expected. Only
        // the array row points the client at it; for the other rows it just listens.
        vqtest::RawHttpServer raw([](const QByteArray &) { return vqtest::RawHttpServer::Answer{200, "application/json", "[1,2]"}; });
        if (kind == QLatin1String("refused"))
            useBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        else if (kind == QLatin1String("array"))
            useBaseUrl(raw.baseUrl());
        else
            server->fail(kPlaneTypes, scripted.value(kind));

        Screen screen;
        shared()->setDelegate(&screen);
        shared()->selectPlaneTypeWithPageNo(1, 200);
        // The time-out is measured on the environment's clock. At 14999 ms no tip shows yet; the
        // 15000th ms brings the time-out tip.
        if (kind == QLatin1String("timeout")) {
            QVERIFY(server->waitForHeld(kPlaneTypes, 1));
            env->advance(14999);
            QCOMPARE(env->tipText(), QString());
            env->advance(1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        // No failure in this table reaches the screen's callback; only the tip reports it.
        QCOMPARE(screen.heard, QStringList());
        // Frees the request held by the time-out row so the server is not left holding it.
        server->release(kPlaneTypes);
    }

    // A redirect is a failure: nothing is sent to the address it names, nothing is delivered.
    void redirectsAreNotFollowed_data()
    {
        QTest::addColumn<int>("status");
        for (int status : {301, 302, 303, 307, 308})
            QTest::newRow(qPrintable(QString::number(status))) << status;
    }
    void redirectsAreNotFollowed()
    {
        QFETCH(int, status);
        StandInServer elsewhere;
        elsewhere.replyOk(kLogout, QJsonValue::Null);
        // The redirect points at a second server that would answer logout successfully. Any
        // request arriving there would mean the redirect was followed.
        server->redirect(kLogout, status, elsewhere.baseUrl() + StandInServer::apiPrefix() + kLogout);
        // Logout is sent only with an access token, as pendingGuardEdges shows. Without this line
        // the request would never leave.
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("SECRET-TOKEN");
        Screen screen;
        shared()->setDelegate(&screen);
        shared()->logOut();
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), kNetworkError, 3000);
        // Gives any follow-up request time to reach the second server before it is counted.
        vqtest::pump(100);
        QCOMPARE(server->count(kLogout), 1);
        QCOMPARE(elsewhere.requests().size(), 0);
        QCOMPARE(screen.heard, QStringList());
    }

    // The guard is free as soon as the failure's tip shows, and the next request goes out.
    void pendingGuardEndsWithTheFailure()
    {
        // The refused connection fails quickly and sets the no-network tip checked below.
        useBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        server->replyOk(kPlaneTypes, QJsonArray{});
        GuardedScreen screen(*env);
        QVERIFY(screen.send());
        QVERIFY(screen.guard->isPending());
        QVERIFY(!screen.send()); // a second tap while waiting sends nothing
        QTRY_COMPARE_WITH_TIMEOUT(screen.ended.size(), 1, 3000);
        QCOMPARE(screen.ended.first(), QStringLiteral("网络请求失败，请检查网络设置"));
        QVERIFY(!screen.guard->isPending());

        // Points the client back at the fixture server so that the second send is answered.
        vqtest::useServer(*server);
        QVERIFY(screen.send());
        QTRY_COMPARE_WITH_TIMEOUT(screen.answered, QList<bool>{true}, 3000);
        // Only one request counted, because the refused one never reached this server.
        QCOMPARE(server->count(kPlaneTypes), 1);
        // ended fired twice: once after the failure and once after the answer.
        QCOMPARE(screen.ended.size(), 2);
    }

    // Replies still go to the current delegate; the guard tells whose request each answers.
    void pendingGuardKnowsItsOwnAnswer()
    {
        // Both requests are held so that both are outstanding at the same time.
        server->failOnce(kPlaneTypes, Failure::Hold);
        server->failOnce(kPlaneTypes, Failure::Hold);
        server->replyOk(kPlaneTypes, QJsonArray{});
        GuardedScreen first(*env), second(*env);
        QVERIFY(first.send());
        QVERIFY(server->waitForHeld(kPlaneTypes, 1));
        // The second send makes second the delegate, so both replies are delivered to second.
        QVERIFY(second.send());
        QVERIFY(server->waitForHeld(kPlaneTypes, 2));
        // One answer at a time: two connections answered together may be read in either order.
        const QJsonObject none = StandInServer::envelope(200, QJsonValue::Null, QJsonArray{});
        // Releases one held request with an empty ok envelope. The first answer belongs to first's
        // guard, so second records false, then true for its own.
        server->releaseOne(kPlaneTypes, none);
        QTRY_COMPARE_WITH_TIMEOUT(second.answered.size(), 1, 3000);
        server->releaseOne(kPlaneTypes, none);
        QTRY_COMPARE_WITH_TIMEOUT(second.answered.size(), 2, 3000);
        QCOMPARE(second.answered, (QList<bool>{false, true}));
        QCOMPARE(first.answered, QList<bool>());
        // first's guard is freed when its own answer arrives, even though that reply was delivered
        // to second.
        QCOMPARE(first.ended.size(), 1);
        QCOMPARE(second.ended.size(), 1);
    }

    void pendingGuardEdges()
    {
        // Refused before sending (no access token): nothing is pending.
        VQPendingGuard guard(nullptr);
        QSignalSpy ended(&guard, &VQPendingGuard::ended);
        // Refused before sending: the guard never becomes pending and ended is not emitted.
        QVERIFY(!guard.send(nullptr, [](VQDownloadManager &c) { c.logOut(); }));
        QVERIFY(!guard.isPending());
        QCOMPARE(ended.size(), 0);

        // The next request sent from the reply's callback keeps the guard taken.
        server->replyOk(kPlaneTypes, QJsonArray{});
        GuardedScreen screen(*env);
        screen.sendAgainOnReply = true;
        QVERIFY(screen.send());
        // Both the original reply and the reply to the request sent from the callback answer this
        // guard. ended fires only once, after the second.
        QTRY_COMPARE_WITH_TIMEOUT(screen.answered.size(), 2, 3000);
        QVERIFY(screen.sentFromCallback);
        QCOMPARE(screen.answered, (QList<bool>{true, true}));
        QTRY_COMPARE_WITH_TIMEOUT(screen.ended.size(), 1, 3000);
        QVERIFY(!screen.guard->isPending());

        // A private client: the guard follows that client's requests only.
        QPointer<VQDownloadManager> own = VQDownloadManager::newPrivateClient();
        // Guard bound to the private client own; it ends on that client's reply. The client then
        // deletes itself.
        VQPendingGuard privateGuard(nullptr, own);
        QSignalSpy privateEnded(&privateGuard, &VQPendingGuard::ended);
        QVERIFY(privateGuard.send(nullptr, [](VQDownloadManager &c) { c.selectPlaneTypeWithPageNo(1, 200); }));
        QTRY_COMPARE_WITH_TIMEOUT(privateEnded.size(), 1, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(own.isNull(), 3000);
    }

    // The loading display stands for an answer someone waits for. When the one waiting goes
    // (its guard, or the delegate of a screen without one) while the answer is under way, the
    // display goes too, and the late answer brings nothing back; a tip keeps its time.
    void loadingDisplayEndsWithTheWaiting_data()
    {
        // Column meanings: the leaver is the guard, the delegate that is destroyed, or the
        // delegate that is cleared; underWay says its request is still held when it leaves;
        // otherWaits adds a second held request from another guard; shown is the expected window
        // text after the leaver goes, empty meaning nothing.
        QTest::addColumn<QString>("leaver");  // guard, delegate (destroyed), cleared (delegate)
        QTest::addColumn<bool>("underWay");   // the leaver's request still waits for its answer
        QTest::addColumn<bool>("otherWaits"); // another guard's request waits as well
        QTest::addColumn<QString>("shown");   // what the window shows once the leaver is gone
        const QString none;
        QTest::newRow("guard gone while waiting") << QStringLiteral("guard") << true << false << none;
        QTest::newRow("delegate gone while waiting") << QStringLiteral("delegate") << true << false << none;
        QTest::newRow("delegate cleared while waiting") << QStringLiteral("cleared") << true << false << none;
        QTest::newRow("guard gone after its answer") << QStringLiteral("guard") << false << false << kLoading;
        QTest::newRow("delegate gone after its answer") << QStringLiteral("delegate") << false << false << kLoading;
        QTest::newRow("another request still waited for") << QStringLiteral("guard") << true << true << kLoading;
        QTest::newRow("a tip keeps its time") << QStringLiteral("guard") << true << false << QStringLiteral("已提交");
    }
    void loadingDisplayEndsWithTheWaiting()
    {
        QFETCH(QString, leaver);
        QFETCH(bool, underWay);
        QFETCH(bool, otherWaits);
        QFETCH(QString, shown);
        server->replyOk(kPlaneTypes, QJsonArray{});
        // fail with Hold overrides the ok reply until release; without it the request is answered
        // at once.
        if (underWay)
            server->fail(kPlaneTypes, Failure::Hold);
        // Releases held requests when the test function returns, including an early return from a
        // failed check.
        const auto answerAll = qScopeGuard([this] { server->release(kPlaneTypes); }); // also when a check fails
        zrAllTools::showOnWindow(kLoading);

        std::unique_ptr<QObject> leaving;
        if (leaver == QLatin1String("guard")) {
            auto *screen = new GuardedScreen(*env);
            leaving.reset(screen);
            QVERIFY(screen->send());
        } else {
            auto *screen = new Screen;
            leaving.reset(screen);
            shared()->setDelegate(screen);
            shared()->selectPlaneTypeWithPageNo(1, 200);
        }
        if (underWay)
            QVERIFY(server->waitForHeld(kPlaneTypes, 1));
        else
            QTRY_COMPARE_WITH_TIMEOUT(shared()->requestsInFlight(), 0, 3000);
        GuardedScreen other(*env);
        if (otherWaits) {
            QVERIFY(other.send());
            QVERIFY(server->waitForHeld(kPlaneTypes, 2));
        }
        // Only the tip row puts a tip over the loading display. The rows with empty shown expect
        // loading to be visible before the leaver goes.
        if (shown != kLoading && !shown.isEmpty())
            zrAllTools::showTipTextOnWindow(shown);
        QCOMPARE(env->tipText(), shown.isEmpty() ? kLoading : shown);

        if (leaver == QLatin1String("cleared"))
            shared()->setDelegate(nullptr);
        leaving.reset();
        // Empty when the only waiter left while waiting. The loading display stays when the leaver
        // was already answered or another request still waits. A tip stays as it was.
        QCOMPARE(env->tipText(), shown);

        // The held answers arrive: nothing shows the loading display again.
        server->release(kPlaneTypes);
        QTRY_COMPARE_WITH_TIMEOUT(shared()->requestsInFlight(), 0, 3000);
        vqtest::pump(50);
        QCOMPARE(env->tipText(), shown);
        // A tip disappears once 1000 ms pass on the environment's clock. Rows that show nothing
        // must stay empty.
        if (shown != kLoading) {
            env->advance(1000);
            QCOMPARE(env->tipText(), QString());
        }
    }

    // The two home data requests report a failure to the delegate instead of a tip.
    void homeRequestFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("implementsFailure");
        QTest::newRow("activities, list screen") << kActivities << true;
        QTest::newRow("icons, home page") << kHomeIcons << true;
        QTest::newRow("activities, screen without failure") << kActivities << false;
        QTest::newRow("icons, screen without failure") << kHomeIcons << false;
    }
    void homeRequestFailures()
    {
        QFETCH(QString, path);
        QFETCH(bool, implementsFailure);
        // Both home requests receive an HTML 500. The client is private, so the test can wait for
        // it to finish by its deletion.
        server->fail(path, Failure::Html500);
        HomeScreen home;
        Screen plain;
        QPointer<VQDownloadManager> client = VQDownloadManager::newPrivateClient();
        client->setDelegate(implementsFailure ? &home : &plain);
        if (path == kActivities)
            client->selectedFoundListWithPageNo(1, 6, true);
        else
            client->selectedHomePageIcon();
        QTRY_VERIFY_WITH_TIMEOUT(client.isNull(), 3000);
        // Only a delegate that implements the failure callback hears about the failure. In neither
        // case is a tip shown.
        QCOMPARE(home.heard, implementsFailure ? QStringList{QStringLiteral("failure")} : QStringList());
        QCOMPARE(plain.heard, QStringList());
        QCOMPARE(env->tipText(), QString());
    }

    void loginSideEffects_data()
    {
        QTest::addColumn<int>("resultCode");
        QTest::addColumn<QString>("alias");
        // The alias expected after the reply. It changes to the phone number only when the server
        // accepts the login; otherwise the earlier alias remains.
        QTest::newRow("accepted") << 200 << QStringLiteral("13912345678");
        QTest::newRow("wrong password") << 400 << QStringLiteral("earlier");
    }
    void loginSideEffects()
    {
        QFETCH(int, resultCode);
        QFETCH(QString, alias);
        platform::PushService::instance().setAlias(QStringLiteral("earlier"));
        server->reply(kLogin, StandInServer::envelope(resultCode, QJsonValue::Null,
                                                      QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("t")}}));
        Screen screen;
        shared()->setDelegate(&screen);
        shared()->loginWithCellPhone(QStringLiteral("13912345678"), QStringLiteral("pw123456"));
        // The login event is recorded as the request is sent, before any reply.
        QCOMPARE(platform::Analytics::instance().events(), QStringList{QStringLiteral("login")});
        QTRY_COMPARE_WITH_TIMEOUT(screen.heard, QStringList{QStringLiteral("login")}, 3000);
        // loginSuccess is recorded after the reply in both rows, whatever its resultCode.
        QCOMPARE(platform::Analytics::instance().events(),
                 (QStringList{QStringLiteral("login"), QStringLiteral("loginSuccess")}));
        QCOMPARE(screen.aliasAtLogin, alias); // set before the screen hears the reply
        QCOMPARE(platform::PushService::instance().alias(), alias);
    }

    void loginNetworkFailure()
    {
        // A transport failure: only the tip appears. There is no loginSuccess event, the alias is
        // unchanged and no callback runs.
        server->fail(kLogin, Failure::Html500);
        platform::PushService::instance().setAlias(QStringLiteral("earlier"));
        Screen screen;
        shared()->setDelegate(&screen);
        shared()->loginWithCellPhone(QStringLiteral("13912345678"), QStringLiteral("pw123456"));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), kNetworkError, 3000);
        QCOMPARE(platform::Analytics::instance().events(), QStringList{QStringLiteral("login")});
        QCOMPARE(platform::PushService::instance().alias(), QStringLiteral("earlier"));
        QCOMPARE(screen.heard, QStringList());
    }

    void logoutClearsAlias_data()
    {
        QTest::addColumn<int>("resultCode");
        QTest::newRow("accepted") << 200;
        // The alias is cleared both when logout is accepted and when the session has expired.
        QTest::newRow("session expired") << 501;
    }
    void logoutClearsAlias()
    {
        QFETCH(int, resultCode);
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("t");
        platform::PushService::instance().setAlias(QStringLiteral("13912345678"));
        server->reply(kLogout, StandInServer::envelope(resultCode, QJsonValue::Null, QJsonValue::Null));
        Screen screen;
        shared()->setDelegate(&screen);
        shared()->logOut();
        QTRY_COMPARE_WITH_TIMEOUT(screen.heard, QStringList{QStringLiteral("logout")}, 3000);
        QCOMPARE(platform::PushService::instance().alias(), QString());
    }

    void logoutNetworkFailureKeepsAlias()
    {
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("t");
        platform::PushService::instance().setAlias(QStringLiteral("13912345678"));
        // An unreadable reply is a network failure, so the alias of the logged-in member stays.
        server->fail(kLogout, Failure::InvalidJson);
        shared()->logOut();
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), kNetworkError, 3000);
        QCOMPARE(platform::PushService::instance().alias(), QStringLiteral("13912345678"));
    }

    // One debug line per reply, with the token masked; no password anywhere.
    void loggedReplyIsMasked()
    {
        // Static because a QtMessageHandler is a plain function pointer, so the lambda must not
        // capture anything.
        static QStringList lines;
        lines.clear();
        // The debug channel is switched on for this test so the reply line is produced at all.
        auto &category = const_cast<QLoggingCategory &>(lcApi());
        const bool wasEnabled = category.isDebugEnabled();
        category.setEnabled(QtDebugMsg, true);
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            lines.append(m);
        });
        // Reinstalls the previous handler and the previous debug state even when a check below
        // fails.
        auto restore = qScopeGuard([&] {
            qInstallMessageHandler(previous);
            category.setEnabled(QtDebugMsg, wasEnabled);
        });

        server->replyOk(kLogin, QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("SECRET-TOKEN-123")},
                                            {QStringLiteral("name"), QStringLiteral("王五")}});
        Screen screen;
        shared()->setDelegate(&screen);
        shared()->loginWithCellPhone(QStringLiteral("13912345678"), QStringLiteral("pw-secret-9"));
        QTRY_COMPARE_WITH_TIMEOUT(screen.heard.size(), 1, 3000);
        // The screen gets the token itself; only the log is masked.
        QCOMPARE(screen.replies.first()[QStringLiteral("result")][QStringLiteral("accessToken")].toString(),
                 QStringLiteral("SECRET-TOKEN-123"));
        const QString log = lines.join(u'\n');
        // Exactly one log line mentions the login path.
        QCOMPARE(lines.filter(QStringLiteral("member/login")).size(), 1);
        // The member's name is personal: masked like the token.
        QVERIFY2(!log.contains(QStringLiteral("王五")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("\"name\":\"******\"")), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("SECRET-TOKEN-123")), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("pw-secret-9")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("\"accessToken\":\"******\"")), qPrintable(log));
    }

    void airportRepliesKeepTheirKeyword()
    {
        const QString path = QStringLiteral("common/query_apt_list");
        server->replyOk(path, QJsonObject{{QStringLiteral("list"), QJsonArray{}}});
        Screen screen;
        shared()->setDelegate(&screen);
        // Both searches are in flight at once. Each reply must keep the keyword of its own
        // request.
        shared()->selectAirportInfomationWithKeyword(QStringLiteral("北"), 1, 1000);
        shared()->selectAirportInfomationWithKeyword(QStringLiteral("北京"), 1, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(screen.heard.size(), 2, 3000);
        // The replies may arrive in either order, so the tags are sorted before comparing.
        screen.heard.sort();
        QCOMPARE(screen.heard, (QStringList{QStringLiteral("airports:北"), QStringLiteral("airports:北京")}));
    }

    // A reply to a request for a page keeps that page whatever the server sends: the records
    // past it are skipped as they arrive, never parsed, so 100,000 of them cost their transfer.
    // The cart's list is bounded like every other: it asks for its page of 20 and gets 20 rows.
    void pageRepliesKeepThePage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("aircraft types, 100,000 for a page of 200") << kPlaneTypes << 200;
        QTest::newRow("cart, 100,000 rows for a page of 20") << kCart << 20;
    }
    void pageRepliesKeepThePage()
    {
        QFETCH(QString, path);
        QFETCH(int, pageSize);
        constexpr int kSent = 100000;
        {
            QJsonArray list;
            for (int i = 0; i < kSent; ++i)
                list.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                        {QStringLiteral("name"), QStringLiteral("商品%1").arg(i)},
                                        {QStringLiteral("attList"), QJsonArray{QStringLiteral("1:100"), QStringLiteral("合金")}},
                                        {QStringLiteral("basicPrice"), QStringLiteral("1,280.50")},
                                        {QStringLiteral("qty"), 1}});
            server->replyOk(path, QJsonObject{{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), kSent}});
        }
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("token-1");
        Screen screen;
        shared()->setDelegate(&screen);
        // The cost is measured from the send to the delivered reply and checked against a bound of
        // 200.
        vqtest::CostMeter cost;
        if (path == kCart)
            shared()->selectedShoppingCartListWithPageNo(1, pageSize);
        else
            shared()->selectPlaneTypeWithPageNo(1, pageSize);
        // A longer wait than elsewhere, for transferring 100,000 records.
        QTRY_COMPARE_WITH_TIMEOUT(screen.replies.size(), 1, 20000);
        VQ_VERIFY_CHEAP(cost, 200);
        // The request itself asked for exactly the page size under test.
        QCOMPARE(server->last(path).json.value(QStringLiteral("pageSize")).toInt(), pageSize);
        const QJsonObject result = screen.replies.constFirst().value(QStringLiteral("result")).toObject();
        const QJsonArray kept = result.value(QStringLiteral("list")).toArray();
        QCOMPARE(kept.size(), pageSize);
        // Ids start at 1, so a kept page of 20 ends with id 20. This shows the first records were
        // kept in order.
        QCOMPARE(kept.last().toObject().value(QStringLiteral("id")).toInt(), pageSize);
        // totalRecord passes through unchanged, even though the list is cut to one page.
        QCOMPARE(result.value(QStringLiteral("totalRecord")).toInt(), kSent);
    }

private:
    // The client every screen shares, as opposed to the clients from newPrivateClient that delete
    // themselves.
    static VQDownloadManager *shared() { return VQDownloadManager::sharedDownloadManager(); }
};

QTEST_MAIN(TestApiPipeline)
#include "tst_apipipeline.moc"
