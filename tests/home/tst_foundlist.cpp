/*
 * Tests the activity list screen against a HomeWorld made once per run and reset before every
 * test. Each test scripts the activity path, pushes a titled VQFoundListViewController, and reads
 * back several results: the rows, the footer's moreButton, the information web view and the page
 * numbers sent in request bodies. More is offered while pages asked times 20 is below totalRecord.
 * An empty answer, an error or a failed connection shows the information page instead of rows.
 */
#include "HomeWorld.h"

#include "AppSettings.h"
#include "ScreenReader.h"
#include "VQDownloadManager.h"
#include "VQFoundListCell.h"
#include "VQFoundListViewController.h"
#include "VQPageBrowser.h"
#include "VQRegisterDelegateViewController.h"

#include <QPushButton>

using vqtest::HomeWorld;
using vqtest::S;
using vqtest::ok;
using vqtest::StandInServer;

// The activity list "发现": pages of activities, the information page in their place.
class TestFoundList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { world = std::make_unique<HomeWorld>(); }
    void cleanupTestCase() { world.reset(); }
    void init() { world->reset(); }

    void pagesOnAndAsksAgainAfterAFailedPage()
    {
        // First page: 20 records out of 45.
        world->server.replyOnce(HomeWorld::kActivities, ok(HomeWorld::page(world->activities(20), 45)));
        VQFoundListViewController *list = open();
        // The loading tip is up right after open, before the answer is handled.
        QCOMPARE(world->env.tipText(), S("加载中..."));
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 20, 3000);
        QVERIFY(!world->env.overlayVisible());
        QCOMPARE(sentPages(), (QList<int>{1}));
        const QJsonObject body = world->server.last(HomeWorld::kActivities).json;
        QCOMPARE(body.value(S("pageSize")).toInt(), 20);
        // The list asks with pageSize 20 and isHome false.
        QCOMPARE(body.value(S("isHome")), QJsonValue(false));
        QVERIFY(list->tableView->isVisible());

        // Page 2 fails on the network: the rows stay and the same page is asked again.
        world->server.failOnce(HomeWorld::kActivities, vqtest::Failure::Html500);
        vqtest::tap(more(list));
        QVERIFY(world->server.waitForRequests(HomeWorld::kActivities, 2));
        // The failed page brings up the information web view while the 20 rows already loaded
        // stay.
        QTRY_VERIFY_WITH_TIMEOUT(list->webView->isVisibleTo(list), 3000);
        QCOMPARE(list->webView->pageUrl(), QUrl(AppSettings::current().infoPageURL));
        QCOMPARE(list->tableView->numberOfRows(0), 20);
        QCOMPARE(world->env.tipText(), QString()); // no network tip for this request

        // The retry asks page 2 again rather than page 3, so the pages sent run 1, 2, 2, 3.
        world->server.replyOnce(HomeWorld::kActivities, ok(HomeWorld::page(world->activities(20), 45)));
        vqtest::tap(more(list));
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 40, 3000);
        world->server.replyOnce(HomeWorld::kActivities, ok(HomeWorld::page(world->activities(5), 45)));
        vqtest::tap(more(list));
        // 20 + 20 + 5 rows reach the total of 45.
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 45, 3000);
        QCOMPARE(sentPages(), (QList<int>{1, 2, 2, 3}));
        QVERIFY(!more(list)); // 3 x 20 is not less than 45
    }

    void aFullSinglePageHasNoMore()
    {
        // One page of 20 with total 20: 1 x 20 is not less than 20, so there is no footer button.
        world->server.replyOk(HomeWorld::kActivities, HomeWorld::page(world->activities(20), 20));
        VQFoundListViewController *list = open();
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 20, 3000);
        QVERIFY(!more(list));
    }

    void aTotalPastTheIntegerRangeCountsAsNone()
    {
        QJsonObject page = HomeWorld::page(world->activities(20), 20);
        // A total far outside the int range is read as 0, so totalCount is 0 and there is no more
        // button, though 20 rows show.
        page.insert(QStringLiteral("totalRecord"), -1e300);
        world->server.replyOk(HomeWorld::kActivities, page);
        VQFoundListViewController *list = open();
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 20, 3000);
        QCOMPARE(list->totalCount, 0);
        QVERIFY(!more(list));
    }

    void nothingToShowShowsTheInformationPage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("empty first page") << 0;
        QTest::newRow("error code") << 1;
        QTest::newRow("network failure") << 2;
    }
    void nothingToShowShowsTheInformationPage()
    {
        QFETCH(int, kind);
        // Kind 0 answers an empty page, 1 an error code with a message, 2 closes the connection.
        if (kind == 0)
            world->server.replyOk(HomeWorld::kActivities, HomeWorld::page({}, 0));
        else if (kind == 1)
            world->server.replyError(HomeWorld::kActivities, 500, S("系统繁忙"));
        else
            world->server.fail(HomeWorld::kActivities, vqtest::Failure::Close);
        VQFoundListViewController *list = open();
        QTRY_VERIFY_WITH_TIMEOUT(list->webView->isVisibleTo(list), 3000);
        // Table and no-data image both stay hidden; the information page alone is shown and the
        // loading overlay is gone.
        QVERIFY(!list->tableView->isVisibleTo(list));
        QVERIFY(!list->noDataImageView->isVisibleTo(list));
        QCOMPARE(list->webView->pageUrl(), QUrl(AppSettings::current().infoPageURL));
        QVERIFY(!world->env.overlayVisible());
    }

    void rowsShowDatesAndOpenTheirActivity()
    {
        QJsonArray records = world->activities(3);
        QJsonObject second = records.at(1).toObject();
        // The second record's date is a number and the third's null; both show an empty time
        // label, and only the first record's text date is shown.
        second.insert(S("startDate"), 20261101);
        records.replace(1, second);
        QJsonObject third = records.at(2).toObject();
        third.insert(S("startDate"), QJsonValue::Null);
        records.replace(2, third);
        world->server.replyOk(HomeWorld::kActivities, HomeWorld::page(records));
        VQFoundListViewController *list = open();
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 3, 3000);
        QCOMPARE(list->tableView->rowWidget({0, 0})->height(), 166); // 0.35 x 375 + 35
        auto cell = [list](int row) { return qobject_cast<VQFoundListCell *>(list->tableView->cellForRow({0, row})); };
        QCOMPARE(cell(0)->timeLabel->text(), S("2026-11-01"));
        QCOMPARE(cell(1)->timeLabel->text(), QString());
        QCOMPARE(cell(2)->timeLabel->text(), QString());
        // A screen reader gets each picture as the button to its activity, by the activity's name.
        for (int row : {0, 1, 2})
            QCOMPARE(vqtest::readOut(cell(row)->foundImageView), QStringLiteral("Button \"活动%1\"").arg(row));

        // The tap pushes the viewer at once, checked without waiting: title from activityName,
        // type 7, url from activityURL, while its activityName field takes the short description.
        vqtest::tap(cell(2)->foundImageView);
        auto *viewer = qobject_cast<VQRegisterDelegateViewController *>(world->env.nav()->topViewController());
        QVERIFY(viewer);
        QCOMPARE(viewer->title(), S("活动2"));
        QCOMPARE(viewer->type, 7);
        QCOMPARE(viewer->urlString, S("https://example.com/a/2"));
        QCOMPARE(viewer->activityName, S("简介2"));
    }

    void leavingGivesUpTheSharedClient()
    {
        // Hold keeps the first request open, so the list is still the shared download manager's
        // delegate when it is popped.
        world->server.fail(HomeWorld::kActivities, vqtest::Failure::Hold);
        QPointer<VQFoundListViewController> list = open();
        QCOMPARE(VQDownloadManager::sharedDownloadManager()->delegate(), static_cast<VQDownloadManagerDelegate *>(list));
        world->env.nav()->popViewController(false);
        // Once the list is destroyed the delegate is cleared; the held request is released only
        // afterwards, so it is answered after the list is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!list, 3000);
        QVERIFY(!VQDownloadManager::sharedDownloadManager()->delegate());
        world->server.release(HomeWorld::kActivities);
    }

private:
    VQFoundListViewController *open()
    {
        auto *list = new VQFoundListViewController;
        list->setTitle(S("发现"));
        world->env.push(list);
        return list;
    }
    QPushButton *more(VQFoundListViewController *list)
    {
        QWidget *footer = list->tableView->footerView(0);
        // Null when the table has no footer or the footer has no moreButton, so !more(list) covers
        // both.
        return footer ? footer->findChild<QPushButton *>(S("moreButton")) : nullptr;
    }
    // Reads the page field of each activities request, in sending order.
    QList<int> sentPages() const
    {
        QList<int> pages;
        for (const auto &r : world->server.requests(HomeWorld::kActivities))
            pages << r.json.value(S("page")).toInt();
        return pages;
    }

    // Created in initTestCase and kept for all tests; only reset between them.
    std::unique_ptr<HomeWorld> world;
};

QTEST_MAIN(TestFoundList)
#include "tst_foundlist.moc"
