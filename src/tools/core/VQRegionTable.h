#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The provinces, cities and districts of the resource "Address" (a property list): each
// province maps to an array whose first element maps its city names to their district names;
// the second element is the province's id and the third maps each city name to the city's id
// followed by its districts' ids. A list without ids (only the first element) reads with ids 0.
// Only Qt Core: the demo server answers common/query_locationinfo from the same file.
class VQRegionTable final
{
public:
    struct Region
    {
        qint64 id = 0;
        QString name;
        qint64 parentId = 0;
        int level = 1; // 1 province, 2 city, 3 district
        QList<int> children; // indexes into regions()
    };

    // Reads a property list in the form above; anything else gives an empty table.
    static VQRegionTable parse(const QByteArray &plist);
    static VQRegionTable load(const QString &path);

    const QList<Region> &regions() const { return m_regions; }
    // The provinces in the file's order.
    QList<const Region *> provinces() const;
    QList<const Region *> childrenOf(const Region &region) const;
    // The regions of a level, only those under parentId when one is given (>= 0).
    QList<const Region *> level(int levelFlag, qint64 parentId = -1) const;
    const Region *find(qint64 id) const;
    bool isEmpty() const { return m_regions.isEmpty(); }

private:
    QList<Region> m_regions;
    QList<int> m_provinces;
    QHash<qint64, int> m_byId;
};
