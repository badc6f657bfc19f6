// What a screen reader is told, in order, as a person works the screens with the keyboard on the
// demo data: the row of a wheel as the wheel takes the focus, a tick's state as it changes, a
// field's whole text after its focus, and a password only as its mask.
#include "AppScreens.h"
#include "DemoCatalog.h"
#include "DemoFixture.h"
#include "KeyboardFocus.h"
#include "KeyboardHands.h"
#include "PickerHands.h"
#include "PickerView.h"
#include "ScreenReader.h"
#include "TestEnv.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQCharterPlaneCell.h"
#include "VQCharterPlaneCommitViewController.h"
#include "VQCharterPlaneFooterView.h"
#include "VQCharterPlaneViewController.h"
#include "VQEvaluateViewController.h"
#include "VQFeedBackViewController.h"
#include "VQLoginViewController.h"
#include "VQMallConfirmController.h"
#include "VQMallOrderForm.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQShoppingCartCell.h"
#include "VQShoppingCartController.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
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
} // namespace

class TestReaderHears : public QObject, public DemoFixture
{
    Q_OBJECT

    // A field a person types into, on the screen that shows it (a record screen as its list opens it).
    QWidget *openField(const QString &at)
    {
        if (at == s("login"))
            return openScreen(new VQLoginViewController)->loginNameTextField;
        if (at == s("cartQuantity") || at == s("checkoutContact")) {
            auto *cart = openScreen(new VQShoppingCartController);
            auto *row = cart->findChild<VQShoppingCartCell *>();
            if (!row || at == s("cartQuantity"))
                return row ? row->quantityTextView : nullptr;
            tap(cart->findChild<QWidget *>(s("payImmediatelyButton")));
            settleScreen();
            auto *checkout = qobject_cast<VQMallConfirmController *>(env->nav()->topViewController());
            return checkout ? checkout->contactNameTextField : nullptr;
        }
        if (at.startsWith(s("buyNow"))) {
            QJsonObject product = vqdemo::mallProductForVariant(611);
            product.insert(s("type"), 1); // the first variant chosen
            auto *form = qobject_cast<VQMallOrderForm *>(openNamed("VQMallConfirmDistributionController", product));
            return !form ? nullptr : at == s("buyNowQuantity") ? form->numberTextField : form->contactPeopleTextField;
        }
        if (at == s("charterContact"))
            return openScreen(new VQCharterPlaneCommitViewController)->contactPeopleTextField;
        if (at == s("legContact") || at == s("legRemark")) {
            auto *detail = qobject_cast<VQAdjustablePlaneDetailViewController *>(openLegDetail());
            return !detail ? nullptr : at == s("legContact") ? static_cast<QWidget *>(detail->contactPeopleTextField) : detail->nodeTextView;
        }
        if (at == s("evaluationBox")) {
            auto *evaluation = new VQEvaluateViewController;
            evaluation->evaluateType = 1;
            evaluation->orderId = 2;
            evaluation->isCommit = true;
            return openScreen(evaluation)->nodeTextView;
        }
        return openScreen(new VQFeedBackViewController)->feedBackTextView;
    }

private Q_SLOTS:
    void initTestCase()
    {
        openStepMs = kWheelRestMs;
        QVERIFY(startDemo());
    }
    void init() { QVERIFY(resetDemoWithKeyboard()); }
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
        keyAtFocus(Qt::Key_Return);
        settleScreen();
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

