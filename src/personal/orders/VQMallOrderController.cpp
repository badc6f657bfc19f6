/*
 * Shows one mall order in a scrolling page. viewDidLoad builds the item area, whose rows this
 * class serves as a table source through VQPageTable, a panel of captioned lines, and reuses the
 * base's cancel button as the evaluate button, then starts the read. sendDetailRequest goes
 * through a VQPendingGuard made on first use; the reply handler drops answers that guard is not
 * waiting for and passes a record object in "result" to fill. fill sets the item area's height
 * from the item count, writes each line and the state, and decides the evaluate button. layoutPage
 * then stacks the panel and button under the item area and sizes the page.
 */
#include "VQMallOrderController.h"

#include "JsonText.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQMallOtherView.h"
#include "VQMoney.h"
#include "VQOrderKinds.h"
#include "VQOrderLines.h"
#include "VQPageTable.h"
#include "VQPendingGuard.h"
#include "Window.h"
#include "zrAllTools.h"

namespace {
constexpr int kW = platform::Window::kWidth;
// The row view's own height, so heightForRow and the area height computed in fill always agree.
constexpr int kRow = VQMallOtherView::kHeight;

// "label %@" of a value, or the bare label for null or missing; lists and objects show nothing.
QString line(const QString &label, const QJsonValue &v)
{
    // A null or missing value shows the caption alone, so a line never reads as an empty value
    // after its caption.
    if (v.isNull() || v.isUndefined())
        return label;
    // A list or object has no single text to show, so it is treated like a missing value.
    if (v.isArray() || v.isObject())
        return label;
    return label + QLatin1Char(' ') + labelText(v);
}

QString amountLine(const QString &label, const QJsonValue &v)
{
    const QString sent = VQMoney::asSent(v);
    // An empty asSent result means there is no amount to show.
    return sent.isEmpty() ? label : label + QLatin1Char(' ') + sent;
}
} // namespace

VQMallOrderController::VQMallOrderController(QWidget *parent)
    : VQOrderDetailViewController(OrderKind::Store, parent)
{
    setObjectName(QStringLiteral("VQMallOrderController"));
}

void VQMallOrderController::viewDidLoad()
{
    VQOrderDetailViewController::viewDidLoad();
    // The page is the base's scroll content, so everything built below scrolls with it.
    orderView = scrollContentView;
    platform::fillBackground(orderView, backgroundColor());
    suoxuanView = new QWidget(orderView);
    suoxuanView->setObjectName(QStringLiteral("suoxuanView"));
    platform::fillBackground(suoxuanView, Qt::white);
    // The item area starts 0 high; fill gives it height once items arrive.
    suoxuanView->setGeometry(0, 0, kW, 0);
    m_items = new VQPageTable(superScrollView, suoxuanView, this);

    linesView = VQOrderLines::panel(orderView, "linesView");
    detailAddressLabel = VQOrderLines::make(linesView, "detailAddressLabel");
    contactNameLabel = VQOrderLines::make(linesView, "contactNameLabel");
    contactCellPhoneLabel = VQOrderLines::make(linesView, "contactCellPhoneLabel");
    orderPriceLabel = VQOrderLines::make(linesView, "orderPriceLabel");
    integralDeductibleLabel = VQOrderLines::make(linesView, "integralDeductibleLabel");
    paidAmountLabel = VQOrderLines::make(linesView, "paidAmountLabel");
    channelOrderCodeLabel = VQOrderLines::make(linesView, "channelOrderCodeLabel");
    orderDateLabel = VQOrderLines::make(linesView, "orderDateLabel");
    // The base's two labels join the panel; stateLabel is the last line layoutPage stacks.
    VQOrderLines::adopt(linesView, orderNumLabel, stateLabel);
    orderNumLabel->hide(); // the order code has its own line here
    // Captions go in before any read, so a failed read still leaves labelled lines.
    detailAddressLabel->setText(QStringLiteral("配送地址:"));
    contactNameLabel->setText(QStringLiteral("联系人:"));
    contactCellPhoneLabel->setText(QStringLiteral("联系电话:"));
    orderPriceLabel->setText(QStringLiteral("订单金额:"));
    integralDeductibleLabel->setText(QStringLiteral("积分抵扣:"));
    paidAmountLabel->setText(QStringLiteral("支付金额:"));
    channelOrderCodeLabel->setText(QStringLiteral("订单编号:"));
    orderDateLabel->setText(QStringLiteral("提交时间:"));
    stateLabel->setText(QStringLiteral("订单状态:"));
    // The base's cancel button becomes the evaluate button: moved into the page, enabled, and
    // hidden until fill sees a completed order.
    evaluateButton = cancelOrderButton;
    evaluateButton->setObjectName(QStringLiteral("evaluateButton"));
    evaluateButton->setText(kEvaluateTitle);
    evaluateButton->setParent(orderView);
    evaluateButton->setEnabled(true);
    evaluateButton->hide();
    // Laid out once before the read, so the page already has its fixed height while waiting.
    layoutPage();
    // After an order the panel stands from the start, so a failed read still leaves its shortcuts.
    addBottomViewIfNeeded();
    fitPageToScreen();
    loadDetail();
}

