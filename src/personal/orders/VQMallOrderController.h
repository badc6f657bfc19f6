#pragma once

#include "VQOrderDetailViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

class VQPendingGuard;

// One mall order: a row per ordered item, then the delivery address, the contact, the
// amounts, the order code and time and the state; a completed order offers its evaluation.
class VQMallOrderController final : public VQOrderDetailViewController
{
    Q_OBJECT
public:
    // The part of the page that does not depend on the number of items.
    static constexpr int kFixedHeight = 395;

    explicit VQMallOrderController(QWidget *parent = nullptr);

    QJsonObject mdic;   // the order as read
    QJsonArray arrayM;  // its items

    QWidget *orderView = nullptr;
    QWidget *suoxuanView = nullptr;
    QWidget *linesView = nullptr;
    QLabel *detailAddressLabel = nullptr;
    QLabel *contactNameLabel = nullptr;
    QLabel *contactCellPhoneLabel = nullptr;
    QLabel *orderPriceLabel = nullptr;
    QLabel *integralDeductibleLabel = nullptr;
    QLabel *paidAmountLabel = nullptr;
    QLabel *channelOrderCodeLabel = nullptr;
    QLabel *orderDateLabel = nullptr;
    QPushButton *evaluateButton = nullptr; // the shared action button, shown for a completed order

    void viewDidLoad() override;
    void selectedShangChengOrderDetailDelegate(const QJsonObject &reply) override;

protected:
    void sendDetailRequest() override;

private:
    void fill();
    void layoutPage();
    VQPendingGuard *m_read = nullptr;
};
