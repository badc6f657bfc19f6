#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"

#include <QStringList>

// One section of the my-aircraft menu: five sample cards of the section's kind.
class VQMyPlaneInfoViewController final : public VQBaseViewController, public platform::TableViewSource
{
    Q_OBJECT
public:
    explicit VQMyPlaneInfoViewController(QWidget *parent = nullptr);

    qint64 type = 0; // the section, 0 to 4, set before the push
    platform::TableView *tableView = nullptr;
    QStringList liebiaoArray;

    void viewDidLoad() override;
    void initView();

    int numberOfRows(platform::TableView *, int) override { return int(liebiaoArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
