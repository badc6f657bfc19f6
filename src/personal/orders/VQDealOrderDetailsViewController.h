#pragma once

#include "VQOrderDetailViewController.h"

#include <QJsonArray>

class VQExperienceOrderCard;
class VQPendingGuard;

// A concluded experience order (state 30): the order, its payment state, its payments folded
// under an arrow, the payment explanation and the service evaluation by evaluateFlag.
class VQDealOrderDetailsViewController final : public VQOrderDetailViewController
{
    Q_OBJECT
public:
    explicit VQDealOrderDetailsViewController(QWidget *parent = nullptr);

    QJsonObject mdic;
    QJsonArray array;     // the payments
    QJsonObject zfmxmdic; // the first one
    qreal chilght = 0;    // the unfolded payment list's height

    VQExperienceOrderCard *card = nullptr;
    QPushButton *returnButton = nullptr; // the evaluation

    void viewDidLoad() override;
    void openClick();
    void helpButtonClick();
    void returnClick();

    void selectedWanrenOrderDetailDelegate(const QJsonObject &reply) override;
    void selectedWanrenzhifuDelegate(const QJsonObject &reply) override;
    void didCommitEvaluate() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPage();
    int m_evaluateFlag = -1;
    VQPendingGuard *m_read = nullptr;
    VQPendingGuard *m_payments = nullptr;
};
