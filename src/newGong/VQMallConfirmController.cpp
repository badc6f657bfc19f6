/*
 * Builds the checkout page for the rows a cart hands over in cartRows. It shows item rows, an
 * address button, contact fields, a card with the total, the points switch and the amount payable,
 * and a submit button, all stacked by layoutPage inside a scroll area. On load it prefills the
 * contact from the session and asks a logged-in member's default address through the m_addresses
 * guard. Submit checks every row with refusalOf, then the contact and the address, and sends one
 * order through m_order. The reply marks the page ordered and lets the cart delete the ordered
 * rows; only then does the order's detail open.
 */
#include "VQMallConfirmController.h"

#include "Accessible.h"
#include "AlertView.h"
#include "JsonText.h"
#include "MallProductRecord.h"
#include "NavigationController.h"
#include "OrderMemberGate.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQFormRows.h"
#include "VQFramedStyle.h"
#include "VQKeyboardSlide.h"
#include "VQLoginKit.h"
#include "VQMallOtherView.h"
#include "VQMoney.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"
#include "VQSwitchButton.h"
#include "VQScreenRoutes.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QFontMetrics>
#include <QPointer>

namespace {
constexpr int kW = platform::Window::kWidth;
constexpr int kRow = VQMallOtherView::kHeight;
// Everything under the item rows.
constexpr int kFixed = 360;

// A white bordered card. WA_StyledBackground lets a plain QWidget paint its style sheet
// background, and the #objectName selector keeps the border off its child widgets.
QWidget *card(QWidget *parent, const char *name)
{
    auto *c = new QWidget(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setAttribute(Qt::WA_StyledBackground, true);
    c->setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid rgb(201,202,203);border-radius:5px;}")
                         .arg(c->objectName()));
    return c;
}

// Plain text format, so names taken from replies are never read as rich text.
QLabel *plain(QWidget *parent, const char *name, const QString &text, const QString &style)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

// The cart row's own id, or 0 when it cannot be read; addShenghuofangshiOrderDelegate skips rows
// with id 0.
qint64 rowId(const QJsonObject &row)
{
    return MallProductRecord::idOf(row.value(QStringLiteral("id"))).value_or(0);
}
} // namespace

VQMallConfirmController::VQMallConfirmController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQMallConfirmController"));
    // One guard for the address request and one for the order; each delegate method acts only
    // while its own guard is answering.
    m_addresses = new VQPendingGuard(this);
    m_order = new VQPendingGuard(this);
}

VQMallConfirmController::~VQMallConfirmController()
{
    VQLoginKit::releaseClient(this);
}

