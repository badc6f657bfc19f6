#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

// Hears the coupon the member chose: the whole record, or none when no row is ticked.
class VQSelectCouponViewControllerDelegate
{
public:
    virtual ~VQSelectCouponViewControllerDelegate() = default;
    virtual void didSelectedCouponWithCouponId(const std::optional<QJsonObject> &coupon) { Q_UNUSED(coupon) }
};

// What an opener hands the coupon chooser before pushing it: itself, the id of the coupon
// chosen so far (undefined when none) and the usable coupons it holds.
class VQSelectCouponInput
{
public:
    virtual ~VQSelectCouponInput() = default;
    virtual void setCouponChoice(VQSelectCouponViewControllerDelegate *delegate, const QJsonValue &selectDicId,
                                 const QJsonArray &yuanDataArray) = 0;
};
