#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>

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

} // namespace VQLegCardViews
