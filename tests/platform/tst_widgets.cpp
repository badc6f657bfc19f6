/*
 * Exercises the platform widget layer that screens are built from. It covers the navigation
 * controller's lifecycle order, the base screen's bar buttons and how a screen reader sees them,
 * drawn controls presented as real controls, table views driven by a source, flow layout geometry,
 * alerts and sheets, pickers and paging, keyboard notifications, elided labels, text rows, and
 * image URL filtering. Each test starts from a TestEnv reset in init and from an empty journal().
 * Screen writes lifecycle events into journal(), and the Rows source records selections and
 * deletions, so tests can compare exact sequences. Tables hold a raw pointer to their source and
 * are deleted before it.
 */
#include "ScopedConnection.h"
#include "TestEnv.h"

#include "Accessible.h"
#include "FlowLayout.h"
#include "ImageLoader.h"
#include "Images.h"
#include "Keyboard.h"
#include "Palette.h"
#include "NotificationCenter.h"
#include "PickerView.h"
#include "ScreenReader.h"
#include "TableView.h"
#include "TextRow.h"
#include "VQBaseViewController.h"
#include "VQNavigationController.h"

#include <QAccessible>
#include <QScopeGuard>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

using vqtest::TestEnv;

namespace {
// A function-local static, so a Screen destroyed at any moment, including through a deferred
// delete, can still append to it; init clears it before each test.
QStringList &journal()
{
    static QStringList j;
    return j;
}

// Writes each lifecycle callback as "name.event", so a test can compare the whole interleaving of
// two screens as a single list.
class Screen : public VQBaseViewController
{
public:
    explicit Screen(const QString &name) { setObjectName(name); }
    // The dealloc entry shows when the navigation stack actually destroys a popped screen, not
    // merely when it removes it.
    ~Screen() override { journal() << objectName() + QStringLiteral(".dealloc"); }
    void viewDidLoad() override
    {
        // The base implementation runs before the entry is recorded, so the bar buttons the tests
        // use are still set up.
        VQBaseViewController::viewDidLoad();
        journal() << objectName() + QStringLiteral(".load");
    }
    void viewWillAppear(bool) override { journal() << objectName() + QStringLiteral(".willAppear"); }
    void viewDidAppear(bool) override { journal() << objectName() + QStringLiteral(".didAppear"); }
    void viewWillDisappear(bool) override { journal() << objectName() + QStringLiteral(".willDisappear"); }
    void viewDidDisappear(bool) override { journal() << objectName() + QStringLiteral(".didDisappear"); }
};

// The interface is queried fresh on each call, so every read reflects the widget's current role,
// state and text.
QAccessibleInterface *readOf(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w);
}

// A widget that takes taps by itself, as a tick drawn as a picture does.
class Tick : public QWidget
{
public:
    // Counts completed taps (releases), which is what an accessibility press or toggle must
    // produce.
    int taps = 0;

protected:
    // Accepting the press keeps it from propagating to the parent, so the matching release comes
    // back to this widget.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *) override { ++taps; }
};

