#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// The one reader of the money a reply carries, for every screen that shows, counts or pays an
// amount. Amounts are whole cents in 64 bits.
//
// An amount reads from a text of ASCII digits with at most two decimals, "," grouping the
// thousands only where they belong ("12,800.50", "12800.50", "0.5"), or from a number with at
// most two decimals (as its shortest decimal form writes it: 99.9 reads, 4999.995 does not).
// Anything else is refused: a sign, a currency, other digits, a separator out of place, a
// fraction of a cent, an amount past the 64-bit range. A refused amount is shown as nothing,
// never counted into a total and never paid.
namespace VQMoney {

std::optional<qint64> cents(const QJsonValue &amount);
std::optional<qint64> centsOfText(const QString &text);

// Exact arithmetic for totals: nothing when a part is negative or the result passes the
// 64-bit range, so a total that cannot be shown exactly is refused, never saturated.
std::optional<qint64> times(qint64 cents, qint64 quantity);
std::optional<qint64> plus(qint64 a, qint64 b);

// Cents as the screens show them: thousands grouped, ".xx" only where there are cents
// (2560000 -> "25,600"; 1280050 -> "12,800.50").
QString grouped(qint64 cents);

// The amount as the reply wrote it, for a label, when it reads; the empty text when refused.
QString shown(const QJsonValue &amount);
// The same as a value: the amount as received when it reads, else undefined (what a missing
// key gives), for screens that write a value or a caption alone.
QJsonValue readable(const QJsonValue &amount);

} // namespace VQMoney
