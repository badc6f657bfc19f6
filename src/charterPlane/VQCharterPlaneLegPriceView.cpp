/*
 * Builds one reference-quote row, with the aircraft type in the left half and its price
 * right-aligned in the right half, and re-places both labels on every resize.
 */
#include "VQCharterPlaneLegPriceView.h"

#include "Palette.h"

namespace {
QLabel *rowLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(12);
    l->setFont(f);
    platform::setPaletteColor(l, QPalette::WindowText, Qt::black);
    return l;
}
} // namespace

VQCharterPlaneLegPriceView::VQCharterPlaneLegPriceView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCharterPlaneLegPriceView"));
    legLabel = rowLabel(this, QStringLiteral("legLabel"));
    priceLabel = rowLabel(this, QStringLiteral("priceLabel"));
    priceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void VQCharterPlaneLegPriceView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // At width 335 the left label spans x 10 to 167 and the right one x 167 to 335. Computing the
    // right width as width() - width()/2 gives any odd pixel to the right label, so the halves
    // meet.
    legLabel->setGeometry(10, 0, width() / 2 - 10, height());
    priceLabel->setGeometry(width() / 2, 0, width() - width() / 2, height());
}
