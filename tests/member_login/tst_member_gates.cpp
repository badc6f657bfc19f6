// The member gates through a small order form and two gated screens of the tests' own,
// shaped like the order forms, the charter request and the mall screens that use them.
#include "MemberLoginKit.h"

#include "LoginGate.h"
#include "NotificationCenter.h"
#include "OrderMemberGate.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace vqtest;

namespace {

// An enquiry form: contact fields, the shared checks, the gate, then its own request.
class OrderForm final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    // Setting the object name gives the form a fixed name that tests and searches by name can use.
    OrderForm() { setObjectName(QStringLiteral("orderForm")); }
    // This pairs with VQLoginKit::client(this) in submit. The client keyed on this form is
    // released when the form goes away.
    ~OrderForm() override { VQLoginKit::releaseClient(this); }

    // The widget pointers and the gate stay null until viewDidLoad runs. openForm pushes the form
    // before it reads gate or types into these fields.
    QLineEdit *nameField = nullptr;
    QLineEdit *phoneField = nullptr;
    QLineEdit *emailField = nullptr;
    QPushButton *submitButton = nullptr;
    // The gate is parented to the form, so it is deleted with it. Its checkLogin decides whether
    // submit may send the order.
    OrderMemberGate *gate = nullptr;
    // This counts memberLoggedIn emissions. After a login through the gate,
    // aRegisteredPhoneGoesThroughLogin expects exactly 1.
    int loggedInSignals = 0;

    void viewDidLoad() override
    {
        // The base class sets itself up before the fields and gate are added on top.
        VQBaseViewController::viewDidLoad();
        nameField = new QLineEdit(this);
        nameField->setObjectName(QStringLiteral("contactNameField"));
        nameField->setGeometry(20, 20, 335, 40);
        phoneField = new QLineEdit(this);
        phoneField->setObjectName(QStringLiteral("contactPhoneField"));
        phoneField->setGeometry(20, 70, 335, 40);
        emailField = new QLineEdit(this);
        emailField->setObjectName(QStringLiteral("emailField"));
        emailField->setGeometry(20, 120, 335, 40);
        submitButton = new QPushButton(QStringLiteral("提交"), this);
        submitButton->setObjectName(QStringLiteral("submitButton"));
        submitButton->setGeometry(20, 180, 335, 44);
        // The gate is created before the isLogin check below, so the prefill can ask it whether a
        // session exists.
        gate = new OrderMemberGate(this);
        connect(gate, &OrderMemberGate::memberLoggedIn, this, [this] { ++loggedInSignals; });
        // With a session, the fields are prefilled from the shared session: phone from loginName,
        // name from hostName, e-mail from email. For example, aLoggedInMemberSubmitsAtOnce sets
        // loginName to 13900000009 and then finds it in the phone field.
        if (gate->isLogin()) {
            auto *session = zrPersonalInfomation::sharedPersonalInfomation();
            phoneField->setText(session->loginName);
            nameField->setText(session->hostName);
            emailField->setText(session->email);
        }
        // Only a tap reaches submit. Loading or prefilling the form never sends anything.
        connect(submitButton, &QPushButton::clicked, this, &OrderForm::submit);
    }

    // Submit runs in a fixed order: local contact checks, then the gate with the typed phone, then
    // the order request. Each step runs only if the one before it passed.
    void submit()
    {
        OrderMemberGate::ContactFields fields;
        // The required list pairs a label with its value. The data rows show the tip naming
        // whichever are empty, for example both empty gives 请填写联系人、联系手机.
        fields.required = {{QStringLiteral("联系人"), nameField->text()}, {QStringLiteral("联系手机"), phoneField->text()}};
        fields.contactName = nameField->text();
        fields.contactPhone = phoneField->text();
        fields.email = emailField->text();
        fields.emailTip = QStringLiteral("邮箱格式错误");
        // The short-circuit keeps checkLogin from running when validate fails, so failing rows in
        // contactChecksBeforeTheGate see no check request. A false from checkLogin leaves the gate
        // to carry on with login or registration, and the order then waits for a later tap.
        if (!OrderMemberGate::validate(fields) || !gate->checkLogin(phoneField->text()))
            return;
        // This is the request the tests see under kOrder. Its JSON carries contactName and
        // contactCellPhone from these fields, plus the session's accessToken.
        VQLoginKit::client(this)->addXiaoshikaWithContactName(nameField->text(), phoneField->text(), QString(),
                                                              QJsonValue(7), emailField->text());
    }
};

