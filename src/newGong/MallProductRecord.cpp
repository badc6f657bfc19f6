/*
 * Reads product records and cart rows from replies into typed values: lists and counts, ids, stock
 * and quantities, variants, the price line, order lines and cart totals. Ids go through idOf,
 * which treats qint64's minimum as the sign that jsonInt found nothing readable. quantityOf,
 * stockOf and orderLine build on idOf. Variants are addressed 1-based, with 0 meaning none. Money
 * is summed in integer cents through VQMoney, and the whole total is dropped when any row or the
 * sum cannot be read exactly.
 */
#include "MallProductRecord.h"

#include "EmptyLegRecord.h"
#include "JsonText.h"
#include "VQMoney.h"

#include <limits>

namespace MallProductRecord {

namespace {
// A record's key as it is looked up: no text is made for it (a cart counts its rows on every tap).
QLatin1StringView key(const char *k)
{
    return QLatin1StringView(k);
}
} // namespace

QJsonArray listOf(const QJsonObject &reply)
{
    QJsonArray out;
    // Each step yields an empty object or array when its key is missing or of another type, so a
    // reply without result gives an empty list.
    for (const QJsonValue &v : reply.value(key("result")).toObject().value(key("list")).toArray()) {
        if (v.isObject())
            out.append(v);
    }
    return out;
}

qint64 totalRecordOf(const QJsonObject &reply)
{
    // A negative count is raised to 0, e.g. -5 reads as 0.
    return std::max<qint64>(0, jsonInt(reply.value(key("result")).toObject().value(key("totalRecord"))));
}

bool isPresent(const QJsonObject &record, const char *k)
{
    const QJsonValue v = record.value(key(k));
    // Only null and a missing key are absent; false, 0 and an empty text all count as present.
    return !v.isNull() && !v.isUndefined();
}

std::optional<QString> priceText(const QJsonObject &record)
{
    const char *keys[] = {"basicPriceUnitSign", "basicPrice", "basicPriceUnitCode"};
    QString out;
    for (const char *k : keys) {
        const QJsonValue v = record.value(key(k));
        // If any of the three is missing or of another kind (null, a boolean, an object), the
        // whole line is dropped rather than shown in part. A sign and a price with no code give
        // nothing.
        if (!v.isString() && !v.isDouble())
            return std::nullopt;
        out += jsonText(v);
    }
    return shownText(out);
}

std::optional<qint64> idOf(const QJsonValue &value)
{
    // jsonInt reads numbers and texts only: a truth value is no id.
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    const qint64 id = jsonInt(value, none);
    // 0 and negative ids pass through here. quantityOf drops negatives, and variantPublishId and
    // orderLine drop ids under 1.
    if (id == none)
        return std::nullopt;
    return id;
}

std::optional<qint64> stockOf(const QJsonObject &record)
{
    const QJsonValue v = record.value(key("currentQty"));
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    // A currentQty that is present but unreadable or negative becomes a stock of 0, which
    // clampQuantity turns into nothing orderable. Only null or a missing key means no limit.
    return quantityOf(v).value_or(0);
}

qint64 clampQuantity(qint64 qty, const std::optional<qint64> &stock)
{
    if (!stock)
        return std::max<qint64>(1, qty);
    if (*stock <= 0)
        return 0;
    return std::clamp<qint64>(qty, 1, *stock);
}

std::optional<qint64> typedQuantity(const QString &text)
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
    // Reads leading ASCII digits only: "12ab" gives 12, "-3" gives -3, and "ab" or "-" give
    // nothing.
    for (; i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); ++i) {
        any = true;
        const int d = t.at(i).unicode() - '0';
        // Stops before overflow. With value 922337203685477580 and d 8, (max - 8) / 10 is
        // 922337203685477579, so value is held at the maximum and the rest of the digits are
        // ignored.
        if (value > (std::numeric_limits<qint64>::max() - d) / 10) {
            value = std::numeric_limits<qint64>::max();
            break;
        }
        value = value * 10 + d;
    }
    if (!any)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint64> quantityOf(const QJsonValue &qty)
{
    const std::optional<qint64> n = idOf(qty);
    if (!n || *n < 0)
        return std::nullopt;
    return n;
}

QJsonArray variantsOf(const QJsonObject &record)
{
    return record.value(key("productGroupRelList")).toArray();
}

int matchingVariant(const QJsonObject &record)
{
    const std::optional<qint64> id = idOf(record.value(key("productPublishInfoId")));
    if (!id)
        return 0;
    const QJsonArray specs = variantsOf(record);
    for (qsizetype i = 0; i < specs.size(); ++i) {
        // id holds a value here, so a variant whose id cannot be read never compares equal.
        if (idOf(specs.at(i).toObject().value(key("productPublishInfoId"))) == id)
            return int(i + 1);
    }
    return 0;
}

std::optional<qint64> variantPublishId(const QJsonObject &record, qint64 position)
{
    const QJsonArray specs = variantsOf(record);
    // position is 1-based, so 0 (no choice) and anything past the end of the list fall out here.
    if (position < 1 || position > specs.size())
        return std::nullopt;
    const std::optional<qint64> id = idOf(specs.at(position - 1).toObject().value(key("productPublishInfoId")));
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

int chosenVariant(const QJsonObject &record)
{
    const qint64 type = jsonInt(record.value(key("type")), 0);
    // type doubles as the chosen variant's position. A type of 2 selects the second variant only
    // when that variant has an id above 0.
    return variantPublishId(record, type) ? int(type) : 0;
}

QString attributeLine(const QJsonObject &variant)
{
    QString out;
    for (const QJsonValue &v : variant.value(key("attList")).toArray())
        out += QLatin1Char(' ') + jsonText(v);
    return shownText(out);
}

std::optional<QJsonObject> orderLine(const QJsonObject &record, qint64 qty)
{
    qint64 id = 0;
    if (const int chosen = chosenVariant(record))
        id = *variantPublishId(record, chosen);
    else
        id = idOf(record.value(key("productPublishInfoId"))).value_or(0);
    if (id <= 0)
        return std::nullopt;
    return QJsonObject{{QStringLiteral("productPublishInfoId"), id}, {QStringLiteral("qty"), qty}};
}

QString noProductTip()
{
    return QStringLiteral("商品信息有误，无法下单");
}

QUrl pictureUrl(const QJsonValue &entry)
{
    return EmptyLeg::pictureUrl(entry);
}

std::optional<qint64> cartTotalCents(const QJsonArray &rows)
{
    std::optional<qint64> sum = 0;
    for (const QJsonValue &v : rows) {
        const QJsonObject row = v.toObject();
        const QJsonValue priceValue = row.value(key("basicPrice"));
        const QJsonValue qtyValue = row.value(key("qty"));
        if (priceValue.isNull() || priceValue.isUndefined() || qtyValue.isNull() || qtyValue.isUndefined())
            continue; // nothing to count
        const std::optional<qint64> price = VQMoney::cents(priceValue);
        const std::optional<qint64> qty = quantityOf(qtyValue);
        const std::optional<qint64> line = price && qty ? VQMoney::times(*price, *qty) : std::nullopt;
        if (!line)
            return std::nullopt;
        // An empty answer from VQMoney::plus ends the total, as an empty answer from times does
        // above.
        sum = VQMoney::plus(*sum, *line);
        if (!sum)
            return std::nullopt;
    }
    return sum;
}

} // namespace MallProductRecord
