/*
 * Runs the shared contact checks of an order form and, once they pass, decides whether the order
 * can go out or the member must first log in or register. checkLogin starts a membership query
 * through a VQPendingGuard, and its answer arrives in weatherMembershipDelegate. That method
 * pushes the login or the registration screen, prefilled with the stored phone. Either screen
 * reports back through the delegate methods, which set isLogin, show the tip and emit
 * memberLoggedIn.
 */
#include "OrderMemberGate.h"

#include "NavigationController.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQPendingGuard.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QLineEdit>
#include <QStringList>

bool OrderMemberGate::validate(const ContactFields &fields)
{
    // Every empty required field is gathered first so that one tip names them all: two empty
    // fields labelled 联系人 and 手机 give "请填写联系人、手机".
    QStringList missing;
    for (const auto &[label, text] : fields.required)
        if (text.isEmpty())
            missing.append(label);
    if (!missing.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请填写") + missing.join(QStringLiteral("、")));
        return false;
    }
    if (!zrAllTools::checkContactPeopleLength(fields.contactName)) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("联系人不能超过16个字"));
        return false;
    }
    // A landline passes too; the mobile check's own tip then stays on screen for its second.
    if (!zrAllTools::checkTel(fields.contactPhone) && !zrAllTools::isMainPhoneNumber(fields.contactPhone)) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请填写正确的联系手机"));
        return false;
    }
    // An e-mail is checked only when the form has that field and something was typed in it.
    if (fields.email && !fields.email->isEmpty() && !zrAllTools::validateEmail(*fields.email)) {
        zrAllTools::showTipTextOnWindow(fields.emailTip);
        return false;
    }
    return true;
}

OrderMemberGate::OrderMemberGate(platform::ViewController *form)
    : QObject(form)
    , m_form(form)
    , m_isLogin(zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn())
    , m_check(new VQPendingGuard(this))
{
}

OrderMemberGate::~OrderMemberGate()
{
    VQLoginKit::releaseClient(this);
}

void OrderMemberGate::prefill(QLineEdit *phone, QLineEdit *name, QLineEdit *email)
{
    const zrPersonalInfomation *session = zrPersonalInfomation::sharedPersonalInfomation();
    m_isLogin = session->isLoggedIn();
    if (!m_isLogin)
        return;
    // The phone is always taken from the login name, while an absent name or e-mail leaves what
    // that field already holds.
    phone->setText(session->loginName);
    if (!session->hostName.isEmpty())
        name->setText(session->hostName);
    if (email && !session->email.isEmpty())
        email->setText(session->email);
}

bool OrderMemberGate::checkLogin(const QString &contactPhone)
{
    if (m_isLogin)
        return true;
    // A second tap while the check is out would open a second login or registration screen.
    if (m_check->isPending())
        return false;
    // Kept so that the screen opened by the answer can be prefilled with the phone that was asked
    // about.
    m_phone = contactPhone;
    m_check->send(this, [&](VQDownloadManager &client) { client.weatherMembershipWithCellPhoneNumber(contactPhone); });
    return false;
}

bool OrderMemberGate::isChecking() const
{
    return m_check->isPending();
}

void OrderMemberGate::weatherMembershipDelegate(const QJsonObject &reply)
{
    // The reply is handled only while the guard reports that it is answering; otherwise it is
    // ignored.
    if (!m_check->isAnswering())
        return;
    if (!m_form || !reply::check(reply, m_form, false))
        return;
    platform::NavigationController *nav = m_form->navigationController();
    if (!nav)
        return;
    const QJsonValue result = reply.value(QStringLiteral("result"));
    // The server may send result as a boolean or as a number. true or 1 means registered, while
    // false, 0, a missing key or text opens the registration screen.
    const bool registered = result.isBool() ? result.toBool() : (result.isDouble() && result.toDouble() != 0);
    if (registered) {
        auto *login = new VQLoginViewController;
        login->setTitle(QStringLiteral("登录"));
        login->isHomeToLogin = false;
        login->isShowRegister = false; // the phone is known to be registered
        login->setDelegate(this);
        login->loginString = m_phone;
        nav->pushViewController(login, true);
    } else {
        auto *reg = new VQRegisterAndFoundPasswordViewController;
        reg->setTitle(QStringLiteral("注册"));
        reg->isRegister = true;
        reg->setDelegate(this);
        reg->loginString = m_phone;
        nav->pushViewController(reg, true);
    }
}

void OrderMemberGate::didLoginedWithAccessToken(const QString &accessToken)
{
    // The token is not needed here; the form learns only that the member is now logged in and must
    // submit again.
    Q_UNUSED(accessToken)
    m_isLogin = true;
    zrAllTools::showTipTextOnWindow(QStringLiteral("登录成功，请提交"));
    Q_EMIT memberLoggedIn(false);
}

void OrderMemberGate::didRegisterSuccessedWithCellPhone(const QString &cellPhone, const QString &password)
{
    Q_UNUSED(cellPhone) Q_UNUSED(password)
    m_isLogin = true;
    zrAllTools::showTipTextOnWindow(QStringLiteral("注册成功，请提交"));
    Q_EMIT memberLoggedIn(true);
}
