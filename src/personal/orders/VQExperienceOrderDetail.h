#pragma once

#include "VQOrderDetailViewController.h"

#include <QJsonArray>

class VQExperienceOrderCard;
class VQPendingGuard;

// What the concluded and the earlier experience order details share on the order detail
// screen's page: the order card with its payment area folded under the arrow, one full-width
// button below it, the paid explanation behind the help button, and the payments read.
class VQExperienceOrderDetail : public VQOrderDetailViewController
{
    Q_OBJECT
public:
    QJsonObject mdic;     // the order as last read
    QJsonObject zfmxmdic; // its first payment
    VQExperienceOrderCard *card = nullptr;
    QPushButton *returnButton = nullptr;

    void helpClick();
    void openClick();
    virtual void returnClick() = 0;

    void selectedWanrenzhifuDelegate(const QJsonObject &reply) override;

protected:
    explicit VQExperienceOrderDetail(QWidget *parent);
    // From viewDidLoad, after the base's: the card (withOther: whether payment code 100 has a
    // line) and the button below it.
    void buildPage(bool withOther, const QString &buttonTitle);
    void layoutPage();
    void resizeEvent(QResizeEvent *event) override;
    void readPayments();
    // The payments of a 200 answer, at least one, into the card.
    virtual void showPayments(const QJsonArray &entries);

    VQPendingGuard *m_read = nullptr;
    VQPendingGuard *m_payments = nullptr;
};
