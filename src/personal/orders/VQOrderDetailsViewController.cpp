#include "VQOrderDetailsViewController.h"

#include "NavigationController.h"
#include "VQExperienceOrderCard.h"
#include "VQExperienceOrderRead.h"
#include "VQPendingGuard.h"

VQOrderDetailsViewController::VQOrderDetailsViewController(QWidget *parent)
    : VQExperienceOrderDetail(parent)
{
    setObjectName(QStringLiteral("VQOrderDetailsViewController"));
    // This screen always stands above the after-order panel.
    showBottomView = true;
}

void VQOrderDetailsViewController::viewDidLoad()
{
    showBottomView = true;
    VQOrderDetailViewController::viewDidLoad();
    buildPage(false, QStringLiteral("返回"));
    addBottomViewIfNeeded();
    VQExperienceOrderRead::readOrder(m_read, this, orderID);
    readPayments();
}

void VQOrderDetailsViewController::selectedWanrenOrderDetailDelegate(const QJsonObject &reply)
{
    if (!m_read->isAnswering())
        return;
    // Both reads are out together and neither shows a loading display: the payments' tip (a
    // refusal, a forced logout) stays when the order comes after it.
    const std::optional<QJsonObject> order = VQExperienceOrderRead::orderIn(reply, this, false);
    if (!order)
        return;
    mdic = *order;
    card->assignment(mdic);
    layoutPage();
}

void VQOrderDetailsViewController::showPayments(const QJsonArray &entries)
{
    card->setPayments(QJsonArray{entries.first()}); // later payments are not shown here
}

void VQOrderDetailsViewController::returnClick()
{
    tapBackButton();
}

void VQOrderDetailsViewController::tapBackButton()
{
    popToOrderStart();
}

VQPlanePingViewController::VQPlanePingViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQPlanePingViewController"));
}
