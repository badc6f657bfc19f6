#pragma once

#include "VQOrderDetailViewController.h"

class VQExperienceOrderCard;
class VQPendingGuard;

// The earlier detail of an experience order, above the after-order panel: the order, its
// payment state and first payment (folded under an arrow), the paid explanation and a return
// button; no cancelling, no paying.
class VQOrderDetailsViewController final : public VQOrderDetailViewController
{
    Q_OBJECT
public:
    explicit VQOrderDetailsViewController(QWidget *parent = nullptr);

    QJsonObject mdic;
    QJsonObject zfmxmdic;
    VQExperienceOrderCard *card = nullptr;
    QPushButton *returnButton = nullptr;

    void viewDidLoad() override;
    void helpClick();
    void openClick();
    void returnClick();
    void tapBackButton() override;

    void selectedWanrenOrderDetailDelegate(const QJsonObject &reply) override;
    void selectedWanrenzhifuDelegate(const QJsonObject &reply) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPage();
    VQPendingGuard *m_read = nullptr;
    VQPendingGuard *m_payments = nullptr;
};

// A screen with nothing of its own.
class VQPlanePingViewController final : public VQBaseViewController
{
    Q_OBJECT
public:
    explicit VQPlanePingViewController(QWidget *parent = nullptr);
};
