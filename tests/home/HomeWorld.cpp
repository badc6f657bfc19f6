/*
 * Builds the home tests' shared world. The constructor points the app settings at the scripted
 * server once. reset then restores files, caches, database tables and default replies to a known
 * start before each test. reset has to run before showHome so the home page's first requests meet
 * the default replies. The builders shape JSON records the way the home screens read them, and
 * settle polls until the home page has no request objects left.
 */
#include "HomeWorld.h"

#include "AppSettings.h"
#include "ImageLoader.h"
#include "Paths.h"
#include "QTMDataBase.h"
#include "VQHomePageViewController.h"
#include "VQHomeRequest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

namespace vqtest {

// Paths the home screens request; reset gives each an empty success.
const QString HomeWorld::kVersions = QStringLiteral("common/query_bizdatacurversion");
const QString HomeWorld::kActivities = QStringLiteral("common/query_activityinfo");
const QString HomeWorld::kLegs = QStringLiteral("ferry/query_ferryproduct_list");
const QString HomeWorld::kIcons = QStringLiteral("common/query_homeicon_list");
const QString HomeWorld::kHomeInfo = QStringLiteral("common/query_homeinfo");

HomeWorld::HomeWorld()
{
    AppSettings s;
    // server is a member initialised before this body runs, so its base URL is ready here; the
    // information page is served from that same server.
    s.apiBaseURL = server.baseUrl();
    s.storePageURL = QStringLiteral("https://store.example.com/app/vq");
    s.infoPageURL = server.baseUrl() + QStringLiteral("/crm/jspx/rirezezirar.jsp");
    s.serviceHotline = QStringLiteral("400-000-0000");
    AppSettings::setCurrent(s);
}

void HomeWorld::reset()
{
    env.reset();
    server.clear();
    images.clear();
    // Deleting Documents also removes the cache database, whose file lives there, so the three
    // tables are created again right after.
    QDir(platform::Paths::documentsDir()).removeRecursively();
    QDir(platform::Paths::cachesDir()).removeRecursively();
    // The in-memory picture cache is cleared too, so a picture from an earlier test cannot show
    // without a new request to images.
    platform::ImageLoader::instance().clearMemoryCache();
    QTMDataBase *db = QTMDataBase::sharedDataBase();
    db->createFoundListTable();
    db->createTejiaHangduanTable();
    db->createIconListTable();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0"));
    // Home info answers a text, versions and icons an empty array, activities and legs an empty
    // page.
    server.replyOk(kHomeInfo, QStringLiteral("暂无特价航段，敬请期待"));
    server.replyOk(kVersions, QJsonArray());
    server.replyOk(kActivities, page({}));
    server.replyOk(kLegs, page({}));
    server.replyOk(kIcons, QJsonArray());
}

VQHomePageViewController *HomeWorld::showHome()
{
    auto *home = new VQHomePageViewController;
    env.setRoot(home);
    return home;
}

// Settled means no VQHomeRequest child is left under the home page; it checks every 5 ms and
// returns false once the deadline passes, about 600 checks for the default 3000 ms.
bool HomeWorld::settle(VQHomePageViewController *home, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (home->findChildren<VQHomeRequest *>().isEmpty())
            return true;
        QTest::qWait(5);
    }
    return false;
}

// Turns UTF-8 literal pairs into QStrings and builds the same records as versionList.
QJsonArray HomeWorld::versions(std::initializer_list<std::pair<int, const char *>> entries)
{
    QList<QPair<int, QString>> list;
    for (const auto &e : entries)
        list.append({e.first, QString::fromUtf8(e.second)});
    return versionList(list);
}

QJsonArray HomeWorld::versionList(const QList<QPair<int, QString>> &entries)
{
    QJsonArray out;
    for (const auto &e : entries)
        out.append(QJsonObject{{QStringLiteral("type"), e.first}, {QStringLiteral("curVersion"), e.second}});
    return out;
}

QJsonArray HomeWorld::activities(int n, const QString &name)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        // Picture names run NAME0.png, NAME1.png, ...; the same served picture is both imgURL and
        // homeImgURL, and the other texts carry the same index.
        const QString picture = QStringLiteral("%1%2.png").arg(name).arg(i);
        out.append(QJsonObject{{QStringLiteral("activityName"), QStringLiteral("活动%1").arg(i)},
                               {QStringLiteral("activityShortDesc"), QStringLiteral("简介%1").arg(i)},
                               {QStringLiteral("activityURL"), QStringLiteral("https://example.com/a/%1").arg(i)},
                               {QStringLiteral("imgURL"), images.url(picture)},
                               {QStringLiteral("homeImgURL"), images.url(picture)},
                               {QStringLiteral("startDate"), QStringLiteral("2026-11-0%1").arg(i + 1)}});
    }
    return out;
}

QJsonObject HomeWorld::leg(const QString &from, const QString &to, const QJsonValue &date)
{
    return {{QStringLiteral("takeOffCity"), from},
            {QStringLiteral("destCity"), to},
            {QStringLiteral("stdTime"), QStringLiteral("09:00")},
            {QStringLiteral("staTime"), QStringLiteral("11:30")},
            {QStringLiteral("std"), date}};
}

QJsonObject HomeWorld::icon(int type, const QString &picture)
{
    return {{QStringLiteral("type"), type}, {QStringLiteral("imgURL"), images.url(picture)}};
}

QJsonObject HomeWorld::page(const QJsonArray &list, int totalRecord)
{
    // A negative totalRecord means the list's own size, so page of 20 records reports 20 while
    // page of 20 records with 45 reports 45; totalPage is always 1.
    return {{QStringLiteral("list"), list},
            {QStringLiteral("totalRecord"), totalRecord < 0 ? int(list.size()) : totalRecord},
            {QStringLiteral("totalPage"), 1}};
}

QStringList HomeWorld::documents()
{
    return QDir(platform::Paths::documentsDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList HomeWorld::documentsSnapshot()
{
    QStringList out;
    const QFileInfoList list = QDir(platform::Paths::documentsDir())
                                   .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &fi : list)
        out << QStringLiteral("%1 %2 %3").arg(fi.fileName()).arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch());
    return out;
}

} // namespace vqtest
