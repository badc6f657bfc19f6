// The login screen driven as a member would: typing, tapping, reading tips, against the
// stand-in server over loopback HTTP.
#include "MemberLoginKit.h"

#include "Keyboard.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "SecureStore.h"
#include "Services.h"
#include "UserDefaults.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>

using namespace vqtest;

// Each slot runs on the shared ServerFixture: initTestCase starts it once, init resets it before
// every data row, cleanupTestCase stops it; env (the navigation stack, tip and clock) and server
// come from that fixture.
class TestLogin : public QObject, public ServerFixture
{
    Q_OBJECT

    QPointer<LoginOpener> opener;

    // The opener on the stack, then the login screen it opens.
    VQLoginViewController *openLogin(bool isShowRegister = true, const QString &loginString = {})
    {
        // The opener goes on the stack first so that a finished login has a screen to fall back
        // to; the QPointer turns null if the opener is deleted, so later checks cannot read a
        // dangling pointer.
        opener = new LoginOpener;
        env->push(opener);
        auto *login = new VQLoginViewController;
        login->setTitle(QStringLiteral("登录"));
        login->isShowRegister = isShowRegister;
        login->loginString = loginString;
        // The opener is the delegate, so each token the screen hands over lands in opener->told,
        // where the tests count it.
        login->setDelegate(opener.data());
        env->push(login);
        return login;
    }

    // Empty strings are typed as given, which lets the empty-field tests reach the screen's own
    // checks through the same path a member uses.
    void typeAndTap(VQLoginViewController *login, const QString &account, const QString &password)
    {
        typeInto(login->loginNameTextField, account);
        typeInto(login->passwordTextField, password);
        tap(login->loginButton);
    }

private Q_SLOTS:
    // Started once for the whole run; init below only resets state between rows.
    void initTestCase() { startFixture(); }
    void init() { resetFixture(); }
    void cleanupTestCase() { stopFixture(); }

