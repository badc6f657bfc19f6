// The keyboard and the focus as a person without a pointer uses them: Tab through the screen on
// top in reading order, Return and Space as taps, Escape as a sheet's or an alert's cancel, the
// focus following screens and overlays, and what assistive technology is offered and does.

#include "TestEnv.h"

#include "Accessible.h"
#include "AlertView.h"
#include "KeyboardFocus.h"
#include "KeyboardHands.h"
#include "ScopedConnection.h"
#include "ScreenReader.h"
#include "TableView.h"
#include "TextRow.h"
#include "VQBaseViewController.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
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

// A list of three rows whose cells are of one kind: a text row, a drawn control that takes its
// own taps, or a plain cell with labels. Rows of later sections go on counting ("行10" is the
// first of the second section of ten).
class Rows final : public platform::TableViewSource
{
public:
    QString kind;
    int count = 3;
    int sections = 1;
    QList<int> selected;
    QList<DrawnButton *> drawn;
    int numberOfSections(platform::TableView *) override { return sections; }
    int numberOfRows(platform::TableView *, int) override { return count; }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override
    {
        const QString text = QStringLiteral("行%1").arg(ip.section * count + ip.row);
        if (kind == QLatin1String("text row")) {
            auto *row = new platform::TextRow;
            row->setText(text);
            return row;
        }
        if (kind == QLatin1String("drawn control")) {
            drawn.append(new DrawnButton(text, nullptr));
            return drawn.last();
        }
        auto *cell = new platform::TableViewCell;
        cell->textLabel()->setText(text);
        return cell;
    }
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override { selected.append(ip.row); }
};

// Records the focus coming to a widget as the widget itself hears it (a filter of its own runs
// after the application's filters and before the widget's handling).
class FocusInHeard final : public QObject
{
public:
    FocusInHeard(QWidget *w, QStringList &heard)
        : QObject(w)
        , m_heard(heard)
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_heard << QStringLiteral("focus in");
        return false;
    }

private:
    QStringList &m_heard;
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

QList<QObject *> offeredChildren(QWidget *w)
{
    QList<QObject *> out;
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(w);
    for (int i = 0; i < read->childCount(); ++i)
        out.append(read->child(i)->object());
    return out;
}

// Every object a screen reader meets under read, depth first.
void everythingOffered(QAccessibleInterface *read, QList<QObject *> &out)
{
    for (int i = 0; read && i < read->childCount(); ++i) {
        QAccessibleInterface *child = read->child(i);
        if (!child || out.contains(child->object()))
            continue;
        out.append(child->object());
        everythingOffered(child, out);
    }
}

