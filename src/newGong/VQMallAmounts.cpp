/*
 * Turns JSON stock and typed text into 64-bit quantities, and holds a quantity within its stock.
 */
#include "VQMallAmounts.h"

#include "JsonText.h"

#include <limits>

namespace VQMallAmounts {

qint64 stockOf(const QJsonValue &currentQty)
{
    // A negative stock reads as 0.
    return std::max<qint64>(0, jsonInt(currentQty, 0));
}

qint64 typedQuantity(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    bool any = false;
    // Reads only the leading digits: " -12ab" trims to "-12ab" and yields -12, while "abc" or a
    // bare sign yields 0.
    for (; i < t.size() && t.at(i).isDigit(); ++i) {
        any = true;
        const int d = t.at(i).digitValue();
        // Saturates at the qint64 maximum instead of overflowing; a leading minus then gives the
        // negated maximum.
        if (value > (std::numeric_limits<qint64>::max() - d) / 10) {
            value = std::numeric_limits<qint64>::max();
            break;
        }
        value = value * 10 + d;
    }
    if (!any)
        return 0;
    return negative ? -value : value;
}

qint64 clampQuantity(qint64 quantity, qint64 stock)
{
    if (stock <= 0)
        return 0;
    // With stock 5, quantity 0 gives 1 and quantity 9 gives 5.
    return std::clamp<qint64>(quantity, 1, stock);
}

} // namespace VQMallAmounts
