// Draws the pictures of the hour-card, time-sharing, enquiry and management screens in the
// brand palette: build this folder on its own (cmake -S scripts/enquiry-pictures -B /tmp/art)
// and run it with resources/images as its argument.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

// Renders each picture onto a fresh transparent canvas with antialiasing, using the three shared
// brand colours, and writes it as a PNG under the folder given as the program's argument. main
// sets that folder before any drawing call, because save builds every path from it. The drawing
// functions share no other state and can run in any order. Three pictures take their aircraft from
// one path builder that scales about a centre point.
static const QColor brand(120, 47, 151);
static const QColor brandLight(160, 100, 185);
static const QColor brandPale(205, 190, 215);
static QString out;

// Premultiplied ARGB filled with transparent, so anything left unpainted stays see-through in the
// PNG.
static QImage canvas(int w, int h) { QImage i(w, h, QImage::Format_ARGB32_Premultiplied); i.fill(Qt::transparent); return i; }
static void save(const QImage &i, const char *name) { i.save(out + "/" + name + ".png"); }

// A small aircraft seen from above, nose up-right, centred on c, scaled by s.
static QPainterPath plane(QPointF c, double s)
{
    // Three closed subpaths: a long diagonal body with a curved nose and two wings. Every
    // coordinate is an offset times s.
    QPainterPath p;
    const double x = c.x(), y = c.y();
    p.moveTo(x - 40 * s, y + 20 * s); p.lineTo(x + 35 * s, y - 25 * s); p.quadTo(x + 48 * s, y - 30 * s, x + 42 * s, y - 17 * s);
    p.lineTo(x - 32 * s, y + 28 * s); p.closeSubpath();
    p.moveTo(x, y - 2 * s); p.lineTo(x - 35 * s, y - 25 * s); p.lineTo(x - 25 * s, y - 30 * s); p.lineTo(x + 18 * s, y - 12 * s); p.closeSubpath();
    p.moveTo(x + 2 * s, y + 4 * s); p.lineTo(x + 5 * s, y + 40 * s); p.lineTo(x + 14 * s, y + 36 * s); p.lineTo(x + 18 * s, y - 4 * s); p.closeSubpath();
    return p;
}

// No hour cards: a membership card with a clock face.
static void noHourCards()
{
    QImage i = canvas(320, 320); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(QColor(120, 47, 151, 22)); p.drawEllipse(QRectF(20, 20, 280, 280));
    p.setBrush(Qt::white); p.setPen(QPen(brandLight, 5)); p.drawRoundedRect(QRectF(60, 100, 200, 126), 16, 16);
    p.setPen(Qt::NoPen); p.setBrush(brandPale); p.drawRect(QRectF(62, 126, 196, 20));
    p.setPen(QPen(brandPale, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(82, 180), QPointF(150, 180)); p.drawLine(QPointF(82, 202), QPointF(130, 202));
    p.setPen(QPen(Qt::white, 6)); p.setBrush(brand); p.drawEllipse(QPointF(225, 205), 44, 44);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    // Hands from the centre: one straight up 27 px, one down and to the right.
    p.drawLine(QPointF(225, 205), QPointF(225, 178)); p.drawLine(QPointF(225, 205), QPointF(244, 216));
    save(i, "noHourCards");
}

// No time sharing: a pie of shares with an aircraft over it.
static void noTimeShares()
{
    QImage i = canvas(320, 320); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(QColor(120, 47, 151, 22)); p.drawEllipse(QRectF(20, 20, 280, 280));
    const QRectF pie(80, 90, 150, 150);
    p.setPen(QPen(Qt::white, 5));
    // Qt angles are sixteenths of a degree, with 0 at three o'clock and positive anticlockwise.
    // This slice starts at 90° (twelve o'clock) and runs 270°, so the top-right quarter stays
    // open.
    p.setBrush(brandPale); p.drawPie(pie, 90 * 16, 270 * 16);
    // The missing quarter, 0° to 90°, is drawn in brand colour and shifted 8 px right and up so it
    // stands out from the pie.
    p.setBrush(brand); p.drawPie(pie.translated(8, -8), 0, 90 * 16);
    p.setPen(Qt::NoPen); p.setBrush(brandLight); p.drawPath(plane(QPointF(222, 232), 0.9));
    save(i, "noTimeShares");
}


// Field icons, 40 x 40, solid brand purple as the contact icons of the leg form.
static void formCompany()
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(brand);
    p.drawRoundedRect(QRectF(8, 6, 18, 30), 2, 2); p.drawRoundedRect(QRectF(24, 16, 10, 20), 2, 2);
    p.setBrush(Qt::white);
    // Window grid of 4 rows 6 px apart by 2 columns 7 px apart, each window 4 × 3. For example, r
    // = 3 and c = 1 place a window at (19, 28).
    for (int r = 0; r < 4; ++r) for (int c = 0; c < 2; ++c) p.drawRect(QRectF(12 + c * 7, 10 + r * 6, 4, 3));
    p.drawRect(QRectF(27, 21, 4, 3)); p.drawRect(QRectF(27, 27, 4, 3));
    save(i, "formCompany");
}

