#pragma once

#include "TableView.h"
#include "VQDownloadManagerDelegate.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

class VQPendingGuard;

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
    void focusFirstRow();
    platform::WeakDelegate<VQThreeTierCitiesViewDelegate> m_delegate;
    VQPendingGuard *m_load = nullptr;
};
