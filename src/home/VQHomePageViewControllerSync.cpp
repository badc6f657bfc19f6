// The home page's versioned synchronisation of its data sets with the server.
#include "VQHomePageViewController.h"

#include "ReplyCheck.h"

#include "AlertView.h"
#include "AppSettings.h"
#include "JsonText.h"
#include "Log.h"
#include "Paths.h"
#include "QTMDataBase.h"
#include "Services.h"
#include "VQDownloadManager.h"
#include "VQHomeRequest.h"
#include "VQImageDownloadManager.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

// The version given to a data set the server announced nothing for, so that its reply is still
// stored under a non-null version text.
const QString kUnknownVersion = QStringLiteral("0.0.0");

// Builds the QString that the JSON lookups below need from a Latin-1 field name.
QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// The version text of an entry; numbers count as their text, anything else as no version.
QString versionText(const QJsonValue &value)
{
    // A string comes back as it is and a number is formatted by jsonText. Null, bool, array,
    // object or a missing key give a null QString, which the version handler treats as "skip this
    // entry".
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return jsonText(value);
    return {};
}

// A component's leading number, as a text-to-number conversion reads it; 0 without digits.
qint64 componentValue(QStringView component)
{
    // Surrounding spaces are trimmed, then ASCII digits are read up to the first other character.
    // Non-ASCII digits also stop the reading. The value saturates at INT_MAX, so a long run of
    // digits cannot overflow. For example "12b" gives 12, " 7 " gives 7 and "x" gives 0.
    component = component.trimmed();
    qint64 value = 0;
    for (QChar c : component) {
        if (!c.isDigit() || c.unicode() > 0x7f)
            break;
        value = std::min<qint64>(value * 10 + (c.unicode() - '0'), std::numeric_limits<int>::max());
    }
    return value;
}

// A reply counts as successful only when reply::code reads 200 from it.
bool isOk(const QJsonObject &reply)
{
    return reply::code(reply) == 200;
}

} // namespace

// The shorter list is padded with zeros and the first unequal component decides. For example "1.2"
// against "1.2.1" compares 0 with 1 and gives true. "1.10" against "1.9" compares 10 with 9 and
// gives false, because the comparison is numeric, not textual. Equal versions give false.
bool VQHomePageViewController::isAppVersionOlder(const QString &appVersion, const QString &serverVersion)
{
    const QStringList app = appVersion.split(QLatin1Char('.'));
    const QStringList server = serverVersion.split(QLatin1Char('.'));
    const qsizetype n = std::max(app.size(), server.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 a = i < app.size() ? componentValue(app.at(i)) : 0;
        const qint64 s = i < server.size() ? componentValue(server.at(i)) : 0;
        if (a != s)
            return a < s;
    }
    return false;
}

QString VQHomePageViewController::appVersion()
{
    // The build-time VQ_APP_VERSION is used only when it is defined and the application reports an
    // empty version.
    const QString version = QCoreApplication::applicationVersion();
#ifdef VQ_APP_VERSION
    if (version.isEmpty())
        return QStringLiteral(VQ_APP_VERSION);
#endif
    return version;
}

void VQHomePageViewController::uploadTejiaDelegate()
{
    // A change of special prices reruns the whole version query rather than fetching only the
    // legs.
    chartChange();
}

void VQHomePageViewController::chartChange()
{
    // This query carries no ticket. Its handler gets every reply, failed or not, and it is the
    // handler that starts a new synchronisation number.
    VQHomeRequest::start(this, [this](const QJsonObject &reply) {
        queryHomepageDataVersionDelegate(reply);
    })->queryHomepageDataVersion();
}

void VQHomePageViewController::requestActivities()
{
    // The ticket is captured when the request is sent. If a later synchronisation has moved
    // m_activitiesTicket on before the reply arrives, the reply is dropped. Only page 1, of
    // kActivitiesShown records, is asked for.
    const int ticket = m_activitiesTicket;
    VQHomeRequest::start(this, [this, ticket](const QJsonObject &reply) {
        if (ticket == m_activitiesTicket)
            selectedFoundListDelegate(reply);
    })->selectedFoundListWithPageNo(1, kActivitiesShown, true);
}

