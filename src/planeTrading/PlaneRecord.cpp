/*
 * Derives what the aircraft-for-sale screens read from a record: the page's list, field texts and
 * pictures (handed on to the page and empty-leg helpers), and a card's row height, built from the
 * screen width, the record's stored cellHeight and how many lines its highlight chips need.
 */
#include "PlaneRecord.h"

#include "EmptyLegRecord.h"
#include "FlowLayout.h"
#include "JsonText.h"
#include "ProductRecord.h"

#include <algorithm>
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
    // Lists and objects give the empty text rather than going through labelText.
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
    // Example: W = 375 gives a width of 355 and a height of lround(266.25) = 266.
    return int(std::lround(0.75 * pictureWidth(screenWidth)));
}

int rowHeight(int screenWidth, double cellHeight)
{
    // This is pictureHeight's unrounded value plus cellHeight less 120, rounded once over the
    // whole sum: W = 375 and cellHeight 360 give lround(266.25 + 240) = 506.
    return int(std::lround(0.75 * (screenWidth - 20) + cellHeight - 120));
}

QSize chipSize(int screenWidth)
{
    return QSize((screenWidth - 80) / 3, 30);
}

int chipsHeight(const QJsonObject &record, int screenWidth)
{
    const QJsonValue list = record.value(QStringLiteral("highlightsList"));
    // A missing or non-array highlightsList counts as no chips; otherwise n chips of one size flow
    // across the picture's width.
    const qsizetype n = list.isArray() ? list.toArray().size() : 0;
    const QList<QSize> sizes(n, chipSize(screenWidth));
    const QMargins margins(kChipSpacing, kChipSpacing, kChipSpacing, kChipSpacing);
    return platform::FlowLayout::heightFor(sizes, pictureWidth(screenWidth), margins, kChipSpacing, kChipSpacing);
}

int chipsExtraHeight(const QJsonObject &record, int screenWidth)
{
    // Only the height beyond the one line the card leaves counts, so chips that fit that room add
    // nothing.
    return std::max(0, chipsHeight(record, screenWidth) - kChipLineRoom);
}

int cardRowHeight(const QJsonObject &record, int screenWidth)
{
    return rowHeight(screenWidth, cellHeightOf(record)) + chipsExtraHeight(record, screenWidth);
}

bool boolOf(const QJsonObject &record, const char *key)
{
    const QJsonValue v = record.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : v.toDouble() != 0;
}

double cellHeightOf(const QJsonObject &record)
{
    const QJsonValue v = record.value(QLatin1String(kCellHeight));
    // Only a number is taken; anything else reads as the closed height.
    return v.isDouble() ? v.toDouble() : double(kCollapsedHeight);
}

} // namespace PlaneRecord
