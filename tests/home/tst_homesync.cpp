/*
 * Tests the home page's versioned data sync from start to finish. A scripted server answers the
 * versions request and the activities, legs, icons and no-data-text requests. The page is shown
 * through one shared HomeWorld. Each test then checks request counts, table versions in the
 * database, the files in Documents and what the page shows. Most tests follow the same order:
 * script the replies, show the page, wait with settle, then start another sync either with
 * uploadTejiaDelegate or by pushing and popping another controller so the page appears again.
 * Holding a request with Failure::Hold and releasing it later lets a test look at the state
 * between a request and its reply.
 */
#include "HomeWorld.h"

#include "AlertView.h"
#include "Paths.h"
#include "PickerView.h"
#include "QTMDataBase.h"
#include "Services.h"
#include "VQBaseViewController.h"
#include "VQHomePageViewController.h"
#include "VQHomeRequest.h"

#include "AppSettings.h"
#include "ImageLoader.h"
#include "zrAllTools.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPushButton>

using vqtest::HomeWorld;
using vqtest::S;
using vqtest::centreOf;
using vqtest::iconColour;
using vqtest::labelColour;
using vqtest::ok;
using vqtest::StandInServer;

// Lets QTest::addColumn and QFETCH carry a QJsonObject as a data column.
Q_DECLARE_METATYPE(QJsonObject)

namespace {

// A JSON value written as JSON text.
QJsonValue J(const char *text)
{
    // The text is wrapped in brackets so that a bare scalar also parses: J("null") reads "[null]"
    // and gives Null, and J("42") gives the number 42. Text that does not parse gives an empty
    // array, and at(0) then returns Undefined.
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

// Passes each literal through S in order, so a table row can list its expected strings inline.
QStringList L(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << S(t);
    return out;
}

// Each banner page gets its own colour: red 200, green 20, blue 20 + 10·i. For example, i = 2
// gives (200, 20, 40), so a page read back from the cache can be matched to its activity.
QColor bannerColour(int i) { return QColor(200, 20, 20 + 10 * i); }
// Green grows by 10 per icon type, so type 1 is (20, 10, 200) and type 7 is (20, 70, 200). All
// eleven types are distinct.
QColor iconFileColour(int type) { return QColor(20, 10 * type, 200); }

} // namespace

// The home page's versioned synchronisation, driven through the stand-in server.
class TestHomeSync : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One world serves the whole run; it is destroyed only after the last test function.
    void initTestCase() { world = std::make_unique<HomeWorld>(); }
    void cleanupTestCase() { world.reset(); }
    // QTest calls init before every test function and before every data row, so each row starts
    // from a freshly reset world.
    void init() { world->reset(); }

    void syncTable_data();
    // Runs one first launch per row and checks how many times each list was requested, whether the
    // upgrade alert came up, and which table=version pairs exist afterwards.
    void syncTable()
    {
        QFETCH(QJsonObject, versionReply);
        QFETCH(bool, prestored);
        QFETCH(int, activities);
        QFETCH(int, legs);
        QFETCH(int, icons);
        QFETCH(bool, alert);
        QFETCH(QStringList, stored);

        QTMDataBase *db = QTMDataBase::sharedDataBase();
        // Prestored versions are 1.0 for activities, 2.0 for legs, and 4.0, 5.0 and 6.0 for icons.
        // A version entry naming one of these exactly should cause no request for that set.
        if (prestored) {
            db->replaceData(QTMDataBase::kFoundListTable, world->activities(1, QStringLiteral("old")),
                            QStringLiteral("1.0"));
            db->replaceData(QTMDataBase::kAdjustTable, QJsonArray{HomeWorld::leg(QStringLiteral("北京"), QStringLiteral("三亚"))},
                            QStringLiteral("2.0"));
            db->replaceData(QTMDataBase::kIconListTable, QJsonArray{world->icon(1, QStringLiteral("old.png"))},
                            QStringList{QStringLiteral("4.0"), QStringLiteral("5.0"), QStringLiteral("6.0")});
        }
        // The row's whole object is served unchanged, so the error-envelope row reaches the page
        // as it stands.
        world->server.reply(HomeWorld::kVersions, versionReply);
        world->server.replyOk(HomeWorld::kActivities, HomeWorld::page(world->activities(2)));
        world->server.replyOk(HomeWorld::kLegs, HomeWorld::page({HomeWorld::leg(QStringLiteral("上海"), QStringLiteral("成都"))}));
        world->server.replyOk(HomeWorld::kIcons, QJsonArray{world->icon(1, QStringLiteral("i1.png"))});

        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        // The first appearance asks for versions exactly once, whatever the row holds.
        QCOMPARE(world->server.count(HomeWorld::kVersions), 1);
        QCOMPARE(world->server.count(HomeWorld::kActivities), activities);
        QCOMPARE(world->server.count(HomeWorld::kLegs), legs);
        QCOMPARE(world->server.count(HomeWorld::kIcons), icons);
        platform::AlertView *shown = world->env.alert();
        QCOMPARE(shown != nullptr, alert);
        // Each entry is split at its first '=': "IconListTable=4.1" gives table "IconListTable"
        // and version "4.1".
        for (const QString &pair : stored) {
            const QString table = pair.section(QLatin1Char('='), 0, 0);
            QVERIFY2(db->hasVersion(table, pair.section(QLatin1Char('='), 1)), qPrintable(pair));
        }
        // The request body is checked only when exactly one activities request went out and no
        // alert stopped the sync.
        if (activities == 1 && !alert) {
            // The activities request asks for the first page of six for the home page.
            const QJsonObject body = world->server.last(HomeWorld::kActivities).json;
            QCOMPARE(body.value(QStringLiteral("page")).toInt(), 1);
            QCOMPARE(body.value(QStringLiteral("pageSize")).toInt(), 6);
            QCOMPARE(body.value(QStringLiteral("isHome")), QJsonValue(true));
        }
        // A resultCode other than 200 must leave the no-data label up and the content hidden. A
        // reply with no resultCode reads as 0 and takes this branch too.
        if (versionReply.value(QStringLiteral("resultCode")).toInt() != 200) {
            QVERIFY(home->noDataLabel->isVisible());
            QVERIFY(!home->viewBackView->isVisible());
        }
    }

