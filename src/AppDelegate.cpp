#include "AppDelegate.h"

#include "Keyboard.h"
#include "VQBaseViewController.h"
#include "VQNavigationController.h"
#include "Window.h"
#include "zrAllTools.h"

AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent)
{
}

AppDelegate::~AppDelegate()
{
    delete m_window;
}

void AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    Q_UNUSED(launchOptions);
    zrAllTools::installTipPresenter();
    platform::installKeyboardNotifications();
    m_window = new platform::Window;
    m_window->makeKey();
    m_window->setWindowTitle(QStringLiteral("公务机"));
    auto *root = new VQBaseViewController;
    m_window->setRootViewController(new VQNavigationController(root));
    m_window->show();
}

bool AppDelegate::openURL(const QUrl &url)
{
    Q_UNUSED(url);
    return false;
}
