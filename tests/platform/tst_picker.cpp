// The picker wheel: whatever moves it (the mouse wheel, a drag, a fling, a tap), it comes to
// rest on a whole row, that row is the selected one, and it is the row reported.
#include "PickerHands.h"
#include "ScreenReader.h"
#include "TestEnv.h"

#include "PickerView.h"

#include <QListWidget>
#include <QTest>

using namespace vqtest;

namespace {

QStringList people(int count)
{
    QStringList rows;
    for (int n = 1; n <= count; ++n)
        rows.append(QStringLiteral("%1人").arg(n));
    return rows;
}

// Two columns whose rows the test changes between reloads, as a region picker's would.
class Regions final : public QObject, public platform::PickerViewDataSource
{
public:
    QList<QStringList> columns;
    int numberOfComponents(platform::PickerView *) override { return int(columns.size()); }
    int numberOfRowsInComponent(platform::PickerView *, int c) override { return int(columns.value(c).size()); }
    QString titleForRow(platform::PickerView *, int row, int c) override { return columns.value(c).value(row); }
};

enum class Hand { Wheel, Drag, Fling, Tap };

} // namespace

class TestPicker : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    platform::PickerView *picker = nullptr;
    QList<int> reported;

    platform::PickerView *openWheel(const QList<QStringList> &columns)
    {
        picker = new platform::PickerView(env->root());
        picker->setComponents(columns);
        picker->setGeometry(0, 200, 375, 216);
        picker->show();
        reported.clear();
        connect(picker, &platform::PickerView::didSelectRow, picker, [this](int row, int) { reported << row; });
        return picker;
    }

