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
    // The width of each value column: 145, or wider when the columns would not fill an area
    // this wide (few aircraft on a turned phone), so no blank band shows at the right.
    static int columnWidthFor(int columns, int areaWidth);
    int columnWidth() const { return m_columnWidth; }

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
    // A touched row is selected in both tables at once, with no scrolling.
    void didSelectRow(platform::TableView *table, const platform::IndexPath &ip) override;
    int selectedRow() const { return m_selectedRow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();
    void showSelection(platform::TableView *table, const platform::IndexPath &ip, QWidget *cell) const;
    QSize screenSize() const;
    int m_selectedRow = -1;
    int m_columnWidth = kColumnWidth;
    bool m_building = false;
};