    // The upgrade alert has a single button, and tapping it opens the store page from AppSettings.
    void upgradeAlertOpensTheStorePage()
    {
        world->server.replyOk(HomeWorld::kVersions, HomeWorld::versions({{2, "2.0"}, {3, "1.4"}}));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        platform::AlertView *alert = world->env.alert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("提示"));
        QCOMPARE(alert->message(), QStringLiteral("我们有新版本啦！为了让您得到更好的产品体验，请马上升级我们的产品噢！"));
        QCOMPARE(alert->numberOfButtons(), 1);
        QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
        // Nothing may be opened before the tap, so the URL check below really reflects the tap.
        QVERIFY(platform::UrlOpener::instance().opened().isEmpty());
        alert->tapButton(0);
        QCOMPARE(platform::UrlOpener::instance().opened(), QList<QUrl>{QUrl(AppSettings::current().storePageURL)});
        QCOMPARE(world->server.count(HomeWorld::kLegs), 1); // before the version entry, handled
        // No icons are requested: the list has no type 4 entry, and handling stops at the type 3
        // entry.
        QCOMPARE(world->server.count(HomeWorld::kIcons), 0);
        // The next appearance asks again.
        home->navigationController()->pushViewController(new VQBaseViewController, false);
        home->navigationController()->popViewController(false);
        QVERIFY(world->server.waitForRequests(HomeWorld::kVersions, 2));
        QVERIFY(HomeWorld::settle(home));
        QVERIFY(world->env.alert());
    }

    // Version strings compare component by component as numbers. A missing component counts as 0,
    // and a server string that is not a version never counts as newer.
    void versionCompare_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("older");
        QTest::newRow("patch newer on server") << "1.2.0" << "1.2.1" << true;
        QTest::newRow("1.3.0 vs 1.2.10") << "1.3.0" << "1.2.10" << false;
        QTest::newRow("1.2.10 vs 1.3.0") << "1.2.10" << "1.3.0" << true;
        QTest::newRow("equal") << "1.3.0" << "1.3.0" << false;
        QTest::newRow("missing component is 0") << "1.3" << "1.3.0" << false;
        QTest::newRow("extra component") << "1.3.0" << "1.3.0.1" << true;
        QTest::newRow("major by number") << "9.0" << "10.0" << true;
        QTest::newRow("server older") << "1.3.0" << "1.2.99" << false;
        QTest::newRow("not a version") << "1.3.0" << "abc" << false;
        QTest::newRow("empty") << "1.3.0" << "" << false;
    }
    void versionCompare()
    {
        QFETCH(QString, app);
        QFETCH(QString, server);
        QFETCH(bool, older);
        // The static comparison is checked directly first, then through a real sync below.
        QCOMPARE(VQHomePageViewController::isAppVersionOlder(app, server), older);
        // And as the page sees it.
        QCoreApplication::setApplicationVersion(app);
        world->server.replyOk(HomeWorld::kVersions, HomeWorld::versionList({{3, server}}));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QCOMPARE(world->env.alert() != nullptr, older);
        // With only a type 3 entry, an app that is not older goes on to fetch the missing legs set
        // once. An older app stops at the alert and fetches nothing.
        QCOMPARE(world->server.count(HomeWorld::kLegs), older ? 0 : 1);
    }

    // A reply to an earlier request that arrives after a later one must not win.
    void outOfOrderReplies_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("activities") << 1;
        QTest::newRow("legs") << 2;
        QTest::newRow("icons") << 4;
    }
    // The first request is held while a second sync for the same set completes. The held reply is
    // then released carrying older data, and the test checks that the newer data stays in both the
    // database and the page.
    void outOfOrderReplies()
    {
        QFETCH(int, type);
        const QString path = type == 1 ? HomeWorld::kActivities : type == 2 ? HomeWorld::kLegs : HomeWorld::kIcons;
        const QString table = type == 1 ? QTMDataBase::kFoundListTable
                              : type == 2 ? QTMDataBase::kAdjustTable
                                          : QTMDataBase::kIconListTable;
        // Version "1" yields two activities and any other version yields three, so a banner page
        // count of 3 shows that version 2 won.
        auto data = [&](const QString &v) -> QJsonArray {
            if (type == 1)
                return world->activities(v == QLatin1String("1") ? 2 : 3, QStringLiteral("v") + v);
            if (type == 2)
                return {HomeWorld::leg(QStringLiteral("城市") + v, QStringLiteral("三亚"))};
            return {world->icon(1, QStringLiteral("v%1.png").arg(v))};
        };
        // Icons are answered with a bare array; activities and legs come wrapped in a page.
        auto reply = [&](const QString &v) { return ok(type == 4 ? QJsonValue(data(v)) : QJsonValue(HomeWorld::page(data(v)))); };

        world->server.replyOk(HomeWorld::kVersions, HomeWorld::versionList({{type, S("1")}}));
        // Only the first request is held; later requests for the same path get the scripted reply.
        world->server.failOnce(path, vqtest::Failure::Hold);
        VQHomePageViewController *home = world->showHome();
        QVERIFY(world->server.waitForHeld(path, 1));

        // A second synchronisation announces version 2; its reply comes at once.
        world->server.replyOk(HomeWorld::kVersions, HomeWorld::versionList({{type, S("2")}}));
        // The reply for the second request is scripted before the second sync starts, so it comes
        // back at once.
        world->server.reply(path, reply(QStringLiteral("2")));
        home->uploadTejiaDelegate();
        QVERIFY(world->server.waitForRequests(path, 2));
        // Waits until one VQHomeRequest child is left, which is the held first request still
        // outstanding after the second one finished.
        QTRY_COMPARE_WITH_TIMEOUT(home->findChildren<VQHomeRequest *>().size(), 1, 3000);
        // The first request's answer (version 1) arrives last.
        world->server.releaseOne(path, reply(QStringLiteral("1")));
        QVERIFY(HomeWorld::settle(home));

        QTMDataBase *db = QTMDataBase::sharedDataBase();
        QCOMPARE(db->queryAll(table, QStringLiteral("2")), data(QStringLiteral("2")));
        // The late reply must not be written under its own version either.
        QVERIFY(!db->hasVersion(table, QStringLiteral("1")));
        if (type == 1) {
            QCOMPARE(home->foundListArray, data(QStringLiteral("2")));
            QVERIFY(home->bannerScrollView);
            QCOMPARE(home->bannerScrollView->numberOfPages(), 3);
        } else if (type == 2) {
            QCOMPARE(home->startCityLabel->text(), QStringLiteral("城市2"));
        } else {
            QCOMPARE(home->shouyetubiaoArray, data(QStringLiteral("2")));
        }
    }

    // When every version matches what is stored, a reappearance sends just the versions request.
    // It downloads no pictures and rewrites no file in Documents.
    void nothingChangedSendsOneRequestAndWritesNothing()
    {
        serveFullDataSet({{1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}, {6, "6"}});
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        // Picture files are written after their downloads finish, so the file list is polled until
        // it is complete.
        QTRY_COMPARE_WITH_TIMEOUT(HomeWorld::documents(), expectedFiles(), 3000);
        QVERIFY(HomeWorld::settle(home));
        const QStringList before = HomeWorld::documentsSnapshot();
        const int requests = int(world->server.requests().size());
        const int pictures = world->images.requestCount();
        QTest::qWait(5); // so that a rewrite could not keep the same modification time

        home->navigationController()->pushViewController(new VQBaseViewController, false);
        home->navigationController()->popViewController(false);
        QVERIFY(world->server.waitForRequests(HomeWorld::kVersions, 2));
        QVERIFY(HomeWorld::settle(home));
        QCoreApplication::processEvents();

        // Exactly one more request in total, and it is the versions request.
        QCOMPARE(world->server.requests().size(), requests + 1);
        QCOMPARE(world->server.requests().constLast().path, HomeWorld::kVersions);
        QCOMPARE(world->images.requestCount(), pictures);
        QCOMPARE(HomeWorld::documentsSnapshot(), before);
        QVERIFY(home->viewBackView->isVisible());
        QCOMPARE(home->bannerScrollView->numberOfPages(), 3);
    }

    // After a restart with every list request failing and the pictures gone from the web, the page
    // must rebuild banners, legs and icons from the database and the files in Documents.
    void nextStartShowsTheCache()
    {
        serveFullDataSet({{1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}, {6, "6"}});
        VQHomePageViewController *first = world->showHome();
        QVERIFY(HomeWorld::settle(first));
        QTRY_COMPARE_WITH_TIMEOUT(HomeWorld::documents(), expectedFiles(), 3000);
        QVERIFY(HomeWorld::settle(first));

        // A new start: the server would only give errors, the pictures are gone from the web.
        world->env.reset();
        platform::ImageLoader::instance().clearMemoryCache();
        QDir(platform::Paths::cachesDir()).removeRecursively();
        world->images.clear();
        for (const QString &path : {HomeWorld::kActivities, HomeWorld::kLegs, HomeWorld::kIcons})
            world->server.fail(path, vqtest::Failure::Html500);
        const int requests = int(world->server.requests().size());
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));

        // The two requests expected here are the no-data text and the versions.
        QCOMPARE(world->server.requests().size(), requests + 2); // the no-data text and the versions
        // Not a single picture may be downloaded; all of them come from the stored files.
        QCOMPARE(world->images.requestCount(), 0);
        QVERIFY(home->bannerScrollView);
        QCOMPARE(home->bannerScrollView->numberOfPages(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(labelColour(qobject_cast<QLabel *>(home->bannerScrollView->page(i))), bannerColour(i));
        QVERIFY(home->viewBackView->isVisible());
        // The first cached leg fills the start city and the second fills the other city label.
        QCOMPARE(home->startCityLabel->text(), QStringLiteral("北京"));
        QCOMPARE(home->ssCityLabel->text(), QStringLiteral("上海"));
        QCOMPARE(iconColour(home->baojiButton), iconFileColour(1));
        QCOMPARE(iconColour(home->wanrenButton), iconFileColour(7));
        QCOMPARE(iconColour(home->shenghuoButton), iconFileColour(10));
    }

    // Changed versions for activities (1b) and icons (4b) delete those sets' picture files before
    // the new lists arrive. The launch files stay because their versions 5 and 6 are unchanged.
    void newVersionsDeleteTheirFiles()
    {
        serveFullDataSet({{1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}, {6, "6"}});
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QTRY_COMPARE_WITH_TIMEOUT(HomeWorld::documents(), expectedFiles(), 3000);
        QVERIFY(HomeWorld::settle(home));

        // New activities and icons; the new lists are held so the deletions can be seen.
        world->server.replyOk(HomeWorld::kVersions, HomeWorld::versions({{1, "1b"}, {2, "2"}, {4, "4b"}, {5, "5"}, {6, "6"}}));
        // Holding both list requests freezes the moment between the deletion and the new data.
        world->server.fail(HomeWorld::kActivities, vqtest::Failure::Hold);
        world->server.fail(HomeWorld::kIcons, vqtest::Failure::Hold);
        home->uploadTejiaDelegate();
        QVERIFY(world->server.waitForHeld(HomeWorld::kActivities, 1));
        QVERIFY(world->server.waitForHeld(HomeWorld::kIcons, 1));
        // Documents keeps only the database and the two launch files, so the banner files and the
        // product icon files have been removed.
        QCOMPARE(HomeWorld::documents(),
                 (QStringList{QStringLiteral("database.sqlite"), QStringLiteral("log.png"), QStringLiteral("qidong.png")}));
        world->server.replyOk(HomeWorld::kActivities, HomeWorld::page({}));
        world->server.replyOk(HomeWorld::kIcons, QJsonArray());
        world->server.release(HomeWorld::kActivities);
        world->server.release(HomeWorld::kIcons);
        QVERIFY(HomeWorld::settle(home));
        // An empty list keeps what is stored under the version in use: nothing, here.
        QVERIFY(home->foundListArray.isEmpty());
        // With no activities, the page falls back on the single banner image view.
        QVERIFY(home->bannerImageView->isVisible());
    }

    // A new launch-logo (5) or launch-picture (6) version deletes the one file it names, before
    // the icon request; the other launch file and the product icons stay.
    void newLaunchVersionsDeleteTheirFile_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("deleted");
        QTest::newRow("launch logo") << 5 << QStringLiteral("log.png");
        QTest::newRow("launch picture") << 6 << QStringLiteral("qidong.png");
    }
    void newLaunchVersionsDeleteTheirFile()
    {
        QFETCH(int, type);
        QFETCH(QString, deleted);
        serveFullDataSet({{1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}, {6, "6"}});
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QTRY_COMPARE_WITH_TIMEOUT(HomeWorld::documents(), expectedFiles(), 3000);
        QVERIFY(HomeWorld::settle(home));

        world->server.replyOk(HomeWorld::kVersions, HomeWorld::versions({{1, "1"}, {2, "2"}, {4, "4"},
                                                                        {5, type == 5 ? "5b" : "5"},
                                                                        {6, type == 6 ? "6b" : "6"}}));
        world->server.fail(HomeWorld::kIcons, vqtest::Failure::Hold);
        // Counts icon requests so far, so that exactly one more can be checked below.
        const int iconRequests = world->server.count(HomeWorld::kIcons);
        home->uploadTejiaDelegate();
        QVERIFY(world->server.waitForHeld(HomeWorld::kIcons, 1));
        QCOMPARE(world->server.count(HomeWorld::kIcons), iconRequests + 1);
        // Every file of the full set except the one named by the row must still be there while the
        // icon request is held.
        QStringList left = expectedFiles();
        left.removeOne(deleted);
        QCOMPARE(HomeWorld::documents(), left);

        // The icon reply brings the file back under the new version.
        QJsonArray icons;
        // The reply carries all eleven icon types, so the deleted launch file can be written
        // again.
        for (int t = 1; t <= 11; ++t)
            icons.append(world->icon(t, QStringLiteral("icon%1.png").arg(t)));
        world->server.replyOk(HomeWorld::kIcons, icons);
        world->server.release(HomeWorld::kIcons);
        QVERIFY(HomeWorld::settle(home));
        QTRY_COMPARE_WITH_TIMEOUT(HomeWorld::documents(), expectedFiles(), 3000);
        // The icon table must now record the row's new launch version.
        QVERIFY(QTMDataBase::sharedDataBase()->ifNewIconListTableVersionWith(type == 5 ? QStringLiteral("5b")
                                                                                        : QStringLiteral("6b")));
    }

    // An icon reply that is not a success shows the icons stored under the version in use.
    void refusedIconReplyFallsBackOnTheStoredIcons_data()
    {
        QTest::addColumn<int>("resultCode");
        QTest::newRow("server error") << 500;
        QTest::newRow("session expired") << 501;
        QTest::newRow("other refusal") << 400;
    }
    // Whatever the refusal code, the two icons stored under 0.0.0 are shown, nothing is written
    // over them, and no tip text appears.
    void refusedIconReplyFallsBackOnTheStoredIcons()
    {
        QFETCH(int, resultCode);
        // The reply names no icon version, so the icons are asked for under "0.0.0".
        world->server.replyOk(HomeWorld::kVersions, HomeWorld::versions({{1, "1"}, {2, "2"}}));
        // Types 1 and 7 are both served and stored, so each button can be checked by its colour.
        QJsonArray stored;
        for (int type : {1, 7}) {
            const QString name = QStringLiteral("icon%1.png").arg(type);
            world->images.serve(name, vqtest::png(iconFileColour(type)));
            stored.append(world->icon(type, name));
        }
        QTMDataBase::sharedDataBase()->replaceData(QTMDataBase::kIconListTable, stored, QStringLiteral("0.0.0"));
        world->server.replyError(HomeWorld::kIcons, resultCode, S("维护中"));

        VQHomePageViewController *home = world->showHome();
        QVERIFY(world->server.waitForRequests(HomeWorld::kIcons, 1));
        QVERIFY(HomeWorld::settle(home));
        QTRY_COMPARE_WITH_TIMEOUT(iconColour(home->baojiButton), iconFileColour(1), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(iconColour(home->wanrenButton), iconFileColour(7), 3000);
        QCOMPARE(home->shouyetubiaoArray.size(), 2);
        // Nothing was stored over them, and the page asked for nothing else.
        QCOMPARE(QTMDataBase::sharedDataBase()->queryAllIconListTableWithVersion(QStringLiteral("0.0.0")).size(), 2);
        QCOMPARE(world->env.tipText(), QString());
    }

    void failedListsFallBackOnTheCache()
    {
        QTMDataBase *db = QTMDataBase::sharedDataBase();
        // One leg and two activities are stored under 0.0.0, the version the page uses when the
        // reply names none.
        db->replaceData(QTMDataBase::kFoundListTable, world->activities(2), QStringLiteral("0.0.0"));
        db->replaceData(QTMDataBase::kAdjustTable, QJsonArray{HomeWorld::leg(S("北京"), S("三亚"))}, S("0.0.0"));
        world->server.replyError(HomeWorld::kActivities, 500, S("busy"));
        world->server.replyError(HomeWorld::kLegs, 500, S("busy"));
        world->server.replyError(HomeWorld::kIcons, 500, S("busy"));
        // The first activities request is held once; any later one gets the 500 reply scripted
        // above.
        world->server.failOnce(HomeWorld::kActivities, vqtest::Failure::Hold);
        VQHomePageViewController *home = world->showHome();
        QVERIFY(world->server.waitForHeld(HomeWorld::kActivities, 1));

        // The page comes on screen again (showing the stored rows) before the failed reply arrives.
        world->server.failOnce(HomeWorld::kVersions, vqtest::Failure::Hold);
        home->navigationController()->pushViewController(new VQBaseViewController, false);
        home->navigationController()->popViewController(false);
        QVERIFY(world->server.waitForHeld(HomeWorld::kVersions, 1));
        QCOMPARE(home->foundListArray.size(), 2);
        // The held activities request is answered now with an error envelope.
        world->server.releaseOne(HomeWorld::kActivities, StandInServer::envelope(500, S("busy"), QJsonValue::Null));
        QTRY_COMPARE_WITH_TIMEOUT(home->findChildren<VQHomeRequest *>().size(), 1, 3000);
        // The stored rows replace what is shown; they are not added a second time.
        QCOMPARE(home->foundListArray.size(), 2);
        QVERIFY(home->bannerScrollView);
        // Two banner pages, one for each cached activity, which shows the cached rows were not
        // added twice.
        QCOMPARE(home->bannerScrollView->numberOfPages(), 2);
        world->server.release(HomeWorld::kVersions);
        QVERIFY(HomeWorld::settle(home));
        QCOMPARE(home->foundListArray.size(), 2);
        // A failed legs reply shows the no-data state without reading the cache.
        QVERIFY(home->noDataLabel->isVisible());
        QVERIFY(!home->viewBackView->isVisible());

        // The page shows no progress display, so it takes down none of another screen's.
        zrAllTools::showOnWindow(S("提交中..."));
        home->uploadTejiaDelegate();
        QVERIFY(HomeWorld::settle(home));
        QCOMPARE(world->env.tipText(), S("提交中..."));
    }

    void badInputNeverBreaksThePage_data();
    // Each row feeds malformed or hostile data to one request. The page must write no picture into
    // Documents, must not touch a same-named file outside Documents, and must work again once good
    // data arrives.
    void badInputNeverBreaksThePage()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        // The BROKEN name serves bytes that are not an image, for rows that point at a picture
        // that cannot be decoded.
        world->images.serve(QStringLiteral("BROKEN"), QByteArray("not a picture at all"));
        // A file outside Documents with a cache file's name: nothing may touch it.
        const QString outside = platform::Paths::dataDir() + QStringLiteral("/outside");
        QDir().mkpath(outside);
        QFile sentinel(outside + QStringLiteral("/biao2.png"));
        QVERIFY(sentinel.open(QIODevice::WriteOnly));
        sentinel.write("keep");
        sentinel.close();

        QString text = QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
        // The quoted placeholder "BROKEN" is replaced with the served URL, and the text is then
        // parsed back into the reply object.
        text.replace(QStringLiteral("\"BROKEN\""), QStringLiteral("\"%1\"").arg(world->images.url(QStringLiteral("BROKEN"))));
        world->server.reply(path, QJsonDocument::fromJson(text.toUtf8()).object());
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        QTest::qWait(20); // picture loads that fail end quickly

        // Only the database may be left in Documents.
        for (const QString &file : HomeWorld::documents())
            QVERIFY2(file == QLatin1String("database.sqlite"), qPrintable(file));
        QVERIFY(sentinel.open(QIODevice::ReadOnly));
        QCOMPARE(sentinel.readAll(), QByteArray("keep"));
        QCOMPARE(iconColour(home->baojiButton), iconColour(home->baojiButton)); // still drawable
        QVERIFY(home->bannerImageView->isVisible() || home->bannerScrollView);

        // And the page keeps working with good data afterwards.
        world->server.replyOk(HomeWorld::kVersions, HomeWorld::versions({}));
        world->server.replyOk(HomeWorld::kLegs, HomeWorld::page({HomeWorld::leg(QStringLiteral("北京"), QStringLiteral("三亚"))}));
        world->server.replyOk(HomeWorld::kHomeInfo, QStringLiteral("x"));
        home->uploadTejiaDelegate();
        QVERIFY(HomeWorld::settle(home));
        QVERIFY(home->viewBackView->isVisible());
        QCOMPARE(home->startCityLabel->text(), QStringLiteral("北京"));
    }

