/*
 * Shows the product being ordered with its shares, amount and contact, and submits it as an
 * experience order. viewDidLoad gives the member gate the login state, builds a scroll page from
 * the product box and a framed box of order lines, fills each line only when mdic holds its key,
 * then stacks the rows from the top. submitClick passes the gate, shows a loading tip and sends
 * the order through the pending guard. addWanrentiyanDelegate acts only on the reply that guard
 * awaits and, when the reply passes its check, opens the payment page for the returned order. mdic
 * must be set before viewDidLoad, which fills the page once.
 */
#include "VQConfirmOrderViewController.h"

#include "JsonText.h"
#include "NavigationController.h"
#include "OrderMemberGate.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQExperienceProductBox.h"
#include "VQFormRows.h"
#include "VQLoginKit.h"
#include "VQMoney.h"
#include "VQOnlinePaymentViewController.h"
#include "VQPendingGuard.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QGuiApplication>

namespace {
constexpr int kW = platform::Window::kWidth;

using platform::pixelFont;

// A key counts as given when its value is neither JSON null nor absent; an empty string or a 0
// still counts.
bool present(const QJsonValue &v)
{
    return !v.isNull() && !v.isUndefined();
}
} // namespace

VQConfirmOrderViewController::VQConfirmOrderViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQConfirmOrderViewController"));
    m_gate = new OrderMemberGate(this);
    // Tracks the one order request that may be outstanding; both submitClick and the reply handler
    // consult it.
    m_order = new VQPendingGuard(this);
}

VQConfirmOrderViewController::~VQConfirmOrderViewController()
{
    VQLoginKit::releaseClient(this);
}

bool VQConfirmOrderViewController::isLogin() const
{
    return m_gate->isLogin();
}

QString VQConfirmOrderViewController::amountText(const QJsonValue &basicPrice, qint64 shares)
{
    // Each step can fail: no cents when VQMoney refuses the price, no total when the product
    // cannot be held; either failure gives an empty string. For "12.50" and 3 shares: 1250 cents
    // times 3 is 3750 cents, which grouped formats.
    const std::optional<qint64> cents = VQMoney::cents(basicPrice);
    const std::optional<qint64> total = cents ? VQMoney::times(*cents, shares) : std::nullopt;
    return total ? VQMoney::grouped(*total) : QString();
}

void VQConfirmOrderViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    // Read once at load; the gate decides at each submit from this value.
    m_gate->setIsLogin(zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn());
    QWidget *page = nullptr;
    orderScroll = VQFormRows::page(this, "orderView", &page);
    orderScroll->setObjectName(QStringLiteral("orderScroll"));

    auto *product = new VQExperienceProductBox(page, 14);
    introduceView = product;
    nameLab = product->nameLab;
    basicPriceLab = product->basicPriceLab;
    longDescLab = product->longDescLab;

    auto *orderBox = new QWidget(page);
    orderBox->setObjectName(QStringLiteral("orderBox"));
    orderBox->setAttribute(Qt::WA_StyledBackground, true);
    orderBox->setStyleSheet(QStringLiteral("#orderBox{background:white;border:1px solid rgb(202,201,204);border-radius:5px;}"));
    auto line = [orderBox](const char *name, const QString &text) {
        auto *l = new QLabel(text, orderBox);
        l->setObjectName(QLatin1String(name));
        l->setFont(pixelFont(14));
        return l;
    };
    quantityLab = line("quantityLab", QStringLiteral("购买数量 :"));
    amountLab = line("amountLab", QStringLiteral("订单金额 :"));
    amountLab->setTextFormat(Qt::RichText);
    contactPeopleLab = line("contactPeopleLab", QStringLiteral("联系人 :"));
    contactPhoneLab = line("contactPhoneLab", QStringLiteral("联系手机 :"));
    emailLab = line("emailLab", QStringLiteral("邮箱 :"));
    submitButton = new QPushButton(QStringLiteral("提交订单"), page);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setFont(pixelFont(16));
    submitButton->setStyleSheet(QStringLiteral("QPushButton{background:white;color:rgb(120,47,151);"
                                               "border:1px solid rgb(120,47,151);border-radius:5px;}"));
    connect(submitButton, &QPushButton::clicked, this, [this] { submitClick(); });

    // Filling, each item only when its keys are there.
    auto v = [this](const char *key) { return mdic.value(QLatin1String(key)); };
    const bool priced = present(v("basicPriceUnitCode")) && present(v("basicPrice"));
    product->fill(mdic);
    // When "num" is absent, num stays 0 and the amount below is worked out for zero shares.
    if (present(v("num"))) {
        quantityLab->setText(QStringLiteral("购买数量 : ") + labelText(v("num")));
        num = jsonInt32(v("num"));
    }
    if (priced) {
        const QString amount = amountText(v("basicPrice"), num);
        // The amount line keeps its bare caption unless both the unit code and the price are
        // present and the total can be shown; the unit code is escaped because amountLab renders
        // rich text.
        if (!amount.isEmpty())
            amountLab->setText(QStringLiteral("订单金额 : <span style=\"font-family:Helvetica;font-weight:bold;"
                                              "font-size:16px;color:rgb(255,128,0)\">%1%2</span>")
                                   .arg(labelText(v("basicPriceUnitCode"), 20).toHtmlEscaped(), amount));
    }
    if (present(v("contactPeopleStr")))
        contactPeopleLab->setText(QStringLiteral("联系人 : ") + labelText(v("contactPeopleStr")));
    if (present(v("contactPhoneStr")))
        contactPhoneLab->setText(QStringLiteral("联系手机 : ") + labelText(v("contactPhoneStr")));
    // The email line is always set, to its caption alone when the key is missing.
    emailLab->setText(present(v("emailStr")) ? QStringLiteral("邮箱 : ") + labelText(v("emailStr"))
                                             : QStringLiteral("邮箱 :"));

    // relayout returns the product box's height at this width. Five lines at a 28-pixel pitch from
    // y = 8 end at y = 148, so the order box is 154 high; it sits 11 below the product, the button
    // 25 below it, and the page ends 30 below the button.
    product->setGeometry(10, 10, kW - 20, product->relayout(kW - 20, 4));
    int y = 8;
    for (QLabel *l : {quantityLab, amountLab, contactPeopleLab, contactPhoneLab, emailLab}) {
        l->setGeometry(10, y, kW - 40, 26);
        y += 28;
    }
    orderBox->setGeometry(10, introduceView->geometry().bottom() + 11, kW - 20, y + 6);
    submitButton->setGeometry(10, orderBox->geometry().bottom() + 25, kW - 20, 44);
    page->setGeometry(0, 0, kW, submitButton->geometry().bottom() + 30);
    orderScroll->setWidget(page);
    orderScroll->setGeometry(0, 0, kW, height());
}

void VQConfirmOrderViewController::submitClick()
{
    // One order per tap: while one is on its way, taps are ignored.
    if (m_order->isPending())
        return;
    // The gate is given the contact phone; a false result ends the tap.
    if (!m_gate->checkLogin(displayText(mdic.value(QStringLiteral("contactPhoneStr")))))
        return;
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    const QString name = displayText(mdic.value(QStringLiteral("contactPeopleStr")));
    const QString phone = displayText(mdic.value(QStringLiteral("contactPhoneStr")));
    const QString email = displayText(mdic.value(QStringLiteral("emailStr")));
    const QJsonValue id = mdic.value(QStringLiteral("id"));
    const QJsonValue qty = mdic.value(QStringLiteral("num"));
    // The lambda captures these locals by reference, so it must run before submitClick returns.
    m_order->send(this, [&](VQDownloadManager &client) {
        client.addWanrentiyanWithContactName(name, phone, id, email, qty);
    });
}

void VQConfirmOrderViewController::addWanrentiyanDelegate(const QJsonObject &reply)
{
    // Replies to anything other than the request m_order is waiting on are ignored.
    if (!m_order->isAnswering())
        return;
    if (!reply::check(reply, this))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("提交成功"));
    auto *payment = new VQOnlinePaymentViewController;
    payment->setTitle(QStringLiteral("在线支付"));
    // The order id falls back to 0 when the reply's result is missing or not a number.
    payment->orderID = jsonInt(reply.value(QStringLiteral("result")), 0);
    navigationController()->pushViewController(payment, true);
}
