// The choosers worked with the keyboard alone, as a person who cannot see the screen works them,
// on the demo data over loopback HTTP: Return on the field opens the chooser with the focus in
// it; Tab goes round its controls, reaches every wheel and never the screen behind, which a
// screen reader is not offered either; Up and Down turn the focused wheel by one row and the
// reader's current row is the one now chosen; Return takes it, the field shows it and the focus
// is back on the field. Escape leaves as the chooser's cancel does, where it has one. A chooser
// goes with the screen it lies over, as one inside a phone's screen does, and comes back only to
// the field it fills.
#include "AppScreens.h"
#include "DemoFixture.h"
#include "DemoService.h"
#include "KeyboardFocus.h"
#include "KeyboardHands.h"
#include "PickerHands.h"
#include "ScreenReader.h"
#include "ServerEnv.h"
#include "TableView.h"
#include "TestEnv.h"
#include "TextRow.h"
#include "VQCertificatesPickerView.h"
#include "VQCharterPlaneCell.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQCharterPlaneViewController.h"
#include "VQDownloadManager.h"
#include "VQEditContactsViewController.h"
#include "VQLoginViewController.h"
#include "VQMyPlaneViewController.h"
#include "VQNewAddressController.h"
#include "VQPeopleNumPickerView.h"
#include "VQSelectedDateViewController.h"
#include "VQThreeTierCitiesView.h"
#include "zrPersonalInfomation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vqtest;

namespace {
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

QAccessibleInterface *read(QObject *object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

QWidget *focus()
{
    return QApplication::focusWidget();
}

// What a screen reader reads where the focus is: on a wheel, the row it is told is current.
QString heard()
{
    QWidget *w = focus();
    if (auto *wheel = qobject_cast<QListWidget *>(w)) {
        QAccessibleInterface *row = read(wheel)->focusChild();
        if (!row)
            return s("(no current row)");
        return s("%1 \"%2\"%3").arg(row->role() == QAccessible::ListItem ? s("ListItem") : s("?"), row->text(QAccessible::Name),
                                    row->state().selected ? s(" selected") : QString());
    }
    return w ? readOut(w) : s("(nothing)");
}

bool inside(const QWidget *chooser, const QWidget *w)
{
    return chooser && w && (chooser == w || chooser->isAncestorOf(w));
}

// What a finger on the middle of w lands on: w, a part of it, or what lies over it.
QWidget *fingerOn(QWidget *w)
{
    QWidget *window = w->window();
    return window->childAt(w->mapTo(window, w->rect().center()));
}
} // namespace

class TestKeyChoosers : public QObject, public DemoFixture
{
    Q_OBJECT

    // Tab until the focus is on w; false when Tab went round without reaching it.
    bool tabTo(QWidget *w)
    {
        for (int i = 0; i < 80 && focus() != w; ++i)
            keyAtFocus(Qt::Key_Tab);
        return focus() == w;
    }

    // The focus at each Tab once round what is on top, from where it is.
    QList<QWidget *> tabRound()
    {
        QList<QWidget *> out;
        const qsizetype stops = platform::keyboardControls(env->window()).size();
        for (qsizetype i = 0; i < stops; ++i) {
            keyAtFocus(Qt::Key_Tab);
            out.append(focus());
        }
        return out;
    }

    // Whether a reader is offered layer among what shows in the window.
    bool offered(const QObject *layer)
    {
        QAccessibleInterface *window = read(env->window());
        for (int i = 0; i < window->childCount(); ++i) {
            if (window->child(i)->object() == layer && !window->child(i)->state().invisible)
                return true;
        }
        return false;
    }

    bool behindIsOffered() { return offered(env->nav()); }

private Q_SLOTS:
    void initTestCase()
    {
        openStepMs = kWheelRestMs;
        QVERIFY(startDemo());
    }
    void init() { QVERIFY(resetDemoWithKeyboard()); }
    void cleanupTestCase() { stopDemo(); }

