#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <optional>

// The `type` of member/query_coupon_list.
enum class CouponListType : int {
    Valid = 1,           // the member's valid coupons
    Invalid = 2,         // used or expired
    UsableForAmount = 3, // usable for a given order amount (charter screens)
};

// One coupon as the server sends it, and the texts every coupon row shows for it.
// `today` is the local calendar day; a coupon stays valid through its whole expDate.
namespace CouponRecord {

enum class State { Used, Valid, Expired };

// The value of key when it is text, cut as a label's text is (shownText); numbers, null and
// missing keys count as absent.
std::optional<QString> presentText(const QJsonObject &record, const QString &key);

State state(const QJsonObject &record, const QDate &today);
// "effDate至expDate有效" with "(已使用)" or "(已失效)" by state; without effDate "至expDate有效…".
QString timeText(const QJsonObject &record, const QDate &today);
// discountRate as it is, else unitCode and discountAmount, else empty.
QString priceText(const QJsonObject &record);
// The use condition and highest deduction, from minUseAmount and discountAmount.
QString contentText(const QJsonObject &record);
// "couponCellBackground" for a valid coupon, "couponCellBackground_b" otherwise.
QString backgroundImageName(const QJsonObject &record, const QDate &today);

} // namespace CouponRecord
