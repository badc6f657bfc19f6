/*
 * Base of the mall order screens: a scrolling form with a product card, a quantity stepper with
 * totals, an optional points field, a section a subclass adds, contact fields and a submit button.
 * quantityNum is the held quantity, always clamped against stock. calculationAmount writes it back
 * into the field and recomputes the total and payable amount from basicPrice. Submitting checks
 * contacts, quantity, price, the order line and the subclass section, in that order, then sends
 * one order through m_order. The reply opens the store order detail with the subclass's title and
 * panel choice. mdic is read during viewDidLoad, so it must be set before then.
 */
#include "VQMallOrderForm.h"

#include "Accessible.h"
#include "JsonText.h"
#include "MallProductRecord.h"
#include "OrderMemberGate.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQFormRows.h"
#include "VQFramedStyle.h"
#include "VQJson.h"
#include "VQKeyboardSlide.h"
#include "VQLoginKit.h"
#include "VQMallKit.h"
#include "VQMoney.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"
#include "VQSwitchButton.h"
#include "VQScreenRoutes.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QEvent>
#include <QFontMetrics>
#include <limits>
#include <QJsonArray>

namespace {
constexpr int kW = platform::Window::kWidth;

using VQMallKit::label;

// The selector names the card by its object name, so its border and rounding apply to the card
// alone, not its child labels. WA_StyledBackground lets a plain QWidget paint the style-sheet
// background.
QWidget *card(QWidget *parent, const char *name)
{
    auto *c = new QWidget(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setAttribute(Qt::WA_StyledBackground, true);
    c->setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid rgb(201,202,203);border-radius:5px;}")
                         .arg(c->objectName()));
    return c;
}

QPushButton *stepper(QWidget *parent, const char *name, const QString &title)
{
    auto *b = new QPushButton(title, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setStyleSheet(QStringLiteral("QPushButton{color:black;background:white;border:1px solid rgb(170,170,170);}"
                                    "QPushButton:pressed{background:rgb(238,239,240);}"));
    return b;
}
} // namespace

// m_order guards the single order request: it sends it, reports it as pending, and tells whether a
// reply belongs to it.
VQMallOrderForm::VQMallOrderForm(QWidget *parent)
    : VQBaseViewController(parent)
{
    m_order = new VQPendingGuard(this);
}

// Pairs with the VQLoginKit client that m_order's send hands to the request.
VQMallOrderForm::~VQMallOrderForm()
{
    VQLoginKit::releaseClient(this);
}