    // The phone-number fields of login, registration and recovery keep digits only, at most
    // eleven, whether typed or pasted.
    void phoneFieldsKeepElevenDigits_data()
    {
        // The same four rows are repeated for the login, registration and recovery phone fields.
        QTest::addColumn<QString>("field"); // the button that opens the screen, or "" for the login field
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("shown");
        const QString number = QStringLiteral("13800138000");
        // An empty field name stands for the login screen's own account field; the row labels
        // print it as "login".
        for (const QString &field : {QString(), QStringLiteral("register"), QStringLiteral("recover")}) {
            const QString at = field.isEmpty() ? QStringLiteral("login") : field;
            // Non-digits are dropped: "1a38b00c138d000" keeps 1,3,8,0,0,1,3,8,0,0,0, which is
            // 13800138000.
            QTest::addRow("%s: letters", qPrintable(at)) << field << QStringLiteral("1a38b00c138d000") << false << number;
            // A twelfth digit is cut: 138001380009 keeps its first eleven digits, 13800138000.
            QTest::addRow("%s: twelve digits", qPrintable(at)) << field << QStringLiteral("138001380009") << false << number;
            // Spaces and the dash go, leaving the same eleven digits, so a paste is filtered like
            // typing.
            QTest::addRow("%s: pasted with spaces", qPrintable(at)) << field << QStringLiteral(" 138 0013-8000 ") << true << number;
            // Full-width digits are not counted as digits, so the field ends up empty.
            QTest::addRow("%s: pasted full-width", qPrintable(at)) << field << QStringLiteral("１３８") << true << QString();
        }
    }
    void phoneFieldsKeepElevenDigits()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(bool, paste);
        QFETCH(QString, shown);
        VQLoginViewController *login = openLogin();
        QLineEdit *phone = login->loginNameTextField;
        if (!field.isEmpty()) {
            // Registration and recovery are reached through the login screen's buttons, and the
            // screen they open is read from the top of the stack.
            tap(field == QLatin1String("register") ? login->registerButton : login->foundPasswordButton);
            auto *screen = qobject_cast<VQRegisterAndFoundPasswordViewController *>(top(*env));
            QVERIFY(screen);
            phone = screen->cellPhoneTextField;
        }
        // The paste path goes through the clipboard and Ctrl+V, so the whole string arrives in one
        // edit rather than key by key.
        if (paste) {
            phone->setFocus();
            QApplication::clipboard()->setText(input);
            QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeInto(phone, input);
        }
        QCOMPARE(phone->text(), shown);
    }

    void accountFieldStartsFromTheRightSource_data()
    {
        QTest::addColumn<QJsonValue>("loginInfo");
        QTest::addColumn<bool>("isShowRegister");
        QTest::addColumn<QString>("loginString");
        QTest::addColumn<QString>("shown");
        const QJsonObject remembered{{QStringLiteral("loginName"), QStringLiteral("13900000001")}};
        // With the register button shown, the remembered name wins over the phone passed in as
        // loginString.
        QTest::newRow("remembered name") << QJsonValue(remembered) << true << QStringLiteral("13500000000")
                                         << QStringLiteral("13900000001");
        // A default QJsonValue is null, not undefined, so the check below still stores it; a null
        // record gives an empty field.
        QTest::newRow("first installation") << QJsonValue() << true << QString() << QString();
        // With the register button hidden, loginString takes the field even when a name is
        // remembered.
        QTest::newRow("gate phone wins") << QJsonValue(remembered) << false << QStringLiteral("13500000000")
                                         << QStringLiteral("13500000000");
        // With the register button hidden and no loginString, the remembered name is not used and
        // the field stays empty.
        QTest::newRow("gate without phone") << QJsonValue(remembered) << false << QString() << QString();
        // An empty stored name, and below a number such as 139 in place of text, both leave the
        // field empty.
        QTest::newRow("empty name") << QJsonValue(QJsonObject{{QStringLiteral("loginName"), QString()}}) << true
                                    << QString() << QString();
        QTest::newRow("name not text") << QJsonValue(QJsonObject{{QStringLiteral("loginName"), 139}}) << true
                                       << QString() << QString();
    }
    void accountFieldStartsFromTheRightSource()
    {
        QFETCH(QJsonValue, loginInfo);
        QFETCH(bool, isShowRegister);
        QFETCH(QString, loginString);
        QFETCH(QString, shown);
        // Only an undefined value skips the write, so every row stores something under the
        // login-info key before the screen opens.
        if (!loginInfo.isUndefined())
            platform::UserDefaults::standard().setValue(zrPersonalInfomation::kLoginInfoKey, loginInfo);
        VQLoginViewController *login = openLogin(isShowRegister, loginString);
        QCOMPARE(login->loginNameTextField->text(), shown);
        // The register button shows only when isShowRegister is true; the password-recovery button
        // shows in every case.
        QCOMPARE(login->registerButton->isVisible(), isShowRegister);
        QVERIFY(login->foundPasswordButton->isVisible());
    }

    // The form moves up only for an on-screen keyboard, and never so far that the field being
    // typed into leaves the window; with a hardware keyboard nothing moves.
    void theFocusedFieldStaysInSight_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("onScreen");
        // Every field is tried once with a hardware keyboard and once with an on-screen one,
        // giving eight rows.
        for (bool onScreen : {false, true}) {
            const char *kind = onScreen ? "on-screen keyboard" : "hardware keyboard";
            QTest::addRow("login phone, %s", kind) << QStringLiteral("login") << QStringLiteral("loginNameTextField") << onScreen;
            QTest::addRow("login password, %s", kind) << QStringLiteral("login") << QStringLiteral("passwordTextField") << onScreen;
            QTest::addRow("register phone, %s", kind) << QStringLiteral("register") << QStringLiteral("cellPhoneTextField") << onScreen;
            QTest::addRow("register password, %s", kind) << QStringLiteral("register") << QStringLiteral("passwordTextField") << onScreen;
        }
    }
    void theFocusedFieldStaysInSight()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(bool, onScreen);
        // The keyboard kind is set before the screen is built, so the screen sees it from its
        // first focus change.
        platform::setOnScreenKeyboard(onScreen);
        QWidget *shown = nullptr;
        if (screen == QLatin1String("login")) {
            shown = openLogin();
        } else {
            // The registration screen is pushed on its own here, without an opener, since only its
            // layout is checked.
            auto *reg = new VQRegisterAndFoundPasswordViewController;
            reg->setTitle(QStringLiteral("注册"));
            env->push(reg);
            shown = reg;
        }
        // The window must be active for the tap to give the field focus; without this, hasFocus
        // below would fail.
        QApplication::setActiveWindow(env->window());
        auto *panel = find(shown, QStringLiteral("backgroundView"));
        auto *input = find<QLineEdit>(shown, field);
        QVERIFY(panel && input);
        // The panel's resting height, taken before any field has focus, is what both keyboard
        // cases compare against.
        const int restY = panel->y();
        tap(input);
        QVERIFY(input->hasFocus());
        // 300 ms on the environment's clock lets the form finish moving before its position is
        // read.
        env->advance(300);
        if (onScreen)
            QVERIFY2(panel->y() < restY, qPrintable(QString::number(panel->y())));
        else
            QCOMPARE(panel->y(), restY);
        // Below the bar and above the keyboard, where the member can see what is typed.
        const QRect inWindow(input->mapTo(env->window(), QPoint(0, 0)), input->size());
        // With an on-screen keyboard the visible area ends at its top edge; with a hardware one it
        // is the whole window height.
        const int keyboardTop = platform::Window::kHeight - (onScreen ? platform::kKeyboardHeight : 0);
        QVERIFY2(inWindow.top() >= platform::NavigationBar::kHeight && inWindow.bottom() < keyboardTop,
                 qPrintable(QStringLiteral("%1..%2").arg(inWindow.top()).arg(inWindow.bottom())));
        // Typing still reaches the field after the form has moved.
        typeInto(input, QStringLiteral("13800138000"));
        QCOMPARE(input->text(), QStringLiteral("13800138000"));

        // Putting the keyboard away brings the form back.
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, QPoint(10, shown->height() - 10));
        // Tapping near the bottom of the screen, away from the fields, puts the keyboard away;
        // another 300 ms lets the panel settle back at restY.
        env->advance(300);
        QCOMPARE(panel->y(), restY);
    }

    void emptyFieldsAreRefusedBeforeSending_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("tip");
        QTest::newRow("no account") << QString() << QStringLiteral("secret1") << QStringLiteral("请输入账号!");
        QTest::newRow("no password") << QStringLiteral("13900000001") << QString() << QStringLiteral("请输入密码!");
        // With both fields empty the account tip shows, so the account is checked before the
        // password.
        QTest::newRow("neither") << QString() << QString() << QStringLiteral("请输入账号!");
    }
    void emptyFieldsAreRefusedBeforeSending()
    {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, tip);
        VQLoginViewController *login = openLogin();
        typeAndTap(login, account, password);
        // The tip is read right after the tap, with no wait, so the refusal happens without any
        // request.
        QCOMPARE(env->tipText(), tip);
        // A short real wait gives any request that was sent time to reach the server before the
        // count is read.
        QTest::qWait(50);
        QCOMPARE(server->count(QStringLiteral("member/login")), 0);
    }

    void successFillsSessionRemembersAndLeavesAfterOneSecond()
    {
        // The session object is shared; an email is set beforehand so the test can show that a
        // null email in the reply leaves it unchanged.
        auto *session = zrPersonalInfomation::sharedPersonalInfomation();
        session->email = QStringLiteral("old@example.com");
        // The token is sent as a number, the name as text, and the email left null.
        server->replyOk(QStringLiteral("member/login"), loginResult(20260001, QStringLiteral("王先生")));
        VQLoginViewController *login = openLogin();
        // The guard turns null once the login screen is deleted, which is checked after the
        // finish.
        QPointer<VQLoginViewController> guard(login);
        // The return key submits as the button does.
        typeInto(login->loginNameTextField, QStringLiteral("13900000001"));
        typeInto(login->passwordTextField, QStringLiteral("secret1"));
        // Return in the password field submits, exactly as a tap on the button would.
        QTest::keyClick(login->passwordTextField, Qt::Key_Return);

        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        const QJsonObject sent = server->last(QStringLiteral("member/login")).json;
        QCOMPARE(sent.value(QStringLiteral("loginId")).toString(), QStringLiteral("13900000001"));
        QCOMPARE(sent.value(QStringLiteral("password")).toString(), QStringLiteral("secret1"));
        QCOMPARE(session->accessToken, QStringLiteral("20260001")); // a number becomes its text
        QCOMPARE(session->loginName, QStringLiteral("13900000001"));
        QCOMPARE(session->password, QStringLiteral("secret1"));
        QCOMPARE(session->hostName, QStringLiteral("王先生"));
        QCOMPARE(session->email, QStringLiteral("old@example.com")); // null leaves it
        // Only the login name is remembered in user defaults; the password goes to the secure
        // store below.
        QCOMPARE(platform::UserDefaults::standard().value(zrPersonalInfomation::kLoginInfoKey).toObject(),
                 QJsonObject({{QStringLiteral("loginName"), QStringLiteral("13900000001")}}));
        QCOMPARE(platform::SecureStore::instance().read(zrPersonalInfomation::kRememberedPasswordKey).value_or(QString()),
                 QStringLiteral("secret1"));
        // The push alias is set to the login name after a successful login.
        QCOMPARE(platform::PushService::instance().alias(), QStringLiteral("13900000001"));

        // At 999 ms the screen is still on top and the delegate has heard nothing; the single step
        // to 1000 ms pops it and delivers the token once.
        env->advance(999);
        QCOMPARE(top(*env), login);
        QVERIFY(opener->told.isEmpty());
        env->advance(1);
        QCOMPARE(top(*env), opener.data());
        QCOMPARE(opener->told, QStringList{QStringLiteral("20260001")});
        // The screen is deleted deferred, so pending deletes must run before the guard can turn
        // null.
        flushDeletes();
        QVERIFY(!guard);
        // Five more seconds bring no second call, so the finish fires only once.
        env->advance(5000);
        QCOMPARE(opener->told.size(), 1);
    }

    void tapsWhileTheRequestIsOutAreIgnored()
    {
        // Hold keeps the request open on the server until it is released, so the screen stays
        // waiting.
        server->fail(QStringLiteral("member/login"), Failure::Hold);
        VQLoginViewController *login = openLogin();
        typeAndTap(login, QStringLiteral("13900000001"), QStringLiteral("secret1"));
        QVERIFY(server->waitForHeld(QStringLiteral("member/login"), 1));
        // A tap and a Return while the request is out both leave the server count at one.
        tap(login->loginButton);
        QTest::keyClick(login->passwordTextField, Qt::Key_Return);
        QTest::qWait(100);
        QCOMPARE(server->count(QStringLiteral("member/login")), 1);

        // The held request is answered with a 200 envelope, a null message and the login result.
        server->releaseOne(QStringLiteral("member/login"),
                           StandInServer::envelope(200, QJsonValue::Null, loginResult(QStringLiteral("t1"))));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        // Nor during the second before the screen leaves.
        tap(login->loginButton);
        QTest::qWait(100);
        QCOMPARE(server->count(QStringLiteral("member/login")), 1);
        // The finish still fires once, despite the extra tap.
        env->advance(1000);
        QCOMPARE(opener->told.size(), 1);
    }

    void refusedLoginKeepsEverything_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("errorMsg");
        QTest::addColumn<QString>("tip");
        // A 400 with a message shows that message; a 300 with a null message falls back to the
        // generic unknown-error tip.
        QTest::newRow("wrong password") << 400 << QJsonValue(QStringLiteral("密码错误")) << QStringLiteral("密码错误");
        QTest::newRow("no message") << 300 << QJsonValue(QJsonValue::Null) << QStringLiteral("未知错误");
    }
    void refusedLoginKeepsEverything()
    {
        QFETCH(int, code);
        QFETCH(QJsonValue, errorMsg);
        QFETCH(QString, tip);
        server->replyError(QStringLiteral("member/login"), code, errorMsg);
        VQLoginViewController *login = openLogin();
        typeAndTap(login, QStringLiteral("13900000001"), QStringLiteral("secret1"));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        // 2000 ms is past the one-second finish delay, so staying on top shows no finish was
        // scheduled.
        env->advance(2000);
        QCOMPARE(top(*env), login);
        QVERIFY(zrPersonalInfomation::sharedPersonalInfomation()->accessToken.isEmpty());
        QVERIFY(!platform::UserDefaults::standard().contains(zrPersonalInfomation::kLoginInfoKey));
        QVERIFY(!platform::SecureStore::instance().read(zrPersonalInfomation::kRememberedPasswordKey).has_value());
        QVERIFY(opener->told.isEmpty());
        // The member can correct and try again.
        tap(login->loginButton);
        QVERIFY(server->waitForRequests(QStringLiteral("member/login"), 2));
        QTRY_VERIFY_WITH_TIMEOUT(!login->isRequestPending(), 3000);
    }

    void expiredSessionReplyForcesTheLogout()
    {
        // The lambda counts logout notifications through a reference to this local counter; the
        // observer is registered with the local context object.
        int posted = 0;
        QObject context;
        platform::NotificationCenter::defaultCenter().addObserver(&context, zrAllTools::kLogoutNotification,
                                                                  [&posted](const QVariantMap &) { ++posted; });
        // A 501 reply is handled as an expired session rather than an ordinary refusal.
        server->replyError(QStringLiteral("member/login"), 501, QStringLiteral("expired"));
        VQLoginViewController *login = openLogin();
        typeAndTap(login, QStringLiteral("13900000001"), QStringLiteral("secret1"));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录失效，请重新登录"), 3000);
        // The whole stack falls back to its root, past the opener, and the logout notification is
        // posted exactly once.
        QCOMPARE(top(*env), env->root());
        QCOMPARE(posted, 1);
    }

    void networkFailureLeavesTheScreenForAnotherTry_data()
    {
        QTest::addColumn<bool>("refused"); // else the server answers with an HTML error page
        QTest::addColumn<QString>("tip");
        QTest::newRow("connection refused") << true << QStringLiteral("网络请求失败，请检查网络设置");
        QTest::newRow("HTML 500") << false << QStringLiteral("网络错误，请重试");
    }
    void networkFailureLeavesTheScreenForAnotherTry()
    {
        QFETCH(bool, refused);
        QFETCH(QString, tip);
        // The refused row points the client at an address that refuses connections; the other row
        // fails just the first call with an HTML 500 and then answers normally.
        if (refused)
            useBaseUrl(refusingBaseUrl());
        else
            server->failOnce(QStringLiteral("member/login"), Failure::Html500);
        // This normal reply is the one the retry receives in both rows.
        server->replyOk(QStringLiteral("member/login"), loginResult(QStringLiteral("t2")));
        VQLoginViewController *login = openLogin();
        typeAndTap(login, QStringLiteral("13900000001"), QStringLiteral("secret1"));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(top(*env), login);
        QVERIFY(!login->isRequestPending());
        // The button counts again as soon as the tip shows: no clock moves here.
        useServer(*server);
        tap(login->loginButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        // A refused connection never reached the server, so only the retry is counted; the HTML
        // row counts both calls.
        QCOMPARE(server->count(QStringLiteral("member/login")), refused ? 1 : 2);
    }

    void theFinishRemovesThisScreenEvenWhenCovered()
    {
        server->replyOk(QStringLiteral("member/login"), loginResult(QStringLiteral("t3")));
        VQLoginViewController *login = openLogin();
        typeAndTap(login, QStringLiteral("13900000001"), QStringLiteral("secret1"));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        // Recovery is opened on top of the login screen during the one-second wait.
        tap(login->foundPasswordButton);
        auto *recovery = qobject_cast<VQRegisterAndFoundPasswordViewController *>(top(*env));
        QVERIFY(recovery);
        QCOMPARE(recovery->title(), QStringLiteral("忘记密码"));
        // The finish takes the login screen out of the middle of the stack, leaving recovery on
        // top of the opener, and still tells the opener once.
        env->advance(1000);
        const QList<platform::ViewController *> stack = env->nav()->viewControllers();
        QVERIFY(!stack.contains(login));
        QCOMPARE(stack.last(), recovery);
        QCOMPARE(stack.at(stack.size() - 2), opener.data());
        QCOMPARE(opener->told.size(), 1);
    }

    void aScreenLeftBeforeTheSecondFinishesNothing()
    {
        server->replyOk(QStringLiteral("member/login"), loginResult(QStringLiteral("t4")));
        VQLoginViewController *login = openLogin();
        typeAndTap(login, QStringLiteral("13900000001"), QStringLiteral("secret1"));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        // Going back before the second is up pops the login screen at once.
        tap(login->leftButton);
        flushDeletes();
        QCOMPARE(top(*env), opener.data());
        env->advance(1000);
        QCOMPARE(top(*env), opener.data());
        QVERIFY(opener->told.isEmpty());
        // No timer is left behind, so a screen that has left does not finish later.
        QCOMPARE(env->clock().pendingTimers(), 0);
    }
};

// QTEST_MAIN builds the QApplication the widgets and clipboard need, then runs every private slot
// in order.
QTEST_MAIN(TestLogin)
#include "tst_login_screen.moc"
