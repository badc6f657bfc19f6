/*
 * Shows the aircraft for sale of one model, jixing, as expandable detail cards. The catalogue
 * reply fills dataArray, adding three view fields to each record: flag (listed for comparison),
 * heightFlag (expanded) and cellHeight. planeContrastArray is a working copy of the comparison
 * list shared across the process. Each time the screen appears it is reloaded from the store and
 * every card's flag is recomputed from it. Add and remove taps edit that copy and write it back to
 * the store. The "对比" button asks the server for the published aircraft ids, keeps only listed
 * entries still published, stores them and opens the comparison screen.
 */
#include "VQPlaneTradingViewController.h"

#include "JsonText.h"
#include "NavigationController.h"
#include "PlaneContrastList.h"
#include "PlaneRecord.h"
#include "ReplyCheck.h"
#include "VQBuyConsultationViewController.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQNavigationController.h"
#include "VQPlaneDetailsCell.h"
#include "VQProductListKit.h"
#include "VQScreenRoutes.h"
#include "VQViewLargerController.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QSet>
#include <limits>

namespace {
constexpr int kW = platform::Window::kWidth;

// The published ids of the check's result: a list of records with an id, or an object with
// its ids (a list, or one id) under "id".
QSet<qint64> publishedIds(const QJsonValue &result)
{
    QSet<qint64> ids;
    // Taken as integers: a whole number or integral text.
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    const auto take = [&ids](const QJsonValue &v) {
        if (const qint64 id = jsonInt(v, none); id != none)
            ids.insert(id);
    };
    if (result.isArray()) {
        for (const QJsonValue &v : result.toArray())
            take(v.isObject() ? v.toObject().value(QStringLiteral("id")) : v);
    } else if (result.isObject()) {
        const QJsonValue id = result.toObject().value(QStringLiteral("id"));
        if (id.isArray()) {
            for (const QJsonValue &v : id.toArray())
                take(v);
        } else {
            take(id);
        }
    }
    return ids;
}
} // namespace

VQPlaneTradingViewController::VQPlaneTradingViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQPlaneTradingViewController"));
}

VQPlaneTradingViewController::~VQPlaneTradingViewController()
{
    VQLoginKit::releaseClient(this);
}

QJsonArray &VQPlaneTradingViewController::planeContrastArray()
{
    // A function-local static: created on first use and shared by every instance of this screen.
    static QJsonArray list;
    return list;
}

void VQPlaneTradingViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    VQProductListKit::makeList(this, this, QStringLiteral("noPlanes"), QStringLiteral("该机型暂无在售飞机"),
                               &noDataImageView, &tableView);
    // The model id is copied into the lambda, so the request does not read this controller.
    const int model = jixing;
    VQProductListKit::requestCatalogue(
        this, [model](VQDownloadManager &client) { client.selectedFeijijiaoyiProductListWithModelId(model); });

    // rightButton comes from the base controller; its taps reach tapRightButton.
    rightButton->setText(QStringLiteral("对比"));
    QFont f = rightButton->font();
    f.setPixelSize(16);
    rightButton->setFont(f);
    rightButton->setStyleSheet(QStringLiteral("QPushButton{color:rgb(85,85,85);border:none;background:transparent;}"));
    rightButton->show();
}

void VQPlaneTradingViewController::viewWillAppear(bool animated)
{
    VQBaseViewController::viewWillAppear(animated);
    // Run on every appearance, so flags changed on another screen show here.
    refreshData();
}

void VQPlaneTradingViewController::refreshData()
{
    // The store is the truth: another screen may have changed it while this one was covered.
    planeContrastArray() = PlaneContrast::stored();
    if (!dataArray.isEmpty()) {
        // Every flag is cleared before marking, so an aircraft dropped from the list loses its
        // mark.
        for (int row = 0; row < dataArray.size(); ++row)
            setRecordValue(row, PlaneRecord::kFlag, false);
        markRecords();
    }
    if (tableView)
        tableView->reloadData();
}

void VQPlaneTradingViewController::markRecords()
{
    for (const QJsonValue &entry : std::as_const(planeContrastArray())) {
        // Entries whose id cannot be read mark nothing.
        const auto id = PlaneContrast::idOf(entry.toArray());
        if (!id)
            continue;
        for (int row = 0; row < dataArray.size(); ++row) {
            // Only the first row with a matching id is marked.
            if (PlaneContrast::recordId(dataArray.at(row).toObject()) == id) {
                setRecordValue(row, PlaneRecord::kFlag, true);
                break;
            }
        }
    }
}

void VQPlaneTradingViewController::setRecordValue(int row, const char *key, const QJsonValue &value)
{
    // The record is taken out, changed and written back at the same row.
    QJsonObject r = dataArray.at(row).toObject();
    r.insert(QLatin1String(key), value);
    dataArray.replace(row, r);
}

void VQPlaneTradingViewController::selectedFeijijiaoyiProductListDelegate(const QJsonObject &reply)
{
    // When this returns false, the reply is not read further.
    if (!VQProductListKit::catalogueArrived(reply, this, noDataImageView))
        return;
    const QJsonArray list = PlaneRecord::listOf(reply);
    // An empty list leaves the previous dataArray as it was; showCatalogue then gets false.
    if (!list.isEmpty()) {
        dataArray = QJsonArray();
        for (const QJsonValue &v : list) {
            QJsonObject r = v.toObject();
            r.insert(QLatin1String(PlaneRecord::kFlag), false);
            r.insert(QLatin1String(PlaneRecord::kHeightFlag), false);
            // Every card starts collapsed at PlaneRecord::kCollapsedHeight.
            r.insert(QLatin1String(PlaneRecord::kCellHeight), double(PlaneRecord::kCollapsedHeight));
            dataArray.append(r);
        }
        // The comparison list may already hold some of these aircraft, so they are marked right
        // away.
        markRecords();
    }
    VQProductListKit::showCatalogue(!list.isEmpty(), tableView, noDataImageView);
}

int VQPlaneTradingViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // PlaneRecord::cardRowHeight works out the height from the record's fields and the window
    // width.
    return PlaneRecord::cardRowHeight(dataArray.at(ip.row).toObject(), kW);
}

QWidget *VQPlaneTradingViewController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    auto *cell = table->dequeueReusableCell<VQPlaneDetailsCell>(QStringLiteral("planeDetails"));
    // This controller receives both the card's button callbacks and its details callbacks.
    cell->setDelegate(this);
    cell->setDetailsDelegate(this);
    cell->indexPath = ip;
    cell->dataDic = dataArray.at(ip.row).toObject();
    cell->initCell();
    return cell;
}

void VQPlaneTradingViewController::didTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath)
{
    VQProductListKit::openEnquiry(this, ConsultationType::AircraftDeal, dataArray, indexPath.row);
}

void VQPlaneTradingViewController::didTapOpenButtonWithHeight(int height, const QJsonObject &,
                                                              const platform::IndexPath &indexPath)
{
    if (!validRow(indexPath))
        return;
    // Each tap toggles heightFlag and stores the height the cell reports.
    const bool open = PlaneRecord::boolOf(dataArray.at(indexPath.row).toObject(), PlaneRecord::kHeightFlag);
    setRecordValue(indexPath.row, PlaneRecord::kHeightFlag, !open);
    setRecordValue(indexPath.row, PlaneRecord::kCellHeight, double(height));
    // Only this card changed: redrawing it alone keeps every other card where it is.
    tableView->reloadRow(indexPath);
}

void VQPlaneTradingViewController::didTapAddContrastButtonWithDict(const QJsonObject &, const QJsonArray &entry,
                                                                   const platform::IndexPath &indexPath)
{
    QJsonArray &list = planeContrastArray();
    // On Full the record's flag is left as it was, so the redrawn card still offers the add.
    switch (PlaneContrast::add(list, entry)) {
    case PlaneContrast::AddResult::Full:
        zrAllTools::showTipTextOnWindow(QStringLiteral("最多可添加4飞机"));
        break;
    case PlaneContrast::AddResult::Added:
    case PlaneContrast::AddResult::AlreadyListed: // listed already: the card only catches up
        if (validRow(indexPath))
            setRecordValue(indexPath.row, PlaneRecord::kFlag, true);
        break;
    }
    // Stored in every case, including Full, when the list is unchanged.
    PlaneContrast::store(list);
    // The card is drawn again from its record (a refused add reads "加入对比" again); the list
    // stays where it was, so the tapped card does not move.
    if (validRow(indexPath))
        tableView->reloadRow(indexPath);
    else
        tableView->reloadData();
}

void VQPlaneTradingViewController::didTapCancelContrastButtonWithDict(const QJsonObject &, const QJsonArray &entry,
                                                                      const platform::IndexPath &indexPath)
{
    if (validRow(indexPath))
        setRecordValue(indexPath.row, PlaneRecord::kFlag, false);
    QJsonArray &list = planeContrastArray();
    // The entry the cell passes selects what is removed.
    PlaneContrast::remove(list, entry);
    PlaneContrast::store(list);
}

void VQPlaneTradingViewController::didshowImageWithArray(const QJsonArray &pictures, QLabel *image)
{
    // The viewer gets the pictures and the tapped label and is presented modally inside its own
    // navigation controller.
    auto *viewer = new VQViewLargerController;
    viewer->array = pictures;
    viewer->imgVIew = image;
    auto *nav = new VQTESHUNavigationController(viewer);
    presentViewController(nav, true);
}

void VQPlaneTradingViewController::tapRightButton()
{
    // The loading HUD is hidden when the reply arrives.
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // The shared client's delegate becomes this screen, so the reply reaches
    // selectedFeijijiaoyiProductIDListDelegate.
    client->setDelegate(this);
    client->selectedFeijijiaoyiProductIDList();
}

void VQPlaneTradingViewController::selectedFeijijiaoyiProductIDListDelegate(const QJsonObject &reply)
{
    zrAllTools::hidenHUD();
    // Any answer but 200 ends the check quietly: no tip, and no forced logout either.
    if (reply.value(QStringLiteral("resultCode")).toInt() != 200)
        return;
    // For example, if the list holds entries for 5 and 8 and the server publishes only 5, the kept
    // list is [5] and 8 is dropped.
    const QSet<qint64> ids = publishedIds(reply.value(QStringLiteral("result")));
    QJsonArray kept;
    for (const QJsonValue &entry : std::as_const(planeContrastArray())) {
        const auto id = PlaneContrast::idOf(entry.toArray());
        if (id && ids.contains(*id))
            kept.append(entry);
    }
    // Stored before the size check, so unpublished entries are gone even when the screen does not
    // open.
    PlaneContrast::store(kept);
    if (kept.size() > PlaneContrast::kMaxEntries) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("最多可选择4架飞机"));
        return;
    }
    platform::NavigationController *nav = navigationController();
    // Created by name through the route table; if no screen is returned, or there is no navigation
    // controller, nothing opens.
    platform::ViewController *next = VQScreenRoutes::create(QStringLiteral("VQPlaneContrastListController"));
    if (!nav || !next)
        return;
    next->setTitle(QStringLiteral("飞机对比"));
    nav->pushViewController(next, true);
}