void VQMallOrderForm::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    orderScroll = VQFormRows::page(this, "orderView", &orderView);
    orderScroll->setObjectName(QStringLiteral("orderScroll"));

    // The product card spans y 10 to 80 and the amounts card y 90 to 240, so the subclass section
    // starts at 250.
    QWidget *product = card(orderView, "productView");
    product->setGeometry(10, 10, kW - 20, 70);
    nameLabel = label(product, "nameLabel", QString(), 15, QColor(51, 51, 51));
    nameLabel->setGeometry(10, 8, kW - 40, 26);
    selectedSpecificationsLabel = label(product, "selectedSpecificationsLabel", QStringLiteral("所选规格:"), 13,
                                            QColor(102, 102, 102));
    selectedSpecificationsLabel->setGeometry(10, 36, kW - 40, 24);

    QWidget *amounts = card(orderView, "amountView");
    amounts->setGeometry(10, 90, kW - 20, 150);
    QLabel *quantityCaption = label(amounts, "quantityCaption", QStringLiteral("购买数量"), 14, QColor(51, 51, 51));
    quantityCaption->setGeometry(10, 8, 80, 30);
    reduceButton = stepper(amounts, "reduceButton", QStringLiteral("－"));
    reduceButton->setGeometry(kW - 150, 8, 30, 30);
    // Starts at "0" until addDataToView writes the clamped quantity.
    numberTextField = new QLineEdit(QStringLiteral("0"), amounts);
    numberTextField->setObjectName(QStringLiteral("numberTextField"));
    quantityCaption->setBuddy(numberTextField); // the field reads with the label beside it
    numberTextField->setGeometry(kW - 118, 8, 56, 30);
    numberTextField->setAlignment(Qt::AlignCenter);
    numberTextField->setInputMethodHints(Qt::ImhDigitsOnly);
    numberTextField->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid rgb(170,170,170);border-radius:0;}"));
    addButton = stepper(amounts, "addButton", QStringLiteral("＋"));
    addButton->setGeometry(kW - 60, 8, 30, 30);
    totalLabel = label(amounts, "totalLabel", QStringLiteral("合计"), 14, QColor(51, 51, 51));
    totalLabel->setGeometry(10, 44, kW - 40, 26);
    label(amounts, "integralCaption", QStringLiteral("使用积分"), 14, QColor(51, 51, 51))->setGeometry(10, 76, 80, 30);
    integralSwitch = new VQSwitchButton(amounts);
    integralSwitch->setObjectName(QStringLiteral("integralSwitch"));
    integralSwitch->setAccessibleName(QStringLiteral("使用积分"));
    integralSwitch->setGeometry(90, 80, 44, 24);
    integralTextField = new QLineEdit(amounts);
    integralTextField->setObjectName(QStringLiteral("integralTextField"));
    integralTextField->setPlaceholderText(QStringLiteral("输入使用积分"));
    integralTextField->setGeometry(146, 78, kW - 176, 28);
    integralTextField->setInputMethodHints(Qt::ImhDigitsOnly);
    integralTextField->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid rgb(170,170,170);border-radius:0;}"));
    // Hidden until the points switch is turned on; onAndOff shows and hides it.
    integralTextField->hide();
    amountPayableLabel = label(amounts, "amountPayableLabel", QStringLiteral("应付金额"), 15, QColor(120, 47, 151));
    amountPayableLabel->setGeometry(10, 114, kW - 40, 28);
    // The amounts are heard before 提交订单, as a person reads them before tapping it.
    platform::readAtTab(totalLabel);
    platform::readAtTab(amountPayableLabel);

    // The section returns its height, and a non-empty section adds a 10 point gap. For example, a
    // height of 100 puts the contacts at 360 and 412 and the submit button at 476, making the page
    // 536 tall.
    const int sectionHeight = buildSection(orderView, 250);
    const int y = 250 + sectionHeight + (sectionHeight > 0 ? 10 : 0);
    contactPeopleView = VQFormRows::fieldBox(orderView, "contactPeopleView", "contactPeopleTextField", "legContactName",
                                             QStringLiteral("联系人（必填）"), y, &contactPeopleTextField);
    contactPhoneView = VQFormRows::fieldBox(orderView, "contactPhoneView", "contactPhoneTextField", "legContactPhone",
                                            QStringLiteral("联系手机（必填）"), y + 52, &contactPhoneTextField);
    contactPhoneTextField->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    submitButton = new QPushButton(QStringLiteral("提交订单"), orderView);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    VQFramedStyle::applyButton(submitButton);
    submitButton->setGeometry(10, y + 116, kW - 20, 44);
    // y + 176 is the button's top (y + 116) plus its 44 points plus a 16 point margin.
    orderView->setGeometry(0, 0, kW, y + 176);
    orderScroll->setWidget(orderView);
    orderScroll->setGeometry(0, 0, kW, height());

    connect(reduceButton, &QPushButton::clicked, this, [this] { tapReduceButton(); });
    connect(addButton, &QPushButton::clicked, this, [this] { tapAddButton(); });
    connect(integralSwitch, &QPushButton::toggled, this, [this](bool on) { onAndOff(on); });
    connect(submitButton, &QPushButton::clicked, this, [this] { tapSubmitButton(); });
    // A finished edit re-clamps whatever was typed, and rewrites the field with the result.
    connect(numberTextField, &QLineEdit::editingFinished, this, [this] { quantityEdited(); });
    for (QLineEdit *f : {contactPeopleTextField, contactPhoneTextField, integralTextField})
        connect(f, &QLineEdit::editingFinished, this, [this] { calculationAmount(); });

    // A logged-in member's phone and name start the contact.
    const zrPersonalInfomation *session = zrPersonalInfomation::sharedPersonalInfomation();
    // A logged-in member's login name fills the phone field. The name field is filled only when
    // hostName is non-empty.
    if (session->isLoggedIn()) {
        contactPhoneTextField->setText(session->loginName);
        if (!session->hostName.isEmpty())
            contactPeopleTextField->setText(session->hostName);
    }
    // Runs after every field exists, because it writes the quantity, totals and accessible names
    // into them.
    addDataToView();
    new VQKeyboardSlide(this, orderScroll);
}

