#include "JsonText.h"

#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <climits>
#include <cmath>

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
