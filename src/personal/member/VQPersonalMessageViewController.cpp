/*
 * Loads the member's message list from the shared download manager and shows it as cards, or shows
 * a no-messages picture instead. viewDidLoad builds both views hidden and calls liebiao, which
 * clears the list, shows a loading indicator and registers this controller as the manager's
 * delegate before sending the request. selectedMessageListDelegate then fills dataArray and
 * reloads the table. Row heights and cells are both derived from VQPersonalMessageCell's helpers.
 */
#include "VQPersonalMessageViewController.h"

#include "Images.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQPersonalMessageCell.h"
#include "zrAllTools.h"

VQPersonalMessageViewController::VQPersonalMessageViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
}

VQPersonalMessageViewController::~VQPersonalMessageViewController()
{
    auto *client = VQDownloadManager::sharedDownloadManager();
    // Clears the manager's delegate only while it still points here, so a screen that has since
    // taken it over keeps receiving replies.
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQPersonalMessageViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    noDataImageView = new QLabel(this);
    noDataImageView->setObjectName(QStringLiteral("noDataImageView"));
    noDataImageView->setPixmap(platform::imageNamed(QStringLiteral("noMessage"), QSize(120, 120)));
    noDataImageView->setAlignment(Qt::AlignCenter);

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setSource(this);

    dataArray = QJsonArray();
    liebiao();
    // Both views stay hidden until the reply decides which one to show.
    noDataImageView->hide();
    tableView->hide();
}

void VQPersonalMessageViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    // Below the bar, over the whole screen.
    if (tableView)
        tableView->setGeometry(rect());
    if (noDataImageView)
        noDataImageView->setGeometry(rect());
}

void VQPersonalMessageViewController::liebiao()
{
    dataArray = QJsonArray();
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    auto *client = VQDownloadManager::sharedDownloadManager();
    // The manager holds a single delegate, so this has to come before the request for the reply to
    // arrive here.
    client->setDelegate(this);
    client->selectedMessageList();
}

void VQPersonalMessageViewController::selectedMessageListDelegate(const QJsonObject &reply)
{
    zrAllTools::hidenHUD();
    // On any code other than 200, the table stays hidden and the no-data picture shows.
    if (reply::code(reply) != 200) {
        noDataImageView->show();
        reply::check(reply, this, false);
        return;
    }
    // A missing result or list yields an empty array, which ends at the no-data picture just like
    // an empty list.
    const QJsonArray list = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray();
    for (const QJsonValue &item : list)
        dataArray.append(item);
    if (dataArray.isEmpty()) {
        noDataImageView->show();
        return;
    }
    noDataImageView->hide();
    tableView->show();
    tableView->reloadData();
}

int VQPersonalMessageViewController::numberOfRows(platform::TableView *, int)
{
    return int(dataArray.size());
}

int VQPersonalMessageViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    const QJsonObject message = dataArray.at(ip.row).toObject();
    // Uses the same text and measurement as the cell's initCell, plus 40. That covers the 33
    // points the card adds around the text, its 5-point top offset and a small gap, so the row
    // fits the card.
    return VQPersonalMessageCell::contentHeight(VQPersonalMessageCell::contentText(message)) + 40;
}

QWidget *VQPersonalMessageViewController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    // Cells are reused under the "message" identifier; initCell resets whatever the previous
    // message set.
    auto *cell = table->dequeueReusableCell<VQPersonalMessageCell>(QStringLiteral("message"));
    cell->dataDictionary = dataArray.at(ip.row).toObject(); // a record that is not an object shows empty
    cell->initCell();
    return cell;
}
