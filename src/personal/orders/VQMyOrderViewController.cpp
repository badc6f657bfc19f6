/*
 * Runs the order list screen: one table section per order kind that has records. viewDidLoad
 * builds the empty-state view and the table, then loadAll asks for every kind in one request,
 * whose reply builds dataArray. Later reads go per kind through request, send and finished, which
 * keep at most one request in flight and one waiting per kind, each in flight one with a give-up
 * timer. Per-kind replies reach perKindReply, which appends a page for a load-more or replaces the
 * section for a refresh. Row taps open the detail or evaluation screen and remember the kind in
 * cancelType, so their callbacks refresh that kind; deletes go through an alert, a delete request,
 * then a refresh of deleteType. The table source methods all read dataArray.
 */
#include "VQMyOrderViewController.h"

#include "Accessible.h"
#include "AlertView.h"
#include "Clock.h"
#include "Images.h"
#include "JsonText.h"
#include "Log.h"
#include "NavigationController.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQOrderKinds.h"
#include "VQScreenRoutes.h"
#include "Window.h"
#include "zrAllTools.h"

namespace {

// The orders of a block or a per-kind result: a missing, null or non-list `list` is an empty
// page; a longer list than the rows asked for is cut to them.
QJsonArray listOf(const QJsonObject &block, int rows)
{
    // pageRecords turns the value into at most rows records.
    return pageRecords(block.value(QStringLiteral("list")), rows);
}

qint64 orderId(const QJsonObject &record)
{
    // A missing or non-numeric id becomes 0.
    return jsonInt(record.value(QStringLiteral("id")), 0);
}

} // namespace

QString VQMyOrderViewController::OrderSection::sectionName() const
{
    return OrderKind::sectionName(kind);
}

VQMyOrderViewController::VQMyOrderViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQMyOrderViewController"));
}

VQMyOrderViewController::~VQMyOrderViewController()
{
    VQLoginKit::releaseClient(this);
}

void VQMyOrderViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    noDataImageView = new QWidget(this);
    noDataImageView->setObjectName(QStringLiteral("noDataImageView"));
    // Both views fill the screen; resizeEvent keeps them doing so.
    noDataImageView->setGeometry(rect());
    auto *picture = new QLabel(noDataImageView);
    picture->setObjectName(QStringLiteral("noDataPicture"));
    picture->setPixmap(platform::imageNamed(QStringLiteral("noOrders"), QSize(160, 160)).scaled(
        160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignCenter);
    picture->setGeometry(0, 90, platform::Window::kWidth, 170);
    auto *caption = new QLabel(QStringLiteral("您还没有订单"), noDataImageView);
    caption->setObjectName(QStringLiteral("noDataLabel"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(0, 270, platform::Window::kWidth, 24);
    QFont f = caption->font();
    f.setPixelSize(15);
    caption->setFont(f);

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setGeometry(rect());
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a phone list scrolls by dragging
    tableView->setSource(this);
    // The table is raised above the empty-state view, which covers the same area.
    tableView->raise();

    // Both stay hidden until the first reply decides which one shows.
    noDataImageView->hide();
    tableView->hide();
    isChanged = false;
    dataArray.clear();

    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    loadAll();
}

void VQMyOrderViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (tableView)
        tableView->setGeometry(rect());
    if (noDataImageView)
        noDataImageView->setGeometry(rect());
}

void VQMyOrderViewController::loadAll()
{
    // Every kind's page counter is reset to 2, since the combined reply already carries page 1;
    // the first load-more therefore asks for page 2.
    for (int kind : OrderKind::listOrder())
        m_pages.insert(kind, 2);
    dataArray.clear();
    // Marks the one combined request this screen sent, so other combined replies are ignored.
    m_allUnderWay = true;
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // The shared client is pointed at this screen before each request so the reply comes here.
    client->setDelegate(this);
    client->selectedAllOrderList();
}

void VQMyOrderViewController::tapBackButton()
{
    // The delegate is told once, on leaving, only if a delete succeeded since the last opened
    // screen.
    if (isChanged) {
        if (auto *d = m_delegate.get())
            d->careLegDidChanged();
    }
    VQBaseViewController::tapBackButton();
}

int VQMyOrderViewController::sectionOf(int kind) const
{
    // Linear scan; -1 when the kind has no section, e.g. it had no records at the first read.
    for (int i = 0; i < dataArray.size(); ++i) {
        if (dataArray.at(i).kind == kind)
            return i;
    }
    return -1;
}

void VQMyOrderViewController::selectedAllOrderListDelegate(const QJsonObject &reply)
{
    // The progress goes even for a reply this screen did not ask for.
    zrAllTools::hidenHUD();
    if (!m_allUnderWay)
        return; // not asked for by this screen
    m_allUnderWay = false;
    const int code = reply::code(reply);
    // Codes 500 and 501 stop here, leaving table and empty view both hidden; any other failure
    // falls through and shows the empty view, since loadAll emptied dataArray.
    if (code != 200) {
        reply::checkWith500(reply, this, false);
        if (code == 500 || code == 501)
            return;
    } else {
        const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
        // Sections follow listOrder; a kind reporting no records gets no section.
        for (int kind : OrderKind::listOrder()) {
            const QJsonObject block = result.value(OrderKind::blockKey(kind)).toObject();
            OrderSection s;
            s.kind = kind;
            s.totalRecord = jsonInt(block.value(QStringLiteral("totalRecord")), 0);
            s.totalPage = jsonInt(block.value(QStringLiteral("totalPage")), 0);
            // The first page is cut to kPageSize records.
            s.list = listOf(block, kPageSize);
            if (s.totalRecord >= 1)
                dataArray.append(s);
        }
    }
    const bool any = !dataArray.isEmpty();
    tableView->setVisible(any);
    noDataImageView->setVisible(!any);
    // The table reloads after any outcome that reaches here, so it reflects the new dataArray.
    tableView->reloadData();
}

void VQMyOrderViewController::request(int kind, Mode mode, int page, int pageSize)
{
    Request r;
    r.mode = mode;
    r.page = page;
    r.pageSize = pageSize;
    // A waiting request keeps only its mode usefully: finished recomputes its page or size when it
    // goes out.
    if (m_inFlight.contains(kind)) {
        // One request per kind at a time. A refresh waits and replaces a waiting load-more
        // (it reloads every row anyway); a load-more never displaces a waiting refresh.
        if (mode == Mode::Refresh || !m_queued.contains(kind))
            m_queued.insert(kind, r);
        return;
    }
    send(kind, r);
}

void VQMyOrderViewController::send(int kind, Request r)
{
    QPointer<VQMyOrderViewController> self(this);
    // The timer holds the screen through a QPointer, so firing after the screen is gone does
    // nothing; ending the kind lets a waiting request go out.
    r.giveUp = platform::after(kGiveUpMs, this, [self, kind] {
        // The client dropped the request (time-out or lost connection) and said nothing.
        if (self && self->m_inFlight.contains(kind))
            self->finished(kind);
    });
    // Registered before the call, so a reply delivered during it still finds its request.
    m_inFlight.insert(kind, r);
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    switch (kind) {
    case OrderKind::Charter: client->selectedBaojiLiebiaoWithPageNo(r.page, r.pageSize); break;
    case OrderKind::Ferry: client->selectedDiaojiLiebiaoWithPage(r.page, r.pageSize); break;
    case OrderKind::Manage: client->selectedTuoguanLiebiaoWithPage(r.page, r.pageSize, QJsonValue()); break;
    case OrderKind::HourCard: client->selectedXiaoshikaLiebiaoWithPage(r.page, r.pageSize); break;
    case OrderKind::AircraftDeal: client->selectedFeijijiaoyiLiebiaoWithPage(r.page, r.pageSize); break;
    case OrderKind::TimeShare: client->selectedTimeShareOederLiebiaoWithPage(r.page, r.pageSize); break;
    case OrderKind::Experience: client->selectedWanrenLiebiaoWithPageNo(r.page, r.pageSize); break;
    case OrderKind::Store: client->selectedShangChengLiebiaoWithPageNo(r.page, r.pageSize); break;
    // An unknown kind sends nothing and is unregistered; its timer later finds nothing to end.
    default: m_inFlight.remove(kind); break;
    }
}

void VQMyOrderViewController::finished(int kind)
{
    // take removes the entry; its timer is stopped so it cannot end a later request of the same
    // kind.
    const Request done = m_inFlight.take(kind);
    if (done.giveUp)
        done.giveUp->stop();
    if (m_queued.contains(kind)) {
        Request next = m_queued.take(kind);
        // A refresh goes out with the rows loaded by now.
        if (next.mode == Mode::Refresh)
            next.pageSize = pageCounter(kind) * kPageSize - kPageSize;
        else
            next.page = pageCounter(kind);
        send(kind, next);
    }
}

void VQMyOrderViewController::refreshKind(int kind)
{
    // A kind that is not a valid one, such as an unset cancelType, is ignored.
    if (!OrderKind::isValid(kind))
        return;
    // Page 1 with as many rows as the pages loaded so far, so the refreshed section keeps its
    // length.
    request(kind, Mode::Refresh, 1, pageCounter(kind) * kPageSize - kPageSize);
}

void VQMyOrderViewController::perKindReply(int kind, const QJsonObject &reply)
{
    // The progress ("删除中...") goes once the rows show the answer: a focus it holds goes on
    // to the row now in the deleted one's place, and to no row before it.
    if (!m_inFlight.contains(kind)) {
        zrAllTools::hidenHUD();
        return; // not a request of this screen (or one given up)
    }
    const Request asked = m_inFlight.value(kind);
    const Mode mode = asked.mode;
    // A load-more sends size 0, meaning the default kPageSize.
    const int rows = asked.pageSize > 0 ? asked.pageSize : kPageSize; // 0 asks for the default page
    const int code = reply::code(reply);
    if (code != 200) {
        reply::checkWith500(reply, this, true);
        // 500 and 501 drop all bookkeeping, so no waiting request of any kind goes out.
        if (code == 500 || code == 501) {
            m_inFlight.clear();
            m_queued.clear();
            return;
        }
        // Any other failure ends this request, letting a waiting one go out; the rows stay as they
        // were.
        finished(kind);
        return;
    }
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    const int section = sectionOf(kind);
    if (mode == Mode::LoadMore) {
        // The counter moves on even when the kind no longer has a section.
        m_pages.insert(kind, pageCounter(kind) + 1);
        if (section >= 0) {
            for (const QJsonValue &v : listOf(result, rows))
                dataArray[section].list.append(v);
            // Ended before the rows are added, so a waiting refresh goes out counting the page
            // just loaded.
            finished(kind);
            // Only the new page is built (once it comes near the screen); the rows shown stay,
            // their evaluate icons moved as a reload would.
            tableView->appendRows(section);
            for (const platform::IndexPath &ip : tableView->indexPathsForBuiltRows()) {
                if (auto *cell = qobject_cast<VQMyOrderCell *>(tableView->cellForRow(ip)))
                    cell->placeEvaluateButton();
            }
            zrAllTools::hidenHUD();
            return;
        }
    } else if (section >= 0) {
        OrderSection s;
        s.kind = kind;
        s.totalRecord = jsonInt(result.value(QStringLiteral("totalRecord")), 0);
        s.totalPage = jsonInt(result.value(QStringLiteral("totalPage")), 0);
        s.list = listOf(result, rows);
        // A refresh that returns no records, e.g. after its last order was deleted, removes the
        // section.
        if (s.list.isEmpty())
            dataArray.removeAt(section);
        else
            dataArray[section] = s;
    }
    finished(kind);
    tableView->reloadData();
    zrAllTools::hidenHUD();
}

void VQMyOrderViewController::selectedBaojiLiebiaoDelegate(const QJsonObject &r) { perKindReply(OrderKind::Charter, r); }
void VQMyOrderViewController::selectedDiaojiLiebiaoDelegate(const QJsonObject &r) { perKindReply(OrderKind::Ferry, r); }
void VQMyOrderViewController::selectedTuoguanLiebiaoDelegate(const QJsonObject &r) { perKindReply(OrderKind::Manage, r); }
void VQMyOrderViewController::selectedXiaoshikaLiebiaoDelegate(const QJsonObject &r) { perKindReply(OrderKind::HourCard, r); }
void VQMyOrderViewController::selectedFeijijiaoyiLiebiaoDelegate(const QJsonObject &r)
{
    perKindReply(OrderKind::AircraftDeal, r);
}
void VQMyOrderViewController::selectedTimeShareOederLiebiaoDelegate(const QJsonObject &r)
{
    perKindReply(OrderKind::TimeShare, r);
}
void VQMyOrderViewController::selectedWanrenLiebiaoDelegate(const QJsonObject &r) { perKindReply(OrderKind::Experience, r); }
void VQMyOrderViewController::selectedShangChengLiebiaoDelegate(const QJsonObject &r) { perKindReply(OrderKind::Store, r); }

void VQMyOrderViewController::didCanceledOrderDelegate()
{
    refreshKind(cancelType);
}

void VQMyOrderViewController::didCommitEvaluate()
{
    refreshKind(cancelType);
}

void VQMyOrderViewController::didTapMoreButtonWithSection(int section)
{
    // Section, not kind: the sections shift as kinds are removed.
    if (section < 0 || section >= dataArray.size())
        return;
    const int kind = dataArray.at(section).kind;
    if (m_inFlight.contains(kind) || m_queued.contains(kind))
        return; // the rows it would ask for are on their way
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // Page is the current counter; size 0 asks for the default page.
    request(kind, Mode::LoadMore, pageCounter(kind), 0);
}

QJsonObject VQMyOrderViewController::recordAt(const platform::IndexPath &ip) const
{
    if (ip.section < 0 || ip.section >= dataArray.size())
        return {};
    // ip.row is not checked; callers pass rows the table itself reported.
    return dataArray.at(ip.section).list.at(ip.row).toObject();
}

void VQMyOrderViewController::didTapEvaluateButtonWithIndexPath(const platform::IndexPath &ip)
{
    if (ip.section < 0 || ip.section >= dataArray.size())
        return;
    // Cleared on opening a screen, so tapBackButton reports only deletes made after it.
    isChanged = false;
    cancelType = dataArray.at(ip.section).kind;
    zrAllTools::pushToEvaluateViewControllerWithViewController(this, cancelType, QJsonValue(orderId(recordAt(ip))), true);
}

void VQMyOrderViewController::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    if (ip.section < 0 || ip.section >= dataArray.size())
        return;
    isChanged = false;
    const int kind = dataArray.at(ip.section).kind;
    cancelType = kind;
    const QJsonObject record = recordAt(ip);
    VQOrderDetailRequest r;
    r.orderKind = kind;
    r.orderID = orderId(record);
    r.state = jsonInt32(record.value(QStringLiteral("state")));
    // Only managed orders hand their whole record to the detail screen.
    if (kind == OrderKind::Manage)
        r.dataDictionary = record;
    r.showBottomView = false;
    r.title = OrderKind::detailTitle(kind);
    r.consulationType = OrderKind::consultationType(kind);
    r.delegate = this;
    VQScreenRoutes::pushOrderDetail(navigationController(), r);
}

