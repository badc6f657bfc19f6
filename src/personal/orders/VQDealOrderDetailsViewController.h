#pragma once

#include "VQExperienceOrderDetail.h"

// A concluded experience order (state 30): the order, its payment state, its payments folded
// under an arrow, the payment explanation and the service evaluation by evaluateFlag.
class VQDealOrderDetailsViewController final : public VQExperienceOrderDetail
{
    Q_OBJECT
public:
    explicit VQDealOrderDetailsViewController(QWidget *parent = nullptr);

    QJsonArray array;  // the payments
    qreal chilght = 0; // the unfolded payment list's height
    // returnButton opens the evaluation.

    void viewDidLoad() override;
    void returnClick() override;

    void selectedWanrenOrderDetailDelegate(const QJsonObject &reply) override;
    void didCommitEvaluate() override;

protected:
    void showPayments(const QJsonArray &entries) override;

private:
    int m_evaluateFlag = -1;
};