void VQHomePageViewController::requestLegs()
{
    // Same ticket check as the activities request, against m_legsTicket.
    const int ticket = m_legsTicket;
    VQHomeRequest::start(this, [this, ticket](const QJsonObject &reply) {
        if (ticket == m_legsTicket)
            selectedDiaojiProductListDelegate(reply);
    })->selectedDiaojiProductList();
}

void VQHomePageViewController::requestIcons()
{
    // Same ticket check, against m_iconsTicket. Logo and launch-picture entries share this ticket.
    const int ticket = m_iconsTicket;
    VQHomeRequest::start(this, [this, ticket](const QJsonObject &reply) {
        if (ticket == m_iconsTicket)
            selectedHomePageIconDelegate(reply);
    })->selectedHomePageIcon();
}

void VQHomePageViewController::tejiaLeg()
{
    // A fresh synchronisation number outdates any leg reply still in flight. The activity and icon
    // tickets are left alone.
    m_legsTicket = ++m_sync;
    requestLegs();
}

void VQHomePageViewController::deleteDocumentsFile(const QString &fileName)
{
    // A file that is not there is skipped silently.
    VQImageDownloadManager().deleteDirInCache(VQImageDownloadManager::documentsPath(fileName));
}

void VQHomePageViewController::deleteBannerFiles(int count)
{
    // The generation is bumped before any file is deleted, so downloads begun earlier are
    // recognised as outdated. The files are named bannerName(0) to bannerName(count-1) with
    // ".png".
    ++m_bannerGeneration;
    for (int i = 0; i < count; ++i)
        deleteDocumentsFile(VQImageDownloadManager::bannerName(i) + QStringLiteral(".png"));
}

