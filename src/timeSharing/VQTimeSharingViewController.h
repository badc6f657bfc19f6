#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQTimeSharingCell.h"

#include <QJsonArray>

// The time-sharing products on offer, each a card as tall as its description; a card's buy
// button opens the purchase enquiry for that product. Read once, when the screen is built.
class VQTimeSharingViewController final : public VQBaseViewController,
                                          public platform::TableViewSource,
                                          public VQDownloadManagerDelegate,
                                          public VQTimeSharingCellDelegate
{
    Q_OBJECT
public:
    explicit VQTimeSharingViewController(QWidget *parent = nullptr);
    ~VQTimeSharingViewController() override;

    platform::TableView *tableView = nullptr;
    QWidget *noDataImageView = nullptr;
    QJsonArray dataArray;

    void viewDidLoad() override;
    void selectedTimeShareProductListDelegate(const QJsonObject &reply) override;
    void TimeSharingDidTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath) override;

    int numberOfRows(platform::TableView *, int) override { return int(dataArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &) override {}
};
