/*
 * Shows one enquiry order: an hour card, an aircraft for sale or a time share. viewDidLoad builds
 * the header and the lines card and takes over the base's labels and button, then loadDetail leads
 * to sendDetailRequest, which picks the client call by consulationType. Only a reply of that type
 * is taken. On success the record is kept, the product card fills the header at its height, the
 * lines are filled and stacked below, and the page shows.
 */
#include "VQOtherOrderDetailViewController.h"

#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQOrderKinds.h"
#include "VQOrderLines.h"
#include "VQPendingGuard.h"
#include "VQProductHeaders.h"
#include "Window.h"
#include "zrAllTools.h"

namespace {
constexpr int kW = platform::Window::kWidth;
// The order part under the header, at least.
constexpr int kOrderPart = 209;
} // namespace

VQOtherOrderDetailViewController::VQOtherOrderDetailViewController(int kind, QWidget *parent)
    : VQOrderDetailViewController(kind, parent)
{
    setObjectName(QStringLiteral("VQOtherOrderDetailViewController"));
    // Set here as well as by the route factory, so a screen built directly still reads the right
    // product.
    consulationType = OrderKind::consultationType(kind);
}

int VQOtherOrderDetailViewController::headerHeight(const QJsonObject &record) const
{
    return VQProductHeaders::height(consulationType, record);
}

void VQOtherOrderDetailViewController::viewDidLoad()
{
    VQOrderDetailViewController::viewDidLoad();
    platform::fillBackground(scrollContentView, backgroundColor());
    headerView = new QWidget(scrollContentView);
    headerView->setObjectName(QStringLiteral("headerView"));
    headerView->setGeometry(0, 0, kW, 0);
    linesView = VQOrderLines::panel(scrollContentView, "linesView");
    cusNameLabel = VQOrderLines::make(linesView, "cusNameLabel");
    contactPeopleLabel = VQOrderLines::make(linesView, "contactPeopleLabel");
    contactPhoneLabel = VQOrderLines::make(linesView, "contactPhoneLabel");
    emailLabel = VQOrderLines::make(linesView, "emailLabel");
    orderDateLabel = VQOrderLines::make(linesView, "orderDateLabel");
    VQOrderLines::adopt(linesView, orderNumLabel, stateLabel);
    orderNumLabel->setText(QStringLiteral("订单编号："));
    stateLabel->setText(QStringLiteral("订单状态："));
    cancelOrderButton->setParent(scrollContentView);
    loadDetail();
}

void VQOtherOrderDetailViewController::sendDetailRequest()
{
    // Only types 0 to 2 have a read call; any other type drops the loading display that loadDetail
    // showed and sends nothing.
    if (consulationType < 0 || consulationType > 2) {
        zrAllTools::hidenHUD();
        return;
    }
    if (!m_read)
        m_read = new VQPendingGuard(this);
    const int type = consulationType;
    const QJsonValue id(orderID);
    // The type and id are copied into the call, so it sends the values current when the request
    // went out.
    m_read->send(this, [type, id](VQDownloadManager &client) {
        if (type == 0)
            client.selectedHourCardOrderDetailWith(id);
        else if (type == 1)
            client.selectedPlaneTradingOrderDetailWith(id);
        else
            client.selectedTimeShareOrderDetailWith(id);
    });
}

void VQOtherOrderDetailViewController::selectedHourCardOrderDetailDelegate(const QJsonObject &reply)
{
    takeRead(reply, 0);
}

void VQOtherOrderDetailViewController::selectedPlaneTradingOrderDetailDelegate(const QJsonObject &reply)
{
    takeRead(reply, 1);
}

void VQOtherOrderDetailViewController::selectedTimeShareOrderDetailDelegate(const QJsonObject &reply)
{
    takeRead(reply, 2);
}

void VQOtherOrderDetailViewController::takeRead(const QJsonObject &reply, int answeredType)
{
    // Replies of all three read types arrive here; one is taken only while the guard awaits an
    // answer and only if it is of the type this screen asked for.
    if (!m_read || !m_read->isAnswering() || answeredType != consulationType)
        return;
    if (reply::code(reply) != 200) {
        // A failed read leaves the page unfilled and blocks the action button until a later
        // successful read enables it again in initLabelWithDic.
        cancelOrderButton->setEnabled(false);
        reply::check(reply, this);
        return;
    }
    orderRecord = reply.value(QStringLiteral("result")).toObject();
    initHeaderView();
    initLabelWithDic();
}

void VQOtherOrderDetailViewController::initHeaderView()
{
    const int G = headerHeight(orderRecord);
    headerView->setGeometry(headerView->x(), headerView->y(), kW, G);
    // A repeated read replaces the earlier card; create may return null, and then the header stays
    // empty at its new height.
    delete productCard;
    productCard = VQProductHeaders::create(consulationType, orderRecord, G, headerView);
    if (productCard) {
        productCard->setGeometry(0, 0, kW, G);
        productCard->show();
    }
    fitPageToScreen();
    addBottomViewIfNeeded();
}

void VQOtherOrderDetailViewController::initLabelWithDic()
{
    cancelOrderButton->setEnabled(true);
    const QJsonObject &r = orderRecord;
    VQOrderLines::fill({cusNameLabel, contactPeopleLabel, contactPhoneLabel, emailLabel, orderDateLabel, orderNumLabel},
                       r);
    // applyRecordActions decides whether the action button shows, so it must run before the layout
    // below checks isHidden.
    applyRecordActions(r);

    const int G = headerView->height();
    // These coordinates are inside the card: x 10 and width kW - 40 leave 10 on each side of the
    // kW - 20 wide card, and the returned bottom includes the top margin of 6.
    const int bottom = VQOrderLines::stack({orderNumLabel, cusNameLabel, contactPeopleLabel, contactPhoneLabel,
                                            emailLabel, orderDateLabel, stateLabel},
                                           10, 6, kW - 40);
    // With a 150 high header and seven 24 high lines, bottom is 174 and the card spans 156 to 336;
    // a shown button spans 348 to 392 and the content is max(359, 404) = 404 high, while without
    // the button it is the kOrderPart minimum of 359.
    linesView->setGeometry(10, G + 6, kW - 20, bottom + 6);
    int end = G + 6 + bottom + 6;
    if (!cancelOrderButton->isHidden()) {
        cancelOrderButton->setGeometry(10, end + 12, kW - 20, 44);
        end += 12 + 44;
    }
    scrollContentView->setGeometry(0, 0, kW, std::max(G + kOrderPart, end + 12));
    // The loading display is dropped and the page shown only here, after a successful read.
    zrAllTools::hidenHUD();
    superScrollView->show();
}
