#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQShippingAddressController.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

class VQPendingGuard;

// The cart's checkout ("确认订单"): one item row per cart row, the delivery address, the
// contact, the total and the amount payable in exact cents, the points switch. Submit orders
// the cart's rows (store/add_storeorder, type 1) and goes on to the online payment.
class VQMallConfirmController final : public VQBaseViewController,
                                      public VQDownloadManagerDelegate,
                                      public VQShippingAddressChoiceDelegate
{
    Q_OBJECT
public:
    explicit VQMallConfirmController(QWidget *parent = nullptr);
    ~VQMallConfirmController() override;

    bool viewHidden = false; // the rows show their quantity, not a stepper
    QJsonArray cartRows;
    QJsonObject chosenAddress;
    qint64 jifen = 0;

    QScrollArea *orderScroll = nullptr;
    QWidget *orderView = nullptr;
    QWidget *suoxuanView = nullptr;
    QLabel *emptyLabel = nullptr;
    QPushButton *addressButton = nullptr;
    QLabel *detailAddressLabel = nullptr;
    QLineEdit *contactNameTextField = nullptr;
    QLineEdit *contactCellPhoneTextField = nullptr;
    QLabel *totalLabel = nullptr;
    QPushButton *integralSwitch = nullptr;
    QLineEdit *IntegralPaymentTextField = nullptr;
    QLabel *amountPayableLabel = nullptr;
    QPushButton *submitButton = nullptr;

    void viewDidLoad() override;
    void tapBackButton() override;
    void tapShippingAddress();
    void tapSubmitButton();
    void tapOnAndOff(bool on);
    void didChooseAddress(const QJsonObject &address) override;

    void selectedShoppingCartListDelegate(const QJsonObject &reply) override;
    void selectedViewMemberAddressDelegate(const QJsonObject &reply) override;
    void addShenghuofangshiOrderDelegate(const QJsonObject &reply) override;

private:
    void suoxuanList();
    void layoutPage();
    void showAddress();
    VQPendingGuard *m_cart = nullptr;
    VQPendingGuard *m_addresses = nullptr;
    VQPendingGuard *m_order = nullptr;
};
