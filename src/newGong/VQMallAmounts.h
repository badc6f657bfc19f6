#pragma once

#include <QJsonValue>
#include <QString>

// Quantities of the mall's order forms, 64-bit. Their money is read by VQMoney.
namespace VQMallAmounts {

// The stock of a record's currentQty: a whole number of at least 0; anything else is 0.
qint64 stockOf(const QJsonValue &currentQty);
// What a person typed into a quantity field, by its leading digits (with an optional sign);
// text without digits counts as 0.
qint64 typedQuantity(const QString &text);
// A quantity held between 1 and the stock; 0 only when the stock is 0.
qint64 clampQuantity(qint64 quantity, qint64 stock);

} // namespace VQMallAmounts
