#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QJsonArray>
#include <QPushButton>
#include <optional>

// The member's coupons in pages of 20, valid or invalid, switched in the list's footer.
// Page and list kind change only once the server has answered a request for them with 200,
// so a failed request leaves the screen where it was.
class VQCouponListViewController final : public VQBaseViewController,
                                         public platform::TableViewSource,
                                         public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    explicit VQCouponListViewController(QWidget *parent = nullptr);
    ~VQCouponListViewController() override;

    platform::TableView *tableView = nullptr;
    QWidget *noDataImageView = nullptr;
    QPushButton *lookUnUsedButton = nullptr; // sends tapLookUnUsedLabel

    const QJsonArray &dataArray() const { return m_dataArray; }
    int pageNo() const { return m_pageNo; }
    int totalCount() const { return m_totalCount; }
    int type() const { return m_type; }

    void viewDidLoad() override;

    // Asks again for the page and kind shown.
    void liebiao();
    void switchCouponType();
    void addMoreData();
    void tapLookUnUsedLabel();

    void selectedCouponListDelegate(const QJsonObject &reply) override;

    int numberOfRows(platform::TableView *, int) override { return int(m_dataArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 90; }
    int heightForFooter(platform::TableView *, int) override { return 20; }
    QWidget *viewForFooter(platform::TableView *, int) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Request
    {
        int pageNo;
        int type;
    };
    void request(int pageNo, int type);

    QJsonArray m_dataArray;
    int m_pageNo = 1;
    int m_totalCount = 0;
    int m_type = 1;
    std::optional<Request> m_pending; // the page and kind of the request under way
};
