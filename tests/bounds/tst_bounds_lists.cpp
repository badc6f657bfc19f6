// Lists a hostile reply makes long: a list takes at most the page it asked for, and a list
// asked for without a page size is shown by a table that builds only the rows that show.
// Each case: 100,000 rows, answered under 200 MB, laying out the texts of what shows only.
#include "Cost.h"
#include "ServerEnv.h"
#include "TableView.h"
#include "TestEnv.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQCharterPlaneFooterView.h"
#include "VQEvaluateViewController.h"
#include "VQEvaluateViews.h"
#include "VQOrderKinds.h"
#include "VQOrderScreens.h"
#include "zrAllTools.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QtMath>

using namespace vqtest;

namespace {
const QString kTypes = QStringLiteral("common/query_salesplanemdl_list");
const QString kHistory = QStringLiteral("member/query_charterorder_list");
const QString kItems = QStringLiteral("member/query_evaluationitem_list");
const QString kStored = QStringLiteral("member/query_evaluationitem");

QJsonObject page(const QJsonArray &list)
{
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), list.size()}};
}

QJsonArray planeTypes(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{QStringLiteral("salesPlaneMdlId"), i},
                             {QStringLiteral("salesPlaneMdlName"), QStringLiteral("机型%1").arg(i)},
                             {QStringLiteral("paxCapacity"), QStringLiteral("12人")},
                             {QStringLiteral("maxPaxCapacity"), 12}});
    return a;
}

QJsonArray charterOrders(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{QStringLiteral("id"), i}, {QStringLiteral("legs"), QStringLiteral("北京-三亚 %1").arg(i)}});
    return a;
}

// Names of six ideographs from a fixed generator: distinct, with few pairs of neighbours in
// common, the first ones the same whatever the count.
QStringList itemNames(int n)
{
    QRandomGenerator pick(45);
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString name;
        for (int k = 0; k < 6; ++k)
            name += QChar(char16_t(0x4E00 + pick.bounded(0x9FA6 - 0x4E00)));
        names.append(name);
    }
    return names;
}

QJsonArray evaluationItems(const QStringList &names, bool stars)
{
    QJsonArray a;
    for (int i = 0; i < names.size(); ++i) {
        QJsonObject item{{QStringLiteral("id"), i}, {QStringLiteral("evaluationItem"), names.at(i)}};
        if (stars)
            item.insert(QStringLiteral("star"), i % 6);
        a.append(item);
    }
    return a;
}

class Opener final : public VQBaseViewController, public VQEvaluateViewControllerDelegate
{
};
} // namespace

class TestBoundsLists : public QObject, public ServerFixture
{
    Q_OBJECT

    struct Opened
    {
        qint64 texts = 0;
        qint64 lookedUp = 0;
        int column = 0;
    };
    // Whatever is due (a paint, a deletion) done, so that a count sees one screen's work.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // The evaluation screen opened on these names, with what it took to show them.
    void open(const QStringList &names, Opened &opened)
    {
        server->replyOk(kItems, evaluationItems(names, false));
        auto *opener = new Opener;
        env->push(opener);
        settle();
        CostMeter cost;
        zrAllTools::pushToEvaluateViewControllerWithViewController(opener, OrderKind::Ferry, QJsonValue(7), true);
        auto *e = qobject_cast<VQEvaluateViewController *>(top(*env));
        QVERIFY(e);
        QTRY_VERIFY_WITH_TIMEOUT(e->tableView->isVisible(), 20000);
        settle(); // painted
        opened.texts = cost.textsShaped();
        opened.lookedUp = cost.charactersLookedUp();
        opened.column = qobject_cast<VQEvaluateStarCell *>(e->tableView->cellForRow({0, 0}))->tLabel->width();
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        logIn();
    }

