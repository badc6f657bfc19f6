/*
 * Builds the special-price leg data the leg tests share and reads table rows back. A test starts
 * from one fully filled leg, replaces single fields by chaining copies, and can wrap legs as a
 * list page whose total equals its length. The row count reads only the first section of a table.
 */
#pragma once

#include "ServerEnv.h"
#include "TableView.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vqtest {

// A special-price leg with every field filled; tests null or change what they need.
inline QJsonObject legRecord(const QJsonValue &id = 101)
{
    // The seat counts agree, 4 sold and 8 remaining of 12; the id defaults to 101 but may be any
    // JSON value, such as a string.
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("takeOffCity"), QStringLiteral("北京")},
        {QStringLiteral("destCity"), QStringLiteral("三亚")},
        {QStringLiteral("takeOffApt"), QStringLiteral("首都国际机场")},
        {QStringLiteral("destApt"), QStringLiteral("凤凰国际机场")},
        {QStringLiteral("takeOffCountry"), QStringLiteral("中国")},
        {QStringLiteral("destCountry"), QStringLiteral("中国")},
        {QStringLiteral("std"), QStringLiteral("2026-12-20")},
        {QStringLiteral("stdTime"), QStringLiteral("09:30")},
        {QStringLiteral("staTime"), QStringLiteral("13:20")},
        {QStringLiteral("flightDuration"), QStringLiteral("3小时50分")},
        {QStringLiteral("planeMdl"), QStringLiteral("湾流G450")},
        {QStringLiteral("threeClusterDesc"), QStringLiteral("含机上餐食")},
        {QStringLiteral("charterPrice"), QStringLiteral("180,000")},
        {QStringLiteral("basicPrice"), QStringLiteral("15,000")},
        {QStringLiteral("basicPriceUnitCode"), QStringLiteral("¥")},
        {QStringLiteral("soldSeatCount"), 4},
        {QStringLiteral("totalSeatCount"), 12},
        {QStringLiteral("remainSeatCount"), 8},
        {QStringLiteral("imgList"), QJsonArray{}},
    };
}

// The leg is taken by value, so the caller's copy is untouched; inserting Null keeps the key with
// a null value.
inline QJsonObject with(QJsonObject leg, const QString &key, const QJsonValue &value)
{
    leg.insert(key, value);
    return leg;
}

inline QJsonObject legPage(const QJsonArray &list)
{
    // totalRecord is always the list's length, so a page claims exactly the rows it holds.
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), list.size()}};
}

inline int rowCount(const platform::TableView *table)
{
    // A null table, or one with no sections, counts 0; only section 0 is read.
    return table && table->numberOfSections() > 0 ? table->numberOfRows(0) : 0;
}

} // namespace vqtest