void VQMyOrderViewController::weatherDeleteWith(const platform::IndexPath &ip)
{
    if (ip.section < 0 || ip.section >= dataArray.size())
        return;
    const int kind = dataArray.at(ip.section).kind;
    const QJsonObject record = recordAt(ip);
    // A state that is not deletable shows a tip and keeps the row; the table is reloaded.
    if (!OrderState::of(kind, jsonInt32(record.value(QStringLiteral("state")))).deletable) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("未取消订单不可删除!"));
        tableView->reloadData();
        return;
    }
    // Kept for the alert's answer, which arrives later.
    deleteDictionary = record;
    deleteType = kind;
    auto *alert = new platform::AlertView(QString(), QStringLiteral("是否删除订单？"), QStringLiteral("返回"),
                                          {QStringLiteral("删除")});
    QPointer<VQMyOrderViewController> self(this);
    // The alert may outlive the screen; a closed screen ignores the answer.
    alert->setHandler([self](int index) {
        if (self)
            self->alertViewClickedButtonAtIndex(index);
    });
    alert->show();
}

void VQMyOrderViewController::alertViewClickedButtonAtIndex(int index)
{
    // Only index 1, the delete button, goes on; the other button only closes the alert.
    if (index != 1)
        return;
    zrAllTools::showOnWindow(QStringLiteral("删除中..."));
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    client->deleteCanceledOrderWith(QJsonValue(orderId(deleteDictionary)), deleteType);
}

