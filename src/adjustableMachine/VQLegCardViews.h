#pragma once

#include <QColor>
#include <QFont>
#include <QJsonObject>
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

// The head of a leg card, alike on the leg detail and the leg order detail: the aircraft
// picture, the date and aircraft-type line below it and the route block. The two screens
// derive from it, so the outlets keep their names.
struct LegCardHead
{
    QLabel *planeTypeImageView = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *planeTypeLabel = nullptr;
    QLabel *startTimeLabel = nullptr;
    QLabel *desTimeLabel = nullptr;
    QLabel *startCityLabel = nullptr;
    QLabel *desCityLabel = nullptr;
    QLabel *startAirportLabel = nullptr;
    QLabel *desAirportLabel = nullptr;
    QLabel *startContryLabel = nullptr;
    QLabel *desContryLabel = nullptr;
    QLabel *durationLabel = nullptr;

    // Builds the head on a card as wide as the screen less 20, under a picture of that height.
    void buildLegCardHead(QWidget *card, int pictureHeight);
    // The texts of a leg, from an EmptyLegRecord or a leg order (the same keys).
    void fillLegCardHead(const QJsonObject &leg);
};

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
