/*
 * Lists the aircraft models for sale. viewDidLoad builds the list and requests the catalogue, and
 * the reply goes through takeCatalogue into dataArray, the table and the no-data image. Each row's
 * height comes from VQPlaneModelCell::rowHeight for its record. Cells are reused and refilled
 * through mdic and initCell. Choosing a row, or tapping one of its carousel pictures, pushes the
 * aircraft screen for that model's id.
 */
#include "VQPlaneModelController.h"

#include "JsonText.h"
#include "NavigationController.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQPlaneModelCell.h"
#include "VQPlaneTradingViewController.h"
#include "VQProductListKit.h"
#include "zrAllTools.h"

VQPlaneModelController::VQPlaneModelController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQPlaneModelController"));
}

VQPlaneModelController::~VQPlaneModelController()
{
    VQLoginKit::releaseClient(this);
}

void VQPlaneModelController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    // makeList creates the table and the no-data image and stores them through the two pointers.
    VQProductListKit::makeList(this, this, QStringLiteral("noPlanes"), QStringLiteral("暂无在售机型，敬请期待"),
                               &noDataImageView, &tableView);
    vsButton = new QPushButton(this);
    vsButton->setObjectName(QStringLiteral("vsButton"));
    vsButton->hide();
    // Raised after the list exists, so the button sits in front of it.
    vsButton->raise();
    connect(vsButton, &QPushButton::clicked, this, [this] { tapVsButton(); });

    // The reply arrives in selectedPlaneModelProductListDelegate.
    VQProductListKit::requestCatalogue(this, [](VQDownloadManager &client) { client.selectedPlaneModelProductList(); });
}

void VQPlaneModelController::selectedPlaneModelProductListDelegate(const QJsonObject &reply)
{
    VQProductListKit::takeCatalogue(reply, this, dataArray, tableView, noDataImageView);
}

int VQPlaneModelController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // The row is assumed to be in range, since numberOfRows reports dataArray's size.
    return VQPlaneModelCell::rowHeight(dataArray.at(ip.row).toObject());
}

QWidget *VQPlaneModelController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    auto *cell = table->dequeueReusableCell<VQPlaneModelCell>(QStringLiteral("planeModel"));
    cell->mdic = dataArray.at(ip.row).toObject();
    cell->initCell();
    // A tap on a carousel's picture chooses the row too (the picture area is new at each fill).
    if (platform::PagingScrollView *pictures = cell->carousel()->imageScrollView()) {
        // The index is copied into the lambda, and the tap calls didSelectRow with no table.
        const platform::IndexPath at = ip;
        connect(pictures, &platform::PagingScrollView::pageTapped, this, [this, at](int) { didSelectRow(nullptr, at); });
    }
    return cell;
}

void VQPlaneModelController::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    platform::NavigationController *nav = navigationController();
    // A carousel tap brings a captured index, so the row is bounds-checked here, and nothing
    // happens without a navigation controller.
    if (!nav || ip.row < 0 || ip.row >= dataArray.size())
        return;
    auto *next = new VQPlaneTradingViewController;
    next->setTitle(QStringLiteral("可售飞机"));
    // The pushed screen reads jixing as the model whose aircraft it requests.
    next->jixing = jsonInt32(dataArray.at(ip.row).toObject().value(QStringLiteral("id")));
    nav->pushViewController(next, true);
}
