/*
 * Shows the member's followed legs in a table under a tip banner that can be closed, with a
 * picture in place of the table when the list is empty. Loading and unfollowing both use the
 * shared VQDownloadManager. Each request first makes this screen the manager's delegate, and
 * answers arrive in selectedCareLegsDelegate and deleteCareLegDelegate. An accepted unfollow sets
 * m_isChanged and reloads without progress; going back tells the opener only when m_isChanged is
 * set. Cells read m_dataArray by row, so it holds only objects.
 */
#include "VQPersonalCareLegsViewController.h"

#include "Images.h"
#include "JsonText.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQMemberCardStyle.h"
#include "zrAllTools.h"

#include <QJsonArray>
#include <QPushButton>

namespace {
// The screen starts under the navigation bar; the tip banner takes its first 54 points.
constexpr int kTipHeight = 54;
} // namespace

VQPersonalCareLegsViewController::VQPersonalCareLegsViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQPersonalCareLegsViewController"));
}

VQPersonalCareLegsViewController::~VQPersonalCareLegsViewController()
{
    // The delegate is cleared only while it is still this screen, so a screen that has since taken
    // over the manager keeps it.
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQPersonalCareLegsViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    const int w = width();

    // Tip banner with its framed box and close button.
    tipView = new QWidget(this);
    tipView->setObjectName(QStringLiteral("tipView"));
    tipView->setGeometry(0, 0, w, kTipHeight);
    tipSubView = new QWidget(tipView);
    tipSubView->setObjectName(QStringLiteral("tipSubView"));
    tipSubView->setGeometry(10, 8, w - 20, 38);
    VQMemberCardStyle::frame(tipSubView);
    auto *tipLabel = VQMemberCardStyle::label(tipSubView, QStringLiteral("tipLabel"),
                                              QStringLiteral("关注的航段有特价时，我们将第一时间通知您"),
                                              QRect(10, 0, w - 80, 38), 13, QColor(120, 47, 151));
    tipLabel->setWordWrap(true);
    auto *close = new QPushButton(QStringLiteral("×"), tipSubView);
    close->setObjectName(QStringLiteral("tipDeleteButton"));
    close->setGeometry(w - 20 - 38, 0, 38, 38);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { tapTipDeleteButton(); });

    // The no-data picture.
    auto *noData = new QLabel(this);
    noData->setObjectName(QStringLiteral("noDataImageView"));
    noData->setPixmap(platform::imageNamed(QStringLiteral("noCareLegs"), QSize(120, 120)));
    noData->setAlignment(Qt::AlignCenter);
    noData->setGeometry(0, kTipHeight, w, 200);
    noDataImageView = noData;

    m_isChanged = false;

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSource(this);
    tableView->setSeparatorsVisible(false);
    // Runs after tipView exists, so the table starts below the banner.
    layoutTable();

    // Both stay hidden until the first successful answer picks which one shows.
    noDataImageView->hide();
    tableView->hide();

    m_dataArray = QJsonArray();
    liebiao();
}

void VQPersonalCareLegsViewController::layoutTable()
{
    if (!tableView)
        return;
    // Example: with the banner the table spans from y 54 to the bottom; once the banner is closed
    // it starts at 0.
    const int top = tipView ? kTipHeight : 0;
    tableView->setGeometry(0, top, width(), height() - top);
}

void VQPersonalCareLegsViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    layoutTable();
}

void VQPersonalCareLegsViewController::liebiao()
{
    load(true);
}

void VQPersonalCareLegsViewController::load(bool showProgress)
{
    // Clearing and redrawing first keeps rows from an earlier load off the screen, and the
    // answer's list is appended to an empty array.
    m_dataArray = QJsonArray();
    tableView->reloadData();
    // Remembered so that only the answer to a load that showed progress hides it.
    m_progressShown = showProgress;
    if (showProgress)
        zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // Set before the request, because the manager answers whichever delegate it holds at that
    // time.
    client->setDelegate(this);
    client->selectedCareLegs();
}

void VQPersonalCareLegsViewController::selectedCareLegsDelegate(const QJsonObject &reply)
{
    if (m_progressShown)
        zrAllTools::hidenHUD();
    m_progressShown = false;
    if (reply::code(reply) == 200) {
        // A missing result or list reads as an empty array, so the no-data picture shows.
        const QJsonArray list = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray();
        for (const QJsonValue &v : list) {
            // A row reads keys of a record; anything else in the list is not a leg.
            if (v.isObject())
                m_dataArray.append(v);
        }
        const bool empty = m_dataArray.isEmpty();
        noDataImageView->setVisible(empty);
        tableView->setVisible(!empty);
        tableView->reloadData();
        return;
    }
    // On failure the rows are already empty from load. The picture is shown, while the table keeps
    // whatever visibility it had.
    noDataImageView->show();
    tableView->reloadData();
    reply::check(reply, this, false);
}

void VQPersonalCareLegsViewController::didTapDeleteButtonWithLegId(const QJsonValue &legId)
{
    // Without an id there is no leg the server could unfollow.
    if (legId.isUndefined() || legId.isNull())
        return;
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    client->deleteCareLegWithLegid(legId);
}

void VQPersonalCareLegsViewController::deleteCareLegDelegate(const QJsonObject &reply)
{
    // A refused answer leaves the list and m_isChanged as they were.
    if (!reply::check(reply, this, false))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("删除成功"));
    m_isChanged = true;
    // A quiet reload: a progress display would replace the confirmation at once.
    load(false);
}

void VQPersonalCareLegsViewController::tapTipDeleteButton()
{
    if (!tipView)
        return;
    tipView->hide();
    tipView->deleteLater();
    // Clearing the pointers makes layoutTable place the table at the top and makes a second tap
    // return early; deleteLater frees the banner after the current event.
    tipView = nullptr;
    tipSubView = nullptr;
    layoutTable();
}

void VQPersonalCareLegsViewController::tapBackButton()
{
    // Only an accepted unfollow sets m_isChanged, so opening and leaving without one does not
    // disturb the opener.
    if (m_isChanged) {
        if (auto *d = delegate())
            d->careLegDidChanged();
    }
    VQBaseViewController::tapBackButton();
}

QWidget *VQPersonalCareLegsViewController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    auto *cell = table->dequeueReusableCell<VQPersonalCareLegsCell>(QStringLiteral("leg"));
    // Rows index m_dataArray directly; the load keeps only objects, so toObject yields the record.
    const QJsonObject record = m_dataArray.at(ip.row).toObject();
    // Missing city keys reach displayText as undefined values.
    cell->contentLabel->setText(QStringLiteral("%1－%2").arg(displayText(record.value(QStringLiteral("takeOffCity"))),
                                                             displayText(record.value(QStringLiteral("destCity")))));
    // The leg's text is appended so a screen reader can tell each row's button apart.
    cell->deleteButton->setAccessibleName(QStringLiteral("取消关注") + cell->contentLabel->text());
    // The id is read now and travels with the cell into its alert, so a later reload cannot shift
    // which leg is named.
    cell->legId = record.value(QStringLiteral("id"));
    // Cells are reused, so the delegate and index path are set again on every call.
    cell->setDelegate(this);
    cell->indexPath = ip;
    return cell;
}
