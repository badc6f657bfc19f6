/*
 * Shared helpers for the experience and payment tests. usePaymentSettings writes a secrets file
 * and a settings file that points to it, then loads the settings and makes them current, so
 * payment code reads the test's partner, seller, key and base URL. The other helpers build JSON in
 * the shape the server answers with: an experience order, a single payment, and a payment list
 * with its payment state. with() returns a copy of a record with one key set, so one field can be
 * overridden inline. The signing-key helpers come in through SigningKeys.h.
 */
#pragma once

// What the experience and payment tests share: records as the server sends them, a signing
// key made for the test, and the payment settings that use it.
#include "AppSettings.h"
#include "ServerEnv.h"
#include "SigningKeys.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace vqtest {

inline const QString kPartner = QStringLiteral("2088123456789012");
inline const QString kSeller = QStringLiteral("pay@example.com");

// The payment settings through the settings and secrets files, pointed at baseUrl.
inline void usePaymentSettings(const QString &dir, const QString &baseUrl, const QString &partner,
                               const QString &seller, const QString &key)
{
    // The secrets file is written first because the settings file names its path under
    // secretsFile, and the load reads it from there.
    const QString secrets = dir + QStringLiteral("/secrets.json");
    QFile s(secrets);
    s.open(QIODevice::WriteOnly);
    s.write(QJsonDocument(QJsonObject{{QStringLiteral("paymentPartnerId"), partner},
                                      {QStringLiteral("paymentSigningKey"), key}})
                .toJson());
    s.close();
    const QString settings = dir + QStringLiteral("/settings.json");
    QFile f(settings);
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("apiBaseURL"), baseUrl},
                                      {QStringLiteral("paymentSellerAccount"), seller},
                                      {QStringLiteral("walletShowURL"), QStringLiteral("m.wallet.example.com")},
                                      {QStringLiteral("secretsFile"), secrets}})
                .toJson());
    f.close();
    QString error;
    // A failed load leaves the current settings as they were, and the error text is not used.
    const std::optional<AppSettings> loaded = AppSettings::load(settings, &error);
    if (loaded)
        AppSettings::setCurrent(*loaded);
}

inline QString experienceHtml()
{
    // Description HTML with a paragraph and a two-item list, used as longDesc by experience
    // records and products.
    return QStringLiteral("<p>与 13 位旅伴一同乘坐<b>湾流G450</b>从北京飞往三亚，含往返航程与机上餐食。</p>"
                          "<ul><li>每份包含一个座位</li><li>成团后 15 日内安排出行</li></ul>");
}

// An experience order as member/query_wrtyorder answers it.
inline QJsonObject experienceOrder(qint64 id, const QJsonValue &orderPrice, int state = 10)
{
    // The order code ends with the id, so id 57 gives "WR2026121400" followed by "57". basicPrice
    // uses a thousands separator, email and paidAmount are null, and qty is fixed at 2.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), QStringLiteral("万人体验·三亚湾流G450海岛之旅")},
            {QStringLiteral("channelOrderCode"), QStringLiteral("WR2026121400%1").arg(id)},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("RMB")},
            {QStringLiteral("basicPrice"), QStringLiteral("2,999")},
            {QStringLiteral("orderPrice"), orderPrice},
            {QStringLiteral("qty"), 2},
            {QStringLiteral("contactName"), QStringLiteral("王小明")},
            {QStringLiteral("contactCellPhone"), QStringLiteral("13912345678")},
            {QStringLiteral("email"), QJsonValue::Null},
            {QStringLiteral("orderDate"), QStringLiteral("2026-12-14 10:20:00")},
            {QStringLiteral("paidAmount"), QJsonValue::Null},
            {QStringLiteral("state"), state},
            {QStringLiteral("evaluateFlag"), 0},
            {QStringLiteral("longDesc"), experienceHtml()}};
}

// Amount, type and method are JSON values so callers can send numbers or text, as the payment rows
// in the tests do.
inline QJsonObject payment(const QJsonValue &amount, const QJsonValue &type, const QJsonValue &method,
                           const QString &date = QStringLiteral("2026-12-14 10:30:00"))
{
    return {{QStringLiteral("paymentAmountUnitCode"), QStringLiteral("RMB")},
            {QStringLiteral("paymentAmount"), amount},
            {QStringLiteral("paymentType"), type},
            {QStringLiteral("paymentMethod"), method},
            {QStringLiteral("paymentDate"), date}};
}

// r is taken by value, so the caller's record is never changed and the result can be built inline.
inline QJsonObject with(QJsonObject r, const QString &key, const QJsonValue &value)
{
    r.insert(key, value);
    return r;
}

// list may be any JSON value, including null or a string, so the tests can check how screens
// handle a missing or malformed list.
inline QJsonObject payments(const QJsonValue &list, const QJsonValue &paymentState)
{
    return {{QStringLiteral("list"), list}, {QStringLiteral("paymentState"), paymentState}};
}

} // namespace vqtest
