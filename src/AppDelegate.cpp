#include "AppDelegate.h"

#include "AlertView.h"
#include "AppScreens.h"
#include "AppSettings.h"
#include "FirstPaint.h"
#include "Keyboard.h"
#include "Log.h"
#include "MessagingAppOverlay.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "PhoneStyle.h"
#include "QTMDataBase.h"
#include "ReplyCheck.h"
#include "Services.h"
#include "UserDefaults.h"
#include "VQBuyOverBottomView.h"
#include "VQDownloadManager.h"
#include "VQHomePageViewController.h"
#include "VQNavigationController.h"
#include "VQQiDongVideoViewController.h"
#include "WalletApp.h"
#include "zrAllTools.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>

#include <iterator>

const QString AppDelegate::kRemoteNotificationLaunchKey = QStringLiteral("UIApplicationLaunchOptionsRemoteNotificationKey");
const QString AppDelegate::kWalletScheme = QStringLiteral("marovinKuvoAlipay");

AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent)
{
}

AppDelegate::~AppDelegate()
{
    delete m_preparedHome;
    delete m_preparedNavigation;
    delete m_window;
}

VQHomePageViewController *AppDelegate::homepageViewController() const
{
    return qobject_cast<VQHomePageViewController *>(m_homepage.data());
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    const AppSettings &settings = AppSettings::current();
    auto *session = zrPersonalInfomation::sharedPersonalInfomation();
    zrAllTools::installTipPresenter();
    platform::installKeyboardNotifications();

    if (launchOptions.contains(kRemoteNotificationLaunchKey))
        session->isShowRedFlag = true;
    platform::PushService::instance().setBadge(0);

    auto &messaging = platform::MessagingApp::instance();
    messaging.registerApp(settings.messagingAppId);
    // As the real app would, it shows what it is about to send and lets the member say no.
    platform::MessagingAppOverlay::install();
    connect(&messaging, &platform::MessagingApp::sendFinished, this, &AppDelegate::onResp);

    // The screens' registration, the panel height, the cache tables, push and analytics follow
    // the launch screen's first frame (finishLaunching), in this order; nothing on a launch
    // screen needs them.
    m_launchOptions = launchOptions;
    m_launchStepsPending = true;

    auto &barStyle = platform::NavigationBarStyle::current();
    barStyle.background = QColor(239, 239, 239);
    barStyle.title = QColor(137, 137, 137);

    // Controls behave as on the phone from the first window on: no focus frames, no hover.
    platform::installPhoneStyle();
    m_window = new platform::Window;
    m_window->setWindowTitle(QStringLiteral("公务机"));
    m_window->makeKey();

    platform::NotificationCenter::defaultCenter().addObserver(this, zrAllTools::kLogoutNotification,
                                                              [this](const QVariantMap &) { doLogout(); });

    // Chosen from the non-secret flag: the secure store is read only once the launch shows.
    if (zrPersonalInfomation::hasRememberedPassword()) {
        auto *page = new VQQiDongYeViewController;
        page->setDelegate(this);
        m_window->setRootViewController(page);
    } else {
        auto *video = new VQQiDongVideoViewController;
        video->setDelegate(this);
        m_window->setRootViewController(video);
    }
    // Shown with its launch screen in place: the window and the screen are laid out and
    // polished together, once.
    m_window->show();
    platform::FirstPaint::after(m_window->rootViewController(), [this] {
        finishLaunching();
        // The secure store is asked while the launch screen shows, for the automatic login.
        readRememberedMemberOnce();
        prepareHomeStep(0);
    });
    return true;
}

void AppDelegate::prepareHomeStep(std::size_t step)
{
    // In this order, each a few milliseconds: the launch screen's next frame may come in between.
    // Plain functions rather than member pointers: a sanitizer build warns on calling a member
    // pointer out of a table.
    static constexpr void (*kSteps[])(AppDelegate &) = {
        [](AppDelegate &a) { a.prepareHomeStyles(); },
        [](AppDelegate &a) { a.buildHomeAhead(); },
        [](AppDelegate &a) { a.drawHomeAhead(); },
        [](AppDelegate &a) { a.buildNavigationAhead(); },
        [](AppDelegate &a) { a.openConnectionAhead(); },
    };
    if (m_launchEnded || step >= std::size(kSteps))
        return;
    kSteps[step](*this);
    const std::size_t next = step + 1;
    QTimer::singleShot(0, this, [this, next] { prepareHomeStep(next); });
}

void AppDelegate::prepareHomeStyles()
{
    VQHomePageViewController::prepareFirstAppearance();
}

void AppDelegate::buildHomeAhead()
{
    m_preparedHome = new VQHomePageViewController;
    m_preparedHome->buildViewAhead();
}

void AppDelegate::drawHomeAhead()
{
    // Drawn once off screen, so that its first frame on screen finds the styled buttons' rules,
    // the fonts and the glyphs ready.
    if (m_preparedHome) {
        QImage scratch(m_preparedHome->size(), QImage::Format_ARGB32_Premultiplied);
        m_preparedHome->render(&scratch);
    }
}

void AppDelegate::buildNavigationAhead()
{
    m_preparedNavigation = new VQNavigationController(nullptr);
    m_preparedNavigation->ensurePolished();
}

void AppDelegate::openConnectionAhead()
{
    // The home page asks the server as soon as it shows.
    VQDownloadManager::openConnectionAhead();
}

void AppDelegate::readRememberedMemberOnce()
{
    if (m_rememberedRead)
        return;
    m_rememberedRead = true;
    m_remembered = zrPersonalInfomation::readRememberedMember();
}

