/*
 * Provides small painting helpers for widgets. The palette helpers change one role and keep the
 * rest, and pixelFont starts from the application font. paintFromCache repaints into a pixmap only
 * when size or pixel ratio changes, or when the caller has emptied the cache. truncateTail
 * attaches a paint-event filter that takes over a label's painting only when its single-line text
 * is too wide.
 */
#include "Palette.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace platform {

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(role, color);
    widget->setPalette(pal);
}

void fillBackground(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    setPaletteColor(widget, QPalette::Window, color);
}

QFont pixelFont(int px, bool bold)
{
    // Starting from the application font keeps its family and only sets size and weight.
    QFont f = QGuiApplication::font();
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void paintFromCache(QWidget *widget, QPixmap &cache, const std::function<void(QPainter &)> &draw, const QColor &ground)
{
    QPainter painter(widget);
    // A target that is not a bitmap (a picture, a document, a reader of what is drawn) gets
    // the drawing itself, with its texts, not a bitmap of it.
    if (const QPaintEngine *engine = painter.paintEngine();
        engine && engine->type() != QPaintEngine::Raster && engine->type() != QPaintEngine::OpenGL2) {
        painter.fillRect(widget->rect(), ground);
        draw(painter);
        return;
    }
    const qreal dpr = widget->devicePixelRatioF();
    const QSizeF size(widget->size());
    // The cache is rebuilt when it is empty or when its logical size or pixel ratio differs. For
    // example, a 100 by 40 widget at ratio 2 gets a 200 by 80 pixmap.
    if (cache.isNull() || cache.deviceIndependentSize() != size || cache.devicePixelRatio() != dpr) {
        cache = QPixmap((size * dpr).toSize());
        cache.setDevicePixelRatio(dpr);
        cache.fill(ground);
        QPainter p(&cache);
        draw(p);
    }
    painter.drawPixmap(0, 0, cache);
}

namespace {
class TailTruncation final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *label = static_cast<QLabel *>(watched);
        // Rich text, wrapped text, empty text and styled labels are left for QLabel to paint
        // unchanged.
        if (label->textFormat() != Qt::PlainText || label->wordWrap() || label->text().isEmpty()
            || !label->styleSheet().isEmpty())
            return false;
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        // The text's width is measured once per text and font: a label is painted far more
        // often than it changes.
        if (label->text() != m_text || label->font() != m_font) {
            m_text = label->text();
            m_font = label->font();
            m_advance = QFontMetrics(m_font).horizontalAdvance(m_text);
        }
        if (m_advance <= room.width())
            return false; // fits: the label paints itself
        const QFontMetrics metrics(label->font());
        QPainter p(label);
        p.setFont(label->font());
        // The pen uses the label's foreground role from the Active or Disabled group, matching its
        // enabled state.
        p.setPen(label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        label->foregroundRole()));
        p.drawText(room, int(label->alignment()) | Qt::TextSingleLine,
                   metrics.elidedText(label->text(), Qt::ElideRight, room.width()));
        // Returning true swallows the event, so QLabel does not then paint the full text over the
        // elided text.
        return true;
    }

private:
    QString m_text;
    QFont m_font;
    int m_advance = 0;
};
} // namespace

void truncateTail(QLabel *label)
{
    // The filter is a child of the label, so it is deleted with it.
    if (label)
        label->installEventFilter(new TailTruncation(label));
}

} // namespace platform
