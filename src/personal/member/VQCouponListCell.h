#pragma once

#include "VQCouponCardCell.h"

// One coupon of the member's list: the coupon card across the row.
class VQCouponListCell final : public VQCouponCardCell
{
    Q_OBJECT
public:
    explicit VQCouponListCell(QWidget *parent = nullptr);
};
