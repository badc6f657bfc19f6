/*
 * Two rows of the charter order's price block: a plain name/value row and a coupon row that can
 * act as a button. Both place their labels in resizeEvent, with a fixed 110-point name column on
 * the left and the right-aligned value in the rest, so they follow whatever size the owner gives
 * them. The coupon row runs onTap on a mouse release only while setTakesTaps(true) is in effect
 * and a callback is set.
 */
#include "VQBaojiOrderPriceViews.h"

#include "Accessible.h"
#include "Images.h"
#include "Palette.h"

#include <QMouseEvent>

namespace {
QLabel *priceLabel(QWidget *parent, const char *name, Qt::Alignment a)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // Plain text, so a server value containing markup is shown as typed.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(a | Qt::AlignVCenter);
    QFont f = l->font();
    f.setPixelSize(13);
    l->setFont(f);
    platform::setPaletteColor(l, QPalette::WindowText, QColor(51, 51, 51));
    return l;
}
} // namespace

VQBaojiOrderEnterPriceView::VQBaojiOrderEnterPriceView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQBaojiOrderEnterPriceView"));
    tNameLabel = priceLabel(this, "tNameLabel", Qt::AlignLeft);
    tContentLabel = priceLabel(this, "tContentLabel", Qt::AlignRight);
}

void VQBaojiOrderEnterPriceView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    tNameLabel->setGeometry(0, 0, 110, height());
    tContentLabel->setGeometry(110, 0, width() - 110, height());
}

VQBaojiOrderCouponView::VQBaojiOrderCouponView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQBaojiOrderCouponView"));
    tNameLabel = priceLabel(this, "tNameLabel", Qt::AlignLeft);
    tNameLabel->setText(QStringLiteral("优惠券"));
    tCouponLabel = priceLabel(this, "tCouponLabel", Qt::AlignRight);
    platform::setPaletteColor(tCouponLabel, QPalette::WindowText, QColor(120, 47, 151));
    jiantouImageView = new QLabel(this);
    jiantouImageView->setObjectName(QStringLiteral("jiantouImageView"));
    jiantouImageView->setPixmap(platform::imageNamed(QStringLiteral("jiantou"), QSize(8, 14)).scaled(
        8, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    jiantouImageView->setAlignment(Qt::AlignCenter);
}

void VQBaojiOrderCouponView::setTakesTaps(bool takes)
{
    m_takesTaps = takes;
    // The accessible role follows the tap state, so a screen reader announces a button only when a
    // tap would do something.
    platform::setAccessibleRole(this, takes ? QAccessible::Button : QAccessible::StaticText);
}

QString VQBaojiOrderCouponView::accessibleText() const
{
    return platform::spokenText({tNameLabel->text(), tCouponLabel->text()});
}

void VQBaojiOrderCouponView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    tNameLabel->setGeometry(0, 0, 110, height());
    // While tapping is on, the value stops 14 points short of the right edge to clear the 10-point
    // arrow; e.g. at width 300 the value spans x 110 to 286 and the arrow x 290 to 300.
    const int arrow = m_takesTaps ? 14 : 0;
    tCouponLabel->setGeometry(110, 0, width() - 110 - arrow, height());
    jiantouImageView->setGeometry(width() - 10, 0, 10, height());
    jiantouImageView->setVisible(m_takesTaps);
}

void VQBaojiOrderCouponView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts as a tap only inside the row, so dragging off it cancels; the event still
    // goes on to QWidget afterwards.
    if (m_takesTaps && onTap && rect().contains(event->position().toPoint()))
        onTap();
    QWidget::mouseReleaseEvent(event);
}
