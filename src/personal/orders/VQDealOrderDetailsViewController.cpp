/*
 * Shows a concluded experience order: viewDidLoad builds the shared page with the evaluate title
 * and starts reading the order; the reply fills the card, and the payments are read next whether
 * or not the order could be read, except after a 501. evaluateFlag from the order decides the
 * bottom button: 0 hides it, 1 shows the evaluate title, 2 the read title, other values leave it
 * as built. A committed evaluation switches the button to reading and tells the opener.
 */
#include "VQDealOrderDetailsViewController.h"

#include "JsonText.h"
#include "ReplyCheck.h"
#include "VQExperienceOrderCard.h"
#include "VQExperienceOrderRead.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"
#include "VQZfxqView.h"
#include "zrAllTools.h"

VQDealOrderDetailsViewController::VQDealOrderDetailsViewController(QWidget *parent)
    : VQExperienceOrderDetail(parent)
{
    setObjectName(QStringLiteral("VQDealOrderDetailsViewController"));
}

void VQDealOrderDetailsViewController::viewDidLoad()
{
    VQOrderDetailViewController::viewDidLoad();
    buildPage(true, kEvaluateTitle);
    VQExperienceOrderRead::readOrder(m_read, this, orderID);
}

void VQDealOrderDetailsViewController::selectedWanrenOrderDetailDelegate(const QJsonObject &reply)
{
    if (!m_read->isAnswering())
        return;
    // A logged-out member has nothing more to read; after any other error the payments still are.
    if (reply::code(reply) == 501) {
        reply::check(reply, this);
        return;
    }
    if (const std::optional<QJsonObject> order = VQExperienceOrderRead::orderIn(reply, this, false)) {
        mdic = *order;
        card->assignment(mdic);
        const QJsonValue flag = mdic.value(QStringLiteral("evaluateFlag"));
        if (!flag.isNull() && !flag.isUndefined()) {
            // A present but unreadable flag becomes -1, which matches no branch, leaves
            // returnButton as it was and makes returnClick ignore taps.
            m_evaluateFlag = jsonInt32(flag, -1);
            if (m_evaluateFlag == 0)
                returnButton->hide();
            else if (m_evaluateFlag == 1)
                returnButton->setText(kEvaluateTitle);
            else if (m_evaluateFlag == 2)
                returnButton->setText(kReadTitle);
        }
        layoutPage();
    }
    readPayments();
}

void VQDealOrderDetailsViewController::showPayments(const QJsonArray &entries)
{
    array = entries;
    VQExperienceOrderDetail::showPayments(entries);
    // One payment row per payment, with room for at least one row when the list is empty: 0
    // payments give kHeight, 3 give 3 × kHeight.
    chilght = VQZfxqView::kHeight * qMax(1, card->paymentCount());
}

void VQDealOrderDetailsViewController::returnClick()
{
    // Flag 0 or any other value opens nothing; for 1 and 2 the evaluation screen opens, with the
    // last argument true only for flag 1.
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
