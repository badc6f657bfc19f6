#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQMallConfirmController.h"
#include "VQShoppingCartCell.h"

#include <QHash>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <functional>
#include <optional>

class VQPendingGuard;

// The member's cart as the server keeps it (the one page it asks for): rows ticked for the
// total, quantities changed on the device, rows deleted on the server. Rows are known by their
// id everywhere, so a reply never acts on a row that moved, and a row whose id came before is
// listed once. The checkout gets the ticked rows at the quantities shown and tells which it
// ordered; the cart deletes those on the server and drops them. Leaving by the back button
// saves the quantities the member changed, and nothing else.
class VQShoppingCartController final : public VQBaseViewController,
                                       public platform::TableViewSource,
                                       public VQShoppingCartCellDelegate,
                                       public VQDownloadManagerDelegate,
                                       public VQMallConfirmDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    explicit VQShoppingCartController(QWidget *parent = nullptr);
    ~VQShoppingCartController() override;

    platform::TableView *tableView = nullptr;
    QPushButton *quanXuanImageView = nullptr;
    QPushButton *payImmediatelyButton = nullptr;
    QLabel *totalMoneyLabel = nullptr;
    bool isChoice = true;
    QJsonArray dataArray;
    QJsonObject deleteDictionary;
    std::optional<qint64> chushiZong = 0; // cents; nothing when the total cannot be shown

    // The ticked rows, in the cart's order.
    QJsonArray totalArray() const;
    bool isTicked(const QJsonObject &row) const;

    void viewDidLoad() override;
    void tapBackButton() override;
    void loadData();
    void tapQuanXuanImageView();
    void TapPayImmediatelyButton();
    void calculatedTotalPrice();
    // The question before a row is deleted, as a swipe's delete button asks it.
    void offerDeletion(const QJsonObject &row);

    void selectedShoppingCartListDelegate(const QJsonObject &reply) override;
    void selectedModifyShoppingCartDelegate(const QJsonObject &reply) override;

    void didTapXuanZeImageViewWithDict(const QJsonObject &dict, bool flag) override;
    void didTapAddCountWithDict(const QJsonObject &dict, qint64 num) override;
    void didOrderCartRows(const QList<qint64> &orderedIds, const std::function<void()> &done) override;

    int numberOfRows(platform::TableView *, int) override { return int(dataArray.size()); }
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 145; }
    QWidget *cellForRow(platform::TableView *table, const platform::IndexPath &ip) override;
    bool canEditRow(platform::TableView *, const platform::IndexPath &) override { return true; }
    void commitDeleteRow(platform::TableView *, const platform::IndexPath &ip) override;

private:
    static qint64 idOf(const QJsonObject &row);
    int indexOfId(qint64 id) const;
    void setAllTicked(bool ticked);
    void removeRow(qint64 id);
    void deleteNextOrdered();

    VQPendingGuard *m_load = nullptr;
    VQPendingGuard *m_delete = nullptr;
    VQPendingGuard *m_deleteOrdered = nullptr;
    QList<qint64> m_toDelete;             // ordered rows still to delete, in order
    qint64 m_deleting = 0;                // the ordered row whose deletion is under way
    QList<qint64> m_deleted;              // ordered rows the server deleted
    std::function<void()> m_orderedDone;  // the checkout, told once they are all answered
    QSet<qint64> m_ticked;                // ids of the ticked rows
    QHash<qint64, qint64> m_serverQty;   // each row's quantity as the server gave it
};