void VQMallConfirmController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    orderScroll = VQFormRows::page(this, "orderView", &orderView);
    orderScroll->setObjectName(QStringLiteral("orderScroll"));
    suoxuanView = new QWidget(orderView);
    suoxuanView->setObjectName(QStringLiteral("suoxuanView"));
    platform::fillBackground(suoxuanView, Qt::white);
    emptyLabel = plain(orderView, "emptyLabel", QStringLiteral("没有选择商品"), QStringLiteral("color:rgb(153,153,153);"));
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->hide();

    addressButton = new QPushButton(orderView);
    addressButton->setObjectName(QStringLiteral("addressButton"));
    addressButton->setStyleSheet(QStringLiteral(
        "QPushButton{background:white;border:1px solid rgb(201,202,203);border-radius:5px;}"));
    plain(addressButton, "addressCaption", QStringLiteral("配送地址"),
          QStringLiteral("color:rgb(51,51,51);font-weight:bold;"))
        ->setGeometry(10, 6, 100, 22);
    plain(addressButton, "addressMore", QStringLiteral("›"), QStringLiteral("color:rgb(170,170,170);font-size:20px;"))
        ->setGeometry(kW - 44, 0, 16, 64);
    detailAddressLabel = plain(addressButton, "detailAddressLabel", QStringLiteral("请选择配送地址"),
                               QStringLiteral("color:rgb(102,102,102);"));
    detailAddressLabel->setGeometry(10, 30, kW - 60, 26);
    // Every label lets clicks through, so a tap anywhere on the card reaches addressButton.
    for (QLabel *l : addressButton->findChildren<QLabel *>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    showAddress();

    VQFormRows::fieldBox(orderView, "contactNameView", "contactNameTextField", "legContactName",
                         QStringLiteral("联系人（必填）"), 0, &contactNameTextField);
    VQFormRows::fieldBox(orderView, "contactCellPhoneView", "contactCellPhoneTextField", "legContactPhone",
                         QStringLiteral("联系手机（必填）"), 0, &contactCellPhoneTextField);
    contactCellPhoneTextField->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    QWidget *amounts = card(orderView, "amountView");
    totalLabel = plain(amounts, "totalLabel", QStringLiteral("合计"), QStringLiteral("color:rgb(51,51,51);"));
    totalLabel->setGeometry(10, 6, kW - 40, 28);
    plain(amounts, "integralCaption", QStringLiteral("使用积分"), QStringLiteral("color:rgb(51,51,51);"))
        ->setGeometry(10, 38, 80, 28);
    integralSwitch = new VQSwitchButton(amounts);
    integralSwitch->setObjectName(QStringLiteral("integralSwitch"));
    integralSwitch->setAccessibleName(QStringLiteral("使用积分"));
    integralSwitch->setGeometry(90, 40, 44, 24);
    IntegralPaymentTextField = new QLineEdit(amounts);
    IntegralPaymentTextField->setObjectName(QStringLiteral("IntegralPaymentTextField"));
    IntegralPaymentTextField->setPlaceholderText(QStringLiteral("输入使用积分"));
    IntegralPaymentTextField->setGeometry(146, 38, kW - 176, 28);
    IntegralPaymentTextField->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid rgb(238,239,240);border-radius:0;}"));
    IntegralPaymentTextField->hide();
    amountPayableLabel = plain(amounts, "amountPayableLabel", QStringLiteral("应付金额"),
                               QStringLiteral("color:rgb(120,47,151);font-size:15px;"));
    amountPayableLabel->setGeometry(10, 70, kW - 40, 28);
    // The amounts are heard before 提交订单, as a person reads them before tapping it.
    platform::readAtTab(totalLabel);
    platform::readAtTab(amountPayableLabel);
    submitButton = new QPushButton(QStringLiteral("提交订单"), orderView);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    VQFramedStyle::applyButton(submitButton);

    connect(addressButton, &QPushButton::clicked, this, [this] { tapShippingAddress(); });
    connect(submitButton, &QPushButton::clicked, this, [this] { tapSubmitButton(); });
    connect(integralSwitch, &QPushButton::toggled, this, [this](bool on) { tapOnAndOff(on); });

    const zrPersonalInfomation *session = zrPersonalInfomation::sharedPersonalInfomation();
    if (session->isLoggedIn()) {
        // The phone field takes the login name; the name field is filled only from a non-empty
        // hostName.
        contactCellPhoneTextField->setText(session->loginName);
        if (!session->hostName.isEmpty())
            contactNameTextField->setText(session->hostName);
    }
    orderScroll->setWidget(orderView);
    orderScroll->setGeometry(0, 0, kW, height());
    // Runs only after every widget exists, because layoutPage moves the contact boxes, the amount
    // card and submitButton.
    suoxuanList();
    new VQKeyboardSlide(this, orderScroll);

    // The member's default address starts the order.
    if (session->isLoggedIn())
        m_addresses->send(this, [](VQDownloadManager &client) { client.selectedViewMemberAddressWithQtyDizhiId(0); });
}

// One item row per row handed over (the cart hands at most its page), and the cart's total of
// them: the same rule, so the two screens agree to the cent.
void VQMallConfirmController::suoxuanList()
{
    // Removes the rows of an earlier call, so rebuilding the list never stacks duplicates.
    qDeleteAll(suoxuanView->findChildren<VQMallOtherView *>(Qt::FindDirectChildrenOnly));
    // The cart's own total: nothing when a row's amount is refused or the sum cannot be shown.
    const std::optional<qint64> total = cartRows.isEmpty() ? std::nullopt : MallProductRecord::cartTotalCents(cartRows);
    QString sign;
    int i = 0;
    for (const QJsonValue &v : std::as_const(cartRows)) {
        const QJsonObject r = v.toObject();
        auto *row = new VQMallOtherView(QRect(0, kRow * i, kW, kRow), {}, suoxuanView);
        row->showQuantityLabel(!viewHidden);
        // The row view reads product-style keys, so the cart's name, attList and qty are copied
        // under productName, productAttList and qty.
        row->mdic = QJsonObject{{QStringLiteral("productName"), r.value(QStringLiteral("name"))},
                                {QStringLiteral("productAttList"), r.value(QStringLiteral("attList"))},
                                {QStringLiteral("qty"), r.value(QStringLiteral("qty"))}};
        row->addDataToView();
        row->show();
        // The currency sign comes from the first row carrying a string sign, through shownText
        // with limit 8; with no such row it stays empty.
        if (sign.isEmpty() && r.value(QStringLiteral("basicPriceUnitSign")).isString())
            sign = shownText(r.value(QStringLiteral("basicPriceUnitSign")).toString(), 8);
        ++i;
    }
    suoxuanView->setGeometry(0, 0, kW, kRow * i);
    emptyLabel->setVisible(cartRows.isEmpty());
    // Without a total, both labels keep only their captions. The payable amount is the total minus
    // jifen in cents: 12345 with jifen 345 shows 12000, grouped by VQMoney.
    if (total) {
        const qint64 sum = *total;
        totalLabel->setText(QStringLiteral("合计 %1%2").arg(sign, VQMoney::grouped(sum)));
        amountPayableLabel->setText(QStringLiteral("应付金额 %1%2").arg(sign, VQMoney::grouped(sum - jifen)));
    } else {
        totalLabel->setText(QStringLiteral("合计"));
        amountPayableLabel->setText(QStringLiteral("应付金额"));
    }
    layoutPage();
}

