/*
 * Builds the page shared by experience order details and reads that order's payments into it. A
 * subclass's viewDidLoad calls buildPage, which hides the base's state, number and cancel widgets
 * and puts the order card and one full-width button in the scroll content. readPayments sends the
 * payments request through the m_payments guard. Its reply is taken by selectedWanrenzhifuDelegate
 * only while that guard is answering; it fills the card and lays the page out again. Any change of
 * the card's height (payments, folding, resizing) is followed by layoutPage, which places the
 * button under the card and sizes the content to fit.
 */
#include "VQExperienceOrderDetail.h"

#include "Palette.h"
#include "VQExperienceOrderCard.h"
#include "VQExperienceOrderRead.h"
#include "VQFramedStyle.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"

VQExperienceOrderDetail::VQExperienceOrderDetail(QWidget *parent)
    : VQOrderDetailViewController(OrderKind::Experience, parent)
{
    // Both guards are children of the page, so they live exactly as long as it.
    m_read = new VQPendingGuard(this);
    m_payments = new VQPendingGuard(this);
}

void VQExperienceOrderDetail::buildPage(bool withOther, const QString &buttonTitle)
{
    stateLabel->hide();
    orderNumLabel->hide();
    cancelOrderButton->hide();
    platform::fillBackground(scrollContentView, backgroundColor());
    card = new VQExperienceOrderCard(scrollContentView, 12, withOther, 0);
    card->openButton->show();
    returnButton = new QPushButton(buttonTitle, scrollContentView);
    returnButton->setObjectName(QStringLiteral("returnButton"));
    VQFramedStyle::applyButton(returnButton);
    connect(card->openButton, &QPushButton::clicked, this, [this] { openClick(); });
    connect(card->helpButton, &QPushButton::clicked, this, [this] { helpClick(); });
    connect(returnButton, &QPushButton::clicked, this, [this] { returnClick(); });
    layoutPage();
    superScrollView->show();
}

void VQExperienceOrderDetail::resizeEvent(QResizeEvent *event)
{
    VQOrderDetailViewController::resizeEvent(event);
    // card stays null until buildPage runs, so a resize that comes earlier must not lay anything
    // out.
    if (card)
        layoutPage();
}

void VQExperienceOrderDetail::layoutPage()
{
    // relayout returns the card's bottom edge; the content ends 84 below it (20 gap, 44 button, 20
    // margin), e.g. bottom 500 puts the button at y 520 and makes the content 584 high.
    const int bottom = card->relayout();
    returnButton->setGeometry(10, bottom + 20, width() - 20, 44);
    scrollContentView->resize(width(), bottom + 84);
}

void VQExperienceOrderDetail::readPayments()
{
    VQExperienceOrderRead::readPayments(m_payments, this, orderID);
}

void VQExperienceOrderDetail::selectedWanrenzhifuDelegate(const QJsonObject &reply)
{
    // A reply this page's payments guard is not waiting for is dropped untouched.
    if (!m_payments->isAnswering())
        return;
    const std::optional<VQExperienceOrderRead::Payments> payments = VQExperienceOrderRead::paymentsIn(reply, this);
    // When the reply yields no payments, the card, zfmxmdic and the layout stay as they were.
    if (!payments)
        return;
    // With no entries, zfmxmdic keeps its earlier value and the card keeps its rows, but the
    // payment state below is still set.
    if (!payments->entries.isEmpty()) {
        zfmxmdic = payments->entries.first().toObject();
        showPayments(payments->entries);
    }
    card->setPaymentState(payments->state);
    layoutPage();
}

void VQExperienceOrderDetail::showPayments(const QJsonArray &entries)
{
    card->setPayments(entries);
}

void VQExperienceOrderDetail::helpClick()
{
    VQExperienceOrderRead::pushPaymentGuide(this, true);
}

void VQExperienceOrderDetail::openClick()
{
    // Folding or unfolding changes the card's height, so the button and content size follow it.
    card->togglePaymentArea();
    layoutPage();
}
