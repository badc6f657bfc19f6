#pragma once

#include "VQDownloadManagerDelegate.h"
#include "VQLoginViewController.h"
#include "VQRegisterAndFoundPasswordViewController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <utility>

class QLineEdit;
class VQPendingGuard;

namespace platform {
class ViewController;
}

// The end of every order and enquiry form that knows a contact phone. The form owns one
// gate (a child object), validates its contact fields, then asks checkLogin(phone): a member
// who is logged in goes on at once; otherwise the gate asks the server whether the phone is
// registered and opens the login or the registration screen with that phone. When the member
// comes back logged in, the form shows "登录成功，请提交" or "注册成功，请提交" and waits:
// nothing is resubmitted.
class OrderMemberGate final : public QObject,
                              public VQDownloadManagerDelegate,
                              public VQLoginViewDelegate,
                              public VQRegisterSuccessedDelegate
{
    Q_OBJECT
public:
    // The contact part of an order form, in the order the checks run.
    struct ContactFields
    {
        // Required fields as (label, text), in the form's own order.
        QList<std::pair<QString, QString>> required;
        QString contactName;
        QString contactPhone;
        // Only forms with an e-mail field set these.
        std::optional<QString> email;
        QString emailTip;
    };
    // The shared checks; the first failure shows its tip and answers false.
    static bool validate(const ContactFields &fields);

    // isLogin starts from the session, as when the form is built.
    explicit OrderMemberGate(platform::ViewController *form);
    ~OrderMemberGate() override;

    // Fills the form's contact fields from the session of a logged-in member (the name and the
    // e-mail only where the member has them) and takes the login state from the session.
    void prefill(QLineEdit *phone, QLineEdit *name, QLineEdit *email = nullptr);

    bool isLogin() const { return m_isLogin; }
    void setIsLogin(bool isLogin) { m_isLogin = isLogin; }
    // True while the registration check is waiting for its answer (a failure ends it at once).
    bool isChecking() const;

    // True: send the order now. False: the gate has started (or is still running).
    bool checkLogin(const QString &contactPhone);

    void weatherMembershipDelegate(const QJsonObject &reply) override;
    void didLoginedWithAccessToken(const QString &accessToken) override;
    void didRegisterSuccessedWithCellPhone(const QString &cellPhone, const QString &password) override;

Q_SIGNALS:
    // After the member came back logged in and the tip is shown; registered tells which way.
    void memberLoggedIn(bool registered);

private:
    QPointer<platform::ViewController> m_form;
    QString m_phone;
    bool m_isLogin = false;
    VQPendingGuard *m_check = nullptr;
};
