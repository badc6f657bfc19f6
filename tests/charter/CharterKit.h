#pragma once

#include "LogoutCounter.h"
#include "ServerEnv.h"
#include "TableView.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vqtest {

// Each constant names one endpoint. A test passes the same one to script a reply and to read back
// the request made to it.
const QString kTypes = QStringLiteral("common/query_salesplanemdl_list");
const QString kAirports = QStringLiteral("common/query_apt_list");
const QString kQuote = QStringLiteral("common/query_legsquote");
const QString kCoupons = QStringLiteral("member/query_coupon_list");
const QString kOrder = QStringLiteral("charter/add_charterorder");
const QString kCareLegs = QStringLiteral("charter/add_charter_carelegs");
const QString kHistory = QStringLiteral("member/query_charterorder_list");
const QString kCheckRegister = QStringLiteral("member/check_register");

inline QJsonObject page(const QJsonValue &list)
{
    // totalRecord counts only an array. page(QJsonValue::Null) therefore gives a null list with
    // totalRecord 0, which lets a test send a list that is not one.
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), list.isArray() ? list.toArray().size() : 0}};
}

inline QJsonObject airport(const QJsonValue &id, const QJsonValue &name, const QJsonValue &city,
                           const QJsonValue &country = QStringLiteral("中国"))
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("chnName"), name}, {QStringLiteral("cityChnName"), city},
            {QStringLiteral("countryChnName"), country}};
}

inline QJsonObject planeType(int id, const QString &name, const QJsonValue &maxPax,
                             const QJsonValue &voyage = QJsonValue::Null)
{
    // paxCapacity is the seat count with its unit, built from maxPax. A null maxPax gives a count
    // of 0, while maxPaxCapacity itself stays null.
    return {{QStringLiteral("salesPlaneMdlId"), id},
            {QStringLiteral("salesPlaneMdlName"), name},
            {QStringLiteral("paxCapacity"), QStringLiteral("%1座").arg(maxPax.isNull() ? 0 : maxPax.toInt())},
            {QStringLiteral("maxPaxCapacity"), maxPax},
            {QStringLiteral("maxVoyage"), voyage}};
}

// A complete leg as the request screen keeps it.
inline QJsonObject leg(const QString &from, const QString &to, const QString &time, const QString &people,
                       const QString &fromId, const QString &toId)
{
    // Airport names are the city plus an airport suffix, and the airport ids stay texts, as the
    // request screen keeps them.
    return {{QStringLiteral("staAir"), from + QStringLiteral("机场")}, {QStringLiteral("desAir"), to + QStringLiteral("机场")},
            {QStringLiteral("staCity"), from},  {QStringLiteral("desCity"), to},
            {QStringLiteral("staTime"), time},  {QStringLiteral("peopleNum"), people},
            {QStringLiteral("staAirId"), fromId}, {QStringLiteral("desAirId"), toId}};
}

inline QJsonObject quote(const QString &name, const QJsonValue &amount, const QJsonValue &unit = QStringLiteral("¥"))
{
    return {{QStringLiteral("salesPlaneMdlName"), name}, {QStringLiteral("quote"), amount},
            {QStringLiteral("quoteUnit"), unit}};
}

inline QJsonObject coupon(int id, const QJsonValue &rate, const QJsonValue &amount, const QJsonValue &minimum)
{
    // Every coupon has use state 10 and the same validity window. Only the id, rate, amount and
    // minimum vary, and the name is built from the id.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), QStringLiteral("包机券%1").arg(id)},
            {QStringLiteral("effDate"), QStringLiteral("2026-01-01")},
            {QStringLiteral("expDate"), QStringLiteral("2027-12-31")},
            {QStringLiteral("useState"), 10},
            {QStringLiteral("discountRate"), rate},
            {QStringLiteral("discountAmount"), amount},
            {QStringLiteral("minUseAmount"), minimum},
            {QStringLiteral("unitCode"), QStringLiteral("¥")}};
}

inline int rowsIn(const platform::TableView *table, int section = 0)
{
    // A null table or a missing section gives 0 instead of a call for rows that are not there.
    return table && table->numberOfSections() > section ? table->numberOfRows(section) : 0;
}

} // namespace vqtest
