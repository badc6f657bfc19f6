/*
 * Lists time-sharing products. On load it builds the table and the empty-state image through
 * VQProductListKit and asks the download client for the catalogue. takeCatalogue stores the reply
 * in dataArray, and the table-source methods read each row's record from it by index. A card's buy
 * tap opens the time-share enquiry for that row.
 */
#include "VQTimeSharingViewController.h"

#include "NavigationController.h"
#include "ProductRecord.h"
#include "VQBuyConsultationViewController.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQProductListKit.h"
#include "zrAllTools.h"

VQTimeSharingViewController::VQTimeSharingViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQTimeSharingViewController"));
}

VQTimeSharingViewController::~VQTimeSharingViewController()
{
    VQLoginKit::releaseClient(this);
}

void VQTimeSharingViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    VQProductListKit::makeList(this, this, QStringLiteral("noTimeShares"), QStringLiteral("暂无分时共享产品，敬请期待"),
                               &noDataImageView, &tableView);
    VQProductListKit::requestCatalogue(this,
                                       [](VQDownloadManager &client) { client.selectedTimeShareProductList(); });
}

void VQTimeSharingViewController::selectedTimeShareProductListDelegate(const QJsonObject &reply)
{
    VQProductListKit::takeCatalogue(reply, this, dataArray, tableView, noDataImageView);
}

int VQTimeSharingViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // The height comes from the same record the cell is filled from, so the row and the card it
    // holds are computed from one source.
    return ProductRecord::timeShareRowHeight(dataArray.at(ip.row).toObject());
}

QWidget *VQTimeSharingViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    auto *cell = new VQTimeSharingCell;
    // The cell calls back here with the indexPath set next, which
    // TimeSharingDidTapBuyButtonWithIndexPath uses to pick the row.
    cell->setDelegate(this);
    cell->indexPath = ip;
    cell->setDataDic(dataArray.at(ip.row).toObject());
    cell->initCell();
    return cell;
}

void VQTimeSharingViewController::TimeSharingDidTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath)
{
    // The whole list goes with the row index, and the enquiry reads the chosen product from it.
    VQProductListKit::openEnquiry(this, ConsultationType::TimeShare, dataArray, indexPath.row);
}