void VQMallOrderForm::addDataToView()
{
    const QJsonValue name = mdic.value(QStringLiteral("name"));
    platform::setCutShortText(nameLabel, name.isString() ? shownText(name.toString()) : QString());
    addButton->setAccessibleName(QStringLiteral("增加 ") + nameLabel->accessibleName());
    reduceButton->setAccessibleName(QStringLiteral("减少 ") + nameLabel->accessibleName());
    // type is a 1-based index into the groups, so type 2 reads the attributes of the second group.
    // A type of 0, or one past the last group, leaves the caption as "所选规格:".
    const QJsonArray groups = mdic.value(QStringLiteral("productGroupRelList")).toArray();
    const qint64 type = jsonInt(mdic.value(QStringLiteral("type")), 0);
    if (!groups.isEmpty() && type >= 1 && type <= groups.size()) {
        const QJsonArray atts = groups.at(type - 1).toObject().value(QStringLiteral("attList")).toArray();
        platform::setCutShortText(selectedSpecificationsLabel,
                                  QStringLiteral("所选规格: %1").arg(shownText(VQJson::stringWithArray(atts))));
    }
    stock = MallProductRecord::stockOf(mdic).value_or(0); // a form without a stock orders nothing
    quantityNum = MallProductRecord::clampQuantity(1, stock);
    // basicPrice is set only when the record has a string unit sign. Without one there is no
    // price, so no totals are shown and submitting is refused.
    const QJsonValue sign = mdic.value(QStringLiteral("basicPriceUnitSign"));
    if (sign.isString())
        basicPrice = VQMoney::cents(mdic.value(QStringLiteral("basicPrice")));
    calculationAmount();
}

void VQMallOrderForm::calculationAmount()
{
    // The field is rewritten even without a price, so the clamped quantity always shows.
    numberTextField->setText(QString::number(quantityNum));
    if (!basicPrice)
        return;
    // A total that cannot be shown exactly shows the captions alone.
    const std::optional<qint64> total = VQMoney::times(*basicPrice, quantityNum);
    if (!total) {
        totalLabel->setText(QStringLiteral("合计"));
        amountPayableLabel->setText(QStringLiteral("应付金额"));
        return;
    }
    const QString sign = shownText(mdic.value(QStringLiteral("basicPriceUnitSign")).toString(), 8);
    totalLabel->setText(QStringLiteral("合计 %1%2").arg(sign, VQMoney::grouped(*total)));
    // The payable amount is the total minus jifen, with the same unit sign in front.
    amountPayableLabel->setText(QStringLiteral("应付金额 %1%2").arg(sign, VQMoney::grouped(*total - jifen)));
}

void VQMallOrderForm::tapReduceButton()
{
    // The field's text is read, not quantityNum, so an unfinished edit counts. Unreadable text
    // counts as 0, giving -1, which the clamp then bounds.
    quantityNum = MallProductRecord::clampQuantity(MallProductRecord::typedQuantity(numberTextField->text()).value_or(0) - 1,
                                                   stock);
    calculationAmount();
    VQMallKit::tellQuantity(quantityNum, totalLabel->text());
}

