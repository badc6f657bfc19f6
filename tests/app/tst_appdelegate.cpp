#include "TestEnv.h"

#include "AppDelegate.h"
#include "AppSettings.h"
#include "KeyboardFocus.h"
#include "MessagingAppOverlay.h"
#include "NotificationCenter.h"
#include "Paths.h"
#include "QTMDataBase.h"
#include "ScreenReader.h"
#include "SecureStore.h"
#include "Services.h"
#include "StandInServer.h"
#include "UserDefaults.h"
#include "VQBuyOverBottomView.h"
#include "VQDownloadManager.h"
#include "VQHomePageViewController.h"
#include "VQNavigationController.h"
#include "VQQiDongVideoViewController.h"
#include "VQQiDongYeViewController.h"
#include "WalletApp.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {
// Remembered login name; it is expected as loginId in the login request.
const QString kPhone = QStringLiteral("13800138000");
const QString kPassword = QStringLiteral("secret1");
// Set as messagingAppId in initTestCase; it is also the scheme of the messaging-app return URLs in
// messagingAppReturns.
const QString kAppId = QStringLiteral("wx0123456789abcdef");

// A screen that registers with the shared client and would take any login reply.
class GreedyScreen final : public QObject, public VQDownloadManagerDelegate
{
public:
    // Counts loginDelegate calls. The remembered-login test expects zero, showing that the
    // start-up login reply bypasses the shared client's delegate.
    int logins = 0;
    void loginDelegate(const QJsonObject &) override { ++logins; }
};

// Login result carrying token "tok-1". Name and email may be null; the accepted row checks that
// the name becomes hostName and that a null email leaves email empty.
QJsonObject loginResult(const QJsonValue &name, const QJsonValue &email)
{
    return QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("tok-1")},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("email"), email}};
}
} // namespace

