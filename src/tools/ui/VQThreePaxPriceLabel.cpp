/*
 * A plain-text label that paints its own text, placing the text block in its contents rectangle by
 * m_verticalAlignment (0 top, 2 bottom, any other value centred), and optionally keeping bracketed
 * parts on one line. With no cache background set, each paint draws straight onto the widget. With
 * one set, the text is drawn into a pixmap filled with that colour and redrawn only when size,
 * pixel ratio, contents rectangle, text, font, colour or layout flags change. Centred, wrapped,
 * left-to-right text uses one QTextLayout for both measuring and drawing; everything else measures
 * with QFontMetrics and draws with QPainter::drawText.
 */
#include "VQThreePaxPriceLabel.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <vector>

VQThreePaxPriceLabel::VQThreePaxPriceLabel(QWidget *parent, int verticalAlignment)
    : QLabel(parent)
    , m_verticalAlignment(verticalAlignment)
{
    // Plain text means text() is shown as characters and never read as markup.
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
    // Only the horizontal bits of alignment are passed on; vertical placement is done afterwards
    // by placed.
    const int flags = int(alignment() & Qt::AlignHorizontal_Mask) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    QRect r = fm.boundingRect(bounds, flags, laidOutText());
    if (numberOfLines > 0)
        r.setHeight(std::min(r.height(), numberOfLines * fm.lineSpacing()));
    return placed(r, bounds, m_verticalAlignment);
}

