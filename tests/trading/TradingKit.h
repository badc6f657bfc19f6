/*
 * Builds fixture data for the trading tests: query paths, a fully filled aircraft deal, an
 * all-null copy of it, a paged response wrapper and a row counter for a table view. nullDeal takes
 * its keys from deal, so any field added to deal also shows up there as null. page sets
 * totalRecord from the list it wraps.
 */
#pragma once

#include "ServerEnv.h"
#include "TableView.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vqtest {

// Request paths for the model list, the deal list and the published-id list queries.
inline const QString kModels = QStringLiteral("aircraftdeal/query_aircraftdealmodel_list");
inline const QString kDeals = QStringLiteral("aircraftdeal/query_aircraftdealproduct_list");
inline const QString kPublished = QStringLiteral("aircraftdeal/query_aircraftdealpublishid_list");

// An aircraft for sale with every field filled; pictures as given.
inline QJsonObject deal(const QJsonValue &id, const QJsonValue &regNum = QStringLiteral("B-8129"),
                        const QJsonArray &pictures = {})
{
    // The id is taken as any JSON value, so a test can pass a number, a string or null unchanged.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("priceRange"), QStringLiteral("¥1.65亿 - 1.80亿")},
            {QStringLiteral("planeMdl"), QStringLiteral("湾流G450")},
            {QStringLiteral("regNum"), regNum},
            {QStringLiteral("serialNum"), QStringLiteral("4231")},
            {QStringLiteral("productionDate"), QStringLiteral("2012-06")},
            {QStringLiteral("takeOffDestCount"), 2860},
            {QStringLiteral("flightHours"), QStringLiteral("4,120小时")},
            {QStringLiteral("brand"), QStringLiteral("湾流宇航")},
            {QStringLiteral("cabinSize"), QStringLiteral("13.7×2.2×1.9")},
            {QStringLiteral("luggageHoldSize"), 4.8},
            {QStringLiteral("voyage"), QStringLiteral("7,800")},
            {QStringLiteral("passengerCount"), 14},
            {QStringLiteral("maximumLoad"), QStringLiteral("2,800")},
            {QStringLiteral("engineModel"), QStringLiteral("罗罗 Tay 611-8C")},
            {QStringLiteral("serviceTime"), QStringLiteral("2012年8月")},
            {QStringLiteral("lastCheckTime"), QStringLiteral("2024-11")},
            {QStringLiteral("lastCheckItem"), QStringLiteral("C检")},
            {QStringLiteral("lastCheckOrg"), QStringLiteral("上海飞机维修工程有限公司")},
            {QStringLiteral("nextCheckTime"), QStringLiteral("2026-11")},
            {QStringLiteral("nextCheckItem"), QStringLiteral("12年检")},
            {QStringLiteral("imgList"), pictures},
            {QStringLiteral("highlightsList"), QJsonArray{QStringLiteral("一手机主"), QStringLiteral("客舱翻新")}}};
}

// The same aircraft with every value null (the id too, unless given).
inline QJsonObject nullDeal(const QJsonValue &id = QJsonValue::Null)
{
    QJsonObject r;
    // Built only for its key set; its id of 0 never reaches the result.
    const QJsonObject full = deal(0);
    for (const QString &key : full.keys())
        r.insert(key, QJsonValue::Null);
    // Written after the loop so it replaces the null stored for "id"; with the default, the id
    // stays null.
    r.insert(QStringLiteral("id"), id);
    return r;
}

inline QJsonObject page(const QJsonArray &list)
{
    // A list of three deals gives totalRecord 3, so the page holds every record.
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), list.size()}};
}

inline int rowCount(const platform::TableView *table)
{
    // A null table or one with no sections gives 0; only section 0 is counted.
    return table && table->numberOfSections() > 0 ? table->numberOfRows(0) : 0;
}

} // namespace vqtest
