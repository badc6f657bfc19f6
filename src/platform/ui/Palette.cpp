#include "Palette.h"

#include <QGuiApplication>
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

} // namespace platform
