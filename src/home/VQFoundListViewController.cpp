/*
 * Fetches activity records page by page through the shared download manager and shows them as a
 * table of picture cells, falling back to a remote information page when a fetch fails or brings
 * no records. viewDidLoad builds the page browser, a hidden view and the table stacked on one
 * rectangle, then asks for page 1. liebiao makes this controller the manager's delegate before
 * each request, and selectedFoundListDelegate or selectedFoundListFailure answers it. pageNo
 * changes only when a page arrives, while m_requestedPage holds the page in flight.
 */
#include "VQFoundListViewController.h"

#include "AppSettings.h"
#include "JsonText.h"
#include "Log.h"
#include "NavigationController.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQDownloadManager.h"
#include "VQPageBrowser.h"
#include "VQRegisterDelegateViewController.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QPushButton>

namespace {
constexpr int kWidth = platform::Window::kWidth;
}

VQFoundListViewController::VQFoundListViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQFoundListViewController"));
}

VQFoundListViewController::~VQFoundListViewController()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // The manager is shared, so the delegate is cleared only while it is still this controller;
    // the cast yields the delegate base's address, which is what the manager holds.
    if (client->delegate() == static_cast<VQDownloadManagerDelegate *>(this))
        client->setDelegate(nullptr);
}

void VQFoundListViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    webView = new VQPageBrowser(this);
    webView->setObjectName(QStringLiteral("webView"));
    webView->setGeometry(0, 0, kWidth, platform::Window::kHeight - platform::NavigationBar::kHeight);
    noDataImageView = new QWidget(this);
    noDataImageView->setObjectName(QStringLiteral("noDataImageView"));
    noDataImageView->setGeometry(webView->geometry());

    // The list lies above the information page.
    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setGeometry(webView->geometry());
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setSource(this);

    noDataImageView->hide();
    tableView->hide();
    // Loading starts again from the first page, which the reply handler treats as a replacement of
    // dataArray.
    dataArray = QJsonArray();
    pageNo = 1;
    m_requestedPage = 1;
    totalCount = 0;
    webView->hide();
    // The HUD stays up until the reply or the failure handler hides it.
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    liebiao();
}

void VQFoundListViewController::liebiao()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    client->selectedFoundListWithPageNo(m_requestedPage, 0, false);
}

void VQFoundListViewController::addMoreData()
{
    // The page number moves on only with a received page, so a failed page is asked again.
    m_requestedPage = pageNo + 1;
    liebiao();
}

void VQFoundListViewController::selectedFoundListDelegate(const QJsonObject &reply)
{
    zrAllTools::hidenHUD();
    // Any code but 200 shows the information page; the table keeps whatever it already showed.
    if (reply::code(reply) != 200) {
        noDataImageView->hide();
        initWebview();
        return;
    }
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    // Only here does pageNo advance. A reply for page 1 clears earlier records first, so a reload
    // replaces the list rather than appending to it.
    pageNo = m_requestedPage;
    if (pageNo == 1)
        dataArray = QJsonArray();
    for (const QJsonValue &record : pageRecords(reply, kPageSize)) // a page of 20 was asked for
        dataArray.append(record);
    // totalCount is read again with every page and decides whether the footer is offered.
    totalCount = jsonInt32(result.value(QStringLiteral("totalRecord")));
    noDataImageView->hide();
    if (!dataArray.isEmpty()) {
        tableView->show();
        tableView->raise();
        tableView->reloadData();
    } else {
        tableView->hide();
        initWebview();
    }
}

void VQFoundListViewController::selectedFoundListFailure()
{
    noDataImageView->hide();
    initWebview();
    zrAllTools::hidenHUD();
}

void VQFoundListViewController::initWebview()
{
    webView->show();
    platform::applyTouchScrolling(webView);
    webView->showRemotePage(QUrl(AppSettings::current().infoPageURL));
}

int VQFoundListViewController::numberOfRows(platform::TableView *, int)
{
    return int(dataArray.size());
}

int VQFoundListViewController::heightForRow(platform::TableView *, const platform::IndexPath &)
{
    // Matches the cell's layout. For a width of 320 the picture is 280 wide and 112 high, and the
    // row is 112 + 35 = 147.
    return int(kWidth * 7.0 / 8.0 * 2.0 / 5.0 + 35);
}

QWidget *VQFoundListViewController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    auto *cell = table->dequeueReusableCell<VQFoundListCell>(QStringLiteral("activity"), kWidth);
    cell->initCellWithDic(dataArray.at(ip.row).toObject());
    cell->setDelegate(this);
    cell->indexPath = ip;
    return cell;
}

int VQFoundListViewController::heightForFooter(platform::TableView *, int)
{
    // With pageNo 2 and totalCount 45, 40 < 45 gives a 20-pixel footer; at pageNo 3, 60 >= 45
    // gives none.
    return pageNo * kPageSize < totalCount ? 20 : 0;
}

QWidget *VQFoundListViewController::viewForFooter(platform::TableView *, int)
{
    if (pageNo * kPageSize >= totalCount)
        return nullptr;
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("moreFooter"));
    footer->setFixedSize(kWidth, 20);
    auto *more = new QPushButton(QStringLiteral("更多"), footer);
    more->setObjectName(QStringLiteral("moreButton"));
    more->setGeometry(kWidth - 110, 0, 100, 20);
    more->setFlat(true);
    more->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:rgb(31,99,225);"
                                       "font-size:14px;}"));
    connect(more, &QPushButton::clicked, this, [this] { addMoreData(); });
    return footer;
}

void VQFoundListViewController::didTapFoundImageViewWithIndexPath(const platform::IndexPath &indexPath)
{
    // The index came from a cell and may point past a list that has since been replaced.
    if (indexPath.row < 0 || indexPath.row >= dataArray.size())
        return;
    const QJsonObject record = dataArray.at(indexPath.row).toObject();
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(jsonText(record.value(QStringLiteral("activityName"))));
    // Type 7 with the activity's address and short description is the same set-up the home page
    // uses for a tapped banner.
    viewer->type = 7;
    viewer->urlString = jsonText(record.value(QStringLiteral("activityURL")));
    viewer->activityName = jsonText(record.value(QStringLiteral("activityShortDesc")));
    nav->pushViewController(viewer, true);
}
