#include "TextRow.h"

#include "Accessible.h"
#include "Palette.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace platform {

namespace {
// A TableViewCell's measures: text from 15 points in, 10 kept at the right, 10 before the mark.
constexpr int kLeft = 15;
constexpr int kRight = 10;
constexpr int kSpacing = 10;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kMarkSize = 22;
const QString kDisclosure = QStringLiteral("›");

// The width a label takes for the mark, measured once for the font rows have.
int markWidthFor(const QFont &font)
{
    static QString measured;
    static int width = -1;
    if (const QString key = font.key(); width < 0 || key != measured) {
        measured = key;
        width = QFontMetrics(font).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft | Qt::TextExpandTabs, kDisclosure).width();
    }
    return width;
}
} // namespace

TextRow::TextRow(int textSize, QWidget *parent)
    : QWidget(parent)
{
    // The row paints all of itself white: nothing under it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f = font();
    f.setPixelSize(textSize);
    setFont(f);
    setAccessibleRole(this, QAccessible::ListItem);
}

void TextRow::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_drawn = QPixmap();
    setAccessibleName(text);
    update();
}

void TextRow::setShowsDisclosure(bool shows)
{
    if (shows == m_disclosure)
        return;
    m_disclosure = shows;
    m_drawn = QPixmap();
    update();
}

void TextRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::StyleChange || event->type() == QEvent::EnabledChange)
        m_drawn = QPixmap();
    QWidget::changeEvent(event);
}

// A row is painted more often than it changes: twice as a list shows it, again each time the
// form or the column next to it changes. It is drawn once into a picture of itself, shown until
// the row changes.
void TextRow::paintEvent(QPaintEvent *)
{
    paintFromCache(this, m_drawn, [this](QPainter &p) { drawRow(p); });
}

void TextRow::drawRow(QPainter &p) const
{
    p.setPen(QColor(200, 199, 204));
    p.drawLine(kLeft, height() - 1, width(), height() - 1);
    QFont markFont = font();
    markFont.setPixelSize(kMarkSize);
    // The text takes what the mark leaves.
    const int markWidth = m_disclosure ? markWidthFor(markFont) : 0;
    const int textWidth = width() - kLeft - kRight - (m_disclosure ? markWidth + kSpacing : 0);
    if (!m_text.isEmpty() && textWidth > 0) {
        // A text that fits is drawn whole, as a label draws it; a longer one ends in "…".
        const QFontMetrics metrics(font());
        const QString shown = metrics.horizontalAdvance(m_text) <= textWidth
                                  ? m_text
                                  : metrics.elidedText(m_text, Qt::ElideRight, textWidth);
        p.setFont(font());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(QRect(kLeft, 0, textWidth, height()), kTextFlags, shown);
    }
    if (m_disclosure) {
        p.setFont(markFont);
        p.setPen(QColor(142, 142, 147));
        p.drawText(QRect(kLeft + textWidth + kSpacing, 0, markWidth, height()), kTextFlags, kDisclosure);
    }
}

} // namespace platform
