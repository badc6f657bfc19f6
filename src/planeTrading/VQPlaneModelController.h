#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QJsonArray>
#include <QPushButton>

// The entry to aircraft trading: the models for sale, each with its pictures and description.
// Choosing one opens its aircraft for sale. The models are read once, when the screen is built.
class VQPlaneModelController final : public VQBaseViewController,
                                     public platform::TableViewSource,
                                     public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQPlaneModelController(QWidget *parent = nullptr);
    ~VQPlaneModelController() override;

    platform::TableView *tableView = nullptr;
    QWidget *noDataImageView = nullptr;
    QPushButton *vsButton = nullptr; // kept in front of the list; does nothing
    QJsonArray dataArray;

    void viewDidLoad() override;
    void selectedPlaneModelProductListDelegate(const QJsonObject &reply) override;
    void tapVsButton() {}

    int numberOfRows(platform::TableView *, int) override { return int(dataArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override;
};
