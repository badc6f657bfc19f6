/*
 * Runs the login screen. A tap checks both fields, keeps the account and password, and sends one
 * request through a pending guard. A matching reply fills and remembers the shared session, shows
 * a tip, and after the tip's delay removes the screen and tells the opener once. The registration
 * and password-recovery screens it pushes report back here and end the same way. Keyboard
 * notifications slide the whole form panel while this screen is the one on screen.
 */
#include "VQLoginViewController.h"

#include "PhoneNumberField.h"
#include "Clock.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "ReplyCheck.h"
#include "UserDefaults.h"
#include "VQDownloadManager.h"
#include "VQFramedStyle.h"
#include "VQLoginKit.h"
#include "VQPendingGuard.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QJsonObject>

VQLoginViewController::VQLoginViewController(QWidget *parent)
    : VQBaseViewController(parent)
    , m_request(new VQPendingGuard(this))
{
    setObjectName(QStringLiteral("VQLoginViewController"));
}

bool VQLoginViewController::isRequestPending() const
{
    return m_request->isPending();
}

VQLoginViewController::~VQLoginViewController()
{
    // Stops replies on the shared client from reaching this screen once it is gone, unless another
    // screen already holds the client.
    VQLoginKit::releaseClient(this);
}

void VQLoginViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    backgroundView = new QWidget(this);
    backgroundView->setObjectName(QStringLiteral("backgroundView"));
    // The background holds every control, so it is the one panel that moves for the keyboard.
    backgroundView->setGeometry(0, 0, platform::Window::kWidth, VQLoginKit::contentHeight());

    loginView = new QWidget(backgroundView);
    loginView->setObjectName(QStringLiteral("loginView"));
    loginView->setGeometry(20, 30, 335, 44);
    loginNameTextField = new QLineEdit(loginView);
    loginNameTextField->setObjectName(QStringLiteral("loginNameTextField"));
    loginNameTextField->setGeometry(8, 1, 319, 42);
    loginNameTextField->setPlaceholderText(QStringLiteral("请输入手机号"));
    platform::makePhoneNumberField(loginNameTextField);

    passwordView = new QWidget(backgroundView);
    passwordView->setObjectName(QStringLiteral("passwordView"));
    passwordView->setGeometry(20, 89, 335, 44);
    passwordTextField = new QLineEdit(passwordView);
    passwordTextField->setObjectName(QStringLiteral("passwordTextField"));
    passwordTextField->setGeometry(8, 1, 319, 42);
    passwordTextField->setPlaceholderText(QStringLiteral("请输入密码"));
    passwordTextField->setEchoMode(QLineEdit::Password);

    loginButton = new QPushButton(QStringLiteral("登录"), backgroundView);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    loginButton->setGeometry(20, 158, 335, 44);

    registerButton = VQLoginKit::linkButton(QStringLiteral("注册账号"), VQLoginKit::linkColor(), backgroundView);
    registerButton->setObjectName(QStringLiteral("registerButton"));
    registerButton->setGeometry(20, 217, 90, 30);

    foundPasswordButton = VQLoginKit::linkButton(QStringLiteral("忘记密码"), VQLoginKit::linkColor(), backgroundView);
    foundPasswordButton->setObjectName(QStringLiteral("foundPasswordButton"));
    foundPasswordButton->setGeometry(265, 217, 90, 30);

    // Framed boxes around the fields, the brand frame around the button.
    VQLoginKit::frameBox(loginView, VQFramedStyle::fieldBorder());
    // Each box is styled through its own object name, so the names set above must come first.
    VQLoginKit::frameBox(passwordView, VQFramedStyle::fieldBorder());
    VQLoginKit::plainField(loginNameTextField);
    VQLoginKit::plainField(passwordTextField);
    VQFramedStyle::applyButton(loginButton);

    // The remembered login fills the account, unless the opener knows the phone.
    const QJsonValue info = platform::UserDefaults::standard().value(zrPersonalInfomation::kLoginInfoKey);
    const QJsonValue remembered = info.toObject().value(QStringLiteral("loginName"));
    // A missing, non-string or empty remembered name leaves the field empty.
    if (info.isObject() && remembered.isString() && !remembered.toString().isEmpty())
        loginNameTextField->setText(remembered.toString());
    if (isShowRegister) {
        registerButton->show();
    } else {
        registerButton->hide();
        // With the register link hidden, loginString replaces any remembered name, even when it is
        // empty.
        loginNameTextField->setText(loginString);
    }

    connect(loginButton, &QPushButton::clicked, this, &VQLoginViewController::tapLoginButton);
    connect(registerButton, &QPushButton::clicked, this, &VQLoginViewController::tapRegisterButton);
    connect(foundPasswordButton, &QPushButton::clicked, this, &VQLoginViewController::tapUnKnowButton);
    connect(loginNameTextField, &QLineEdit::returnPressed, this, &VQLoginViewController::tapLoginButton);
    connect(passwordTextField, &QLineEdit::returnPressed, this, &VQLoginViewController::tapLoginButton);

    // Observers keyed on this screen; several screens may hear the same keyboard notifications.
    auto &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::kKeyboardWillShowNotification,
                       [this](const QVariantMap &) { moveForKeyboard(true); });
    center.addObserver(this, platform::kKeyboardWillHideNotification,
                       [this](const QVariantMap &) { moveForKeyboard(false); });
}

