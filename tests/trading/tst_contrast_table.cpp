// The comparison table as a person uses it: the titles on the left, one column per aircraft
// under its pictures, both tables scrolling together, deleting a column, turning the phone;
// and the early two-aircraft comparison that only tests reach.
#include "ContrastKit.h"
#include "ScreenReader.h"

#include "Clock.h"
#include "TradingScreens.h"
#include "PickerView.h"
#include "VQNavigationController.h"
#include "VQPlaneContrastFormController.h"
#include "VQPlaneContrastViewController.h"
#include "VQScreenRoutes.h"
#include "TouchScrolling.h"
#include "VQThreePaxPriceLabel.h"

#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace vqtest;
using namespace contrastkit;

namespace {

class RecordingDelegate final : public QObject, public VQPlaneContrastDelegate
{
public:
    QList<QJsonArray> told;
    void didRemovePlaneContrastWithArray(const QJsonArray &remaining) override { told.append(remaining); }
};

QString labelText(QWidget *cell, int column = 0)
{
    if (auto *title = qobject_cast<VQPlaneLabelCell *>(cell))
        return title->threePaxPriceLabe->text();
    auto *row = qobject_cast<VQRightCell *>(cell);
    return row ? row->labelCells().value(column)->threePaxPriceLabe->text() : QStringLiteral("<no cell>");
}

int activeTimers(QObject *root)
{
    int n = 0;
    for (auto *t : root->findChildren<platform::Timer *>())
        n += t->isActive() && t->interval() == 10000 ? 1 : 0;
    return n;
}

} // namespace

class TestContrastTable : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    QPointer<VQPlaneContrastFormController> form;
    RecordingDelegate recorder;

    // A list of entries (a braced single entry would be taken for the list itself).
    void open(std::initializer_list<QJsonArray> entries)
    {
        QJsonArray compared;
        for (const QJsonArray &e : entries)
            compared.append(e);
        auto *screen = new VQPlaneContrastFormController;
        screen->setTitle(QStringLiteral("飞机对比"));
        screen->arrayM = compared;
        screen->delegate.set(&recorder);
        env->root()->presentViewController(new VQTESHUNavigationController(screen), true);
        QCoreApplication::processEvents();
        form = screen;
    }
    int leftY() const { return form->leftTableView->verticalScrollBar()->value(); }
    int rightY() const { return form->rightTableView->verticalScrollBar()->value(); }

