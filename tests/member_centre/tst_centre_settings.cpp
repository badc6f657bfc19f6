/*
 * Exercises the member settings screen and the about and feedback screens it opens, against the
 * same scripted server fixture. Before every test, init resets the fixture, installs a fake home
 * screen and logs in, so each test starts with a session holding token-1. Tests push a screen, tap
 * child widgets found by object name, and then check the platform singletons (push service, URL
 * opener), the session, the remembered member, the tip and the navigation stack. The feedback
 * tests also drive focus and the keyboard, advancing the environment clock 300 ms so frame
 * animations finish before heights are read.
 */
#include "CentreKit.h"

#include "AppSettings.h"
#include "Keyboard.h"
#include "SecureStore.h"
#include "Services.h"
#include "UserDefaults.h"
#include "VQAboutUSViewController.h"
#include "VQFeedBackViewController.h"
#include "VQPersonalSetViewController.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace vqtest;

class TestSettings : public QObject, public ServerFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        // home is kept so the logout tests can read its hideViews counter and feedback tests can
        // compare the top screen with it.
        home = installHome(*env);
        logIn();
    }

    // The push service is started before the screen is pushed, and the label is read straight
    // after the push with no wait. So the state must be taken while the screen is being built.
    void pushStateIsReadOnce_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("shown");
        QTest::newRow("push on") << true << QStringLiteral("已开启");
        QTest::newRow("push off") << false << QStringLiteral("已屏蔽");
    }
    void pushStateIsReadOnce()
    {
        QFETCH(bool, started);
        QFETCH(QString, shown);
        if (started)
            platform::PushService::instance().startWithLaunchOptions({});
        auto *settings = new VQPersonalSetViewController;
        env->push(settings);
        QCOMPARE(find<QLabel>(settings, QStringLiteral("stateLabel"))->text(), shown);
    }

    void hotlineIsDialled()
    {
        // current() is copied into s, changed, and written back with setCurrent before the screen
        // exists, so the screen dials this hotline.
        AppSettings s = AppSettings::current();
        s.serviceHotline = QStringLiteral("4008208820");
        AppSettings::setCurrent(s);
        auto *settings = new VQPersonalSetViewController;
        env->push(settings);
        tap(find(settings, QStringLiteral("contactUsButton")));
        // The opener's recorded list must hold exactly one tel: URL built from the hotline digits.
        QCOMPARE(platform::UrlOpener::instance().opened(), QList<QUrl>{QUrl(QStringLiteral("tel:4008208820"))});
    }

    void aboutAndFeedbackOpenWithTheirTitles()
    {
        // The about screen builds its version label from the application version, prefixed with
        // 当前版本.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.4.0"));
        auto *settings = new VQPersonalSetViewController;
        env->push(settings);
        tap(find(settings, QStringLiteral("aboutUsButton")));
        auto *about = qobject_cast<VQAboutUSViewController *>(top(*env));
        QVERIFY(about);
        QCOMPARE(about->title(), QStringLiteral("关于我们"));
        QCOMPARE(about->versionLabel->text(), QStringLiteral("当前版本2.4.0"));
        // Pops without animation so the settings screen is on top again at once for the next tap.
        env->nav()->popViewController(false);
        tap(find(settings, QStringLiteral("feedBackButton")));
        QVERIFY(qobject_cast<VQFeedBackViewController *>(top(*env)));
        QCOMPARE(top(*env)->title(), QStringLiteral("意见反馈"));
    }

    // A successful logout clears the token, password, host name and email but keeps the login
    // name, both in the session and in the remembered member, whose password is dropped. home's
    // hideViews goes to 1 and the stack returns to home alone.
    void logoutForgetsTheMemberButKeepsTheLoginName()
    {
        server->replyOk(QStringLiteral("member/logout"), QJsonValue::Null);
        auto *settings = new VQPersonalSetViewController;
        env->push(settings);
        tap(find(settings, QStringLiteral("logoutButton")));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("注销成功"), 3000);

        QCOMPARE(server->last(QStringLiteral("member/logout")).json.value(QStringLiteral("accessToken")).toString(),
                 QStringLiteral("token-1"));
        // The logout request itself must have carried the token before the session cleared it.
        QVERIFY(session()->accessToken.isEmpty());
        QVERIFY(session()->password.isEmpty());
        QVERIFY(session()->hostName.isEmpty());
        QVERIFY(session()->email.isEmpty());
        QCOMPARE(session()->loginName, QStringLiteral("13800138000"));
        const auto remembered = zrPersonalInfomation::readRememberedMember();
        QCOMPARE(remembered.loginName, QStringLiteral("13800138000"));
        QVERIFY(!remembered.hasPassword());
        QCOMPARE(home->hideViews, 1);
        QCOMPARE(env->nav()->viewControllers().size(), 1);
    }

    // Codes other than 501 only show a tip: the server's message, or 未知错误 when errorMsg is null.
    // Code 501 also forces the logout.
    void refusedLogoutKeepsTheMember_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("errorMsg");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("forcedOut");
        QTest::newRow("refused") << 400 << QJsonValue(QStringLiteral("注销失败")) << QStringLiteral("注销失败") << false;
        QTest::newRow("no message") << 300 << QJsonValue() << QStringLiteral("未知错误") << false;
        QTest::newRow("expired") << 501 << QJsonValue(QStringLiteral("x")) << QStringLiteral("登录失效，请重新登录") << true;
    }
    void refusedLogoutKeepsTheMember()
    {
        QFETCH(int, code);
        QFETCH(QJsonValue, errorMsg);
        QFETCH(QString, tip);
        QFETCH(bool, forcedOut);
        // Counts the forced-logout posts made while it is alive, so only the 501 row expects one.
        LogoutCounter posts;
        server->replyError(QStringLiteral("member/logout"), code, errorMsg);
        auto *settings = new VQPersonalSetViewController;
        env->push(settings);
        tap(find(settings, QStringLiteral("logoutButton")));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        // The screen itself forgets nothing; a forced logout is the application's to finish.
        QCOMPARE(session()->accessToken, QStringLiteral("token-1"));
        // The remembered password survives because only a successful reply clears member state.
        QVERIFY(zrPersonalInfomation::readRememberedMember().hasPassword());
        QCOMPARE(home->hideViews, 0);
        QCOMPARE(posts.count, forcedOut ? 1 : 0);
        // A forced logout unwinds to home alone; otherwise settings stays above it.
        QCOMPARE(env->nav()->viewControllers().size(), forcedOut ? 1 : 2);
    }

    void feedbackIsCheckedBeforeSending_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tip");
        // The placeholder typed as real text is refused like an empty box, since the hint lives in
        // the box as its text.
        const QString placeholder = VQFeedBackViewController::kPlaceholder;
        QTest::newRow("nothing typed") << QString() << QStringLiteral("请输入你的意见");
        QTest::newRow("the placeholder typed") << placeholder << QStringLiteral("请输入你的意见");
        // The limit is 500: 501 is refused and 500 is sent. Blanks only are accepted and sent as
        // typed. 498 characters plus one surrogate pair make 500 UTF-16 units, and that is still
        // sent.
        QTest::newRow("501 characters") << QString(501, QLatin1Char('a')) << QStringLiteral("反馈内容不能超过500字");
        QTest::newRow("500 characters") << QString(500, QLatin1Char('a')) << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
        QTest::newRow("500 units with surrogates") << QString(498, QChar(0x597D)) + QStringLiteral("😀") << QString();
    }
    void feedbackIsCheckedBeforeSending()
    {
        QFETCH(QString, typed);
        QFETCH(QString, tip);
        server->replyOk(QStringLiteral("member/add_feedback"), QJsonValue::Null);
        auto *feedback = new VQFeedBackViewController;
        env->push(feedback);
        // A null typed value skips typing entirely, so the box stays as the screen built it.
        if (!typed.isNull())
            tapAndType(feedback->feedBackTextView, typed);
        tap(feedback->commitButton);
        if (!tip.isEmpty()) {
            QCOMPARE(env->tipText(), tip);
            // The short wait gives any request sent despite the refusal time to reach the server
            // before the count is read.
            QTest::qWait(50);
            QCOMPARE(server->count(QStringLiteral("member/add_feedback")), 0);
            return;
        }
        QVERIFY(server->waitForRequests(QStringLiteral("member/add_feedback"), 1));
        QCOMPARE(server->last(QStringLiteral("member/add_feedback")).json.value(QStringLiteral("content")).toString(),
                 typed);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("意见反馈提交成功"), 3000);
        // After a successful send the feedback screen is popped and home is on top again.
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(home));
    }

    // A refused send keeps the feedback screen on top and the typed text unchanged.
    void refusedFeedbackKeepsTheText()
    {
        server->replyError(QStringLiteral("member/add_feedback"), 400, QStringLiteral("内容包含敏感词"));
        auto *feedback = new VQFeedBackViewController;
        env->push(feedback);
        typeInto(feedback->feedBackTextView, QStringLiteral("座椅太硬"));
        tap(feedback->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("内容包含敏感词"), 3000);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(feedback));
        QCOMPARE(feedback->feedBackTextView->toPlainText(), QStringLiteral("座椅太硬"));
    }

    // With a hardware keyboard nothing moves, but the hint still goes when the box is tapped
    // and comes back when it is left empty.
    void hintFollowsEditingWithoutOnScreenKeyboard()
    {
        auto *feedback = openFeedback();
        QPlainTextEdit *text = feedback->feedBackTextView;
        auto colour = [text] { return textColour(text); };
        // Typing an empty string only focuses the box, which clears the hint and turns the text
        // black.
        tapAndType(text, QString());
        QVERIFY(text->toPlainText().isEmpty());
        QCOMPARE(colour(), QColor(Qt::black));
        // A click low on the screen, outside the box, takes focus away. The empty box gets the
        // grey hint back, and the height stays 300 because no keyboard moved it.
        QTest::mouseClick(feedback, Qt::LeftButton, Qt::NoModifier, QPoint(180, 600));
        QCoreApplication::processEvents();
        QVERIFY(!text->hasFocus());
        QCOMPARE(text->toPlainText(), VQFeedBackViewController::kPlaceholder);
        QCOMPARE(colour(), QColor(Qt::gray));
        QCOMPARE(text->height(), 300);
    }

    void placeholderAndFrameFollowTheKeyboard()
    {
        // Only with the on-screen keyboard does the frame shrink while editing.
        platform::setOnScreenKeyboard(true);
        auto *feedback = openFeedback();
        QPlainTextEdit *text = feedback->feedBackTextView;
        auto colour = [text] { return textColour(text); };
        QCOMPARE(text->toPlainText(), VQFeedBackViewController::kPlaceholder);
        QCOMPARE(colour(), QColor(Qt::gray));
        QCOMPARE(text->height(), 300);

        text->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(text->toPlainText().isEmpty());
        QCOMPARE(colour(), QColor(Qt::black));
        // advance(300) runs the keyboard animation to its end. The box then fills the window
        // height minus 216, 64 and 84.
        env->advance(300);
        QCOMPARE(text->height(), platform::Window::kHeight - 216 - 64 - 84);
        // Tapping submit with the keyboard up and nothing typed: the tap ends the editing before
        // the submit reads the box, so the hint is back and the frame follows the keyboard down.
        tap(feedback->commitButton);
        QCOMPARE(env->tipText(), QStringLiteral("请输入你的意见"));
        QVERIFY(!text->hasFocus());
        QCOMPARE(text->toPlainText(), VQFeedBackViewController::kPlaceholder);
        env->advance(300);
        QCOMPARE(text->height(), 300);

        // The background takes the keyboard away as well.
        text->setFocus();
        QCoreApplication::processEvents();
        env->advance(300);
        QCOMPARE(text->height(), platform::Window::kHeight - 216 - 64 - 84);
        // Calls the background-tap handler directly. It ends editing just as the submit tap did:
        // hint back, grey text, and the height returns to 300 after the animation.
        feedback->tapCancelResponder();
        QCoreApplication::processEvents();
        QCOMPARE(text->toPlainText(), VQFeedBackViewController::kPlaceholder);
        QCOMPARE(colour(), QColor(Qt::gray));
        env->advance(300);
        QCOMPARE(text->height(), 300);
    }

private:
    // Shared by the two keyboard tests; the pushed screen goes onto the environment's navigation
    // stack.
    VQFeedBackViewController *openFeedback()
    {
        auto *feedback = new VQFeedBackViewController;
        env->push(feedback);
        return feedback;
    }
    // ensurePolished applies the style first, so the palette holds the colour the screen set even
    // before the widget has been shown.
    static QColor textColour(QPlainTextEdit *text)
    {
        text->ensurePolished();
        return text->palette().color(QPalette::Text);
    }

    // Set by init from installHome on every run; null before the first test.
    FakeHome *home = nullptr;
};

QTEST_MAIN(TestSettings)
#include "tst_centre_settings.moc"