    // Every wheel chooser, from its field and back, with keys only. turns: for each wheel, the
    // rows it is turned by (Down is one row on, Up one back).
    void wheelsByKeys_data()
    {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<QStringList>("names"); // each wheel's, as a reader tells them apart
        const QStringList people{s("人数")};
        QTest::newRow("seats of a special-price leg") << s("seats") << QList<int>{2} << people;
        QTest::newRow("passengers of a charter leg") << s("passengers") << QList<int>{3} << people;
        // Past the last row Down stays on it; a one-row wheel never moves.
        QTest::newRow("seats, Down past the last row") << s("seats") << QList<int>{40} << people;
        QTest::newRow("my aircraft, one row: Down stays") << s("aircraft") << QList<int>{1} << QStringList{s("机型")};
        QTest::newRow("hour and minute of a charter leg") << s("time") << QList<int>{1, -2} << QStringList{s("小时"), s("分钟")};
    }
    void wheelsByKeys()
    {
        QFETCH(QString, chooser);
        QFETCH(QList<int>, turns);
        QFETCH(QStringList, names);
        QWidget *field = nullptr;
        std::function<QString()> shown;
        platform::ViewController *screen = nullptr;
        if (chooser == s("seats")) {
            screen = openLegDetail();
            auto *box = screen->findChild<QLineEdit *>(s("contactNumTextField"));
            field = box;
            shown = [box] { return box->text(); };
        } else if (chooser == s("passengers") || chooser == s("time")) {
            auto *charter = qobject_cast<VQCharterPlaneViewController *>(openNamed("VQCharterPlaneViewController"));
            QVERIFY(charter);
            screen = charter;
            VQCharterPlaneCell *cell = charter->legCell(0);
            QVERIFY(cell);
            field = chooser == s("time") ? static_cast<QWidget *>(cell->startTimeView) : cell->peopleNumberView;
            QPointer<VQCharterPlaneCell> leg(cell);
            shown = [leg, chooser] {
                if (!leg)
                    return s("(the leg went)");
                return chooser == s("time") ? leg->startTimeLabel->text() : leg->peopleNumberLabel->text();
            };
        } else {
            auto *mine = openScreen(new VQMyPlaneViewController, "我的飞机");
            screen = mine;
            field = mine->findChild<QWidget *>(s("myPlaneHeader"));
            shown = [mine] { return mine->modelPlaneLabel->text(); };
        }
        QVERIFY(field);

        // Return on the field opens the chooser, and the focus is in it.
        QVERIFY(tabTo(field));
        keyAtFocus(Qt::Key_Return);
        settleScreen();
        // The chooser is on top (the calendar a screen pushed over the form, the others
        // overlays of the window that a reader is offered alone); the screen behind is left.
        QWidget *up = platform::topLayer(env->window());
        QWidget *chosenIn = up;
        if (chooser == s("time")) {
            chosenIn = top(*env);
            QVERIFY(qobject_cast<VQSelectedDateViewController *>(chosenIn));
        } else {
            QVERIFY(qobject_cast<VQPeopleNumPickerView *>(up));
            QVERIFY(!behindIsOffered());
        }
        const auto inChooser = [&](QWidget *w) { return inside(up, w) && !inside(screen, w); };
        QVERIFY2(inChooser(focus()), qPrintable(heard()));
        auto *picker = chosenIn->findChild<platform::PickerView *>();
        QVERIFY(picker);
        // An arrow on the button that has the focus (完成, 下个月) leaves the focus there.
        QWidget *first = focus();
        QVERIFY(qobject_cast<QAbstractButton *>(first));
        keyAtFocus(Qt::Key_Down);
        keyAtFocus(Qt::Key_Right);
        QCOMPARE(focus(), first);

        // Tab goes round inside the chooser and reaches every wheel.
        const QList<QWidget *> round = tabRound();
        for (QWidget *w : round)
            QVERIFY2(inChooser(w), qPrintable(readOut(w)));
        QCOMPARE(picker->numberOfComponents(), names.size());
        for (int c = 0; c < picker->numberOfComponents(); ++c) {
            QVERIFY2(round.contains(picker->column(c)), qPrintable(QString::number(c)));
            QCOMPARE(readOut(picker->column(c)), s("List \"%1\"").arg(names.at(c)));
        }

        // Up and Down turn the focused wheel one row; the reader's current row is the chosen one.
        QList<int> chosen;
        for (int c = 0; c < turns.size(); ++c) {
            QVERIFY(tabTo(picker->column(c)));
            const int from = picker->selectedRow(c);
            for (int i = 0; i < std::abs(turns[c]); ++i)
                keyAtFocus(turns[c] > 0 ? Qt::Key_Down : Qt::Key_Up);
            env->advance(kWheelRestMs);
            QCOMPARE(picker->selectedRow(c), std::clamp(from + turns[c], 0, picker->numberOfRows(c) - 1));
            QCOMPARE(rowInBand(picker, c), picker->selectedRow(c));
            QCOMPARE(heard(), s("ListItem \"%1\" selected").arg(picker->titleForRow(picker->selectedRow(c), c)));
            chosen.append(picker->selectedRow(c));
        }
        QStringList expected;
        for (int c = 0; c < turns.size(); ++c)
            expected.append(picker->titleForRow(chosen[c], c));

        // Return takes it: the field shows the choice and has the focus again.
        keyAtFocus(Qt::Key_Return);
        settleScreen();
        if (chooser == s("time"))
            QVERIFY2(shown().endsWith(expected.join(QLatin1Char(':'))), qPrintable(shown()));
        else
            QCOMPARE(shown(), expected.first());
        QCOMPARE(platform::topLayer(env->window()), env->nav());
        QVERIFY(!env->window()->findChild<VQPeopleNumPickerView *>());
        QCOMPARE(top(*env), screen);
        QVERIFY2(focus() && focus() != env->window(), "the focus fell to the window");
        QCOMPARE(heard(), readOut(field));
        QCOMPARE(focus(), field);
    }