// Whether the keyboard's ring shows on the given side of the control's rect in the grab:
// a pixel of its blue within a few pixels of that edge's middle.
bool ringShows(const QImage &grab, const QRect &control, const QString &side)
{
    const bool across = side == QLatin1String("top") || side == QLatin1String("bottom");
    const QPoint middle = control.center();
    for (int d = -3; d <= 3; ++d) {
        QPoint at;
        if (across)
            at = QPoint(middle.x(), (side == QLatin1String("top") ? control.top() : control.bottom()) + d);
        else
            at = QPoint((side == QLatin1String("left") ? control.left() : control.right()) + d, middle.y());
        if (!grab.rect().contains(at))
            continue;
        const QColor c = grab.pixelColor(at);
        if (c.blue() > 200 && c.red() < 80 && c.green() > 90 && c.green() < 160)
            return true;
    }
    return false;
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
        QCOMPARE(QApplication::focusWidget(), s.vc->leftButton);
        QCOMPARE(platform::keyboardFocusFrame(), nullptr);
        const QStringList order = {S(R"(Button "返回")"), S(R"(Button "first")"), S(R"(Button "second")"),
                                   S(R"(EditableText "field")"), S(R"(Button "drawn")"),
                                   S(R"(CheckBox "tick" unchecked)"), S(R"(Button "near")"), S(R"(Button "far")"),
                                   S(R"(Button "below")")};
        QStringList heard;
        s.vc->leftButton->setFocus();
        heard << focused();
        for (int i = 1; i < order.size(); ++i) {
            keyAtFocus(Qt::Key_Tab);
            heard << focused();
        }
        QCOMPARE(heard, order);
        QCOMPARE(QApplication::focusWidget(), s.below);
        QVERIFY(s.list->verticalScrollBar()->value() > 0); // the far one came into view
        QVERIFY(s.list->viewport()->rect().contains(QRect(s.inListFar->mapTo(s.list->viewport(), QPoint()), s.inListFar->size())));
        keyAtFocus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.vc->leftButton);
        heard.clear();
        for (int i = 0; i < order.size(); ++i) {
            keyAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
            heard.prepend(focused());
        }
        QCOMPARE(heard, order);

        // The frame is the keyboard's: around the focused control, gone at a tap.
        QWidget *frame = platform::keyboardFocusFrame();
        QVERIFY(frame);
        QVERIFY(frame->geometry().contains(QRect(s.vc->leftButton->mapTo(env->window(), QPoint()), s.vc->leftButton->size())));
        QWidget *focus = QApplication::focusWidget();
        tap(s.second);
        QCOMPARE(platform::keyboardFocusFrame(), nullptr);
        QCOMPARE(QApplication::focusWidget(), focus);
        QVERIFY(!s.second->hasFocus());
        QCOMPARE(s.second->focusPolicy(), Qt::TabFocus);
        QCOMPARE(s.drawn->focusPolicy(), Qt::TabFocus);
    }

    // An amount read at Tab (heard before the button that commits to it) is a stop of the
    // keyboard, and it draws as the plain label it was, to the pixel.
    void aTextReadAtTabDrawsAsItDid()
    {
        Screen s = pushScreen();
        const auto amount = [&s](const QString &name) {
            auto *label = new QLabel(QStringLiteral("合计: ¥3,459.80"), s.vc);
            label->setObjectName(name);
            label->setGeometry(130, 380, 200, 30);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setStyleSheet(QStringLiteral("color:rgb(120,47,151);font-size:15px;font-weight:bold;"));
            label->show();
            return label;
        };
        QLabel *plain = amount(QStringLiteral("plain"));
        const QImage before = plain->grab().toImage();
        delete plain;
        QLabel *read = amount(QStringLiteral("read"));
        platform::readAtTab(read);
        QCoreApplication::processEvents();
        QCOMPARE(read->grab().toImage(), before);
        s.second->setFocus();
        for (int i = 0; i < 12 && QApplication::focusWidget() != read; ++i)
            keyAtFocus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), read);
        QCOMPARE(read->grab().toImage(), before);
    }

    // The frame shows whole around the control the keyboard is on: a button as large as its
    // holder with a background of its own (the bar's 返回, the home page's buttons), and a row as
    // wide as its list; and a screen reader meets it nowhere, in a list or over it.
    void theFrameShowsWholeAroundTheFocusedControl_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("button filling its holder") << "holder";
        QTest::newRow("row as wide as its list") << "row";
        QTest::newRow("alert's button, over the framed screen") << "alert";
    }
    void theFrameShowsWholeAroundTheFocusedControl()
    {
        QFETCH(QString, kind);
        Screen s = pushScreen();
        auto *holder = new QWidget(s.vc);
        holder->setGeometry(300, 70, 44, 44);
        auto *filling = button(S("满"), holder, {0, 0, 44, 44});
        filling->setStyleSheet(S("QPushButton{background:rgb(120,47,151);color:white;border:none;}"));
        holder->show();
        auto *row = new DrawnButton(S("row"), s.list->widget());
        row->setGeometry(0, 80, 375, 44);
        row->setAutoFillBackground(true);
        row->show();
        platform::readInScreenOrder(s.list->widget()); // as a list offers its rows
        QWidget *target = kind == QLatin1String("row") ? static_cast<QWidget *>(row) : filling;
        const QList<QObject *> before = offeredChildren(s.list->widget());
        if (kind == QLatin1String("alert")) {
            // The frame was up on the screen before the alert came over it.
            for (int i = 0; i < 20 && QApplication::focusWidget() != filling; ++i)
                keyAtFocus(Qt::Key_Tab);
            QVERIFY(platform::keyboardFocusFrame());
            auto *alert = new platform::AlertView(S("标题"), S("内容"), S("取消"), {S("好")});
            alert->show();
            QCoreApplication::processEvents();
            target = platform::keyboardControls(env->window()).value(0);
            QVERIFY(target && alert->isAncestorOf(target));
        }

        for (int i = 0; i < 20 && QApplication::focusWidget() != target; ++i)
            keyAtFocus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        QWidget *frame = platform::keyboardFocusFrame();
        QVERIFY(frame);
        QCOMPARE(offeredChildren(s.list->widget()), before);
        QList<QObject *> offered;
        everythingOffered(QAccessible::queryAccessibleInterface(env->window()), offered);
        QVERIFY(offered.contains(target));
        QVERIFY(!offered.contains(frame));

        // What shows of it: a list's view may be narrower than its rows (a scroll bar).
        QRect control(target->mapTo(env->window(), QPoint()), target->size());
        if (target == row)
            control &= QRect(s.list->viewport()->mapTo(env->window(), QPoint()), s.list->viewport()->size());
        const QImage grab = env->window()->grab().toImage();
        if (const QString dir = qEnvironmentVariable("VQ_SHOTS_DIR"); !dir.isEmpty())
            grab.save(dir + QStringLiteral("/keyboardFrame-%1.png").arg(kind));
        for (const char *side : {"top", "bottom", "left", "right"})
            QVERIFY2(ringShows(grab, control, S(side)), side);
    }

    // A row of a list is one Tab stop, whatever its cell: the cell when it is a control of its
    // own filling the row (where a finger lands), else the row; Return there does what a tap
    // on the row does.
    void aListRowIsOneTabStop_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text row") << "text row";
        QTest::newRow("drawn control") << "drawn control";
        QTest::newRow("plain cell") << "plain cell";
    }
    void aListRowIsOneTabStop()
    {
        QFETCH(QString, kind);
        auto *vc = new VQBaseViewController;
        Rows rows;
        rows.kind = kind;
        auto *table = new platform::TableView(platform::TableView::Plain, vc);
        table->setGeometry(0, 0, 375, 400);
        table->setSource(&rows);
        const DeletedWithScope tableGoes(table);
        table->show();
        table->reloadData();
        env->push(vc);
        QCoreApplication::processEvents();

        QStringList stops;
        vc->leftButton->setFocus();
        for (int i = 0; i < 4; ++i) {
            keyAtFocus(Qt::Key_Tab);
            stops << focused();
        }
        const QString role = kind == QLatin1String("drawn control") ? S("Button") : S("ListItem");
        QCOMPARE(stops, (QStringList{role + S(R"( "行0")"), role + S(R"( "行1")"), role + S(R"( "行2")"), S(R"(Button "返回")")}));

        keyAtFocus(Qt::Key_Tab);
        keyAtFocus(Qt::Key_Tab);
        keyAtFocus(Qt::Key_Return);
        if (kind == QLatin1String("drawn control")) {
            QCOMPARE(rows.drawn.value(1)->taps, 1);
            QVERIFY(rows.selected.isEmpty());
        } else {
            QCOMPARE(rows.selected, QList<int>{1});
        }
    }

    // A list's own keys move the focus row by row through its rows, as a plain item view does,
    // each row scrolled into view with its frame: Up and Down one row, PageUp and PageDown a
    // screenful, Home and End to the ends, staying at either end; Shift+Tab into the list from
    // below reaches its last row, and Tab round into it its first. A list of sections (the
    // member centre's) is one run of rows: the keys go on past a section's end.
    void aListsKeysMoveTheFocusRowByRow_data()
    {
        QTest::addColumn<int>("sections");
        QTest::newRow("one section") << 1;
        QTest::newRow("five sections") << 5;
    }
    void aListsKeysMoveTheFocusRowByRow()
    {
        QFETCH(int, sections);
        auto *vc = new VQBaseViewController;
        Rows rows;
        rows.kind = S("plain cell");
        rows.sections = sections;
        rows.count = 50 / sections;
        auto *table = new platform::TableView(sections > 1 ? platform::TableView::Grouped : platform::TableView::Plain, vc);
        table->setGeometry(0, 0, 375, 400);
        table->setSource(&rows);
        const DeletedWithScope tableGoes(table);
        table->show();
        table->reloadData();
        QPushButton *below = button(S("below"), vc, {20, 420, 100, 40});
        below->show();
        env->push(vc);
        QCoreApplication::processEvents();
        const auto shown = [table](QWidget *w) {
            QWidget *view = table->viewport();
            return w && view->rect().contains(QRect(w->mapTo(view, QPoint()), w->size()));
        };
        const auto at = [&](int row) {
            QWidget *w = QApplication::focusWidget();
            return focused() == S(R"(ListItem "行%1")").arg(row) && shown(w) && platform::keyboardFocusFrame();
        };
        below->setFocus(Qt::TabFocusReason);
        keyAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(at(49), qPrintable(focused()));
        keyAtFocus(Qt::Key_Home);
        keyAtFocus(Qt::Key_Up);
        QVERIFY2(at(0), qPrintable(focused()));
        for (int i = 1; i <= 13; ++i) {
            keyAtFocus(Qt::Key_Down);
            QVERIFY2(at(i), qPrintable(focused()));
        }
        const int page = 400 / 44 - 1;
        keyAtFocus(Qt::Key_PageDown);
        QVERIFY2(at(13 + page), qPrintable(focused()));
        keyAtFocus(Qt::Key_PageUp);
        QVERIFY2(at(13), qPrintable(focused()));
        keyAtFocus(Qt::Key_End);
        QVERIFY2(at(49), qPrintable(focused()));
        keyAtFocus(Qt::Key_Down);
        keyAtFocus(Qt::Key_PageDown);
        QVERIFY2(at(49), qPrintable(focused()));
        keyAtFocus(Qt::Key_Home);
        QVERIFY2(at(0), qPrintable(focused()));
        QCOMPARE(table->verticalScrollBar()->value(), table->rowWidget({0, 0})->y()); // at the top

        // Round within the list itself: from its last row to its first, not the first shown.
        keyAtFocus(Qt::Key_End);
        QScrollBar *bar = table->verticalScrollBar();
        bar->setValue(bar->value() - 1); // a scroll: the rows far above are let go
        bar->setValue(bar->maximum());
        QVERIFY(!table->indexPathsForBuiltRows().contains(platform::IndexPath{0, 0}));
        below->hide();
        vc->leftButton->hide();
        keyAtFocus(Qt::Key_Tab);
        QVERIFY2(at(0), qPrintable(focused()));
    }

    // A text input hears that it has the focus, and moves its caret there, only once the focus
    // is given (setFocus has returned), when Qt has told assistive technology of it: a reader
    // told of the caret first took the input without a word (Tab to an empty box was silent).
    void aFieldHearsItsFocusOnceItIsGiven_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty line edit") << "line";
        QTest::newRow("line edit with text") << "line, text";
        QTest::newRow("empty text box") << "box";
    }
    void aFieldHearsItsFocusOnceItIsGiven()
    {
        QFETCH(QString, kind);
        Screen s = pushScreen();
        QWidget *input = s.field;
        if (kind == QLatin1String("box")) {
            auto *box = new QTextEdit(s.vc);
            box->setGeometry(20, 70, 200, 32);
            s.field->hide();
            box->show();
            input = box;
        } else if (kind.endsWith(QLatin1String("text"))) {
            s.field->setText(S("写了"));
        }
        QStringList heard;
        new FocusInHeard(input, heard);
        auto reader = std::make_unique<ScreenReader>(); // while a reader listens
        s.first->setFocus();
        for (int i = 0; i < 4 && QApplication::focusWidget() != input; ++i) {
            QWidget *to = QApplication::focusWidget();
            QTest::keyClick(to, Qt::Key_Tab); // the focus is given as the key is handled
            heard << S("key handled");
            QCoreApplication::processEvents();
        }
        reader.reset();
        QCOMPARE(QApplication::focusWidget(), input);
        QCOMPARE(heard.mid(heard.size() - 2), (QStringList{S("key handled"), S("focus in")}));
        QCOMPARE(heard.count(S("focus in")), 1);
        if (kind.endsWith(QLatin1String("text")))
            QCOMPARE(s.field->selectedText(), S("写了")); // its own handling came all the same
    }

    // Return and Space work the focused control with a tap, so a tick's clicked() comes, a
    // drawn control hears its tap, and a field keeps its own keys.
    void returnAndSpaceTapTheFocusedControl()
    {
        Screen s = pushScreen();
        int clicks = 0;
        const ScopedConnection counted(connect(s.tick, &QPushButton::clicked, this, [&clicks] { ++clicks; }));
        s.tick->setFocus(Qt::TabFocusReason);
        keyAtFocus(Qt::Key_Return);
        QVERIFY(s.tick->isChecked());
        QCOMPARE(clicks, 1);
        QVERIFY(platform::keyboardFocusFrame());
        keyAtFocus(Qt::Key_Space);
        QVERIFY(!s.tick->isChecked());
        QCOMPARE(clicks, 2);
        s.drawn->setFocus(Qt::TabFocusReason);
        keyAtFocus(Qt::Key_Space);
        keyAtFocus(Qt::Key_Enter, Qt::KeypadModifier);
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
        const ScopedConnection opens(connect(s.second, &QPushButton::clicked, this, [&] {
            if (kind == QLatin1String("sheet"))
                shown = new platform::ActionSheet(S("标题"), S("取消"), QString(), {S("一"), S("二")});
            else
                shown = new platform::AlertView(S("标题"), S("内容"), kind.endsWith(QLatin1String("no cancel")) ? QString() : S("取消"), {S("好")});
            shown->setHandler([&answers](int index) { answers << index; });
            shown->show();
        }));
        s.second->setFocus(Qt::TabFocusReason);
        keyAtFocus(Qt::Key_Return);
        QVERIFY(shown);
        QVERIFY(shown->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(QApplication::focusWidget(), platform::keyboardControls(env->window()).value(0));
        for (int i = 0; i < 4; ++i) {
            keyAtFocus(Qt::Key_Tab);
            QVERIFY2(shown->isAncestorOf(QApplication::focusWidget()), qPrintable(focused()));
        }
        const QList<QObject *> offered = offeredChildren(env->window());
        QVERIFY(offered.contains(shown.data()));
        QVERIFY(!offered.contains(env->nav()));

        keyAtFocus(Qt::Key_Escape);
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

    // A pushed screen starts on its first control, its 返回, unless its content begins with a
    // field (a form), which it starts on from the keyboard; after a tap no field takes the
    // focus (a caret nobody asked for). Popped, the focus goes back to the control that pushed
    // it.
    void theFocusFollowsPushAndPop_data()
    {
        QTest::addColumn<bool>("form");
        QTest::newRow("a form") << true;
        QTest::newRow("no form") << false;
    }
    void theFocusFollowsPushAndPop()
    {
        QFETCH(bool, form);
        Screen s = pushScreen();
        QPointer<VQBaseViewController> next;
        QPointer<QLineEdit> field;
        const ScopedConnection pushes(connect(s.tick, &QPushButton::clicked, this, [&] {
            next = new VQBaseViewController;
            button(S("里"), next, {20, 70, 100, 40});
            if (form) {
                field = new QLineEdit(next);
                field->setGeometry(20, 20, 200, 32);
            }
            s.vc->navigationController()->pushViewController(next, false);
        }));
        s.tick->setFocus(Qt::TabFocusReason);
        keyAtFocus(Qt::Key_Return);
        QVERIFY(next);
        QCOMPARE(QApplication::focusWidget(), form ? static_cast<QWidget *>(field.data()) : next->leftButton);
        QVERIFY(platform::keyboardFocusFrame());
        if (form)
            keyAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), next->leftButton);
        keyAtFocus(Qt::Key_Space);
        flushDeletes();
        QVERIFY(!next);
        QCOMPARE(QApplication::focusWidget(), s.tick);

        // Opened by a tap: on 返回, with nothing to see.
        tap(s.tick);
        QVERIFY(next);
        QCOMPARE(QApplication::focusWidget(), next->leftButton);
        QCOMPARE(platform::keyboardFocusFrame(), nullptr);
        s.vc->navigationController()->popViewController(false);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), s.tick);
    }

    // The window losing activation to another window and getting it back (Alt+Tab there and
    // back) keeps the focus where it was: no control went. From the keyboard the control keeps
    // its frame and Tab goes on from there; a field tapped into keeps its caret.
    void theFocusStaysThroughAnotherWindowsActivation_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::newRow("from the keyboard") << true;
        QTest::newRow("a field tapped into") << false;
    }
    void theFocusStaysThroughAnotherWindowsActivation()
    {
        QFETCH(bool, keys);
        Screen s = pushScreen();
        QWidget *at = s.field;
        if (keys) {
            s.first->setFocus(Qt::TabFocusReason);
            keyAtFocus(Qt::Key_Tab);
            at = s.second;
        } else {
            tapAndType(s.field, S("写"));
        }
        QCOMPARE(QApplication::focusWidget(), at);
        QWidget other;
        other.setWindowTitle(S("别的窗口"));
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCoreApplication::processEvents();
        env->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env->window()));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), at);
        if (!keys) {
            QCOMPARE(platform::keyboardFocusFrame(), nullptr);
            QTest::keyClicks(s.field, S("z"));
            QCOMPARE(s.field->text(), S("写z"));
            return;
        }
        QVERIFY(platform::keyboardFocusFrame());
        keyAtFocus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s.field));
    }

    // A focused control that goes: from the keyboard, the control its screen's mark finds (one
    // rebuilt of the same kind and name) takes the focus, else where the screen starts (返回);
    // after a tap the window keeps it, with nothing to see. The control that goes is not the
    // first one, so finding it again and falling to the first control differ.
    void aControlThatGoesHandsTheFocusOn_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("rebuilt, from the keyboard") << true << true;
        QTest::newRow("hidden, from the keyboard") << true << false;
        QTest::newRow("rebuilt, after a tap") << false << true;
    }
    void aControlThatGoesHandsTheFocusOn()
    {
        QFETCH(bool, keys);
        QFETCH(bool, rebuilt);
        Screen s = pushScreen();
        if (keys) {
            s.first->setFocus(Qt::TabFocusReason);
            keyAtFocus(Qt::Key_Tab); // to "second"
        } else {
            tap(s.tick);
            s.second->setFocus(Qt::OtherFocusReason);
        }
        QCOMPARE(QApplication::focusWidget(), s.second);
        QPushButton *again = nullptr;
        if (rebuilt) {
            const QRect at = s.second->geometry();
            delete s.second;
            again = button(QStringLiteral("second"), s.vc, at);
            again->show();
        } else {
            s.second->hide();
        }
        QCoreApplication::processEvents();
        if (!keys) {
            QCOMPARE(QApplication::focusWidget(), env->window());
            QCOMPARE(platform::keyboardFocusFrame(), nullptr);
            return;
        }
        QCOMPARE(QApplication::focusWidget(), rebuilt ? static_cast<QWidget *>(again) : s.vc->leftButton);
        QVERIFY(platform::keyboardFocusFrame());
    }

    // Popped back to a screen whose opener was built anew meanwhile (its text changed), the
    // focus goes to the control the screen's mark finds, of the opener's kind and name wherever
    // it now stands, not to where the screen starts; one of another name is not the opener. The
    // second of two of one kind and name is found again as the second.
    void theFocusGoesBackToTheOpenerBuiltAnew_data()
    {
        QTest::addColumn<QRect>("rebuiltAt");
        QTest::addColumn<QString>("rebuiltName");
        QTest::addColumn<bool>("standsIn");
        QTest::addColumn<bool>("twin"); // another "edit" before it, built anew with it
        QTest::newRow("in its place") << QRect(200, 380, 100, 30) << S("edit") << true << false;
        QTest::newRow("elsewhere") << QRect(200, 420, 100, 30) << S("edit") << true << false;
        QTest::newRow("another name") << QRect(200, 380, 100, 30) << S("remove") << false << false;
        QTest::newRow("the second of two") << QRect(200, 380, 100, 30) << S("edit") << true << true;
    }
    void theFocusGoesBackToTheOpenerBuiltAnew()
    {
        QFETCH(QRect, rebuiltAt);
        QFETCH(QString, rebuiltName);
        QFETCH(bool, standsIn);
        QFETCH(bool, twin);
        Screen s = pushScreen();
        const QRect twinAt(20, 380, 100, 30);
        QPointer<QPushButton> before = twin ? button(S("edit"), s.vc, twinAt) : nullptr;
        if (before)
            before->show();
        QPointer<QPushButton> opener = button(S("edit"), s.vc, {200, 380, 100, 30});
        opener->setAccessibleName(S("编辑 上海"));
        opener->show();
        QPointer<QPushButton> rebuilt;
        const ScopedConnection pushes(connect(opener, &QPushButton::clicked, this, [&] {
            auto *next = new VQBaseViewController;
            button(S("里"), next, {20, 20, 100, 40});
            s.vc->navigationController()->pushViewController(next, false);
            // The row the opener stands in is built anew while covered.
            if (before) {
                before->deleteLater();
                button(S("edit"), s.vc, twinAt)->show();
            }
            opener->deleteLater();
            rebuilt = button(rebuiltName, s.vc, rebuiltAt);
            rebuilt->setAccessibleName(S("编辑 北京"));
            rebuilt->show();
        }));
        tabTo(opener); // as a person reaches it: the keyboard in use, its mark counted
        keyAtFocus(Qt::Key_Return);
        flushDeletes();
        QVERIFY(!opener && rebuilt);
        QCOMPARE(focused(), S(R"(Button "返回")"));
        keyAtFocus(Qt::Key_Space);
        flushDeletes();
        QCOMPARE(QApplication::focusWidget(), standsIn ? static_cast<QWidget *>(rebuilt.data()) : s.vc->leftButton);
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
        const ScopedConnection edited(connect(s.field, &QLineEdit::editingFinished, this, [&] { heard << S("edited ") + s.field->text(); }));
        const ScopedConnection clicked(connect(b, &QAbstractButton::clicked, this, [&] { heard << S("clicked, field has the keyboard: %1").arg(s.field->hasFocus()); }));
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
