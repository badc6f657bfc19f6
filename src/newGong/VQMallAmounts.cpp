#include "VQMallAmounts.h"

#include "JsonText.h"

#include <QLocale>
#include <limits>

namespace VQMallAmounts {

std::optional<qint64> centsOf(const QJsonValue &price)
{
    if (price.isDouble()) {
        const double v = price.toDouble() * 100.0;
        if (!(v >= 0) || v > 9.0e17)
            return std::nullopt;
        return qint64(v + 0.5);
    }
    if (!price.isString())
        return std::nullopt;
    QString t = price.toString().trimmed();
    t.remove(QLatin1Char(','));
    // A leading currency sign or code stays out of the number.
    qsizetype start = 0;
    while (start < t.size() && !t.at(start).isDigit() && t.at(start) != QLatin1Char('.'))
        ++start;
    if (start > 0 && t.left(start).contains(QLatin1Char('-')))
        return std::nullopt;
    t = t.mid(start);
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    if (whole.size() > 15)
        return std::nullopt;
    for (const QChar c : whole + frac) {
        if (!c.isDigit())
            return std::nullopt;
    }
    const qint64 units = whole.isEmpty() ? 0 : whole.toLongLong();
    frac = (frac + QStringLiteral("00")).left(2);
    return units * 100 + frac.toLongLong();
}

QString formatCents(qint64 cents)
{
    const bool negative = cents < 0;
    const quint64 abs = negative ? quint64(0) - quint64(cents) : quint64(cents);
    QString whole = QString::number(abs / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    const quint64 rest = abs % 100;
    if (rest != 0)
        whole += QStringLiteral(".%1").arg(rest, 2, 10, QLatin1Char('0'));
    return negative ? QStringLiteral("-") + whole : whole;
}

qint64 times(qint64 cents, qint64 quantity)
{
    qint64 out = 0;
    if (__builtin_mul_overflow(cents, quantity, &out))
        return (cents < 0) != (quantity < 0) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return out;
}

qint64 stockOf(const QJsonValue &currentQty)
{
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
    for (; i < t.size() && t.at(i).isDigit(); ++i) {
        any = true;
        const int d = t.at(i).digitValue();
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
    return std::clamp<qint64>(quantity, 1, stock);
}

} // namespace VQMallAmounts
