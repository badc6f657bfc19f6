// Registration and password recovery: the SMS-code countdown on the platform clock, the
// form checks, the server's answers and the automatic login that follows.
#include "MemberLoginKit.h"
#include "ScreenReader.h"

#include "SecureStore.h"
#include "Services.h"
#include "UserDefaults.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQRegisterDelegateViewController.h"
#include "zrPersonalInfomation.h"

#include <QPointer>

using namespace vqtest;

// Qt Test suite that drives the registration and recovery screen through a real login screen and
// opener on the fixture's stack. Each private slot is a test function, and initTestCase, init and
// cleanupTestCase bracket the fixture.
class TestRegister : public QObject, public ServerFixture
{
    Q_OBJECT

    QPointer<LoginOpener> opener;
    // Guarded pointers, so tests can check whether a screen has been destroyed. For example,
    // registrationLogsInAndBothScreensLeave expects login to read null after flushDeletes.
    QPointer<VQLoginViewController> login;

    // opener -> login screen -> its register or forgot-password link.
    VQRegisterAndFoundPasswordViewController *openFromLogin(bool isRegister)
    {
        // Each call replaces the previous test's opener and login. The login screen's delegate is
        // this opener, whose told list the tests later check for the token.
        opener = new LoginOpener;
        env->push(opener);
        login = new VQLoginViewController;
        login->setDelegate(opener.data());
        env->push(login);
        // registerButton opens the screen in registration mode and foundPasswordButton opens it in
        // recovery mode. The tests tell the modes apart by title and by delegateView's visibility.
        tap(isRegister ? login->registerButton : login->foundPasswordButton);
        // qobject_cast gives null if the tap did not push this screen type, which
        // codeButtonCountsDownOnTheClock verifies.
        auto *screen = qobject_cast<VQRegisterAndFoundPasswordViewController *>(top(*env));
        return screen;
    }

    // Types all three fields, then sets the agreement tick to match tick. A hidden tick is left as
    // it is.
    void fill(VQRegisterAndFoundPasswordViewController *s, const QString &phone, const QString &code,
              const QString &password, bool tick)
    {
        typeInto(s->cellPhoneTextField, phone);
        typeInto(s->validateCodeTextField, code);
        typeInto(s->passwordTextField, password);
        // A tap toggles the tick, so the current state is compared first; otherwise tick=true
        // would uncheck a box that is already checked.
        if (tick != s->isReadFlagImageView->isChecked() && s->isReadFlagImageView->isVisible())
            tap(s->isReadFlagImageView);
    }

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    // Qt Test calls init before every test function and every data row, so each row starts from a
    // reset fixture.
    void init() { resetFixture(); }
    void cleanupTestCase() { stopFixture(); }

    // The countdown lasts 60 seconds on env's clock. After 1000 ms the label shows 59, after 59000
    // ms in total it shows 1 and the button is still disabled, and at 60000 ms the original label
    // returns and the button is enabled. A further 5000 ms brings no tick and no second request.
    void codeButtonCountsDownOnTheClock()
    {
        // A null result is enough for the send-code request to succeed.
        server->replyOk(QStringLiteral("member/send_validatecode"), QJsonValue::Null);
        VQRegisterAndFoundPasswordViewController *s = openFromLogin(true);
        QVERIFY(s);
        typeInto(s->cellPhoneTextField, QStringLiteral("13912345678"));
        tap(s->validateButton);
        QVERIFY(server->waitForRequests(QStringLiteral("member/send_validatecode"), 1));
        // The body carries only the phone number, under cellPhone.
        QCOMPARE(server->last(QStringLiteral("member/send_validatecode")).json,
                 QJsonObject({{QStringLiteral("cellPhone"), QStringLiteral("13912345678")}}));
        // The button is disabled as soon as the tap is handled, before the clock moves.
        QVERIFY(!s->validateButton->isEnabled());
        env->advance(1000);
        QCOMPARE(s->validateButton->text(), QStringLiteral("59秒后重发"));
        env->advance(58000);
        QCOMPARE(s->validateButton->text(), QStringLiteral("1秒后重发"));
        QVERIFY(!s->validateButton->isEnabled());
        env->advance(1000);
        QCOMPARE(s->validateButton->text(), QStringLiteral("获取验证码"));
        QVERIFY(s->validateButton->isEnabled());
        // These extra 5 s show that the timer stopped at zero instead of counting on or sending
        // again.
        env->advance(5000);
        QCOMPARE(s->validateButton->text(), QStringLiteral("获取验证码"));
        QCOMPARE(server->count(QStringLiteral("member/send_validatecode")), 1);
    }