QRect VQThreePaxPriceLabel::placed(QRect r, const QRect &bounds, int verticalAlignment)
{
    // The block is never taller than the bounds. For 40-pixel bounds at top 10 and a 24-pixel
    // block, bottom alignment puts its top at 26 and centring puts it at 18.
    r.setHeight(std::min(r.height(), bounds.height()));
    switch (verticalAlignment) {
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

void VQThreePaxPriceLabel::setCachedBackground(const QColor &background)
{
    m_cacheBackground = background;
    // The background is not part of the cache key checked in cachedPicture, so the pixmap must be
    // dropped here to repaint on the new colour.
    m_cache = QPixmap();
    update();
}

void VQThreePaxPriceLabel::drawText(QPainter &p) const
{
    p.setPen(palette().color(QPalette::WindowText));
    // Unwrapped text is limited to one line's height; wrapped text keeps its full measure, limited
    // only by the bounds in placed.
    const QRect r = textRectForBounds(contentsRect(), wordWrap() ? 0 : 1);
    const int flags = int(alignment() & Qt::AlignHorizontal_Mask) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    p.drawText(r, flags, laidOutText());
}

bool VQThreePaxPriceLabel::drawWrappedOnce(QPainter &p) const
{
    // Only centred, wrapped, left-to-right text takes this path, because drawWrapped centres each
    // line by its own width from the left. Every other case returns false, and the caller falls
    // back to drawText.
    if (!wordWrap() || (alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter || layoutDirection() != Qt::LeftToRight)
        return false;
    // The same lines, place and cut as textRectForBounds and drawText give, from one layout
    // instead of two (measuring, then drawing).
    QTextLayout layout(laidOutText(), font());
    const Wrapped wrapped = layOutWrapped(layout, contentsRect(), m_verticalAlignment);
    p.save();
    p.setPen(palette().color(QPalette::WindowText));
    drawWrapped(p, layout, wrapped);
    p.restore();
    return true;
}

void VQThreePaxPriceLabel::drawWrapped(QPainter &p, const QTextLayout &layout, const Wrapped &wrapped, QPoint offset)
{
    // offset shifts the whole block, for drawing at a place other than the label's own origin.
    const QRect box = wrapped.box.translated(offset);
    // The clip is set only when the last drawn line overflows the box, so that line is cut at the
    // box edge.
    if (wrapped.cut) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    for (int i = 0; i < wrapped.drawn; ++i) {
        const QTextLine line = layout.lineAt(i);
        // Each line is centred in the box by its own advance; its vertical position was already
        // set in layOutWrapped.
        line.draw(&p, QPointF(box.x() + (box.width() - line.horizontalAdvance()) / 2, box.y()));
    }
    if (wrapped.cut)
        p.restore();
}

VQThreePaxPriceLabel::Wrapped VQThreePaxPriceLabel::layOutWrapped(QTextLayout &layout, const QRect &bounds,
                                                                   int verticalAlignment)
{
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    layout.setCacheEnabled(true); // shaped once, for the measure and the drawing
    // Lines as drawText stacks them: each at a whole pixel, the font's leading between them.
    const qreal leading = QFontMetricsF(layout.font()).leading();
    // Starting at minus the leading puts the first line at 0, and each line top is then rounded up
    // to a whole pixel. With leading 1 and line height 15.5, the first line gets top 0 and bottom
    // 15.5, and the second gets top ceil(16.5) = 17 and bottom 32.5.
    qreal height = -leading, width = 0;
    std::vector<qreal> bottoms;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(bounds.width());
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        bottoms.push_back(height);
    }
    layout.endLayout();
    Wrapped out;
    // The box takes the widest line's width, centred horizontally, and the stack's height. It is
    // rounded out to whole pixels, then cut and placed vertically by placed.
    out.box = placed(QRectF(bounds.x() + (bounds.width() - width) / 2, bounds.y(), width, height).toAlignedRect(), bounds,
                     verticalAlignment);
    // A line counts while the line before it ends inside the box, so the first line always counts,
    // and a line that starts inside but ends outside is the last drawn. With bottoms 15.5, 32.5
    // and 49.5 in a 40-pixel box, all 3 are drawn.
    while (out.drawn < int(bottoms.size()) && (out.drawn == 0 || bottoms[size_t(out.drawn - 1)] < out.box.height()))
        ++out.drawn;
    // In that example the last bottom, 49.5, exceeds 40, so cut is true and the third line is
    // clipped.
    out.cut = out.drawn > 0 && bottoms[size_t(out.drawn - 1)] > out.box.height();
    return out;
}

void VQThreePaxPriceLabel::setKeepsBracketsWhole(bool keeps)
{
    m_keepBrackets = keeps;
    // Joiners change the laid-out text, so the cached picture is redrawn.
    m_cache = QPixmap();
    update();
}

QStringList VQThreePaxPriceLabel::shownLines() const
{
    const QString t = laidOutText();
    // Without wrapping the whole text is a single line, returned as text() with no joiners added.
    if (!wordWrap())
        return {text()};
    QTextLayout layout(t, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(contentsRect().width());
        // Joiners are removed and edge spaces trimmed, so each entry reads as its line appears on
        // screen.
        lines.append(t.mid(line.textStart(), line.textLength()).remove(QChar(0x2060)).trimmed());
    }
    layout.endLayout();
    return lines;
}

QString VQThreePaxPriceLabel::laidOutText() const
{
    const QString t = text();
    return m_keepBrackets ? bracketsKeptWhole(t) : t;
}

QString VQThreePaxPriceLabel::bracketsKeptWhole(const QString &t)
{
    // Text with no opening bracket comes back unchanged.
    if (!t.contains(QLatin1Char('(')))
        return t;
    // A word joiner (U+2060, drawn as nothing) between the characters of a bracketed part
    // forbids a line break there.
    QString out;
    out.reserve(t.size() * 2);
    int depth = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Inside brackets a joiner goes before every character, including the closing one, but
        // never before a low surrogate, so pairs stay whole. "a(bc)d" becomes a ( J b J c J ) d. A
        // stray ")" at depth 0 is ignored, and an unclosed "(" joins everything to the end.
        if (depth > 0 && !out.isEmpty() && !c.isLowSurrogate())
            out.append(QChar(0x2060));
        out.append(c);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
    }
    return out;
}

void VQThreePaxPriceLabel::setDrawnByParent(bool drawn)
{
    m_drawnByParent = drawn;
    update();
}

const QPixmap &VQThreePaxPriceLabel::cachedPicture()
{
    const qreal dpr = devicePixelRatioF();
    const QColor color = palette().color(QPalette::WindowText);
    // Alignment, wrap (0x10000), kept brackets (0x20000) and vertical alignment from bit 20 are
    // packed into one value compared as part of the cache key.
    const int flags = int(alignment()) | (wordWrap() ? 0x10000 : 0) | (m_verticalAlignment << 20) | (m_keepBrackets ? 0x20000 : 0);
    if (m_cache.isNull() || m_cache.deviceIndependentSize() != QSizeF(size()) || m_cache.devicePixelRatio() != dpr
        || m_cacheContents != contentsRect() || m_cacheText != text() || m_cacheFont != font() || m_cacheColor != color || m_cacheFlags != flags) {
        // Sized in device pixels and marked with the ratio, the pixmap draws sharp at the widget's
        // size.
        m_cache = QPixmap(size() * dpr);
        m_cache.setDevicePixelRatio(dpr);
        m_cache.fill(m_cacheBackground);
        QPainter cache(&m_cache);
        cache.setFont(font());
        if (!drawWrappedOnce(cache))
            drawText(cache);
        // The key is stored after drawing. The raw text() is kept because the bracket setting is
        // already covered by the flags.
        m_cacheText = text();
        m_cacheContents = contentsRect();
        m_cacheFont = font();
        m_cacheColor = color;
        m_cacheFlags = flags;
    }
    return m_cache;
}

void VQThreePaxPriceLabel::paintEvent(QPaintEvent *)
{
    // An invalid background (the default) means no cache: the text is drawn straight onto the
    // widget.
    if (!m_cacheBackground.isValid()) {
        QPainter p(this);
        drawText(p);
        return;
    }
    // A label marked as drawn by its parent paints nothing here.
    if (m_drawnByParent)
        return;
    QPainter(this).drawPixmap(0, 0, cachedPicture());
}
