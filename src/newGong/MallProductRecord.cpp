#include "MallProductRecord.h"

#include "EmptyLegRecord.h"
#include "JsonText.h"
#include "VQMallAmounts.h"
#include "VQMoney.h"

#include <limits>

namespace MallProductRecord {

namespace {
QString key(const char *k)
{
    return QString::fromLatin1(k);
}
} // namespace

QJsonArray listOf(const QJsonObject &reply)
{
    QJsonArray out;
    for (const QJsonValue &v : reply.value(key("result")).toObject().value(key("list")).toArray()) {
        if (v.isObject())
            out.append(v);
    }
    return out;
}

qint64 totalRecordOf(const QJsonObject &reply)
{
    return std::max<qint64>(0, jsonInt(reply.value(key("result")).toObject().value(key("totalRecord"))));
}

bool isPresent(const QJsonObject &record, const char *k)
{
    const QJsonValue v = record.value(key(k));
    return !v.isNull() && !v.isUndefined();
}

std::optional<QString> priceText(const QJsonObject &record)
{
    const char *keys[] = {"basicPriceUnitSign", "basicPrice", "basicPriceUnitCode"};
    QString out;
    for (const char *k : keys) {
        const QJsonValue v = record.value(key(k));
        if (!v.isString() && !v.isDouble())
            return std::nullopt;
        out += jsonText(v);
    }
    return shownText(out);
}

std::optional<qint64> stockOf(const QJsonObject &record)
{
    const QJsonValue v = record.value(key("currentQty"));
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    return VQMallAmounts::stockOf(v);
}

qint64 clampQuantity(qint64 qty, const std::optional<qint64> &stock)
{
    if (stock)
        return VQMallAmounts::clampQuantity(qty, *stock);
    return std::max<qint64>(1, qty);
}

QJsonArray variantsOf(const QJsonObject &record)
{
    return record.value(key("productGroupRelList")).toArray();
}

int matchingVariant(const QJsonObject &record)
{
    const QJsonValue own = record.value(key("productPublishInfoId"));
    if (own.isNull() || own.isUndefined())
        return 0;
    const qint64 id = jsonInt(own, std::numeric_limits<qint64>::min());
    const QJsonArray specs = variantsOf(record);
    for (qsizetype i = 0; i < specs.size(); ++i) {
        const QJsonValue v = specs.at(i).toObject().value(key("productPublishInfoId"));
        if (!v.isNull() && !v.isUndefined() && jsonInt(v, std::numeric_limits<qint64>::max()) == id)
            return int(i + 1);
    }
    return 0;
}

std::optional<qint64> variantPublishId(const QJsonObject &record, qint64 position)
{
    const QJsonArray specs = variantsOf(record);
    if (position < 1 || position > specs.size())
        return std::nullopt;
    const QJsonValue v = specs.at(position - 1).toObject().value(key("productPublishInfoId"));
    const qint64 id = jsonInt(v, 0);
    if (id <= 0)
        return std::nullopt;
    return id;
}

int chosenVariant(const QJsonObject &record)
{
    const qint64 type = jsonInt(record.value(key("type")), 0);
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
        id = jsonInt(record.value(key("productPublishInfoId")), 0);
    if (id <= 0)
        return std::nullopt;
    return QJsonObject{{key("productPublishInfoId"), id}, {key("qty"), qty}};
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
        const std::optional<qint64> price = VQMoney::cents(row.value(key("basicPrice")));
        const qint64 qty = jsonInt(row.value(key("qty")), -1);
        const std::optional<qint64> line = price ? VQMoney::times(*price, qty) : std::nullopt;
        if (!line)
            return std::nullopt;
        sum = VQMoney::plus(*sum, *line);
        if (!sum)
            return std::nullopt;
    }
    return sum;
}

} // namespace MallProductRecord