void VQMyOrderViewController::deleteCanceledOrderDelegate(const QJsonObject &reply)
{
    // A failed delete is reported and nothing else changes.
    if (reply::code(reply) != 200) {
        reply::check(reply, this, true);
        return;
    }
    isChanged = true;
    refreshKind(deleteType); // its reply takes the row away and ends "删除中..."
}

int VQMyOrderViewController::numberOfRows(platform::TableView *, int section)
{
    // An unknown section has no rows.
    return section >= 0 && section < dataArray.size() ? int(dataArray.at(section).list.size()) : 0;
}

QWidget *VQMyOrderViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    const int kind = dataArray.at(ip.section).kind;
    // Only a charter section that is first gets the row with numLabel; a charter section elsewhere
    // shows no start date.
    VQMyOrderCell *cell = ip.section == 0 && kind == OrderKind::Charter ? new VQMyOrderCell : new VQMyOtherOrderCell;
    const QJsonObject record = recordAt(ip);
    cell->fill(kind, record);
    // Tab passes the section's header by: its first row is heard with it.
    if (ip.row == 0)
        platform::setSpokenHeading(cell, headerText(ip.section));
    // Only orders whose evaluateFlag is 1 get the icon; indexPath and the delegate are set only
    // then, since only the icon reports taps.
    if (jsonInt(record.value(QStringLiteral("evaluateFlag")), 0) == 1) {
        cell->initStarView();
        cell->indexPath = ip;
        cell->setDelegate(this);
    }
    return cell;
}