// Stacks the page top-down from the rows' height. With no rows, the empty label takes 60: address
// at 70, name box at 144, phone at 196, amount card at 248, submit at 364, and orderView is
// max(424, 0 + kFixed) = 424 tall.
void VQMallConfirmController::layoutPage()
{
    int y = suoxuanView->height();
    if (cartRows.isEmpty()) {
        emptyLabel->setGeometry(0, 0, kW, 60);
        y = 60;
    }
    y += 10;
    addressButton->setGeometry(10, y, kW - 20, 64);
    y += 74;
    contactNameTextField->parentWidget()->move(10, y);
    contactCellPhoneTextField->parentWidget()->move(10, y + 52);
    y += 104;
    orderView->findChild<QWidget *>(QStringLiteral("amountView"))->setGeometry(10, y, kW - 20, 104);
    y += 116;
    submitButton->setGeometry(10, y, kW - 20, 44);
    orderView->setGeometry(0, 0, kW, std::max(y + 60, suoxuanView->height() + kFixed));
}

void VQMallConfirmController::selectedViewMemberAddressDelegate(const QJsonObject &reply)
{
    // Drops replies the guard is not waiting for, and keeps any address the member chose before
    // the reply came.
    if (!m_addresses->isAnswering() || !chosenAddress.isEmpty())
        return;
    if (jsonInt(reply.value(QStringLiteral("resultCode")), 0) != 200)
        return;
    chosenAddress = VQAddressRecord::defaultOf(reply.value(QStringLiteral("result")).toArray());
    showAddress();
}

void VQMallConfirmController::showAddress()
{
    // The label is cut to fit, while the accessible name carries the whole address.
    const QString shown = chosenAddress.isEmpty() ? QStringLiteral("请选择配送地址") : VQAddressText::full(chosenAddress);
    platform::setCutShortText(detailAddressLabel, shown);
    // Read as what it shows: its caption and the address, whole.
    addressButton->setAccessibleName(platform::spokenText({QStringLiteral("配送地址"), shown}));
}

void VQMallConfirmController::tapShippingAddress()
{
    auto *list = new VQShippingAddressController;
    list->setTitle(QStringLiteral("配送地址"));
    list->setChoiceDelegate(this);
    // The list gets the current choice; its new choice comes back through didChooseAddress.
    list->chosenId = VQAddressRecord::idOf(chosenAddress);
    if (auto *nav = navigationController())
        nav->pushViewController(list, true);
}

void VQMallConfirmController::didChooseAddress(const QJsonObject &address)
{
    chosenAddress = address;
    showAddress();
}

void VQMallConfirmController::tapOnAndOff(bool on)
{
    // Only shows or hides the field; the payable amount still uses jifen.
    IntegralPaymentTextField->setVisible(on);
}

// Checks in a fixed order and reports the first failure: id, quantity, stock, zero quantity,
// price. The row is named by its name through shownText with limit 20, or else by position, so
// position 0 reads 第1件商品.
QString VQMallConfirmController::refusalOf(const QJsonObject &row, qsizetype position)
{
    const QJsonValue name = row.value(QStringLiteral("name"));
    const QString shown = name.isString() && !name.toString().trimmed().isEmpty()
                              ? QStringLiteral("「%1」").arg(shownText(name.toString(), 20))
                              : QStringLiteral("第%1件商品").arg(position + 1);
    if (MallProductRecord::idOf(row.value(QStringLiteral("productPublishInfoId"))).value_or(0) <= 0)
        return shown + QStringLiteral("信息有误，无法下单");
    // A row without a quantity shows 0, and is told so.
    const QJsonValue qtyValue = row.value(QStringLiteral("qty"));
    // An absent qty counts as 0; a present qty that quantityOf refuses is a quantity error.
    const std::optional<qint64> qty = MallProductRecord::isPresent(row, "qty")
                                          ? MallProductRecord::quantityOf(qtyValue)
                                          : std::optional<qint64>(0);
    if (!qty)
        return shown + QStringLiteral("数量有误，无法下单");
    const std::optional<qint64> stock = MallProductRecord::stockOf(row);
    // stock == 0 is false when the stock is unknown. Stock is tested before zero quantity, so qty
    // 0 with stock 0 is reported as out of stock.
    if (stock == 0 || (*qty > 0 && MallProductRecord::clampQuantity(*qty, stock) != *qty))
        return shown + QStringLiteral("库存不足，无法下单");
    if (*qty == 0)
        return shown + QStringLiteral("数量为0，无法下单");
    if (!VQMoney::cents(row.value(QStringLiteral("basicPrice"))))
        return shown + QStringLiteral("价格有误，无法下单");
    return {};
}

