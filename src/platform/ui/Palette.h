#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include <functional>

class QLabel;
class QPainter;
class QPixmap;
class QWidget;

namespace platform {

// Sets one colour of the widget's palette and keeps the others.
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);
// Paints the widget's whole area in one colour, as a view's background colour does.
void fillBackground(QWidget *widget, const QColor &color);
// The application's font at a pixel size, as a screen's system font of that size.
QFont pixelFont(int px, bool bold = false);
// Paints the widget from a picture of itself kept in cache: draw paints it anew (on ground)
// when the cache is empty or the widget's size or pixel ratio changed. For widgets painted
// again and again unchanged; the owner clears the cache when what it shows changes. A target
// that is not a bitmap (a picture, a document) gets the drawing itself.
void paintFromCache(QWidget *widget, QPixmap &cache, const std::function<void(QPainter &)> &draw,
                    const QColor &ground = Qt::white);

// A one-line label whose text is wider than the label ends in "…", as a phone's label does,
// instead of being cut off; its text() stays whole. For plain-text labels without a style sheet.
void truncateTail(QLabel *label);

} // namespace platform