    // The region columns: Return on 所在地区 opens them with the focus on the first province; a
    // row is one Tab stop and Tab stays in the columns; Return on a row opens the next column
    // with the focus on its first row; Return on a district fills the region, and the focus is
    // back on 所在地区.
    void regionColumnsByKeys()
    {
        auto *form = openScreen(new VQNewAddressController, "新建配送地址");
        QVERIFY(tabTo(form->cityButton));
        keyAtFocus(Qt::Key_Return);
        settleScreen();
        QWidget *up = platform::topLayer(env->window());
        QVERIFY(form->pnpv1 && inside(up, form->pnpv1));
        QVERIFY(!behindIsOffered());
        const auto row = [](VQThreeTierCitiesView *column, int r) { return column->tableView->rowWidget({0, r}); };
        const auto name = [](VQThreeTierCitiesView *column, int r) {
            return column->levelArray().at(r).toObject().value(QStringLiteral("name")).toString();
        };
        QVERIFY(form->pnpv1->tableView->numberOfRows(0) > 2);
        QCOMPARE(focus(), row(form->pnpv1, 0));
        QCOMPARE(heard(), s("ListItem \"%1\" unchecked").arg(name(form->pnpv1, 0)));
        for (QWidget *w : platform::keyboardControls(env->window())) {
            QVERIFY2(inside(up, w), qPrintable(readOut(w)));
            QVERIFY2(!qobject_cast<platform::TextRow *>(w), "a row is one Tab stop");
        }
        // Round within the column: Shift+Tab from its first row reaches its last row, not the
        // last one shown, and Tab from there its first, not the first one shown.
        const int last = form->pnpv1->tableView->numberOfRows(0) - 1;
        QVERIFY2(last > 20, "the provinces should fill more than a screen");
        keyAtFocus(Qt::Key_Backtab);
        QCOMPARE(heard(), s("ListItem \"%1\" unchecked").arg(name(form->pnpv1, last)));
        keyAtFocus(Qt::Key_Tab);
        QCOMPARE(heard(), s("ListItem \"%1\" unchecked").arg(name(form->pnpv1, 0)));
        keyAtFocus(Qt::Key_Tab);
        QCOMPARE(focus(), row(form->pnpv1, 1));
        const QString province = name(form->pnpv1, 1);
        keyAtFocus(Qt::Key_Return);
        settleScreen();
        QVERIFY(form->pnpv2 && form->pnpv2->tableView->numberOfRows(0) > 0);
        QCOMPARE(heard(), s("ListItem \"%1\" unchecked").arg(name(form->pnpv2, 0)));
        QCOMPARE(readOut(row(form->pnpv1, 1)), s("ListItem \"%1\" checked selected").arg(province));
        for (QWidget *w : platform::keyboardControls(env->window()))
            QVERIFY2(inside(up, w), qPrintable(readOut(w)));
        const QString city = name(form->pnpv2, 0);
        keyAtFocus(Qt::Key_Return);
        settleScreen();
        QVERIFY(form->pnpv3 && form->pnpv3->tableView->numberOfRows(0) > 1);
        QCOMPARE(focus(), row(form->pnpv3, 0));
        keyAtFocus(Qt::Key_Tab);
        const QString district = name(form->pnpv3, 1);
        QCOMPARE(heard(), s("ListItem \"%1\" unchecked").arg(district));
        keyAtFocus(Qt::Key_Return);
        settleScreen();
        QVERIFY(!form->pnpv1 && !form->pnpv2 && !form->pnpv3);
        QCOMPARE(form->cityLabel->text(), QStringList({province, city, district}).join(QLatin1Char(' ')));
        QCOMPARE(platform::topLayer(env->window()), env->nav());
        QCOMPARE(focus(), form->cityButton);
    }

