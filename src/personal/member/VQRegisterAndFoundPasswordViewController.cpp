/*
 * Runs one form for two flows: registering (isRegister true) or resetting a password by SMS code.
 * It has phone, code and password fields, a code button with a countdown, and an agreement tick
 * shown only when registering. Submission moves through steps: Idle to Submitting, then
 * WaitingToLogin once accepted, then LoggingIn after the tip delay, and back to Idle. m_request
 * sends each request and emits ended when a request finishes without moving the step on. After a
 * registration the screen leaves the navigation stack but stays alive and hidden until its
 * automatic login is answered; endStep then deletes it.
 */
#include "VQRegisterAndFoundPasswordViewController.h"

#include "PhoneNumberField.h"
#include "Clock.h"
#include "Images.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "ReplyCheck.h"
#include "Services.h"
#include "VQDownloadManager.h"
#include "VQFramedStyle.h"
#include "VQLoginKit.h"
#include "VQPendingGuard.h"
#include "VQRegisterDelegateViewController.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QLabel>

namespace {
// The code button's initial title.
const QString kCodeTitle = QStringLiteral("获取验证码");

// Builds a bordered box with a line edit inset 8 px at each side and 1 px at top and bottom, and
// hands the edit back through field. A 335×44 frame gives a 319×42 edit.
QWidget *framedField(QWidget *parent, const QString &boxName, QLineEdit **field, const QString &fieldName,
                     const QRect &frame, const QString &placeholder)
{
    auto *box = new QWidget(parent);
    box->setObjectName(boxName);
    box->setGeometry(frame);
    *field = new QLineEdit(box);
    (*field)->setObjectName(fieldName);
    (*field)->setGeometry(8, 1, frame.width() - 16, frame.height() - 2);
    (*field)->setPlaceholderText(placeholder);
    VQLoginKit::frameBox(box, VQFramedStyle::fieldBorder());
    VQLoginKit::plainField(*field);
    return box;
}
} // namespace

VQRegisterAndFoundPasswordViewController::VQRegisterAndFoundPasswordViewController(QWidget *parent)
    : VQBaseViewController(parent)
    , m_request(new VQPendingGuard(this))
{
    setObjectName(QStringLiteral("VQRegisterAndFoundPasswordViewController"));
    // A request that ended without moving the step on (a network failure, or a reply that
    // went to another screen) gives the form back at once.
    connect(m_request, &VQPendingGuard::ended, this, [this] {
        // Only Submitting and LoggingIn are reset. WaitingToLogin is left alone because its timer
        // will move the step on, and Idle has nothing to reset.
        if (m_step == Step::Submitting || m_step == Step::LoggingIn)
            endStep();
    });
}

VQRegisterAndFoundPasswordViewController::~VQRegisterAndFoundPasswordViewController()
{
    VQLoginKit::releaseClient(this);
}

void VQRegisterAndFoundPasswordViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    backgroundView = new QWidget(this);
    backgroundView->setObjectName(QStringLiteral("backgroundView"));
    backgroundView->setGeometry(0, 0, platform::Window::kWidth, VQLoginKit::contentHeight());

    cellPhoneView = framedField(backgroundView, QStringLiteral("cellPhoneView"), &cellPhoneTextField,
                                QStringLiteral("cellPhoneTextField"), QRect(20, 30, 335, 44),
                                QStringLiteral("请输入手机号"));
    platform::makePhoneNumberField(cellPhoneTextField);
    validateCodeView = framedField(backgroundView, QStringLiteral("validateCodeView"), &validateCodeTextField,
                                   QStringLiteral("validateCodeTextField"), QRect(20, 89, 200, 44),
                                   QStringLiteral("请输入验证码"));
    validateCodeTextField->setInputMethodHints(Qt::ImhDigitsOnly);
    passwordView = framedField(backgroundView, QStringLiteral("passwordView"), &passwordTextField,
                               QStringLiteral("passwordTextField"), QRect(20, 148, 335, 44),
                               isRegister ? QStringLiteral("请输入密码") : QStringLiteral("请输入新密码"));
    passwordTextField->setEchoMode(QLineEdit::Password);

    validateButton = new QPushButton(kCodeTitle, backgroundView);
    validateButton->setObjectName(QStringLiteral("validateButton"));
    validateButton->setGeometry(230, 89, 125, 44);
    VQFramedStyle::applyButton(validateButton);

    delegateView = new QWidget(backgroundView);
    delegateView->setObjectName(QStringLiteral("delegateView"));
    delegateView->setGeometry(20, 202, 335, 30);
    isReadFlagImageView = new QPushButton(delegateView);
    isReadFlagImageView->setObjectName(QStringLiteral("isReadFlagImageView"));
    isReadFlagImageView->setGeometry(0, 5, 20, 20);
    isReadFlagImageView->setCheckable(true);
    isReadFlagImageView->setAccessibleName(QStringLiteral("我已阅读并同意")); // a tick before the words
    // The tick picture: an empty box, and the ticked box while checked ("highlighted").
    QIcon tick;
    tick.addPixmap(platform::imageNamed(QStringLiteral("isReadFlag"), QSize(20, 20)), QIcon::Normal, QIcon::Off);
    tick.addPixmap(platform::imageNamed(QStringLiteral("isReadFlag_h"), QSize(20, 20)), QIcon::Normal, QIcon::On);
    isReadFlagImageView->setIcon(tick);
    isReadFlagImageView->setIconSize(QSize(20, 20));
    isReadFlagImageView->setFlat(true);
    isReadFlagImageView->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;padding:0;}"));
    auto *agreeLabel = new QLabel(QStringLiteral("我已阅读并同意"), delegateView);
    agreeLabel->setGeometry(26, 0, 100, 30);
    registerDelegateButton = VQLoginKit::linkButton(QStringLiteral("注册协议"), VQFramedStyle::brand(), delegateView);
    registerDelegateButton->setObjectName(QStringLiteral("registerDelegateButton"));
    registerDelegateButton->setGeometry(124, 0, 70, 30);
    // The agreement row appears only when registering. tapCommitButton checks the tick only in
    // that flow.
    delegateView->setVisible(isRegister);

    commitButton = new QPushButton(QStringLiteral("提交"), backgroundView);
    commitButton->setObjectName(QStringLiteral("commitButton"));
    commitButton->setGeometry(20, 247, 335, 44);
    VQFramedStyle::applyButton(commitButton);

    if (!loginString.isEmpty())
        cellPhoneTextField->setText(loginString);

    // The countdown is created after the code button and code field, which it takes as arguments.
    countdown = new VQCodeCountdown(validateButton, validateCodeTextField, this);

    connect(validateButton, &QPushButton::clicked, this,
            &VQRegisterAndFoundPasswordViewController::tapGetValidateCodeButton);
    connect(commitButton, &QPushButton::clicked, this, &VQRegisterAndFoundPasswordViewController::tapCommitButton);
    connect(registerDelegateButton, &QPushButton::clicked, this,
            &VQRegisterAndFoundPasswordViewController::tapReadDelegateButton);
    // Return in any field submits through the same checks as the button.
    for (QLineEdit *field : {cellPhoneTextField, validateCodeTextField, passwordTextField})
        connect(field, &QLineEdit::returnPressed, this, &VQRegisterAndFoundPasswordViewController::tapCommitButton);

    auto &center = platform::NotificationCenter::defaultCenter();
    // The panel slides only while this screen is on screen, so a hidden, detached instance stays
    // still.
    center.addObserver(this, platform::kKeyboardWillShowNotification, [this](const QVariantMap &) {
        if (isVisibleOnScreen())
            VQLoginKit::slidePanel(backgroundView, true, m_keyboardAnimation);
    });
    center.addObserver(this, platform::kKeyboardWillHideNotification, [this](const QVariantMap &) {
        if (isVisibleOnScreen())
            VQLoginKit::slidePanel(backgroundView, false, m_keyboardAnimation);
    });
}

void VQRegisterAndFoundPasswordViewController::viewWillAppear(bool animated)
{
    VQBaseViewController::viewWillAppear(animated);
    if (isRegister)
        platform::Analytics::instance().event(QStringLiteral("register"));
}

void VQRegisterAndFoundPasswordViewController::mousePressEvent(QMouseEvent *event)
{
    VQBaseViewController::mousePressEvent(event);
    // A press anywhere on the background drops focus from all three fields.
    tapBackgroundView();
}

void VQRegisterAndFoundPasswordViewController::tapBackgroundView()
{
    for (QLineEdit *field : {cellPhoneTextField, validateCodeTextField, passwordTextField})
        field->clearFocus();
}

void VQRegisterAndFoundPasswordViewController::tapReadDelegateButton()
{
    auto *nav = navigationController();
    if (!nav)
        return;
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(QStringLiteral("注册协议"));
    viewer->type = VQRegisterDelegateViewController::RegisterAgreement;
    nav->pushViewController(viewer, true);
}

void VQRegisterAndFoundPasswordViewController::tapGetValidateCodeButton()
{
    const QString phone = cellPhoneTextField->text();
    // A number that fails checkTel stops here, before the countdown starts.
    if (!zrAllTools::checkTel(phone))
        return;
    // The countdown starts before the request is sent and is not stopped by a refused reply.
    countdown->start();
    VQLoginKit::client(this)->sendVerificationCodeWithCellPhoneNumber(phone);
}

void VQRegisterAndFoundPasswordViewController::sendVerificationCodeDelegate(const QJsonObject &reply)
{
    // The code travels by SMS; only a refusal matters here, and the countdown goes on.
    reply::check(reply, this, false);
}

