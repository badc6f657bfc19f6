#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// The one reader of the money a reply carries, for every screen that counts, compares, orders
// or pays an amount. Amounts are whole cents in 64 bits.
//
// An amount reads from a text of ASCII digits with at most two decimals, "," grouping the
// thousands only where they belong ("12,800.50", "12800.50", "0.5"; ASCII blanks around it are
// dropped), or from a number with at most two decimals as its shortest decimal form writes it
// (99.9), or that lies within a millionth of a cent of a whole cent, as a server that computes
// in doubles sends it (3840.2999999999997 is 3840.30). Anything else is refused: a sign, a
// currency, other digits, a separator out of place, a fraction of a cent (4999.995, 0.005), an
// amount past the 64-bit range, a truth value. A refused amount is never counted into a total,
// never compared and never paid; a line that only shows an amount shows it as sent (asSent).
namespace VQMoney {

std::optional<qint64> cents(const QJsonValue &amount);
std::optional<qint64> centsOfText(const QString &sent);

// Exact arithmetic for totals: nothing when a part is negative or the result passes the
// 64-bit range, so a total that cannot be shown exactly is refused, never saturated.
std::optional<qint64> times(qint64 cents, qint64 quantity);
std::optional<qint64> plus(qint64 a, qint64 b);

// Cents as the screens show them: thousands grouped, ".xx" only where there are cents
// (2560000 -> "25,600"; 1280050 -> "12,800.50").
QString grouped(qint64 cents);

// The amount as the server sent it, for a line that only shows it, whether or not it reads: a
// text unchanged or a number in its "%@" form, cut like every shown text. Anything else (null,
// missing, a truth value, a list, a record) is no amount: the empty text.
inline constexpr qsizetype kAmountTextLimit = 40;
QString asSent(const QJsonValue &amount);

} // namespace VQMoney