private Q_SLOTS:
    void initTestCase()
    {
        env = std::make_unique<TestEnv>();
        registerTradingScreens();
    }
    void init()
    {
        env->reset();
        recorder.told.clear();
    }

    // Every title as it stands, blanks included; each aircraft's values by row, null fields
    // as "无", numbers as their decimal text; the "+" column reads "无" in every row.
    void titlesValuesAndThePlusColumn()
    {
        open({entry(11, QStringLiteral("B-8021"), 1), entry(12, QString())});
        const QStringList titles = {
            u"价格"_qs, u"机型"_qs, u"注册号"_qs, u"序列号"_qs, u"出厂日期"_qs, u"起降次数"_qs, u"品牌"_qs,
            u"客舱尺寸   (米)"_qs, u"行李舱尺寸(立方米)"_qs, u"航程           (千米)"_qs, u"载客量"_qs,
            u"最大业载   (千克)"_qs, u"发动机型号"_qs, u"入役时间"_qs, u"最近一次   定检时间"_qs,
            u"最近一次   定检项目"_qs, u"最近一次   定检机构"_qs, u"下一次        定检时间"_qs, u"下一次        定检项目"_qs,
        };
        QCOMPARE(form->leftTableView->numberOfRows(0), 19);
        QCOMPARE(form->rightTableView->numberOfRows(0), 19);
        for (int r = 0; r < 19; ++r) {
            QCOMPARE(labelText(form->leftTableView->cellForRow({0, r})), titles[r]);
            QCOMPARE(labelText(form->rightTableView->cellForRow({0, r}), 2), QStringLiteral("无"));
        }
        QCOMPARE(labelText(form->rightTableView->cellForRow({0, 2}), 0), QStringLiteral("B-8021"));
        QCOMPARE(labelText(form->rightTableView->cellForRow({0, 2}), 1), QStringLiteral("无"));
        QCOMPARE(labelText(form->rightTableView->cellForRow({0, 5}), 1), QStringLiteral("1212"));
        QCOMPARE(labelText(form->rightTableView->cellForRow({0, 9}), 0), QStringLiteral("11000"));
        QCOMPARE(labelText(form->rightTableView->cellForRow({0, 10}), 0), QStringLiteral("无"));
        // The header: registration over the pictures; an aircraft without pictures shows the placeholder.
        auto *head1 = find<VQPlaneContrastTwoCell>(form, QStringLiteral("planeContrastTwoCell1"));
        QCOMPARE(head1->modelLabel->text(), QStringLiteral("无"));
        QVERIFY(!head1->modelImage->pixmap().isNull());
        QVERIFY(find<VQAddPlaneContrastCell>(form, QStringLiteral("addPlaneContrastCell")));
        // The header's picture buttons say what they do.
        QCOMPARE(readOut(find<VQPlaneContrastTwoCell>(form, QStringLiteral("planeContrastTwoCell0"))->deleteButton),
                 QStringLiteral("Button \"删除B-8021\""));
        QCOMPARE(readOut(find<VQAddPlaneContrastCell>(form, QStringLiteral("addPlaneContrastCell"))->addButton),
                 QStringLiteral("Button \"添加对比机型\""));
    }

    // Each cell is read as the text it draws, and a cell given a new text (a column deleted)
    // reads and draws the new one: the cells draw their labels themselves.
    void cellsReadAndDrawTheirTexts()
    {
        open({entry(11, QStringLiteral("B-8021"), 1), entry(12, QString())});
        const auto drawnAs = [](VQPlaneLabelCell *cell, const QString &text) {
            VQPlaneLabelCell fresh;
            fresh.resize(cell->size());
            fresh.showText(text);
            fresh.setSelected(cell->isSelected());
            // A value cell is drawn by its row of cells, a title cell by itself.
            const bool inRow = qobject_cast<VQRightCell *>(cell->parentWidget()->parentWidget());
            const QImage shown = inRow ? cell->parentWidget()->grab(cell->geometry()).toImage() : cell->grab().toImage();
            return fresh.grab().toImage().convertToFormat(QImage::Format_RGB32) == shown.convertToFormat(QImage::Format_RGB32);
        };
        auto *title = qobject_cast<VQPlaneLabelCell *>(form->leftTableView->cellForRow({0, 2}));
        QCOMPARE(readOut(title), QStringLiteral("StaticText \"%1\"").arg(VQPlaneContrastFormController::rowTitles().at(2)));
        auto *values = qobject_cast<VQRightCell *>(form->rightTableView->cellForRow({0, 2}));
        VQPlaneLabelCell *first = values->labelCells().value(0);
        QCOMPARE(readOut(first), QStringLiteral("StaticText \"B-8021\""));
        QVERIFY(first->threePaxPriceLabe->isHidden() && first->baseView->isHidden());
        QVERIFY(drawnAs(first, u"B-8021"_qs));

        tap(find<VQPlaneContrastTwoCell>(form, QStringLiteral("planeContrastTwoCell0"))->deleteButton);
        flushDeletes();
        values = qobject_cast<VQRightCell *>(form->rightTableView->cellForRow({0, 2}));
        first = values->labelCells().value(0);
        QCOMPARE(readOut(first), QStringLiteral("StaticText \"无\""));
        QVERIFY(drawnAs(first, u"无"_qs));
    }

    // The titles are drawn in lines that keep a bracketed unit whole ("(千米)" on one line),
    // while the label keeps the title as it stands, blanks included.
    void titleLinesKeepUnitsWhole_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("range") << 9 << QStringList{u"航程"_qs, u"(千米)"_qs};
        QTest::newRow("cabin") << 7 << QStringList{u"客舱尺寸"_qs, u"(米)"_qs};
        QTest::newRow("hold, no blank") << 8 << QStringList{u"行李舱尺寸"_qs, u"(立方米)"_qs};
        QTest::newRow("payload") << 11 << QStringList{u"最大业载"_qs, u"(千克)"_qs};
        QTest::newRow("next check") << 17 << QStringList{u"下一次"_qs, u"定检时间"_qs};
        QTest::newRow("price") << 0 << QStringList{u"价格"_qs};
    }
    void titleLinesKeepUnitsWhole()
    {
        QFETCH(int, row);
        QFETCH(QStringList, lines);
        open({entry(1, u"B-1"_qs)});
        auto *cell = qobject_cast<VQPlaneLabelCell *>(form->leftTableView->cellForRow({0, row}));
        QVERIFY(cell);
        QCOMPARE(cell->threePaxPriceLabe->text(), VQPlaneContrastFormController::rowTitles().at(row));
        QCOMPARE(cell->threePaxPriceLabe->shownLines(), lines);
    }

    // A touch on a row, in either table, selects that row in both, visibly, without scrolling.
    void touchSelectsTheRowInBothTables_data()
    {
        QTest::addColumn<bool>("onTitles");
        QTest::newRow("values") << false;
        QTest::newRow("titles") << true;
    }
    void touchSelectsTheRowInBothTables()
    {
        QFETCH(bool, onTitles);
        open({entry(1, u"B-1"_qs), entry(2, u"B-2"_qs)});
        form->leftTableView->verticalScrollBar()->setValue(90);
        const auto selected = [this](int row) {
            auto *title = qobject_cast<VQPlaneLabelCell *>(form->leftTableView->cellForRow({0, row}));
            auto *values = qobject_cast<VQRightCell *>(form->rightTableView->cellForRow({0, row}));
            bool all = title->isSelected();
            for (VQPlaneLabelCell *v : values->labelCells())
                all = all && v->isSelected();
            return all;
        };
        const auto colourAt = [this](platform::TableView *t, int row) {
            QWidget *w = t->rowWidget({0, row});
            return w->grab().toImage().pixelColor(w->width() / 2, 3);
        };
        platform::TableView *touched = onTitles ? form->leftTableView.data() : form->rightTableView.data();
        const QColor before = colourAt(form->leftTableView, 4);
        tap(touched->rowWidget({0, 4}));
        QCOMPARE(form->selectedRow(), 4);
        QCOMPARE(leftY(), 90);
        QCOMPARE(rightY(), 90);
        QVERIFY(selected(4));
        QVERIFY(!selected(3));
        QVERIFY(colourAt(form->leftTableView, 4) != before);
        QCOMPARE(colourAt(form->rightTableView, 4), colourAt(form->leftTableView, 4));
        QCOMPARE(colourAt(form->leftTableView, 5), before);
        // Every value cell keeps its hairline frame on either ground.
        for (int row : {4, 5}) {
            auto *values = qobject_cast<VQRightCell *>(form->rightTableView->cellForRow({0, row}));
            const QImage shown = values->grab().toImage();
            for (VQPlaneLabelCell *cell : values->labelCells()) {
                const QPoint at = cell->mapTo(values, QPoint(0, 0));
                QVERIFY(shown.pixelColor(at + QPoint(0, cell->height() / 2)) != shown.pixelColor(at + QPoint(2, 3)));
            }
        }
        if (const QString dir = qEnvironmentVariable("VQ_LAYOUT_GRABS"); !dir.isEmpty() && onTitles) {
            env->advance(1000);
            env->window()->grab().save(dir + QStringLiteral("/contrastTable-selected.png"));
        }

        tap(touched->rowWidget({0, 6})); // another row: only that one
        QVERIFY(selected(6));
        QVERIFY(!selected(4));
        // A deleted column rebuilds the values; the selection stays on its row.
        tap(find<VQPlaneContrastTwoCell>(form, QStringLiteral("planeContrastTwoCell0"))->deleteButton);
        flushDeletes();
        QVERIFY(selected(6));
    }

    void widthsForFourAircraft()
    {
        open({entry(1, u"B-1"_qs), entry(2, u"B-2"_qs), entry(3, u"B-3"_qs), entry(4, u"B-4"_qs)});
        QCOMPARE(form->rightTableView->width(), 745);
        QCOMPARE(form->rightFormView->width(), 745);
        QCOMPARE(form->buttomScrollView->widget()->width(), 790);
        QCOMPARE(form->leftTableView->width(), 80);
        QCOMPARE(form->buttomScrollView->x(), 80);
        QCOMPARE(form->buttomScrollView->geometry().right(), form->width() - 1);
        // Sideways scrolling moves the value columns and their header, never the titles.
        form->buttomScrollView->horizontalScrollBar()->setValue(200);
        QCOMPARE(form->leftTableView->mapTo(form, QPoint(0, 0)), QPoint(0, 147));
        QCOMPARE(form->rightHeaderView->mapTo(form, QPoint(0, 0)), QPoint(80 - 200, 0));
    }

    // Each table follows the other's vertical offset; the header row stays where it is.
    void bothTablesScrollTogether()
    {
        open({entry(1, u"B-1"_qs), entry(2, u"B-2"_qs)});
        form->rightTableView->verticalScrollBar()->setValue(120);
        QCOMPARE(leftY(), 120);
        form->leftTableView->verticalScrollBar()->setValue(260);
        QCOMPARE(rightY(), 260);
        QCOMPARE(form->rightHeaderView->mapTo(form, QPoint(0, 0)).y(), 0);
        QCOMPARE(form->leftHeaderView->mapTo(form, QPoint(0, 0)).y(), 0);

        // By hand: an upward drag on the values scrolls both, a sideways one scrolls the columns.
        form->leftTableView->verticalScrollBar()->setValue(0);
        QWidget *row = form->rightTableView->rowWidget({0, 2});
        const auto drag = [](QWidget *w, QPoint from, QPoint by) {
            const QPoint start = w->mapToGlobal(from);
            QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
            for (int i = 1; i <= 5; ++i)
                QTest::mouseMove(w, w->mapFromGlobal(start + by * i / 5));
            QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->mapFromGlobal(start + by));
            QCoreApplication::processEvents();
        };
        drag(row, QPoint(60, 20), QPoint(2, -100));
        QCOMPARE(rightY(), 100);
        QCOMPARE(leftY(), 100);
        row = form->rightTableView->rowWidget({0, 4});
        drag(row, QPoint(200, 20), QPoint(-90, 3));
        QCOMPARE(form->buttomScrollView->horizontalScrollBar()->value(), 90);
        QCOMPARE(rightY(), 100);
    }

    // Deleting the middle of three columns: the other two keep their order, both tables are at
    // the top, the stored list loses exactly that aircraft (told by id, though two share the
    // missing registration) and keeps the one not compared, and the opener is told.
    void deletingTheMiddleColumn()
    {
        const QJsonArray a = entry(21, QString(), 2), b = entry(22, QString(), 3), c = entry(23, u"B-23"_qs),
                         d = entry(24, u"B-24"_qs);
        seed({a, b, c, d});
        open({a, b, c});
        QCOMPARE(activeTimers(form), 2);
        form->leftTableView->verticalScrollBar()->setValue(200);
        QCOMPARE(rightY(), 200);

        tap(find<VQPlaneContrastTwoCell>(form, QStringLiteral("planeContrastTwoCell1"))->deleteButton);
        flushDeletes();
        QCOMPARE(ids(form->arrayM), (QList<qint64>{21, 23}));
        QCOMPARE(ids(PlaneContrast::stored()), (QList<qint64>{21, 23, 24}));
        QCOMPARE(recorder.told.size(), 1);
        QCOMPARE(ids(recorder.told.first()), (QList<qint64>{21, 23}));
        QCOMPARE(leftY(), 0);
        QCOMPARE(rightY(), 0);
        QCOMPARE(form->rightFormView->width(), 3 * 145 + 20);
        QCOMPARE(find<VQPlaneContrastTwoCell>(form, QStringLiteral("planeContrastTwoCell1"))->modelLabel->text(),
                 QStringLiteral("B-23"));
        QCOMPARE(labelText(form->rightTableView->cellForRow({0, 1}), 1), QStringLiteral("机型23"));
        // The deleted column's carousel went with it: one timer left, for the first column.
        QCOMPARE(activeTimers(form), 1);

        // Every column gone: titles, the "+" column and "无" everywhere; the stored list kept
        // only the aircraft that was never compared.
        for (int i = 0; i < 2; ++i) {
            tap(find<VQPlaneContrastTwoCell>(form, QStringLiteral("planeContrastTwoCell0"))->deleteButton);
            flushDeletes();
        }
        QVERIFY(form->arrayM.isEmpty());
        QCOMPARE(ids(PlaneContrast::stored()), (QList<qint64>{24}));
        QCOMPARE(labelText(form->rightTableView->cellForRow({0, 7}), 0), QStringLiteral("无"));
        QCOMPARE(activeTimers(form), 0);
    }

    // The table keeps every row built: scrolling from the top to the bottom and back, upright
    // and turned, only moves rows, it never builds or refills one.
    void scrollingBuildsNoRows()
    {
        open({entry(1, u"B-1"_qs), entry(2, u"B-2"_qs), entry(3, u"B-3"_qs), entry(4, u"B-4"_qs)});
        QList<QPointer<QWidget>> cells;
        for (platform::TableView *t : {form->leftTableView.data(), form->rightTableView.data()}) {
            QCOMPARE(t->indexPathsForBuiltRows().size(), 19);
            for (int r = 0; r < 19; ++r)
                cells.append(t->cellForRow({0, r}));
        }
        const QString lastTitle = labelText(form->leftTableView->cellForRow({0, 18}));
        form->leftTableView->verticalScrollBar()->setValue(0);
        auto *w = env->window();
        for (Qt::ScreenOrientation o : {Qt::PortraitOrientation, Qt::LandscapeOrientation}) {
            w->setDeviceOrientation(o);
            QCoreApplication::processEvents();
            QScrollBar *bar = form->rightTableView->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);
            for (int y = 0; y <= bar->maximum(); y += 7)
                bar->setValue(y);
            bar->setValue(bar->maximum());
            QCOMPARE(leftY(), bar->maximum());
            for (int y = bar->maximum(); y >= 0; y -= 7)
                bar->setValue(y);
            qsizetype i = 0;
            for (platform::TableView *t : {form->leftTableView.data(), form->rightTableView.data()}) {
                for (int r = 0; r < 19; ++r, ++i)
                    QCOMPARE(t->cellForRow({0, r}), cells.at(i).data());
            }
        }
        w->setDeviceOrientation(Qt::PortraitOrientation);
        QCOMPARE(labelText(form->leftTableView->cellForRow({0, 18})), lastTitle);
        QCOMPARE(labelText(form->rightTableView->cellForRow({0, 1}), 3), QStringLiteral("机型4"));
    }

    // Scrolled a few points at a time, as a finger drags, with the scroll bar sliding over the
    // titles (or along the columns' foot): the screen shows at every step what a full paint of
    // the window shows, and a step repaints only the title cells at the bar's two ends and the
    // one coming into view (three to five), not every title the bar lies over (seven to nine).
    void aScrollRepaintsOnlyWhatChanges()
    {
        open({entry(1, u"B-1"_qs), entry(2, u"B-2"_qs), entry(3, u"B-3"_qs), entry(4, u"B-4"_qs)});
        env->advance(VQPlaneContrastFormController::kHintMs);
        flushDeletes();
        QWidget *window = env->window();
        const auto screenShowsThePaint = [window] {
            QCoreApplication::processEvents();
            const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            return shown == window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        struct PaintCounter : QObject
        {
            int painted = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                painted += e->type() == QEvent::Paint;
                return false;
            }
        } titles;
        for (int r = 0; r < 19; ++r)
            form->leftTableView->cellForRow({0, r})->installEventFilter(&titles);
        QScrollBar *bar = form->rightTableView->verticalScrollBar();
        bar->setValue(4); // the bar shows, over all it covers
        QVERIFY(screenShowsThePaint());
        for (int step : {4, 4, 4, 1, 7, 13, 4, 4, -4, -9, 4, 30, 4}) {
            titles.painted = 0;
            bar->setValue(bar->value() + step);
            QCoreApplication::processEvents();
            QVERIFY(platform::scrollIndicator(form->leftTableView));
            QVERIFY2(titles.painted <= 5, qPrintable(QStringLiteral("%1 title cells painted on a step of %2").arg(titles.painted).arg(step)));
            QVERIFY2(screenShowsThePaint(), qPrintable(QStringLiteral("after a step of %1 to %2").arg(step).arg(bar->value())));
        }
        // Sideways, with the bar along the foot of the columns.
        QScrollBar *across = form->buttomScrollView->horizontalScrollBar();
        for (int step : {4, 4, 1, 9, 30, -4, 4}) {
            across->setValue(across->value() + step);
            QVERIFY(platform::scrollIndicator(form->buttomScrollView));
            QVERIFY2(screenShowsThePaint(), qPrintable(QStringLiteral("after a step of %1 to %2 across").arg(step).arg(across->value())));
        }
    }

    void carouselTurnsEveryTenSeconds()
    {
        open({entry(31, u"B-31"_qs, 3)});
        auto *head = find<VQPlaneContrastTwoCell>(form, QStringLiteral("planeContrastTwoCell0"));
        QVERIFY(head->imagePageControl());
        QCOMPARE(head->imagePageControl()->numberOfPages(), 3);
        env->advance(10000);
        QCOMPARE(head->imagePageControl()->currentPage(), 1);
        env->advance(20000);
        QCOMPARE(head->imagePageControl()->currentPage(), 0);
    }

    // Upright the value table is the screen's height less 64, on its side less 44; turning
    // applies the new height at once, and back.
    void turningThePhone()
    {
        open({entry(1, u"B-1"_qs), entry(2, u"B-2"_qs)});
        platform::Window *w = env->window();
        QCOMPARE(form->rightFormView->height(), 667 - 64);
        if (const QString dir = qEnvironmentVariable("VQ_LAYOUT_GRABS"); !dir.isEmpty()) {
            env->advance(1000);
            w->grab().save(dir + QStringLiteral("/contrastTable-portrait.png"));
        }
        QCOMPARE(form->leftTableView->height(), form->rightTableView->height());
        w->setDeviceOrientation(Qt::LandscapeOrientation);
        QCOMPARE(w->size(), QSize(667, 375));
        QCOMPARE(form->width(), 667);
        QCOMPARE(form->rightFormView->height(), 375 - 44);
        QCOMPARE(form->rightTableView->height(), 375 - 44 - 147);
        QCOMPARE(form->buttomScrollView->width(), 667 - 80);
        if (const QString dir = qEnvironmentVariable("VQ_LAYOUT_GRABS"); !dir.isEmpty()) {
            env->advance(1000);
            w->grab().save(dir + QStringLiteral("/contrastTable-landscape.png"));
        }
        w->setDeviceOrientation(Qt::PortraitOrientation);
        QCOMPARE(w->size(), QSize(375, 667));
        QCOMPARE(form->rightFormView->height(), 667 - 64);

        // The portrait-only stack below keeps its size while the table is turned, and the
        // window turns back when the table goes.
        w->setDeviceOrientation(Qt::LandscapeOrientation);
        QCOMPARE(env->nav()->size(), QSize(375, 667));
        tap(form->leftButton);
        QVERIFY(!w->topPresented());
        QCOMPARE(w->size(), QSize(375, 667));
    }

    // Turned, the first aircraft stands beside the titles, however far the columns were
    // scrolled, and the columns reach the right edge: few of them widen to fill the screen,
    // many keep 145 and scroll. Turned back, the columns are 145 again.
    void landscapeShowsTheFirstColumnAndNoBand_data()
    {
        QTest::addColumn<int>("aircraft");
        QTest::addColumn<int>("turnedWidth");
        QTest::newRow("one") << 1 << (667 - 80) / 2;
        QTest::newRow("two") << 2 << (667 - 80) / 3;
        QTest::newRow("four") << 4 << 145;
    }
    void landscapeShowsTheFirstColumnAndNoBand()
    {
        QFETCH(int, aircraft);
        QFETCH(int, turnedWidth);
        QList<QJsonArray> list;
        for (int i = 1; i <= aircraft; ++i)
            list.append(entry(i, QStringLiteral("B-%1").arg(i)));
        QJsonArray compared;
        for (const QJsonArray &e : list)
            compared.append(e);
        open({});
        form->arrayM = compared;
        form->refreshData();
        flushDeletes();
        form->leftTableView->verticalScrollBar()->setValue(100);
        form->buttomScrollView->horizontalScrollBar()->setValue(10000); // as far right as it goes
        platform::Window *w = env->window();
        w->setDeviceOrientation(Qt::LandscapeOrientation);
        QCoreApplication::processEvents();
        flushDeletes();
        QCOMPARE(form->columnWidth(), turnedWidth);
        auto *first = find<VQPlaneContrastTwoCell>(form, QStringLiteral("planeContrastTwoCell0"));
        QCOMPARE(first->mapTo(form, QPoint(0, 0)), QPoint(80, 0));
        QCOMPARE(first->width(), turnedWidth);
        QCOMPARE(leftY(), 100);
        QCOMPARE(rightY(), 100);
        // Scrolled to its end, the last column ("+") ends at most the table's margin before the edge.
        QScrollBar *side = form->buttomScrollView->horizontalScrollBar();
        side->setValue(side->maximum());
        auto *plus = find<VQAddPlaneContrastCell>(form, QStringLiteral("addPlaneContrastCell"));
        const int plusRight = plus->mapTo(form, QPoint(plus->width(), 0)).x();
        QVERIFY2(form->width() - plusRight <= (turnedWidth == 145 ? 65 : aircraft + 1), qPrintable(QString::number(plusRight)));
        QCOMPARE(labelText(form->rightTableView->cellForRow({0, 1}), 0), QStringLiteral("机型1"));
        QCOMPARE(form->rightTableView->cellForRow({0, 1})->findChild<VQPlaneLabelCell *>(QStringLiteral("valueCell0"))->width(),
                 turnedWidth);
        if (const QString dir = qEnvironmentVariable("VQ_LAYOUT_GRABS"); !dir.isEmpty()) {
            side->setValue(0);
            env->advance(1000);
            w->grab().save(dir + QStringLiteral("/contrastTable-landscape-%1.png").arg(aircraft));
        }
        w->setDeviceOrientation(Qt::PortraitOrientation);
        QCoreApplication::processEvents();
        flushDeletes();
        QCOMPARE(form->columnWidth(), 145);
        QCOMPARE(form->rightFormView->width(), (aircraft + 1) * 145 + 20);
    }

    void hintGoesAfterOneSecond()
    {
        open({entry(1, u"B-1"_qs)});
        QVERIFY(form->imgView && form->imgView->isVisible());
        QCOMPARE(form->imgView->size(), QSize(100, 80));
        env->advance(999);
        QVERIFY(form->imgView);
        env->advance(1);
        flushDeletes();
        QVERIFY(!form->imgView);
        QVERIFY(!find<QLabel>(form, QStringLiteral("imgView")));
    }

    void backAndPlusBothLeave_data()
    {
        QTest::addColumn<bool>("plus");
        QTest::newRow("back") << false;
        QTest::newRow("plus") << true;
    }
    void backAndPlusBothLeave()
    {
        QFETCH(bool, plus);
        open({entry(1, u"B-1"_qs)});
        QVERIFY(env->window()->topPresented());
        tap(plus ? find<QPushButton>(form, QStringLiteral("addPlaneContrast")) : static_cast<QWidget *>(form->leftButton));
        QVERIFY(!env->window()->topPresented());
        flushDeletes();
        QVERIFY(!form);
        QVERIFY(recorder.told.isEmpty());
    }

    // The early two-aircraft screen: 21 rows, the picture row's height from the screen's width,
    // and the second aircraft's inspection rows empty.
    void prototypeComparison()
    {
        auto *screen = qobject_cast<VQPlaneContrastViewController *>(
            VQScreenRoutes::create(QStringLiteral("VQPlaneContrastViewController")));
        QVERIFY(screen);
        env->push(screen);
        QCOMPARE(screen->tableView->numberOfRows(0), 21);
        QCOMPARE(VQPlaneContrastViewController::imageRowHeight(320), 108);
        QCOMPARE(screen->tableView->rowWidget({0, 0})->height(), VQPlaneContrastViewController::imageRowHeight(375));
        QCOMPARE(screen->tableView->rowWidget({0, 1})->height(), 30);
        QCOMPARE(screen->tableView->rowWidget({0, 2})->height(), 20);
        auto row = [&](int r) { return static_cast<VQPlaneContrastCell *>(screen->tableView->cellForRow({0, r})); };
        QCOMPARE(row(1)->itemTitle->text(), QStringLiteral("价格"));
        QVERIFY(qobject_cast<VQPlaneContrastPriceCell *>(row(1)));
        QCOMPARE(row(2)->itemTitle->text(), QStringLiteral("机型"));
        QCOMPARE(row(20)->itemTitle->text(), QStringLiteral("下一次定检项目"));
        for (int r = 1; r <= 20; ++r) {
            QVERIFY(!row(r)->fContentLabel->text().isEmpty());
            QCOMPARE(row(r)->sContentLabel->text().isEmpty(), r >= 16);
        }
        QCOMPARE(row(16)->itemTitle->text(), QStringLiteral("最近一次定检时间"));
    }

    void prototypeSideViews()
    {
        auto *holder = new platform::ViewController;
        env->push(holder);
        auto *left = new VQPlaneContrastLeftView(holder);
        left->arrayKL = {u"价格"_qs, u"机型"_qs, u"注册号"_qs};
        left->setGeometry(0, 0, 100, 400);
        auto *right = new VQPlaneContrastRightView(holder);
        right->arrayKS = {u"A"_qs, u"B"_qs, u"C"_qs};
        right->num = 2;
        right->setGeometry(100, 0, 275, 400);
        left->show();
        right->show();
        QCOMPARE(left->tableView->numberOfRows(0), 3);
        QCOMPARE(right->tableView->numberOfRows(0), 2);
        QCOMPARE(labelText(left->tableView->cellForRow({0, 2})), QStringLiteral("注册号"));
        QCOMPARE(labelText(right->tableView->cellForRow({0, 1})), QStringLiteral("B"));
        QCOMPARE(left->tableView->headerView(0)->height(), 167);
    }
};

QTEST_MAIN(TestContrastTable)
#include "tst_contrast_table.moc"
