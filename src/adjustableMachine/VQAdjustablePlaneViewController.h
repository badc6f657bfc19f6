#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQHourCardDelegate.h"

#include <QJsonArray>
#include <QLabel>

#include <memory>

class VQLegCardTexts;

// The special-price empty legs on offer, one card per leg; a card's buttons open the leg's
// detail to buy seats or the whole aircraft. Loaded once when the screen is built.
class VQAdjustablePlaneViewController final : public VQBaseViewController,
                                              public platform::TableViewSource,
                                              public VQHourCardDelegate,
                                              public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQAdjustablePlaneViewController(QWidget *parent = nullptr);
    ~VQAdjustablePlaneViewController() override;

    platform::TableView *tableView = nullptr;
    QJsonArray dataArray;
    QWidget *noDataImageView = nullptr;

    void viewDidLoad() override;
    void selectedDiaojiProductListDelegate(const QJsonObject &reply) override;

    void didTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath) override;
    void didTapBuyAllButtonWithIndexPath(const platform::IndexPath &indexPath) override;

    int numberOfRows(platform::TableView *, int) override { return int(dataArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &) override {}

private:
    void openDetail(const platform::IndexPath &indexPath, bool buyAll);

    // The cards' texts, laid out once while the list shows.
    std::shared_ptr<VQLegCardTexts> m_cardTexts;
};
