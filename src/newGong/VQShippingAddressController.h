#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

class VQPendingGuard;

// The texts of a delivery address record (member/query_address).
namespace VQAddressText {
// "省 市 区" of the record's names; empty when it has none.
QString region(const QJsonObject &address);
// The region and the street, as one line.
QString full(const QJsonObject &address);
} // namespace VQAddressText

// What an order takes from a delivery address record.
namespace VQAddressRecord {
// The address's id, or 0 when it carries none (a boolean, a fraction or text is no id).
qint64 idOf(const QJsonObject &address);
// The member's default address when an order can go to it (its id is one); else empty, and
// the member chooses one in the list.
QJsonObject defaultOf(const QJsonArray &addresses);
} // namespace VQAddressRecord

class VQShippingAddressCellDelegate
{
public:
    virtual ~VQShippingAddressCellDelegate() = default;
    virtual void didTapEditButton(int row) { Q_UNUSED(row) }
};

// One address: contact and phone, then the region and street, with an edit button.
class VQShippingAddressCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQShippingAddressCell(QWidget *parent = nullptr);
    void fill(const QJsonObject &address, int row, bool chosen);
    void setDelegate(VQShippingAddressCellDelegate *delegate) { m_delegate.set(delegate); }

    QLabel *contactLabel = nullptr;
    QLabel *addressLabel = nullptr;
    QLabel *defaultLabel = nullptr;
    QPushButton *editButton = nullptr;

private:
    platform::WeakDelegate<VQShippingAddressCellDelegate> m_delegate;
    int m_row = -1;
};

// Hears the address a member chose in the list.
class VQShippingAddressChoiceDelegate
{
public:
    virtual ~VQShippingAddressChoiceDelegate() = default;
    virtual void didChooseAddress(const QJsonObject &address) { Q_UNUSED(address) }
};

// The member's delivery addresses ("配送地址"), read from the server each time the list comes
// on screen. With a choice delegate a tap on a row chooses that address and goes back.
class VQShippingAddressController final : public VQBaseViewController,
                                          public platform::TableViewSource,
                                          public VQDownloadManagerDelegate,
                                          public VQShippingAddressCellDelegate
{
    Q_OBJECT
public:
    explicit VQShippingAddressController(QWidget *parent = nullptr);
    ~VQShippingAddressController() override;

    void setChoiceDelegate(VQShippingAddressChoiceDelegate *delegate) { m_choice.set(delegate); }
    qint64 chosenId = 0; // the address the opener holds, ticked in the list

    platform::TableView *tableView = nullptr;
    QLabel *emptyLabel = nullptr;
    QPushButton *addButton = nullptr;
    QJsonArray addresses;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadAddresses();
    void tapNewAddressButton();

    void selectedViewMemberAddressDelegate(const QJsonObject &reply) override;
    void didTapEditButton(int row) override;

    int numberOfRows(platform::TableView *, int section) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 82; }
    int heightForFooter(platform::TableView *, int) override { return 64; }
    QWidget *viewForFooter(platform::TableView *, int) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override;

private:
    platform::WeakDelegate<VQShippingAddressChoiceDelegate> m_choice;
    VQPendingGuard *m_load = nullptr;
};
