// What a screen reader is told, in order, as a person works the screens with the keyboard on the
// demo data: the row of a wheel as the wheel takes the focus, a tick's state as it changes, a
// field's whole text after its focus, and a password only as its mask.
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
#include "VQFramedStyle.h"
#include "VQLoginViewController.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQScreenRoutes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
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
    // A field holding text, reached by Tab, is told first as the focus, and then read whole as
    // its selection (Orca: "请输入手机号 text. 13800138000 selected."): before, Orca read the
    // line run by run of its attributes, which Qt gave empty, and dropped its last character
    // ("1380013800") or the only one (a quantity "1").
    void aFieldIsReadWholeAfterItsFocus_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a number") << s("13800138000");
        QTest::newRow("one character") << s("1");
    }
    void aFieldIsReadWholeAfterItsFocus()
    {
        QFETCH(QString, typed);
        auto *login = new VQLoginViewController;
        env->push(login);
        settle();
        login->loginNameTextField->setText(typed);
        login->loginButton->setFocus(Qt::OtherFocusReason);

        ScreenReader reader;
        tabTo(login->loginNameTextField);
        QCoreApplication::processEvents();
        const QStringList told = reader.heard({s("focus"), s("caret"), s("selection")});
        const qsizetype at = told.indexOf(QRegularExpression(s("^focus EditableText")));
        QVERIFY2(at >= 0, qPrintable(told.join(QLatin1Char('\n'))));
        // Nothing of the field's text is told before its focus.
        for (qsizetype i = 0; i < at; ++i)
            QVERIFY2(told.at(i).startsWith(s("focus")), qPrintable(told.at(i)));
        QCOMPARE(told.at(at), s("focus EditableText \"请输入手机号\" text \"%1\" selected \"%1\"").arg(typed));
    }

    // A box that shows its hint as its own grey text is told as Tab reaches it, by a reading
    // that is still there when the reader asks: the hint goes as the box takes the focus.
    void anEmptyBoxIsToldAsTabReachesIt()
    {
        auto *login = new VQLoginViewController; // any screen: the box is the application's own
        env->push(login);
        settle();
        auto *box = new QPlainTextEdit(login);
        box->setGeometry(20, 400, 300, 80);
        VQFramedStyle::keepHint(box, s("意见反馈"));
        box->show();
        login->loginButton->setFocus(Qt::OtherFocusReason);

        ScreenReader reader;
        tabTo(box);
        QCoreApplication::processEvents();
        QCOMPARE(reader.heard({s("focus")}).last(), s("focus EditableText \"意见反馈\" text \"\""));
    }

    // Typing a password tells the reader only what the field shows: one mask character for each
    // typed, never the characters themselves; its text and value are the mask too.
    void aPasswordIsToldOnlyAsItsMask_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("login") << s("login");
        QTest::newRow("registration") << s("registration");
        QTest::newRow("recovery") << s("recovery");
    }
    void aPasswordIsToldOnlyAsItsMask()
    {
        QFETCH(QString, screen);
        QLineEdit *field = nullptr;
        if (screen == s("login")) {
            auto *login = new VQLoginViewController;
            env->push(login);
            field = login->passwordTextField;
        } else {
            auto *form = new VQRegisterAndFoundPasswordViewController;
            form->isRegister = screen == s("registration");
            env->push(form);
            field = form->passwordTextField;
        }
        settle();
        QVERIFY(field);

        ScreenReader reader;
        tabTo(field);
        QTest::keyClicks(field, s("demo1234"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        QCOMPARE(field->text(), s("demo123"));
        const QString mask = field->displayText().left(1);
        QVERIFY(!mask.isEmpty() && mask != s("d"));
        QStringList expected;
        for (int i = 0; i < 8; ++i)
            expected << s("inserted \"%1\"").arg(mask);
        expected << s("removed \"%1\"").arg(mask);
        QCOMPARE(reader.heard({s("inserted"), s("removed")}), expected);
        for (const QString &line : reader.heard()) {
            for (const char *typed : {"demo", "123"})
                QVERIFY2(!line.contains(s(typed)), qPrintable(line));
        }
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(read->text(QAccessible::Value), field->displayText());
        QCOMPARE(read->textInterface()->text(0, -1), field->displayText());
        QVERIFY(read->state().passwordEdit);
    }
};

QTEST_MAIN(TestReaderHears)
#include "tst_readerhears.moc"
