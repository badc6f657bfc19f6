/*
 * Shows an experience order's details and lets the user cancel it or pay for it. apply sets the
 * title, order id and opener before the page loads. viewDidLoad builds the card and the two
 * buttons, then asks for the order; the order's reply asks for its payments, so payments are read
 * only after the order arrives. Each request has its own VQPendingGuard, and each reply handler
 * returns at once unless its guard is answering. A confirmed cancel notifies the opener through
 * didCanceledOrderDelegate and pops the screen.
 */
#include "VQCanceOrderDetailsViewController.h"

#include "AlertView.h"
#include "JsonText.h"
#include "NavigationController.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQExperienceOrderCard.h"
#include "VQExperienceOrderRead.h"
#include "VQFormRows.h"
#include "VQFramedStyle.h"
#include "VQLoginKit.h"
#include "VQOnlinePaymentViewController.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"
#include "VQScreenRoutes.h"
#include "zrAllTools.h"

#include <QPointer>

VQCanceOrderDetailsViewController::VQCanceOrderDetailsViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQCanceOrderDetailsViewController"));
    m_read = new VQPendingGuard(this);
    m_payments = new VQPendingGuard(this);
    m_cancel = new VQPendingGuard(this);
}

VQCanceOrderDetailsViewController::~VQCanceOrderDetailsViewController()
{
    VQLoginKit::releaseClient(this);
}

void VQCanceOrderDetailsViewController::apply(const VQOrderDetailRequest &r)
{
    setTitle(r.title);
    orderID = r.orderID;
    consulationType = r.consulationType;
    showBottomView = r.showBottomView;
    m_delegate.set(r.delegate);
}

void VQCanceOrderDetailsViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    orderScroll = VQFormRows::page(this, "orderView", &orderView);
    orderScroll->setObjectName(QStringLiteral("orderScroll"));
    // orderView needs a width before the card lays out against it; layoutPage sets its height
    // afterwards.
    orderView->resize(width(), height());
    card = new VQExperienceOrderCard(orderView, 14, true, 24);
    cancelOrderButton = new QPushButton(QStringLiteral("取消订单"), orderView);
    cancelOrderButton->setObjectName(QStringLiteral("cancelOrderButton"));
    payImmediatelyButton = new QPushButton(QStringLiteral("立即支付"), orderView);
    payImmediatelyButton->setObjectName(QStringLiteral("payImmediatelyButton"));
    for (QPushButton *b : {cancelOrderButton, payImmediatelyButton}) {
        QFont f = b->font();
        f.setPixelSize(16);
        b->setFont(f);
        VQFramedStyle::applyButton(b);
    }
    connect(card->helpButton, &QPushButton::clicked, this, [this] { helpClick(); });
    connect(cancelOrderButton, &QPushButton::clicked, this, [this] { cancelOrderClick(); });
    connect(payImmediatelyButton, &QPushButton::clicked, this, [this] { payImmediatelyClick(); });
    orderScroll->setWidget(orderView);
    layoutPage();

    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    VQExperienceOrderRead::readOrder(m_read, this, orderID);
}

void VQCanceOrderDetailsViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has built the page, hence the check.
    if (orderScroll)
        layoutPage();
}

void VQCanceOrderDetailsViewController::layoutPage()
{
    orderScroll->setGeometry(0, 0, width(), height());
    orderView->resize(width(), orderView->height());
    // relayout returns the card's bottom. The buttons share the width less three 10-pixel gaps:
    // for a width of 400, each is 185 wide, at x 10 and 205. The height adds a 20-pixel gap, a
    // 44-pixel button and a 20-pixel margin.
    const int bottom = card->relayout();
    const int half = (width() - 30) / 2;
    cancelOrderButton->setGeometry(10, bottom + 20, half, 44);
    payImmediatelyButton->setGeometry(20 + half, bottom + 20, half, 44);
    orderView->resize(width(), bottom + 84);
}

void VQCanceOrderDetailsViewController::selectedWanrenOrderDetailDelegate(const QJsonObject &reply)
{
    // A reply is ignored unless m_read is waiting on one.
    if (!m_read->isAnswering())
        return;
    const std::optional<QJsonObject> order = VQExperienceOrderRead::orderIn(reply, this);
    if (!order)
        return;
    mdic = *order;
    VQExperienceOrderRead::readPayments(m_payments, this, orderID);
    card->assignment(mdic);
    // An order in state 40 gets neither button.
    if (jsonInt32(mdic.value(QStringLiteral("state"))) == 40) {
        cancelOrderButton->hide();
        payImmediatelyButton->hide();
    }
    layoutPage();
}

void VQCanceOrderDetailsViewController::selectedWanrenzhifuDelegate(const QJsonObject &reply)
{
    if (!m_payments->isAnswering())
        return;
    const std::optional<VQExperienceOrderRead::Payments> payments = VQExperienceOrderRead::paymentsIn(reply, this);
    if (!payments)
        return;
    if (!payments->entries.isEmpty()) {
        zfmxmdic = payments->entries.first().toObject();
        card->setPayments(payments->entries);
    }
    const QJsonValue state = payments->state;
    if (!state.isNull() && !state.isUndefined()) {
        // HtmlType keeps the payment state for helpClick. The buttons hide and the payment area
        // shows only when the card accepts the state and that state is 2 or more.
        HtmlType = jsonInt32(state);
        if (card->setPaymentState(state) && HtmlType >= 2) {
            cancelOrderButton->hide();
            payImmediatelyButton->hide();
            card->setPaymentAreaShown(true);
        }
    }
    layoutPage();
}

void VQCanceOrderDetailsViewController::helpClick()
{
    // Only states 1 and 2 open the payment guide, with the flag true for 2; any other state does
    // nothing.
    if (HtmlType == 1 || HtmlType == 2)
        VQExperienceOrderRead::pushPaymentGuide(this, HtmlType == 2);
}

void VQCanceOrderDetailsViewController::cancelOrderClick()
{
    auto *alert = new platform::AlertView(QString(), QStringLiteral("您确定要取消该订单吗 ?"), QStringLiteral("取消"),
                                          {QStringLiteral("确认")});
    // The QPointer lets the handler tell whether the screen was closed before the answer came.
    // Index 0 is 取消, which does nothing.
    QPointer<VQCanceOrderDetailsViewController> self(this);
    alert->setHandler([self](int index) {
        if (!self || index == 0)
            return;
        const QJsonValue id(self->orderID);
        // The id is copied into the request lambda, so the lambda does not reach back into the
        // screen for it.
        self->m_cancel->send(self, [id](VQDownloadManager &client) { client.cancelOrderWith(id, OrderKind::Experience); });
    });
    alert->show();
}

void VQCanceOrderDetailsViewController::cancelOrderDelegate(const QJsonObject &reply)
{
    if (!m_cancel->isAnswering())
        return;
    if (!reply::check(reply, this))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("订单取消成功"));
    // The opener is told before the pop, while this screen is still on the stack.
    if (VQDownloadManagerDelegate *opener = m_delegate.get())
        opener->didCanceledOrderDelegate();
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void VQCanceOrderDetailsViewController::payImmediatelyClick()
{
    auto *payment = new VQOnlinePaymentViewController;
    // An id that cannot be read becomes 0.
    payment->orderID = jsonInt(mdic.value(QStringLiteral("id")), 0);
    navigationController()->pushViewController(payment, true);
}
