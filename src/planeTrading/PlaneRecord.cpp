#include "PlaneRecord.h"

#include "EmptyLegRecord.h"
#include "JsonText.h"
#include "ProductRecord.h"

#include <cmath>

namespace PlaneRecord {

QJsonArray listOf(const QJsonObject &reply)
{
    return pageRecords(reply, ProductRecord::kPageSize);
}

bool isMissing(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

QString text(const QJsonObject &record, const char *key)
{
    const QJsonValue v = record.value(QLatin1String(key));
    if (v.isArray() || v.isObject())
        return QString();
    return labelText(v);
}

QJsonArray pictures(const QJsonObject &record)
{
    return EmptyLeg::pictures(record);
}

QUrl pictureUrl(const QJsonValue &entry)
{
    return EmptyLeg::pictureUrl(entry);
}

int pictureWidth(int screenWidth)
{
    return screenWidth - 20;
}

int pictureHeight(int screenWidth)
{
    return int(std::lround(0.75 * pictureWidth(screenWidth)));
}

int rowHeight(int screenWidth, double cellHeight)
{
    return int(std::lround(0.75 * (screenWidth - 20) + cellHeight - 120));
}

bool boolOf(const QJsonObject &record, const char *key)
{
    const QJsonValue v = record.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : v.toDouble() != 0;
}

double cellHeightOf(const QJsonObject &record)
{
    const QJsonValue v = record.value(QLatin1String(kCellHeight));
    return v.isDouble() ? v.toDouble() : double(kCollapsedHeight);
}

} // namespace PlaneRecord