QWidget *VQMyOrderViewController::viewForHeader(platform::TableView *, int section)
{
    const OrderSection &s = dataArray.at(section);
    auto *header = new VQOrderCellHeaderView;
    header->sectionName->setText(OrderKind::headerText(s.kind));
    header->numLabel->setText(countText(section));
    return header;
}

QString VQMyOrderViewController::countText(int section) const
{
    return QStringLiteral("%1条").arg(dataArray.at(section).totalRecord);
}

QString VQMyOrderViewController::headerText(int section) const
{
    return OrderKind::headerText(dataArray.at(section).kind) + QLatin1Char(' ') + countText(section);
}

int VQMyOrderViewController::heightForFooter(platform::TableView *, int section)
{
    const OrderSection &s = dataArray.at(section);
    // A section shows a 40-high footer while it has more records than loaded.
    return s.totalRecord > s.list.size() ? 40 : 0;
}

QWidget *VQMyOrderViewController::viewForFooter(platform::TableView *, int section)
{
    const OrderSection &s = dataArray.at(section);
    // No footer view when every record is loaded or the section has fewer than 21 records.
    if (s.totalRecord <= s.list.size() || s.totalRecord < 21)
        return nullptr;
    // A footer the table let go of is hidden and on its way out: only one still shown is kept.
    QPointer<VQMyOrderFooterView> &footer = m_footers[section];
    if (!footer || footer->isHidden() || !footer->parentWidget()) {
        footer = new VQMyOrderFooterView;
        footer->setDelegate(this);
    }
    // The section is set on every use, since removing a section shifts the later ones.
    footer->section = section;
    return footer;
}
