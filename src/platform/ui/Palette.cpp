#include "Palette.h"

#include <QGuiApplication>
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
    QFont f = QGuiApplication::font();
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void paintFromCache(QWidget *widget, QPixmap &cache, const std::function<void(QPainter &)> &draw, const QColor &ground)
{
    const qreal dpr = widget->devicePixelRatioF();
    const QSizeF size(widget->size());
    if (cache.isNull() || cache.deviceIndependentSize() != size || cache.devicePixelRatio() != dpr) {
        cache = QPixmap((size * dpr).toSize());
        cache.setDevicePixelRatio(dpr);
        cache.fill(ground);
        QPainter p(&cache);
        draw(p);
    }
    QPainter(widget).drawPixmap(0, 0, cache);
}

} // namespace platform