// A screen that needs a member: on every appearance (mall) or on a tap (charter request).
class GatedScreen final : public VQBaseViewController
{
    Q_OBJECT
public:
    // onAppear picks the mode. True runs the gate every time the screen is about to appear; false
    // runs it only when goButton is tapped.
    explicit GatedScreen(bool onAppear)
        : m_onAppear(onAppear)
    {
        setObjectName(QStringLiteral("gatedScreen"));
    }
    LoginGate *gate = nullptr;
    QPushButton *goButton = nullptr;
    // This counts taps that got past the gate. It stays 0 while no member is logged in.
    int wentOn = 0;

    void viewDidLoad() override
    {
        VQBaseViewController::viewDidLoad();
        // The gate is parented to the screen. On loggedIn it shows the tip that
        // aScreenGatedOnAppearanceGoesOnAfterLogin expects.
        gate = new LoginGate(this);
        connect(gate, &LoginGate::loggedIn, this,
                [] { zrAllTools::showTipTextOnWindow(QStringLiteral("登录成功，请继续")); });
        goButton = new QPushButton(QStringLiteral("提交"), this);
        goButton->setObjectName(QStringLiteral("goButton"));
        goButton->setGeometry(20, 20, 335, 44);
        connect(goButton, &QPushButton::clicked, this, [this] {
            // When checkLogin returns false nothing proceeds.
            // aScreenGatedOnTapAsksAgainOnTheNextTap relies on this to keep wentOn at 0.
            if (gate->checkLogin())
                ++wentOn;
        });
    }
    void viewWillAppear(bool animated) override
    {
        // The base class handles the appearance first. The gate is then consulted on each
        // appearance, not only the first.
        VQBaseViewController::viewWillAppear(animated);
        if (m_onAppear)
            gate->checkLoginOnAppear();
    }

private:
    // This is fixed at construction; viewWillAppear reads it each time.
    bool m_onAppear;
};

// This counts the view controllers on the navigation stack whose class inherits className, using
// QObject::inherits. For example, the stack [root, form, login] with VQLoginViewController gives
// 1. Tests use it to catch a login screen opened twice or left behind.
int countOf(platform::NavigationController *nav, const char *className)
{
    int n = 0;
    for (platform::ViewController *vc : nav->viewControllers())
        n += vc->inherits(className) ? 1 : 0;
    return n;
}

// These are the endpoint paths the server stubs answer, plus the default phone typed into the
// form.
const QString kCheck = QStringLiteral("member/check_register");
const QString kOrder = QStringLiteral("hourcard/add_hourcardorder");
const QString kPhone = QStringLiteral("13800138000");

} // namespace

// The tests drive real forms through the fixture's server, env and input helpers. init resets the
// fixture before each test.
class TestMemberGates : public QObject, public ServerFixture
{
    Q_OBJECT

    QPointer<OrderForm> form;

    OrderForm *openForm(const QString &name = QStringLiteral("张三"), const QString &phone = kPhone,
                        const QString &email = {})
    {
        // form is a QPointer, so it turns null if the form is deleted, for example when a forced
        // logout pops it.
        form = new OrderForm;
        // Pushing the form loads its view, which is why gate and the fields can be read on the
        // next lines.
        env->push(form);
        // Typing happens only without a session. A logged-in form keeps the values prefilled in
        // viewDidLoad.
        if (!form->gate->isLogin()) {
            typeInto(form->nameField, name);
            typeInto(form->phoneField, phone);
            typeInto(form->emailField, email);
        }
        return form;
    }

    // The 50 ms wait gives a stray order request time to reach the server before asserting that
    // none arrived.
    void expectNoOrder()
    {
        QTest::qWait(50);
        QCOMPARE(server->count(kOrder), 0);
    }

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void init()
    {
        resetFixture();
        // Every test gets a successful order reply, so any order that slips through would be
        // counted instead of failing.
        server->replyOk(kOrder, QJsonObject{{QStringLiteral("orderId"), 99}});
    }
    void cleanupTestCase() { stopFixture(); }