    // The document type's choices are buttons: Tab goes through them inside the chooser, Return
    // on one takes it, and the focus is back on the field, which shows it.
    void documentTypeByKeys()
    {
        auto *editor = openScreen(new VQEditContactsViewController, "新增乘机人");
        QPointer<QLineEdit> field = editor->findChild<QLineEdit *>(s("documentType"));
        QVERIFY(field);
        QVERIFY(tabTo(field));
        keyAtFocus(Qt::Key_Return);
        settleScreen();
        auto *chooser = qobject_cast<VQCertificatesPickerView *>(platform::topLayer(env->window()));
        QVERIFY(chooser);
        QCOMPARE(readOut(chooser), s("Dialog \"选择证件类型\""));
        QVERIFY(!behindIsOffered());
        auto *passport = chooser->findChild<QWidget *>(s("huzhaoButton"));
        QVERIFY(tabTo(passport));
        keyAtFocus(Qt::Key_Return);
        settleScreen();
        QVERIFY(!env->window()->findChild<VQCertificatesPickerView *>());
        QVERIFY2(field, "the field that opened the chooser went");
        QCOMPARE(field->text(), s("护照"));
        QCOMPARE(focus(), field.data());
    }

    // A chooser laid over a screen goes with it, as one inside a phone's screen does: while
    // another screen covers its screen it is not there (not on top, not offered to a reader, the
    // focus not in it), and it is there again, on top with the focus, once its screen shows
    // again; it goes at once with its screen. Opened with a tap, left as a person would leave it.
    void aChooserGoesWithItsScreen_data()
    {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QString>("then");
        QTest::newRow("passengers of a charter leg, the bar's 历史航段") << s("passengers") << s("history");
        QTest::newRow("passengers of a charter leg, 返回") << s("passengers") << s("back");
        QTest::newRow("seats of a special-price leg, 返回") << s("seats") << s("back");
        QTest::newRow("seats of a special-price leg, a screen presented over the window") << s("seats") << s("presented");
        QTest::newRow("my aircraft, 返回") << s("aircraft") << s("back");
        QTest::newRow("region columns, the login pushed over them") << s("region") << s("pushed");
        QTest::newRow("document type, the login pushed over it") << s("documentType") << s("pushed");
    }
    void aChooserGoesWithItsScreen()
    {
        QFETCH(QString, chooser);
        QFETCH(QString, then);
        VQBaseViewController *screen = nullptr;
        QWidget *field = nullptr;
        if (chooser == s("passengers")) {
            auto *charter = qobject_cast<VQCharterPlaneViewController *>(openNamed("VQCharterPlaneViewController"));
            QVERIFY(charter && charter->legCell(0));
            screen = charter;
            field = charter->legCell(0)->peopleNumberView;
        } else if (chooser == s("seats")) {
            screen = qobject_cast<VQBaseViewController *>(openLegDetail());
            QVERIFY(screen);
            field = screen->findChild<QLineEdit *>(s("contactNumTextField"));
        } else if (chooser == s("aircraft")) {
            screen = openScreen(new VQMyPlaneViewController, "我的飞机");
            field = screen->findChild<QWidget *>(s("myPlaneHeader"));
        } else if (chooser == s("region")) {
            auto *form = openScreen(new VQNewAddressController, "新建配送地址");
            screen = form;
            field = form->cityButton;
        } else {
            screen = openScreen(new VQEditContactsViewController, "新增乘机人");
            field = screen->findChild<QLineEdit *>(s("documentType"));
        }
        QVERIFY(field);
        tap(field);
        settleScreen();
        QPointer<QWidget> up = platform::topLayer(env->window());
        QVERIFY(up && up != env->nav() && up->isVisible());

        if (then == s("back")) {
            QWidget *back = fingerOn(screen->leftButton);
            QVERIFY2(inside(env->nav(), back), "返回 lies under the chooser");
            tap(back);
            QVERIFY2(!up || !up->isVisible(), "the chooser outlived its screen");
            QVERIFY(platform::topLayer(env->window()) != up);
            settleScreen();
            QVERIFY(!up);
            QCOMPARE(platform::topLayer(env->window()), env->nav());
            QVERIFY2(focus() && focus() != env->window() && focus()->isVisible(), qPrintable(heard()));
            return;
        }

        // Another screen over the chooser's: a tap on the bar beside the chooser, or code of the
        // app (the login a gate pushes, a screen presented over the window).
        QPointer<VQBaseViewController> cover;
        if (then == s("history")) {
            QWidget *history = fingerOn(screen->rightButton);
            QVERIFY2(inside(env->nav(), history), "历史航段 lies under the chooser");
            tap(history);
            cover = qobject_cast<VQCharterHistoryLegsViewController *>(top(*env));
        } else if (then == s("pushed")) {
            cover = new VQLoginViewController;
            cover->setTitle(s("登录"));
            env->nav()->pushViewController(cover, true);
        } else {
            cover = new VQLoginViewController;
            cover->setTitle(s("登录"));
            screen->presentViewController(cover, true);
        }
        settleScreen();
        QVERIFY(cover && cover->isVisible());
        QWidget *coverLayer = then == s("presented") ? static_cast<QWidget *>(cover) : cover->parentWidget(); // with its bar
        QVERIFY2(up, "the chooser went while its screen stays");
        QVERIFY(!up->isVisible());
        QVERIFY(inside(platform::topLayer(env->window()), coverLayer));
        QVERIFY(!offered(up));
        QVERIFY2(inside(coverLayer, focus()), qPrintable(heard()));
        for (QWidget *w : platform::keyboardControls(env->window()))
            QVERIFY2(!inside(up, w), qPrintable(readOut(w)));

        // Back: the chooser is there again as it was, on top with the focus.
        if (then == s("presented")) {
            cover->dismissViewController(true);
        } else {
            QWidget *back = fingerOn(cover->leftButton);
            QVERIFY(inside(cover->parentWidget(), back));
            tap(back);
        }
        settleScreen();
        QVERIFY(!cover);
        QVERIFY(up && up->isVisible());
        QCOMPARE(platform::topLayer(env->window()), up.data());
        QVERIFY(offered(up));
        QVERIFY2(inside(up, focus()), qPrintable(heard()));
    }