void VQHomePageViewController::queryHomepageDataVersionDelegate(const QJsonObject &reply)
{
    // A failed query leaves m_sync and every ticket unchanged, so replies already in flight are
    // still applied.
    if (!isOk(reply)) {
        setNoDataState();
        return;
    }
    QTMDataBase *db = QTMDataBase::sharedDataBase();
    // One number is shared by every data set this reply decides on. Each ticket is set to it
    // before its request is sent.
    const int sync = ++m_sync;
    // A data set the reply does not settle is fetched after the loop, under kUnknownVersion.
    bool activitiesMissing = true;
    bool legsMissing = true;
    bool iconsMissing = true;
    // Cleared so that only versions announced in this reply are recorded with the icons.
    m_logoVersion.clear();
    m_launchPictureVersion.clear();

    const QJsonArray entries = reply.value(key("result")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const QString version = versionText(entry.value(key("curVersion")));
        // A skipped entry leaves its data set counted as missing, so that set is fetched under the
        // unknown version.
        if (version.isNull())
            continue; // an entry without a usable version announces nothing
        switch (jsonInt(entry.value(key("type")), -1)) {
        case 3:
            if (isAppVersionOlder(appVersion(), version)) {
                showUpgradeAlert();
                // Entries handled before this one keep what they started. Later entries and the
                // missing-set fetches are skipped.
                return; // nothing else is synchronised
            }
            break;
        case 1:
            m_activitiesTicket = sync;
            foundListString = version;
            // When the database reports this version, the banners come from the cache. Otherwise
            // the old banner files are deleted and the list is fetched.
            if (db->ifNewFoundListVersionWith(foundListString)) {
                foundListArray = db->queryAllFoundListWithVersion(foundListString);
                initBannerLoopView();
            } else {
                // With nothing in memory, the list stored under the old version is read only to
                // learn how many banner files to delete.
                if (foundListArray.isEmpty())
                    foundListArray = db->queryAllFoundListWithVersion(db->checkOldVersionNumber());
                deleteBannerFiles(int(foundListArray.size()));
                foundListArray = QJsonArray();
                requestActivities();
            }
            activitiesMissing = false;
            break;
        case 2:
            m_legsTicket = sync;
            tejiaString = version;
            dataArray = QJsonArray();
            runloopDataArray = QJsonArray();
            if (db->ifNewTejiaHangduanVersionWith(tejiaString)) {
                runloopDataArray = db->queryAllTejiaHangduanWithVersion(tejiaString);
                // An empty cached list leaves the ticker as it is and sends no request.
                if (!runloopDataArray.isEmpty()) {
                    setTickerState();
                    initLoopView();
                    restartTicker();
                }
            } else {
                requestLegs();
            }
            legsMissing = false;
            break;
        case 4:
            m_iconsTicket = sync;
            shouyetubiaoString = version;
            shouyetubiaoArray = QJsonArray();
            if (db->ifNewIconListTableVersionWith(shouyetubiaoString)) {
                buttonTuBiao();
            } else {
                // A new icon version outdates running downloads and deletes every home icon file
                // before the fetch.
                ++m_iconGeneration;
                for (const QString &file : VQImageDownloadManager::homeIconFiles())
                    deleteDocumentsFile(file);
                requestIcons();
            }
            iconsMissing = false;
            break;
        case 5:
        case 6: {
            m_iconsTicket = sync;
            // The type is read again only to choose which version field and which single file are
            // affected.
            const bool logo = jsonInt(entry.value(key("type"))) == 5;
            (logo ? m_logoVersion : m_launchPictureVersion) = version;
            shouyetubiaoArray = QJsonArray();
            if (db->ifNewIconListTableVersionWith(version)) {
                buttonTuBiao();
            } else {
                ++m_iconGeneration;
                deleteDocumentsFile(logo ? QStringLiteral("log.png") : QStringLiteral("qidong.png"));
                requestIcons();
            }
            iconsMissing = false;
            break;
        }
        default:
            break;
        }
    }

    // Each of these paths sets its ticket to this synchronisation's number, so earlier replies for
    // the set are dropped.
    if (legsMissing) {
        m_legsTicket = sync;
        tejiaString = kUnknownVersion;
        requestLegs();
    }
    if (activitiesMissing) {
        m_activitiesTicket = sync;
        foundListArray = QJsonArray();
        foundListString = kUnknownVersion;
        requestActivities();
    }
    if (iconsMissing) {
        m_iconsTicket = sync;
        shouyetubiaoArray = QJsonArray();
        shouyetubiaoString = kUnknownVersion;
        requestIcons();
    }
}

void VQHomePageViewController::showUpgradeAlert()
{
    // One upgrade alert at a time, however often the versions are asked for meanwhile.
    platform::AlertView *shown = platform::AlertView::current();
    // The alert is recognised by its object name.
    if (shown && shown->objectName() == QLatin1String("upgradeAlert"))
        return;
    auto *alert = new platform::AlertView(
        QStringLiteral("提示"), QStringLiteral("我们有新版本啦！为了让您得到更好的产品体验，请马上升级我们的产品噢！"),
        QString(), {QStringLiteral("确定")});
    alert->setObjectName(QStringLiteral("upgradeAlert"));
    // Whichever button is pressed, the store page from the current settings is opened.
    alert->setHandler([](int) { platform::UrlOpener::instance().openURL(QUrl(AppSettings::current().storePageURL)); });
    alert->show();
}

void VQHomePageViewController::selectedFoundListDelegate(const QJsonObject &reply)
{
    // This page shows no progress display of its own, so it hides none.
    QTMDataBase *db = QTMDataBase::sharedDataBase();
    // On failure, or when the reply has no records, the banners come from the cache under the
    // version this synchronisation chose.
    if (!isOk(reply)) {
        foundListArray = db->queryAllFoundListWithVersion(foundListString);
    } else {
        foundListArray = pageRecords(reply, kActivitiesShown);
        if (!foundListArray.isEmpty()) {
            // The list is written only under a known version the database does not already report,
            // so a reply never overwrites a matching cached list.
            if (!foundListString.isNull() && !db->ifNewFoundListVersionWith(foundListString))
                db->replaceData(QTMDataBase::kFoundListTable, foundListArray, foundListString);
        } else {
            foundListArray = db->queryAllFoundListWithVersion(foundListString);
        }
    }
    initBannerLoopView();
}

