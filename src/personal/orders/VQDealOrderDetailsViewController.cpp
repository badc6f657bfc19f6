#include "VQDealOrderDetailsViewController.h"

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
#include "VQZfxqView.h"
#include "zrAllTools.h"

VQDealOrderDetailsViewController::VQDealOrderDetailsViewController(QWidget *parent)
    : VQOrderDetailViewController(OrderKind::Experience, parent)
{
    setObjectName(QStringLiteral("VQDealOrderDetailsViewController"));
    m_read = new VQPendingGuard(this);
    m_payments = new VQPendingGuard(this);
}

void VQDealOrderDetailsViewController::viewDidLoad()
{
    VQOrderDetailViewController::viewDidLoad();
    stateLabel->hide();
    orderNumLabel->hide();
    cancelOrderButton->hide();
    platform::fillBackground(scrollContentView, backgroundColor());
    card = new VQExperienceOrderCard(scrollContentView, 12, true, 0);
    card->openButton->show();
    returnButton = new QPushButton(kEvaluateTitle, scrollContentView);
    returnButton->setObjectName(QStringLiteral("returnButton"));
    VQFramedStyle::applyButton(returnButton);
    connect(card->openButton, &QPushButton::clicked, this, [this] { openClick(); });
    connect(card->helpButton, &QPushButton::clicked, this, [this] { helpButtonClick(); });
    connect(returnButton, &QPushButton::clicked, this, [this] { returnClick(); });
    layoutPage();
    superScrollView->show();
    const QJsonValue id(orderID);
    m_read->send(this, [id](VQDownloadManager &client) { client.selectedWanrenOrderDetailWith(id); });
}

void VQDealOrderDetailsViewController::resizeEvent(QResizeEvent *event)
{
    VQOrderDetailViewController::resizeEvent(event);
    if (card)
        layoutPage();
}

void VQDealOrderDetailsViewController::layoutPage()
{
    const int bottom = card->relayout();
    returnButton->setGeometry(10, bottom + 20, width() - 20, 44);
    scrollContentView->resize(width(), bottom + 84);
}

void VQDealOrderDetailsViewController::selectedWanrenOrderDetailDelegate(const QJsonObject &reply)
{
    if (!m_read->isAnswering())
        return;
    zrAllTools::hidenHUD();
    const int code = reply::code(reply);
    if (code == 501) {
        reply::check(reply, this);
        return;
    }
    if (code == 200) {
        const QJsonValue result = reply.value(QStringLiteral("result"));
        mdic = result.isObject() ? result.toObject() : QJsonObject();
        card->assignment(mdic);
        const QJsonValue flag = mdic.value(QStringLiteral("evaluateFlag"));
        if (!flag.isNull() && !flag.isUndefined()) {
            m_evaluateFlag = jsonInt32(flag, -1);
            if (m_evaluateFlag == 0)
                returnButton->hide();
            else if (m_evaluateFlag == 1)
                returnButton->setText(kEvaluateTitle);
            else if (m_evaluateFlag == 2)
                returnButton->setText(kReadTitle);
        }
        layoutPage();
    } else {
        zrAllTools::showTipTextOnWindow(reply::errorText(reply));
    }
    const qint64 id = orderID;
    m_payments->send(this, [id](VQDownloadManager &client) { client.selectedWanrenzhifuWithPage(id, OrderKind::Experience); });
}

void VQDealOrderDetailsViewController::selectedWanrenzhifuDelegate(const QJsonObject &reply)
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
            array = list;
            zfmxmdic = list.first().toObject();
            card->setPayments(list);
            chilght = VQZfxqView::kHeight * qMax<qsizetype>(1, list.size());
        }
    } else {
        zrAllTools::showTipTextOnWindow(reply::errorText(reply));
    }
    const QJsonValue state = result.value(QStringLiteral("paymentState"));
    if (card->setPaymentState(state) && jsonInt32(state) == 3)
        card->helpButton->hide();
    layoutPage();
}

void VQDealOrderDetailsViewController::openClick()
{
    const bool show = card->zfmxView->isHidden();
    card->openButton->setIcon(show ? platform::imageNamed(QStringLiteral("icon-shouqi"), QSize(20, 20))
                                   : platform::imageNamed(QStringLiteral("icon-xiala"), QSize(20, 20)));
    card->setPaymentAreaShown(show);
    layoutPage();
}

void VQDealOrderDetailsViewController::helpButtonClick()
{
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(QStringLiteral("支付说明"));
    viewer->type = VQRegisterDelegateViewController::PaidGuide;
    navigationController()->pushViewController(viewer, true);
}

void VQDealOrderDetailsViewController::returnClick()
{
    if (m_evaluateFlag != 1 && m_evaluateFlag != 2)
        return;
    zrAllTools::pushToEvaluateViewControllerWithViewController(this, OrderKind::Experience, QJsonValue(orderID),
                                                               m_evaluateFlag == 1);
}

void VQDealOrderDetailsViewController::didCommitEvaluate()
{
    m_evaluateFlag = 2;
    returnButton->setText(kReadTitle);
    tellOpener();
}
