// The keyboard and the focus as a person without a pointer uses them: Tab through the screen on
// top in reading order, Return and Space as taps, Escape as a sheet's or an alert's cancel, the
// focus following screens and overlays, and what assistive technology is offered and does.

#include "TestEnv.h"

#include "Accessible.h"
#include "AlertView.h"
#include "KeyboardFocus.h"
#include "ScreenReader.h"
#include "VQBaseViewController.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace vqtest;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// A control that draws itself and takes taps, as the variants and the member centre's rows do.
class DrawnButton final : public QWidget
{
public:
    DrawnButton(const QString &name, QWidget *parent)
        : QWidget(parent)
    {
        platform::setAccessibleRole(this, QAccessible::Button);
        setAccessibleName(name);
    }
    int taps = 0;

protected:
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (rect().contains(e->position().toPoint()))
            ++taps;
    }
};

QPushButton *button(const QString &title, QWidget *parent, QRect at)
{
    auto *b = new QPushButton(title, parent);
    b->setObjectName(title);
    b->setGeometry(at);
    return b;
}

QString focused()
{
    QWidget *w = QApplication::focusWidget();
    return w ? readOut(w) : QString();
}

void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *to = QApplication::focusWidget();
    QTest::keyClick(to ? to : QApplication::activeWindow(), Qt::Key(k), mods);
    QCoreApplication::processEvents();
}

QList<QObject *> offeredChildren(QWidget *w)
{
    QList<QObject *> out;
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(w);
    for (int i = 0; i < read->childCount(); ++i)
        out.append(read->child(i)->object());
    return out;
}

} // namespace

