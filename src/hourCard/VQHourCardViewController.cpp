#include "VQHourCardViewController.h"

#include "NavigationController.h"
#include "ProductRecord.h"
#include "VQBuyConsultationViewController.h"
#include "VQDownloadManager.h"
#include "VQHoueCardCell.h"
#include "VQProductListKit.h"
#include "zrAllTools.h"

VQHourCardViewController::VQHourCardViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQHourCardViewController"));
}

VQHourCardViewController::~VQHourCardViewController()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQHourCardViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    noDataImageView = VQProductListKit::makeNoDataView(this, QStringLiteral("noHourCards"),
                                                       QStringLiteral("暂无小时卡产品，敬请期待"));
    tableView = VQProductListKit::makeTable(this);
    tableView->setSource(this);
    dataArray = QJsonArray();

    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    client->selectedXiaoshikaProductList();
}

void VQHourCardViewController::selectedXiaoshikaProductListDelegate(const QJsonObject &reply)
{
    VQProductListKit::takeCatalogue(reply, this, dataArray, tableView, noDataImageView);
}

int VQHourCardViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    return ProductRecord::hourCardRowHeight(dataArray.at(ip.row).toObject());
}

QWidget *VQHourCardViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    auto *cell = new VQHoueCardCell;
    cell->setDelegate(this);
    cell->indexPath = ip;
    cell->setDataDic(dataArray.at(ip.row).toObject());
    cell->initCell();
    return cell;
}

void VQHourCardViewController::didTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath)
{
    platform::NavigationController *nav = navigationController();
    if (!nav || indexPath.row < 0 || indexPath.row >= dataArray.size())
        return;
    nav->pushViewController(VQBuyConsultationViewController::create(ConsultationType::HourCard,
                                                                    dataArray.at(indexPath.row).toObject()),
                            true);
}
