#pragma once

#include "TableView.h"
#include "VQOrderDetailViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

class VQPageTable;
class VQPendingGuard;

// One mall order: a row per ordered item, then the delivery address, the contact, the
// amounts, the order code and time and the state; a completed order offers its evaluation.
// The item area is as high as all the items, but only the rows that show are built.
class VQMallOrderController final : public VQOrderDetailViewController, public platform::TableViewSource
{
    Q_OBJECT
public:
    // The part of the page that does not depend on the number of items.
    static constexpr int kFixedHeight = 395;
    // The item area stays within what a widget can be high, whatever the count.
    static constexpr int kMaxItemsHeight = 12'000'000;

    explicit VQMallOrderController(QWidget *parent = nullptr);

    QJsonObject mdic;   // the order as read
    QJsonArray arrayM;  // its items

    QWidget *orderView = nullptr;
    QWidget *suoxuanView = nullptr; // the item area; its rows are the cells of itemsTable()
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

    platform::TableView *itemsTable() const;
    int numberOfRows(platform::TableView *, int) override { return int(arrayM.size()); }
    int heightForRow(platform::TableView *, const platform::IndexPath &) override;
    QWidget *cellForRow(platform::TableView *table, const platform::IndexPath &ip) override;

protected:
    void sendDetailRequest() override;

private:
    void fill();
    void layoutPage();
    VQPendingGuard *m_read = nullptr;
    VQPageTable *m_items = nullptr;
};
