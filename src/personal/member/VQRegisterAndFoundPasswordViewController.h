#pragma once

#include "VQBaseViewController.h"
#include "VQCodeCountdown.h"
#include "VQDownloadManagerDelegate.h"
#include "WeakDelegate.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class VQPendingGuard;

// Told after the automatic login that follows a registration or a password recovery.
// The first argument carries the session's access token (not a phone); the second is empty.
class VQRegisterSuccessedDelegate
{
public:
    virtual ~VQRegisterSuccessedDelegate() = default;
    virtual void didRegisterSuccessedWithCellPhone(const QString &cellPhone, const QString &password)
    {
        Q_UNUSED(cellPhone) Q_UNUSED(password)
    }
};

// Registration (isRegister) or password recovery by SMS code. After the server accepts
// either, the member is logged in automatically with the same phone and password.
class VQRegisterAndFoundPasswordViewController final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQRegisterAndFoundPasswordViewController(QWidget *parent = nullptr);
    ~VQRegisterAndFoundPasswordViewController() override;

    // Set by the opener before the push. The delegate must be a QObject; not owned.
    bool isRegister = true;
    void setDelegate(VQRegisterSuccessedDelegate *delegate) { m_delegate.set(delegate); }
    VQRegisterSuccessedDelegate *delegate() const { return m_delegate.get(); }
    QString loginString;

    QWidget *backgroundView = nullptr;
    QWidget *cellPhoneView = nullptr;
    QWidget *validateCodeView = nullptr;
    QWidget *passwordView = nullptr;
    QLineEdit *cellPhoneTextField = nullptr;
    QLineEdit *validateCodeTextField = nullptr;
    QLineEdit *passwordTextField = nullptr;
    QPushButton *validateButton = nullptr;
    QPushButton *commitButton = nullptr;
    QWidget *delegateView = nullptr;
    // The tick: each tap toggles it; checked (highlighted) means the member agrees.
    QPushButton *isReadFlagImageView = nullptr;
    QPushButton *registerDelegateButton = nullptr;

    // Countdown of the code button.
    VQCodeCountdown *countdown = nullptr;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void tapGetValidateCodeButton();
    void tapCommitButton();
    void tapReadDelegateButton();
    void tapBackgroundView();

    void sendVerificationCodeDelegate(const QJsonObject &reply) override;
    void registerAAcountDelegate(const QJsonObject &reply) override;
    void updateMemberBasicInfomationDelagate(const QJsonObject &reply) override;
    void loginDelegate(const QJsonObject &reply) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    enum class Step { Idle, Submitting, WaitingToLogin, LoggingIn };
    void toLogin();
    void submitAccepted();
    void leaveStackKeepingAlive();
    void endStep();

    platform::WeakDelegate<VQRegisterSuccessedDelegate> m_delegate;
    Step m_step = Step::Idle;
    QString m_phone; // taken when submitting, used again by the automatic login
    QString m_password;
    // Off the stack after a registration, waiting for the automatic login's answer.
    bool m_detached = false;
    VQPendingGuard *m_request = nullptr; // the submission, then its automatic login
    QPointer<platform::Timer> m_keyboardAnimation;
};
