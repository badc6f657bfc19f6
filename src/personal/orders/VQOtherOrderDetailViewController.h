#pragma once

#include "VQOrderDetailViewController.h"

#include <QJsonObject>
#include <QLabel>

class VQPendingGuard;

// One order of an enquiry product, by consulationType: an hour card (0), an aircraft for sale
// (1) or a time-sharing product (2). The product's own card (its buy button hidden) heads the
// page, the order's lines, state and the one action button follow.
class VQOtherOrderDetailViewController final : public VQOrderDetailViewController
{
    Q_OBJECT
public:
    // kind: the order kind, 4, 5 or 6; consulationType follows from it.
    explicit VQOtherOrderDetailViewController(int kind, QWidget *parent = nullptr);

    // The order as read.
    QJsonObject orderRecord;

    QWidget *headerView = nullptr;
    QWidget *productCard = nullptr; // the header's card once the order is read
    QWidget *linesView = nullptr;
    QLabel *cusNameLabel = nullptr;
    QLabel *contactPeopleLabel = nullptr;
    QLabel *contactPhoneLabel = nullptr;
    QLabel *emailLabel = nullptr;
    QLabel *orderDateLabel = nullptr;

    // The header's height for the record: the product's card height.
    int headerHeight(const QJsonObject &record) const;

    void viewDidLoad() override;
    void selectedHourCardOrderDetailDelegate(const QJsonObject &reply) override;
    void selectedPlaneTradingOrderDetailDelegate(const QJsonObject &reply) override;
    void selectedTimeShareOrderDetailDelegate(const QJsonObject &reply) override;

protected:
    void sendDetailRequest() override;

private:
    void takeRead(const QJsonObject &reply, int answeredType);
    void initHeaderView();
    void initLabelWithDic();
    VQPendingGuard *m_read = nullptr;
};
