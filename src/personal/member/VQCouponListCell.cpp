#include "VQCouponListCell.h"

#include "Clock.h"
#include "CouponRecord.h"
#include "Images.h"
#include "JsonText.h"
#include "Palette.h"
#include "VQMemberCardStyle.h"
#include "Window.h"

namespace {
const QColor kNameColor(51, 51, 51);
const QColor kPriceColor(120, 47, 151);
} // namespace

VQCouponListCell::VQCouponListCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCouponListCell"));
    constexpr int W = platform::Window::kWidth;
    cellBackImage = new QLabel(this);
    cellBackImage->setObjectName(QStringLiteral("cellBackImage"));
    cellBackImage->setGeometry(10, 10, W - 20, 80);
    cellBackImage->setScaledContents(true);

    tPriceLabel = VQMemberCardStyle::label(this, QStringLiteral("tPriceLabel"), QString(), QRect(20, 20, 100, 60), 24,
                                           kPriceColor);
    tPriceLabel->setAlignment(Qt::AlignCenter);
    tNameLabel = VQMemberCardStyle::label(this, QStringLiteral("tNameLabel"), QString(), QRect(130, 16, W - 150, 22),
                                          15, kNameColor);
    tContentLabel = VQMemberCardStyle::label(this, QStringLiteral("tContentLabel"), QString(),
                                             QRect(130, 40, W - 150, 20), 12, QColor(102, 102, 102));
    tTimeLabel = VQMemberCardStyle::label(this, QStringLiteral("tTimeLabel"), QString(), QRect(130, 62, W - 150, 20),
                                          12, QColor(153, 153, 153));
}

void VQCouponListCell::initViewWith(const QJsonObject &record)
{
    const QDate today = platform::Clock::instance().now().date();
    tNameLabel->setText(labelText(record.value(QStringLiteral("name"))));
    tTimeLabel->setText(CouponRecord::timeText(record, today));
    const QString image = CouponRecord::backgroundImageName(record, today);
    cellBackImage->setProperty("imageName", image);
    cellBackImage->setPixmap(platform::imageNamed(image, QSize(355, 80)));
    const bool valid = CouponRecord::state(record, today) == CouponRecord::State::Valid;
    platform::setPaletteColor(tNameLabel, QPalette::WindowText, valid ? kNameColor : QColor(Qt::lightGray));
    platform::setPaletteColor(tPriceLabel, QPalette::WindowText, valid ? kPriceColor : QColor(Qt::lightGray));
    tPriceLabel->setText(CouponRecord::priceText(record));
    tContentLabel->setText(CouponRecord::contentText(record));
}
