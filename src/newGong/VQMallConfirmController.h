#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQShippingAddressController.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QScrollArea>

#include <functional>

class VQPendingGuard;

// The cart behind the checkout, which owns its rows: told which of them went into an order, it
// deletes them from itself and calls `done` once every deletion is answered or failed.
class VQMallConfirmDelegate
{
public:
    virtual ~VQMallConfirmDelegate() = default;
    virtual void didOrderCartRows(const QList<qint64> &orderedIds, const std::function<void()> &done)
    {
        Q_UNUSED(orderedIds)
        done();
    }
};

// The cart's checkout ("确认订单"): the rows the cart hands over (the ticked ones, at the
// quantities it shows), the delivery address, the contact, the total and the amount payable in
// exact cents, the points switch. Submit orders exactly those rows (store/add_storeorder,
// type 1), or none when one of them cannot be ordered; after the order the cart deletes the
// ordered rows and then the new order's detail opens with the after-order panel.
class VQMallConfirmController final : public VQBaseViewController,
                                      public VQDownloadManagerDelegate,
                                      public VQShippingAddressChoiceDelegate
{
    Q_OBJECT
public:
    explicit VQMallConfirmController(QWidget *parent = nullptr);
    ~VQMallConfirmController() override;

    bool viewHidden = false; // the rows show their quantity, not a stepper
    // Set before the push: the cart rows to order, with the quantities to order.
    QJsonArray cartRows;
    QJsonObject chosenAddress;
    qint64 jifen = 0;
    // The id of the order this page placed (the reply's result).
    qint64 orderID = 0;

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

    void setDelegate(VQMallConfirmDelegate *delegate) { m_delegate.set(delegate); }

    void viewDidLoad() override;
    void tapBackButton() override;
    void tapShippingAddress();
    void tapSubmitButton();
    void tapOnAndOff(bool on);
    void didChooseAddress(const QJsonObject &address) override;

    void selectedViewMemberAddressDelegate(const QJsonObject &reply) override;
    void addShenghuofangshiOrderDelegate(const QJsonObject &reply) override;

    // Why a row cannot be ordered as it stands, or the empty text.
    static QString refusalOf(const QJsonObject &row, qsizetype position);

private:
    void suoxuanList();
    void layoutPage();
    void showAddress();
    void openOrder();

    VQPendingGuard *m_addresses = nullptr;
    VQPendingGuard *m_order = nullptr;
    platform::WeakDelegate<VQMallConfirmDelegate> m_delegate;
    bool m_ordered = false;     // the order went in: this page orders nothing more
    bool m_clearing = false;    // the cart is deleting the ordered rows
    bool m_opened = false;      // and the order's detail was opened
};
