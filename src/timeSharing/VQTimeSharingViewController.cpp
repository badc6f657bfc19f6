#include "VQTimeSharingViewController.h"

#include "NavigationController.h"
#include "ProductRecord.h"
#include "VQBuyConsultationViewController.h"
#include "VQDownloadManager.h"
#include "VQProductListKit.h"
#include "zrAllTools.h"

VQTimeSharingViewController::VQTimeSharingViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQTimeSharingViewController"));
}

VQTimeSharingViewController::~VQTimeSharingViewController()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQTimeSharingViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    noDataImageView = VQProductListKit::makeNoDataView(this, QStringLiteral("noTimeShares"),
                                                       QStringLiteral("暂无分时共享产品，敬请期待"));
    tableView = VQProductListKit::makeTable(this);
    tableView->setSource(this);
    dataArray = QJsonArray();

    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    client->selectedTimeShareProductList();
}

void VQTimeSharingViewController::selectedTimeShareProductListDelegate(const QJsonObject &reply)
{
    VQProductListKit::takeCatalogue(reply, this, dataArray, tableView, noDataImageView);
}

int VQTimeSharingViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    return ProductRecord::timeShareRowHeight(dataArray.at(ip.row).toObject());
}

QWidget *VQTimeSharingViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    auto *cell = new VQTimeSharingCell;
    cell->setDelegate(this);
    cell->indexPath = ip;
    cell->setDataDic(dataArray.at(ip.row).toObject());
    cell->initCell();
    return cell;
}

void VQTimeSharingViewController::TimeSharingDidTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath)
{
    platform::NavigationController *nav = navigationController();
    if (!nav || indexPath.row < 0 || indexPath.row >= dataArray.size())
        return;
    nav->pushViewController(VQBuyConsultationViewController::create(ConsultationType::TimeShare,
                                                                    dataArray.at(indexPath.row).toObject()),
                            true);
}
