#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// Reading the quotes of common/query_legsquote and pairing them with the chosen aircraft types.
namespace CharterQuote {

// An amount as the server writes it: a number, or a text that may carry "," thousands
// separators, read up to its first character that is no part of a number. Null and
// anything unreadable are 0.
double amountOf(const QJsonValue &value);
// The record has a quote: present, not null and not 0.
bool hasQuote(const QJsonObject &record);
// "%@%@" of quoteUnit and quote as it came, or "暂无报价".
QString priceText(const QJsonObject &record);

// The quote rows of the confirmation, one per chosen aircraft type.
struct Pairing
{
    bool ok = false;          // a 200 reply whose result is a list
    QList<QJsonObject> rows;  // per type: its quote record while one exists, else the type itself
    double highest = 0;       // the largest quote over the rows
};
Pairing pair(const QJsonArray &planeTypes, const QJsonObject &reply);

// salesPlaneMdlList of charter/add_charterorder: one entry per chosen type, in order, with
// its quote when the pairing holds one and 0 otherwise.
QJsonArray salesPlaneMdlList(const QJsonArray &planeTypes, const Pairing &quotes);

// The text of the coupon row after the member chose a coupon (or none).
QString couponLabelText(const std::optional<QJsonObject> &coupon);

} // namespace CharterQuote
