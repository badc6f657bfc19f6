#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRectF>
#include <QString>

class QPainter;

// Colours and small builders shared by the special-price leg screens.
namespace VQLegCardViews {

inline QColor accent() { return QColor(120, 47, 151); }
inline QColor greyed() { return QColor(238, 239, 240); }
inline QColor cardBorder() { return QColor(201, 202, 203); }
inline QColor soldOrange() { return QColor(232, 123, 91); }

// A plain-text label at a fixed place.
QLabel *label(QWidget *parent, const char *objectName, const QRect &geometry, int pixelSize,
              const QColor &colour = QColor(51, 51, 51), bool bold = false,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// The card frame: white, corner radius 5, a hairline border in the given colour.
void frame(QWidget *card, const QColor &border = cardBorder());

// A framed action button: accent border and title while enabled; greyed (border and title in
// the disabled grey, not tappable) otherwise.
void styleButton(QPushButton *button, bool greyedOut);
bool isGreyed(const QPushButton *button);

// A plain background colour (separators).
void fill(QWidget *view, const QColor &colour);

// The route block of a leg (times, cities, airports, countries and the duration between
// them), laid out at top in the given width. Labels carry the names the screens use.
struct Route
{
    QLabel *startTime;
    QLabel *desTime;
    QLabel *startCity;
    QLabel *desCity;
    QLabel *startAirport;
    QLabel *desAirport;
    QLabel *startCountry;
    QLabel *desCountry;
    QLabel *duration;
};
// Height of the block made by route().
constexpr int kRouteHeight = 86;
Route route(QWidget *parent, int x, int top, int width, const QStringList &names);

// One text of a card drawn by its owner instead of a label: where it goes and how it looks.
struct TextStyle
{
    QRect frame;
    int pixelSize;
    QColor colour;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QFont font(const QFont &base) const;
};

// The nine places of the route block (in the order of Route's members) and the line between
// the two ends; the same whether the block is made of labels or drawn.
struct RouteFrames
{
    TextStyle text[9];
    QRect line;
};
RouteFrames routeFrames(int x, int top, int width);

// Draws the dashed line with the small aircraft in the middle of rect.
void paintRouteLine(QPainter &p, const QRectF &rect);
// Draws a card frame (white, corner radius 5, a hairline border) over rect.
void paintFrame(QPainter &p, const QRectF &rect, const QColor &border = cardBorder());

} // namespace VQLegCardViews
