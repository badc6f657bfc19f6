#include "VQOrderDetailsViewController.h"

#include "Images.h"
#include "JsonText.h"
#include "NavigationController.h"
#include "Palette.h"
#include "PaymentTexts.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQExperienceOrderCard.h"
#include "VQFramedStyle.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"
#include "VQRegisterDelegateViewController.h"
#include "zrAllTools.h"

VQOrderDetailsViewController::VQOrderDetailsViewController(QWidget *parent)
    : VQOrderDetailViewController(OrderKind::Experience, parent)
{
    setObjectName(QStringLiteral("VQOrderDetailsViewController"));
    // This screen always stands above the after-order panel.
    showBottomView = true;
    m_read = new VQPendingGuard(this);
    m_payments = new VQPendingGuard(this);
}

void VQOrderDetailsViewController::viewDidLoad()
{
    showBottomView = true;
    VQOrderDetailViewController::viewDidLoad();
    stateLabel->hide();
    orderNumLabel->hide();
    cancelOrderButton->hide();
    platform::fillBackground(scrollContentView, backgroundColor());
    card = new VQExperienceOrderCard(scrollContentView, 12, false, 0);
    card->openButton->show();
    returnButton = new QPushButton(QStringLiteral("返回"), scrollContentView);
    returnButton->setObjectName(QStringLiteral("returnButton"));
    VQFramedStyle::applyButton(returnButton);
    connect(card->openButton, &QPushButton::clicked, this, [this] { openClick(); });
    connect(card->helpButton, &QPushButton::clicked, this, [this] { helpClick(); });
    connect(returnButton, &QPushButton::clicked, this, [this] { returnClick(); });
    layoutPage();
    superScrollView->show();
    addBottomViewIfNeeded();
    const QJsonValue id(orderID);
    const qint64 intId = orderID;
    m_read->send(this, [id](VQDownloadManager &client) { client.selectedWanrenOrderDetailWith(id); });
    m_payments->send(this, [intId](VQDownloadManager &client) {
        client.selectedWanrenzhifuWithPage(intId, OrderKind::Experience);
    });
}

void VQOrderDetailsViewController::resizeEvent(QResizeEvent *event)
{
    VQOrderDetailViewController::resizeEvent(event);
    if (card)
        layoutPage();
}

void VQOrderDetailsViewController::layoutPage()
{
    const int bottom = card->relayout();
    returnButton->setGeometry(10, bottom + 20, width() - 20, 44);
    scrollContentView->resize(width(), bottom + 84);
}

void VQOrderDetailsViewController::selectedWanrenOrderDetailDelegate(const QJsonObject &reply)
{
    if (!m_read->isAnswering())
        return;
    if (!reply::check(reply, this))
        return;
    const QJsonValue result = reply.value(QStringLiteral("result"));
    mdic = result.isObject() ? result.toObject() : QJsonObject();
    card->assignment(mdic);
    layoutPage();
}

void VQOrderDetailsViewController::selectedWanrenzhifuDelegate(const QJsonObject &reply)
{
    if (!m_payments->isAnswering())
        return;
    const int code = reply::code(reply);
    if (code == 501) {
        reply::check(reply, this);
        return;
    }
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    if (code == 200) {
        const QJsonArray list = PaymentTexts::entries(result.value(QStringLiteral("list")));
        if (!list.isEmpty()) {
            zfmxmdic = list.first().toObject();
            card->setPayments(QJsonArray{zfmxmdic}); // later payments are not shown here
        }
    } else {
        zrAllTools::showTipTextOnWindow(reply::errorText(reply));
    }
    const QJsonValue state = result.value(QStringLiteral("paymentState"));
    if (card->setPaymentState(state) && jsonInt32(state) == 3)
        card->helpButton->hide();
    layoutPage();
}

void VQOrderDetailsViewController::helpClick()
{
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(QStringLiteral("支付说明"));
    viewer->type = VQRegisterDelegateViewController::PaidGuide;
    navigationController()->pushViewController(viewer, true);
}

void VQOrderDetailsViewController::openClick()
{
    const bool show = card->zfmxView->isHidden();
    card->openButton->setIcon(show ? platform::imageNamed(QStringLiteral("icon-shouqi"), QSize(20, 20))
                                   : platform::imageNamed(QStringLiteral("icon-xiala"), QSize(20, 20)));
    card->setPaymentAreaShown(show);
    layoutPage();
}

void VQOrderDetailsViewController::returnClick()
{
    tapBackButton();
}

void VQOrderDetailsViewController::tapBackButton()
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    const QList<platform::ViewController *> stack = nav->viewControllers();
    if (stack.size() > 2)
        nav->popToViewController(stack.at(1), true);
    else
        nav->popViewController(true);
}

VQPlanePingViewController::VQPlanePingViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQPlanePingViewController"));
}
