// The table view on long lists: only the rows near the screen are built, row widgets are
// reused as the list scrolls, rows keep their places with heights of every size, a page
// appended builds only its own rows, and a row anywhere can still be reached, tapped and swiped.
#include "TestEnv.h"

#include "KeyboardHands.h"
#include "TableView.h"
#include "TouchScrolling.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QScrollBar>
#include <QTest>

using namespace vqtest;
using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace {

// Where a row, section view, header or footer shows on its list: on the list's viewport (the
// list moves its content, not its rows).
QRect shownRect(const QWidget *w)
{
    const QWidget *view = w->parentWidget()->parentWidget();
    return QRect(w->mapTo(view, QPoint()), w->size());
}

int shownY(const QWidget *w)
{
    return shownRect(w).y();
}

// Counts the events of each kind the widgets it is installed on get.
struct EventCounter : QObject
{
    QHash<QEvent::Type, int> seen;
    bool eventFilter(QObject *, QEvent *e) override
    {
        ++seen[e->type()];
        return false;
    }
};

// A cell kind of its own, for checking that reuse keeps kinds apart.
class OtherCell final : public QLabel
{
    Q_OBJECT
public:
    OtherCell() = default;
};

class Source : public platform::TableViewSource
{
public:
    QList<int> rows{100000};
    bool reuse = true;
    bool twoKinds = false;          // odd rows use another cell kind
    bool varied = false;            // heights of every size
    bool headerViews = false;       // a label per section, sized by itself
    int footerHeight = 10;
    int cellsMade = 0;
    int heightsAsked = 0;
    QList<IndexPath> selected;
    QList<IndexPath> deleted;
    QList<int> removed;             // rows deleted from section 0, by their first index
    // The table it feeds goes with it, also when a failed check returns early: left on the
    // screen, the table would ask the dead source as the next test function starts.
    QPointer<TableView> feeds;
    ~Source() override { delete feeds.data(); }

    static QString text(const IndexPath &ip) { return QStringLiteral("行%1-%2").arg(ip.section).arg(ip.row); }
    int rowHeight = 50;
    int height(const IndexPath &ip) const { return varied ? 20 + (ip.row * 37 + ip.section * 11) % 90 : rowHeight; }

    int numberOfSections(TableView *) override { return int(rows.size()); }
    int numberOfRows(TableView *, int s) override { return rows[s]; }
    QWidget *cellForRow(TableView *table, const IndexPath &ip) override
    {
        const IndexPath shown = shownPath(ip);
        if (twoKinds && ip.row % 2) {
            auto *other = table->dequeueReusableCell<OtherCell>(QStringLiteral("other"));
            other->setText(text(shown));
            return other;
        }
        TableViewCell *cell = nullptr;
        if (reuse)
            cell = qobject_cast<TableViewCell *>(table->dequeueReusableCell(QStringLiteral("plain")));
        if (!cell) {
            cell = new TableViewCell;
            ++cellsMade;
            if (reuse)
                TableView::setReuseIdentifier(cell, QStringLiteral("plain"));
        }
        cell->textLabel()->setText(text(shown));
        return cell;
    }
    int heightForRow(TableView *, const IndexPath &ip) override
    {
        ++heightsAsked;
        return height(ip);
    }
    int heightForHeader(TableView *, int) override { return headerViews ? 0 : 30; }
    QWidget *viewForHeader(TableView *, int s) override
    {
        if (!headerViews)
            return nullptr;
        auto *label = new QLabel(QStringLiteral("组%1").arg(s));
        label->setObjectName(QStringLiteral("sectionLabel"));
        label->setFixedHeight(24);
        return label;
    }
    int heightForFooter(TableView *, int) override { return footerHeight; }
    // With footerBack, the footer view made last is given back while the table shows it.
    bool footerBack = false;
    QPointer<QWidget> footer;
    QWidget *viewForFooter(TableView *, int) override
    {
        if (footerButton) {
            auto *view = new QWidget;
            view->setFixedHeight(40);
            (new QPushButton(QStringLiteral("加载更多"), view))->setObjectName(QStringLiteral("more"));
            return view;
        }
        if (!footerBack)
            return nullptr;
        if (!footer || footer->isHidden())
            footer = new QWidget;
        return footer;
    }
    void didSelectRow(TableView *, const IndexPath &ip) override { selected << ip; }
    int lockedSection = -1; // its rows cannot be deleted
    bool canEditRow(TableView *, const IndexPath &ip) override { return ip.section != lockedSection; }
    // With footerButton, each footer is made anew with a button named "more" in it.
    bool footerButton = false;
    void commitDeleteRow(TableView *table, const IndexPath &ip) override
    {
        deleted << ip;
        removed << shownPath(ip).row;
        --rows[ip.section];
        table->reloadData();
    }
    // Section 0 after the deletions: the row shown at ip.
    IndexPath shownPath(IndexPath ip) const
    {
        if (ip.section == 0) {
            for (int r : removed) {
                if (ip.row >= r)
                    ++ip.row;
            }
        }
        return ip;
    }
};

QString textOf(QWidget *cell)
{
    if (auto *standard = qobject_cast<TableViewCell *>(cell))
        return standard->textLabel()->text();
    if (auto *label = qobject_cast<QLabel *>(cell))
        return label->text();
    return {};
}

int liveCells(TableView *table)
{
    return int(table->findChildren<TableViewCell *>().size() + table->findChildren<OtherCell *>().size());
}

} // namespace

