#include "JsonText.h"

#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

qint64 jsonInt(const QJsonValue &value, qint64 fallback)
{
    if (value.isDouble()) {
        // Integers keep all 64 bits (ids beyond 2^53 would not survive a double).
        constexpr qint64 notInteger = std::numeric_limits<qint64>::min();
        const qint64 exact = value.toInteger(notInteger);
        return exact != notInteger ? exact : qint64(value.toDouble());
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