void VQMallConfirmController::tapSubmitButton()
{
    // Stays silent while an order is in flight or the cart is still deleting rows.
    if (m_order->isPending() || m_clearing)
        return;
    if (m_ordered) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("订单已提交"));
        return;
    }
    if (cartRows.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请先在购物车中选择商品"));
        return;
    }
    // Every row as the cart shows it, or no order at all: the total is what is ordered.
    QJsonArray lines;
    // The first refused row stops the whole order with its message; no partial list is sent.
    for (qsizetype i = 0; i < cartRows.size(); ++i) {
        const QJsonObject r = cartRows.at(i).toObject();
        if (const QString refusal = refusalOf(r, i); !refusal.isEmpty()) {
            zrAllTools::showTipTextOnWindow(refusal);
            return;
        }
        // Both optionals hold values here, because refusalOf already refused any row with an id
        // not above 0, a qty quantityOf rejects, or a missing qty (which reads as 0).
        lines.append(QJsonObject{
            {QStringLiteral("productPublishInfoId"), *MallProductRecord::idOf(r.value(QStringLiteral("productPublishInfoId")))},
            {QStringLiteral("qty"), *MallProductRecord::quantityOf(r.value(QStringLiteral("qty")))}});
    }
    OrderMemberGate::ContactFields fields;
    fields.required = {{QStringLiteral("联系人"), contactNameTextField->text()},
                       {QStringLiteral("联系手机"), contactCellPhoneTextField->text()}};
    fields.contactName = contactNameTextField->text();
    fields.contactPhone = contactCellPhoneTextField->text();
    if (!OrderMemberGate::validate(fields))
        return;
    // An id of 0 means no address was chosen.
    const qint64 addressId = VQAddressRecord::idOf(chosenAddress);
    if (addressId == 0) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请选择配送地址"));
        return;
    }
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    const QString name = contactNameTextField->text();
    const QString phone = contactCellPhoneTextField->text();
    // Goes through m_order so that only this submission's reply is acted on; 1 is the order type.
    m_order->send(this, [&](VQDownloadManager &client) {
        client.addShenghuofangshiWithContactName(name, phone, lines, 1, addressId);
    });
}

void VQMallConfirmController::addShenghuofangshiOrderDelegate(const QJsonObject &reply)
{
    if (!m_order->isAnswering())
        return;
    if (!reply::check(reply, this))
        return;
    // Set first, so any later tap shows the already-submitted tip instead of ordering again.
    m_ordered = true;
    orderID = jsonInt(reply.value(QStringLiteral("result")), 0);
    // The ordered rows leave the cart, which deletes them, before the order opens.
    QList<qint64> ordered;
    for (const QJsonValue &v : std::as_const(cartRows)) {
        if (const qint64 id = rowId(v.toObject()); id != 0)
            ordered.append(id);
    }
    VQMallConfirmDelegate *cart = m_delegate.get();
    // With no cart delegate, or no readable row ids, the detail opens at once.
    if (!cart || ordered.isEmpty()) {
        openOrder();
        return;
    }
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    m_clearing = true;
    QPointer<VQMallConfirmController> self(this);
    // Runs only if the page still exists and the detail is not yet open, so a repeated call of
    // done opens nothing more.
    cart->didOrderCartRows(ordered, [self] {
        if (!self || self->m_opened)
            return;
        self->m_clearing = false;
        self->openOrder();
    });
}

void VQMallConfirmController::openOrder()
{
    m_opened = true;
    VQOrderDetailRequest request;
    request.orderKind = OrderKind::Store;
    request.orderID = orderID;
    // showBottomView asks for the after-order panel; the consultation type is derived from the
    // Store kind.
    request.showBottomView = true;
    request.title = QStringLiteral("Lumora订单详情");
    request.consulationType = OrderKind::consultationType(OrderKind::Store);
    VQScreenRoutes::pushOrderDetail(navigationController(), request);
}

void VQMallConfirmController::tapBackButton()
{
    auto *alert = new platform::AlertView(QStringLiteral("请三思而行~"), QString(), QStringLiteral("再想想"),
                                          {QStringLiteral("去意已决")});
    QPointer<VQMallConfirmController> self(this);
    // Only index 1 pops the page, and only if the page still exists when the alert answers.
    alert->setHandler([self](int index) {
        if (self && index == 1) {
            if (auto *nav = self->navigationController())
                nav->popViewController(true);
        }
    });
    alert->show();
}