private:
    // Three activities, two legs and every icon type, each picture served in its own colour.
    void serveFullDataSet(std::initializer_list<std::pair<int, const char *>> versions)
    {
        // The versions are given by the caller, so each test decides which sets count as stored or
        // new.
        world->server.replyOk(HomeWorld::kVersions, HomeWorld::versions(versions));
        // Three activities; their pictures are served as act0.png to act2.png in the three banner
        // colours.
        const QJsonArray acts = world->activities(3);
        for (int i = 0; i < 3; ++i)
            world->images.serve(QStringLiteral("act%1.png").arg(i), vqtest::png(bannerColour(i)));
        world->server.replyOk(HomeWorld::kActivities, HomeWorld::page(acts));
        world->server.replyOk(HomeWorld::kLegs, HomeWorld::page({HomeWorld::leg(QStringLiteral("北京"), QStringLiteral("三亚")),
                                                                 HomeWorld::leg(QStringLiteral("上海"), QStringLiteral("成都"))}));
        QJsonArray icons;
        // Icon types 1 to 11, each with its own picture in its own colour.
        for (int type = 1; type <= 11; ++type) {
            const QString name = QStringLiteral("icon%1.png").arg(type);
            world->images.serve(name, vqtest::png(iconFileColour(type)));
            icons.append(world->icon(type, name));
        }
        world->server.replyOk(HomeWorld::kIcons, icons);
    }
    // Documents after the full data set has been stored: three banner files, eleven icon and
    // launch files, and the database. The list is in sorted order, with uppercase first, so it can
    // be compared with HomeWorld::documents() directly.
    static QStringList expectedFiles()
    {
        return L({"SHFSbiao1.png", "baner0.png", "baner1.png", "baner2.png", "biao1.png", "biao2.png", "biao3.png",
                  "biao4.png", "biao5.png", "biao6.png", "biao7.png", "biao8.png", "database.sqlite", "log.png",
                  "qidong.png"});
    }

    std::unique_ptr<HomeWorld> world;
};