    // The aircraft types asked for one page of 200: the chooser holds that many entries
    // whatever the server sends, one widget each.
    void aircraftTypesTakeOnePage_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("shown");
        QTest::newRow("a page") << 3 << 3;
        QTest::newRow("one past the page") << 201 << 200;
        QTest::newRow("100,000 types") << 100000 << 200;
    }
    void aircraftTypesTakeOnePage()
    {
        QFETCH(int, sent);
        QFETCH(int, shown);
        server->replyOk(kTypes, page(planeTypes(sent)));
        CostMeter cost;
        auto *footer = new VQCharterPlaneFooterView;
        footer->resize(375, 300);
        auto *holder = new VQBaseViewController;
        footer->setParent(holder);
        env->push(holder);
        footer->initView();
        QTRY_COMPARE_WITH_TIMEOUT(footer->optionViews().size(), shown, 20000);
        VQ_VERIFY_CHEAP(cost, 200);
        QCOMPARE(server->last(kTypes).json.value(QStringLiteral("pageSize")).toInt(), VQCharterPlaneFooterView::kPageSize);
        QCOMPARE(footer->planeTypeArray.size(), shown);
        QCOMPARE(footer->optionViews().last()->textLabel->text(), QStringLiteral("机型%1 12人").arg(shown - 1));
    }

    // Earlier charter orders: one page of 1000 asked for, at most 1000 listed.
    void earlierOrdersTakeOnePage_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("shown");
        QTest::newRow("one past the page") << 1001 << 1000;
        QTest::newRow("100,000 orders") << 100000 << 1000;
    }
    void earlierOrdersTakeOnePage()
    {
        QFETCH(int, sent);
        QFETCH(int, shown);
        server->replyOk(kHistory, page(charterOrders(sent)));
        CostMeter cost;
        auto *history = new VQCharterHistoryLegsViewController;
        env->push(history);
        QTRY_VERIFY_WITH_TIMEOUT(history->tableView->isVisible(), 20000);
        QCOMPARE(history->tableView->numberOfRows(0), shown);
        VQ_VERIFY_CHEAP(cost, 200);
        QCOMPARE(server->last(kHistory).json.value(QStringLiteral("pageSize")).toInt(),
                 VQCharterHistoryLegsViewController::kPageSize);
        QVERIFY(history->tableView->indexPathsForBuiltRows().size() < 40);
        auto *last = qobject_cast<VQCharterHistoryCell *>(history->tableView->cellForRow({0, shown - 1}));
        QCOMPARE(last->teLabel->text(), QStringLiteral("北京-三亚 %1").arg(shown - 1));
    }

    // The evaluation items come without a page size: every item is a row, and only the rows
    // on screen are built, in either mode; the name column, as wide as the widest name, lays
    // out no text per item, however little the names have in common. A row built again shows
    // the stars given to it.
    void evaluationItemsBuildOnlyWhatShows_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("count");
        QTest::newRow("write, 10,000 items") << true << 10000;
        QTest::newRow("write, 100,000 items") << true << 100000;
        QTest::newRow("read, 100,000 items") << false << 100000;
    }
    void evaluationItemsBuildOnlyWhatShows()
    {
        QFETCH(bool, write);
        QFETCH(int, count);
        const QStringList names = itemNames(count);
        if (write)
            server->replyOk(kItems, evaluationItems(names, false));
        else
            server->replyOk(kStored, QJsonObject{{QStringLiteral("satisfaction"), 10},
                                                 {QStringLiteral("content"), QStringLiteral("很好")},
                                                 {QStringLiteral("evaluationItemList"), evaluationItems(names, true)}});
        auto *opener = new Opener;
        env->push(opener);
        CostMeter cost;
        zrAllTools::pushToEvaluateViewControllerWithViewController(opener, OrderKind::Ferry, QJsonValue(7), write);
        auto *e = qobject_cast<VQEvaluateViewController *>(top(*env));
        QVERIFY(e);
        QTRY_VERIFY_WITH_TIMEOUT(e->tableView->isVisible(), 20000);
        QCOMPARE(e->tableView->numberOfRows(0), count);
        VQ_VERIFY_CHEAP(cost, 200);
        QVERIFY(e->tableView->height() <= e->height());
        QVERIFY(e->tableView->indexPathsForBuiltRows().size() < 60);

        // The last row, reached as a person would, by scrolling the screen.
        auto cell = [&] { return qobject_cast<VQEvaluateStarCell *>(e->tableView->cellForRow({0, count - 1})); };
        QCOMPARE(cell()->tLabel->text(), names.last());
        QVERIFY(e->tableView->indexPathsForBuiltRows().size() < 60);
        // The table stands where the screen is scrolled to, inside the content.
        const int scrolled = e->superScrollView->verticalScrollBar()->value();
        QVERIFY(e->tableView->y() <= scrolled && e->tableView->geometry().bottom() >= scrolled);
        QVERIFY(e->tableView->geometry().bottom() < e->scrollContentView->height());
        const int lit = write ? 5 : (count - 1) % 6;
        QCOMPARE(cell()->starView->litCount(), lit);
        if (write) {
            tap(cell()->starView->sSButton); // two stars
            QCOMPARE(cell()->starView->litCount(), 2);
            e->tableView->cellForRow({0, 0}); // away, and back: the row is built again
            QCOMPARE(cell()->starView->litCount(), 2);
            QCOMPARE(e->evlauteStarArray().at(count - 1).toObject(), (QJsonObject{{QStringLiteral("evaluationItemId"), count - 1}, {QStringLiteral("star"), 2}}));
        }
    }

    // The name column costs as much for 100,000 names as for 10,000: the same texts laid out,
    // and not twice the characters looked up in a font (each character once, not each
    // character of each name), with the column as wide as the widest name all the same.
    void evaluationNameColumnCostsTheSameForAnyLength()
    {
        const QStringList names = itemNames(100000);
        const QFontMetricsF metrics(VQEvaluateStarCell(0).tLabel->font());
        Opened few, many;
        open(names.first(100), few); // fonts and screens met once, outside the counts
        open(names.first(10000), few);
        open(names, many);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(many.texts, few.texts);
        QVERIFY2(many.lookedUp < 2 * few.lookedUp, qPrintable(QStringLiteral("%1 characters looked up for 10,000 names, %2 for 100,000").arg(few.lookedUp).arg(many.lookedUp)));
        qreal widest = 0;
        for (qsizetype i = 0; i < names.size(); ++i) {
            widest = qMax(widest, metrics.horizontalAdvance(names.at(i)));
            if (i == 9999)
                QCOMPARE(few.column, qCeil(widest));
        }
        QCOMPARE(many.column, qCeil(widest));
    }
};

QTEST_MAIN(TestBoundsLists)
#include "tst_bounds_lists.moc"
