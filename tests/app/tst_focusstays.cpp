// The keyboard's focus as a person who cannot see the screen works whole tasks: it never falls
// to the window, whatever a key did (a row reloaded, a screen popped, an overlay closed, a
// control rebuilt), it comes back to the very control that opened a chooser or an alert, and
// Tab reaches a list's first row and the rows a load added. Driven with keys only, on the demo
// data over loopback HTTP.
#include "AppScreens.h"
#include "DemoFixture.h"
#include "DemoService.h"
#include "ScopedConnection.h"
#include "ScreenReader.h"
#include "ServerEnv.h"
#include "TestEnv.h"
#include "KeyboardFocus.h"
#include "TableView.h"
#include "Window.h"
#include "VQBaseViewController.h"
#include "VQDownloadManager.h"
#include "VQHomePageViewController.h"
#include "VQNavigationController.h"
#include "VQPersonalViewController.h"
#include "VQShoppingCartController.h"
#include "VQScreenRoutes.h"
#include "zrPersonalInfomation.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vqtest;

namespace {
QString s(const char *t) { return QString::fromUtf8(t); }

QStringList L(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

QString focused()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(nothing)");
    if (w->isWindow())
        return QStringLiteral("(the window)");
    return readOut(w);
}
} // namespace

class TestFocusStays : public QObject, public DemoFixture
{
    Q_OBJECT

    // What has the focus at every turn of the event loop while work runs.
    QStringList focusEachTurn(const std::function<void()> &work)
    {
        QObject scope;
        QStringList turns;
        auto *sampler = new QTimer(&scope);
        sampler->setInterval(0);
        connect(sampler, &QTimer::timeout, &scope, [&turns] { turns << focused(); });
        sampler->start();
        work();
        return turns;
    }

    void settle() { settleDemo(); }

