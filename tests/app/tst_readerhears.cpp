// What a screen reader is told, in order, as a person works the screens with the keyboard on the
// demo data: the row of a wheel as the wheel takes the focus, a tick's state as it changes.
#include "AppScreens.h"
#include "DemoFixture.h"
#include "KeyboardFocus.h"
#include "KeyboardHands.h"
#include "PickerHands.h"
#include "PickerView.h"
#include "ScreenReader.h"
#include "TestEnv.h"
#include "VQCharterPlaneCell.h"
#include "VQCharterPlaneFooterView.h"
#include "VQCharterPlaneViewController.h"
#include "VQScreenRoutes.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

using namespace vqtest;

namespace {
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

QWidget *focus()
{
    return QApplication::focusWidget();
}

void key(int k)
{
    QWidget *to = focus();
    QTest::keyClick(to ? to : QApplication::activeWindow(), Qt::Key(k));
    QCoreApplication::processEvents();
}
} // namespace

class TestReaderHears : public QObject, public DemoFixture
{
    Q_OBJECT

    void settle()
    {
        settleDemo(kWheelRestMs);
        flushDeletes();
    }

    platform::ViewController *openNamed(const char *name)
    {
        platform::ViewController *screen = VQScreenRoutes::create(s(name));
        env->push(screen);
        settle();
        return screen;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    void init()
    {
        resetDemo();
        env->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env->window()));
    }
    void cleanupTestCase() { stopDemo(); }

    // Qt tells a reader that a wheel took the focus, not which of its rows is current: the
    // wheel tells its row right after (Orca: "List with 30 items.", "1人."), and each row Up
    // and Down turn it to.
    void aWheelSaysItsRowAsItTakesTheFocus()
    {
        auto *charter = qobject_cast<VQCharterPlaneViewController *>(openNamed("VQCharterPlaneViewController"));
        QVERIFY(charter);
        VQCharterPlaneCell *leg = charter->legCell(0);
        QVERIFY(leg);
        tabTo(leg->peopleNumberView);
        key(Qt::Key_Return);
        settle();
        auto *picker = platform::topLayer(env->window())->findChild<platform::PickerView *>();
        QVERIFY(picker);
        QListWidget *wheel = picker->column(0);

        ScreenReader reader;
        tabTo(wheel);
        QCoreApplication::processEvents();
        const QString row = picker->titleForRow(picker->selectedRow(0), 0);
        const QStringList told = reader.take({s("focus")});
        QCOMPARE(told.mid(told.size() - 2), (QStringList{s("focus List \"%1\"").arg(wheel->accessibleName()),
                                                          s("focus ListItem \"%1\" selected").arg(row)}));

        key(Qt::Key_Down);
        env->advance(kWheelRestMs);
        const QString next = picker->titleForRow(picker->selectedRow(0), 0);
        QVERIFY(next != row);
        QCOMPARE(reader.heard({s("focus")}).last(), s("focus ListItem \"%1\" selected").arg(next));
    }

    // A tick drawn by the application (an aircraft type) tells its state as Space changes it,
    // as a check box does.
    void aTickSaysItsStateAsItChanges()
    {
        auto *charter = qobject_cast<VQCharterPlaneViewController *>(openNamed("VQCharterPlaneViewController"));
        QVERIFY(charter);
        VQCharterPlaneFooterView *footer = charter->tableViewFooterView;
        tabTo(footer->selectPlaneTypeView);
        key(Qt::Key_Return);
        settle();
        QVERIFY(!footer->optionViews().isEmpty());
        VQPlaneTypeOptionView *type = footer->optionViews().first();
        tabTo(type);

        ScreenReader reader;
        key(Qt::Key_Space);
        QVERIFY(type->isTickHighlighted());
        key(Qt::Key_Space);
        QVERIFY(!type->isTickHighlighted());
        const QString name = s("CheckBox \"%1\"").arg(type->accessibleName());
        QCOMPARE(reader.heard({s("checked")}), (QStringList{s("checked on ") + name, s("checked off ") + name}));
    }
};

QTEST_MAIN(TestReaderHears)
#include "tst_readerhears.moc"
