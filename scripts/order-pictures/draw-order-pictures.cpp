// Draws the order screens' pictures in the brand palette: build this folder on its own
// (cmake -S scripts/order-pictures -B /tmp/art) and run it with resources/images as its argument.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QLinearGradient>
#include <QtMath>

// Paints each order-screen picture onto a transparent premultiplied canvas and saves it as a PNG
// under the folder passed as the first argument, so main sets that folder before the first save.
// Most drawers take a flag that picks between two looks of one shape, and main calls them once per
// look under different file names. The coupon and order backgrounds build one rounded card path
// and reuse it for the fill, a clipped left band and the outline. One star path serves both the
// rating pill and the star images.
static const QColor brand(120, 47, 151);
static const QColor brandLight(160, 100, 185);
static QString out;

static QImage canvas(int w, int h) { QImage i(w, h, QImage::Format_ARGB32_Premultiplied); i.fill(Qt::transparent); return i; }
static void save(const QImage &i, const char *name) { i.save(out + "/" + name + ".png"); }

// Ten points alternate between outer radius R (even k) and inner radius r (odd k), 36° apart,
// starting straight up at −90°. For example, k = 1 lies at −54° on the inner radius.
static QPainterPath star(QPointF c, double R, double r)
{
    QPainterPath p;
    for (int k = 0; k < 10; ++k) {
        double a = -M_PI / 2 + k * M_PI / 5;
        double rad = k % 2 ? r : R;
        QPointF pt(c.x() + rad * cos(a), c.y() + rad * sin(a));
        if (k == 0) p.moveTo(pt); else p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

static void tick(bool on, const char *name)
{
    QImage i = canvas(48, 48); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    if (on) {
        p.setPen(Qt::NoPen); p.setBrush(brand); p.drawEllipse(QRectF(3, 3, 42, 42));
        QPen pen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); p.setPen(pen); p.setBrush(Qt::NoBrush);
        QPainterPath t; t.moveTo(13, 25); t.lineTo(21, 33); t.lineTo(35, 16); p.drawPath(t);
    } else {
        p.setPen(QPen(QColor(190, 190, 195), 3)); p.setBrush(Qt::white); p.drawEllipse(QRectF(4, 4, 40, 40));
    }
    save(i, name);
}

static void couponBack(bool valid, const char *name)
{
    const int W = 710, H = 160;
    QImage i = canvas(W, H); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // Inset 1 px so the 2 px outline drawn later is not cut off at the canvas edge.
    QPainterPath card; card.addRoundedRect(QRectF(1, 1, W - 2, H - 2), 12, 12);
    // Notches where the stub meets the body.
    QPainterPath notch; notch.addEllipse(QPointF(220, 0), 14, 14); notch.addEllipse(QPointF(220, H), 14, 14);
    // Half-circles are bitten out of the top and bottom edges at x = 220, the same x as the stub's
    // dashed divider.
    card = card.subtracted(notch);
    QColor stub = valid ? brand : QColor(196, 196, 200);
    QColor body = valid ? QColor(255, 255, 255) : QColor(244, 244, 246);
    p.setPen(Qt::NoPen); p.setBrush(body); p.drawPath(card);
    // The stub is the card intersected with the left 220 px, so it keeps the rounded corners and
    // the notches. The plain stub brush set here is replaced by the gradient before drawing.
    QPainterPath left; left.addRect(0, 0, 220, H); p.setBrush(stub);
    // Diagonal gradient from a 15% lighter tint at the top left to the plain stub colour at the
    // bottom right.
    QLinearGradient g(0, 0, 220, H); g.setColorAt(0, stub.lighter(115)); g.setColorAt(1, stub);
    p.setBrush(g); p.drawPath(card.intersected(left));
    p.setPen(QPen(valid ? QColor(201, 202, 203) : QColor(215, 215, 218), 2)); p.setBrush(Qt::NoBrush); p.drawPath(card);
    QPen dash(valid ? QColor(201, 202, 203) : QColor(215, 215, 218), 2, Qt::DashLine); p.setPen(dash);
    // The divider stops 18 px from each edge, clear of the 14 px notches.
    p.drawLine(QPointF(220, 18), QPointF(220, H - 18));
    // A faint "paid" wing on the stub.
    p.setPen(Qt::NoPen); p.setBrush(QColor(255, 255, 255, 40));
    // White at alpha 40 lets the stub colour show through.
    QPainterPath wing; wing.moveTo(20, 130); wing.lineTo(200, 40); wing.lineTo(180, 70); wing.lineTo(60, 130); wing.closeSubpath(); p.drawPath(wing);
    save(i, name);
}

// Order row backgrounds: a white card with a coloured band on its left edge.
static void orderBack(QColor band, bool cancelled, const char *name)
{
    const int W = 710, H = 130;
    QImage i = canvas(W, H); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card; card.addRoundedRect(QRectF(1, 1, W - 2, H - 2), 10, 10);
    p.setPen(Qt::NoPen); p.setBrush(cancelled ? QColor(247, 247, 248) : Qt::white); p.drawPath(card);
    QPainterPath bandRect; bandRect.addRect(0, 0, 12, H);
    // The band is the card clipped to 12 px wide, so it follows the rounded left corners.
    // Cancelled rows replace the caller's colour with grey.
    p.setBrush(cancelled ? QColor(190, 190, 194) : band); p.drawPath(card.intersected(bandRect));
    p.setPen(QPen(QColor(221, 222, 224), 2)); p.setBrush(Qt::NoBrush); p.drawPath(card);
    // A small aircraft silhouette, faint, at the right.
    p.setPen(Qt::NoPen); p.setBrush(QColor(band.red(), band.green(), band.blue(), cancelled ? 18 : 28));
    // Side view pointing right, centred at (600, 65): fuselage, two wings mirrored about y = 65,
    // and a tail fin at the back. The brush above keeps the band's RGB even for cancelled rows,
    // only lowering alpha from 28 to 18.
    QPainterPath plane; const double x = 600, y = 65;
    plane.moveTo(x - 50, y - 4); plane.lineTo(x + 40, y - 4); plane.quadTo(x + 56, y, x + 40, y + 4); plane.lineTo(x - 50, y + 4); plane.closeSubpath();
    plane.moveTo(x - 5, y - 4); plane.lineTo(x - 30, y - 40); plane.lineTo(x - 18, y - 40); plane.lineTo(x + 15, y - 4); plane.closeSubpath();
    plane.moveTo(x - 5, y + 4); plane.lineTo(x - 30, y + 40); plane.lineTo(x - 18, y + 40); plane.lineTo(x + 15, y + 4); plane.closeSubpath();
    plane.moveTo(x - 50, y - 4); plane.lineTo(x - 62, y - 22); plane.lineTo(x - 54, y - 22); plane.lineTo(x - 40, y - 4); plane.closeSubpath();
    p.drawPath(plane);
    save(i, name);
}

static void evaluateStarList()
{
    QImage i = canvas(62, 44); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // A radius of 21 on a 42 px tall rect gives fully round ends.
    QPainterPath pill; pill.addRoundedRect(QRectF(1, 1, 60, 42), 21, 21);
    p.setPen(Qt::NoPen); p.setBrush(brand); p.drawPath(pill);
    p.setBrush(QColor(255, 205, 70)); p.drawPath(star(QPointF(31, 23), 15, 6.5));
    save(i, "evaluateStarList");
}

static void starImg(bool lit, const char *name)
{
    QImage i = canvas(60, 60); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // The star's top point reaches y = 31 − 26 = 5, and the 2 px pen adds one more pixel, so the
    // star stays inside the 60 px canvas.
    if (lit) { p.setPen(QPen(QColor(230, 160, 30), 2)); p.setBrush(QColor(255, 196, 55)); }
    else { p.setPen(QPen(QColor(200, 200, 204), 2)); p.setBrush(QColor(236, 236, 238)); }
    p.drawPath(star(QPointF(30, 31), 26, 11));
    save(i, name);
}

static void selectOption(bool on, const char *name)
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // The ring turns brand colour when on. A 16 px brand dot then sits at the centre of the 32 px
    // ring.
    p.setPen(QPen(on ? brand : QColor(190, 190, 195), 3)); p.setBrush(Qt::white); p.drawEllipse(QRectF(4, 4, 32, 32));
    if (on) { p.setPen(Qt::NoPen); p.setBrush(brand); p.drawEllipse(QRectF(12, 12, 16, 16)); }
    save(i, name);
}

