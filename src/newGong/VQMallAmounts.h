#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// Money and quantities of the mall's order forms. Amounts are whole cents in 64 bits, so a
// price with cents and thousands separators ("12,800.50") adds up exactly; quantities are 64-bit.
namespace VQMallAmounts {

// The price of a text ("12,800.50", "¥1,280", "880") or a number, in cents; none when it is no
// amount (empty, letters, negative, past the range).
std::optional<qint64> centsOf(const QJsonValue &price);
// Cents as the forms show them: thousands grouped, cents only where there are some
// (2560000 -> "25,600"; 1280050 -> "12,800.50").
QString formatCents(qint64 cents);
// cents x quantity, saturating instead of wrapping past the 64-bit range.
qint64 times(qint64 cents, qint64 quantity);

// The stock of a record's currentQty: a whole number of at least 0; anything else is 0.
qint64 stockOf(const QJsonValue &currentQty);
// What a person typed into a quantity field, by its leading digits (with an optional sign);
// text without digits counts as 0.
qint64 typedQuantity(const QString &text);
// A quantity held between 1 and the stock; 0 only when the stock is 0.
qint64 clampQuantity(qint64 quantity, qint64 stock);

} // namespace VQMallAmounts