class TestTableView : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    TableView *table(Source *source, TableView::Style style = TableView::Plain)
    {
        auto *t = new TableView(style, env->root());
        t->setGeometry(env->root()->rect());
        t->setSource(source);
        source->feeds = t;
        t->show();
        t->reloadData();
        return t;
    }

    // The rows built are those around the screen, each in its own place: next to the one
    // before it, at the height the source gives, and showing its own record.
    static void verifyBuilt(TableView *t, Source &source, int bound)
    {
        const QList<IndexPath> built = t->indexPathsForBuiltRows();
        QVERIFY(!built.isEmpty());
        QVERIFY2(built.size() <= bound, qPrintable(QString::number(built.size())));
        const int viewHeight = t->viewport()->height();
        bool onScreen = false;
        for (int i = 0; i < built.size(); ++i) {
            const IndexPath ip = built[i];
            QWidget *row = t->rowWidget(ip);
            QCOMPARE(row->height(), source.height(source.shownPath(ip)));
            QCOMPARE(row->width(), t->viewport()->width());
            QCOMPARE(textOf(t->cellForRow(ip)), Source::text(source.shownPath(ip)));
            onScreen = onScreen || (shownY(row) < viewHeight && shownY(row) + row->height() > 0);
            if (i > 0 && built[i - 1].section == ip.section) {
                QCOMPARE(built[i - 1].row + 1, ip.row);
                QWidget *before = t->rowWidget(built[i - 1]);
                QCOMPARE(shownY(row), shownY(before) + before->height());
            }
        }
        QVERIFY(onScreen);
        QCOMPARE(t->indexPathsForBuiltRows(), built); // reading them scrolled nothing
    }