    // Tab until the focused control reads as wanted; false when it never does (passed: what
    // it reached instead).
    bool tabTo(const QString &wanted, QStringList *passed = nullptr, int limit = 120)
    {
        for (int i = 0; i < limit; ++i) {
            if (focused().contains(wanted))
                return true;
            if (passed && !passed->contains(focused()))
                passed->append(focused());
            pressKey(Qt::Key_Tab);
        }
        return focused().contains(wanted);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(s("1.3.0")); // the demo's own: no upgrade alert
        QVERIFY(startDemo());
    }
    void init()
    {
        QVERIFY(resetDemoWithKeyboard());
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }
    void cleanupTestCase() { stopDemo(); }

private:
    // Opens the row's screen, takes the keyboard to it and works the row's steps.
    void openAndWork()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, steps);
        open(screen);
        pressKey(Qt::Key_Tab);
        const QString failure = run(steps);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Runs steps, each a key ("Return", "Escape", "Tab", "Backtab"), "to:TEXT" (Tab on until
    // the focused control reads TEXT), "type:TEXT" (typed into the focused field), "=TEXT" (the
    // focused control reads TEXT) or "=row:N"
    // (the focus is on row N of a section of the list shown). After every key the focus is on
    // a control, never on the window or on nothing. Returns what failed, else nothing.
    QString run(const QStringList &steps)
    {
        static const QHash<QString, int> keys{{QStringLiteral("Return"), Qt::Key_Return},
                                               {QStringLiteral("Escape"), Qt::Key_Escape},
                                               {QStringLiteral("Tab"), Qt::Key_Tab},
                                               {QStringLiteral("Backtab"), Qt::Key_Backtab}};
        QStringList heard;
        const auto failed = [&heard](const QString &what) { return what + QStringLiteral(" after ") + heard.join(u'|'); };
        // Nor is a reader told, even for a moment, that the focus is on the window.
        ScreenReader reader;
        const QString onWindow = QStringLiteral("focus ") + readOut(env->window());
        for (const QString &step : steps) {
            if (step.startsWith(QLatin1String("to:"))) {
                QStringList passed;
                if (!tabTo(step.mid(3), &passed))
                    return failed(QStringLiteral("Tab never reached ") + step.mid(3) + QStringLiteral(" but ")
                                  + passed.join(u'|'));
            } else if (step.startsWith(QLatin1String("type:"))) {
                QTest::keyClicks(QApplication::focusWidget(), step.mid(5));
                settle();
            } else if (step.startsWith(QLatin1String("=row:"))) {
                const QString row = QStringLiteral("_") + step.mid(5);
                QWidget *w = QApplication::focusWidget();
                while (w && !w->objectName().startsWith(QLatin1String("tableRow_")))
                    w = w->parentWidget();
                if (!w || !w->objectName().endsWith(row))
                    return failed(QStringLiteral("not on row ") + step.mid(5) + QStringLiteral(" but on ") + focused());
            } else if (step.startsWith(QLatin1Char('='))) {
                if (!focused().contains(step.mid(1)))
                    return failed(QStringLiteral("not on ") + step.mid(1) + QStringLiteral(" but on ") + focused());
            } else {
                pressKey(keys.value(step), step == QLatin1String("Backtab") ? Qt::ShiftModifier : Qt::NoModifier);
                QWidget *w = QApplication::focusWidget();
                if (!w || w->isWindow())
                    return failed(step + QStringLiteral(" left the focus on ") + focused());
            }
            heard << step + QStringLiteral(": ") + focused();
            if (reader.take({QStringLiteral("focus")}).contains(onWindow))
                return failed(QStringLiteral("a reader heard ") + onWindow);
        }
        return {};
    }

    void open(const QString &screen)
    {
        const auto titled = [this](platform::ViewController *vc, const char *title) {
            vc->setTitle(s(title));
            env->push(vc);
        };
        if (screen == QLatin1String("home, logged out")) {
            zrPersonalInfomation::sharedPersonalInfomation()->reset();
            env->setRoot(new VQHomePageViewController);
        } else if (screen == QLatin1String("home")) {
            env->setRoot(new VQHomePageViewController);
        } else if (screen == QLatin1String("centre")) {
            titled(new VQPersonalViewController, "我");
        } else if (screen == QLatin1String("orders")) {
            env->push(VQScreenRoutes::create(s("VQMyOrderViewController")));
        } else if (screen == QLatin1String("charter")) {
            env->push(VQScreenRoutes::create(s("VQCharterPlaneViewController")));
        } else if (screen == QLatin1String("leg")) {
            env->push(VQScreenRoutes::create(s("VQAdjustablePlaneDetailViewController"), firstDemoLeg()));
        } else if (screen == QLatin1String("cart")) {
            titled(new VQShoppingCartController, "购物车");
        }
        settle();
    }

private Q_SLOTS:
    // Delete on a cancelled order, 删除 in "是否删除订单？": once the alert goes, the focus goes
    // to the row that took the deleted one's place, and to no row before it (not to the row
    // about to go, nor to a row reused meanwhile for another order); not even for one turn of
    // the event loop is it on the window, from the alert's 删除 through "删除中..." to that row.
    void aDeletedRowsPlaceTakesTheFocus()
    {
        open(s("orders"));
        pressKey(Qt::Key_Tab);
        QVERIFY(tabTo(s("已取消")));
        const QString gone = focused();
        QStringList rows;
        ScopedConnection c(connect(qApp, &QApplication::focusChanged, this, [&rows](QWidget *, QWidget *now) {
            if (now && !now->isWindow() && readOut(now).startsWith(QLatin1String("ListItem")))
                rows << readOut(now);
        }));
        pressKey(Qt::Key_Delete);
        QVERIFY(env->alert());
        QCOMPARE(env->alert()->message(), s("是否删除订单？"));
        QVERIFY(tabTo(s("删除")));
        const QStringList turns = focusEachTurn([this] { pressKey(Qt::Key_Return); });
        c.disconnect();
        QVERIFY2(turns.join(u'|').contains(s("删除中")), qPrintable(turns.join(u'|')));
        QVERIFY2(!turns.contains(s("(the window)")) && !turns.contains(s("(nothing)")), qPrintable(turns.join(u'|')));
        QVERIFY(!env->alert());
        QVERIFY2(!focused().contains(gone.mid(gone.indexOf(u'#'))), qPrintable(focused()));
        QCOMPARE(rows, QStringList{focused()});
    }

    // Not even for one turn of the event loop is the focus on the window: from Return on
    // 加载更多 until the first row it added stands where it stood.
    void loadingMoreNeverLeavesTheFocusOnTheWindow()
    {
        open(s("orders"));
        pressKey(Qt::Key_Tab);
        QVERIFY(tabTo(s("加载更多")));
        const QStringList turns = focusEachTurn([this] { pressKey(Qt::Key_Return); });
        QVERIFY(!turns.isEmpty());
        QVERIFY2(!turns.contains(s("(the window)")) && !turns.contains(s("(nothing)")), qPrintable(turns.join(u'|')));
        QVERIFY2(focused().startsWith(s("ListItem")), qPrintable(focused()));
    }

    // A list screen opened by keyboard starts on 返回 and stays there, no key pressed, while
    // another window takes the keyboard and gives it back (Alt+Tab there and back): the rows
    // that came meanwhile take nothing.
    void aListScreensStartStaysThroughAnotherWindow_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("opener");
        QTest::newRow("特价航段") << s("home") << s("特价航段");
        QTest::newRow("我的订单") << s("centre") << s("我的订单");
    }
    void aListScreensStartStaysThroughAnotherWindow()
    {
        QFETCH(QString, screen);
        QFETCH(QString, opener);
        open(screen);
        pressKey(Qt::Key_Tab);
        QVERIFY(tabTo(opener));
        pressKey(Qt::Key_Return);
        settle();
        const QString start = focused();
        QVERIFY2(start.contains(s("返回")), qPrintable(start));
        QWidget other;
        other.setWindowTitle(s("别的窗口"));
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        settle();
        env->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env->window()));
        settle();
        QCOMPARE(focused(), start);
    }

    // Where a screen opened by keyboard starts, one rule: a form (its content begins with a
    // field) on that field, any other screen on its first control in reading order, which on a
    // pushed screen is 返回. No field of a form is passed over.
    void aScreenOpenedByKeyboardStartsWhereTheRuleSays_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("新建配送地址")
            << s("cart") << L({"to:去结算", "Return", "to:配送地址", "Return", "to:新建地址", "Return", "=联系人"});
        QTest::newRow("意见反馈") << s("centre") << L({"to:设置", "Return", "to:意见反馈", "Return", "=EditableText"});
        QTest::newRow("a leg's 购买咨询")
            << s("home") << L({"to:特价航段", "Return", "to:购买座位", "Return", "=EditableText \"联系人姓名"});
        QTest::newRow("我要包机") << s("home") << L({"to:我要包机", "Return", "=Button \"返回\""});
        // The seat count is one stop, at its field: its 选择人数 opens the same wheel.
        QTest::newRow("a leg's seat count, one stop")
            << s("home") << L({"to:特价航段", "Return", "to:购买座位", "Return", "to:乘机人数", "Tab",
                               "=EditableText \"如您有特殊要求", "Backtab", "=ComboBox \"乘机人数"});
        QTest::newRow("the mall") << s("home") << L({"to:Lumora", "Return", "=Button \"返回\""});
        QTest::newRow("a product")
            << s("home") << L({"to:Lumora", "Return", "to:¥", "Return", "=Button \"返回\""});
        QTest::newRow("the login") << s("home, logged out") << L({"to:个人中心", "Return", "=请输入手机号"});
    }
    void aScreenOpenedByKeyboardStartsWhereTheRuleSays() { openAndWork(); }

    // The first screen of a window has the focus as the window gets the keyboard, on its first
    // control and unframed: a reader says where it is before any key.
    void theFirstScreenHasTheFocusAsTheWindowGetsTheKeyboard()
    {
        platform::Window window;
        window.setRootViewController(new VQNavigationController(new VQHomePageViewController));
        window.show();
        settle();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        settle();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus, platform::keyboardControls(&window).value(0));
        QCOMPARE(platform::keyboardFocusFrame(), nullptr);
    }

    // Whole tasks with the keyboard alone: where the focus goes after each key.
    void theFocusNeverFallsToTheWindow_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("steps");
        // A list reloaded as its screen shows again stands a new row where the opener stood.
        QTest::newRow("back to the member centre from the orders")
            << s("centre") << L({"to:我的订单", "Return", "to:返回", "Return", "=我的订单"});
        QTest::newRow("back to the member centre from the coupons")
            << s("centre") << L({"to:我的优惠券", "Return", "to:返回", "Return", "=我的优惠券"});
        // A control rebuilt under the focus: its stand-in, with the same name, takes it.
        QTest::newRow("expanding the aircraft types")
            << s("charter") << L({"to:机型", "Return", "=机型", "Tab", "Backtab", "=机型"});
        // A chooser or an alert gives it back to the very control that opened it, though
        // the chooser's own field took the keyboard, or the opener stands on the bar.
        QTest::newRow("the airport chooser left with Escape")
            << s("charter") << L({"to:出发机场", "Return", "Escape", "=ComboBox \"出发机场"});
        QTest::newRow("the airport chooser left with its cancel")
            << s("charter") << L({"to:出发机场", "Return", "to:取消", "Return", "=ComboBox \"出发机场"});
        QTest::newRow("an airport chosen")
            << s("charter") << L({"to:出发机场", "Return", "type:PEK", "to:ListItem", "Return", "=ComboBox \"出发机场"});
        QTest::newRow("the passenger picker closed with its done button")
            << s("leg") << L({"to:乘机人数", "Return", "to:完成", "Return", "=ComboBox \"乘机人数"});
        QTest::newRow("the leaving alert answered with its cancel")
            << s("cart") << L({"to:去结算", "Return", "to:返回", "Return", "to:再想想", "Return", "=Button \"返回\""});
        QTest::newRow("opening the address list and coming back from editing an address")
            << s("cart") << L({"to:去结算", "Return", "to:配送地址", "Return", "to:编辑 上海", "Return", "to:返回",
                                "Return", "=编辑 上海"});
        // Back to the very opener, or to what it led to: the bar's 历史航段; the leg a chosen
        // history filled; the leg 添加返程 added.
        QTest::newRow("back from the history legs")
            << s("charter") << L({"to:历史航段", "Return", "to:返回", "Return", "=历史航段"});
        QTest::newRow("a history leg chosen")
            << s("charter") << L({"to:历史航段", "Return", "Tab", "Return", "=航段1"});
        QTest::newRow("adding the return leg") << s("charter") << L({"to:添加返程", "Return", "=航段2"});
        // A load's button goes as its rows come: the first row it added stands where it stood.
        QTest::newRow("loading more") << s("orders") << L({"to:加载更多", "Return", "=row:20"});
        // Round from the last control to the first and into the list scrolled away: its first row.
        QTest::newRow("round into a list") << s("orders") << L({"to:返回", "Backtab", "Tab", "=返回", "Tab", "=row:0"});
        // The login screen leaves as the member centre comes: the centre's first control, and
        // back from the centre the member button that opened the login.
        QTest::newRow("logging in from the home page")
            << s("home, logged out")
            << L({"to:个人中心", "Return", "to:请输入手机号", "type:13800138000", "to:请输入密码", "type:demo1234",
                  "to:登录", "Return", "to:返回", "Return", "=个人中心"});
        // Last: it logs out (the next case's init logs in again), back on the home page at the
        // member button that opened the centre.
        QTest::newRow("logging out")
            << s("home") << L({"to:个人中心", "Return", "to:设置", "Return", "to:退出登录", "Return", "=Button \"个人中心\""});
    }
    void theFocusNeverFallsToTheWindow() { openAndWork(); }
};

QTEST_MAIN(TestFocusStays)
#include "tst_focusstays.moc"
