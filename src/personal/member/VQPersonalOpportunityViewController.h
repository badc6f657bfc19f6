/*
 * Declares the passenger list screen as its own table source: a fixed three rows, each 476 high,
 * separated by 1-point section headers, with the header button kept in tableHeaderView.
 */
#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"

#include <QPointer>

// The passenger list: three built-in sample passenger cards and a button to add a passenger.
class VQPersonalOpportunityViewController final : public VQBaseViewController, public platform::TableViewSource
{
    Q_OBJECT
public:
    explicit VQPersonalOpportunityViewController(QWidget *parent = nullptr);

    platform::TableView *tableView = nullptr;
    // A guarded pointer, so it reads null once the table's header widget is destroyed.
    QPointer<QWidget> tableHeaderView;

    void viewDidLoad() override;
    void initView();
    void addClick();

    int numberOfRows(platform::TableView *, int) override { return 3; }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    // Has to stay at least 476 so the divider placed at y 475 in each card is shown.
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 476; }
    int heightForHeader(platform::TableView *, int) override { return 1; }
    QWidget *viewForHeader(platform::TableView *, int) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
