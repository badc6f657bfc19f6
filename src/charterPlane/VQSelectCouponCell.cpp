#include "VQSelectCouponCell.h"

#include "Accessible.h"
#include "Images.h"
#include "Window.h"

namespace {
constexpr int W = platform::Window::kWidth;
// A smaller value and shorter texts leave room for the tick; a used or expired coupon's value
// stays white on its grey stub.
const VQCouponCardCell::Look kLook{8, QRect(14, 18, 96, 60), 20, 128, W - 180, QColor(170, 170, 170), QColor(Qt::white)};
} // namespace

VQSelectCouponCell::VQSelectCouponCell(QWidget *parent)
    : VQCouponCardCell(kLook, parent)
{
    setObjectName(QStringLiteral("VQSelectCouponCell"));
    selectImageView = new QLabel(this);
    selectImageView->setObjectName(QStringLiteral("selectImageView"));
    selectImageView->setGeometry(W - 48, 36, 24, 24);
    selectImageView->setScaledContents(true);
    setHighlighted(false);

    cellButton = new QPushButton(this);
    cellButton->setObjectName(QStringLiteral("cellButton"));
    cellButton->setGeometry(10, 8, W - 20, 80);
    cellButton->setFlat(true);
    cellButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    // It is what a screen reader finds of the card: checked while the coupon is ticked.
    cellButton->setCheckable(true);
    cellButton->setChecked(isHighlighted());
    connect(cellButton, &QPushButton::clicked, this, [this] { tapCell(); });
}

void VQSelectCouponCell::setHighlighted(bool ticked)
{
    selectImageView->setProperty("highlighted", ticked);
    if (cellButton)
        cellButton->setChecked(ticked);
    selectImageView->setPixmap(
        platform::imageNamed(ticked ? QStringLiteral("couponSelected") : QStringLiteral("couponUnselected"), QSize(24, 24)));
}

void VQSelectCouponCell::initViewWith(const QJsonObject &record)
{
    VQCouponCardCell::initViewWith(record);
    cellButton->setAccessibleName(
        platform::spokenText({tPriceLabel->text(), tNameLabel->text(), tContentLabel->text(), tTimeLabel->text()}));
}

bool VQSelectCouponCell::isHighlighted() const
{
    return selectImageView->property("highlighted").toBool();
}

void VQSelectCouponCell::tapCell()
{
    if (m_delegate)
        m_delegate->didTapCellWith(indexPath);
}
