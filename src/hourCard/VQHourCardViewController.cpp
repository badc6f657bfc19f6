/*
 * Lists the hour-card catalogue. viewDidLoad builds the table and its empty view and asks for the
 * product list, and the reply fills dataArray, which backs the row count, each row's height and
 * each cell.
 */
#include "VQHourCardViewController.h"

#include "NavigationController.h"
#include "ProductRecord.h"
#include "VQBuyConsultationViewController.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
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
    VQLoginKit::releaseClient(this);
}

void VQHourCardViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    VQProductListKit::makeList(this, this, QStringLiteral("noHourCards"), QStringLiteral("暂无小时卡产品，敬请期待"),
                               &noDataImageView, &tableView);
    VQProductListKit::requestCatalogue(this, [](VQDownloadManager &client) { client.selectedXiaoshikaProductList(); });
}

void VQHourCardViewController::selectedXiaoshikaProductListDelegate(const QJsonObject &reply)
{
    VQProductListKit::takeCatalogue(reply, this, dataArray, tableView, noDataImageView);
}

int VQHourCardViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // Uses the card's own height rule, description height plus 86, so the row fits the cell that
    // initCell sizes.
    return ProductRecord::hourCardRowHeight(dataArray.at(ip.row).toObject());
}

QWidget *VQHourCardViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // A fresh cell for each call, told its row so that its buy tap can name the record.
    auto *cell = new VQHoueCardCell;
    cell->setDelegate(this);
    cell->indexPath = ip;
    cell->setDataDic(dataArray.at(ip.row).toObject());
    cell->initCell();
    return cell;
}

void VQHourCardViewController::didTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath)
{
    // Opens the enquiry for the tapped row's record as an hour card.
    VQProductListKit::openEnquiry(this, ConsultationType::HourCard, dataArray, indexPath.row);
}
