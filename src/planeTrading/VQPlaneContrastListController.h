#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQPlaneContrastFormController.h"
#include "VQPlaneContrastTableViewCell.h"

#include <QJsonArray>
#include <QPointer>
#include <QPushButton>

// The aircraft put aside for comparison: tick the ones to compare, delete some, go back for
// more, or open the table. The stored list is read here and written back after a deletion.
class VQPlaneContrastListController final : public VQBaseViewController,
                                            public platform::TableViewSource,
                                            public VQPlaneContrastTableViewCellDelegate,
                                            public VQPlaneContrastDelegate
{
    Q_OBJECT
public:
    explicit VQPlaneContrastListController(QWidget *parent = nullptr);
    ~VQPlaneContrastListController() override;

    QJsonArray DArray;    // the stored list, in stored order
    QJsonArray dataArray; // the ticked aircraft, in the order they were ticked
    bool isHidden = false; // delete mode
    QPointer<platform::TableView> tableView;
    QPointer<QWidget> addView;
    QPointer<QPushButton> addBtn;
    QPointer<QPushButton> startBtn;
    QPointer<VQPlaneContrastFormController> pcvc;
    QPointer<VQPlaneContrastTableViewCell> cell;

    void viewDidLoad() override;
    void refreshData();
    void tapRightButton() override;
    void addClick();
    void addPlaneClick();
    void startClick();

    void deletePlaneContrastCellWith(const QJsonArray &entry) override;
    void didTapcellWith(const QJsonArray &entry, bool flag) override;
    void didRemovePlaneContrastWithArray(const QJsonArray &remaining) override;

    int numberOfRows(platform::TableView *table, int section) override;
    QWidget *cellForRow(platform::TableView *table, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *table, const platform::IndexPath &ip) override;
    int heightForHeader(platform::TableView *table, int section) override;
    QWidget *viewForHeader(platform::TableView *table, int section) override;
    int heightForFooter(platform::TableView *table, int section) override;
    QWidget *viewForFooter(platform::TableView *table, int section) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildAddView();
    void setFooterStates();
};