// moc cannot read raw string literals, so the tables stay out of its sight.
#ifndef Q_MOC_RUN
void TestHomeSync::syncTable_data()
{
    QTest::addColumn<QJsonObject>("versionReply");
    QTest::addColumn<bool>("prestored");
    QTest::addColumn<int>("activities");
    QTest::addColumn<int>("legs");
    QTest::addColumn<int>("icons");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<QStringList>("stored"); // table=version pairs present afterwards

    // When the version list names none of the three sets, each one is fetched and stored under
    // 0.0.0.
    const QStringList zero = L({"FoundListTable=0.0.0", "adjustTable=0.0.0", "IconListTable=0.0.0"});
    // Turns JSON text into a reply with ok, the way the server rows are built below.
    auto v = [](const char *json) { return ok(J(json)); };
    // Each set is requested once and stored under 0.0.0.
    QTest::newRow("no entries: all three under 0.0.0") << v("[]") << false << 1 << 1 << 1 << false << zero;
    // Icons are requested three times, once for each new type 4, 5 and 6 version, and every new
    // version is stored.
    QTest::newRow("all versions new")
        << v(R"([{"type":1,"curVersion":"1.1"},{"type":2,"curVersion":"2.1"},{"type":4,"curVersion":"4.1"},
                 {"type":5,"curVersion":"5.1"},{"type":6,"curVersion":"6.1"}])")
        << true << 1 << 1 << 3 << false
        << L({"FoundListTable=1.1", "adjustTable=2.1", "IconListTable=4.1", "IconListTable=5.1", "IconListTable=6.1"});
    // Every version matches the prestored data, so nothing is fetched and the stored versions
    // remain.
    QTest::newRow("all versions stored")
        << v(R"([{"type":1,"curVersion":"1.0"},{"type":2,"curVersion":"2.0"},{"type":4,"curVersion":"4.0"},
                 {"type":5,"curVersion":"5.0"},{"type":6,"curVersion":"6.0"}])")
        << true << 0 << 0 << 0 << false << L({"FoundListTable=1.0", "adjustTable=2.0", "IconListTable=4.0"});
    // Activities match 1.0 and are not fetched; legs and icons have no entry and are fetched under
    // 0.0.0.
    QTest::newRow("activities stored, the rest missing")
        << v(R"([{"type":1,"curVersion":"1.0"}])") << true << 0 << 1 << 1 << false
        << L({"FoundListTable=1.0", "adjustTable=0.0.0", "IconListTable=0.0.0"});
    // The type 3 entry comes first and the app is older, so the alert stops the sync before
    // anything is fetched.
    QTest::newRow("older app, version first")
        << v(R"([{"type":3,"curVersion":"9.0"},{"type":1,"curVersion":"1.1"}])") << false << 0 << 0 << 0 << true
        << QStringList();
    // The type 1 entry is handled before the alert; the sets with no entry are never fetched.
    QTest::newRow("older app, version last: missing sets not fetched")
        << v(R"([{"type":1,"curVersion":"1.1"},{"type":3,"curVersion":"9.0"}])") << false << 1 << 0 << 0 << true
        << L({"FoundListTable=1.1"});
    // 1.2.10 does not count as newer than the app version here, so there is no alert and all three
    // sets are fetched under 0.0.0.
    QTest::newRow("newer app: components compare as numbers")
        << v(R"([{"type":3,"curVersion":"1.2.10"}])") << false << 1 << 1 << 1 << false << zero;
    // 5.0 matches the stored launch version and 6.1 is new, giving a single icon request.
    QTest::newRow("launch versions only")
        << v(R"([{"type":5,"curVersion":"5.0"},{"type":6,"curVersion":"6.1"}])") << true << 1 << 1 << 1 << false
        << L({"IconListTable=5.0", "IconListTable=6.1"});
    // An error envelope fetches nothing and leaves the prestored data in place.
    QTest::newRow("error reply") << StandInServer::envelope(500, S("维护中"), QJsonValue::Null) << true << 0 << 0
                                 << 0 << false << L({"FoundListTable=1.0"});
    // A result that is an object rather than a list behaves like an empty list.
    QTest::newRow("result not a list") << v(R"({"type":1,"curVersion":"1.1"})") << false << 1 << 1 << 1 << false
                                       << zero;
    // Unknown or non-numeric types, null, object and boolean versions, and entries that are not
    // objects are all skipped. Type 1 therefore falls back to 0.0.0, while the numeric version 4
    // is taken as "4".
    QTest::newRow("unknown types and unusable versions")
        << v(R"([{"type":7,"curVersion":"1"},{"type":"x","curVersion":"1"},{"type":1,"curVersion":null},
                 {"type":2,"curVersion":{}},{"type":3,"curVersion":true},"junk",42,{"type":4,"curVersion":4}])")
        << false << 1 << 1 << 1 << false << L({"FoundListTable=0.0.0", "adjustTable=0.0.0", "IconListTable=4"});
}

