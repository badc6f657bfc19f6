#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "WeakDelegate.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class VQPendingGuard;

namespace platform {
class Timer;
}

// Told once the member has logged in through the login screen (directly, or by the
// registration or recovery it opened), with the session's access token.
class VQLoginViewDelegate
{
public:
    virtual ~VQLoginViewDelegate() = default;
    virtual void didLoginedWithAccessToken(const QString &accessToken) { Q_UNUSED(accessToken) }
};

// Login with the account (mobile number) and password. After a successful reply it fills
// the session, remembers the member, shows "登录成功" and one second later leaves the stack
// and tells its opener.
class VQLoginViewController final : public VQBaseViewController,
                                    public VQDownloadManagerDelegate,
                                    public VQRegisterSuccessedDelegate
{
    Q_OBJECT
public:
    explicit VQLoginViewController(QWidget *parent = nullptr);
    ~VQLoginViewController() override;

    // Set by the opener before the push. The delegate must be a QObject; not owned.
    void setDelegate(VQLoginViewDelegate *delegate) { m_delegate.set(delegate); }
    VQLoginViewDelegate *delegate() const { return m_delegate.get(); }
    bool isHomeToLogin = false;
    bool isShowRegister = true;
    QString loginString;

    QWidget *backgroundView = nullptr;
    QWidget *loginView = nullptr;
    QWidget *passwordView = nullptr;
    QLineEdit *loginNameTextField = nullptr;
    QLineEdit *passwordTextField = nullptr;
    QPushButton *loginButton = nullptr;
    QPushButton *registerButton = nullptr;
    QPushButton *foundPasswordButton = nullptr;

    void viewDidLoad() override;

    void tapLoginButton();
    void tapRegisterButton();
    void tapUnKnowButton();
    void tapSuperView();

    void loginDelegate(const QJsonObject &reply) override;
    void didRegisterSuccessedWithCellPhone(const QString &cellPhone, const QString &password) override;

    // True from the tap that sends the login until the client reports the request ended
    // (its reply handled, or its failure shown).
    bool isRequestPending() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void toLogin();
    void leaveAndTell(const QString &accessToken);
    void moveForKeyboard(bool shown);
    void pushRegisterScreen(bool isRegister);

    platform::WeakDelegate<VQLoginViewDelegate> m_delegate;
    QString m_loginName; // captured when the request is sent
    QString m_password;
    bool m_finished = false;
    VQPendingGuard *m_request = nullptr;
    QPointer<platform::Timer> m_keyboardAnimation;
};
