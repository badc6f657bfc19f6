#include "VQSelectCouponCell.h"

#include "Clock.h"
#include "CouponRecord.h"
#include "Images.h"
#include "JsonText.h"
#include "Palette.h"
#include "VQMemberCardStyle.h"
#include "Window.h"

namespace {
const QColor kNameColor(51, 51, 51);
const QColor kDimmed(170, 170, 170);
} // namespace

VQSelectCouponCell::VQSelectCouponCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQSelectCouponCell"));
    constexpr int W = platform::Window::kWidth;
    cellBackImage = new QLabel(this);
    cellBackImage->setObjectName(QStringLiteral("cellBackImage"));
    cellBackImage->setGeometry(10, 8, W - 20, 80);
    cellBackImage->setScaledContents(true);

    tPriceLabel = VQMemberCardStyle::label(this, QStringLiteral("tPriceLabel"), QString(), QRect(14, 18, 96, 60), 20,
                                           Qt::white);
    tPriceLabel->setAlignment(Qt::AlignCenter);
    tNameLabel = VQMemberCardStyle::label(this, QStringLiteral("tNameLabel"), QString(), QRect(128, 14, W - 180, 22),
                                          15, kNameColor);
    tContentLabel = VQMemberCardStyle::label(this, QStringLiteral("tContentLabel"), QString(),
                                             QRect(128, 38, W - 180, 20), 12, QColor(102, 102, 102));
    tTimeLabel = VQMemberCardStyle::label(this, QStringLiteral("tTimeLabel"), QString(), QRect(128, 60, W - 180, 20),
                                          12, QColor(153, 153, 153));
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
    connect(cellButton, &QPushButton::clicked, this, [this] { tapCell(); });
}

void VQSelectCouponCell::setHighlighted(bool ticked)
{
    selectImageView->setProperty("highlighted", ticked);
    selectImageView->setPixmap(
        platform::imageNamed(ticked ? QStringLiteral("couponSelected") : QStringLiteral("couponUnselected"), QSize(24, 24)));
}

bool VQSelectCouponCell::isHighlighted() const
{
    return selectImageView->property("highlighted").toBool();
}

void VQSelectCouponCell::initViewWith(const QJsonObject &record)
{
    const QDate today = platform::Clock::instance().now().date();
    tNameLabel->setText(labelText(record.value(QStringLiteral("name"))));
    tTimeLabel->setText(CouponRecord::timeText(record, today));
    const QString image = CouponRecord::backgroundImageName(record, today);
    cellBackImage->setProperty("imageName", image);
    cellBackImage->setPixmap(platform::imageNamed(image, QSize(355, 80)));
    const bool valid = CouponRecord::state(record, today) == CouponRecord::State::Valid;
    platform::setPaletteColor(tNameLabel, QPalette::WindowText, valid ? kNameColor : kDimmed);
    // The value sits on the card's coloured stub.
    platform::setPaletteColor(tPriceLabel, QPalette::WindowText, Qt::white);
    tPriceLabel->setText(CouponRecord::priceText(record));
    tContentLabel->setText(CouponRecord::contentText(record));
}

void VQSelectCouponCell::tapCell()
{
    if (m_delegate)
        m_delegate->didTapCellWith(indexPath);
}