void VQRegisterAndFoundPasswordViewController::tapCommitButton()
{
    // One submission at a time, until its automatic login is over.
    if (m_step != Step::Idle)
        return;
    const QString code = validateCodeTextField->text();
    const QString pwd = passwordTextField->text();
    // The checks run in order: code present, password present, password rule, then agreement. The
    // first failure stops the submission.
    if (code.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请输入验证码!"));
        return;
    }
    if (pwd.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请输入密码!"));
        return;
    }
    if (!zrAllTools::checkPassword(pwd))
        return;
    if (isRegister && !isReadFlagImageView->isChecked()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("您需要同意注册协议!"));
        return;
    }
    // Phone and password are kept in members because the automatic login in toLogin sends them
    // again after the tip delay.
    m_phone = cellPhoneTextField->text();
    m_password = pwd;
    m_step = Step::Submitting;
    const bool sent = m_request->send(this, [&](VQDownloadManager &client) {
        // isRegister picks the request, so only the matching delegate method below accepts the
        // reply.
        if (isRegister)
            client.registerAAcountWithCellPhone(m_phone, m_password, code);
        else
            client.updateMemberBasicInfomationWithType(6, QString(), m_phone, QString(), m_password, QString(),
                                                       QImage(), code);
    });
    // If nothing was sent, the form returns to Idle at once.
    if (!sent)
        endStep();
}

void VQRegisterAndFoundPasswordViewController::registerAAcountDelegate(const QJsonObject &reply)
{
    // A reply is ignored unless this screen submitted it in register mode and m_request says it is
    // answering, so replies meant for other screens are dropped.
    if (m_step != Step::Submitting || !isRegister || !m_request->isAnswering())
        return;
    if (!reply::check(reply, this, false)) {
        endStep();
        return;
    }
    zrAllTools::showTipTextOnWindow(QStringLiteral("注册成功"));
    // submitAccepted moves the step to WaitingToLogin, so when m_request later emits ended, the
    // step is no longer Submitting and endStep is not called.
    submitAccepted();
    leaveStackKeepingAlive();
}

void VQRegisterAndFoundPasswordViewController::updateMemberBasicInfomationDelagate(const QJsonObject &reply)
{
    // Matches registerAAcountDelegate but only outside register mode. This screen stays on the
    // stack in the reset flow.
    if (m_step != Step::Submitting || isRegister || !m_request->isAnswering())
        return;
    if (!reply::check(reply, this, false)) {
        endStep();
        return;
    }
    zrAllTools::showTipTextOnWindow(QStringLiteral("找回密码成功"));
    submitAccepted();
}

void VQRegisterAndFoundPasswordViewController::submitAccepted()
{
    m_step = Step::WaitingToLogin;
    // The login waits kTipMs so the success tip can be read first. It runs only while this object
    // lives.
    platform::after(zrAllTools::kTipMs, this, [this] { toLogin(); });
}

void VQRegisterAndFoundPasswordViewController::leaveStackKeepingAlive()
{
    platform::NavigationController *nav = navigationController();
    // If the screen is not on the stack, nothing changes and m_detached stays false.
    if (!nav || !nav->viewControllers().contains(this))
        return;
    // The stack deletes the page it drops; this screen still has a login to finish, so it
    // stays hidden under the navigation controller until that login is answered.
    nav->removeViewController(this);
    // Reparenting to the navigation controller keeps the screen owned and alive. m_detached makes
    // endStep delete it, and the countdown stops because the page is gone.
    setParent(nav);
    hide();
    m_detached = true;
    countdown->stop();
}

void VQRegisterAndFoundPasswordViewController::toLogin()
{
    // The step is set before sending, so if sending fails or the request ends unanswered, it goes
    // back to Idle.
    m_step = Step::LoggingIn;
    if (!m_request->send(this, [this](VQDownloadManager &client) { client.loginWithCellPhone(m_phone, m_password); }))
        endStep();
}

void VQRegisterAndFoundPasswordViewController::loginDelegate(const QJsonObject &reply)
{
    if (m_step != Step::LoggingIn || !m_request->isAnswering())
        return;
    if (!reply::check(reply, this, false)) {
        endStep();
        return;
    }
    auto *session = zrPersonalInfomation::sharedPersonalInfomation();
    session->fillFromLogin(m_phone, m_password, reply.value(QStringLiteral("result")).toObject());
    // In the reset flow the screen is still on the stack and is removed here. After a registration
    // it has already left the stack.
    if (platform::NavigationController *nav = navigationController(); nav && nav->viewControllers().contains(this))
        nav->removeViewController(this);
    VQRegisterSuccessedDelegate *d = m_delegate.get();
    // The delegate is cleared before it is called, so it is told only once, even if that call
    // leads back here.
    m_delegate.set(nullptr); // told once
    if (d)
        d->didRegisterSuccessedWithCellPhone(session->accessToken, QString());
    session->rememberMember();
    endStep();
}

void VQRegisterAndFoundPasswordViewController::endStep()
{
    // Every path out of a submission ends here. A detached instance deletes itself here and
    // nowhere else.
    m_step = Step::Idle;
    if (m_detached)
        deleteLater();
}