void VQMallOrderForm::tapAddButton()
{
    const qint64 typed = MallProductRecord::typedQuantity(numberTextField->text()).value_or(0);
    // At the largest qint64 the value is kept rather than increased, so typed + 1 cannot overflow.
    quantityNum = MallProductRecord::clampQuantity(typed < std::numeric_limits<qint64>::max() ? typed + 1 : typed, stock);
    calculationAmount();
    VQMallKit::tellQuantity(quantityNum, totalLabel->text());
}

void VQMallOrderForm::quantityEdited()
{
    quantityNum = MallProductRecord::clampQuantity(MallProductRecord::typedQuantity(numberTextField->text()).value_or(0), stock);
    calculationAmount();
}

void VQMallOrderForm::onAndOff(bool on)
{
    integralTextField->setVisible(on);
}

bool VQMallOrderForm::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the empty page clears every field's focus, as long as this object is filtering
    // orderView's events.
    if (watched == orderView && event->type() == QEvent::MouseButtonPress)
        tapBackView();
    return VQBaseViewController::eventFilter(watched, event);
}

void VQMallOrderForm::tapBackView()
{
    for (QLineEdit *f : {numberTextField, integralTextField, contactPeopleTextField, contactPhoneTextField})
        f->clearFocus();
}

bool VQMallOrderForm::checkOption()
{
    // Both contacts are required, and each is named by its caption; OrderMemberGate::validate
    // decides and returns the result.
    OrderMemberGate::ContactFields fields;
    fields.required = {{QStringLiteral("联系人"), contactPeopleTextField->text()},
                       {QStringLiteral("联系手机"), contactPhoneTextField->text()}};
    fields.contactName = contactPeopleTextField->text();
    fields.contactPhone = contactPhoneTextField->text();
    return OrderMemberGate::validate(fields);
}

std::optional<QJsonObject> VQMallOrderForm::orderLine() const
{
    return MallProductRecord::orderLine(mdic, quantityNum);
}

void VQMallOrderForm::tapSubmitButton()
{
    // A second tap while the order is out does nothing, which prevents duplicate orders.
    if (m_order->isPending())
        return;
    tapBackView();
    // Focus is cleared and the field re-read first, so a quantity typed without finishing the edit
    // is clamped before the checks.
    quantityEdited();
    if (!checkOption())
        return;
    if (quantityNum < 1) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("库存不足，无法下单"));
        return;
    }
    // A price the money reader refuses shows no total: nothing is ordered at a price not seen.
    if (!basicPrice) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("价格有误，无法下单"));
        return;
    }
    const std::optional<QJsonObject> line = orderLine();
    if (!line) {
        zrAllTools::showTipTextOnWindow(MallProductRecord::noProductTip());
        return;
    }
    // The subclass's own check runs last, after every shared condition has passed.
    if (!checkSection())
        return;
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    const QString name = contactPeopleTextField->text();
    const QString phone = contactPhoneTextField->text();
    const QJsonArray lines{*line};
    const qint64 address = addressId();
    // The lambda captures the locals by reference, so it relies on send running it before
    // tapSubmitButton returns.
    m_order->send(this, [&](VQDownloadManager &client) {
        client.addShenghuofangshiWithContactName(name, phone, lines, 1, address);
    });
}

void VQMallOrderForm::addShenghuofangshiOrderDelegate(const QJsonObject &reply)
{
    // Replies that do not answer this form's own pending order are ignored.
    if (!m_order->isAnswering())
        return;
    if (!reply::check(reply, this))
        return;
    VQOrderDetailRequest request;
    request.orderKind = OrderKind::Store;
    // The reply's result is taken as the new order's ID for the detail screen.
    request.orderID = jsonInt(reply.value(QStringLiteral("result")));
    request.showBottomView = detailPanel();
    request.title = detailTitle();
    request.consulationType = OrderKind::consultationType(OrderKind::Store);
    VQScreenRoutes::pushOrderDetail(navigationController(), request);
}