    // Runs in recovery mode against a 400 refusal. The countdown keeps running after the error
    // tip, and leaving the screen with leftButton must leave no timer pending on the clock.
    void theCountdownStopsWithItsScreen()
    {
        server->replyError(QStringLiteral("member/send_validatecode"), 400, QStringLiteral("发送过于频繁"));
        VQRegisterAndFoundPasswordViewController *s = openFromLogin(false);
        typeInto(s->cellPhoneTextField, QStringLiteral("13912345678"));
        tap(s->validateButton);
        // A refusal does not stop the countdown.
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("发送过于频繁"), 3000);
        env->advance(2000);
        // 2000 ms after the tap, 58 of the 60 seconds remain.
        QCOMPARE(s->validateButton->text(), QStringLiteral("58秒后重发"));
        tap(s->leftButton);
        flushDeletes();
        QCOMPARE(top(*env), login.data());
        env->advance(3000); // what a reader was told goes after a few seconds; a countdown would go on
        // Any countdown still tied to the closed screen would show up here as a pending timer.
        QCOMPARE(env->clock().pendingTimers(), 0);
    }

    // An empty number and a malformed one get different tips. An 11-digit number that starts with
    // 12 and a 10-digit number that starts with 13 are both rejected, so the check looks at both
    // the prefix and the length.
    void codeButtonNeedsAMobileNumber_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("tip");
        QTest::newRow("empty") << QString() << QStringLiteral("请输入手机号!");
        QTest::newRow("starts with 12") << QStringLiteral("12912345678") << QStringLiteral("手机号格式错误!");
        QTest::newRow("ten digits") << QStringLiteral("1391234567") << QStringLiteral("手机号格式错误!");
    }
    // A rejected number must neither start the countdown nor reach the server.
    void codeButtonNeedsAMobileNumber()
    {
        QFETCH(QString, phone);
        QFETCH(QString, tip);
        VQRegisterAndFoundPasswordViewController *s = openFromLogin(true);
        typeInto(s->cellPhoneTextField, phone);
        tap(s->validateButton);
        QCOMPARE(env->tipText(), tip);
        QVERIFY(s->validateButton->isEnabled());
        QCOMPARE(s->validateButton->text(), QStringLiteral("获取验证码"));
        // Gives any asynchronous request 50 ms to arrive before asserting that none was sent.
        QTest::qWait(50);
        QCOMPARE(server->count(QStringLiteral("member/send_validatecode")), 0);
    }

    // Rows follow the order of the checks: code, then password present, then length (5 characters
    // fail, 6 pass), then agreement. Each row supplies valid values for the earlier checks, so
    // exactly one check fails.
    void submitChecks_data()
    {
        QTest::addColumn<bool>("isRegister");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("tip"); // empty: the request goes out
        QTest::newRow("no code") << true << QString() << QStringLiteral("secret1") << true << QStringLiteral("请输入验证码!");
        QTest::newRow("no password") << true << QStringLiteral("1234") << QString() << true << QStringLiteral("请输入密码!");
        QTest::newRow("five characters") << true << QStringLiteral("1234") << QStringLiteral("12345") << true
                                         << QStringLiteral("密码长度不能少于6位!");
        QTest::newRow("not agreed") << true << QStringLiteral("1234") << QStringLiteral("123456") << false
                                    << QStringLiteral("您需要同意注册协议!");
        QTest::newRow("six characters, agreed") << true << QStringLiteral("1234") << QStringLiteral("123456") << true
                                                << QString();
        // Recovery with tick=false still submits, so the agreement check applies only to
        // registration.
        QTest::newRow("recovery asks no agreement") << false << QStringLiteral("1234") << QStringLiteral("123456")
                                                    << false << QString();
    }
    void submitChecks()
    {
        QFETCH(bool, isRegister);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, tick);
        QFETCH(QString, tip);
        // Registration and recovery post to different endpoints.
        const QString path = isRegister ? QStringLiteral("member/register") : QStringLiteral("member/update_member_basic");
        // Hold leaves the request unanswered, so the test can press Return while a submission is
        // in flight and release it afterwards.
        server->fail(path, Failure::Hold);
        VQRegisterAndFoundPasswordViewController *s = openFromLogin(isRegister);
        // The agreement view is visible only in registration mode.
        QCOMPARE(s->delegateView->isVisible(), isRegister);
        fill(s, QStringLiteral("13912345678"), code, password, tick);
        if (isRegister) // the tick shows a picture only
            QCOMPARE(readOut(s->isReadFlagImageView),
                     QStringLiteral("CheckBox \"我已阅读并同意\" %1").arg(tick ? QStringLiteral("checked") : QStringLiteral("unchecked")));
        tap(s->commitButton);
        if (!tip.isEmpty()) {
            QCOMPARE(env->tipText(), tip);
            QTest::qWait(50);
            QCOMPARE(server->count(path), 0);
            return;
        }
        // Confirms that the first submission reached the server and is still waiting for an
        // answer.
        QVERIFY(server->waitForHeld(path, 1));
        // One submission at a time.
        QTest::keyClick(s->passwordTextField, Qt::Key_Return);
        QTest::qWait(50);
        // The count stays at 1, so Return in the password field was ignored while the first
        // submission was pending.
        QCOMPARE(server->count(path), 1);
        // Releasing lets the held request finish, so it does not carry into the next row.
        server->release(path);
    }

    // A successful register removes the registration screen from the stack at once. 1000 ms later
    // a login with the same phone and password runs. On success the opener is told the token
    // exactly once, the session, stored login info and remembered password are filled in, and the
    // login screen is deleted.
    void registrationLogsInAndBothScreensLeave()
    {
        server->replyOk(QStringLiteral("member/register"), QJsonValue::Null);
        server->replyOk(QStringLiteral("member/login"), loginResult(QStringLiteral("tok-r"), QStringLiteral("李女士"),
                                                                    QStringLiteral("li@example.com")));
        VQRegisterAndFoundPasswordViewController *s = openFromLogin(true);
        QCOMPARE(s->title(), QStringLiteral("注册"));
        // Opening in registration mode records a register analytics event; the recovery test
        // checks that this event is absent.
        QVERIFY(platform::Analytics::instance().events().contains(QStringLiteral("register")));
        fill(s, QStringLiteral("13912345678"), QStringLiteral("6543"), QStringLiteral("newpass1"), true);
        tap(s->commitButton);

        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("注册成功"), 3000);
        // register sends cellPhone, password and validateCode.
        QCOMPARE(server->last(QStringLiteral("member/register")).json,
                 QJsonObject({{QStringLiteral("cellPhone"), QStringLiteral("13912345678")},
                              {QStringLiteral("password"), QStringLiteral("newpass1")},
                              {QStringLiteral("validateCode"), QStringLiteral("6543")}}));
        // Off the stack at once; the login follows a second later.
        QCOMPARE(top(*env), login.data());
        // No login is sent before the clock moves; advancing 1000 ms triggers exactly one.
        QCOMPARE(server->count(QStringLiteral("member/login")), 0);
        env->advance(1000);
        QVERIFY(server->waitForRequests(QStringLiteral("member/login"), 1));
        // opener on top means both the registration and login screens have been popped.
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), opener.data(), 3000);
        QCOMPARE(opener->told, QStringList{QStringLiteral("tok-r")});
        auto *session = zrPersonalInfomation::sharedPersonalInfomation();
        QCOMPARE(session->loginName, QStringLiteral("13912345678"));
        QCOMPARE(session->hostName, QStringLiteral("李女士"));
        QCOMPARE(session->email, QStringLiteral("li@example.com"));
        // The login name is stored under kLoginInfoKey, and the password goes to SecureStore under
        // kRememberedPasswordKey.
        QCOMPARE(platform::UserDefaults::standard().value(zrPersonalInfomation::kLoginInfoKey).toObject()
                     .value(QStringLiteral("loginName")).toString(),
                 QStringLiteral("13912345678"));
        QCOMPARE(platform::SecureStore::instance().read(zrPersonalInfomation::kRememberedPasswordKey).value_or(QString()),
                 QStringLiteral("newpass1"));
        flushDeletes();
        // login is a QPointer, so it reads null once the login screen has been destroyed.
        QVERIFY(!login);
        // Another 5 s brings no second login and no second token.
        env->advance(5000);
        QCOMPARE(opener->told.size(), 1);
        QCOMPARE(server->count(QStringLiteral("member/login")), 1);
    }

    // Unlike registration, the recovery screen stays on top after its success tip until the
    // follow-up login succeeds. The update request sends pwd plus type 6 instead of password, and
    // the later login reuses the new password.
    void recoveryStaysUntilItsLoginSucceeds()
    {
        server->replyOk(QStringLiteral("member/update_member_basic"), QJsonValue::Null);
        server->replyOk(QStringLiteral("member/login"), loginResult(QStringLiteral("tok-f")));
        VQRegisterAndFoundPasswordViewController *s = openFromLogin(false);
        QCOMPARE(s->title(), QStringLiteral("忘记密码"));
        QCOMPARE(s->passwordTextField->placeholderText(), QStringLiteral("请输入新密码"));
        QVERIFY(!platform::Analytics::instance().events().contains(QStringLiteral("register")));
        fill(s, QStringLiteral("13912345678"), QStringLiteral("1111"), QStringLiteral("another1"), false);
        tap(s->commitButton);

        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("找回密码成功"), 3000);
        QCOMPARE(server->last(QStringLiteral("member/update_member_basic")).json,
                 QJsonObject({{QStringLiteral("cellPhone"), QStringLiteral("13912345678")},
                              {QStringLiteral("pwd"), QStringLiteral("another1")},
                              {QStringLiteral("validateCode"), QStringLiteral("1111")},
                              {QStringLiteral("type"), 6}}));
        // Still on top right after the tip, before the 1000 ms delay has passed.
        QCOMPARE(top(*env), s);
        env->advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), opener.data(), 3000);
        QCOMPARE(opener->told, QStringList{QStringLiteral("tok-f")});
        // The follow-up login sends the newly set password.
        QCOMPARE(server->last(QStringLiteral("member/login")).json.value(QStringLiteral("password")).toString(),
                 QStringLiteral("another1"));
    }

    // Four cases: the register or update call is refused itself, or it succeeds and the login
    // after it is refused.
    void refusalsLeaveTheMemberOnTheForm_data()
    {
        QTest::addColumn<bool>("isRegister");
        QTest::addColumn<bool>("refuseLogin"); // else the registration or recovery itself is refused
        QTest::newRow("wrong code") << true << false;
        QTest::newRow("recovery wrong code") << false << false;
        QTest::newRow("registered, login refused") << true << true;
        QTest::newRow("recovered, login refused") << false << true;
    }
    void refusalsLeaveTheMemberOnTheForm()
    {
        QFETCH(bool, isRegister);
        QFETCH(bool, refuseLogin);
        const QString path = isRegister ? QStringLiteral("member/register") : QStringLiteral("member/update_member_basic");
        if (refuseLogin) {
            server->replyOk(path, QJsonValue::Null);
            server->replyError(QStringLiteral("member/login"), 400, QStringLiteral("账号不可用"));
        } else {
            server->replyError(path, 400, QStringLiteral("验证码错误"));
        }
        VQRegisterAndFoundPasswordViewController *s = openFromLogin(isRegister);
        // Lets the final check tell whether the screen was deleted.
        QPointer<VQRegisterAndFoundPasswordViewController> guard(s);
        fill(s, QStringLiteral("13912345678"), QStringLiteral("0000"), QStringLiteral("newpass1"), true);
        tap(s->commitButton);
        // A refused register or update leaves the screen on top and usable. A second tap sends a
        // second request, which gets the same refusal.
        if (!refuseLogin) {
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("验证码错误"), 3000);
            QCOMPARE(top(*env), s);
            tap(s->commitButton); // corrected and sent again
            QVERIFY(server->waitForRequests(path, 2));
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("验证码错误"), 3000);
            return;
        }
        // Waits for the success tip, then advances 1000 ms to trigger the delayed login.
        QTRY_VERIFY_WITH_TIMEOUT(!env->tipText().isEmpty(), 3000);
        env->advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("账号不可用"), 3000);
        // Registered but not logged in: the member is back on the login screen; a recovery stays.
        QCOMPARE(top(*env), isRegister ? static_cast<platform::ViewController *>(login.data()) : s);
        QVERIFY(opener->told.isEmpty());
        // A refused login leaves no token in the session and no remembered password.
        QVERIFY(zrPersonalInfomation::sharedPersonalInfomation()->accessToken.isEmpty());
        QVERIFY(!platform::SecureStore::instance().read(zrPersonalInfomation::kRememberedPasswordKey).has_value());
        flushDeletes();
        QCOMPARE(bool(guard), !isRegister); // the hidden registration screen is gone once answered
    }

    // No connection: the form is given back as soon as the tip shows, and a tap sends again.
    void networkFailureGivesTheFormBackAtOnce_data()
    {
        QTest::addColumn<bool>("isRegister");
        QTest::addColumn<bool>("failLogin"); // else the registration or recovery itself fails
        QTest::newRow("registration") << true << false;
        QTest::newRow("recovery") << false << false;
        QTest::newRow("recovered, its login fails") << false << true;
    }
    // After a failure, switching back with useServer and tapping at once, without advancing the
    // clock, must send again. This shows the form is usable again without waiting for a delay.
    void networkFailureGivesTheFormBackAtOnce()
    {
        QFETCH(bool, isRegister);
        QFETCH(bool, failLogin);
        const QString path = isRegister ? QStringLiteral("member/register") : QStringLiteral("member/update_member_basic");
        const QString noNetwork = QStringLiteral("网络请求失败，请检查网络设置");
        server->replyOk(path, QJsonValue::Null);
        server->replyOk(QStringLiteral("member/login"), loginResult(QStringLiteral("tok-n")));
        VQRegisterAndFoundPasswordViewController *s = openFromLogin(isRegister);
        fill(s, QStringLiteral("13912345678"), QStringLiteral("2468"), QStringLiteral("newpass1"), true);
        // In the failLogin row the update succeeds first and only the delayed login meets the
        // failing URL. The retry then repeats the update, so path sees two requests.
        if (failLogin) {
            tap(s->commitButton);
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("找回密码成功"), 3000);
            useBaseUrl(refusingBaseUrl());
            env->advance(1000);
        } else {
            useBaseUrl(refusingBaseUrl());
            tap(s->commitButton);
        }
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), noNetwork, 3000);
        QCOMPARE(top(*env), s);

        useServer(*server);
        tap(s->commitButton); // at once: the clock has not moved since the failure
        QVERIFY(server->waitForRequests(path, failLogin ? 2 : 1));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), isRegister ? QStringLiteral("注册成功") : QStringLiteral("找回密码成功"), 3000);
        // The retry's own success schedules the login 1000 ms later.
        env->advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), opener.data(), 3000);
        QCOMPARE(opener->told, QStringList{QStringLiteral("tok-n")});
    }

    // The agreement link pushes the agreement viewer with the RegisterAgreement type.
    void agreementLinkOpensTheRegisterPage()
    {
        VQRegisterAndFoundPasswordViewController *s = openFromLogin(true);
        tap(s->registerDelegateButton);
        auto *viewer = qobject_cast<VQRegisterDelegateViewController *>(top(*env));
        QVERIFY(viewer);
        QCOMPARE(viewer->title(), QStringLiteral("注册协议"));
        QCOMPARE(viewer->type, int(VQRegisterDelegateViewController::RegisterAgreement));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(TestRegister)
#include "tst_registration.moc"
