/*
 * Lists the member's earlier charter orders, each as a card with its route text, and hands the
 * legs of the picked order back to the delegate. viewDidLoad builds an empty-state view and a
 * table, both hidden, then liebiao makes this screen the shared download manager's delegate and
 * asks for one page. The reply arrives in selectedBaojiLiebiaoDelegate, which fills dataArray and
 * chooses which view shows. The table reads dataArray through numberOfRows and cellForRow. The
 * destructor detaches from the download manager only while this screen is still its delegate.
 */
#include "VQCharterHistoryLegsViewController.h"

#include "Images.h"
#include "JsonText.h"
#include "NavigationController.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQMemberCardStyle.h"
#include "zrAllTools.h"

#include <QVBoxLayout>

VQCharterHistoryCell::VQCharterHistoryCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCharterHistoryCell"));
    backview = new QWidget(this);
    backview->setObjectName(QStringLiteral("backview"));
    // Sized to fit the fixed 60 px row height from heightForRow.
    backview->setGeometry(10, 8, 355, 52);
    VQMemberCardStyle::frame(backview);
    auto *mark = new QLabel(backview);
    mark->setPixmap(platform::imageNamed(QStringLiteral("quoteFlag"), QSize(18, 18)));
    mark->setGeometry(12, 17, 18, 18);
    teLabel = VQMemberCardStyle::label(backview, QStringLiteral("teLabel"), QString(), QRect(40, 0, 305, 52), 15);
    teLabel->setWordWrap(true);
}

VQCharterHistoryLegsViewController::VQCharterHistoryLegsViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQCharterHistoryLegsViewController"));
}

VQCharterHistoryLegsViewController::~VQCharterHistoryLegsViewController()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // The manager is shared, so another screen may have become its delegate since. Only this
    // screen's own registration is cleared.
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQCharterHistoryLegsViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    auto *noData = new QWidget(this);
    noData->setObjectName(QStringLiteral("noDataImageView"));
    auto *layout = new QVBoxLayout(noData);
    layout->setContentsMargins(0, 90, 0, 0);
    auto *picture = new QLabel(noData);
    picture->setPixmap(platform::imageNamed(QStringLiteral("noCharterHistory"), QSize(140, 120)));
    picture->setAlignment(Qt::AlignHCenter);
    layout->addWidget(picture);
    auto *caption = new QLabel(QStringLiteral("暂无历史航段"), noData);
    caption->setAlignment(Qt::AlignHCenter);
    caption->setStyleSheet(QStringLiteral("color:rgb(150,151,153);font-size:15px;"));
    layout->addWidget(caption);
    layout->addStretch();
    noDataImageView = noData;

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // dataArray is still empty at this point, so the table starts with zero rows.
    tableView->setSource(this);

    // Neither view shows until a reply decides between them.
    noDataImageView->hide();
    tableView->hide();
    dataArray = QJsonArray();
    liebiao();
}

void VQCharterHistoryLegsViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (tableView)
        tableView->setGeometry(rect());
    if (noDataImageView)
        noDataImageView->setGeometry(rect());
}

void VQCharterHistoryLegsViewController::liebiao()
{
    // Cleared before each request, so calling this again does not append a second copy of the
    // rows.
    dataArray = QJsonArray();
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // The delegate is set before the request so that the reply reaches this screen.
    client->setDelegate(this);
    client->selectedBaojiLiebiaoWithPageNo(1, kPageSize);
}

void VQCharterHistoryLegsViewController::selectedBaojiLiebiaoDelegate(const QJsonObject &reply)
{
    if (reply::code(reply) == 200) {
        // A null or non-array list is an empty list; a row reads keys of an order record. One
        // page of kPageSize was asked for: a longer list is cut to it.
        for (const QJsonValue &v : pageRecords(reply, kPageSize))
            dataArray.append(v);
        // Exactly one of the empty picture and the table is visible after a successful reply.
        const bool empty = dataArray.isEmpty();
        noDataImageView->setVisible(empty);
        tableView->setVisible(!empty);
        tableView->reloadData();
        return;
    }
    // On failure the empty picture shows and the table keeps its current visibility.
    noDataImageView->show();
    reply::check(reply, this, false);
}

QWidget *VQCharterHistoryLegsViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // A fresh cell is built for every call. Its text is the order's "legs" value as labelText
    // renders it.
    auto *cell = new VQCharterHistoryCell;
    cell->teLabel->setText(labelText(dataArray.at(ip.row).toObject().value(QStringLiteral("legs"))));
    return cell;
}

void VQCharterHistoryLegsViewController::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    // The bounds check also guards against a row index that no longer matches dataArray.
    if (m_chosen || ip.row < 0 || ip.row >= dataArray.size())
        return; // one choice; the screen is already closing
    m_chosen = true;
    const QJsonValue details = dataArray.at(ip.row).toObject().value(QStringLiteral("details"));
    // The delegate hears before the pop, so it receives the legs while this screen is still on the
    // stack. details is passed as it came and may be null when the key is absent.
    if (auto *d = m_delegate.get())
        d->didAddLegsWithArray(details);
    if (auto *nav = navigationController())
        nav->popViewController(true);
}
