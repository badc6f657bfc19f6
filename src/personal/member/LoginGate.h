#pragma once

#include "VQLoginViewController.h"

#include <QObject>
#include <QPointer>

namespace platform {
class ViewController;
}

// For screens that need a member but know no phone (the charter request, the mall screens):
// when nobody is logged in they push the login screen, with the register link offered.
// The screen owns one gate (a child object) and reacts to loggedIn with its own tip.
class LoginGate final : public QObject, public VQLoginViewDelegate
{
    Q_OBJECT
public:
    // isLogin starts from the session, as when the screen is built.
    explicit LoginGate(platform::ViewController *screen);

    bool isLogin() const { return m_isLogin; }
    void setIsLogin(bool isLogin) { m_isLogin = isLogin; }
    // isLogin again from the session (screens that check on every appearance).
    void refreshFromSession();

    // On a tap (the charter request's submit): true to go on; false after pushing the login screen.
    bool checkLogin();
    // On every appearance (the mall screens, from viewWillAppear): refreshes isLogin, then
    // pushes the login screen once the screen is up. A member who came back from that login
    // screen without logging in is not sent into it again: the gated screen is left instead.
    bool checkLoginOnAppear();

    void didLoginedWithAccessToken(const QString &accessToken) override;

Q_SIGNALS:
    void loggedIn(const QString &accessToken);

private:
    void pushLogin();

    QPointer<platform::ViewController> m_screen;
    bool m_isLogin = false;
    bool m_awaitingLogin = false;
};
