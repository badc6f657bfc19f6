#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <cstddef>

#include "VQDownloadManagerDelegate.h"
#include "VQQiDongYeViewController.h"
#include "Window.h"
#include "zrPersonalInfomation.h"

class VQHomePageViewController;
namespace platform {
class NavigationController;
}

// Starts the application (outside services, session values, cache tables, the window and a
// launch screen), then installs the home page and logs the remembered member in. Afterwards
// it handles the forced logout, push notifications and the URLs with which the messaging
// app and the wallet return.
class AppDelegate final : public QObject, public VQQiDongYeViewControllerDelegate, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // Launch options may hold kRemoteNotificationLaunchKey when a push notification started us.
    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions);
    // Measures the after-order panel's height into the session.
    void theHeight();
    // The start-up steps that wait for the launch screen's first frame (or its end, if that
    // comes first): the screens' registration, the defaults' housekeeping, the panel height,
    // the cache tables, push and analytics. Runs once.
    void finishLaunching();

    // From either launch screen; only the first call counts.
    void didEndAnimation() override;

    // Observer of "logutNotication".
    void doLogout();
    void loginDelegate(const QJsonObject &reply) override;
    void logOutDelegate(const QJsonObject &reply) override;

    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &token);
    void didReceiveRemoteNotification(const QVariantMap &userInfo);

    bool openURL(const QUrl &url);
    bool handleOpenURL(const QUrl &url);
    // The messaging app's answer to a send: 0 success.
    void onResp(int errorCode);

    platform::Window *window() const { return m_window; }
    // Whether the home page has been made ahead and waits for the launch screen's end.
    bool isHomePageReady() const { return !m_preparedNavigation.isNull(); }
    VQHomePageViewController *homepageViewController() const;

    static const QString kRemoteNotificationLaunchKey;
    static const QString kWalletScheme; // "marovinKuvoAlipay"

Q_SIGNALS:
    // Emitted once, as the home page replaces the launch screen.
    void launchScreenEnded();

private:
    // The home page and its navigation controller, made while the launch screen is up, a
    // step at a time between its frames, so that its end only has to show them: the steps
    // from this one on, one per event loop turn, until the launch ends.
    void prepareHomeStep(std::size_t step);
    void prepareHomeStyles();
    void buildHomeAhead();
    void drawHomeAhead();
    void buildNavigationAhead();
    void openConnectionAhead();
    QPointer<platform::Window> m_window;
    QPointer<platform::ViewController> m_homepage;
    // Owned here until the launch ends.
    QPointer<VQHomePageViewController> m_preparedHome;
    QPointer<platform::NavigationController> m_preparedNavigation;
    void readRememberedMemberOnce();
    zrPersonalInfomation::Remembered m_remembered;
    bool m_rememberedRead = false;
    QVariantMap m_launchOptions;
    bool m_launchStepsPending = false;
    bool m_launchEnded = false;
};