    void contactChecksBeforeTheGate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("tip"); // shown at once; the gate runs only when passes
        QTest::addColumn<bool>("passes");
        QTest::newRow("both empty") << QString() << QString() << QString() << QStringLiteral("请填写联系人、联系手机") << false;
        QTest::newRow("phone empty") << QStringLiteral("张三") << QString() << QString() << QStringLiteral("请填写联系手机") << false;
        // 17 characters is one over the 16-character limit on the contact name. The next row, with
        // 16, passes to the gate.
        QTest::newRow("17 characters") << QString(17, QChar(0x5f20)) << kPhone << QString()
                                       << QStringLiteral("联系人不能超过16个字") << false;
        QTest::newRow("16 characters") << QString(16, QChar(0x5f20)) << kPhone << QString() << QString() << true;
        // A landline number still shows the mobile-format tip, yet it is let through to the gate.
        QTest::newRow("landline") << QStringLiteral("张三") << QStringLiteral("010-12345678") << QString()
                                  << QStringLiteral("手机号格式错误!") << true;
        QTest::newRow("neither kind") << QStringLiteral("张三") << QStringLiteral("12345") << QString()
                                      << QStringLiteral("请填写正确的联系手机") << false;
        QTest::newRow("bad e-mail") << QStringLiteral("张三") << kPhone << QStringLiteral("a@b")
                                    << QStringLiteral("邮箱格式错误") << false;
        QTest::newRow("good e-mail") << QStringLiteral("张三") << kPhone << QStringLiteral("zs@example.com") << QString()
                                     << true;
    }
    // The check is held, so the gate never gets an answer. A passing row sends exactly one check
    // carrying the typed phone as cellPhone; a failing row sends none. Either way no order goes
    // out.
    void contactChecksBeforeTheGate()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, tip);
        QFETCH(bool, passes);
        // Hold keeps the check request pending, so its body can be inspected before the gate
        // reacts to any reply.
        server->fail(kCheck, Failure::Hold);
        openForm(name, phone, email);
        tap(form->submitButton);
        // Rows with an empty tip skip the tip comparison.
        if (!tip.isEmpty())
            QCOMPARE(env->tipText(), tip);
        if (passes) {
            QVERIFY(server->waitForHeld(kCheck, 1));
            QCOMPARE(server->last(kCheck).json, QJsonObject({{QStringLiteral("cellPhone"), phone}}));
            // Releasing the held request lets it finish, so it does not hang over the next row.
            server->release(kCheck);
        } else {
            QTest::qWait(50);
            QCOMPARE(server->count(kCheck), 0);
        }
        expectNoOrder();
    }

    void aLoggedInMemberSubmitsAtOnce()
    {
        // The session is filled before openForm, so viewDidLoad prefills the fields and the gate
        // reports a login.
        auto *session = zrPersonalInfomation::sharedPersonalInfomation();
        session->accessToken = QStringLiteral("tok-0");
        session->loginName = QStringLiteral("13900000009");
        session->hostName = QStringLiteral("赵先生");
        openForm();
        QCOMPARE(form->phoneField->text(), QStringLiteral("13900000009"));
        tap(form->submitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        const QJsonObject sent = server->last(kOrder).json;
        QCOMPARE(sent.value(QStringLiteral("accessToken")).toString(), QStringLiteral("tok-0"));
        QCOMPARE(sent.value(QStringLiteral("contactCellPhone")).toString(), QStringLiteral("13900000009"));
        // A logged-in member goes straight to the order, and no registration check is made.
        QCOMPARE(server->count(kCheck), 0);
    }

    // A phone the check reports as registered leads to a login screen. That screen is prefilled
    // with the form's phone and has no register button. After login the form is back with its own
    // phone, and only a second tap sends the order.
    void aRegisteredPhoneGoesThroughLogin()
    {
        server->replyOk(kCheck, true);
        server->replyOk(QStringLiteral("member/login"), loginResult(QStringLiteral("tok-1")));
        openForm();
        tap(form->submitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        auto *login = qobject_cast<VQLoginViewController *>(top(*env));
        QCOMPARE(login->title(), QStringLiteral("登录"));
        QCOMPARE(login->loginNameTextField->text(), kPhone);
        QVERIFY(!login->registerButton->isVisible());
        // The member logs in with another account; the form still sends its own phone.
        typeInto(login->loginNameTextField, QStringLiteral("13900000001"));
        typeInto(login->passwordTextField, QStringLiteral("secret1"));
        tap(login->loginButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        // The return to the form and its tip come only after the environment is advanced by 1000
        // ms.
        env->advance(1000);
        QCOMPARE(top(*env), form.data());
        QCOMPARE(env->tipText(), QStringLiteral("登录成功，请提交"));
        QCOMPARE(form->loggedInSignals, 1);
        QVERIFY(form->gate->isLogin());
        QCOMPARE(form->phoneField->text(), kPhone);
        expectNoOrder();

        tap(form->submitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        QCOMPARE(server->last(kOrder).json.value(QStringLiteral("contactCellPhone")).toString(), kPhone);
        // The check still counts 1: the second tap met a logged-in gate and sent the order
        // directly.
        QCOMPARE(server->count(kCheck), 1);
    }

    // A phone reported unregistered leads to the registration screen. The token then comes from
    // the login reply (tok-2) after registering, and the contact name survives the detour.
    void anUnregisteredPhoneGoesThroughRegistration()
    {
        server->replyOk(kCheck, false);
        server->replyOk(QStringLiteral("member/register"), QJsonValue::Null);
        server->replyOk(QStringLiteral("member/login"), loginResult(QStringLiteral("tok-2")));
        openForm(QStringLiteral("李四"));
        tap(form->submitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQRegisterAndFoundPasswordViewController *>(top(*env)), 3000);
        auto *reg = qobject_cast<VQRegisterAndFoundPasswordViewController *>(top(*env));
        QCOMPARE(reg->title(), QStringLiteral("注册"));
        QCOMPARE(reg->cellPhoneTextField->text(), kPhone);
        typeInto(reg->validateCodeTextField, QStringLiteral("2468"));
        typeInto(reg->passwordTextField, QStringLiteral("newpass1"));
        tap(reg->isReadFlagImageView);
        tap(reg->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), form.data(), 3000);
        env->advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("注册成功，请提交"), 3000);
        QCOMPARE(zrPersonalInfomation::sharedPersonalInfomation()->accessToken, QStringLiteral("tok-2"));
        QCOMPARE(form->nameField->text(), QStringLiteral("李四"));
        expectNoOrder();
        tap(form->submitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        QCOMPARE(server->last(kOrder).json.value(QStringLiteral("contactName")).toString(), QStringLiteral("李四"));
    }

    void aFailedCheckLeavesTheForm_data()
    {
        QTest::addColumn<int>("code"); // 0: the server sends an error page; -1: no connection
        QTest::addColumn<QString>("tip");
        QTest::newRow("refused") << 400 << QStringLiteral("手机号无效");
        QTest::newRow("error page") << 0 << QStringLiteral("网络错误，请重试");
        QTest::newRow("connection refused") << -1 << QStringLiteral("网络请求失败，请检查网络设置");
    }
    // A failed check leaves the member on the form, neither logged in nor still checking. A later
    // tap checks again instead of reusing the failure.
    void aFailedCheckLeavesTheForm()
    {
        QFETCH(int, code);
        QFETCH(QString, tip);
        if (code > 0)
            server->replyError(kCheck, code, tip);
        else if (code == 0)
            server->fail(kCheck, Failure::Html500);
        else
            useBaseUrl(refusingBaseUrl());
        openForm();
        tap(form->submitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(top(*env), form.data());
        QVERIFY(!form->gate->isLogin());
        QVERIFY(!form->gate->isChecking());
        // The next submit asks again at once.
        useServer(*server);
        tap(form->submitButton);
        // With a refused connection the first check never reached the server, so only 1 is
        // counted; the other rows count 2.
        QVERIFY(server->waitForRequests(kCheck, code < 0 ? 1 : 2));
        expectNoOrder();
    }

    void anExpiredSessionOnTheCheckForcesTheLogout()
    {
        // A 501 answer to the check is treated as an expired session. The tip is shown and the
        // stack falls back to the root, which takes the form off.
        server->replyError(kCheck, 501, QJsonValue::Null);
        openForm();
        tap(form->submitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录失效，请重新登录"), 3000);
        QCOMPARE(top(*env), env->root());
    }

    // Backing out of the login screen leaves the gate logged out. The next tap starts over with a
    // fresh check, so the check count is 2.
    void backingOutOfLoginRunsTheWholeGateAgain()
    {
        server->replyOk(kCheck, true);
        openForm();
        tap(form->submitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        tap(static_cast<VQBaseViewController *>(top(*env))->leftButton);
        // The closed login screen is deleted before top() is compared.
        flushDeletes();
        QCOMPARE(top(*env), form.data());
        QVERIFY(!form->gate->isLogin());
        tap(form->submitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        QCOMPARE(server->count(kCheck), 2);
        expectNoOrder();
    }

    // While a check is pending, further taps send nothing more. Its single answer opens exactly
    // one login screen.
    void oneTapOpensOneScreen()
    {
        server->fail(kCheck, Failure::Hold);
        openForm();
        tap(form->submitButton);
        QVERIFY(server->waitForHeld(kCheck, 1));
        tap(form->submitButton);
        tap(form->submitButton);
        QTest::qWait(100);
        QCOMPARE(server->count(kCheck), 1);
        // The held request is released with the reply that the next line waits on to show the
        // login screen.
        server->releaseOne(kCheck, StandInServer::envelope(200, QJsonValue::Null, true));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        // The 50 ms wait gives a duplicate login screen time to appear before counting.
        QTest::qWait(50);
        QCOMPARE(countOf(env->nav(), "VQLoginViewController"), 1);
    }

    // The appearance-gated screen offers registration on its login screen. Backing out removes the
    // screen itself, so the member lands on the root and the screen is deleted.
    void aScreenGatedOnAppearanceIsLeftWhenLoginIsTurnedDown()
    {
        QPointer<GatedScreen> mall = new GatedScreen(true);
        env->push(mall);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        auto *login = qobject_cast<VQLoginViewController *>(top(*env));
        QVERIFY(login->registerButton->isVisible());
        tap(login->leftButton);
        QCoreApplication::processEvents();
        flushDeletes();
        // Not sent back into the login screen: the member is back where the mall was opened.
        QCOMPARE(top(*env), env->root());
        // The QPointer has turned null, so the gated screen was destroyed, not just hidden.
        QVERIFY(!mall);
        QCOMPARE(countOf(env->nav(), "VQLoginViewController"), 0);
    }

    // After login the gated screen is on top with its own tip. No login screen remains on the
    // stack.
    void aScreenGatedOnAppearanceGoesOnAfterLogin()
    {
        server->replyOk(QStringLiteral("member/login"), loginResult(QStringLiteral("tok-3")));
        QPointer<GatedScreen> mall = new GatedScreen(true);
        env->push(mall);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        auto *login = qobject_cast<VQLoginViewController *>(top(*env));
        typeInto(login->loginNameTextField, QStringLiteral("13900000001"));
        typeInto(login->passwordTextField, QStringLiteral("secret1"));
        tap(login->loginButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        env->advance(1000);
        QCoreApplication::processEvents();
        QCOMPARE(top(*env), mall.data());
        QCOMPARE(env->tipText(), QStringLiteral("登录成功，请继续"));
        QVERIFY(mall->gate->isLogin());
        QCOMPARE(countOf(env->nav(), "VQLoginViewController"), 0);
    }

    // Pushing a tap-gated screen opens nothing. Each tap opens the login screen again.
    void aScreenGatedOnTapAsksAgainOnTheNextTap()
    {
        QPointer<GatedScreen> charter = new GatedScreen(false);
        env->push(charter);
        QCOMPARE(top(*env), charter.data());
        tap(charter->goButton);
        // This is checked without waiting: for this gate the login screen is already on top when
        // the tap returns.
        QVERIFY(qobject_cast<VQLoginViewController *>(top(*env)));
        tap(static_cast<VQBaseViewController *>(top(*env))->leftButton);
        flushDeletes();
        QCOMPARE(top(*env), charter.data());
        tap(charter->goButton);
        QVERIFY(qobject_cast<VQLoginViewController *>(top(*env)));
        // Neither tap passed the gate, so wentOn stays 0.
        QCOMPARE(charter->wentOn, 0);
    }
};

QTEST_MAIN(TestMemberGates)
#include "tst_member_gates.moc"
