/*
 * Reads quote amounts from JSON values that may be numbers or formatted text, and pairs the quote
 * list of a reply with the chosen aircraft types by position. amountOf underlies hasQuote, and
 * hasQuote decides what priceText shows, which rows count toward the highest quote in pair, and
 * which amount salesPlaneMdlList writes. pair must run first, since salesPlaneMdlList reads the
 * rows it produced. couponLabelText builds the coupon row text from whichever of rate and amount
 * the coupon carries.
 */
#include "CharterQuote.h"

#include "CouponRecord.h"
#include "JsonText.h"
#include "ReplyCheck.h"

namespace CharterQuote {

namespace {
const QString kQuote = QStringLiteral("quote");
const QString kQuoteUnit = QStringLiteral("quoteUnit");

// The leading number of a text, as a numeric read of the text would give it.
double leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    // Scans an optional sign, then digits with at most one dot. For example, "12.5万" stops at "万"
    // and reads 12.5, and "1.2.3" stops at the second dot and reads 1.2.
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == u'-' || t.at(end) == u'+'))
        ++end;
    bool dot = false;
    while (end < t.size() && (t.at(end).isDigit() || (t.at(end) == u'.' && !dot))) {
        dot = dot || t.at(end) == u'.';
        ++end;
    }
    bool ok = false;
    const double n = t.left(end).toDouble(&ok);
    // A prefix that does not read as a number, such as "" or a lone "-", gives 0.
    return ok ? n : 0;
}
} // namespace

double amountOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString())
        return leadingNumber(value.toString().remove(u','));
    // Booleans, arrays, objects, null and undefined all read as 0.
    return 0;
}

bool hasQuote(const QJsonObject &record)
{
    const QJsonValue q = record.value(kQuote);
    // A quote of "0", or a text with no leading number, counts as no quote because it reads as 0.
    return !q.isUndefined() && !q.isNull() && amountOf(q) != 0;
}

QString priceText(const QJsonObject &record)
{
    if (!hasQuote(record))
        return QStringLiteral("暂无报价");
    // Shows the unit and the quote as displayText renders the raw values, not the parsed amount,
    // so "1,200" keeps its commas.
    return displayText(record.value(kQuoteUnit)) + displayText(record.value(kQuote));
}

Pairing pair(const QJsonArray &planeTypes, const QJsonObject &reply)
{
    Pairing p;
    const QJsonValue result = reply.value(QStringLiteral("result"));
    // When this fails, quotes stays empty and every row falls back to its type object.
    p.ok = reply::code(reply) == 200 && result.isArray();
    const QJsonArray quotes = p.ok ? result.toArray() : QJsonArray();
    for (qsizetype i = 0; i < planeTypes.size(); ++i) {
        const QJsonObject type = planeTypes.at(i).toObject();
        // A type pairs with the record at its place only while that record exists.
        const QJsonObject row = i < quotes.size() && quotes.at(i).isObject() ? quotes.at(i).toObject() : type;
        p.rows.append(row);
        if (hasQuote(row))
            p.highest = qMax(p.highest, amountOf(row.value(kQuote)));
    }
    return p;
}

QJsonArray salesPlaneMdlList(const QJsonArray &planeTypes, const Pairing &quotes)
{
    QJsonArray list;
    for (qsizetype i = 0; i < planeTypes.size(); ++i) {
        const QJsonObject type = planeTypes.at(i).toObject();
        // This fallback covers a Pairing with fewer rows than types, such as a default one with no
        // rows.
        const QJsonObject row = i < quotes.rows.size() ? quotes.rows.at(i) : type;
        // The id always comes from the type, even when the row is a quote record. The amount is
        // 0.0 when the row has no quote.
        QJsonObject entry{{QStringLiteral("salesPlaneMdlId"), type.value(QStringLiteral("salesPlaneMdlId"))},
                          {QStringLiteral("quoteAmount"), hasQuote(row) ? amountOf(row.value(kQuote)) : 0.0},
                          {QStringLiteral("quoteAmountUnit"), displayText(row.value(kQuoteUnit))}};
        list.append(entry);
    }
    return list;
}

QString couponLabelText(const std::optional<QJsonObject> &coupon)
{
    if (!coupon)
        return QStringLiteral("未使用优惠券");
    const auto rate = CouponRecord::presentText(*coupon, QStringLiteral("discountRate"));
    const auto amount = CouponRecord::presentText(*coupon, QStringLiteral("discountAmount"));
    const QString unit = labelText(coupon->value(QStringLiteral("unitCode")));
    // Both present: the rate, then the unit before the amount. For example, rate "9折", unit "¥"
    // and amount "500" give "9折 最高抵扣¥500".
    if (rate && amount)
        return QStringLiteral("%1 最高抵扣%2%3").arg(*rate, unit, *amount);
    if (rate)
        return *rate;
    if (amount)
        return QStringLiteral("最高抵扣%1%2").arg(unit, *amount);
    // The coupon carries neither a rate nor an amount, but one was still chosen.
    return QStringLiteral("已选择优惠券");
}

} // namespace CharterQuote