class TestKeyboardFocus : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // A screen pushed over the root, its controls made out of reading order.
    struct Screen
    {
        VQBaseViewController *vc;
        QPushButton *first, *second, *tick, *inListTop, *inListFar, *below;
        QLineEdit *field;
        DrawnButton *drawn;
        QScrollArea *list;
    };
    Screen pushScreen()
    {
        Screen s;
        s.vc = new VQBaseViewController;
        s.second = button(QStringLiteral("second"), s.vc, {200, 20, 100, 40});
        s.first = button(QStringLiteral("first"), s.vc, {20, 22, 100, 36});
        s.field = new QLineEdit(s.vc);
        s.field->setGeometry(20, 70, 200, 32);
        s.field->setAccessibleName(QStringLiteral("field"));
        s.tick = button(QStringLiteral("tick"), s.vc, {200, 120, 100, 40});
        s.tick->setCheckable(true);
        s.drawn = new DrawnButton(QStringLiteral("drawn"), s.vc);
        s.drawn->setGeometry(20, 120, 100, 40);
        s.below = button(QStringLiteral("below"), s.vc, {20, 420, 100, 40});
        s.list = new QScrollArea(s.vc);
        s.list->setGeometry(0, 170, 375, 200);
        auto *content = new QWidget;
        content->resize(375, 1000);
        s.inListFar = button(QStringLiteral("far"), content, {20, 900, 100, 40});
        s.inListTop = button(QStringLiteral("near"), content, {20, 20, 100, 40});
        s.list->setWidget(content);
        for (QWidget *w : s.vc->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->show();
        env->push(s.vc);
        QCoreApplication::processEvents();
        return s;
    }

private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init()
    {
        env->reset();
        env->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env->window()));
    }

    // Tab goes through the screen on top in reading order, round and back with Shift+Tab,
    // scrolling a control in a list into view; the screen below is never reached. A frame of
    // the keyboard's own shows only once a key moved the focus, and goes at the next tap,
    // which gives the tapped control no focus.
    void tabFollowsTheReadingOrderOfTheScreenOnTop()
    {
        Screen s = pushScreen();
        // The screen that shows gives its first control the focus, with nothing to see.
        QCOMPARE(QApplication::focusWidget(), s.first);
        QCOMPARE(platform::keyboardFocusFrame(), nullptr);
        const QStringList order = {S(R"(Button "返回")"), S(R"(Button "first")"), S(R"(Button "second")"),
                                   S(R"(EditableText "field")"), S(R"(Button "drawn")"),
                                   S(R"(CheckBox "tick" unchecked)"), S(R"(Button "near")"), S(R"(Button "far")"),
                                   S(R"(Button "below")")};
        QStringList heard;
        s.vc->leftButton->setFocus();
        heard << focused();
        for (int i = 1; i < order.size(); ++i) {
            key(Qt::Key_Tab);
            heard << focused();
        }
        QCOMPARE(heard, order);
        QCOMPARE(QApplication::focusWidget(), s.below);
        QVERIFY(s.list->verticalScrollBar()->value() > 0); // the far one came into view
        QVERIFY(s.list->viewport()->rect().contains(QRect(s.inListFar->mapTo(s.list->viewport(), QPoint()), s.inListFar->size())));
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.vc->leftButton);
        heard.clear();
        for (int i = 0; i < order.size(); ++i) {
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            heard.prepend(focused());
        }
        QCOMPARE(heard, order);

        // The frame is the keyboard's: around the focused control, gone at a tap.
        QWidget *frame = platform::keyboardFocusFrame();
        QVERIFY(frame);
        QVERIFY(frame->geometry().contains(s.vc->leftButton->geometry()));
        QWidget *focus = QApplication::focusWidget();
        tap(s.second);
        QCOMPARE(platform::keyboardFocusFrame(), nullptr);
        QCOMPARE(QApplication::focusWidget(), focus);
        QVERIFY(!s.second->hasFocus());
        QCOMPARE(s.second->focusPolicy(), Qt::TabFocus);
        QCOMPARE(s.drawn->focusPolicy(), Qt::TabFocus);
    }

    // Return and Space work the focused control with a tap, so a tick's clicked() comes, a
    // drawn control hears its tap, and a field keeps its own keys.
    void returnAndSpaceTapTheFocusedControl()
    {
        Screen s = pushScreen();
        int clicks = 0;
        connect(s.tick, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        s.tick->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QVERIFY(s.tick->isChecked());
        QCOMPARE(clicks, 1);
        QVERIFY(platform::keyboardFocusFrame());
        key(Qt::Key_Space);
        QVERIFY(!s.tick->isChecked());
        QCOMPARE(clicks, 2);
        s.drawn->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        key(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(s.drawn->taps, 2);
        s.field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(s.field, QStringLiteral("a b"));
        QCOMPARE(s.field->text(), QStringLiteral("a b"));
    }

    // The focus goes with an alert or a sheet to its first button and stays inside while it
    // is up, as assistive technology does: the screen behind is not offered. Escape answers
    // with the cancel button, and the focus comes back to what opened it; without a cancel
    // button Escape does nothing.
    void alertsAndSheetsHoldTheKeyboardUntilTheyGo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("alert") << "alert";
        QTest::newRow("action sheet") << "sheet";
        QTest::newRow("alert without cancel") << "alert, no cancel";
    }
    void alertsAndSheetsHoldTheKeyboardUntilTheyGo()
    {
        QFETCH(QString, kind);
        Screen s = pushScreen();
        QList<int> answers;
        QPointer<platform::ChoiceOverlay> shown;
        connect(s.second, &QPushButton::clicked, this, [&] {
            if (kind == QLatin1String("sheet"))
                shown = new platform::ActionSheet(S("标题"), S("取消"), QString(), {S("一"), S("二")});
            else
                shown = new platform::AlertView(S("标题"), S("内容"), kind.endsWith(QLatin1String("no cancel")) ? QString() : S("取消"), {S("好")});
            shown->setHandler([&answers](int index) { answers << index; });
            shown->show();
        });
        s.second->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QVERIFY(shown);
        QVERIFY(shown->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(QApplication::focusWidget(), platform::keyboardControls(env->window()).value(0));
        for (int i = 0; i < 4; ++i) {
            key(Qt::Key_Tab);
            QVERIFY2(shown->isAncestorOf(QApplication::focusWidget()), qPrintable(focused()));
        }
        const QList<QObject *> offered = offeredChildren(env->window());
        QVERIFY(offered.contains(shown.data()));
        QVERIFY(!offered.contains(env->nav()));

        key(Qt::Key_Escape);
        if (kind.endsWith(QLatin1String("no cancel"))) {
            QVERIFY(shown && shown->isVisible());
            QVERIFY(answers.isEmpty());
            return;
        }
        QCOMPARE(answers, QList<int>{kind == QLatin1String("sheet") ? 2 : 0});
        flushDeletes();
        QCOMPARE(QApplication::focusWidget(), s.second);
        QVERIFY(offeredChildren(env->window()).contains(env->nav()));
    }

    // A pushed screen takes the focus at its first control; popped, the focus goes back to
    // the control that pushed it.
    void theFocusFollowsPushAndPop()
    {
        Screen s = pushScreen();
        QPointer<QPushButton> inner;
        connect(s.tick, &QPushButton::clicked, this, [&] {
            auto *next = new VQBaseViewController;
            inner = button(S("里"), next, {20, 20, 100, 40});
            s.vc->navigationController()->pushViewController(next, false);
        });
        s.tick->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QVERIFY(inner);
        QCOMPARE(QApplication::focusWidget(), inner.data());
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), S(R"(Button "返回")"));
        key(Qt::Key_Space);
        flushDeletes();
        QVERIFY(!inner);
        QCOMPARE(QApplication::focusWidget(), s.tick);

        // Opened by a tap, the same, with nothing to see.
        tap(s.tick);
        QCOMPARE(QApplication::focusWidget(), inner.data());
        QCOMPARE(platform::keyboardFocusFrame(), nullptr);
        s.vc->navigationController()->popViewController(false);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), s.tick);
    }

    // Popped back to a screen whose opener was built anew meanwhile (a list's row reloaded
    // while covered, its text changed), the focus goes to the control of its kind in its
    // place, not to the first control; one elsewhere is no stand-in.
    void theFocusGoesBackToTheOpenerBuiltAnew_data()
    {
        QTest::addColumn<QRect>("rebuiltAt");
        QTest::addColumn<bool>("standsIn");
        QTest::newRow("in its place") << QRect(200, 380, 100, 30) << true;
        QTest::newRow("elsewhere") << QRect(200, 420, 100, 30) << false;
    }
    void theFocusGoesBackToTheOpenerBuiltAnew()
    {
        QFETCH(QRect, rebuiltAt);
        QFETCH(bool, standsIn);
        Screen s = pushScreen();
        QPointer<QPushButton> opener = button(S("edit"), s.vc, {200, 380, 100, 30});
        opener->setAccessibleName(S("编辑 上海"));
        opener->show();
        QPointer<QPushButton> rebuilt;
        connect(opener, &QPushButton::clicked, this, [&] {
            auto *next = new VQBaseViewController;
            button(S("里"), next, {20, 20, 100, 40});
            s.vc->navigationController()->pushViewController(next, false);
            // The row the opener stands in is built anew while covered.
            opener->deleteLater();
            rebuilt = button(S("edit"), s.vc, rebuiltAt);
            rebuilt->setAccessibleName(S("编辑 北京"));
            rebuilt->show();
        });
        opener->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        flushDeletes();
        QVERIFY(!opener && rebuilt);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), S(R"(Button "返回")"));
        key(Qt::Key_Space);
        flushDeletes();
        QCOMPARE(QApplication::focusWidget(), standsIn ? static_cast<QWidget *>(rebuilt.data()) : s.first);
    }

    // What assistive technology is offered for a button is what Qt offers (its role, its
    // states); its press and toggle are taps: the clicked() that a tap gives comes, after the
    // field being typed into has ended its editing.
    void assistiveActionsAreTaps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("action");
        QTest::newRow("push button") << "push" << int(QAccessible::Button) << QAccessibleActionInterface::pressAction();
        QTest::newRow("tick") << "checkable" << int(QAccessible::CheckBox) << QAccessibleActionInterface::toggleAction();
        QTest::newRow("one of several") << "exclusive" << int(QAccessible::RadioButton) << QAccessibleActionInterface::toggleAction();
        QTest::newRow("check box") << "box" << int(QAccessible::CheckBox) << QAccessibleActionInterface::toggleAction();
        QTest::newRow("tool button") << "tool" << int(QAccessible::Button) << QAccessibleActionInterface::pressAction();
    }
    void assistiveActionsAreTaps()
    {
        QFETCH(QString, kind);
        QFETCH(int, role);
        QFETCH(QString, action);
        Screen s = pushScreen();
        QAbstractButton *b = nullptr;
        if (kind == QLatin1String("box"))
            b = new QCheckBox(S("勾"), s.vc);
        else if (kind == QLatin1String("tool"))
            b = new QToolButton(s.vc);
        else
            b = new QPushButton(S("按"), s.vc);
        b->setText(S("按"));
        b->setCheckable(kind != QLatin1String("push") && kind != QLatin1String("tool"));
        b->setAutoExclusive(kind == QLatin1String("exclusive"));
        b->setGeometry(200, 70, 100, 40);
        b->show();
        QStringList heard;
        connect(s.field, &QLineEdit::editingFinished, this, [&] { heard << S("edited ") + s.field->text(); });
        connect(b, &QAbstractButton::clicked, this, [&] { heard << S("clicked, field has the keyboard: %1").arg(s.field->hasFocus()); });
        tapAndType(s.field, S("3"));

        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(b);
        QCOMPARE(int(read->role()), role);
        QCOMPARE(read->text(QAccessible::Name), S("按"));
        QCOMPARE(read->state().checkable, b->isCheckable());
        QVERIFY(read->state().focusable);
        QAccessibleActionInterface *actions = read->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().value(0), action);
        actions->doAction(action);
        QCOMPARE(heard, (QStringList{S("edited 3"), S("clicked, field has the keyboard: 0")}));
        QCOMPARE(b->isChecked(), b->isCheckable());
        QCOMPARE(read->state().checked, b->isCheckable());
        b->setEnabled(false);
        QVERIFY(!read->actionInterface()->actionNames().contains(action));
        read->actionInterface()->doAction(action);
        QCOMPARE(heard.size(), 2);
    }
};

QTEST_MAIN(TestKeyboardFocus)
#include "tst_keyboardfocus.moc"