void VQMallOrderController::sendDetailRequest()
{
    // The guard is made on the first send and kept for every later one.
    if (!m_read)
        m_read = new VQPendingGuard(this);
    // The id is copied into the lambda, so the request uses the order id as it was when sent.
    const qint64 id = orderID;
    m_read->send(this, [id](VQDownloadManager &client) { client.selectedShangChengOrderDetailWith(id); });
}

void VQMallOrderController::selectedShangChengOrderDetailDelegate(const QJsonObject &reply)
{
    // With no guard nothing was sent yet; a guard not answering means this reply is not the one
    // awaited.
    if (!m_read || !m_read->isAnswering())
        return;
    // After a failed check the page as built is still shown rather than left hidden.
    if (!reply::check(reply, this)) {
        superScrollView->show();
        return;
    }
    const QJsonValue result = reply.value(QStringLiteral("result"));
    zrAllTools::hidenHUD();
    // A record that is no record leaves the page as it was built.
    if (result.isObject()) {
        mdic = result.toObject();
        fill();
    }
    // The bottom panel and the fit run whether or not a record came, matching what viewDidLoad
    // did.
    addBottomViewIfNeeded();
    fitPageToScreen();
    superScrollView->show();
}

void VQMallOrderController::fill()
{
    // Items: a list replaces the rows; null (or anything but a list) leaves the area as it is.
    const QJsonValue items = mdic.value(QStringLiteral("storeOrderDetailList"));
    if (items.isArray()) {
        arrayM = items.toArray();
        // Computed in qint64 so a huge item count cannot overflow int before it is capped at
        // kMaxItemsHeight.
        const qint64 rows = qint64(kRow) * arrayM.size();
        // The area keeps its y and full width; only its height follows the count.
        suoxuanView->setGeometry(0, suoxuanView->y(), kW, int(std::min<qint64>(rows, kMaxItemsHeight)));
        // The rows are rebuilt so they match the new arrayM.
        m_items->reloadData();
    }

    const QJsonValue address = mdic.value(QStringLiteral("detailAddress"));
    detailAddressLabel->setText(line(QStringLiteral("配送地址:"), address));
    // Only the address line hides when it has no value; the other lines keep showing their
    // captions.
    detailAddressLabel->setHidden(address.isNull() || address.isUndefined());
    contactNameLabel->setText(line(QStringLiteral("联系人:"), mdic.value(QStringLiteral("contactName"))));
    contactCellPhoneLabel->setText(line(QStringLiteral("联系电话:"), mdic.value(QStringLiteral("contactCellPhone"))));
    // Amounts show as sent; one that is no text or number shows its caption alone.
    orderPriceLabel->setText(amountLine(QStringLiteral("订单金额:"), mdic.value(QStringLiteral("orderPrice"))));
    integralDeductibleLabel->setText(
        line(QStringLiteral("积分抵扣:"), mdic.value(QStringLiteral("integralDeductible"))));
    paidAmountLabel->setText(amountLine(QStringLiteral("支付金额:"), mdic.value(QStringLiteral("paidAmount"))));
    channelOrderCodeLabel->setText(line(QStringLiteral("订单编号:"), mdic.value(QStringLiteral("channelOrderCode"))));
    orderDateLabel->setText(line(QStringLiteral("提交时间:"), mdic.value(QStringLiteral("orderDate"))));

    const QJsonValue state = mdic.value(QStringLiteral("state"));
    if (state.isNull() || state.isUndefined()) {
        stateLabel->setText(QStringLiteral("订单状态:"));
        evaluateButton->hide();
    } else {
        // A value that is no integer becomes -1, which matches none of the states below.
        const int s = jsonInt32(state, -1);
        // Only these four states touch the state text and the button; any other value leaves both
        // as they were before this fill.
        if (s == 10 || s == 20 || s == 30 || s == 40) {
            stateLabel->setText(QStringLiteral("订单状态: %1").arg(OrderState::detailText(OrderKind::Store, s)));
            // A completed order opens its evaluation, to write or, once written, to read.
            evaluateButton->setText(jsonInt(mdic.value(QStringLiteral("evaluateFlag")), 0) == 2 ? kReadTitle
                                                                                                : kEvaluateTitle);
            // The button shows only for state 30; for 10, 20 and 40 it is hidden though its title
            // is still set.
            evaluateButton->setHidden(s != 30);
        }
    }
    // After an order the state line stays; no evaluation starts from this mode.
    if (showBottomView)
        evaluateButton->hide();
    // Line texts and the button's visibility may have changed, so the page is stacked again.
    layoutPage();
}

