/*
 * Turns a coupon record into the texts and state that a coupon row shows: the validity period with
 * a used or expired mark, the price, the condition for use, and the background image. Each
 * function only reads the record's fields and takes today's date from its caller.
 */
#include "CouponRecord.h"

#include "JsonText.h"

namespace CouponRecord {

namespace {
QString text(const QJsonObject &record, const char *key)
{
    return labelText(record.value(QLatin1String(key)));
}
} // namespace

std::optional<QString> presentText(const QJsonObject &record, const QString &key)
{
    // Only a JSON string counts as present, so a number or a missing key gives nothing. An empty
    // string still counts as present.
    const QJsonValue v = record.value(key);
    if (!v.isString())
        return std::nullopt;
    return shownText(v.toString());
}

State state(const QJsonObject &record, const QDate &today)
{
    // A useState of 20 wins over the date, so a used coupon reads as used even after it expires. A
    // missing useState is read as -1.
    if (jsonInt(record.value(QStringLiteral("useState")), -1) == 20)
        return State::Used;
    // A date that does not read counts as not past, as it compares equal to nothing earlier.
    const QDate exp = QDate::fromString(text(record, "expDate"), QStringLiteral("yyyy-M-d"));
    // Only a date strictly before today is expired; a coupon ending today is still valid.
    if (exp.isValid() && exp < today)
        return State::Expired;
    return State::Valid;
}

QString timeText(const QJsonObject &record, const QDate &today)
{
    QString suffix;
    switch (state(record, today)) {
    case State::Used:
        suffix = QStringLiteral("(已使用)");
        break;
    case State::Expired:
        suffix = QStringLiteral("(已失效)");
        break;
    case State::Valid:
        break;
    }
    const QString exp = text(record, "expDate");
    // With an effective date the text reads from one date to the other; without one, it gives only
    // the end date.
    if (const auto eff = presentText(record, QStringLiteral("effDate")))
        return QStringLiteral("%1至%2有效").arg(*eff, exp) + suffix;
    return QStringLiteral("至%1有效").arg(exp) + suffix;
}

QString priceText(const QJsonObject &record)
{
    // A discount rate takes precedence over an amount. The amount is prefixed with the unit code.
    if (const auto rate = presentText(record, QStringLiteral("discountRate")))
        return *rate;
    if (const auto amount = presentText(record, QStringLiteral("discountAmount")))
        return text(record, "unitCode") + *amount;
    return QString();
}

QString contentText(const QJsonObject &record)
{
    const QString unit = text(record, "unitCode");
    const auto minUse = presentText(record, QStringLiteral("minUseAmount"));
    const auto amount = presentText(record, QStringLiteral("discountAmount"));
    // %1 appears twice, so the unit prefixes both the minimum spend and the cap.
    if (minUse && amount)
        return QStringLiteral("满%1%2使用 最高抵扣%1%3").arg(unit, *minUse, *amount);
    if (amount)
        return QStringLiteral("最高抵扣%1%2").arg(unit, *amount);
    if (minUse)
        return QStringLiteral("满%1%2使用").arg(unit, *minUse);
    return QString();
}

QString backgroundImageName(const QJsonObject &record, const QDate &today)
{
    // Used and expired coupons share the second background.
    return state(record, today) == State::Valid ? QStringLiteral("couponCellBackground")
                                                : QStringLiteral("couponCellBackground_b");
}

} // namespace CouponRecord