// Two sections, ("a", "b") and ("c"). Section 0 rows are 50 high and editable. Section 1 rows are
// 80 high, with a 30-high header.
class Rows : public platform::TableViewSource
{
public:
    QList<QStringList> sections{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c")}};
    QList<platform::IndexPath> selected;
    QList<platform::IndexPath> deleted;
    int numberOfSections(platform::TableView *) override { return int(sections.size()); }
    int numberOfRows(platform::TableView *, int s) override { return int(sections[s].size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override
    {
        auto *cell = new platform::TableViewCell(platform::TableViewCell::Value1);
        cell->textLabel()->setText(sections[ip.section][ip.row]);
        return cell;
    }
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override { return ip.section == 0 ? 50 : 80; }
    // A header height of 0 means section 0 gets no header view; the test expects headerView(0) to
    // be null.
    int heightForHeader(platform::TableView *, int s) override { return s == 1 ? 30 : 0; }
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override { selected << ip; }
    bool canEditRow(platform::TableView *, const platform::IndexPath &ip) override { return ip.section == 0; }
    // The model shrinks before reloadData, so the rebuilt table has one row fewer. For example,
    // deleting {0, 0} leaves "b" as {0, 0}.
    void commitDeleteRow(platform::TableView *tv, const platform::IndexPath &ip) override
    {
        deleted << ip;
        sections[ip.section].removeAt(ip.row);
        tv->reloadData();
    }
};
} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One environment serves every test in this class; init resets it, and cleanupTestCase drops
    // it after the last test.
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init()
    {
        // The environment is reset before the journal is cleared, so any dealloc entries produced
        // by the reset are discarded and not seen by the next test.
        env->reset();
        journal().clear();
    }

    void pushAndPopRunTheLifecycleInOrder()
    {
        env->push(new Screen(QStringLiteral("A")));
        // Only A is journalled; the environment's root screen is not a Screen, so it leaves no
        // entries.
        QCOMPARE(journal(), QStringList({QStringLiteral("A.load"), QStringLiteral("A.willAppear"), QStringLiteral("A.didAppear")}));
        journal().clear();
        auto *b = new Screen(QStringLiteral("B"));
        env->push(b);
        // The new screen loads first, then both will-phases run (outgoing before incoming), then
        // both did-phases in the same order.
        QCOMPARE(journal(), QStringList({QStringLiteral("B.load"), QStringLiteral("A.willDisappear"), QStringLiteral("B.willAppear"), QStringLiteral("A.didDisappear"), QStringLiteral("B.didAppear")}));
        journal().clear();
        QCOMPARE(env->nav()->popViewController(false), b);
        // The test expects destruction to happen through deleteLater, so B.dealloc appears only
        // after the deferred deletions are flushed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(journal(), QStringList({QStringLiteral("B.willDisappear"), QStringLiteral("A.willAppear"), QStringLiteral("B.didDisappear"), QStringLiteral("A.didAppear"), QStringLiteral("B.dealloc")}));
    }

    void popToRootReleasesEveryScreenAbove()
    {
        env->push(new Screen(QStringLiteral("A")));
        env->push(new Screen(QStringLiteral("B")));
        env->push(new Screen(QStringLiteral("C")));
        journal().clear();
        env->nav()->popToRootViewController(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // One controller remains, the environment's root; A's dealloc below shows that A went as
        // well, not only B and C.
        QCOMPARE(env->nav()->viewControllers().size(), 1);
        QVERIFY(journal().contains(QStringLiteral("A.dealloc")) && journal().contains(QStringLiteral("C.dealloc")));
        // A is released on the way down, so it must not be shown again during the pop.
        QVERIFY(!journal().contains(QStringLiteral("A.willAppear")));
        QVERIFY(env->nav()->popViewController(false) == nullptr); // never below the root
    }

    void removingAScreenUnderTheTopKeepsTheTop()
    {
        auto *a = new Screen(QStringLiteral("A"));
        auto *b = new Screen(QStringLiteral("B"));
        env->push(a);
        env->push(b);
        // Removes a screen below the top; the top stays, and the stack keeps two controllers, the
        // root and B.
        env->nav()->removeViewController(a);
        QCOMPARE(env->nav()->topViewController(), b);
        QCOMPARE(env->nav()->viewControllers().size(), 2);
    }

    void baseScreenFurniture()
    {
        auto *s = new Screen(QStringLiteral("A"));
        env->push(s);
        QVERIFY(!s->redFlagImageView->isVisible());
        QVERIFY(!s->rightRedFlagImageView->isVisible());
        QCOMPARE(s->rightRedFlagButton->geometry(), QRect(7, 8, 16, 16));
        QCOMPARE(s->redFlagImageView->geometry(), QRect(30, 8, 6, 6));
        // rightButton is tapped here, then leftButton below.
        vqtest::tap(s->rightButton); // does nothing
        QCOMPARE(env->nav()->topViewController(), s);
        vqtest::tap(s->leftButton);
        // The left (back) button pops to the environment's root.
        QCOMPARE(env->nav()->topViewController(), env->root());
        QCOMPARE(env->nav()->navigationBar()->isVisible(), true);
    }

    // The right bar button and its count, left empty by the screen, are not offered to a screen
    // reader; dressed in a picture, a title or a count they are (that the reader is told as they
    // come and go: barButtonsTellWhenTheyComeAndGo). A tap does what it did either way.
    void emptyBarButtonsAreNotOffered()
    {
        // Counts the taps that reach the screen's right-button handler, whether they come from a
        // finger or from a screen reader.
        struct Counting : Screen
        {
            using Screen::Screen;
            int taps = 0;
            void tapRightButton() override { ++taps; }
        };
        auto *s = new Counting(QStringLiteral("A"));
        env->push(s);
        // A button counts as offered when its accessible state is not marked invisible.
        const auto offered = [](QWidget *b) { return !readOf(b)->state().invisible; };
        QVERIFY(offered(s->leftButton));
        // The back button is offered and read by its accessible name.
        QCOMPARE(readOf(s->leftButton)->text(QAccessible::Name), QStringLiteral("返回"));
        QVERIFY(!offered(s->rightButton));
        QVERIFY(!offered(s->rightRedFlagButton));
        // The button is not offered while empty, yet a tap still reaches tapRightButton.
        vqtest::tap(s->rightButton);
        QCOMPARE(s->taps, 1);

        s->rightButton->setIcon(platform::imageNamed(QStringLiteral("shareToApp.png")));
        s->rightButton->setAccessibleName(QStringLiteral("分享"));
        QVERIFY(offered(s->rightButton));
        QCOMPARE(readOf(s->rightButton)->role(), QAccessible::Button);
        QCOMPARE(readOf(s->rightButton)->text(QAccessible::Name), QStringLiteral("分享"));
        // A screen reader's press action goes through the same handler, bringing the count to 2.
        readOf(s->rightButton)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(s->taps, 2);

        // QAbstractButton treats "&" as a mnemonic marker, so the name read out is "3".
        s->rightRedFlagButton->setText(QStringLiteral("&3"));
        QVERIFY(offered(s->rightRedFlagButton));
        QCOMPARE(readOf(s->rightRedFlagButton)->text(QAccessible::Name), QStringLiteral("3"));

        // Without its icon, the right button is empty again and is no longer offered.
        s->rightButton->setIcon(QIcon());
        QVERIFY(!offered(s->rightButton));
    }

    // A screen reader is told as a bar button comes to show something or goes empty again, as
    // if it were shown or hidden: dressed in a picture, the right button is "now shown", its
    // count with a title too; emptied, each is "now hidden". Painting it again tells nothing new.
    void barButtonsTellWhenTheyComeAndGo()
    {
        auto *s = new Screen(QStringLiteral("A"));
        env->push(s);
        // take() is called after the names are set, and heard() below is expected to report only
        // the events caused by the icon and text changes that follow.
        vqtest::ScreenReader reader;
        s->rightButton->setAccessibleName(QStringLiteral("分享"));
        s->rightRedFlagButton->setAccessibleName(QStringLiteral("数量"));
        reader.take();

        s->rightButton->setIcon(platform::imageNamed(QStringLiteral("shareToApp.png")));
        // Each change is followed by a repaint; the expected lists contain one announcement per
        // change and nothing for the extra repaints.
        s->rightButton->repaint();
        QCOMPARE(reader.heard({QStringLiteral("showing")}), QStringList{QStringLiteral("showing on Button \"分享\"")});
        s->rightButton->repaint();
        s->leftButton->repaint();
        // Repainting a button whose content has not changed, or the left button, adds nothing.
        QCOMPARE(reader.heard({QStringLiteral("showing")}).size(), 1);

        s->rightRedFlagButton->setText(QStringLiteral("3"));
        s->rightRedFlagButton->repaint();
        s->rightButton->setIcon(QIcon());
        s->rightButton->repaint();
        s->rightRedFlagButton->setText(QString());
        s->rightRedFlagButton->repaint();
        // The order follows the steps above: count shown, icon removed, count emptied. That gives
        // on for 分享, on for 数量, off for 分享, off for 数量.
        QCOMPARE(reader.heard({QStringLiteral("showing")}), (QStringList{QStringLiteral("showing on Button \"分享\""), QStringLiteral("showing on Button \"数量\""),
                                                          QStringLiteral("showing off Button \"分享\""), QStringLiteral("showing off Button \"数量\"")}));
    }

    // A widget that draws a control itself reads as one: a tick as a check box with its state,
    // pressed by a screen reader as a finger taps it; a field that opens a chooser as a combo box;
    // a box that shows its hint as its own grey text as a field with a placeholder.
    void drawnControlsReadAsControls()
    {
        Tick tick;
        tick.resize(24, 24);
        platform::setAccessibleChecked(&tick, false); // where it is made, as its role
        tick.setAccessibleName(QStringLiteral("对比"));
        QCOMPARE(readOf(&tick)->role(), QAccessible::CheckBox);
        QVERIFY(readOf(&tick)->state().checkable);
        QVERIFY(!readOf(&tick)->state().checked);
        platform::setAccessibleChecked(&tick, true);
        QVERIFY(readOf(&tick)->state().checked);
        QCOMPARE(readOf(&tick)->text(QAccessible::Name), QStringLiteral("对比"));
        // The toggle action arrives as a tap, as a finger would give.
        readOf(&tick)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(tick.taps, 1);
        tick.setEnabled(false);
        // A disabled tick offers no actions at all.
        QVERIFY(readOf(&tick)->actionInterface()->actionNames().isEmpty());

        // A field that only opens a chooser: what it chooses, and what it shows.
        QLineEdit field;
        // Marks the field as a chooser before it is made read-only and filled in, which makes it
        // read as a combo box.
        platform::readAsChooser(&field);
        field.setReadOnly(true);
        field.setPlaceholderText(QStringLiteral("乘机人数"));
        field.setText(QStringLiteral("2人"));
        QCOMPARE(readOf(&field)->role(), QAccessible::ComboBox);
        // The placeholder serves as the name and the shown text as the value, even though the
        // placeholder is not visible.
        QCOMPARE(readOf(&field)->text(QAccessible::Name), QStringLiteral("乘机人数"));
        QCOMPARE(readOf(&field)->text(QAccessible::Value), QStringLiteral("2人"));
        QVERIFY(readOf(&field)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

        // The box: named by its hint while it shows it, with nothing typed; then what was typed.
        QPlainTextEdit box;
        box.setPlainText(QStringLiteral("请写下您的意见"));
        // The box really contains the hint text; marking it as a hint makes a reader take it as
        // the name and report an empty value.
        platform::setHintShowing(&box, QStringLiteral("请写下您的意见"), true);
        QCOMPARE(readOf(&box)->role(), QAccessible::EditableText);
        QCOMPARE(readOf(&box)->text(QAccessible::Name), QStringLiteral("请写下您的意见"));
        QCOMPARE(readOf(&box)->text(QAccessible::Value), QString());
        box.setPlainText(QStringLiteral("很好"));
        // Once the user has typed and the hint flag is cleared, the value is the typed text.
        platform::setHintShowing(&box, QStringLiteral("请写下您的意见"), false);
        QCOMPARE(readOf(&box)->text(QAccessible::Value), QStringLiteral("很好"));
    }

    // A name or description made from a rich text reads as the text a person sees.
    void richTextReadsAsPlainText_data()
    {
        QTest::addColumn<QString>("rich");
        QTest::addColumn<QString>("plain");
        // Traced: the span tags drop out, and each &nbsp; becomes a plain space, so the two give
        // the two spaces before 可售总数.
        QTest::newRow("spans and spaces")
            << QStringLiteral("已成交数量：<span style=\"color:#e87b5b\">4</span>&nbsp;&nbsp;可售总数：<span>12</span>")
            << QStringLiteral("已成交数量：4  可售总数：12");
        QTest::newRow("entities") << QStringLiteral("A&amp;B &lt;C&gt; &#165;9") << QStringLiteral("A&B <C> ¥9");
        // Paragraph and <br> boundaries each become a single newline, with none leading or
        // trailing.
        QTest::newRow("paragraphs") << QStringLiteral("<p>一</p><p>二<br>三</p>") << QStringLiteral("一\n二\n三");
    }
    void richTextReadsAsPlainText()
    {
        QFETCH(QString, rich);
        QFETCH(QString, plain);
        QCOMPARE(platform::plainText(rich), plain);
    }

    void backWithoutNavigationControllerDoesNothing()
    {
        Screen loose(QStringLiteral("loose"));
        // The view is loaded first so the back button exists; tapping back without a navigation
        // controller must neither crash nor attach the screen anywhere.
        loose.loadViewIfNeeded();
        loose.tapBackButton();
        QVERIFY(!loose.navigationController());
    }

    void orientationLocks()
    {
        VQNavigationController portrait(nullptr);
        VQTESHUNavigationController free(nullptr);
        // The plain navigation controller allows portrait only, while the other kind includes
        // landscape.
        QCOMPARE(portrait.supportedInterfaceOrientations(), Qt::ScreenOrientations(Qt::PortraitOrientation));
        QVERIFY(free.supportedInterfaceOrientations() & Qt::LandscapeOrientation);
    }

    void tableBuildsSelectsAndDeletes()
    {
        Rows rows;
        auto *table = new platform::TableView(platform::TableView::Plain, env->root());
        table->setGeometry(env->root()->rect());
        table->setSource(&rows);
        // Declared after rows, so it is destroyed first: the table is deleted while its source is
        // still alive.
        const vqtest::DeletedWithScope tableGoes(table);
        table->reloadData();
        table->show();
        QCOMPARE(table->numberOfSections(), 2);
        // Row {0, 1} is "b" in section 0, so it is 50 high; row {1, 0} is 80 high.
        QCOMPARE(table->rowWidget({0, 1})->height(), 50);
        QCOMPARE(table->rowWidget({1, 0})->height(), 80);
        QVERIFY(!table->headerView(0));
        QCOMPARE(table->headerView(1)->height(), 30);
        auto *cell = qobject_cast<platform::TableViewCell *>(table->cellForRow({1, 0}));
        QCOMPARE(cell->textLabel()->text(), QStringLiteral("c"));

        vqtest::tap(table->rowWidget({1, 0}));
        QCOMPARE(rows.selected, QList<platform::IndexPath>({{1, 0}}));

        // canEditRow is false for section 1, so no delete button appears.
        table->showDeleteButton({1, 0}); // not editable
        QVERIFY(!table->deleteButton());
        // A 100-pixel leftward drag from x 300 to x 200 on editable row {0, 0} reveals the delete
        // button.
        QTest::mousePress(table->rowWidget({0, 0}), Qt::LeftButton, {}, QPoint(300, 20));
        QTest::mouseMove(table->rowWidget({0, 0}), QPoint(200, 20));
        QTest::mouseRelease(table->rowWidget({0, 0}), Qt::LeftButton, {}, QPoint(200, 20));
        QVERIFY(table->deleteButton());
        QCOMPARE(table->deleteButton()->text(), QStringLiteral("删除"));
        QCOMPARE(rows.selected.size(), 1); // the swipe is not a tap
        vqtest::tap(table->deleteButton());
        QCOMPARE(rows.deleted, QList<platform::IndexPath>({{0, 0}}));
        // After the source removes "a" and reloads, section 0 has one row, and "b" has moved up to
        // {0, 0}.
        QCOMPARE(table->numberOfRows(0), 1);
        QCOMPARE(qobject_cast<platform::TableViewCell *>(table->cellForRow({0, 0}))->textLabel()->text(), QStringLiteral("b"));
    }

    // A row that holds the focus (its button was just tapped) and is built again gives the
    // focus up: the table stays where it is instead of scrolling to the next row's button.
    void rebuildingAFocusedRowKeepsTheOffset()
    {
        // Thirty rows, each 120 high, with a button at y 80 to 110 inside each row, so every row
        // puts its button near its bottom.
        class Buttons final : public platform::TableViewSource
        {
        public:
            int numberOfRows(platform::TableView *, int) override { return 30; }
            int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 120; }
            QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override
            {
                auto *cell = new QWidget;
                auto *b = new QPushButton(QStringLiteral("行%1").arg(ip.row), cell);
                b->setObjectName(QStringLiteral("button%1").arg(ip.row));
                b->setGeometry(10, 80, 100, 30);
                return cell;
            }
        } rows;
        auto *table = new platform::TableView(platform::TableView::Plain, env->root());
        table->setGeometry(env->root()->rect());
        table->setSource(&rows);
        const vqtest::DeletedWithScope tableGoes(table);
        table->reloadData();
        table->show();
        table->verticalScrollBar()->setValue(240); // row 6 the last one whole on screen
        // Row 6 covers content y 720 to 840, so its button sits at 800 to 830, shown at 560 to 590
        // at offset 240.
        QPushButton *button = table->cellForRow({0, 6})->findChild<QPushButton *>();
        button->setFocus(Qt::MouseFocusReason);
        QVERIFY(button->hasFocus());
        // Rebuilding destroys the focused button; if focus moved on to row 7's button (content y
        // 920), the view would scroll to it, and the offset check catches that.
        table->reloadRow({0, 6});
        QCOMPARE(table->verticalScrollBar()->value(), 240);
        // The rebuilt button is focused again, so a full reload meets the same situation.
        table->cellForRow({0, 6})->findChild<QPushButton *>()->setFocus(Qt::MouseFocusReason);
        table->reloadData();
        QCOMPARE(table->verticalScrollBar()->value(), 240);
    }

    // Widgets flow in reading order onto as many lines as they need; a line breaks before a
    // widget that would pass the edge, and one wider than a line has a line of its own.
    void flowLayoutPlacesInLines_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<QList<QPoint>>("places");
        QTest::addColumn<int>("height");
        // 200 wide, 10 around and between: 180 of room on a line.
        QTest::newRow("none") << QList<QSize>{} << QList<QPoint>{} << 20;
        // Traced: x 10, then 10 + 50 + 10 = 70, then 70 + 50 + 10 = 130, ending at 190, the right
        // edge of the room. Height is 10 + 30 + 10.
        QTest::newRow("one line") << QList<QSize>{{50, 30}, {50, 30}, {60, 30}} << QList<QPoint>{{10, 10}, {70, 10}, {130, 10}}
                                  << 50;
        // Placed at 130, the 61-wide widget would end at 191, past 190, so it starts a new line at
        // y 10 + 30 + 10 = 50. The next widget goes at x 10 + 61 + 10 = 81, and the height is 50 +
        // 30 + 10 = 90.
        QTest::newRow("breaks") << QList<QSize>{{50, 30}, {50, 30}, {61, 30}, {20, 20}}
                                << QList<QPoint>{{10, 10}, {70, 10}, {10, 50}, {81, 50}} << 90;
        // The 70-wide widget ends at 190 and fits. The line is as tall as its tallest widget, 40,
        // so the next line starts at 10 + 40 + 10 = 60, and the height is 60 + 30 + 10 = 100.
        QTest::newRow("taller in a line") << QList<QSize>{{100, 20}, {70, 40}, {30, 30}}
                                          << QList<QPoint>{{10, 10}, {120, 10}, {10, 60}} << 100;
        // 400 exceeds the 180 of room, so that widget takes line y 50 alone and the last starts
        // line y 90. Height is 90 + 30 + 10 = 130.
        QTest::newRow("too wide") << QList<QSize>{{30, 30}, {400, 30}, {30, 30}}
                                  << QList<QPoint>{{10, 10}, {10, 50}, {10, 90}} << 130;
    }
    void flowLayoutPlacesInLines()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(QList<QPoint>, places);
        QFETCH(int, height);
        auto *box = new QWidget(env->root());
        auto *flow = new platform::FlowLayout(box, 10, 10);
        flow->setContentsMargins(10, 10, 10, 10);
        QList<QWidget *> items;
        for (const QSize &s : sizes) {
            auto *w = new QWidget(box);
            w->setFixedSize(s);
            flow->addWidget(w);
            items.append(w);
        }
        // The static form must match the layout's own heightForWidth, so a box can be sized from
        // the widget sizes before any widgets are built.
        QCOMPARE(platform::FlowLayout::heightFor(sizes, 200, QMargins(10, 10, 10, 10), 10, 10), height);
        QCOMPARE(flow->heightForWidth(200), height);
        // The box is given exactly the computed height, then the layout places its widgets within
        // it.
        box->setGeometry(0, 0, 200, height);
        flow->setGeometry(box->rect());
        for (qsizetype i = 0; i < items.size(); ++i)
            QCOMPARE(items.at(i)->pos(), places.at(i));
        // Deleting the box also deletes its child widgets and layout, so the next data row starts
        // clean.
        delete box;
    }

