// Delivery addresses a hostile reply makes long: the list and a save answered with 100,000
// addresses, each reply under 200 MB. The client keeps the first
// addresses of such a reply and skips the rest unread; only the rows on screen are built.
#include "Cost.h"
#include "MallKit.h"
#include "ServerEnv.h"
#include "StandInServer.h"
#include "TableView.h"
#include "TestEnv.h"
#include "VQThreeTierCitiesView.h"
#include "VQDownloadManager.h"
#include "VQNewAddressController.h"
#include "VQShippingAddressController.h"

#include <QJsonArray>
#include <QTest>

using namespace vqtest;

namespace {
// The first address is the default one.
QJsonArray addresses(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(address(i + 1, i == 0, QStringLiteral("建国路%1号").arg(i + 1)));
    return a;
}
// An address whose place names are megabytes long (the client keeps the first 100,000
// characters of each, which is still far more than a screen shows).
QJsonObject hugeAddress(qint64 id, bool isDefault)
{
    const QString huge = QStringLiteral("超长") + QString(5 * 1024 * 1024, QChar(0x5B57));
    QJsonObject a = address(id, isDefault);
    for (const char *key : {"provinceName", "cityName", "countyName"})
        a.insert(QLatin1String(key), huge);
    return a;
}

bool regionShown(VQThreeTierCitiesView *c)
{
    return c && c->tableView->isVisible() && c->tableView->numberOfRows(0) == 1;
}

void verifyCut(const QString &shown)
{
    QVERIFY2(shown.size() <= 250, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.contains(QStringLiteral("超长字")));
}
} // namespace

class TestBoundsAddresses : public QObject, public ServerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        logIn();
    }

    // The list is asked for without a page size: the reply keeps the first addresses a member
    // could have (the rest are never parsed), each a row, and only the rows on screen are
    // widgets; the last one is reached by scrolling, as a person would.
    void listKeepsWhatItShows_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("shown");
        const int kept = VQDownloadManager::kAddressesKept;
        QTest::newRow("a few") << 12 << 12;
        QTest::newRow("one past what is kept") << kept + 1 << kept;
        QTest::newRow("100,000 addresses") << 100000 << kept;
    }
    void listKeepsWhatItShows()
    {
        QFETCH(int, sent);
        QFETCH(int, shown);
        server->replyOk(kAddresses, addresses(sent));
        CostMeter cost;
        auto *list = new VQShippingAddressController;
        env->push(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), shown, 20000);
        VQ_VERIFY_CHEAP(cost, 200);
        QVERIFY(list->tableView->indexPathsForBuiltRows().size() < 30);
        auto *last = qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, shown - 1}));
        QVERIFY(last);
        QCOMPARE(last->addressLabel->text(), QStringLiteral("北京市 北京市 朝阳区 建国路%1号").arg(shown));
        QVERIFY(list->tableView->indexPathsForBuiltRows().size() < 30);
    }

    // Saving is answered with the member's whole list, and the list then reads it again.
    void saveAnsweredWithTheWholeList()
    {
        const QJsonArray all = addresses(100000);
        server->replyOk(kAddresses, all);
        server->replyOk(kSaveAddress, all);
        auto *list = new VQShippingAddressController;
        env->push(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), VQDownloadManager::kAddressesKept, 20000);
        tap(qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 0}))->editButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQNewAddressController *>(top(*env)), 3000);
        auto *form = qobject_cast<VQNewAddressController *>(top(*env));
        env->advance(1500);

        // The save's answer, then the list's own read when it comes back on screen: each one cheap.
        CostMeter cost;
        tap(form->saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), list, 20000);
        VQ_VERIFY_CHEAP(cost, 200);
        cost.start();
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kAddresses), 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 20000);
        VQ_VERIFY_CHEAP(cost, 200);
        QCOMPARE(server->last(kSaveAddress).json.value(QStringLiteral("id")).toInteger(), 1);
        QCOMPARE(list->tableView->numberOfRows(0), VQDownloadManager::kAddressesKept);
        QVERIFY(list->tableView->indexPathsForBuiltRows().size() < 30);
    }

    // Place names of megabytes: the list, the form that edits the address and the region
    // columns each show them cut.
    void placeNamesAreBounded_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("address list") << QStringLiteral("list");
        QTest::newRow("address form") << QStringLiteral("form");
        QTest::newRow("region columns") << QStringLiteral("columns");
    }
    void placeNamesAreBounded()
    {
        QFETCH(QString, where);
        server->replyOk(kAddresses, QJsonArray{address(1, true), address(2, false), hugeAddress(3, false)});
        CostMeter cost;
        auto *list = new VQShippingAddressController;
        env->push(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 3, 20000);
        auto *row = qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 2}));
        QVERIFY(row);
        list->grab();
        QString shown = row->addressLabel->text();
        if (where != QLatin1String("list")) {
            QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 20000);
            cost.start(); // the list is the row above
            tap(row->editButton);
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQNewAddressController *>(top(*env)), 20000);
            auto *form = qobject_cast<VQNewAddressController *>(top(*env));
            form->grab();
            shown = form->cityLabel->text();
            if (where == QLatin1String("columns")) {
                VQ_VERIFY_CHEAP(cost, 200);
                verifyCut(shown);
                // One region of each level, its name megabytes long, chosen in the three columns.
                const QString huge = QStringLiteral("超长") + QString(5 * 1024 * 1024, QChar(0x5B57));
                server->replyOnce(kRegions, regionPage({region(510000, huge)}));
                server->replyOnce(kRegions, regionPage({region(510100, huge)}));
                server->replyOnce(kRegions, regionPage({region(510107, huge)}));
                cost.start();
                tap(form->cityButton);
                QTRY_VERIFY_WITH_TIMEOUT(regionShown(form->pnpv1), 20000);
                tap(form->pnpv1->tableView->rowWidget({0, 0}));
                QTRY_VERIFY_WITH_TIMEOUT(regionShown(form->pnpv2), 20000);
                tap(form->pnpv2->tableView->rowWidget({0, 0}));
                QTRY_VERIFY_WITH_TIMEOUT(regionShown(form->pnpv3), 20000);
                tap(form->pnpv3->tableView->rowWidget({0, 0}));
                QTRY_VERIFY_WITH_TIMEOUT(!form->pnpv3, 20000);
                form->grab();
                shown = form->cityLabel->text();
            }
        }
        VQ_VERIFY_CHEAP(cost, 200);
        verifyCut(shown);
    }
};

QTEST_MAIN(TestBoundsAddresses)
#include "tst_bounds_addresses.moc"
