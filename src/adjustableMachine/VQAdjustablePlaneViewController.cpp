/*
 * Lists the special-price legs on offer. viewDidLoad builds a hidden no-data view and a hidden
 * table, shows a loading tip, and asks the shared download client for the product list with this
 * screen as its delegate. The reply hides the tip and shows either the table, filled with the
 * reply's legs, or the no-data view. Each card reports its two buttons through the card delegate,
 * and both open the row's detail screen: one to buy seats, the other the whole aircraft.
 */
#include "VQAdjustablePlaneViewController.h"

#include "EmptyLegRecord.h"
#include "Images.h"
#include "NavigationController.h"
#include "ReplyCheck.h"
#include "VQAdjustablePlaneCell.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQDownloadManager.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QVBoxLayout>

VQAdjustablePlaneViewController::VQAdjustablePlaneViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQAdjustablePlaneViewController"));
}

VQAdjustablePlaneViewController::~VQAdjustablePlaneViewController()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // The shared client holds one delegate. It is cleared only while it still points here, so a
    // screen that has taken it since keeps it.
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQAdjustablePlaneViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    const int w = platform::Window::kWidth;

    // The no-data view: its picture and a line of text.
    auto *noData = new QWidget(this);
    noData->setObjectName(QStringLiteral("noDataImageView"));
    noData->setGeometry(0, 0, w, height());
    auto *picture = new QLabel(noData);
    picture->setObjectName(QStringLiteral("noDataPicture"));
    picture->setScaledContents(true); // drawn at twice the size, for sharp screens
    picture->setPixmap(platform::imageNamed(QStringLiteral("noAdjustLegs"), QSize(160, 160)));
    picture->setGeometry((w - 160) / 2, 120, 160, 160);
    auto *caption = new QLabel(QStringLiteral("暂无特价航段，敬请关注"), noData);
    caption->setObjectName(QStringLiteral("noDataText"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(0, 290, w, 24);
    caption->setStyleSheet(QStringLiteral("color:rgb(150,150,150);font-size:14px;"));
    noDataImageView = noData;

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setGeometry(0, 0, w, height());
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setSource(this);

    noDataImageView->hide();
    tableView->hide();
    dataArray = QJsonArray();

    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    client->selectedDiaojiProductList();
}

void VQAdjustablePlaneViewController::selectedDiaojiProductListDelegate(const QJsonObject &reply)
{
    zrAllTools::hidenHUD();
    // Any code other than 200 shows the no-data view and passes the reply to reply::check with
    // false; the list stays empty and the table hidden.
    if (reply::code(reply) != 200) {
        noDataImageView->show();
        reply::check(reply, this, false);
        return;
    }
    // Legs are appended to the list, which viewDidLoad emptied before the request.
    for (const QJsonValue &leg : EmptyLeg::listOf(reply))
        dataArray.append(leg);
    if (!dataArray.isEmpty()) {
        noDataImageView->hide();
        tableView->show();
        tableView->reloadData();
    } else {
        noDataImageView->show();
    }
}

int VQAdjustablePlaneViewController::heightForRow(platform::TableView *, const platform::IndexPath &)
{
    return VQAdjustablePlaneCell::kRowHeight;
}

QWidget *VQAdjustablePlaneViewController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    auto *cell = table->dequeueReusableCell<VQAdjustablePlaneCell>(QStringLiteral("leg"));
    // The texts object is made with the first cell and shared by every cell after it.
    if (!m_cardTexts)
        m_cardTexts = std::make_shared<VQLegCardTexts>();
    cell->setTexts(m_cardTexts);
    cell->setDelegate(this);
    cell->indexPath = ip;
    cell->mdic = dataArray.at(ip.row).toObject();
    cell->initCell();
    return cell;
}

void VQAdjustablePlaneViewController::didTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath)
{
    openDetail(indexPath, false);
}

void VQAdjustablePlaneViewController::didTapBuyAllButtonWithIndexPath(const platform::IndexPath &indexPath)
{
    openDetail(indexPath, true);
}

void VQAdjustablePlaneViewController::openDetail(const platform::IndexPath &indexPath, bool buyAll)
{
    platform::NavigationController *nav = navigationController();
    // A tap for a row outside the current list, or with no navigation controller, opens nothing.
    if (!nav || indexPath.row < 0 || indexPath.row >= dataArray.size())
        return;
    auto *detail = new VQAdjustablePlaneDetailViewController;
    detail->setTitle(QStringLiteral("购买咨询"));
    detail->isBuyAll = buyAll;
    // The detail gets the row's leg and the mode before it is pushed, so that its own loading sees
    // both.
    detail->dataDictionary = dataArray.at(indexPath.row).toObject();
    nav->pushViewController(detail, true);
}