static void formEmail()
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(brand); p.drawRoundedRect(QRectF(5, 10, 30, 21), 3, 3);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); p.setBrush(Qt::NoBrush);
    // Envelope flap as an open V from the top corners to the middle. NoBrush keeps it stroked
    // rather than filled.
    QPainterPath v; v.moveTo(8, 13); v.lineTo(20, 23); v.lineTo(32, 13); p.drawPath(v);
    save(i, "formEmail");
}

static void formPlane()
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // At scale 0.38 the outline stays inside the 40 px canvas: x runs from 19 − 15.2 to 19 + 18.2,
    // and y from 21 − 11.4 to 21 + 15.2.
    p.setPen(Qt::NoPen); p.setBrush(brand); p.drawPath(plane(QPointF(19, 21), 0.38));
    save(i, "formPlane");
}

static void formDate()
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(brand); p.drawRoundedRect(QRectF(6, 9, 28, 26), 3, 3);
    p.drawRoundedRect(QRectF(11, 4, 4, 9), 2, 2); p.drawRoundedRect(QRectF(25, 4, 4, 9), 2, 2);
    p.setBrush(Qt::white); p.drawRect(QRectF(9, 17, 22, 15));
    p.setBrush(brand);
    for (int r = 0; r < 2; ++r) for (int c = 0; c < 3; ++c) p.drawRect(QRectF(11 + c * 7, 19 + r * 6, 4, 4));
    save(i, "formDate");
}

// The aircraft card's picture placeholder: a soft sky with the brand aircraft.
static void aircraftPlaceholder()
{
    const int W = 670, H = 520;
    QImage i = canvas(W, H); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // Vertical gradient from pale at the top to a deeper tint at the bottom. It fills the whole
    // image, so this picture is opaque, unlike the icons.
    QLinearGradient sky(0, 0, 0, H); sky.setColorAt(0, QColor(244, 238, 247)); sky.setColorAt(1, QColor(226, 214, 234));
    p.fillRect(i.rect(), sky);
    p.setPen(Qt::NoPen); p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(70, 120, 180, 50)); p.drawEllipse(QRectF(420, 330, 200, 54)); p.drawEllipse(QRectF(460, 90, 120, 36));
    // Scale 2.6 centres the aircraft at (335, 260), about 229 px across (88 × 2.6).
    p.setBrush(brand); p.drawPath(plane(QPointF(W / 2.0, H / 2.0), 2.6));
    save(i, "LOGO-new-43");
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    out = QString::fromLocal8Bit(argv[1]);
    noHourCards(); noTimeShares();
    formCompany(); formEmail(); formPlane(); formDate();
    aircraftPlaceholder();
    return 0;
}
