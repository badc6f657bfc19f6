#include "JsonText.h"

#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("<null>");
    case QJsonValue::Undefined:
        return QStringLiteral("(null)");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Double: {
        constexpr qint64 notInteger = std::numeric_limits<qint64>::min();
        if (const qint64 exact = value.toInteger(notInteger); exact != notInteger)
            return QString::number(exact);
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

QString displayText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    return jsonText(value);
}

QString shownText(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype keep = qMax<qsizetype>(0, limit - 1);
    // Never half a surrogate pair.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

QString labelText(const QJsonValue &value, qsizetype limit)
{
    return shownText(displayText(value), limit);
}

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of a \uXXXX escape at p (n bytes left), or -1 when it is none.
int escapedUnit(const char *p, qsizetype n)
{
    if (n < 6 || p[0] != '\\' || p[1] != 'u')
        return -1;
    int unit = 0;
    for (int i = 2; i < 6; ++i) {
        const int h = hexValue(p[i]);
        if (h < 0)
            return -1;
        unit = unit * 16 + h;
    }
    return unit;
}

// The length of the well-formed UTF-8 sequence at p (n bytes left, p[0] >= 0x80), or 0.
qsizetype utf8Length(const uchar *p, qsizetype n)
{
    const auto follows = [&](qsizetype len, uchar lo, uchar hi) -> qsizetype {
        if (n < len || p[1] < lo || p[1] > hi)
            return 0;
        for (qsizetype i = 2; i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return 0;
        }
        return len;
    };
    const uchar b = p[0];
    if (b >= 0xC2 && b <= 0xDF)
        return follows(2, 0x80, 0xBF);
    if (b == 0xE0)
        return follows(3, 0xA0, 0xBF);
    if (b == 0xED) // no surrogates
        return follows(3, 0x80, 0x9F);
    if (b >= 0xE1 && b <= 0xEF)
        return follows(3, 0x80, 0xBF);
    if (b == 0xF0)
        return follows(4, 0x90, 0xBF);
    if (b >= 0xF1 && b <= 0xF3)
        return follows(4, 0x80, 0xBF);
    if (b == 0xF4)
        return follows(4, 0x80, 0x8F);
    return 0;
}

} // namespace

QByteArray boundJsonStrings(const QByteArray &json, qsizetype limit, const QList<QByteArray> &wholeValues)
{
    const char *const p = json.constData();
    const qsizetype n = json.size();
    QByteArray out; // stays null until the first cut
    qsizetype copied = 0; // the bytes of json before this are in out
    QByteArrayView lastString; // the last string's contents, a key when a colon follows
    bool wholeNext = false;    // the next value belongs to a member of wholeValues
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '"') {
            if (c == ':')
                wholeNext = std::any_of(wholeValues.cbegin(), wholeValues.cend(), [&](const QByteArray &key) {
                    return key.size() == lastString.size() && std::memcmp(key.constData(), lastString.data(), size_t(key.size())) == 0;
                });
            else if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                wholeNext = false;
            continue;
        }
        // A string from the quote at i to the one at j. Each step is a whole character: one
        // code unit, or two for a surrogate pair (escaped or in UTF-8).
        qsizetype units = 0;
        qsizetype cut = -1; // where the first unit past the limit starts
        qsizetype j = i + 1;
        for (;;) {
            if (j >= n)
                return json; // unterminated
            const uchar b = uchar(p[j]);
            if (b == '"')
                break;
            qsizetype length = 1;
            qsizetype stepUnits = 1;
            // Read as QJsonDocument reads it: any ASCII byte may follow a backslash or stand
            // raw, a u escape takes four hex digits, and UTF-8 must be well-formed.
            if (b == '\\') {
                if (j + 1 >= n)
                    return json;
                const uchar e = uchar(p[j + 1]);
                if (e == 'u') {
                    const int unit = escapedUnit(p + j, n - j);
                    if (unit < 0)
                        return json;
                    length = 6;
                    const int low = unit >= 0xD800 && unit <= 0xDBFF ? escapedUnit(p + j + 6, n - j - 6) : -1;
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        length = 12;
                        stepUnits = 2;
                    }
                } else if (e < 0x80) {
                    length = 2;
                } else {
                    return json;
                }
            } else if (b >= 0x80) {
                length = utf8Length(reinterpret_cast<const uchar *>(p) + j, n - j);
                if (length == 0)
                    return json;
                stepUnits = length == 4 ? 2 : 1;
            }
            if (cut < 0 && units + stepUnits > limit)
                cut = j;
            units += stepUnits;
            j += length;
        }
        const bool whole = wholeNext;
        wholeNext = false;
        if (cut >= 0 && !whole) {
            out.append(p + copied, cut - copied);
            out.append("\xE2\x80\xA6\"", 4); // the ellipsis, U+2026
            copied = j + 1;
        }
        lastString = QByteArrayView(p + i + 1, j - i - 1);
        i = j;
    }
    if (out.isNull())
        return json;
    out.append(p + copied, n - copied);
    return out;
}

QJsonArray pageRecords(const QJsonObject &reply, qsizetype pageSize)
{
    QJsonArray records;
    const QJsonValue list = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list"));
    if (!list.isArray())
        return records;
    for (const QJsonValue &v : list.toArray()) {
        if (records.size() >= pageSize)
            break;
        if (v.isObject())
            records.append(v);
    }
    return records;
}

std::optional<qint64> wholeNumber(double value)
{
    // 2^63 is exact as a double; converting anything at or past it is undefined.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit)
        return std::nullopt;
    return qint64(value);
}

qint64 jsonInt(const QJsonValue &value, qint64 fallback)
{
    if (value.isDouble()) {
        // Integers keep all 64 bits (ids beyond 2^53 would not survive a double).
        constexpr qint64 notInteger = std::numeric_limits<qint64>::min();
        const qint64 exact = value.toInteger(notInteger);
        if (exact != notInteger)
            return exact;
        const double d = value.toDouble();
        if (d != std::trunc(d))
            return fallback;
        return wholeNumber(d).value_or(fallback);
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 v = value.toString().trimmed().toLongLong(&ok);
        return ok ? v : fallback;
    }
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    return fallback;
}

int jsonInt32(const QJsonValue &value, int fallback)
{
    const qint64 v = jsonInt(value, qint64(INT_MIN) - 1);
    return v < INT_MIN || v > INT_MAX ? fallback : int(v);
}