void VQMallOrderController::layoutPage()
{
    const int items = suoxuanView->height();
    // The panel starts 10 below the item area.
    const int top = items + 10;
    const int bottom = VQOrderLines::stack({detailAddressLabel, contactNameLabel, contactCellPhoneLabel, orderPriceLabel,
                                            integralDeductibleLabel, paidAmountLabel, channelOrderCodeLabel,
                                            orderDateLabel, stateLabel},
                                           10, 6, kW - 40);
    // The panel is 6 taller than its last line's bottom.
    linesView->setGeometry(10, top, kW - 20, bottom + 6);
    int end = top + bottom + 6;
    // A hidden button takes no space; a shown one sits 12 below the panel and is 44 high.
    if (!evaluateButton->isHidden()) {
        evaluateButton->setGeometry(10, end + 12, kW - 20, 44);
        end += 12 + 44;
    }
    // The fixed part keeps its height; a long address may make it taller.
    orderView->setGeometry(0, 0, kW, std::max(items + kFixedHeight, end + 12));
}

platform::TableView *VQMallOrderController::itemsTable() const
{
    // Null until viewDidLoad has made m_items.
    return m_items ? m_items->table() : nullptr;
}

int VQMallOrderController::heightForRow(platform::TableView *, const platform::IndexPath &)
{
    return kRow;
}

QWidget *VQMallOrderController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    // Rows are reused under the identifier "item", each a full-width box one row high.
    auto *row = table->dequeueReusableCell<VQMallOtherView>(QStringLiteral("item"), QRect(0, 0, kW, kRow));
    row->showQuantityLabel(true);
    // ip.row stays within arrayM, since numberOfRows returns its size.
    const QJsonValue item = arrayM.at(ip.row);
    // An item that is not an object fills its row from an empty object.
    row->mdic = item.isObject() ? item.toObject() : QJsonObject{};
    row->addDataToView();
    return row;
}
