#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <optional>

// The member's points: the total, the history of changes in pages of 20 and the rules page.
// The page advances only once the server has answered for it; a failed request keeps the
// last total the server gave.
class VQIntegralViewController final : public VQBaseViewController,
                                       public platform::TableViewSource,
                                       public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    explicit VQIntegralViewController(QWidget *parent = nullptr);
    ~VQIntegralViewController() override;

    QLabel *integralLabel = nullptr;
    QLabel *geLabel = nullptr;
    QLabel *miaoshuLabel = nullptr;
    QPushButton *integralButton = nullptr;
    platform::TableView *tableView = nullptr;
    QWidget *noDataImageView = nullptr;

    const QJsonArray &dataArray() const { return m_dataArray; }
    int pageNo() const { return m_pageNo; }
    int totalCount() const { return m_totalCount; }

    void viewDidLoad() override;

    // Asks again for the page shown.
    void liebiao();
    void addMoreData();
    void tapIntegralButton();

    void selectedIntegralListDelegate(const QJsonObject &reply) override;

    int numberOfRows(platform::TableView *, int) override { return int(m_dataArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 54; }
    int heightForFooter(platform::TableView *, int) override { return hasMore() ? 20 : 0; }
    QWidget *viewForFooter(platform::TableView *, int) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool hasMore() const { return qint64(m_pageNo) * kPageSize < m_totalCount; }
    void request(int pageNo);
    void showTotal(const QString &text);

    QJsonArray m_dataArray;
    int m_pageNo = 1;
    int m_totalCount = 0;
    std::optional<int> m_pendingPage;     // the page of the request under way
    std::optional<QString> m_knownTotal;  // the total of the last successful reply
};
