#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQPlaneContrastCells.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QPointer>
#include <QScrollArea>

namespace platform {
class Timer;
}

class VQPlaneContrastDelegate
{
public:
    virtual ~VQPlaneContrastDelegate() = default;
    // After an aircraft left the table: the ones still compared.
    virtual void didRemovePlaneContrastWithArray(const QJsonArray &remaining) { Q_UNUSED(remaining); }
};

// Up to four aircraft side by side: a title column that stays put on the left, and value
// columns that scroll sideways under a header row of pictures. Both tables scroll up and down
// together; the header row stays above them. Presented in a navigation controller that turns.
class VQPlaneContrastFormController final : public VQBaseViewController,
                                            public platform::TableViewSource,
                                            public VQAddPlaneContrastCellDelegate,
                                            public VQPlaneContrastTwoCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kTitleWidth = 80;
    static constexpr int kColumnWidth = 145;
    static constexpr int kHeaderHeight = 147;
    static constexpr int kHintMs = 1000;

    explicit VQPlaneContrastFormController(QWidget *parent = nullptr);
    ~VQPlaneContrastFormController() override;

    QJsonArray arrayM;
    platform::WeakDelegate<VQPlaneContrastDelegate> delegate;
    QStringList customStocks;
    QPointer<platform::TableView> leftTableView;
    QPointer<platform::TableView> rightTableView;
    QPointer<QScrollArea> buttomScrollView;
    // The title column's corner above its rows, and the value columns' header row.
    QPointer<QWidget> leftHeaderView;
    QPointer<QWidget> rightHeaderView;
    // The value table as a whole: its header row above its rows, (n + 1) * 145 + 20 wide.
    QPointer<QWidget> rightFormView;
    QPointer<QLabel> imgView;
    QPointer<platform::Timer> timer;

    // The 19 row titles, blanks as they stand.
    static const QStringList &rowTitles();
    // How high the value table is on a screen of this size: less 64 upright, less 44 turned.
    static int formHeight(const QSize &screen);

    void viewDidLoad() override;
    void tapBackButton() override;
    void didRotateFromInterfaceOrientation(Qt::ScreenOrientation from) override;

    void refreshData();
    void loadLeftTableView();
    void loadRightTableView();
    void promptDisappearance();

    void addPlaneContrast() override;
    void deleteCellWith(const QJsonArray &entry) override;

    int numberOfRows(platform::TableView *table, int section) override;
    QWidget *cellForRow(platform::TableView *table, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();
    QSize screenSize() const;
};
