#include "VQCanceOrderDetailsViewController.h"

#include "AlertView.h"
#include "JsonText.h"
#include "NavigationController.h"
#include "Palette.h"
#include "PaymentTexts.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQDownloadManager.h"
#include "VQExperienceOrderCard.h"
#include "VQFramedStyle.h"
#include "VQLoginKit.h"
#include "VQOnlinePaymentViewController.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"
#include "VQRegisterDelegateViewController.h"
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
    orderScroll = new QScrollArea(this);
    orderScroll->setObjectName(QStringLiteral("orderScroll"));
    orderScroll->setFrameShape(QFrame::NoFrame);
    orderScroll->setWidgetResizable(false);
    platform::applyTouchScrolling(orderScroll);
    platform::setPaletteColor(orderScroll->viewport(), QPalette::Window, backgroundColor());
    orderView = new QWidget;
    orderView->setObjectName(QStringLiteral("orderView"));
    platform::fillBackground(orderView, backgroundColor());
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
    const QJsonValue id(orderID);
    m_read->send(this, [id](VQDownloadManager &client) { client.selectedWanrenOrderDetailWith(id); });
}

void VQCanceOrderDetailsViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (orderScroll)
        layoutPage();
}

void VQCanceOrderDetailsViewController::layoutPage()
{
    orderScroll->setGeometry(0, 0, width(), height());
    orderView->resize(width(), orderView->height());
    const int bottom = card->relayout();
    const int half = (width() - 30) / 2;
    cancelOrderButton->setGeometry(10, bottom + 20, half, 44);
    payImmediatelyButton->setGeometry(20 + half, bottom + 20, half, 44);
    orderView->resize(width(), bottom + 84);
}

void VQCanceOrderDetailsViewController::selectedWanrenOrderDetailDelegate(const QJsonObject &reply)
{
    if (!m_read->isAnswering())
        return;
    if (!reply::check(reply, this))
        return;
    const QJsonValue result = reply.value(QStringLiteral("result"));
    mdic = result.isObject() ? result.toObject() : QJsonObject();
    const qint64 id = orderID;
    m_payments->send(this, [id](VQDownloadManager &client) { client.selectedWanrenzhifuWithPage(id, OrderKind::Experience); });
    card->assignment(mdic);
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
    const int code = reply::code(reply);
    if (code == 501) {
        reply::check(reply, this);
        return;
    }
    const QJsonValue result = reply.value(QStringLiteral("result"));
    if (code == 200) {
        const QJsonArray list = PaymentTexts::entries(result.toObject().value(QStringLiteral("list")));
        if (!list.isEmpty()) {
            zfmxmdic = list.first().toObject();
            card->setPayments(list);
        }
    } else {
        zrAllTools::showTipTextOnWindow(reply::errorText(reply));
    }
    const QJsonValue state = result.toObject().value(QStringLiteral("paymentState"));
    if (result.isObject() && !state.isNull() && !state.isUndefined()) {
        HtmlType = jsonInt32(state);
        if (card->setPaymentState(state) && HtmlType >= 2) {
            cancelOrderButton->hide();
            payImmediatelyButton->hide();
            card->setPaymentAreaShown(true);
            if (HtmlType == 3)
                card->helpButton->hide();
        }
    }
    layoutPage();
}

void VQCanceOrderDetailsViewController::helpClick()
{
    if (HtmlType != 1 && HtmlType != 2)
        return;
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(QStringLiteral("支付说明"));
    viewer->type = HtmlType == 1 ? VQRegisterDelegateViewController::UnpaidGuide
                                 : VQRegisterDelegateViewController::PaidGuide;
    navigationController()->pushViewController(viewer, true);
}

void VQCanceOrderDetailsViewController::cancelOrderClick()
{
    auto *alert = new platform::AlertView(QString(), QStringLiteral("您确定要取消该订单吗 ?"), QStringLiteral("取消"),
                                          {QStringLiteral("确认")});
    QPointer<VQCanceOrderDetailsViewController> self(this);
    alert->setHandler([self](int index) {
        if (!self || index == 0)
            return;
        const QJsonValue id(self->orderID);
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
    if (VQDownloadManagerDelegate *opener = m_delegate.get())
        opener->didCanceledOrderDelegate();
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void VQCanceOrderDetailsViewController::payImmediatelyClick()
{
    auto *payment = new VQOnlinePaymentViewController;
    payment->orderID = jsonInt(mdic.value(QStringLiteral("id")), 0);
    navigationController()->pushViewController(payment, true);
}