class TestAppDelegate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Environment and server live for the whole run. The hotline, analytics key and messaging id
    // set here are checked later: the hotline through the expected bottom-view height, the key in
    // expectStartFinished, the id after launch.
    void initTestCase()
    {
        env = std::make_unique<vqtest::TestEnv>();
        server = std::make_unique<vqtest::StandInServer>();
        AppSettings s;
        s.apiBaseURL = server->baseUrl();
        s.serviceHotline = QStringLiteral("400-600-8888");
        s.messagingAppId = kAppId;
        s.analyticsAppKey = QStringLiteral("0123456789abcdef01234567");
        AppSettings::setCurrent(s);
        // No real video in tests: the missing-file path ends the launch at once.
        VQQiDongVideoViewController::setVideoPath(env->dataDir() + QStringLiteral("/none/startVideo.mov"));
    }
    void cleanupTestCase()
    {
        // The app goes first, before the server and the environment it was set up against.
        app.reset();
        server.reset();
        env.reset();
    }
    void init()
    {
        env->reset();
        server->clear();
        // The home page's own requests answer quietly, so their network tips cannot cover ours.
        for (const char *path : {"common/query_homeinfo", "common/query_bizdatacurversion",
                                 "ferry/query_ferryproduct_list", "common/query_activityinfo",
                                 "common/query_homeicon_list"})
            server->replyError(QLatin1String(path), 500, QJsonValue::Null);
        // Resets the shared wallet service, so a payment in progress registered by an earlier test
        // is not found.
        platform::WalletApp::defaultService().reset();
        // Every start makes the cache tables anew.
        QFile::remove(QTMDataBase::sharedDataBase()->dataBasePath());
        app = std::make_unique<AppDelegate>();
        // The spy is made right after the AppDelegate, before any launch, so no emission of
        // launchScreenEnded is missed.
        ended = std::make_unique<QSignalSpy>(app.get(), &AppDelegate::launchScreenEnded);
    }
    void cleanup()
    {
        ended.reset();
        app.reset();
        // Runs events still queued by the destroyed app, so they do not reach the next test.
        QCoreApplication::processEvents();
    }

    // Launches with a remembered login name but no password. The video controller is the root at
    // once, since its video file is missing.
    void startWithoutRememberedPassword()
    {
        // The badge is set to 5 so the later check shows that launching cleared it.
        platform::PushService::instance().setBadge(5);
        rememberMember(QJsonObject{{QStringLiteral("loginName"), kPhone}}, QString());
        QVERIFY(app->didFinishLaunchingWithOptions({}));

        QVERIFY(qobject_cast<VQQiDongVideoViewController *>(app->window()->rootViewController()));
        QCOMPARE(platform::Window::key(), app->window());
        QCOMPARE(platform::PushService::instance().badge(), 0);
        QCOMPARE(platform::MessagingApp::instance().appId(), kAppId);
        QCOMPARE(platform::NavigationBarStyle::current().background, QColor(239, 239, 239));
        QCOMPARE(platform::NavigationBarStyle::current().title, QColor(137, 137, 137));
        // No remote notification was in the launch options, so the red flag stays down.
        QVERIFY(!zrPersonalInfomation::sharedPersonalInfomation()->isShowRedFlag);
        // What no launch screen needs waits for its first frame.
        QVERIFY(!platform::PushService::instance().isStarted());
        QCOMPARE(zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight, 0.0);

        // Up to 5 seconds of real time for the launch screen to end.
        QTRY_COMPARE_WITH_TIMEOUT(ended->count(), 1, 5000);
        expectStartFinished();
        auto *nav = qobject_cast<VQNavigationController *>(app->window()->rootViewController());
        QVERIFY(nav);
        // After the end the window holds a navigation controller whose only controller is the home
        // page.
        QCOMPARE(nav->viewControllers().size(), 1);
        QCOMPARE(nav->viewControllers().constFirst(), app->homepageViewController());
        // After 30 seconds of test-clock time the count is still 1, so no leftover timer ends the
        // launch a second time.
        env->advance(30'000);
        QCOMPARE(ended->count(), 1);
        // Nothing is sent to member/login within 200 ms, because no password is remembered.
        QVERIFY(!server->waitForRequests(QStringLiteral("member/login"), 1, 200));
    }

    // A launch that ends before its first frame still gets every start-up step, before the home page.
    void launchEndingBeforeItsFirstFrame()
    {
        rememberMember(QJsonObject{{QStringLiteral("loginName"), kPhone}}, kPassword);
        server->replyOk(QStringLiteral("member/login"), loginResult(QJsonValue::Null, QJsonValue::Null));
        app->didFinishLaunchingWithOptions({});
        // Called before any event turn, so the launch page has drawn no frame yet.
        app->didEndAnimation();
        // The home page exists as soon as didEndAnimation returns.
        QVERIFY(app->homepageViewController());
        expectStartFinished();
        QVERIFY(server->waitForRequests(QStringLiteral("member/login"), 1));
        env->advance(30'000); // the launch page's own end and its first frame change nothing
        QCOMPARE(ended->count(), 1);
        QCOMPARE(platform::Analytics::instance().appKey(), QStringLiteral("0123456789abcdef01234567"));
        // Two ends, the early one and the page's own, still produce one login.
        QCOMPARE(server->count(QStringLiteral("member/login")), 1);
    }

    // The home page is made while the launch page is up, but loads (and asks the server)
    // only once the launch ends, and then looks as one made at the end.
    void homePageMadeDuringTheLaunch()
    {
        rememberMember(QJsonObject{{QStringLiteral("loginName"), kPhone}}, kPassword);
        server->replyOk(QStringLiteral("member/login"), loginResult(QJsonValue::Null, QJsonValue::Null));
        app->didFinishLaunchingWithOptions({});
        app->didEndAnimation(); // before its first frame: nothing was made ahead
        // Nothing was prepared ahead, so the home page was made at the end.
        QVERIFY(!app->isHomePageReady());
        // The window as it looks when the home page is made at the end; the second launch must
        // match it pixel for pixel.
        const QImage madeAtTheEnd = app->window()->grab().toImage();
        const char *const loadRequests[] = {"common/query_homeinfo", "common/query_bizdatacurversion", "member/login"};
        for (const char *path : loadRequests)
            QVERIFY2(server->waitForRequests(QLatin1String(path), 1), path);

        ended.reset();
        app = std::make_unique<AppDelegate>();
        ended = std::make_unique<QSignalSpy>(app.get(), &AppDelegate::launchScreenEnded);
        // Clears what the first app recorded, so the count checks below see only the second
        // launch.
        server->clear();
        app->didFinishLaunchingWithOptions({});
        // Made a step at each turn of the event loop once the launch page has drawn its first
        // frame: a few turns, however long each one takes.
        for (int turn = 0; turn < 20 && !app->isHomePageReady(); ++turn)
            QCoreApplication::processEvents();
        QVERIFY(app->isHomePageReady());
        // Ready but not yet shown: no home page controller until the launch ends.
        QVERIFY(!app->homepageViewController());
        // At 4900 ms the launch page is still up and none of the load requests has gone out.
        env->advance(4900);
        QCOMPARE(ended->count(), 0);
        for (const char *path : loadRequests)
            QCOMPARE(server->count(QLatin1String(path)), 0);
        // At 5100 ms the launch has ended. Together with the step before, this places the launch
        // page's end between 4900 and 5100 ms of test-clock time.
        env->advance(200);
        QCOMPARE(ended->count(), 1);
        // The prepared page has been used, so it is no longer reported as ready.
        QVERIFY(!app->isHomePageReady());
        QVERIFY(app->homepageViewController());
        QCOMPARE(app->window()->grab().toImage(), madeAtTheEnd);
        for (const char *path : loadRequests)
            QVERIFY2(server->waitForRequests(QLatin1String(path), 1), path);
    }

    void pushLaunchShowsTheRedDotFromTheStart()
    {
        // A remote notification with an "aps" entry in the launch options raises the red flag
        // before any home page exists; the home page made later must show its red-dot image.
        app->didFinishLaunchingWithOptions(
            {{AppDelegate::kRemoteNotificationLaunchKey, QVariantMap{{QStringLiteral("aps"), QStringLiteral("m")}}}});
        QVERIFY(zrPersonalInfomation::sharedPersonalInfomation()->isShowRedFlag);
        QTRY_VERIFY_WITH_TIMEOUT(app->homepageViewController(), 5000);
        QVERIFY(!app->homepageViewController()->redFlagImageView->isHidden());
    }

    // While running, a notification without "aps" leaves the flag down. One with "aps" raises it
    // and shows the dot on the home page already on screen.
    void pushWhileRunningRaisesTheRedDot()
    {
        app->didFinishLaunchingWithOptions({});
        QTRY_VERIFY_WITH_TIMEOUT(app->homepageViewController(), 5000);
        VQHomePageViewController *home = app->homepageViewController();
        platform::PushService::instance().handleRemoteNotification({});
        QVERIFY(!zrPersonalInfomation::sharedPersonalInfomation()->isShowRedFlag);
        platform::PushService::instance().handleRemoteNotification({{QStringLiteral("aps"), QStringLiteral("m")}});
        QVERIFY(zrPersonalInfomation::sharedPersonalInfomation()->isShowRedFlag);
        QVERIFY(!home->redFlagImageView->isHidden());
    }

    void rememberedMemberLogsInAfterTheLaunchPage_data()
    {
        // reply is the whole login envelope. token is what the session should hold, and an empty
        // token marks a refusal. tip is the tip expected on refusal.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("tip");
        QTest::newRow("accepted") << vqtest::StandInServer::envelope(200, QJsonValue::Null,
                                                                     loginResult(QStringLiteral("张三"), QJsonValue::Null))
                                  << QStringLiteral("tok-1") << QString();
        QTest::newRow("refused") << vqtest::StandInServer::envelope(300, QStringLiteral("密码错误"), QJsonValue::Null)
                                 << QString() << QStringLiteral("密码错误");
        // Code 300 with a null errorMsg must fall back to the "未知错误" tip.
        QTest::newRow("refused without text")
            << vqtest::StandInServer::envelope(300, QJsonValue::Null, QJsonValue::Null) << QString()
            << QStringLiteral("未知错误");
    }
    void rememberedMemberLogsInAfterTheLaunchPage()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, token);
        QFETCH(QString, tip);
        rememberMember(QJsonObject{{QStringLiteral("loginName"), kPhone}}, kPassword);
        // Hold records the login request but answers it only when releaseOne is called.
        server->fail(QStringLiteral("member/login"), vqtest::Failure::Hold);
        app->didFinishLaunchingWithOptions({});
        QVERIFY(qobject_cast<VQQiDongYeViewController *>(app->window()->rootViewController()));
        // At 4900 ms the launch page is up and no login has gone out; at 5100 ms it has ended and
        // the home page exists.
        env->advance(4900);
        QCOMPARE(ended->count(), 0);
        QCOMPARE(server->count(QStringLiteral("member/login")), 0);
        env->advance(200);
        QCOMPARE(ended->count(), 1);
        QVERIFY(app->homepageViewController());

        QVERIFY(server->waitForHeld(QStringLiteral("member/login"), 1));
        const QJsonObject sent = server->last(QStringLiteral("member/login")).json;
        // The request carries the remembered login name and the password taken from the secure
        // store.
        QCOMPARE(sent.value(QStringLiteral("loginId")).toString(), kPhone);
        QCOMPARE(sent.value(QStringLiteral("password")).toString(), kPassword);
        // Another screen takes the shared client meanwhile; the private client's reply still comes home.
        GreedyScreen greedy;
        VQDownloadManager::sharedDownloadManager()->setDelegate(&greedy);
        // Answers the one held login request with this row's envelope.
        server->releaseOne(QStringLiteral("member/login"), reply);

        auto *session = zrPersonalInfomation::sharedPersonalInfomation();
        if (!token.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(session->accessToken, token, 3000);
            // On acceptance the session takes its login name and password from what was
            // remembered, and its hostName from the reply's name.
            QCOMPARE(session->loginName, kPhone);
            QCOMPARE(session->password, kPassword);
            QCOMPARE(session->hostName, QStringLiteral("张三"));
            QVERIFY(session->email.isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
            // On refusal there is no session, yet the remembered password stays in the secure
            // store.
            QVERIFY(!session->isLoggedIn());
            // Kept for the next start.
            QCOMPARE(platform::SecureStore::instance().read(zrPersonalInfomation::kRememberedPasswordKey).value_or(QString()),
                     kPassword);
        }
        // The reply never went through the shared client's delegate.
        QCOMPARE(greedy.logins, 0);
        env->advance(30'000);
        QCOMPARE(ended->count(), 1);
        // 30 seconds later there is still one end and one login, so a refused login is not
        // retried.
        QCOMPARE(server->count(QStringLiteral("member/login")), 1);
        // Detached before greedy, a local, is destroyed.
        VQDownloadManager::sharedDownloadManager()->setDelegate(nullptr);
    }

    // Starts with the password stored in the login-info object and nothing in the secure store.
    void legacyPasswordMovesOutAtStart()
    {
        rememberMember(QJsonObject{{QStringLiteral("loginName"), kPhone}, {QStringLiteral("password"), QStringLiteral("old-pw")}},
                       QString());
        server->replyOk(QStringLiteral("member/login"), loginResult(QJsonValue::Null, QJsonValue::Null));
        app->didFinishLaunchingWithOptions({});
        QVERIFY(qobject_cast<VQQiDongYeViewController *>(app->window()->rootViewController()));
        // Moved right after the launch page's first frame: the frame does not wait for the store.
        const auto info = [] {
            return platform::UserDefaults::standard().value(zrPersonalInfomation::kLoginInfoKey).toObject();
        };
        // Polled, because the move happens only after the launch page's first frame, which takes
        // event turns. Afterwards the login info holds only loginName.
        QTRY_COMPARE_WITH_TIMEOUT(info(), (QJsonObject{{QStringLiteral("loginName"), kPhone}}), 5000);
        QCOMPARE(platform::SecureStore::instance().read(zrPersonalInfomation::kRememberedPasswordKey).value_or(QString()),
                 QStringLiteral("old-pw"));
        // 5100 ms takes the launch page past its end, when the login goes out with the password
        // that was moved.
        env->advance(5100);
        QVERIFY(server->waitForRequests(QStringLiteral("member/login"), 1));
        QCOMPARE(server->last(QStringLiteral("member/login")).json.value(QStringLiteral("password")).toString(),
                 QStringLiteral("old-pw"));
    }

    void forcedLogoutClearsTheSessionAtOnce_data()
    {
        QTest::addColumn<bool>("hadToken");
        QTest::addColumn<int>("serverCode");
        QTest::newRow("accepted by the server") << true << 200;
        QTest::newRow("refused by the server") << true << 501;
        // The server code is unused when there is no token, since no logout request is sent.
        QTest::newRow("no token") << false << 0;
    }
    // Forced logout with the logout request held at the server. The session, remembered password
    // and push alias are cleared at once. The login name is kept both in the session and in the
    // stored login info.
    void forcedLogoutClearsTheSessionAtOnce()
    {
        QFETCH(bool, hadToken);
        QFETCH(int, serverCode);
        rememberMember(QJsonObject{{QStringLiteral("loginName"), kPhone}}, QString());
        app->didFinishLaunchingWithOptions({});
        QTRY_VERIFY_WITH_TIMEOUT(app->homepageViewController(), 5000);
        auto *session = zrPersonalInfomation::sharedPersonalInfomation();
        session->loginName = kPhone;
        session->password = kPassword;
        session->hostName = QStringLiteral("张三");
        session->email = QStringLiteral("a@b.cn");
        if (hadToken)
            session->accessToken = QStringLiteral("tok-1");
        platform::SecureStore::instance().write(zrPersonalInfomation::kRememberedPasswordKey, kPassword);
        // Sets an alias so that its clearing can be seen.
        platform::PushService::instance().setAlias(kPhone);
        // Held, so every check up to the release runs before the server answers.
        server->fail(QStringLiteral("member/logout"), vqtest::Failure::Hold);

        zrAllTools::qiangzhiLogutOutWith(app->homepageViewController());

        // Cleared before the server has said anything.
        QVERIFY(!session->isLoggedIn());
        QVERIFY(session->password.isEmpty());
        QVERIFY(session->hostName.isEmpty());
        QVERIFY(session->email.isEmpty());
        QCOMPARE(session->loginName, kPhone);
        QVERIFY(!platform::SecureStore::instance().read(zrPersonalInfomation::kRememberedPasswordKey).has_value());
        QCOMPARE(platform::UserDefaults::standard().value(zrPersonalInfomation::kLoginInfoKey).toObject().value(
                     QStringLiteral("loginName")).toString(),
                 kPhone);
        QVERIFY(platform::PushService::instance().alias().isEmpty());
        QCOMPARE(env->tipText(), QStringLiteral("登录失效，请重新登录"));

        if (!hadToken) {
            // Without a token no logout request goes out within 200 ms.
            QVERIFY(!server->waitForRequests(QStringLiteral("member/logout"), 1, 200));
            return;
        }
        QVERIFY(server->waitForHeld(QStringLiteral("member/logout"), 1));
        // The single logout request carries the token the session had before it was cleared.
        QCOMPARE(server->last(QStringLiteral("member/logout")).json.value(QStringLiteral("accessToken")).toString(),
                 QStringLiteral("tok-1"));
        server->releaseOne(QStringLiteral("member/logout"),
                           vqtest::StandInServer::envelope(serverCode, QStringLiteral("登录失效"), QJsonValue::Null));
        // Waits for the alias history to reach three entries. Then, whether the code was 200 or
        // 501, the session must still be logged out with no remembered password.
        QTRY_VERIFY_WITH_TIMEOUT(platform::PushService::instance().aliasHistory().size() >= 3, 3000);
        QVERIFY(!session->isLoggedIn());
        QVERIFY(!platform::SecureStore::instance().read(zrPersonalInfomation::kRememberedPasswordKey).has_value());
        QCOMPARE(server->count(QStringLiteral("member/logout")), 1);
    }

    void messagingAppReturns_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("tip");
        // URLs in the kAppId scheme carry errCode: 0 gives the "分享成功" tip, -2 gives "分享失败".
        QTest::newRow("sent") << kAppId + QStringLiteral("://platformId=wechat?errCode=0") << QStringLiteral("分享成功");
        QTest::newRow("cancelled") << kAppId + QStringLiteral("://platformId=wechat?errCode=-2") << QStringLiteral("分享失败");
        // Even a wallet-looking status never reaches the wallet branch.
        QTest::newRow("status in query") << kAppId + QStringLiteral("://pay/?errCode=-1&resultStatus=9000")
                                         << QStringLiteral("分享失败");
    }
    void messagingAppReturns()
    {
        QFETCH(QString, url);
        QFETCH(QString, tip);
        app->didFinishLaunchingWithOptions({});
        QTRY_VERIFY_WITH_TIMEOUT(app->homepageViewController(), 5000);
        // Accepted as handled. The tip appears without an event turn, and no alert is shown.
        QVERIFY(app->openURL(QUrl(url)));
        QCOMPARE(env->tipText(), tip);
        QVERIFY(!env->alert());
    }

    // The messaging app shows what it would send; only "发送" writes to the outbox.
    void messagingAppAsksBeforeSending_data()
    {
        QTest::addColumn<bool>("image"); // an image message, else a web-page card
        QTest::addColumn<bool>("send");
        QTest::addColumn<QString>("tip");
        QTest::newRow("card to chat, sent") << false << true << QStringLiteral("分享成功");
        QTest::newRow("card to chat, cancelled") << false << false << QStringLiteral("分享失败");
        QTest::newRow("picture to timeline, sent") << true << true << QStringLiteral("分享成功");
    }
    void messagingAppAsksBeforeSending()
    {
        QFETCH(bool, image);
        QFETCH(bool, send);
        QFETCH(QString, tip);
        app->didFinishLaunchingWithOptions({});
        QTRY_VERIFY_WITH_TIMEOUT(app->homepageViewController(), 5000);
        auto &messaging = platform::MessagingApp::instance();
        // Listing taken before sending, so files left by earlier tests are not counted.
        const QStringList before = QDir(platform::Paths::outboxDir()).entryList(QDir::Files);
        const QByteArray picture = vqtest::imageBytes(vqtest::solidImage(QSize(120, 80), Qt::red), "JPEG");
        if (image)
            QVERIFY(messaging.sendImage(picture, platform::MessagingApp::Timeline));
        else
            QVERIFY(messaging.sendWebPage(QStringLiteral("春季飞行活动"), QStringLiteral("限时体验"), picture,
                                          QStringLiteral("https://example.com/a"), platform::MessagingApp::Session));
        // One event turn shows the overlay.
        QCoreApplication::processEvents();

        auto *overlay = vqtest::find<platform::MessagingAppOverlay>(app->window(), QStringLiteral("messagingAppOverlay"));
        QVERIFY(overlay && overlay->isVisible());
        // The scene label depends on Timeline versus Session. The title shows only for a web-page
        // card.
        QCOMPARE(vqtest::find<QLabel>(overlay, QStringLiteral("messagingSceneLabel"))->text(),
                 image ? QStringLiteral("分享到朋友圈") : QStringLiteral("发送给朋友"));
        auto *title = vqtest::find<QLabel>(overlay, QStringLiteral("messagingTitleLabel"));
        QCOMPARE(title->isVisible(), !image);
        if (!image)
            QCOMPARE(title->text(), QStringLiteral("春季飞行活动"));
        QVERIFY(!vqtest::find<QLabel>(overlay, QStringLiteral("messagingPicture"))->pixmap().isNull());
        // Nothing leaves before the member answers.
        QVERIFY(messaging.sent().isEmpty());
        QCOMPARE(QDir(platform::Paths::outboxDir()).entryList(QDir::Files), before);
        QVERIFY(env->tipText().isEmpty());

        vqtest::tap(vqtest::find<QPushButton>(overlay, send ? QStringLiteral("messagingSendButton")
                                                            : QStringLiteral("messagingCancelButton")));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 5000);
        // The overlay is gone once answered.
        QVERIFY(!platform::MessagingAppOverlay::current());
        // What remains after removing the earlier names is what this test wrote.
        QStringList written = QDir(platform::Paths::outboxDir()).entryList(QDir::Files);
        for (const QString &old : before)
            written.removeOne(old);
        QCOMPARE(messaging.sent().size(), send ? 1 : 0);
        if (send) {
            // Scene 1 for Timeline, 0 for Session. Each send writes exactly one file whose name
            // contains ".json".
            QCOMPARE(messaging.sent().constFirst().value(QStringLiteral("scene")).toInt(), image ? 1 : 0);
            QCOMPARE(written.filter(QStringLiteral(".json")).size(), 1);
        } else {
            QVERIFY(written.isEmpty());
        }
    }

    // A wallet return with status 9000 and no payment waiting shows a one-button alert. Tapping it
    // sends no payment detail to the server.
    void walletReturnWithoutPaymentInProgress()
    {
        app->didFinishLaunchingWithOptions({});
        QTRY_VERIFY_WITH_TIMEOUT(app->homepageViewController(), 5000);
        QVERIFY(app->openURL(QUrl(QStringLiteral("marovinKuvoAlipay://safepay/?resultStatus=9000"))));
        platform::AlertView *alert = env->alert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("提示"));
        QCOMPARE(alert->message(), QStringLiteral("支付结果将在订单中显示"));
        QCOMPARE(alert->numberOfButtons(), 1);
        QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
        alert->tapButton(0);
        QCoreApplication::processEvents();
        QCOMPARE(server->count(QStringLiteral("common/add_orderpaymentdetail")), 0);
    }

    // The alert the application shows as it starts (back from the wallet) comes before a reader
    // started with it is heard of. A reader says an alert only as the focus comes into it: the
    // alert, on top of a window none of whose controls has had the focus yet, starts as the
    // window gets the keyboard, on its 确定, and keeps it once a reader listens; no frame.
    void anAlertAtStartHasTheFocusForAReader()
    {
        app->didFinishLaunchingWithOptions({});
        // Opened straight after launch, before the home page exists, so the alert appears as the
        // application starts.
        QVERIFY(app->openURL(QUrl(QStringLiteral("marovinKuvoAlipay://safepay/?resultStatus=9000"))));
        QTRY_VERIFY_WITH_TIMEOUT(app->homepageViewController(), 5000);
        platform::AlertView *alert = env->alert();
        QVERIFY(alert);
        // One event turn lets the window give the focus to the alert.
        QCoreApplication::processEvents();
        const auto focus = [alert] { return alert->window()->focusWidget(); };
        QVERIFY(alert->isAncestorOf(focus()));
        // Creating the reader is the moment a reader starts listening; the focus must not move.
        vqtest::ScreenReader reader;
        QVERIFY(alert->isAncestorOf(focus()));
        QCOMPARE(qobject_cast<QPushButton *>(focus())->text(), QStringLiteral("确定"));
        // Keyboard focus frames appear only once the keyboard is used, and it has not been.
        QVERIFY2(!platform::keyboardFocusFrame(), "no frame without the keyboard in use");
    }

    void walletReturnGoesToThePaymentInProgress()
    {
        app->didFinishLaunchingWithOptions({});
        QTRY_VERIFY_WITH_TIMEOUT(app->homepageViewController(), 5000);
        auto &wallet = platform::WalletApp::defaultService();
        QList<int> statuses;
        // The callback is tied to owner; destroying owner ends the payment in progress.
        auto owner = std::make_unique<QObject>();
        wallet.setPaymentInProgress(owner.get(), [&statuses](int status) { statuses << status; });
        QVERIFY(app->openURL(QUrl(QStringLiteral("marovinKuvoAlipay://safepay/?resultStatus=9000"))));
        // Delivered to the waiting callback, with no alert.
        QCOMPARE(statuses, QList<int>{9000});
        QVERIFY(!env->alert());
        // Delivered once: a second return finds no payment waiting.
        QVERIFY(app->openURL(QUrl(QStringLiteral("marovinKuvoAlipay://safepay/?resultStatus=9000"))));
        QCOMPARE(statuses, QList<int>{9000});
        QVERIFY(env->alert());
        env->alert()->tapButton(0);
        QCoreApplication::processEvents();
        // A payment screen that went away is not a payment in progress.
        wallet.setPaymentInProgress(owner.get(), [&statuses](int status) { statuses << status; });
        owner.reset();
        // With owner gone, status 6001 reaches no callback and the no-payment alert appears
        // instead.
        app->openURL(QUrl(QStringLiteral("marovinKuvoAlipay://safepay/?resultStatus=6001")));
        QCOMPARE(statuses, QList<int>{9000});
        QVERIFY(env->alert());
    }

    void walletPaysThroughItsOverlay_data()
    {
        QTest::addColumn<QString>("answer"); // "支付", "取消" or a return URL
        QTest::addColumn<int>("status");
        QTest::newRow("pay") << QStringLiteral("支付") << 9000;
        QTest::newRow("cancel") << QStringLiteral("取消") << 6001;
        QTest::newRow("return by URL") << QStringLiteral("marovinKuvoAlipay://safepay/?resultStatus=4000") << 4000;
    }
    // payOrder records the order and shows an overlay alert. Answering by button or by return URL
    // delivers one status: "支付" gives 9000, "取消" gives 6001, and a URL gives its resultStatus,
    // e.g. 4000.
    void walletPaysThroughItsOverlay()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        app->didFinishLaunchingWithOptions({});
        QTRY_VERIFY_WITH_TIMEOUT(app->homepageViewController(), 5000);
        auto &wallet = platform::WalletApp::defaultService();
        QList<int> results;
        wallet.payOrder(QStringLiteral("partner=\"x\"&sign=\"y\""), AppDelegate::kWalletScheme,
                        [&results](const QVariantMap &r) { results << r.value(QStringLiteral("resultStatus")).toInt(); });
        QCOMPARE(wallet.orders(), QStringList{QStringLiteral("partner=\"x\"&sign=\"y\"")});
        platform::AlertView *overlay = env->alert();
        QVERIFY(overlay);
        // Only the URL answers contain a colon; button titles have none.
        if (answer.contains(QLatin1Char(':'))) {
            app->openURL(QUrl(answer));
        } else {
            // Scans every button for the title; -1 fails the check below.
            int index = -1;
            for (int i = 0; i < overlay->numberOfButtons(); ++i)
                if (overlay->buttonTitleAtIndex(i) == answer)
                    index = i;
            QVERIFY(index >= 0);
            overlay->tapButton(index);
        }
        QCoreApplication::processEvents();
        QCOMPARE(results, QList<int>{status});
        QVERIFY(!env->alert()); // neither the overlay nor the no-payment alert
        QVERIFY(!wallet.hasPaymentInProgress());
    }

