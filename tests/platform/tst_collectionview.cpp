// The grid view over long lists: two columns placed by the insets and spacings, only the
// items near the screen built, cells reused as it scrolls, any item reachable and tappable,
// and a reload with fewer items letting go of the ones past the end.
#include "TestEnv.h"

#include "CollectionView.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace vqtest;
using platform::CollectionView;

namespace {

class Source : public platform::CollectionViewSource
{
public:
    int count = 10000;
    bool reuse = true;
    int cellsMade = 0;
    QList<int> selected;

    int numberOfItems(CollectionView *) override { return count; }
    QWidget *cellForItem(CollectionView *grid, int item) override
    {
        QLabel *cell = nullptr;
        if (reuse)
            cell = qobject_cast<QLabel *>(grid->dequeueReusableCell(QStringLiteral("item")));
        if (!cell) {
            cell = new QLabel;
            ++cellsMade;
            if (reuse)
                CollectionView::setReuseIdentifier(cell, QStringLiteral("item"));
        }
        cell->setText(QStringLiteral("商品%1").arg(item));
        return cell;
    }
    void didSelectItem(CollectionView *, int item) override { selected.append(item); }
};

// A finger put down, moved in steps and lifted, as a person scrolls.
void drag(QWidget *w, QPoint from, QPoint by)
{
    const QPoint start = w->mapToGlobal(from);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 5;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(w, w->mapFromGlobal(start + by * i / steps));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->mapFromGlobal(start + by));
    QCoreApplication::processEvents();
}

QString textOf(CollectionView *grid, int item)
{
    auto *label = qobject_cast<QLabel *>(grid->cellForItem(item));
    return label ? label->text() : QString();
}

} // namespace

class TestCollectionView : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<CollectionView> grid;
    Source source;

    void makeGrid(bool withHeader = false)
    {
        grid = std::make_unique<CollectionView>(env->window());
        grid->setGeometry(0, 0, 375, 600);
        grid->setItemSize(QSize(172, 200));
        grid->setSectionInset(QMargins(10, 10, 10, 10));
        grid->setMinimumLineSpacing(10);
        grid->setMinimumInteritemSpacing(0);
        if (withHeader) {
            auto *header = new QLabel(QStringLiteral("头部"));
            header->resize(375, 150);
            grid->setHeaderView(header);
        }
        grid->setSource(&source);
        grid->show();
        grid->reloadData();
    }

private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void init()
    {
        env->reset();
        source = Source();
    }
    void cleanup() { grid.reset(); }

    void placesTwoColumns()
    {
        makeGrid(true);
        QCOMPARE(grid->columns(), 2);
        QCOMPARE(grid->itemRect(0), QRect(10, 160, 172, 200));
        QCOMPARE(grid->itemRect(1), QRect(193, 160, 172, 200)); // what the width leaves is shared out
        QCOMPARE(grid->itemRect(2), QRect(10, 370, 172, 200));
        QCOMPARE(grid->contentHeight(), 150 + 10 + 5000 * 210 - 10 + 10);
        QCOMPARE(grid->itemWidget(1)->geometry().right(), 364); // within the width, 10 to spare
    }

    // 10,000 items: only what is near the screen is built; scrolling to the end reuses the
    // first cells instead of making new ones.
    void buildsOnlyWhatShowsAndReuses()
    {
        makeGrid();
        const QList<int> first = grid->indexesForBuiltItems();
        QVERIFY(!first.isEmpty());
        QCOMPARE(first.first(), 0);
        // A screen of 600 points and half a screen above and below hold at most 8 rows of 2.
        QVERIFY(first.size() <= 16);
        QScrollBar *bar = grid->verticalScrollBar();
        for (int y = 0; y <= bar->maximum(); y += 997)
            bar->setValue(y);
        bar->setValue(bar->maximum());
        QVERIFY(grid->indexesForBuiltItems().contains(9999));
        QVERIFY(grid->indexesForBuiltItems().size() <= 16);
        // Scrolling through 10,000 items made no more cells than one reach holds.
        QVERIFY2(source.cellsMade <= 16, qPrintable(QString::number(source.cellsMade)));
        QCOMPARE(textOf(grid.get(), 9998), QStringLiteral("商品9998"));
        // Back at the top, the reused cells show their new items.
        QCOMPARE(textOf(grid.get(), 1), QStringLiteral("商品1"));
    }

    // Cells without a reuse identifier are made afresh and the old ones deleted.
    void withoutReuseCellsGo()
    {
        source.reuse = false;
        makeGrid();
        QPointer<QWidget> firstCell = grid->cellForItem(0);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        flushDeletes();
        QVERIFY(!firstCell);
    }

    void tapSelectsAndDragDoesNot()
    {
        makeGrid();
        tap(grid->itemWidget(5000));
        QCOMPARE(source.selected, QList<int>{5000});
        grid->verticalScrollBar()->setValue(0);
        drag(grid->itemWidget(3), QPoint(80, 100), QPoint(4, -200));
        QVERIFY(grid->verticalScrollBar()->value() > 100); // the drag scrolled the grid
        QCOMPARE(source.selected, QList<int>{5000});       // and chose nothing
    }

    void reloadWithFewerItems()
    {
        makeGrid();
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        source.count = 3;
        grid->reloadData();
        QCOMPARE(grid->indexesForBuiltItems(), (QList<int>{0, 1, 2}));
        QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
        QVERIFY(!grid->itemWidget(3));
        source.count = 0;
        grid->reloadData();
        QVERIFY(grid->indexesForBuiltItems().isEmpty());
    }
};

QTEST_MAIN(TestCollectionView)
#include "tst_collectionview.moc"