static void arrow()
{
    QImage i = canvas(24, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(170, 170, 175), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Right-pointing chevron, 12 px deep and 24 px tall, stroked in grey.
    QPainterPath a; a.moveTo(6, 8); a.lineTo(18, 20); a.lineTo(6, 32); p.drawPath(a);
    save(i, "jiantou");
}

static void expand(bool open, const char *name)
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(brand, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath a;
    // open = true draws the chevron pointing up. main saves that look as legDetailClose and the
    // downward one as legDetailOpen.
    if (open) { a.moveTo(10, 25); a.lineTo(20, 15); a.lineTo(30, 25); }
    else { a.moveTo(10, 15); a.lineTo(20, 25); a.lineTo(30, 15); }
    p.drawPath(a);
    save(i, name);
}

// No orders: a clipboard with an empty list and a small aircraft.
static void noOrders()
{
    QImage i = canvas(320, 320); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(QColor(120, 47, 151, 22)); p.drawEllipse(QRectF(20, 20, 280, 280));
    QPainterPath board; board.addRoundedRect(QRectF(95, 70, 130, 170), 14, 14);
    p.setBrush(Qt::white); p.setPen(QPen(brandLight, 5)); p.drawPath(board);
    p.setBrush(brand); p.setPen(Qt::NoPen); p.drawRoundedRect(QRectF(130, 58, 60, 26), 8, 8);
    p.setPen(QPen(QColor(205, 190, 215), 8, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 4; ++k) p.drawLine(QPointF(120, 115 + k * 30), QPointF(200 - (k % 2) * 25, 115 + k * 30));
    p.setPen(Qt::NoPen); p.setBrush(brand);
    // The same three subpaths as a top-down aircraft at scale 1, centred at (225, 225) on the
    // clipboard's lower right corner.
    QPainterPath plane; const double x = 225, y = 225;
    plane.moveTo(x - 40, y + 20); plane.lineTo(x + 35, y - 25); plane.quadTo(x + 48, y - 30, x + 42, y - 17); plane.lineTo(x - 32, y + 28); plane.closeSubpath();
    plane.moveTo(x, y - 2); plane.lineTo(x - 35, y - 25); plane.lineTo(x - 25, y - 30); plane.lineTo(x + 18, y - 12); plane.closeSubpath();
    plane.moveTo(x + 2, y + 4); plane.lineTo(x + 5, y + 40); plane.lineTo(x + 14, y + 36); plane.lineTo(x + 18, y - 4); plane.closeSubpath();
    p.drawPath(plane);
    save(i, "noOrders");
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    out = QString::fromLocal8Bit(argv[1]);
    tick(true, "couponSelected"); tick(false, "couponUnselected");
    couponBack(true, "couponCellBackground"); couponBack(false, "couponCellBackground_b");
    orderBack(brand, false, "baojidingdanbei_a"); orderBack(brand, true, "baojidingdanbei_b");
    orderBack(QColor(233, 106, 72), false, "qitadingdanbei_a"); orderBack(QColor(233, 106, 72), true, "qitadingdanbei_b");
    evaluateStarList(); starImg(true, "evaluateStar_h"); starImg(false, "evaluateStar");
    selectOption(true, "evaluateSelect_h"); selectOption(false, "evaluateSelect");
    arrow(); expand(false, "legDetailOpen"); expand(true, "legDetailClose"); noOrders();
    return 0;
}