    // Alerts and sheets are answered by index; an alert reads as an alert (its title its name,
    // its message its description), a sheet as a dialog.
    void alertAndSheetAnswerByIndex()
    {
        QList<int> answers;
        // A cancel title plus one other button; tapping "alertButton1" answers 1, the index of the
        // 确定 title checked above.
        auto *alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("确定删除吗？"), QStringLiteral("取消"),
                                              {QStringLiteral("确定")});
        alert->setHandler([&](int i) { answers << i; });
        alert->show();
        QCOMPARE(env->alert(), alert);
        QCOMPARE(readOf(alert)->role(), QAccessible::AlertMessage);
        QCOMPARE(readOf(alert)->text(QAccessible::Name), QStringLiteral("提示"));
        QCOMPARE(readOf(alert)->text(QAccessible::Description), QStringLiteral("确定删除吗？"));
        QCOMPARE(alert->buttonTitleAtIndex(1), QStringLiteral("确定"));
        vqtest::tap(vqtest::find<QPushButton>(alert, QStringLiteral("alertButton1")));
        QCOMPARE(answers, QList<int>{1});
        // Once answered, the alert is gone from the environment.
        QVERIFY(!env->alert());

        // With no title and no destructive button, the cancel button comes after the two others,
        // at index 2.
        auto *sheet = new platform::ActionSheet(QString(), QStringLiteral("取消"), QString(),
                                                {QStringLiteral("拨打"), QStringLiteral("复制")});
        sheet->setHandler([&](int i) { answers << i; });
        sheet->show();
        QCOMPARE(readOf(sheet)->role(), QAccessible::Dialog);
        QCOMPARE(sheet->cancelButtonIndex(), 2);
        vqtest::tap(vqtest::find<QPushButton>(sheet, QStringLiteral("actionSheetButton2")));
        QCOMPARE(answers, QList<int>({1, 2}));
    }

    void pickerAndPaging()
    {
        platform::PickerView picker(env->root());
        picker.setComponents({{QStringLiteral("1人"), QStringLiteral("2人"), QStringLiteral("3人")}});
        QList<int> picked;
        const vqtest::ScopedConnection picks(connect(&picker, &platform::PickerView::didSelectRow, this, [&](int row, int) { picked << row; }));
        // Choosing a row from code updates the selection but emits nothing; only a user's click is
        // reported.
        picker.selectRow(2, 0);
        QCOMPARE(picker.selectedRow(0), 2);
        QVERIFY(picked.isEmpty());
        QListWidget *col = picker.column(0);
        picker.setGeometry(0, 0, 375, 216);
        picker.show();
        // Clicking the centre of item 1 in the column reports row 1.
        QTest::mouseClick(col->viewport(), Qt::LeftButton, {}, col->visualItemRect(col->item(1)).center());
        QCOMPARE(picked, QList<int>{1});

        platform::PagingScrollView pager(env->root());
        pager.resize(375, 150);
        pager.setPages({new QWidget, new QWidget, new QWidget});
        QList<int> pages;
        const vqtest::ScopedConnection turns(connect(&pager, &platform::PagingScrollView::pageChanged, this, [&](int p) { pages << p; }));
        // A leftward drag from x 300 to x 100, over half the 375 width, turns to the next page and
        // emits it once.
        QTest::mousePress(&pager, Qt::LeftButton, {}, QPoint(300, 50));
        QTest::mouseRelease(&pager, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(pager.currentPage(), 1);
        QCOMPARE(pages, QList<int>{1});
        pager.setCurrentPage(9);
        // An index past the end is clamped to the last page, 2 of the three.
        QCOMPARE(pager.currentPage(), 2);
    }

    void keyboardNotificationsFollowTextFocusOnlyWithAnOnScreenKeyboard_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("hardware keyboard") << false;
        QTest::newRow("on-screen keyboard") << true;
    }

    void keyboardNotificationsFollowTextFocusOnlyWithAnOnScreenKeyboard()
    {
        QFETCH(bool, onScreen);
        // Picks whether an on-screen keyboard is simulated; the end of the test sets it back to
        // false for later tests.
        platform::setOnScreenKeyboard(onScreen);
        QStringList seen;
        QObject ctx;
        for (const QString &n : {platform::kKeyboardWillShowNotification, platform::kKeyboardWillHideNotification})
            platform::NotificationCenter::defaultCenter().addObserver(&ctx, n, [&seen, n](const QVariantMap &) { seen << n; });
        auto *edit = new QLineEdit(env->root());
        auto *other = new QLineEdit(env->root());
        auto *button = new QPushButton(env->root());
        edit->show();
        other->show();
        button->show();
        env->window()->activateWindow();
        // The window is made active so the setFocus calls below actually move focus, which the
        // keyboard tracking follows.
        QApplication::setActiveWindow(env->window());
        edit->setFocus();
        QCOMPARE(platform::isKeyboardShown(), onScreen);
        other->setFocus(); // the keyboard stays up from one field to the next
        // Focus leaving text for a button hides the keyboard: one show and one hide in all, and
        // none with a hardware keyboard.
        button->setFocus();
        const QStringList expected = onScreen ? QStringList({platform::kKeyboardWillShowNotification,
                                                             platform::kKeyboardWillHideNotification})
                                              : QStringList();
        QCOMPARE(seen, expected);
        QVERIFY(!platform::isKeyboardShown());
        platform::setOnScreenKeyboard(false);
    }

    // A label too narrow for its text ends in "…" (drawn exactly as a label holding the shortened
    // text) and keeps its whole text; one that fits is untouched.
    void labelsTruncateTheirTail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        const QString longName = QStringLiteral("布宜诺斯艾利斯埃塞萨国际机场");
        QTest::newRow("too long, left") << longName << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("too long, centred") << longName << int(Qt::AlignCenter);
        QTest::newRow("too long, right") << longName << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("fits") << QStringLiteral("首都国际机场") << int(Qt::AlignCenter);
    }
    void labelsTruncateTheirTail()
    {
        QFETCH(QString, text);
        QFETCH(int, align);
        // The labels differ only in their text, so comparing pixels isolates the effect of
        // truncation.
        auto make = [align](const QString &shown) {
            auto *l = new QLabel(shown);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(Qt::Alignment(align));
            l->setFont(platform::pixelFont(11));
            l->resize(132, 18);
            platform::setPaletteColor(l, QPalette::WindowText, QColor(137, 137, 137));
            return std::unique_ptr<QLabel>(l);
        };
        auto truncated = make(text);
        platform::truncateTail(truncated.get());
        // The expected string comes from QFontMetrics itself, right-elided to the full 132-pixel
        // width.
        const QString elided = QFontMetrics(truncated->font()).elidedText(text, Qt::ElideRight, 132);
        // At this font and width, the test expects the longer name to need eliding and the
        // six-character name to fit.
        QCOMPARE(elided.endsWith(QChar(0x2026)), text.size() > 6);
        auto expected = make(elided);
        // The truncated label must draw pixel for pixel like a label that holds the elided string.
        QCOMPARE(truncated->grab().toImage(), expected->grab().toImage());
        // Only the drawing is shortened; text() still returns the whole string.
        QCOMPARE(truncated->text(), text);
    }

    // A text row draws itself as a standard cell showing only its text label (and mark) looks,
    // a text wider than the row ending in "…", and is read out as a list item by its whole
    // text; a row given a new text or mark is drawn anew, not from its kept picture.
    void textRowsLookAsStandardCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("disclosure");
        QTest::addColumn<int>("width");
        const QString province = QStringLiteral("新疆维吾尔自治区");
        const QString airport = QStringLiteral("布宜诺斯艾利斯,布宜诺斯艾利斯埃塞萨国际机场,阿根廷");
        QTest::newRow("fits") << QStringLiteral("北京市") << 14 << true << 125;
        QTest::newRow("too long for the mark's room") << province << 14 << true << 125;
        QTest::newRow("too long, no mark") << province << 14 << false << 110;
        QTest::newRow("airport fits") << QStringLiteral("上海,上海浦东国际机场,中国") << 16 << false << 375;
        QTest::newRow("airport too long") << airport << 16 << false << 375;
        QTest::newRow("empty") << QString() << 16 << true << 375;
    }
    void textRowsLookAsStandardCells()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(bool, disclosure);
        QFETCH(int, width);
        QWidget table; // a cell in a table is no window: its layout does not widen it to its text
        auto &cell = *new platform::TableViewCell(platform::TableViewCell::Default, &table);
        QFont f = cell.textLabel()->font();
        f.setPixelSize(size);
        cell.textLabel()->setFont(f);
        cell.textLabel()->setText(text);
        cell.setShowsDisclosure(disclosure);
        cell.resize(width, 44);
        // Activating the layout gives the label its geometry before the reference picture is
        // taken.
        cell.layout()->activate();

        platform::TextRow row(size);
        row.resize(width, 44);
        // A placeholder text is painted first, so the real text must replace the kept picture
        // instead of reusing it.
        row.setText(QStringLiteral("占位"));
        row.setShowsDisclosure(disclosure);
        row.grab(); // kept: the new text must not be drawn from it
        row.setText(text);
        const QImage expected = cell.grab().toImage();
        QCOMPARE(row.grab().toImage(), expected);
        QCOMPARE(row.grab().toImage(), expected); // painted again from what it laid out
        // Narrower, the text is laid out (and cut) anew.
        cell.resize(width - 40, 44);
        cell.layout()->activate();
        row.resize(width - 40, 44);
        QCOMPARE(row.grab().toImage(), cell.grab().toImage());
        cell.resize(width, 44);
        cell.layout()->activate();
        row.resize(width, 44);
        // Toggling the mark must change the picture, and toggling it back must restore it exactly.
        row.setShowsDisclosure(!disclosure);
        QVERIFY(row.grab().toImage() != expected); // the mark comes or goes
        row.setShowsDisclosure(disclosure);
        QCOMPARE(row.grab().toImage(), expected);
        QCOMPARE(row.text(), text);
        const QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&row);
        QVERIFY(read);
        QCOMPARE(read->role(), QAccessible::ListItem);
        // The name is the whole text, even when the row draws it cut short.
        QCOMPARE(read->text(QAccessible::Name), text);
    }

    void imagesRefuseOtherSchemesAndUndecodableBytes()
    {
        // Only network image addresses pass; file and javascript schemes are refused.
        QVERIFY(!platform::ImageLoader::isLoadableUrl(QUrl(QStringLiteral("file:///etc/passwd"))));
        QVERIFY(!platform::ImageLoader::isLoadableUrl(QUrl(QStringLiteral("javascript:alert(1)"))));
        QVERIFY(platform::ImageLoader::isLoadableUrl(QUrl(QStringLiteral("https://img.example.com/a.png"))));
        bool answered = false, ok = true;
        QObject ctx;
        // A refused address still gets an answer, with good false, rather than none; since the
        // answer may come later, the check waits up to 5 s.
        platform::ImageLoader::instance().load(QUrl(QStringLiteral("file:///etc/hostname")), &ctx,
                                               [&](const QImage &, bool good) { answered = true; ok = good; });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
        QVERIFY(!ok);
        // Bytes that cannot be decoded give a null image.
        QVERIFY(platform::decodeImage("not an image").isNull());
        // An unknown name still yields a non-null image, which the test requires.
        QVERIFY(!platform::imageNamed(QStringLiteral("no-such-picture")).isNull());
    }

private:
    // Created in initTestCase and dropped in cleanupTestCase, so its window exists only while the
    // tests run.
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
