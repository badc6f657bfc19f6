#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQHourCardDelegate.h"
#include "VQPlaneDetailsCellDelegate.h"

#include <QJsonArray>

// The aircraft for sale of one model, as expandable cards. From here the member sends a
// purchase enquiry, adds aircraft to or removes them from the comparison list, opens a card's
// pictures full screen, and with "对比" checks the list against the aircraft still published
// before the comparison list opens. The records are read once, when the screen is built; the
// list is read from the store each time the screen appears.
class VQPlaneTradingViewController final : public VQBaseViewController,
                                           public platform::TableViewSource,
                                           public VQHourCardDelegate,
                                           public VQDownloadManagerDelegate,
                                           public VQPlaneDetailsCellDelegate
{
    Q_OBJECT
public:
    explicit VQPlaneTradingViewController(QWidget *parent = nullptr);
    ~VQPlaneTradingViewController() override;

    int jixing = 0; // the model whose aircraft are shown
    platform::TableView *tableView = nullptr;
    QWidget *noDataImageView = nullptr;
    // The records as received, each with flag, heightFlag and cellHeight.
    QJsonArray dataArray;

    // The working copy of the comparison list, shared by every aircraft screen.
    static QJsonArray &planeContrastArray();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refreshData();
    void tapRightButton() override;

    void selectedFeijijiaoyiProductListDelegate(const QJsonObject &reply) override;
    void selectedFeijijiaoyiProductIDListDelegate(const QJsonObject &reply) override;

    void didTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath) override;
    void didTapOpenButtonWithHeight(int height, const QJsonObject &dict, const platform::IndexPath &indexPath) override;
    void didTapAddContrastButtonWithDict(const QJsonObject &dict, const QJsonArray &entry,
                                         const platform::IndexPath &indexPath) override;
    void didTapCancelContrastButtonWithDict(const QJsonObject &dict, const QJsonArray &entry,
                                            const platform::IndexPath &indexPath) override;
    void didshowImageWithArray(const QJsonArray &pictures, QLabel *image) override;

    int numberOfRows(platform::TableView *, int) override { return int(dataArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &) override {}

private:
    void markRecords();
    void setRecordValue(int row, const char *key, const QJsonValue &value);
    bool validRow(const platform::IndexPath &ip) const { return ip.row >= 0 && ip.row < dataArray.size(); }
};
