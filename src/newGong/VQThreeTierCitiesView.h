#pragma once

#include "TableView.h"
#include "VQDownloadManagerDelegate.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>
#include <QWidget>

class VQPendingGuard;

// One region row: the name, the disclosure mark where another column follows, and the
// separator, drawn by the row itself where a standard cell makes labels and a layout, so a
// column of 50 rows opens fast. It looks as a standard cell with a 14-point text label did.
class VQRegionCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQRegionCell(QWidget *parent = nullptr);
    void setRegion(const QString &text, bool showsDisclosure);
    // What the row shows.
    QString text() const { return m_text; }
    bool showsDisclosure() const { return m_disclosure; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawRow(QPainter &p) const;
    QString m_text;
    bool m_disclosure = false;
    QPixmap m_drawn; // the row as last drawn
};

// Hears a choice in a region column: the column's level and the chosen region's id and name.
class VQThreeTierCitiesViewDelegate
{
public:
    virtual ~VQThreeTierCitiesViewDelegate() = default;
    virtual void didSelectedSelectCityWith(int levelFlag, const QString &parentId, const QString &name)
    {
        Q_UNUSED(levelFlag) Q_UNUSED(parentId) Q_UNUSED(name)
    }
};

// One column of the server-fed region picker: the provinces (level 1), or the cities (2) or
// districts (3) under the region chosen one column to the left. Only the answer to its own
// request fills it: a reply meant for a column that has since been replaced is dropped.
class VQThreeTierCitiesView final : public QWidget,
                                    public platform::TableViewSource,
                                    public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQThreeTierCitiesView(const QRect &frame, QWidget *parent = nullptr);
    ~VQThreeTierCitiesView() override;

    int levelFlag = 1;
    QString parentId; // none at level 1
    void setDelegate(VQThreeTierCitiesViewDelegate *delegate) { m_delegate.set(delegate); }

    platform::TableView *tableView = nullptr;
    QJsonArray provinceArray, cityArray, townArray;
    QString ddd; // id of the last row chosen

    void loadData();
    // The list of the column's level.
    QJsonArray &levelArray();
    const QJsonArray &levelArray() const;

    void selectedAdministrativeDelegate(const QJsonObject &reply) override;

    int numberOfRows(platform::TableView *, int section) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 44; }
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override;

private:
    // The row last chosen in this column (read out as selected).
    bool isChosen(const QJsonObject &row) const;
    platform::WeakDelegate<VQThreeTierCitiesViewDelegate> m_delegate;
    VQPendingGuard *m_load = nullptr;
};
