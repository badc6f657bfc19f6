#include "VQThreePaxPriceLabel.h"

#include <QPainter>

VQThreePaxPriceLabel::VQThreePaxPriceLabel(QWidget *parent, int verticalAlignment)
    : QLabel(parent)
    , m_verticalAlignment(verticalAlignment)
{
    setTextFormat(Qt::PlainText);
}

void VQThreePaxPriceLabel::setVerticalAlignment(int alignment)
{
    m_verticalAlignment = alignment;
    update();
}

QRect VQThreePaxPriceLabel::textRectForBounds(const QRect &bounds, int numberOfLines) const
{
    const QFontMetrics fm(font());
    const int flags = int(alignment() & Qt::AlignHorizontal_Mask) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    QRect r = fm.boundingRect(bounds, flags, text());
    if (numberOfLines > 0)
        r.setHeight(std::min(r.height(), numberOfLines * fm.lineSpacing()));
    r.setHeight(std::min(r.height(), bounds.height()));
    switch (m_verticalAlignment) {
    case 0:
        r.moveTop(bounds.top());
        break;
    case 2:
        r.moveTop(bounds.top() + bounds.height() - r.height());
        break;
    default:
        r.moveTop(bounds.top() + (bounds.height() - r.height()) / 2);
        break;
    }
    return r;
}

void VQThreePaxPriceLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QRect r = textRectForBounds(contentsRect(), wordWrap() ? 0 : 1);
    const int flags = int(alignment() & Qt::AlignHorizontal_Mask) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    p.drawText(r, flags, text());
}
