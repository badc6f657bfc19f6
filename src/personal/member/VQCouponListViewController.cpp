/*
 * Lists the member's coupons page by page through the shared download manager, acting both as its
 * delegate and as the table's source. Every fetch goes through request, which records the page and
 * kind asked for in m_pending. The reply handler adopts them only for a 200 answer that arrives
 * while a request is pending, so m_pageNo and m_type describe the rows shown. Page 1 replaces the
 * rows and later pages append to them, while totalRecord decides whether the footer offers a next
 * page. Kind 1 is the valid list and kind 2 the invalid one.
 */
#include "VQCouponListViewController.h"

#include "Images.h"
#include "JsonText.h"
#include "ReplyCheck.h"
#include "VQCouponListCell.h"
#include "VQDownloadManager.h"
#include "zrAllTools.h"

#include <QJsonObject>

namespace {
const QColor kLinkColor(31, 99, 225);

// Makes a flat, borderless, link-coloured button with 14 px text; the caller sets its geometry.
QPushButton *footerButton(QWidget *parent, const QString &name, const QString &title)
{
    auto *b = new QPushButton(title, parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("QPushButton{color:rgb(31,99,225);border:none;background:transparent;}"));
    QFont f = b->font();
    f.setPixelSize(14);
    b->setFont(f);
    return b;
}
} // namespace

VQCouponListViewController::VQCouponListViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQCouponListViewController"));
}

VQCouponListViewController::~VQCouponListViewController()
{
    // The manager is shared, so the delegate is cleared only while it still points here; a screen
    // that has since taken it keeps it.
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQCouponListViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    // The no-data picture, with the way to the invalid coupons while the valid list is empty.
    noDataImageView = new QWidget(this);
    noDataImageView->setObjectName(QStringLiteral("noDataImageView"));
    noDataImageView->setGeometry(0, 0, width(), 260);
    auto *picture = new QLabel(noDataImageView);
    picture->setObjectName(QStringLiteral("noDataPicture"));
    picture->setPixmap(platform::imageNamed(QStringLiteral("noCoupons"), QSize(120, 120)));
    picture->setAlignment(Qt::AlignCenter);
    picture->setGeometry(0, 40, width(), 140);
    lookUnUsedButton = footerButton(noDataImageView, QStringLiteral("lookUnUsedButton"), QStringLiteral("查看失效优惠券"));
    // Centres the 160-wide button on the view's width.
    lookUnUsedButton->setGeometry((width() - 160) / 2, 200, 160, 30);
    connect(lookUnUsedButton, &QPushButton::clicked, this, [this] { tapLookUnUsedLabel(); });

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setGeometry(rect());
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSource(this);
    tableView->setSeparatorsVisible(false);

    // Both stay hidden until the first reply decides which of them applies.
    noDataImageView->hide();
    tableView->hide();

    // The first request is page 1 of the valid kind.
    m_dataArray = QJsonArray();
    m_pageNo = 1;
    m_type = 1;
    m_totalCount = 0;

    // The loading notice is hidden at the start of selectedCouponListDelegate, whatever code the
    // reply carries.
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    liebiao();
}

void VQCouponListViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (tableView)
        tableView->setGeometry(rect());
}

void VQCouponListViewController::liebiao()
{
    request(m_pageNo, m_type);
}

void VQCouponListViewController::request(int pageNo, int type)
{
    // A new request replaces any pending one, so whichever reply comes back first is taken as the
    // answer to this latest request.
    m_pending = Request{pageNo, type};
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    client->selectedCouponListWithPageNo(pageNo, 0, type, QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue());
}

void VQCouponListViewController::switchCouponType()
{
    // Switching kind always starts the other kind at page 1.
    request(1, m_type == 1 ? 2 : 1);
}

void VQCouponListViewController::addMoreData()
{
    // m_pageNo stays at the shown page until the reply to this request succeeds.
    request(m_pageNo + 1, m_type);
}

void VQCouponListViewController::tapLookUnUsedLabel()
{
    // Always asks for page 1 of the invalid kind, even while that kind is already shown.
    request(1, 2);
}

void VQCouponListViewController::selectedCouponListDelegate(const QJsonObject &reply)
{
    zrAllTools::hidenHUD();
    // A reply with no request under way repeats one already handled (a second tap sent the
    // same page again): taking it would list those coupons twice.
    const std::optional<Request> answered = m_pending;
    m_pending.reset();

    // A non-200 reply shows the no-data view and leaves the page, the kind and the rows as they
    // were; m_pending has already been cleared either way.
    if (reply::code(reply) != 200) {
        noDataImageView->show();
        reply::check(reply, this, false);
        return;
    }
    if (!answered)
        return;

    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    const QJsonArray list = pageRecords(reply, kPageSize); // the page asked for, at most
    // An empty invalid page brings only a tip: the page and kind stay, although the request is
    // still used up.
    if (answered->type == 2 && list.isEmpty()) {
        // Nothing invalid to show: stay on the list shown, at its page.
        zrAllTools::showTipTextOnWindow(QStringLiteral("无失效优惠券"));
        return;
    }

    m_pageNo = answered->pageNo;
    m_type = answered->type;
    // Page 1 starts the rows anew, so switching kind drops the other kind's rows; later pages
    // append.
    if (m_pageNo == 1)
        m_dataArray = QJsonArray();
    for (const QJsonValue &v : list)
        m_dataArray.append(v);
    // totalRecord counts every record of the kind, and the footer compares it with the pages
    // loaded.
    m_totalCount = jsonInt32(result.value(QStringLiteral("totalRecord")));
    const bool empty = m_dataArray.isEmpty();
    noDataImageView->setVisible(empty);
    tableView->setVisible(!empty);
    tableView->reloadData();
}

QWidget *VQCouponListViewController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    auto *cell = table->dequeueReusableCell<VQCouponListCell>(QStringLiteral("coupon"));
    // ip.row indexes m_dataArray directly, and numberOfRows gives that array's size.
    cell->initViewWith(m_dataArray.at(ip.row).toObject());
    return cell;
}

QWidget *VQCouponListViewController::viewForFooter(platform::TableView *, int)
{
    const int w = width();
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("couponFooter"));
    footer->setFixedSize(w, 20);
    QPushButton *switchButton =
        footerButton(footer, QStringLiteral("switchButton"),
                     m_type == 1 ? QStringLiteral("点此查看失效券") : QStringLiteral("点此查看有效券"));
    connect(switchButton, &QPushButton::clicked, this, [this] { switchCouponType(); });
    // Offers more while the pages loaded fall short of the total. With 20 a page and a total of
    // 45, page 2 gives 40 < 45 and the button shows; page 3 gives 60 ≥ 45 and it is hidden. qint64
    // keeps the product from overflowing int.
    if (qint64(m_pageNo) * kPageSize < m_totalCount) {
        QPushButton *more = footerButton(footer, QStringLiteral("moreButton"), QStringLiteral("更多"));
        more->setGeometry(w - 110, 0, 100, 20);
        connect(more, &QPushButton::clicked, this, [this] { addMoreData(); });
        // With the more button at the right end, the switch button moves one 110-px slot to its
        // left.
        switchButton->setGeometry(w - 220, 0, 100, 20);
    } else {
        switchButton->setGeometry(w - 110, 0, 100, 20);
    }
    return footer;
}
