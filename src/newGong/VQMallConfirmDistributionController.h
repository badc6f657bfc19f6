#pragma once

#include "VQMallOrderForm.h"
#include "VQShippingAddressController.h"

// The buy-now order ("确认订单"): the product page's chosen product, quantity and contact, and a
// delivery address (the member's default to start with, another from the address list).
class VQMallConfirmDistributionController final : public VQMallOrderForm, public VQShippingAddressChoiceDelegate
{
    Q_OBJECT
public:
    explicit VQMallConfirmDistributionController(QWidget *parent = nullptr);

    QJsonObject chosenAddress;
    QPushButton *addressButton = nullptr;
    QLabel *addressLabel = nullptr;

    void viewDidLoad() override;
    void tapShippingAddress();
    void didChooseAddress(const QJsonObject &address) override;
    void selectedViewMemberAddressDelegate(const QJsonObject &reply) override;

protected:
    int buildSection(QWidget *parent, int y) override;
    bool checkSection() override;
    qint64 addressId() const override;
    QString detailTitle() const override { return QStringLiteral("Lumora订单详情"); }
    bool detailPanel() const override { return true; }

private:
    void showAddress();
    VQPendingGuard *m_addresses = nullptr;
};