    // A chooser comes back only to the field it fills. When that field was rebuilt while
    // another screen covered the chooser (a history leg chosen over the passenger count fills
    // the legs anew; a list reloaded, as a reply reloads it), the chooser goes as its cancel
    // would: the field shows what the rebuild put there and the focus is on it, never a wheel
    // whose answer would go nowhere. Nothing rebuilt, it comes back showing what the field
    // holds, and what it is answered fills the field.
    void aChooserComesBackOnlyToItsField_data()
    {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("passengers, a history leg chosen") << s("passengers") << true;
        QTest::newRow("passengers, the history left by 返回") << s("passengers") << false;
        QTest::newRow("my aircraft, its list rebuilt") << s("aircraft") << true;
        QTest::newRow("document type, its rows rebuilt") << s("documentType") << true;
        QTest::newRow("document type, nothing rebuilt") << s("documentType") << false;
        QTest::newRow("seats, nothing rebuilt") << s("seats") << false;
        QTest::newRow("region columns, nothing rebuilt") << s("region") << false;
    }
    void aChooserComesBackOnlyToItsField()
    {
        QFETCH(QString, chooser);
        QFETCH(bool, rebuilt);
        VQBaseViewController *screen = nullptr;
        std::function<QWidget *()> field; // as it is now
        std::function<QString()> shown;
        std::function<void()> rebuild; // under the cover
        std::function<QString(QWidget *)> answer; // worked in the chooser; what the field shows then
        const auto placeOf = [this](QWidget *w) { return QRect(w->mapTo(env->window(), QPoint(0, 0)), w->size()); };
        std::function<int()> roomLeft; // what the screen made room for the chooser with, if it did
        const auto wheel = [this](QWidget *up, int turns) {
            auto *picker = qobject_cast<VQPeopleNumPickerView *>(up);
            turnWheel(*env, picker->pickerView, 0, turns);
            const QString chosen = picker->pickerView->titleForRow(picker->pickerView->selectedRow(0), 0);
            tap(picker->completeButton);
            return chosen;
        };
        if (chooser == s("passengers")) {
            auto *charter = qobject_cast<VQCharterPlaneViewController *>(openNamed("VQCharterPlaneViewController"));
            QVERIFY(charter && charter->legCell(0));
            screen = charter;
            field = [charter] { return charter->legCell(0) ? charter->legCell(0)->peopleNumberView : nullptr; };
            shown = [charter] { return charter->legCell(0) ? charter->legCell(0)->peopleNumberLabel->text() : s("(gone)"); };
            answer = [wheel](QWidget *up) { return wheel(up, 5); };
        } else if (chooser == s("seats")) {
            screen = qobject_cast<VQBaseViewController *>(openLegDetail());
            QVERIFY(screen);
            auto *box = screen->findChild<QLineEdit *>(s("contactNumTextField"));
            field = [box] { return box; };
            shown = [box] { return box->text(); };
            answer = [wheel](QWidget *up) { return wheel(up, 2); };
        } else if (chooser == s("aircraft")) {
            auto *mine = openScreen(new VQMyPlaneViewController, "我的飞机");
            screen = mine;
            field = [mine] { return mine->findChild<QWidget *>(s("myPlaneHeader")); };
            shown = [mine] { return mine->modelPlaneLabel->text(); };
            rebuild = [mine] { mine->tableView->reloadData(); };
        } else if (chooser == s("region")) {
            auto *form = openScreen(new VQNewAddressController, "新建配送地址");
            screen = form;
            field = [form] { return form->cityButton; };
            shown = [form] { return form->cityLabel->text(); };
            answer = [this, form](QWidget *) {
                QStringList names;
                for (const QPointer<VQThreeTierCitiesView> *column : {&form->pnpv1, &form->pnpv2, &form->pnpv3}) {
                    if (!*column || (*column)->tableView->numberOfRows(0) == 0)
                        return s("(a column brought nothing)");
                    names.append((*column)->levelArray().at(0).toObject().value(s("name")).toString());
                    tap((*column)->tableView->rowWidget({0, 0}));
                    settleScreen();
                }
                return names.join(QLatin1Char(' '));
            };
        } else {
            auto *editor = openScreen(new VQEditContactsViewController, "新增乘机人");
            screen = editor;
            field = [editor] { return editor->findChild<QLineEdit *>(s("documentType")); };
            shown = [field] { return static_cast<QLineEdit *>(field())->text(); };
            rebuild = [editor] { editor->baseView->tableView->reloadData(); };
            // The rows shorten to make room for the chooser, and take it back as it goes.
            roomLeft = [editor, placeOf] { return placeOf(editor->baseView->tableView).bottom(); };
            answer = [this](QWidget *up) {
                tap(up->findChild<QWidget *>(s("huzhaoButton")));
                return s("护照");
            };
        }
        QVERIFY(field());
        const QString before = shown();
        const QRect placed = placeOf(field());
        const int roomBefore = roomLeft ? roomLeft() : 0;
        tap(field());
        settleScreen();
        QPointer<QWidget> up = platform::topLayer(env->window());
        QVERIFY(up && up != env->nav() && up->isVisible());

        // Another screen over the chooser's, and back: the history legs from the bar beside the
        // chooser, else the login a gate pushes.
        QPointer<VQBaseViewController> cover;
        if (chooser == s("passengers")) {
            tap(fingerOn(screen->rightButton));
            cover = qobject_cast<VQCharterHistoryLegsViewController *>(top(*env));
        } else {
            cover = new VQLoginViewController;
            cover->setTitle(s("登录"));
            env->nav()->pushViewController(cover, true);
        }
        settleScreen();
        QVERIFY(cover && cover->isVisible() && up && !up->isVisible());
        if (rebuilt && chooser == s("passengers")) {
            auto *history = qobject_cast<VQCharterHistoryLegsViewController *>(cover.data());
            QWidget *leg = nullptr;
            for (int r = 0; r < history->tableView->numberOfRows(0) && !leg; ++r) {
                auto *row = qobject_cast<VQCharterHistoryCell *>(history->tableView->cellForRow({0, r}));
                if (row && row->teLabel->text() == s("上海—成都"))
                    leg = history->tableView->rowWidget({0, r});
            }
            QVERIFY2(leg, "the demo's history holds 上海—成都");
            tap(leg);
        } else {
            if (rebuilt)
                rebuild();
            tap(fingerOn(cover->leftButton));
        }
        settleScreen();
        QVERIFY(!cover);
        QCOMPARE(top(*env), screen);

        if (rebuilt) {
            QVERIFY2(!up || !up->isVisible(), "the chooser came back over its rebuilt field");
            QCOMPARE(platform::topLayer(env->window()), env->nav());
            QVERIFY(!up);
            QVERIFY(field());
            // As its cancel: the field where it stood, showing what the rebuild put there.
            QCOMPARE(placeOf(field()), placed);
            if (roomLeft)
                QVERIFY2(roomLeft() >= roomBefore, "the room made for the chooser stays");
            QCOMPARE(shown(), chooser == s("passengers") ? s("2人") : before);
            QVERIFY2(focus() && focus() != env->window(), qPrintable(heard()));
            // The focus on the field now there; after a tap no caret is put in a text input
            // (the document type), where the screen starts: its first control, 返回 on its bar.
            if (qobject_cast<QLineEdit *>(field()))
                QCOMPARE(readOut(focus()), s("Button \"返回\""));
            else
                QCOMPARE(focus(), field());
            return;
        }
        QVERIFY(up && up->isVisible());
        QCOMPARE(platform::topLayer(env->window()), up.data());
        QVERIFY2(inside(up, focus()), qPrintable(heard()));
        if (auto *picker = qobject_cast<VQPeopleNumPickerView *>(up.data()))
            QCOMPARE(picker->pickerView->titleForRow(picker->pickerView->selectedRow(0), 0), before.isEmpty() ? s("1人") : before);
        const QString chosen = answer(up);
        settleScreen();
        QVERIFY(!up || !up->isVisible());
        QCOMPARE(shown(), chosen);
        QVERIFY(chosen != before);
    }

