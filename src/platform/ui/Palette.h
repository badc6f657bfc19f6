#pragma once

#include <QPalette>

class QColor;
class QWidget;

namespace platform {

// Sets one colour of the widget's palette and keeps the others.
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);
// Paints the widget's whole area in one colour, as a view's background colour does.
void fillBackground(QWidget *widget, const QColor &color);

} // namespace platform
