#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <optional>

class VQPendingGuard;

// What the buy-now page and the Tavon-line page share: the product with its chosen
// variant, the quantity between 1 and the stock, the total and the amount payable in
// exact cents, the points switch, the contact, and one order of one line (store/add_storeorder,
// type 1) that ends on the new order's detail. A page adds its own section between the amounts
// and the contact (addressSection, timeSection) and the detail's title and panel.
class VQMallOrderForm : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQMallOrderForm(QWidget *parent = nullptr);
    ~VQMallOrderForm() override;

    // The product page's record; type is the chosen variant, counted from 1.
    QJsonObject mdic;

    qint64 quantityNum = 0;
    qint64 stock = 0;
    std::optional<qint64> basicPrice; // unit price in cents, when the record has one and its sign
    qint64 jifen = 0;                 // points deducted; nothing sets them yet

    QScrollArea *orderScroll = nullptr;
    QWidget *orderView = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *selectedSpecificationsLabel = nullptr;
    QLabel *totalLabel = nullptr;
    QPushButton *reduceButton = nullptr;
    QLineEdit *numberTextField = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *integralSwitch = nullptr;
    QLineEdit *integralTextField = nullptr;
    QLabel *amountPayableLabel = nullptr;
    QWidget *contactPeopleView = nullptr;
    QLineEdit *contactPeopleTextField = nullptr;
    QWidget *contactPhoneView = nullptr;
    QLineEdit *contactPhoneTextField = nullptr;
    QPushButton *submitButton = nullptr;

    void viewDidLoad() override;

    void tapReduceButton();
    void tapAddButton();
    void onAndOff(bool on);
    void tapBackView();
    void tapSubmitButton();
    // The quantity as typed, held between 1 and the stock, then the amounts.
    void quantityEdited();
    void calculationAmount();
    // The order line of the chosen variant (else of the product shown) and qty; nothing when the
    // record names no product.
    std::optional<QJsonObject> orderLine() const;

    void addShenghuofangshiOrderDelegate(const QJsonObject &reply) override;

protected:
    // The page's own section, built once under the amounts; returns its height.
    virtual int buildSection(QWidget *parent, int y) = 0;
    // After the contact checks: false stops the order (the page shows why).
    virtual bool checkSection() { return true; }
    virtual qint64 addressId() const { return 0; }
    virtual QString detailTitle() const = 0;
    virtual bool detailPanel() const = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

    VQPendingGuard *m_order = nullptr;

private:
    void addDataToView();
    bool checkOption();
    void layoutForm();
};
