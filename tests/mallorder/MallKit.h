/*
 * Shared fixtures for the mall order tests. Endpoint paths name the requests that StandInServer is
 * primed with and that its recorded requests are looked up by. The builders make records in the
 * shapes the screens read: a product with two variants, a Beijing delivery address, and region
 * pages. regionPage wraps a list in a code-200 envelope whose result holds list and totalRecord,
 * the shape that listOf and totalRecordOf read.
 */
#pragma once

#include "ServerEnv.h"
#include "StandInServer.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vqtest {

// Each test primes and counts requests by these paths, so a path that differs from what the
// screens send shows up as a missing reply or a request count of 0.
inline const QString kOrder = QStringLiteral("store/add_storeorder");
inline const QString kAddresses = QStringLiteral("member/query_address");
inline const QString kSaveAddress = QStringLiteral("member/update_address");
inline const QString kRegions = QStringLiteral("common/query_locationinfo");
inline const QString kCart = QStringLiteral("store/query_shopcart_list");

// A product as the product page hands it on: two variants, the second one chosen.
inline QJsonObject product(const QJsonValue &price = QStringLiteral("12,800.50"), const QJsonValue &stock = 5)
{
    // The price defaults to text with a thousands comma, and the stock defaults to 5. There is no
    // basicPriceUnitCode, which the priceRule cases require before a price line is shown.
    return {{QStringLiteral("id"), 63},
            {QStringLiteral("name"), QStringLiteral("湾流G550 合金飞机模型")},
            {QStringLiteral("productGroupRelList"),
             QJsonArray{QJsonObject{{QStringLiteral("productPublishInfoId"), 611},
                                    {QStringLiteral("attList"), QJsonArray{QStringLiteral("1:100"), QStringLiteral("合金")}}},
                        QJsonObject{{QStringLiteral("productPublishInfoId"), 612},
                                    {QStringLiteral("attList"), QJsonArray{QStringLiteral("1:200"), QStringLiteral("合金")}}}}},
            {QStringLiteral("type"), 2},
            {QStringLiteral("basicPrice"), price},
            {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")},
            {QStringLiteral("currentQty"), stock}};
}

inline QJsonObject address(qint64 id, bool isDefault, const QString &street = QStringLiteral("建国路88号"))
{
    // The region ids 110000, 110100 and 110105 are fixed, so every address built here sits in the
    // same county. Only id, street and isDefault vary per call.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("provinceId"), 110000},
            {QStringLiteral("provinceName"), QStringLiteral("北京市")},
            {QStringLiteral("cityId"), 110100},
            {QStringLiteral("cityName"), QStringLiteral("北京市")},
            {QStringLiteral("countyId"), 110105},
            {QStringLiteral("countyName"), QStringLiteral("朝阳区")},
            {QStringLiteral("detailAddress"), street},
            {QStringLiteral("contactName"), QStringLiteral("王先生")},
            {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")},
            {QStringLiteral("isDefault"), isDefault}};
}

inline QJsonObject regionPage(const QJsonArray &list)
{
    // totalRecord is taken from the list's own size, so a page built here always claims exactly as
    // many rows as it carries.
    return StandInServer::envelope(200, QJsonValue::Null,
                                   QJsonObject{{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), list.size()}});
}

inline QJsonObject region(const QJsonValue &id, const QJsonValue &name)
{
    // Both fields take any JSON value, so tests can send a null name or a boolean id.
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

} // namespace vqtest