void VQHomePageViewController::selectedDiaojiProductListDelegate(const QJsonObject &reply)
{
    if (!isOk(reply)) {
        setNoDataState();
        return;
    }
    dataArray = QJsonArray();
    runloopDataArray = QJsonArray();
    // Reset so the ticker starts again from the first leg of the new list.
    loopIndex = 0;
    // One page of 200 legs was asked for: a longer list is cut to it before it is stored.
    dataArray = pageRecords(reply, kLegsAsked);
    if (dataArray.isEmpty()) {
        setNoDataState();
        return;
    }
    setTickerState();
    static const char *const kShown[] = {"takeOffCity", "destCity", "stdTime", "staTime", "std"};
    for (const QJsonValue &value : std::as_const(dataArray)) {
        const QJsonObject leg = value.toObject();
        bool allNull = true;
        // A leg is dropped only when all five displayed fields are JSON null.
        for (const char *field : kShown) {
            const QJsonValue v = leg.value(key(field));
            if (!v.isNull()) // a missing key (undefined) keeps the leg as well
                allNull = false;
        }
        if (!allNull)
            runloopDataArray.append(leg);
    }
    QTMDataBase *db = QTMDataBase::sharedDataBase();
    if (!runloopDataArray.isEmpty()) {
        // Stored under the version from the version query. A null version stores nothing, but the
        // legs are still shown.
        if (!tejiaString.isNull())
            db->replaceData(QTMDataBase::kAdjustTable, runloopDataArray, tejiaString);
        initLoopView();
        restartTicker();
        return;
    }
    // Every leg was dropped: the no-data state is shown first, then replaced by the cached legs
    // when there are any.
    setNoDataState();
    runloopDataArray = db->queryAllTejiaHangduanWithVersion(tejiaString);
    if (!runloopDataArray.isEmpty()) {
        initLoopView();
        restartTicker();
    }
}

void VQHomePageViewController::storeIcons()
{
    // Distinct non-null versions in order. For example, icons "3", logo "3" and a null launch
    // version give ["3"]. The whole icon array is stored under that list.
    QStringList versions;
    for (const QString &v : {shouyetubiaoString, m_logoVersion, m_launchPictureVersion}) {
        if (!v.isNull() && !versions.contains(v))
            versions.append(v);
    }
    if (versions.isEmpty())
        return; // nothing is stored under an unknown version
    QTMDataBase::sharedDataBase()->replaceData(QTMDataBase::kIconListTable, shouyetubiaoArray, versions);
}

void VQHomePageViewController::selectedHomePageIconDelegate(const QJsonObject &reply)
{
    if (!isOk(reply)) {
        // The cached entries are appended to whatever the array holds. The version handler clears
        // it before requesting, so normally it holds just the cached list.
        const QJsonArray stored = QTMDataBase::sharedDataBase()->queryAllIconListTableWithVersion(shouyetubiaoString);
        for (const QJsonValue &entry : stored)
            shouyetubiaoArray.append(entry);
        buttonTuBiao();
        return;
    }
    shouyetubiaoArray = reply.value(key("result")).toArray();
    // An empty reply stores nothing, but the buttons are redrawn either way.
    if (!shouyetubiaoArray.isEmpty())
        storeIcons();
    buttonTuBiao();
}

void VQHomePageViewController::homeNodataLabelTextDelegate(const QJsonObject &reply)
{
    const QJsonValue result = reply.value(key("result"));
    // A failed reply or a non-string result leaves the label's text unchanged.
    if (isOk(reply) && result.isString())
        noDataLabel->setText(shownText(result.toString()));
}