    // Escape leaves a chooser as its cancel does where it has one (the document type's 取消;
    // the region columns close as 返回 closes them), and does nothing where there is none; the
    // focus is back on the field, which shows what it showed.
    void escapeLeavesAsACancelWould_data()
    {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("document type") << s("documentType") << true;
        QTest::newRow("region columns") << s("region") << true;
        QTest::newRow("passengers, no cancel") << s("passengers") << false;
    }
    void escapeLeavesAsACancelWould()
    {
        QFETCH(QString, chooser);
        QFETCH(bool, leaves);
        QWidget *field = nullptr;
        std::function<QString()> shown;
        if (chooser == s("documentType")) {
            auto *editor = openScreen(new VQEditContactsViewController, "新增乘机人");
            auto *box = editor->findChild<QLineEdit *>(s("documentType"));
            field = box;
            shown = [box] { return box->text(); };
        } else if (chooser == s("region")) {
            auto *form = openScreen(new VQNewAddressController, "新建配送地址");
            field = form->cityButton;
            shown = [form] { return form->cityLabel->text(); };
        } else {
            platform::ViewController *screen = openLegDetail();
            auto *box = screen->findChild<QLineEdit *>(s("contactNumTextField"));
            field = box;
            shown = [box] { return box->text(); };
        }
        QVERIFY(field);
        const QString before = shown();
        QVERIFY(tabTo(field));
        keyAtFocus(Qt::Key_Return);
        settleScreen();
        QWidget *up = platform::topLayer(env->window());
        QVERIFY(up != env->nav());
        QVERIFY2(inside(up, focus()), qPrintable(heard()));
        for (QWidget *w : tabRound())
            QVERIFY2(inside(up, w), qPrintable(readOut(w)));
        QPointer<QWidget> shownChooser(up);
        keyAtFocus(Qt::Key_Escape);
        settleScreen();
        QCOMPARE(shown(), before);
        if (!leaves) {
            QVERIFY(shownChooser && shownChooser->isVisible());
            QVERIFY(inside(up, focus()));
            return;
        }
        QVERIFY(!shownChooser || !shownChooser->isVisible());
        QCOMPARE(platform::topLayer(env->window()), env->nav());
        QCOMPARE(focus(), field);
    }
};

QTEST_MAIN(TestKeyChoosers)
#include "tst_keychoosers.moc"
