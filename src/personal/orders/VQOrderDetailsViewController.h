#pragma once

#include "VQExperienceOrderDetail.h"

// The earlier detail of an experience order, above the after-order panel: the order, its
// payment state and first payment (folded under an arrow), the paid explanation and a return
// button; no cancelling, no paying.
class VQOrderDetailsViewController final : public VQExperienceOrderDetail
{
    Q_OBJECT
public:
    explicit VQOrderDetailsViewController(QWidget *parent = nullptr);

    void viewDidLoad() override;
    void returnClick() override;
    void tapBackButton() override;

    void selectedWanrenOrderDetailDelegate(const QJsonObject &reply) override;

protected:
    void showPayments(const QJsonArray &entries) override;
};

// A screen with nothing of its own.
class VQPlanePingViewController final : public VQBaseViewController
{
    Q_OBJECT
public:
    explicit VQPlanePingViewController(QWidget *parent = nullptr);
};