        keyAtFocus(Qt::Key_Down);
        env->advance(kWheelRestMs);
        const QString next = picker->titleForRow(picker->selectedRow(0), 0);
        QVERIFY(next != row);
        QCOMPARE(reader.heard({s("focus")}).last(), s("focus ListItem \"%1\" selected").arg(next));
    }

    // A tick drawn by the application (an aircraft type) tells its state as Space changes it,
    // as a check box does; 机型, which opens and closes their list, is expandable and tells
    // when it opens and closes it.
    void aTickSaysItsStateAsItChanges()
    {
        auto *charter = qobject_cast<VQCharterPlaneViewController *>(openNamed("VQCharterPlaneViewController"));
        QVERIFY(charter);
        VQCharterPlaneFooterView *footer = charter->tableViewFooterView;
        QWidget *types = footer->selectPlaneTypeView;
        tabTo(types);
        QAccessible::State state = QAccessible::queryAccessibleInterface(types)->state();
        QVERIFY(state.expandable && !state.expanded);
        {
            ScreenReader opening;
            keyAtFocus(Qt::Key_Return);
            settleScreen();
            QVERIFY(footer->isShowPlaneTypeView);
            QVERIFY(QAccessible::queryAccessibleInterface(types)->state().expanded);
            // Orca hears no change of this state from Qt 6.4: it is told as a notification too.
            QCOMPARE(opening.take({s("expanded"), s("showing")}).filter(QRegularExpression(s("^expanded|^showing on Notification"))),
                     (QStringList{s("expanded on ") + readOut(types), s("showing on Notification \"已展开\"")}));
            keyAtFocus(Qt::Key_Return);
            QCOMPARE(opening.take({s("expanded"), s("showing")}).filter(QRegularExpression(s("^expanded|^showing on Notification"))),
                     (QStringList{s("expanded off ") + readOut(types), s("showing on Notification \"已收起\"")}));
            keyAtFocus(Qt::Key_Return);
            settleScreen();
        }
        QVERIFY(!footer->optionViews().isEmpty());
        VQPlaneTypeOptionView *type = footer->optionViews().first();
        tabTo(type);

        ScreenReader reader;
        keyAtFocus(Qt::Key_Space);
        QVERIFY(type->isTickHighlighted());
        keyAtFocus(Qt::Key_Space);
        QVERIFY(!type->isTickHighlighted());
        const QString name = s("CheckBox \"%1\"").arg(type->accessibleName());
        QCOMPARE(reader.heard({s("checked")}), (QStringList{s("checked on ") + name, s("checked off ") + name}));
    }
    // A field, reached by Tab, is told first as the focus, read whole (Orca: "联系人 text."
    // "王先生 selected."), and only then selected: Orca read a line run by run of its
    // attributes, which Qt gave empty, and dropped its last character ("王先") or the only one
    // (a quantity "1"). A box that shows its hint as its own grey text is told by its hint,
    // empty, by a reading still there when the reader asks (the hint goes as it takes the
    // focus; a reading made anew then left the focus event without its source, and Orca
    // dropped it).
    void aFieldIsReadWholeAfterItsFocus_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("typed"); // null: what it holds
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text"); // what is read after the name
        QTest::newRow("login's number") << s("login") << s("13800138000") << s("请输入手机号") << s("13800138000");
        QTest::newRow("one character") << s("login") << s("1") << s("请输入手机号") << s("1");
        QTest::newRow("cart's 数量") << s("cartQuantity") << QString() << s("数量 上海外滩直升机观光") << s("1");
        QTest::newRow("购买数量") << s("buyNowQuantity") << QString() << s("购买数量") << s("1");
        QTest::newRow("确认订单's 联系人") << s("buyNowContact") << s("王先生") << s("联系人（必填）") << s("王先生");
        QTest::newRow("checkout's 联系人") << s("checkoutContact") << s("王先生") << s("联系人（必填）") << s("王先生");
        QTest::newRow("确认包机订单's 联系人") << s("charterContact") << s("王先生") << s("联系人") << s("王先生");
        QTest::newRow("购买咨询's 联系人") << s("legContact") << s("王先生") << s("联系人姓名") << s("王先生");
        // A box is named by its hint, which it shows as grey text of its own: no text is read.
        QTest::newRow("服务评价 box") << s("evaluationBox") << QString()
                                      << s("您的评价对我们很重要，请在这里写下您的评价。(可输入500字)") << QString();
        QTest::newRow("意见反馈 box") << s("feedbackBox") << QString()
                                      << s("请在这里写下您的意见，意见被采纳后，您将获得一份精美礼品。") << QString();
        QTest::newRow("a leg's remark box") << s("legRemark") << QString() << s("如您有特殊要求，请让我们知道") << QString();
    }
    void aFieldIsReadWholeAfterItsFocus()
    {
        QFETCH(QString, at);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QWidget *field = openField(at);
        QVERIFY(field && field->isVisible());
        auto *line = qobject_cast<QLineEdit *>(field);
        if (!typed.isNull())
            line->setText(typed);
        // From the control before it, as Tab goes.
        tabTo(field);
        QTest::keyClick(field, Qt::Key_Tab, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QVERIFY(focus() != field);

        ScreenReader reader;
        keyAtFocus(Qt::Key_Tab);
        QCOMPARE(focus(), field);
        QStringList expected{s("focus EditableText \"%1\" text \"%2\"").arg(name, text),
                             text.isEmpty() ? s("caret 0") : s("selection \"%1\"").arg(text)}; // a box's hint went
        // Nothing of the field Tab left: a field before it lets go of its selection unheard.
        QCOMPARE(reader.heard({s("focus"), s("caret"), s("selection")}).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
        // Nor of this one as Tab leaves it (Orca said "Text unselected." before the next control).
        reader.take();
        keyAtFocus(Qt::Key_Tab);
        QVERIFY(focus() != field);
        const QStringList left = reader.heard({s("focus"), s("selection")});
        QVERIFY2(!left.isEmpty() && left.first().startsWith(s("focus ")), qPrintable(left.join(u'|')));
        keyAtFocus(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focus(), field);
        // Typed into, it keeps its name (a box's hint has gone from it by now).
        QTest::keyClicks(field, s("5"));
        QCOMPARE(readOut(field), s("EditableText \"%1\"").arg(name));
        // Its hint describes it only while the hint shows, as now (Orca said "王先生 selected." and then
        // "请输入联系人姓名.").
        if (line)
            QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description), QString());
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
            field = openScreen(new VQLoginViewController)->passwordTextField;
        } else {
            auto *form = new VQRegisterAndFoundPasswordViewController;
            form->isRegister = screen == s("registration");
            field = openScreen(form)->passwordTextField;
        }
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