private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init() { env->reset(); }

    // The wheel starts on the 11th of 30 rows ("11人"); each hand then moves it once.
    void everyHandRestsOnTheRowItSelects_data()
    {
        QTest::addColumn<Hand>("hand");
        QTest::addColumn<int>("amount"); // notches, points dragged (negative: up), or the row tapped
        QTest::addColumn<int>("ms");     // how long a drag takes
        QTest::addColumn<int>("row");
        QTest::newRow("wheel, one notch") << Hand::Wheel << 1 << 0 << 11;
        QTest::newRow("wheel, several notches back") << Hand::Wheel << -4 << 0 << 6;
        QTest::newRow("wheel, past the first row") << Hand::Wheel << -15 << 0 << 0;
        QTest::newRow("wheel, past the last row") << Hand::Wheel << 25 << 0 << 29;
        QTest::newRow("drag, ending between rows nearer the next") << Hand::Drag << -60 << 1200 << 12;
        QTest::newRow("drag, ending between rows nearer the start") << Hand::Drag << -50 << 1200 << 11;
        QTest::newRow("drag, down past the first row") << Hand::Drag << 600 << 1200 << 0;
        QTest::newRow("drag, up past the last row") << Hand::Drag << -900 << 1200 << 29;
        QTest::newRow("fling up runs on") << Hand::Fling << -72 << 30 << 22;
        QTest::newRow("fling down past the first row") << Hand::Fling << 150 << 30 << 0;
        QTest::newRow("tap, a row above the band") << Hand::Tap << 8 << 0 << 8;
        QTest::newRow("tap, a row below the band") << Hand::Tap << 12 << 0 << 12;
        QTest::newRow("tap, the row in the band") << Hand::Tap << 10 << 0 << 10;
    }

    void everyHandRestsOnTheRowItSelects()
    {
        QFETCH(Hand, hand);
        QFETCH(int, amount);
        QFETCH(int, ms);
        QFETCH(int, row);
        openWheel({people(30)});
        picker->selectRow(10, 0);
        QCOMPARE(rowInBand(picker, 0), 10);
        switch (hand) {
        case Hand::Wheel:
            turnWheel(*env, picker, 0, amount);
            break;
        case Hand::Drag:
        case Hand::Fling:
            dragWheel(*env, picker, 0, amount, ms, hand == Hand::Fling ? 3 : 12);
            break;
        case Hand::Tap:
            tapWheelRow(*env, picker, 0, amount);
            break;
        }
        QCOMPARE(picker->selectedRow(0), row);
        QCOMPARE(rowInBand(picker, 0), row);
        QVERIFY(!reported.isEmpty());
        QCOMPARE(reported.last(), row);
        // No desktop selection box: the band is as white as the rest, left of its text.
        QListWidget *list = picker->column(0);
        const QImage shot = list->viewport()->grab().toImage();
        const QRect band = list->visualItemRect(list->item(row));
        QCOMPARE(shot.pixelColor(band.left() + 20, band.center().y()), QColor(Qt::white));
    }

    // A focused wheel turns by its keys as a list does: Up and Down by a row, PageUp and
    // PageDown by a page (the six rows it shows, less one), Home and End to either end. Each turn
    // rests in the band and is reported, and a reader hears the row chosen, once for each row
    // reached and nothing at either end, in the wheel named for what it chooses. From "10" of
    // the sixty minutes.
    void keysTurnAFocusedWheel_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("told"); // the rows a reader hears, in order
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << QList<int>{11};
        QTest::newRow("Up") << QList<int>{Qt::Key_Up} << QList<int>{9};
        QTest::newRow("PageDown twice") << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << QList<int>{15, 20};
        QTest::newRow("PageUp past the first row")
            << QList<int>{Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageUp} << QList<int>{5, 0};
        QTest::newRow("PageDown past the last row") << QList<int>(11, Qt::Key_PageDown)
                                                    << QList<int>{15, 20, 25, 30, 35, 40, 45, 50, 55, 59};
        QTest::newRow("End, End again, then Up") << QList<int>{Qt::Key_End, Qt::Key_End, Qt::Key_Up} << QList<int>{59, 58};
        QTest::newRow("Home, then Home again") << QList<int>{Qt::Key_Home, Qt::Key_Home} << QList<int>{0};
    }
    void keysTurnAFocusedWheel()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, told);
        QStringList minutes;
        for (int m = 0; m < 60; ++m)
            minutes.append(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        openWheel({minutes});
        picker->setComponentNames({QStringLiteral("分钟")});
        picker->selectRow(10, 0);
        QListWidget *list = picker->column(0);
        env->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env->window()));
        list->setFocus(Qt::TabFocusReason);
        ScreenReader reader;
        QCoreApplication::processEvents();
        QCOMPARE(readOut(list), QStringLiteral("List \"分钟\""));
        reader.take();
        for (int key : keys)
            QTest::keyClick(list, Qt::Key(key));
        env->advance(kWheelRestMs);
        QStringList expected;
        for (int row : told)
            expected.append(QStringLiteral("focus ListItem \"%1\" selected").arg(minutes.at(row)));
        QCOMPARE(reader.take({QStringLiteral("focus")}), expected);
        QCOMPARE(picker->selectedRow(0), told.last());
        QCOMPARE(rowInBand(picker, 0), told.last());
        QCOMPARE(reported.size(), told.size());
        QCOMPARE(reported.last(), told.last());
    }

    // A press stops a fling where it is; lifted in place on the band, the wheel still rests on a
    // whole row, the one it shows.
    void aPressStopsAFlingOnAWholeRow()
    {
        openWheel({people(30)});
        QListWidget *list = picker->column(0);
        QWidget *vp = list->viewport();
        const QPoint middle = vp->rect().center();
        const QPoint start = vp->mapToGlobal(middle);
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, middle);
        for (int i = 1; i <= 3; ++i) {
            env->advance(10);
            QTest::mouseMove(vp, vp->mapFromGlobal(start + QPoint(0, -40 * i)));
        }
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, vp->mapFromGlobal(start + QPoint(0, -120)));
        env->advance(50); // still running on
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, middle);
        env->advance(kWheelRestMs);
        QCOMPARE(rowInBand(picker, 0), picker->selectedRow(0));
        QCOMPARE(reported.last(), picker->selectedRow(0));
    }

    void selectingInCodeClampsAndIsNotReported()
    {
        openWheel({people(30), people(5)});
        picker->selectRow(99, 0);
        QCOMPARE(picker->selectedRow(0), 29);
        QCOMPARE(rowInBand(picker, 0), 29);
        picker->selectRow(-3, 1);
        QCOMPARE(picker->selectedRow(1), 0);
        // Animated, the row is selected at once and the wheel turns there over the clock.
        picker->selectRow(3, 0, true);
        QCOMPARE(picker->selectedRow(0), 3);
        QVERIFY(rowInBand(picker, 0) != 3);
        env->advance(kWheelRestMs);
        QCOMPARE(rowInBand(picker, 0), 3);
        QVERIFY(reported.isEmpty());
    }

    // Fewer rows keep a selection that still exists, else the last row; no rows select none.
    void newRowsKeepAValidSelection()
    {
        openWheel({people(30)});
        picker->selectRow(20, 0);
        picker->setRows(0, people(25));
        QCOMPARE(picker->selectedRow(0), 20);
        picker->setRows(0, people(5));
        QCOMPARE(picker->selectedRow(0), 4);
        QCOMPARE(rowInBand(picker, 0), 4);
        picker->setRows(0, {});
        QCOMPARE(picker->selectedRow(0), -1);
        picker->setRows(0, people(3));
        QCOMPARE(picker->selectedRow(0), 0);
        QCOMPARE(rowInBand(picker, 0), 0);
    }

    // One column reloads from the data source while the others keep their rows and selection.
    void aColumnReloadsOnItsOwn()
    {
        Regions regions;
        regions.columns = {{QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广东")},
                           {QStringLiteral("东城区"), QStringLiteral("西城区"), QStringLiteral("朝阳区"), QStringLiteral("海淀区")}};
        openWheel({});
        picker->setDataSource(&regions);
        QCOMPARE(picker->numberOfComponents(), 2);
        picker->selectRow(2, 0);
        picker->selectRow(3, 1);

        regions.columns[0][0] = QStringLiteral("天津"); // not reloaded: still shows 北京
        regions.columns[1] = {QStringLiteral("广州"), QStringLiteral("深圳")};
        picker->reloadComponent(1);
        QCOMPARE(picker->titleForRow(0, 0), QStringLiteral("北京"));
        QCOMPARE(picker->selectedRow(0), 2);
        QCOMPARE(picker->numberOfRows(1), 2);
        QCOMPARE(picker->titleForRow(1, 1), QStringLiteral("深圳"));
        QCOMPARE(picker->selectedRow(1), 1);
        QCOMPARE(rowInBand(picker, 1), 1);

        // The new rows turn like any others.
        picker->selectRow(0, 1);
        tapWheelRow(*env, picker, 1, 1);
        QCOMPARE(picker->selectedRow(1), 1);
        QCOMPARE(reported, QList<int>{1});

        picker->reloadAllComponents();
        QCOMPARE(picker->titleForRow(0, 0), QStringLiteral("天津"));
        QCOMPARE(picker->selectedRow(0), 2);
    }
};

QTEST_MAIN(TestPicker)
#include "tst_picker.moc"