void VQLoginViewController::moveForKeyboard(bool shown)
{
    // Only the screen actually on view moves its panel, so hidden screens in the stack stay put.
    if (!isVisibleOnScreen())
        return;
    VQLoginKit::slidePanel(backgroundView, shown, m_keyboardAnimation);
}

void VQLoginViewController::mousePressEvent(QMouseEvent *event)
{
    VQBaseViewController::mousePressEvent(event);
    // A tap outside the fields takes focus from both of them.
    tapSuperView();
}

void VQLoginViewController::tapSuperView()
{
    loginNameTextField->clearFocus();
    passwordTextField->clearFocus();
}

void VQLoginViewController::tapLoginButton()
{
    // One login at a time: a second tap during the request (or the finish) would send
    // the password twice and finish twice.
    if (m_request->isPending() || m_finished)
        return;
    const QString account = loginNameTextField->text();
    const QString pwd = passwordTextField->text();
    if (account.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请输入账号!"));
        return;
    }
    if (pwd.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请输入密码!"));
        return;
    }
    // Kept from the tap, so the session is filled with what was sent even if the fields change
    // while the request runs.
    m_loginName = account;
    m_password = pwd;
    // A network failure frees the button as soon as the client has shown its tip.
    m_request->send(this, [&](VQDownloadManager &client) { client.loginWithCellPhone(account, pwd); });
}

void VQLoginViewController::loginDelegate(const QJsonObject &reply)
{
    if (!m_request->isAnswering())
        return; // not an answer to this screen's own request
    if (!reply::check(reply, this, false))
        return;
    auto *session = zrPersonalInfomation::sharedPersonalInfomation();
    session->fillFromLogin(m_loginName, m_password, reply.value(QStringLiteral("result")).toObject());
    session->rememberMember();
    // From here tapLoginButton refuses, which covers the tip's delay before toLogin runs.
    m_finished = true;
    zrAllTools::showTipTextOnWindow(QStringLiteral("登录成功"));
    // Owned by this screen: a screen gone before the second is up finishes nothing.
    platform::after(zrAllTools::kTipMs, this, [this] { toLogin(); });
}

void VQLoginViewController::toLogin()
{
    auto *session = zrPersonalInfomation::sharedPersonalInfomation();
    // The session's name and password are set once more from the values kept at the tap, just
    // before leaving.
    session->loginName = m_loginName;
    session->password = m_password;
    leaveAndTell(session->accessToken);
}

void VQLoginViewController::didRegisterSuccessedWithCellPhone(const QString &cellPhone, const QString &password)
{
    Q_UNUSED(password)
    m_finished = true;
    leaveAndTell(cellPhone); // the first argument carries the access token
}

void VQLoginViewController::leaveAndTell(const QString &accessToken)
{
    // This screen leaves, wherever it is in the stack, and its opener hears it once.
    if (auto *nav = navigationController(); nav && nav->viewControllers().contains(this))
        nav->removeViewController(this);
    VQLoginViewDelegate *d = m_delegate.get();
    // The delegate is cleared before the call, so a second leave, such as the timer firing after a
    // registration success, tells nobody.
    m_delegate.set(nullptr);
    if (d)
        d->didLoginedWithAccessToken(accessToken);
}

void VQLoginViewController::pushRegisterScreen(bool isRegister)
{
    auto *nav = navigationController();
    // Without a navigation controller nothing is created and the tap does nothing.
    if (!nav)
        return;
    auto *next = new VQRegisterAndFoundPasswordViewController;
    next->setTitle(isRegister ? QStringLiteral("注册") : QStringLiteral("忘记密码"));
    next->isRegister = isRegister;
    // The pushed screen reports success back here through didRegisterSuccessedWithCellPhone, which
    // ends in leaveAndTell.
    next->setDelegate(this);
    nav->pushViewController(next, true);
}

void VQLoginViewController::tapRegisterButton()
{
    pushRegisterScreen(true);
}

void VQLoginViewController::tapUnKnowButton()
{
    pushRegisterScreen(false);
}
