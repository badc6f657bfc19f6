/*
 * Supplies the JSON records that the enquiry tests pass to the form and queue as server replies,
 * plus a row counter for table views. The product builders return fixed records, and each one's id
 * and long description can be swapped, so a test can pass a null or non-text description to reach
 * another layout. orderOf lays order fields over a product record, while managementOrder builds
 * its order from scratch. page wraps any list the way a paged reply carries it. Every builder
 * returns a new object by value, so callers may change the result freely.
 */
#pragma once

#include "OrderOpener.h"
#include "LogoutCounter.h"
#include "ServerEnv.h"
#include "TableView.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vqtest {

// Rich description used as the default longDesc by both product builders; the header test measures
// its laid-out height to predict header sizes.
inline QString longHtml()
{
    return QStringLiteral("<p>一次购买，<b>全年通用</b>。25 个飞行小时可在 12 个月内任意使用，国内航线 24 小时确认出行。</p>"
                          "<ul><li>机型：湾流G450，14 座</li><li>免收调机费与过夜费</li><li>节假日不加价</li></ul>");
}

// Passing QJsonValue::Null or a number as longDesc gives a card that the form must treat as having
// no description.
inline QJsonObject hourCard(const QJsonValue &id = 201, const QJsonValue &longDesc = longHtml())
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), QStringLiteral("湾流G450 25小时卡")},
            {QStringLiteral("hourCount"), 25},
            {QStringLiteral("basicPrice"), QStringLiteral("1,750,000")},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("¥")},
            {QStringLiteral("longDesc"), longDesc}};
}

inline QJsonObject timeShare(const QJsonValue &id = 301, const QJsonValue &longDesc = longHtml())
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), QStringLiteral("湾流G550 1/8份额")},
            {QStringLiteral("yearFee"), QStringLiteral("¥1,280,000/年")},
            {QStringLiteral("longDesc"), longDesc}};
}

inline QJsonObject aircraft(const QJsonValue &id = 501)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("planeMdl"), QStringLiteral("湾流G450")},
            {QStringLiteral("productionDate"), QStringLiteral("2012-05")},
            {QStringLiteral("regNum"), QStringLiteral("B-8092")},
            {QStringLiteral("serialNum"), QStringLiteral("4231")},
            {QStringLiteral("flightHours"), 3200},
            {QStringLiteral("takeOffDestCount"), 1480},
            {QStringLiteral("imgList"), QJsonArray()}};
}

inline QJsonObject page(const QJsonValue &list)
{
    // totalRecord follows the list's length, so a two-element array gives 2. Any non-array value,
    // null included, gives 0 and is still stored under list.
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), list.isArray() ? list.toArray().size() : 0}};
}

// Takes r by value, so the caller's record is untouched; key is added to the returned copy, or
// replaced there if it already exists.
inline QJsonObject with(QJsonObject r, const QString &key, const QJsonValue &value)
{
    r.insert(key, value);
    return r;
}

// The order fields every enquiry order carries on top of its product's.
inline QJsonObject orderOf(QJsonObject product, const QJsonValue &id, int state = 10, int isCanCancel = 1,
                           int evaluateFlag = 0)
{
    // Overwrites the product's own id, so orderOf(hourCard(), 88) carries id 88 rather than 201.
    product.insert(QStringLiteral("id"), id);
    product.insert(QStringLiteral("custName"), QStringLiteral("远航科技有限公司"));
    product.insert(QStringLiteral("contactName"), QStringLiteral("张三"));
    product.insert(QStringLiteral("contactCellPhone"), QStringLiteral("13800138000"));
    product.insert(QStringLiteral("email"), QStringLiteral("zhang@example.com"));
    product.insert(QStringLiteral("orderDate"), QStringLiteral("2026-12-01 10:00:00"));
    product.insert(QStringLiteral("channelOrderCode"), QStringLiteral("XS2026001"));
    product.insert(QStringLiteral("state"), state);
    product.insert(QStringLiteral("isCanCancel"), isCanCancel);
    product.insert(QStringLiteral("evaluateFlag"), evaluateFlag);
    return product;
}

// Built from scratch rather than on a product record, with its own contact and model fields;
// state, isCanCancel and evaluateFlag default as in orderOf.
inline QJsonObject managementOrder(const QJsonValue &id, int state = 10, int isCanCancel = 1, int evaluateFlag = 0)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("custName"), QStringLiteral("远航科技有限公司")},
            {QStringLiteral("contactName"), QStringLiteral("王五")},
            {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")},
            {QStringLiteral("email"), QStringLiteral("wang@example.com")},
            {QStringLiteral("planeMdlName"), QStringLiteral("挑战者605")},
            {QStringLiteral("managedDate"), QStringLiteral("2027-01-15")},
            {QStringLiteral("orderDate"), QStringLiteral("2026-12-02 09:30:00")},
            {QStringLiteral("channelOrderCode"), QStringLiteral("TG2026001")},
            {QStringLiteral("state"), state},
            {QStringLiteral("isCanCancel"), isCanCancel},
            {QStringLiteral("evaluateFlag"), evaluateFlag}};
}

inline int rowCount(const platform::TableView *table)
{
    // Counts only section 0, and gives 0 both for a null table and for one with no sections, so
    // callers need check neither case.
    return table && table->numberOfSections() > 0 ? table->numberOfRows(0) : 0;
}

} // namespace vqtest