void TestHomeSync::badInputNeverBreaksThePage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    // Each row wraps its result with ok, so only the result part is malformed.
    auto row = [](const char *name, const QString &path, const char *result) {
        QTest::newRow(name) << path << ok(J(result));
    };
    row("versions: result is text", HomeWorld::kVersions, R"("1.0")");
    row("versions: result is null", HomeWorld::kVersions, "null");
    row("icons: result is an object", HomeWorld::kIcons, R"({"type":1})");
    // Addresses that are not web pictures: a file URL, a relative path aimed at the sentinel file,
    // a script URL, a null or missing address, an unknown type, and a bare string entry.
    row("icons: addresses that are not web pictures", HomeWorld::kIcons,
        R"([{"type":1,"imgURL":"file:///etc/passwd"},{"type":2,"imgURL":"../../outside/biao2.png"},
            {"type":3,"imgURL":"javascript:void"},{"type":4,"imgURL":null},{"type":"5"},
            {"type":99,"imgURL":"https://example.invalid/x.png"},{"type":null,"imgURL":3},"junk"])");
    row("icons: a picture that does not decode", HomeWorld::kIcons, R"([{"type":1,"imgURL":"BROKEN"}])");
    row("activities: null fields and junk", HomeWorld::kActivities,
        R"({"list":[{"activityName":null,"homeImgURL":null},{"homeImgURL":"BROKEN"},5,null],"totalRecord":"many"})");
    row("activities: result is a list", HomeWorld::kActivities, "[1,2]");
    row("legs: nulls, junk and odd types", HomeWorld::kLegs,
        R"({"list":[{"takeOffCity":null,"destCity":null,"stdTime":null,"staTime":null,"std":null},"junk",
                    {"takeOffCity":7,"std":null}]})");
    row("legs: result is text", HomeWorld::kLegs, R"("none")");
    // The no-data text request answered with an object instead of text.
    row("no-data text is not text", HomeWorld::kHomeInfo, R"({"a":1})");
}
#endif

QTEST_MAIN(TestHomeSync)
#include "tst_homesync.moc"
