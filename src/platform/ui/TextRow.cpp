#include "TextRow.h"

#include "Accessible.h"
#include "Palette.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace platform {

namespace {
// A TableViewCell's measures: text from 15 points in, 10 kept at the right, 10 before the mark.
constexpr int kLeft = 15;
constexpr int kRight = 10;
constexpr int kSpacing = 10;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kMarkSize = 22;
const QString kDisclosure = QStringLiteral("›");

// drawText turns line breaks and tabs into spaces and reads a few marks of its own: a text with
// any of them is drawn by it, not from a layout made here.
bool drawTextReadsMarks(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == u'\x9c';
    });
}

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

// Lays text out once, where drawText(box, AlignLeft | AlignVCenter | TextSingleLine) puts it, to
// be drawn from that layout for as long as it stays the same: a row is painted more often than
// it changes (twice as a list shows it, again each time the form or the column next to it
// changes), and drawing laid-out glyphs costs a fraction of laying them out again. (A picture of
// the row would cost more to make than the row costs to draw, for the many rows painted once.)
// Returns the text's natural width.
qreal layOut(TextRow::LaidOut &line, const QString &text, const QFont &font, const QRect &box, Qt::LayoutDirection direction)
{
    QTextLayout &l = line.layout;
    l.clearLayout();
    l.setText(text);
    l.setFont(font);
    l.setCacheEnabled(true);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    l.setTextOption(option);
    l.beginLayout();
    QTextLine first = l.createLine();
    first.setLineWidth(0x01000000);
    first.setPosition(QPointF(0, 0));
    l.endLayout();
    // The line's height is its fonts' ascent and descent (a fallback font's where it shows).
    line.at = QPointF(box.x(), box.y() + (box.height() - (first.ascent() + first.descent())) / 2);
    return first.naturalTextWidth();
}

// The mark is the same on every row of a list: laid out once for the rows that show it, and let
// go with the last of them.
std::shared_ptr<const TextRow::LaidOut> markFor(const QFont &font, const QRect &box, Qt::LayoutDirection direction)
{
    struct Mark final : TextRow::LaidOut
    {
        QString fontKey;
        QRect box;
        Qt::LayoutDirection direction = Qt::LeftToRight;
    };
    static std::weak_ptr<Mark> last;
    const QString key = font.key();
    if (std::shared_ptr<Mark> mark = last.lock(); mark && mark->fontKey == key && mark->box == box && mark->direction == direction)
        return mark;
    auto mark = std::make_shared<Mark>();
    layOut(*mark, kDisclosure, font, box, direction);
    mark->fontKey = key;
    mark->box = box;
    mark->direction = direction;
    last = mark;
    return mark;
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
    forgetDrawing();
    setAccessibleName(text);
    update();
}

void TextRow::setShowsDisclosure(bool shows)
{
    if (shows == m_disclosure)
        return;
    m_disclosure = shows;
    forgetDrawing();
    update();
}

void TextRow::forgetDrawing()
{
    m_laidOutFor = QSize();
}

void TextRow::changeEvent(QEvent *event)
{
    // The pen comes from the palette at each paint; the layout depends on the font.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LayoutDirectionChange)
        forgetDrawing();
    QWidget::changeEvent(event);
}

void TextRow::paintEvent(QPaintEvent *)
{
    if (m_laidOutFor != size())
        layOutRow();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The separator: the pixels of a one-pixel line, without the pen's stroking.
    p.fillRect(kLeft, height() - 1, width() - kLeft, 1, QColor(200, 199, 204));
    if (m_hasText) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        if (m_drawnAsText) {
            p.setFont(font());
            p.drawText(m_textBox, kTextFlags, m_shown.layout.text());
        } else {
            m_shown.layout.draw(&p, m_shown.at);
        }
    }
    if (m_mark) {
        p.setPen(QColor(142, 142, 147));
        m_mark->layout.draw(&p, m_mark->at);
    }
}

void TextRow::layOutRow()
{
    m_laidOutFor = size();
    QFont markFont = font();
    markFont.setPixelSize(kMarkSize);
    // The text takes what the mark leaves.
    const int markWidth = m_disclosure ? markWidthFor(markFont) : 0;
    const int textWidth = width() - kLeft - kRight - (m_disclosure ? markWidth + kSpacing : 0);
    m_hasText = !m_text.isEmpty() && textWidth > 0;
    m_textBox = QRect(kLeft, 0, textWidth, height());
    if (m_hasText) {
        const QFontMetrics metrics(font());
        // A text that fits is drawn whole, as a label draws it; a longer one ends in "…".
        m_drawnAsText = drawTextReadsMarks(m_text);
        if (m_drawnAsText) {
            m_shown.layout.clearLayout();
            m_shown.layout.setText(metrics.horizontalAdvance(m_text) <= textWidth
                                       ? m_text
                                       : metrics.elidedText(m_text, Qt::ElideRight, textWidth));
        } else if (qRound(layOut(m_shown, m_text, font(), m_textBox, layoutDirection())) > textWidth) {
            layOut(m_shown, metrics.elidedText(m_text, Qt::ElideRight, textWidth), font(), m_textBox, layoutDirection());
        }
    }
    m_mark = m_disclosure ? markFor(markFont, QRect(kLeft + textWidth + kSpacing, 0, markWidth, height()), layoutDirection())
                          : nullptr;
}

} // namespace platform
