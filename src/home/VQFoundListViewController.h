#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQFoundListCell.h"

#include <QJsonArray>

class VQPageBrowser;

// "发现": the operator's activities page by page, each a picture with its date; a touched
// picture opens the activity's page. With nothing to show, or when the list cannot be
// fetched, the operator information page shows instead.
class VQFoundListViewController final : public VQBaseViewController,
                                        public VQDownloadManagerDelegate,
                                        public platform::TableViewSource,
                                        public VQFoundListCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    explicit VQFoundListViewController(QWidget *parent = nullptr);
    ~VQFoundListViewController() override;

    platform::TableView *tableView = nullptr;
    VQPageBrowser *webView = nullptr;
    QWidget *noDataImageView = nullptr;
    QJsonArray dataArray;
    int pageNo = 1;   // the last page received
    int totalCount = 0;

    void viewDidLoad() override;
    void liebiao();
    void addMoreData();
    void initWebview();

    void selectedFoundListDelegate(const QJsonObject &reply) override;
    void selectedFoundListFailure() override;

    int numberOfRows(platform::TableView *, int section) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForFooter(platform::TableView *, int section) override;
    QWidget *viewForFooter(platform::TableView *, int section) override;

    void didTapFoundImageViewWithIndexPath(const platform::IndexPath &indexPath) override;

private:
    int m_requestedPage = 1; // the page asked for last
};
