/*
 * Declares the message list screen, which is both the download manager's delegate for the list
 * reply and the table's data source. dataArray holds the records the rows index, and
 * noDataImageView stands in for the table when there are none.
 */
#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QJsonArray>
#include <QLabel>

// The member's messages as cards, in the server's order; read once when the screen is built.
class VQPersonalMessageViewController final : public VQBaseViewController,
                                              public VQDownloadManagerDelegate,
                                              public platform::TableViewSource
{
    Q_OBJECT
public:
    explicit VQPersonalMessageViewController(QWidget *parent = nullptr);
    ~VQPersonalMessageViewController() override;

    platform::TableView *tableView = nullptr;
    QJsonArray dataArray;
    QLabel *noDataImageView = nullptr;

    void viewDidLoad() override;
    // Each call empties dataArray and requests the whole list again.
    void liebiao();
    void selectedMessageListDelegate(const QJsonObject &reply) override;

    int numberOfSections(platform::TableView *) override { return 1; }
    int numberOfRows(platform::TableView *, int section) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