void AppDelegate::finishLaunching()
{
    if (!m_launchStepsPending)
        return;
    m_launchStepsPending = false;
    const AppSettings &settings = AppSettings::current();

    registerAllScreens();
    platform::UserDefaults::standard().removeStaleTempFiles();
    theHeight();

    QTMDataBase *db = QTMDataBase::sharedDataBase();
    db->createFoundListTable();
    db->createTejiaHangduanTable();
    db->createIconListTable();

    auto &push = platform::PushService::instance();
    push.registerForRemoteNotificationTypes(7); // badge, sound and alert
    push.startWithLaunchOptions(m_launchOptions);
    connect(&push, &platform::PushService::notificationReceived, this, &AppDelegate::didReceiveRemoteNotification);

    auto &analytics = platform::Analytics::instance();
    analytics.start(settings.analyticsAppKey, 1);
    analytics.setAppVersion(QCoreApplication::applicationVersion());
}

void AppDelegate::theHeight()
{
    zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight =
        VQBuyOverBottomView::heightForHotline(AppSettings::current().serviceHotline, platform::Window::kWidth);
}

void AppDelegate::didEndAnimation()
{
    if (m_launchEnded || !m_window)
        return;
    m_launchEnded = true;
    Q_EMIT launchScreenEnded();
    // A launch that ends before its first frame still gets every start-up step, and the
    // home page needs the cache tables.
    finishLaunching();

    VQHomePageViewController *home = m_preparedHome ? m_preparedHome.data() : new VQHomePageViewController;
    m_homepage = home;

    // A private client: a screen that makes itself the shared client's delegate meanwhile
    // must not swallow this reply.
    readRememberedMemberOnce();
    if (m_remembered.hasPassword() && !m_remembered.loginName.isEmpty()) {
        VQDownloadManager *client = VQDownloadManager::newPrivateClient();
        client->setDelegate(this);
        client->loginWithCellPhone(m_remembered.loginName, m_remembered.password);
    }

    platform::NavigationController *navigation = m_preparedNavigation;
    if (navigation)
        navigation->pushViewController(home, false);
    else
        navigation = new VQNavigationController(home);
    m_preparedHome = nullptr;
    m_preparedNavigation = nullptr;
    m_window->setRootViewController(navigation);
}

void AppDelegate::loginDelegate(const QJsonObject &reply)
{
    if (reply::code(reply) != 200) {
        // The member stays logged out; the remembered member is kept for the next start.
        zrAllTools::showTipTextOnWindow(reply::errorText(reply));
        return;
    }
    zrPersonalInfomation::sharedPersonalInfomation()->fillFromLogin(
        m_remembered.loginName, m_remembered.password, reply.value(QStringLiteral("result")).toObject());
    qCInfo(lcSession) << "logged in with the remembered member";
}

void AppDelegate::doLogout()
{
    auto *session = zrPersonalInfomation::sharedPersonalInfomation();
    // The server is told on a best-effort basis; the operation reads the token from the
    // session, so it goes out before the session is cleared.
    if (session->isLoggedIn()) {
        VQDownloadManager *client = VQDownloadManager::newPrivateClient();
        client->setDelegate(this);
        client->logOut();
    }
    // Whatever the server answers (or if it never does), this device is logged out now.
    session->forgetAfterLogout();
    platform::PushService::instance().setAlias(QString());
    qCInfo(lcSession) << "forced logout: local session cleared";
}

void AppDelegate::logOutDelegate(const QJsonObject &reply)
{
    if (reply::code(reply) != 200) {
        // The local session is already gone; a refused server logout changes nothing here.
        qCInfo(lcSession) << "the server refused the logout:" << reply::code(reply);
        return;
    }
    if (VQDownloadManagerDelegate *home = homepageViewController())
        home->hideView();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &token)
{
    platform::PushService::instance().registerDeviceToken(token);
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &userInfo)
{
    if (userInfo.isEmpty())
        return;
    zrPersonalInfomation::sharedPersonalInfomation()->isShowRedFlag = true;
    if (VQHomePageViewController *home = homepageViewController())
        home->showRedFlagIfNeeded();
}

namespace {
// The messaging app returns as "<appId>://...", a form QUrl may judge invalid
// ("platformId=wechat" is no host), so the scheme is compared as well as the text.
bool isMessagingAppUrl(const QUrl &url)
{
    const QString appId = AppSettings::current().messagingAppId;
    if (appId.isEmpty())
        return false;
    return url.scheme().compare(appId, Qt::CaseInsensitive) == 0
        || url.toString().startsWith(appId, Qt::CaseInsensitive);
}
} // namespace

bool AppDelegate::handleOpenURL(const QUrl &url)
{
    if (isMessagingAppUrl(url))
        return platform::MessagingApp::instance().handleOpenURL(url);
    return true;
}

bool AppDelegate::openURL(const QUrl &url)
{
    if (isMessagingAppUrl(url))
        return platform::MessagingApp::instance().handleOpenURL(url);
    if (url.toString().startsWith(kWalletScheme, Qt::CaseInsensitive)) {
        // A payment screen waiting for its result gets it (and records it); otherwise nobody
        // can vouch for the payment here, so the member is sent to the order.
        platform::WalletApp::defaultService().processOrderWithPaymentResult(url, [](const QVariantMap &) {
            auto *alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("支付结果将在订单中显示"),
                                                  QStringLiteral("确定"), {});
            alert->show();
        });
        return true;
    }
    return true;
}

void AppDelegate::onResp(int errorCode)
{
    qCDebug(lcPlatform) << "messaging app response, error code" << errorCode;
    zrAllTools::showTipTextOnWindow(errorCode == 0 ? QStringLiteral("分享成功") : QStringLiteral("分享失败"));
}
