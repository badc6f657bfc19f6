#pragma once

#include <QFont>
#include <QPalette>

class QColor;
class QWidget;

namespace platform {

// Sets one colour of the widget's palette and keeps the others.
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);
// Paints the widget's whole area in one colour, as a view's background colour does.
void fillBackground(QWidget *widget, const QColor &color);
// The application's font at a pixel size, as a screen's system font of that size.
QFont pixelFont(int px, bool bold = false);

} // namespace platform