private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init() { env->reset(); }

    void aHundredThousandRowsBuildOnlyWhatShows_data()
    {
        QTest::addColumn<bool>("reuse");
        QTest::addColumn<bool>("varied");
        QTest::newRow("reused cells, one height") << true << false;
        QTest::newRow("fresh cells, one height") << false << false;
        QTest::newRow("reused cells, heights of every size") << true << true;
    }
    void aHundredThousandRowsBuildOnlyWhatShows()
    {
        QFETCH(bool, reuse);
        QFETCH(bool, varied);
        Source source;
        source.reuse = reuse;
        source.varied = varied;
        TableView *t = table(&source);
        // Reloading asks a few rows, not all of them.
        QVERIFY2(source.heightsAsked < 200, qPrintable(QString::number(source.heightsAsked)));
        QVERIFY(source.cellsMade < 60);
        QCOMPARE(shownY(t->rowWidget({0, 0})), 30);
        verifyBuilt(t, source, 60);

        // Page by page through the first two thousand rows, then a jump to the middle and one
        // to the end: the same few widgets serve every row.
        QScrollBar *bar = t->verticalScrollBar();
        while (t->indexPathsForBuiltRows().first().row < 2000) {
            bar->setValue(bar->value() + bar->pageStep());
            QCoreApplication::processEvents();
            flushDeletes();
            QVERIFY(liveCells(t) <= 120);
        }
        verifyBuilt(t, source, 60);
        bar->setValue(bar->maximum() / 2);
        verifyBuilt(t, source, 60);
        t->scrollToRow({0, 99999});
        QWidget *last = t->rowWidget({0, 99999});
        QCOMPARE(shownY(last) + last->height(), t->viewport()->height());
        bar->setValue(bar->maximum()); // and the section's footer below it
        QVERIFY(t->isScrolledToBottom());
        QCOMPARE(shownY(last) + last->height(), t->viewport()->height() - 10);
        verifyBuilt(t, source, 60);
        flushDeletes();
        QVERIFY(liveCells(t) <= 120);
        if (reuse)
            QVERIFY2(source.cellsMade < 120, qPrintable(QString::number(source.cellsMade)));
        QVERIFY2(source.heightsAsked < 10000, qPrintable(QString::number(source.heightsAsked)));

        // Back at the top every row stands where it stood.
        bar->setValue(0);
        QCOMPARE(shownY(t->rowWidget({0, 0})), 30);
        verifyBuilt(t, source, 60);
    }

    // A scroll moves the built rows together, and their pixels on the screen with them: every
    // row still stands where the heights above it put it, and the screen shows what the rows
    // paint, stepping down and up by a few points, by screens, and jumping far.
    void rowsKeepTheirPlacesWhileScrolling()
    {
        Source source;
        source.rows = {2000};
        source.varied = true;
        TableView *t = table(&source);
        QWidget *window = t->window();
        QScrollBar *bar = t->verticalScrollBar();
        const int page = t->viewport()->height();
        const auto placeOf = [&](int row) {
            int y = 30; // the section's header
            for (int i = 0; i < row; ++i)
                y += source.height({0, i});
            return y - bar->value();
        };
        const auto screenShowsThePaint = [&] {
            QCoreApplication::processEvents();
            const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return shown == painted;
        };
        QVERIFY(screenShowsThePaint());
        for (int step : {1, 7, 13, 50, 97, page, page / 2, -3, -40, 2 * page, -page, 5}) {
            bar->setValue(bar->value() + step);
            QVERIFY2(screenShowsThePaint(), qPrintable(QStringLiteral("after a step of %1").arg(step)));
            for (const IndexPath &ip : t->indexPathsForBuiltRows())
                QCOMPARE(shownY(t->rowWidget(ip)), placeOf(ip.row));
        }
        bar->setValue(bar->value() + 40 * page); // past what is built: placed anew
        QVERIFY(screenShowsThePaint());
        verifyBuilt(t, source, 60);
        bar->setValue(bar->value() - 1);
        QVERIFY(screenShowsThePaint());
        verifyBuilt(t, source, 60);
    }

    // A small scroll moves what is already drawn: no row is moved by itself (each would hear
    // a move, on every step), and with the scroll bar flashing over the rows only those coming
    // into view and those under the bar's old and new place are painted again, not every row
    // on screen.
    void aSmallScrollMovesWhatIsDrawn()
    {
        Source source;
        source.rows = {2000};
        TableView *t = table(&source);
        QWidget *window = t->window();
        QScrollBar *bar = t->verticalScrollBar();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        bar->setValue(500); // the rows around the screen are built now
        QCoreApplication::processEvents();
        EventCounter counter;
        int shown = 0;
        for (const IndexPath &ip : t->indexPathsForBuiltRows()) {
            QWidget *row = t->rowWidget(ip);
            row->installEventFilter(&counter); // moved as rows are
            t->cellForRow(ip)->installEventFilter(&counter); // painted as cells are
            shown += shownY(row) < t->viewport()->height() && shownY(row) + row->height() > 0;
        }
        for (int step = 0; step < 10; ++step) {
            counter.seen.clear();
            bar->setValue(bar->value() + 4);
            QCoreApplication::processEvents();
            QVERIFY(platform::scrollIndicator(t));
            QCOMPARE(counter.seen.value(QEvent::Move), 0);
            QVERIFY2(counter.seen.value(QEvent::Paint) <= 4,
                     qPrintable(QStringLiteral("%1 of %2 rows shown painted").arg(counter.seen.value(QEvent::Paint)).arg(shown)));
        }
    }

    // A table far taller than a widget may be (100,000 rows of 400 points) shows its rows
    // wherever it is scrolled to, its last one at the end.
    void aTableTallerThanAWidgetShowsEveryRow()
    {
        Source source;
        source.rowHeight = 400;
        TableView *t = table(&source);
        QScrollBar *bar = t->verticalScrollBar();
        for (int to : {bar->maximum() / 3, bar->maximum() / 2 + 7, bar->maximum(), 5'000'000, 123}) {
            bar->setValue(to);
            QCoreApplication::processEvents();
            for (const IndexPath &ip : t->indexPathsForBuiltRows()) {
                QWidget *row = t->rowWidget(ip);
                const int y = shownY(row);
                if (y < t->viewport()->height() && y + row->height() > 0)
                    // A widget shows only inside its parent.
                    QVERIFY2(row->parentWidget()->rect().contains(row->geometry()),
                             qPrintable(QStringLiteral("row %1, scrolled to %2").arg(ip.row).arg(to)));
            }
        }
        bar->setValue(bar->maximum());
        QWidget *last = t->rowWidget({0, 99999});
        QCOMPARE(shownY(last) + last->height() + source.footerHeight, t->viewport()->height());
        QVERIFY(last->parentWidget()->rect().contains(last->geometry()));
    }

    // Scrolled far down, the data shrinks to a few rows: the rows built for the old data go,
    // and the few new ones show from the top.
    void aReloadWithFewerRowsDropsTheRowsPastTheEnd()
    {
        Source source;
        source.rows = {500};
        TableView *t = table(&source);
        t->scrollToRow({0, 499});
        QVERIFY(!t->indexPathsForBuiltRows().isEmpty());
        source.rows = {3};
        t->reloadData();
        QCoreApplication::processEvents();
        const QList<IndexPath> built = t->indexPathsForBuiltRows();
        QCOMPARE(built.size(), 3);
        QCOMPARE(built.last(), IndexPath({0, 2}));
        QCOMPARE(shownY(t->rowWidget({0, 0})), 30);
    }

    // A reload builds the rows on the screen and no others, so that it shows the sooner; once
    // the list moves, the rows around the screen are built as well, until the next reload. A
    // row built again with the same record takes back its own cell: a reader hears no name or
    // state change of a row that did not change.
    void aReloadBuildsWhatShowsAndTheMarginOnceTheListMoves()
    {
        Source source;
        source.rows = {500};
        TableView *t = table(&source);
        const int view = t->viewport()->height();
        const auto offScreen = [&] {
            int n = 0;
            for (const IndexPath &ip : t->indexPathsForBuiltRows()) {
                const QWidget *row = t->rowWidget(ip);
                n += shownY(row) >= view || shownY(row) + row->height() <= 0;
            }
            return n;
        };
        const auto screenFull = [&] {
            const QWidget *last = t->rowWidget(t->indexPathsForBuiltRows().last());
            return shownY(last) < view && shownY(last) + last->height() >= view;
        };
        QCOMPARE(offScreen(), 0);
        QVERIFY(screenFull());
        QScrollBar *bar = t->verticalScrollBar();
        bar->setValue(1);
        QVERIFY(offScreen() > 0);
        verifyBuilt(t, source, 60);
        bar->setValue(0);
        const QList<IndexPath> before = t->indexPathsForBuiltRows();
        QList<QWidget *> cells;
        for (const IndexPath &ip : before)
            cells.append(t->cellForRow(ip));
        t->reloadData();
        QCOMPARE(offScreen(), 0);
        QVERIFY(screenFull());
        verifyBuilt(t, source, 60);
        for (const IndexPath &ip : t->indexPathsForBuiltRows())
            QCOMPARE(t->cellForRow(ip), cells.value(before.indexOf(ip)));
    }

    void rowsAnywhereCanBeReachedTappedAndSwiped()
    {
        Source source;
        source.rows = {3000, 3000};
        source.twoKinds = true;
        TableView *t = table(&source);

        // Reaching a row far down scrolls it into view, as a person would before touching it.
        QWidget *row = t->rowWidget({1, 1500});
        QVERIFY(shownY(row) >= 0 && shownY(row) + row->height() <= t->viewport()->height());
        QCOMPARE(textOf(t->cellForRow({1, 1500})), Source::text({1, 1500}));
        QVERIFY(qobject_cast<TableViewCell *>(t->cellForRow({1, 1500})));
        QVERIFY(qobject_cast<OtherCell *>(t->cellForRow({1, 1501})));
        tap(row);
        QCOMPARE(source.selected, QList<IndexPath>({{1, 1500}}));
        // A screen reader meets the row as a list item and presses it as the tap did.
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(row);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QVERIFY(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(source.selected, QList<IndexPath>({{1, 1500}, {1, 1500}}));
        source.selected.removeLast();

        // A swipe on a row that reused another's widget deletes that row.
        t->scrollToRow({0, 2000});
        QWidget *swiped = t->rowWidget({0, 2001});
        QTest::mousePress(swiped, Qt::LeftButton, {}, QPoint(300, 20));
        QTest::mouseMove(swiped, QPoint(200, 20));
        QTest::mouseRelease(swiped, Qt::LeftButton, {}, QPoint(200, 20));
        QVERIFY(t->deleteButton());
        tap(t->deleteButton());
        QCOMPARE(source.deleted, QList<IndexPath>({{0, 2001}}));
        QCOMPARE(t->numberOfRows(0), 2999);
        QCOMPARE(textOf(t->cellForRow({0, 2001})), Source::text({0, 2002}));
        QCOMPARE(source.selected.size(), 1); // the swipe was no tap
        verifyBuilt(t, source, 60);

        // A press on a row that then scrolls away does not select the row that takes its place.
        QWidget *pressed = t->rowWidget({0, 2000});
        QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(20, 20));
        t->scrollToRow({0, 100});
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(source.selected.size(), 1);
    }

    // What only a swipe reveals is offered without one: a screen reader finds the revealed
    // button's title among the row's actions, and the Delete key on the row (or on a control in
    // it) does the same; both delete that row as the button does, and a row that cannot be
    // deleted offers neither.
    void aSwipesDeleteByKeyOrByItsTitle_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Delete key") << true;
        QTest::newRow("screen reader's action") << false;
    }
    void aSwipesDeleteByKeyOrByItsTitle()
    {
        QFETCH(bool, byKey);
        Source source;
        source.rows = {3, 3000};
        source.lockedSection = 0;
        TableView *t = table(&source);
        const auto offered = [](QWidget *row) {
            return QAccessible::queryAccessibleInterface(row)->actionInterface()->actionNames();
        };
        t->scrollToRow({1, 1200});
        QWidget *row = t->rowWidget({1, 1200});
        QCOMPARE(offered(row).first(), QAccessibleActionInterface::pressAction()); // a tap stays first
        QVERIFY(offered(row).contains(QStringLiteral("删除")));
        if (byKey) {
            // Tab from the row before it: Tab into the list from outside starts at its first row.
            t->rowWidget({1, 1199})->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), t->rowWidget({1, 1200}));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        } else {
            QAccessible::queryAccessibleInterface(row)->actionInterface()->doAction(QStringLiteral("删除"));
        }
        QCOMPARE(source.deleted, QList<IndexPath>({{1, 1200}}));
        QCOMPARE(source.selected, QList<IndexPath>());
        QVERIFY(!t->deleteButton());
        QCOMPARE(t->numberOfRows(1), 2999);

        // A row that cannot be deleted offers no such action; Delete on it does nothing.
        t->scrollToRow({0, 0});
        QWidget *locked = t->rowWidget({0, 1});
        QVERIFY(!offered(locked).contains(QStringLiteral("删除")));
        if (byKey) {
            // To the row by the list's own keys, as a person would: the first row, the next.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), locked);
            QTest::keyClick(locked, Qt::Key_Delete);
        }
        QCOMPARE(source.deleted.size(), 1);
        QCOMPARE(t->numberOfRows(0), 3);
    }

    // A reload builds the rows and footers anew; the keyboard's focus goes to what stands in
    // its place after, not to the window: the row there (the last one when the section got
    // shorter) or the control of the same name in the footer there.
    void aReloadKeepsTheFocusInItsPlace()
    {
        Source source;
        source.rows = {5, 3};
        source.footerButton = true;
        TableView *t = table(&source);
        tabTo(t->rowWidget({0, 4}));
        source.rows = {2, 3};
        t->reloadData();
        QCOMPARE(QApplication::focusWidget(), t->rowWidget({0, 1}));

        QWidget *more = t->footerView(1)->findChild<QWidget *>(QStringLiteral("more"));
        tabTo(more);
        t->reloadData();
        QWidget *now = t->footerView(1)->findChild<QWidget *>(QStringLiteral("more"));
        QVERIFY(now != more);
        QCOMPARE(QApplication::focusWidget(), now);
    }

    // A page appended to a section: the rows built stay the same widgets where they were, the
    // new rows and the sections below take their places, the section's footer is asked again
    // (here it goes, as when every row is loaded) and its header stays. With few sections
    // (their views kept) and with many.
    void appendedRowsLeaveTheBuiltRowsAsTheyAre_data()
    {
        QTest::addColumn<int>("sections");
        QTest::addColumn<int>("section");
        QTest::newRow("few sections") << 2 << 0;
        QTest::newRow("many sections") << 100 << 40;
    }
    void appendedRowsLeaveTheBuiltRowsAsTheyAre()
    {
        QFETCH(int, sections);
        QFETCH(int, section);
        Source source;
        source.rows = QList<int>(sections, 30);
        source.varied = true;
        source.headerViews = true;
        TableView *t = table(&source);
        const QPointer<QWidget> header = sections == 2 ? t->headerView(section) : nullptr;
        t->scrollToRow({section, 29});
        t->scrollToRow({section + 1, 2}); // the section's end and the next one's start show
        QHash<QWidget *, IndexPath> before;
        for (const IndexPath &ip : t->indexPathsForBuiltRows())
            before.insert(t->cellForRow(ip), ip);
        const int made = source.cellsMade;
        const int top = t->verticalScrollBar()->value();

        source.rows[section] = 50;
        source.footerHeight = 0;
        t->appendRows(section);
        QCoreApplication::processEvents();
        QCOMPARE(t->numberOfRows(section), 50);
        QCOMPARE(t->verticalScrollBar()->value(), top);
        QList<IndexPath> kept;
        for (const IndexPath &ip : t->indexPathsForBuiltRows()) {
            if (ip.section == section && ip.row < 30)
                kept << ip;
        }
        QVERIFY(!kept.isEmpty());
        for (const IndexPath &ip : std::as_const(kept))
            QCOMPARE(before.value(t->cellForRow(ip)), ip);
        QVERIFY(source.cellsMade - made <= 20); // at most the new rows that came into reach
        verifyBuilt(t, source, 60);
        QVERIFY(!t->footerView(section));
        QCOMPARE(shownY(t->headerView(section + 1)), shownY(t->rowWidget({section, 49})) + source.height({section, 49}));
        QCOMPARE(textOf(t->cellForRow({section, 49})), Source::text({section, 49}));
        QCOMPARE(shownY(t->rowWidget({section + 1, 0})), shownY(t->headerView(section + 1)) + 24);
        tap(t->rowWidget({section + 1, 0}));
        QCOMPARE(source.selected, QList<IndexPath>({{section + 1, 0}}));
        if (sections == 2)
            QVERIFY2(header && t->headerView(section) == header, "the header above the new rows was made again");
    }

    // A page loaded at the end of the list, scrolled there: the new rows that show are built at
    // once and painted the sooner, those below the screen once the list moves on (as after a
    // reload); the rows built around the screen stay as they were meanwhile.
    void aPageAtTheEndBuildsWhatShowsUntilTheListMoves()
    {
        Source source;
        source.rows = {40};
        source.reuse = false;
        TableView *t = table(&source);
        QScrollBar *bar = t->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const int viewHeight = t->viewport()->height();
        const auto builtNew = [&] {
            QList<QRect> rows;
            for (const IndexPath &ip : t->indexPathsForBuiltRows()) {
                if (ip.row >= 40)
                    rows << shownRect(t->rowWidget(ip)); // built: reaching it scrolls nothing
            }
            return rows;
        };
        const QList<IndexPath> before = t->indexPathsForBuiltRows();
        QVERIFY(shownY(t->rowWidget(before.first())) < -50); // rows above the screen are built
        const int top = bar->value();
        // The rows on screen stay as they are drawn: none is painted again.
        QVERIFY(QTest::qWaitForWindowExposed(t->window()));
        EventCounter counter;
        for (const IndexPath &ip : before)
            t->cellForRow(ip)->installEventFilter(&counter);

        source.rows[0] = 60;
        t->appendRows(0);
        QCoreApplication::processEvents();
        QCOMPARE(counter.seen.value(QEvent::Paint), 0);
        QCOMPARE(bar->value(), top);
        const QList<QRect> shown = builtNew();
        QCOMPARE(shown.size(), 1); // the first new row, where the footer was
        QCOMPARE(shown.first().y(), viewHeight - source.footerHeight);
        for (const IndexPath &ip : before)
            QVERIFY(t->indexPathsForBuiltRows().contains(ip));

        bar->setValue(top + 1);
        QCoreApplication::processEvents();
        const QList<QRect> ahead = builtNew();
        QVERIFY2(ahead.size() > 3 && ahead.last().bottom() > viewHeight + 100, qPrintable(QString::number(ahead.size())));
        verifyBuilt(t, source, 60);
    }

    // A footer view the source gives back after a page stays the same widget, shown below the
    // new rows; one it does not give back goes.
    void aFooterGivenBackAfterAPageStays()
    {
        Source source;
        source.rows = {30};
        source.footerBack = true;
        TableView *t = table(&source);
        const QPointer<QWidget> footer = t->footerView(0);
        QVERIFY(footer);
        source.rows[0] = 50;
        t->appendRows(0);
        flushDeletes();
        QVERIFY2(footer && t->footerView(0) == footer, "the footer was made again");
        QVERIFY(footer->isVisibleTo(t));
        QCOMPARE(shownY(footer), shownY(t->rowWidget({0, 49})) + source.height({0, 49}));

        source.footerBack = false;
        source.rows[0] = 70;
        t->appendRows(0);
        flushDeletes();
        QVERIFY(!footer);
        QCOMPARE(shownY(t->footerView(0)), shownY(t->rowWidget({0, 69})) + source.height({0, 69}));
    }

    void manySectionsBuildOnlyTheirNearViews()
    {
        Source source;
        source.rows = QList<int>(10000, 2);
        source.headerViews = true;
        TableView *t = table(&source, TableView::Grouped);
        auto labels = [t] {
            int n = 0;
            for (QLabel *l : t->findChildren<QLabel *>(QStringLiteral("sectionLabel")))
                n += l->isVisibleTo(t);
            return n;
        };
        QVERIFY2(labels() > 0 && labels() < 40, qPrintable(QString::number(labels())));
        QCOMPARE(t->headerView(0)->height(), 24);
        QCOMPARE(shownY(t->rowWidget({0, 0})), 24);

        QWidget *header = t->headerView(7000);
        QCOMPARE(qobject_cast<QLabel *>(header)->text(), QStringLiteral("组7000"));
        QCOMPARE(shownY(t->rowWidget({7000, 0})), shownY(header) + 24);
        QCOMPARE(shownY(t->footerView(7000)), shownY(t->rowWidget({7000, 1})) + 50);
        QCOMPARE(t->footerView(7000)->height(), 10);
        flushDeletes();
        QVERIFY2(labels() < 40, qPrintable(QString::number(labels())));
        tap(t->rowWidget({7000, 1}));
        QCOMPARE(source.selected, QList<IndexPath>({{7000, 1}}));
        verifyBuilt(t, source, 60);
    }

    void tableHeaderAndFooterFrameTheRows()
    {
        Source source;
        source.rows = {40};
        TableView *t = table(&source);
        auto *header = new QWidget;
        header->setFixedHeight(120);
        t->setTableHeaderView(header);
        auto *footer = new QLabel(QStringLiteral("没有更多了"));
        footer->setFixedHeight(44);
        t->setTableFooterView(footer);
        QCOMPARE(shownRect(header), QRect(0, 0, t->viewport()->width(), 120));
        QCOMPARE(shownY(t->headerView(0)), 120);
        t->scrollToRow({0, 39});
        QCOMPARE(shownY(footer), shownY(t->rowWidget({0, 39})) + 50 + 10);
        t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
        QCOMPARE(shownY(footer) + 44, t->viewport()->height());
        // A hidden footer takes no room.
        footer->hide();
        QCOMPARE(t->verticalScrollBar()->value(), t->verticalScrollBar()->maximum());
        QCOMPARE(shownY(t->rowWidget({0, 39})) + 50 + 10, t->viewport()->height());
    }

    // A standard cell's labels measure a plain text once: the sizes they give the cell's layout
    // are a QLabel's own, whatever the text, font, margins and alignment.
    void cellLabelsMeasureAsALabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QSize>("minimum");
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("latin") << QStringLiteral("Gulfstream G550 · 2026-10-03") << 16 << 0 << left << QSize();
        QTest::newRow("chinese") << QStringLiteral("会员记录 12 · 2026-10-03") << 15 << 0 << left << QSize();
        QTest::newRow("right to left") << QStringLiteral("رحلة خاصة إلى دبي") << 16 << 0 << left << QSize();
        QTest::newRow("two lines") << QStringLiteral("第一行\n第二行") << 12 << 0 << left << QSize();
        QTest::newRow("wider than 2000 px") << QStringLiteral("很长的文字").repeated(60) << 16 << 0 << left << QSize();
        QTest::newRow("margin, centred") << QStringLiteral("居中 centred") << 14 << 3 << int(Qt::AlignCenter) << QSize();
        QTest::newRow("right, bottom") << QStringLiteral("详情") << 15 << 0 << int(Qt::AlignRight | Qt::AlignBottom) << QSize();
        QTest::newRow("minimum size") << QStringLiteral("短") << 16 << 0 << left << QSize(80, 40);
        QTest::newRow("blank") << QStringLiteral("   ") << 16 << 0 << left << QSize();
    }
    void cellLabelsMeasureAsALabel()
    {
        QFETCH(QString, text);
        QFETCH(int, px);
        QFETCH(int, margin);
        QFETCH(int, alignment);
        QFETCH(QSize, minimum);
        TableViewCell cell(TableViewCell::Value1);
        for (QLabel *label : {cell.textLabel(), cell.detailTextLabel()}) {
            QLabel plain;
            for (QLabel *l : {label, &plain}) {
                QFont f = l->font();
                f.setPixelSize(px);
                l->setFont(f);
                l->setTextFormat(Qt::PlainText);
                l->setMargin(margin);
                l->setContentsMargins(1, 2, 3, 4);
                l->setAlignment(Qt::Alignment(alignment));
                if (minimum.isValid())
                    l->setMinimumSize(minimum);
                l->setText(QStringLiteral("an earlier text"));
                (void)l->sizeHint();
                l->setText(text);
            }
            QCOMPARE(label->sizeHint(), plain.sizeHint());
            QCOMPARE(label->minimumSizeHint(), plain.minimumSizeHint());
        }
    }
};

QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
