#include "VQMoney.h"

#include "JsonText.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace VQMoney {

namespace {
// The longest amount there is: 92,233,720,368,547,758.07 with its separators is 26 characters.
constexpr qsizetype kLongestText = 32;

// A number this close to a whole cent is that cent: far below any amount a person pays, far
// above the error of a sum in doubles (3840.2999999999997 is 3e-11 cents off).
constexpr double kCentTolerance = 1e-6;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiBlank(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}
} // namespace

std::optional<qint64> centsOfText(const QString &sent)
{
    // QString::trimmed would drop other spaces too (ideographic, no-break): those are no amount.
    QStringView text(sent);
    while (!text.isEmpty() && isAsciiBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isAsciiBlank(text.back()))
        text.chop(1);
    if (text.isEmpty() || text.size() > kLongestText)
        return std::nullopt;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const qsizetype wholeEnd = dot < 0 ? text.size() : dot;
    const qsizetype decimals = dot < 0 ? 0 : text.size() - dot - 1;
    if (wholeEnd == 0 || (dot >= 0 && (decimals < 1 || decimals > 2)))
        return std::nullopt;

    // The whole part: digits, or a first group of one to three digits and groups of three.
    const QStringView wholeText = text.left(wholeEnd);
    if (wholeText.contains(QLatin1Char(','))) {
        const QList<QStringView> groups = wholeText.split(QLatin1Char(','));
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return std::nullopt;
        for (qsizetype g = 1; g < groups.size(); ++g) {
            if (groups.at(g).size() != 3)
                return std::nullopt;
        }
    }
    qint64 whole = 0;
    for (const QChar c : wholeText) {
        if (c == QLatin1Char(','))
            continue;
        if (!isAsciiDigit(c))
            return std::nullopt;
        if (__builtin_mul_overflow(whole, 10, &whole) || __builtin_add_overflow(whole, c.unicode() - '0', &whole))
            return std::nullopt;
    }
    qint64 fraction = 0;
    for (qsizetype i = wholeEnd + 1; i < text.size(); ++i) {
        if (!isAsciiDigit(text.at(i)))
            return std::nullopt;
        fraction = fraction * 10 + (text.at(i).unicode() - '0');
    }
    if (decimals == 1)
        fraction *= 10;
    qint64 out = 0;
    if (__builtin_mul_overflow(whole, 100, &out) || __builtin_add_overflow(out, fraction, &out))
        return std::nullopt;
    return out;
}

std::optional<qint64> cents(const QJsonValue &amount)
{
    if (amount.isString())
        return centsOfText(amount.toString());
    if (!amount.isDouble())
        return std::nullopt;
    const double d = amount.toDouble();
    if (!(d >= 0) || std::signbit(d))
        return std::nullopt;
    // Whole numbers keep all 64 bits; a fraction counts by the decimals its shortest form has,
    // else by the whole cent it lies next to.
    constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
    if (const qint64 whole = amount.toInteger(notWhole); whole != notWhole)
        return times(whole, 100);
    if (const std::optional<qint64> shortest = centsOfText(QString::number(d, 'f', QLocale::FloatingPointShortest)))
        return shortest;
    const double nearest = std::nearbyint(d * 100.0);
    if (!(nearest < 0x1p63))
        return std::nullopt;
    // d * 100 - nearest with a single rounding, so the distance is that of the number sent.
    if (std::abs(std::fma(d, 100.0, -nearest)) > kCentTolerance)
        return std::nullopt;
    return qint64(nearest);
}

std::optional<qint64> times(qint64 cents, qint64 quantity)
{
    qint64 out = 0;
    if (cents < 0 || quantity < 0 || __builtin_mul_overflow(cents, quantity, &out))
        return std::nullopt;
    return out;
}

std::optional<qint64> plus(qint64 a, qint64 b)
{
    qint64 out = 0;
    if (a < 0 || b < 0 || __builtin_add_overflow(a, b, &out))
        return std::nullopt;
    return out;
}

QString grouped(qint64 cents)
{
    const bool negative = cents < 0;
    // The magnitude in unsigned arithmetic: the smallest qint64 has no positive counterpart.
    const quint64 magnitude = negative ? quint64(0) - quint64(cents) : quint64(cents);
    QString out = QString::number(magnitude / 100);
    for (qsizetype i = out.size() - 3; i > 0; i -= 3)
        out.insert(i, QLatin1Char(','));
    if (magnitude % 100 != 0)
        out += QStringLiteral(".%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + out : out;
}

QString asSent(const QJsonValue &amount)
{
    if (!amount.isString() && !amount.isDouble())
        return {};
    return shownText(jsonText(amount), kAmountTextLimit);
}

} // namespace VQMoney
