#include "VQCouponListCell.h"

#include "Window.h"

namespace {
// A used or expired coupon's name and value in the standard light grey.
const VQCouponCardCell::Look kLook{10, QRect(20, 20, 100, 60), 24, 130, platform::Window::kWidth - 150,
                                   QColor(Qt::lightGray), QColor(Qt::lightGray)};
} // namespace

VQCouponListCell::VQCouponListCell(QWidget *parent)
    : VQCouponCardCell(kLook, parent)
{
    setObjectName(QStringLiteral("VQCouponListCell"));
}
