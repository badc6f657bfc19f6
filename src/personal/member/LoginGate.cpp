/*
 * Keeps a screen's login state and, when nobody is logged in, pushes the login screen onto the
 * screen's navigation stack with this gate as its delegate. checkLogin and checkLoginOnAppear both
 * end in pushLogin, which sets m_awaitingLogin. A successful login clears that mark and emits
 * loggedIn, so an appearance that still finds the mark set means the member came back without
 * logging in.
 */
#include "LoginGate.h"

#include "NavigationController.h"
#include "zrPersonalInfomation.h"

#include <QTimer>

LoginGate::LoginGate(platform::ViewController *screen)
    : QObject(screen)
    , m_screen(screen)
    , m_isLogin(zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn())
{
}

void LoginGate::refreshFromSession()
{
    m_isLogin = zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn();
}

bool LoginGate::checkLogin()
{
    if (m_isLogin)
        return true;
    pushLogin();
    return false;
}

bool LoginGate::checkLoginOnAppear()
{
    refreshFromSession();
    if (m_isLogin) {
        m_awaitingLogin = false;
        return true;
    }
    // Read now, before the deferred call, so it tells whether a login screen was pushed before
    // this appearance.
    const bool backedOut = m_awaitingLogin;
    // The screen is still being shown; push (or leave) once that is over.
    QTimer::singleShot(0, this, [this, backedOut] {
        platform::NavigationController *nav = m_screen ? m_screen->navigationController() : nullptr;
        if (m_isLogin || !nav || nav->topViewController() != m_screen)
            return;
        if (backedOut) {
            // The member turned the login down; asking again would trap them here.
            m_awaitingLogin = false;
            nav->removeViewController(m_screen);
            return;
        }
        pushLogin();
    });
    return false;
}

void LoginGate::pushLogin()
{
    platform::NavigationController *nav = m_screen ? m_screen->navigationController() : nullptr;
    if (!nav)
        return;
    auto *login = new VQLoginViewController;
    login->setTitle(QStringLiteral("登录"));
    login->isHomeToLogin = false;
    login->isShowRegister = true;
    login->setDelegate(this);
    // Set before the push so that the next appearance of the gated screen can recognise a return
    // from the login screen.
    m_awaitingLogin = true;
    nav->pushViewController(login, true);
}

void LoginGate::didLoginedWithAccessToken(const QString &accessToken)
{
    m_isLogin = true;
    m_awaitingLogin = false;
    Q_EMIT loggedIn(accessToken);
}
