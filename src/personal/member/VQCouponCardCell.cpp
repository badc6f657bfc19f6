/*
 * Builds a coupon card of fixed layout and fills it from one coupon record. The constructor places
 * a stretched background picture and four labels where the Look passed by the subclass puts them.
 * initViewWith then takes today's date from the platform clock and asks CouponRecord for the
 * texts, the background picture and the state, so the same record can show a different state on
 * another day. The dimmed colours kept from the Look replace the normal name and value colours
 * whenever the state is not Valid.
 */
#include "VQCouponCardCell.h"

#include "Clock.h"
#include "CouponRecord.h"
#include "Images.h"
#include "JsonText.h"
#include "Palette.h"
#include "VQMemberCardStyle.h"
#include "Window.h"

#include <QFontMetrics>

namespace {
const QColor kNameColor(51, 51, 51);
// The value reads on the valid card's purple stub.
const QColor kPriceColor(Qt::white);
} // namespace

VQCouponCardCell::VQCouponCardCell(const Look &look, QWidget *parent)
    : QWidget(parent)
    , m_dimmedName(look.dimmedName)
    , m_dimmedPrice(look.dimmedPrice)
{
    // The card spans the window width less 10 px a side: it sits at x 10, is W − 20 wide and 80
    // high.
    constexpr int W = platform::Window::kWidth;
    cellBackImage = new QLabel(this);
    cellBackImage->setObjectName(QStringLiteral("cellBackImage"));
    cellBackImage->setGeometry(10, look.top, W - 20, 80);
    cellBackImage->setScaledContents(true);

    // The value's rect and pixel size come from the Look; its white is swapped for the dimmed
    // colour in initViewWith when the coupon is not valid.
    tPriceLabel = VQMemberCardStyle::label(this, QStringLiteral("tPriceLabel"), QString(), look.price,
                                           look.pricePixelSize, kPriceColor);
    tPriceLabel->setAlignment(Qt::AlignCenter);
    const int x = look.textLeft;
    const int w = look.textWidth;
    // Name, condition and validity stack at top + 6, + 30 and + 52 in one column, so all three
    // stay inside the 80-high card.
    tNameLabel = VQMemberCardStyle::label(this, QStringLiteral("tNameLabel"), QString(), QRect(x, look.top + 6, w, 22),
                                          15, kNameColor);
    tContentLabel = VQMemberCardStyle::label(this, QStringLiteral("tContentLabel"), QString(),
                                             QRect(x, look.top + 30, w, 20), 12, QColor(102, 102, 102));
    tTimeLabel = VQMemberCardStyle::label(this, QStringLiteral("tTimeLabel"), QString(), QRect(x, look.top + 52, w, 20),
                                          12, QColor(153, 153, 153));
}

void VQCouponCardCell::initViewWith(const QJsonObject &record)
{
    const QDate today = platform::Clock::instance().now().date();
    tNameLabel->setText(labelText(record.value(QStringLiteral("name"))));
    tTimeLabel->setText(CouponRecord::timeText(record, today));
    // A used or expired coupon's period carries its state: on the narrower chooser card the
    // line takes a smaller font rather than losing that end.
    QFont timeFont = tTimeLabel->font();
    // Tries 12, 11, 10 and 9 px in turn and keeps the first size at which the text fits the
    // label's width; a line that fits at none of them is left at 9 px.
    for (int px = 12; px >= 9; --px) {
        timeFont.setPixelSize(px);
        if (QFontMetrics(timeFont).horizontalAdvance(tTimeLabel->text()) <= tTimeLabel->width())
            break;
    }
    tTimeLabel->setFont(timeFont);
    const QString image = CouponRecord::backgroundImageName(record, today);
    // The property keeps the chosen picture's name, so it can be read back without comparing
    // pixmaps.
    cellBackImage->setProperty("imageName", image);
    cellBackImage->setPixmap(platform::imageNamed(image, QSize(355, 80)));
    // Only Valid keeps the normal colours; every other state from CouponRecord takes the Look's
    // dimmed ones.
    const bool valid = CouponRecord::state(record, today) == CouponRecord::State::Valid;
    platform::setPaletteColor(tNameLabel, QPalette::WindowText, valid ? kNameColor : m_dimmedName);
    platform::setPaletteColor(tPriceLabel, QPalette::WindowText, valid ? kPriceColor : m_dimmedPrice);
    tPriceLabel->setText(CouponRecord::priceText(record));
    tContentLabel->setText(CouponRecord::contentText(record));
}
