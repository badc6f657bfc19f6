#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQHourCardDelegate.h"

#include <QJsonArray>

// The hour cards on offer, each a card as tall as its description; a card's buy button opens
// the purchase enquiry for that card. The catalogue is read once, when the screen is built.
class VQHourCardViewController final : public VQBaseViewController,
                                       public platform::TableViewSource,
                                       public VQHourCardDelegate,
                                       public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQHourCardViewController(QWidget *parent = nullptr);
    ~VQHourCardViewController() override;

    platform::TableView *tableView = nullptr;
    QWidget *noDataImageView = nullptr;
    QJsonArray dataArray;

    void viewDidLoad() override;
    void selectedXiaoshikaProductListDelegate(const QJsonObject &reply) override;
    void didTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath) override;

    int numberOfRows(platform::TableView *, int) override { return int(dataArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &) override {}
};