private:
    // The steps that follow the launch screen's first frame have all been taken.
    static void expectStartFinished()
    {
        QVERIFY(platform::PushService::instance().isStarted());
        QCOMPARE(platform::Analytics::instance().appKey(), QStringLiteral("0123456789abcdef01234567"));
        // The expected height comes from the same function, fed the configured hotline and the
        // window width, so this checks that start-up used those inputs.
        QCOMPARE(zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight,
                 VQBuyOverBottomView::heightForHotline(QStringLiteral("400-600-8888"), platform::Window::kWidth));
        // The file exists again, although init deleted it.
        QVERIFY(QFile::exists(QTMDataBase::sharedDataBase()->dataBasePath()));
    }

    // Writes the login info to user defaults and flushes it. The password goes to the secure store
    // only when it is non-empty, so passing an empty string writes nothing there.
    static void rememberMember(const QJsonObject &loginInfo, const QString &password)
    {
        platform::UserDefaults::standard().setValue(zrPersonalInfomation::kLoginInfoKey, loginInfo);
        platform::UserDefaults::standard().synchronize();
        if (!password.isEmpty())
            platform::SecureStore::instance().write(zrPersonalInfomation::kRememberedPasswordKey, password);
    }

    // Environment and server are made once in initTestCase; app and ended are remade by init for
    // each test.
    std::unique_ptr<vqtest::TestEnv> env;
    std::unique_ptr<vqtest::StandInServer> server;
    std::unique_ptr<AppDelegate> app;
    // Spy on the current app's launchScreenEnded; remade whenever app is replaced.
    std::unique_ptr<QSignalSpy> ended;
};

QTEST_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
