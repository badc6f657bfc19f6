#pragma once

#include "PlaneContrastList.h"
#include "TestEnv.h"

#include <QJsonArray>
#include <QJsonObject>

namespace contrastkit {

// An aircraft for sale as the server sends it; an empty registration is sent as null.
inline QJsonObject aircraft(qint64 id, const QString &registration, int pictures = 0)
{
    QJsonObject r{
        {QStringLiteral("id"), id},
        {QStringLiteral("priceRange"), QStringLiteral("%1-%2万元").arg(id * 1000).arg((id + 1) * 1000)},
        {QStringLiteral("planeMdl"), QStringLiteral("机型%1").arg(id)},
        {QStringLiteral("regNum"), registration.isEmpty() ? QJsonValue() : QJsonValue(registration)},
        {QStringLiteral("serialNum"), QStringLiteral("SN-%1").arg(id)},
        {QStringLiteral("productionDate"), QStringLiteral("2015-06-0%1").arg(id % 10)},
        {QStringLiteral("takeOffDestCount"), 1200 + int(id)},
        {QStringLiteral("brand"), QStringLiteral("艾若凡")},
        {QStringLiteral("voyage"), 11000},
        {QStringLiteral("passengerCount"), QJsonValue()},
    };
    QJsonArray imgs;
    for (int i = 0; i < pictures; ++i)
        imgs.append(QStringLiteral("http://127.0.0.1:9/a%1/p%2.png").arg(id).arg(i));
    r.insert(QStringLiteral("imgList"), imgs);
    return r;
}

inline QJsonArray entry(qint64 id, const QString &registration, int pictures = 0)
{
    return PlaneContrast::entryFor(aircraft(id, registration, pictures));
}

// Seeds the stored comparison list (a braced single entry would be taken for the list itself).
inline void seed(std::initializer_list<QJsonArray> entries)
{
    QJsonArray list;
    for (const QJsonArray &e : entries)
        list.append(e);
    PlaneContrast::store(list);
}

inline QList<qint64> ids(const QJsonArray &list)
{
    QList<qint64> out;
    for (const QJsonValue &v : list)
        out.append(PlaneContrast::idOf(v.toArray()).value_or(-1));
    return out;
}

} // namespace contrastkit
