// The mall: the cart button, the cart's tick marks, the four category icons and the empty states.
#include "Art.h"

namespace art {

namespace {

// A shopping cart: basket, handle and two wheels.
void cartShape(Pen &p, const QRectF &r, const QColor &c, qreal width)
{
    // s maps a 48-unit design grid onto r: for the 48-wide button s is 1, and for noGoods' 180 box
    // it is 3.75, which turns a wheel radius of 3.4 into 12.75.
    const qreal s = r.width() / 48.0;
    // Every point goes through at, so the whole cart scales with r; only r's width is read, so its
    // height plays no part.
    auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * s, r.top() + y * s); };
    // The stroke width is scaled too, so noGoods' width of 3.0 becomes 11.25 pixels.
    p.stroke(c, width * s);
    QPainterPath basket;
    // The open basket path starts at the handle (4, 8) to (10, 8), runs down to the bottom edge at
    // y 31, then up to the rim at y 15 and back left to (12, 15).
    basket.moveTo(at(4, 8));
    basket.lineTo(at(10, 8));
    basket.lineTo(at(15, 31));
    basket.lineTo(at(38, 31));
    basket.lineTo(at(43, 15));
    basket.lineTo(at(12, 15));
    p.drawPath(basket);
    // The middle rail runs across the basket at y 23.
    p.drawLine(at(17, 23), at(40, 23));
    p.fill(c);
    // The wheels are filled in c after fill(c) and sit at y 38, below the basket's bottom at y 31.
    p.drawEllipse(at(18, 38), 3.4 * s, 3.4 * s);
    p.drawEllipse(at(35, 38), 3.4 * s, 3.4 * s);
}

QImage cartButton()
{
    QImage i = canvas(48, 48);
    Pen p(&i);
    cartShape(p, QRectF(0, 0, 48, 48), kBrand, 3.2);
    return i;
}

QImage tickMark(bool on)
{
    QImage i = canvas(44, 44);
    Pen p(&i);
    // The on state is a filled disc of radius 19 with a white check mark; the off state is a white
    // circle with a grey outline.
    if (on) {
        p.fill(kBrand);
        p.drawEllipse(QPointF(22, 22), 19, 19);
        p.stroke(Qt::white, 4);
        QPainterPath check;
        check.moveTo(12, 22.5);
        check.lineTo(19, 29.5);
        check.lineTo(32, 15);
        p.drawPath(check);
    } else {
        p.stroke(kGreyLine, 3);
        p.setBrush(Qt::white);
        // The 18.5 radius with a 3-pixel line puts the outer edge at about 20 from the centre,
        // inside the 44 canvas.
        p.drawEllipse(QPointF(22, 22), 18.5, 18.5);
    }
    return i;
}

// A category icon: a purple disc with a white figure drawn by fig in a 100-unit box.
QImage categoryIcon(const QColor &disc, const std::function<void(Pen &)> &fig)
{
    // The disc is 124 across, inset 4 on the 132 canvas.
    QImage i = canvas(132, 132);
    Pen p(&i);
    QLinearGradient g(0, 0, 0, 132);
    // The gradient runs from a lighter version of the disc colour at the top to the plain colour
    // at the bottom.
    g.setColorAt(0, disc.lighter(118));
    g.setColorAt(1, disc);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(4, 4, 124, 124));
    // The 16-pixel shift centres the figure's 100-unit box on the canvas, since 16 + 100 + 16 =
    // 132, so each figure draws in coordinates from 0 to 100.
    p.translate(16, 16);
    fig(p);
    return i;
}

void sailboat(Pen &p)
{
    p.fill(Qt::white);
    QPainterPath mainSail;
    mainSail.moveTo(48, 12);
    mainSail.lineTo(48, 66);
    mainSail.lineTo(16, 66);
    mainSail.closeSubpath();
    p.drawPath(mainSail);
    QPainterPath jib;
    jib.moveTo(54, 22);
    jib.quadTo(76, 44, 80, 66);
    jib.lineTo(54, 66);
    jib.closeSubpath();
    // The jib is slightly translucent white (alpha 215), so it stands apart from the opaque main
    // sail.
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawPath(jib);
    p.setBrush(Qt::white);
    QPainterPath hull;
    hull.moveTo(10, 72);
    hull.lineTo(90, 72);
    hull.lineTo(78, 86);
    hull.lineTo(22, 86);
    hull.closeSubpath();
    p.drawPath(hull);
}

void modelPlane(Pen &p)
{
    p.fill(Qt::white);
    // save and restore keep the rotation and scale to the jet alone, so the stand below is drawn
    // in the plain 100-unit box.
    p.save();
    p.translate(50, 44);
    // With y pointing down, a positive rotation turns the jet 45 degrees clockwise about (50, 44).
    p.rotate(45);
    p.scale(0.78, 0.78);
    p.drawPath(jetPath());
    p.restore();
    // the display stand
    p.drawRoundedRect(QRectF(40, 74, 20, 6), 2, 2);
    p.drawRoundedRect(QRectF(24, 80, 52, 8), 3, 3);
}

void helicopter(Pen &p)
{
    p.fill(Qt::white);
    // A thin rounded bar is drawn above the body, with a short mast below it joining the two.
    p.drawRoundedRect(QRectF(12, 18, 76, 5), 2.5, 2.5); // rotor
    p.drawRect(QRectF(47, 22, 6, 10));
    QPainterPath body;
    body.addEllipse(QRectF(22, 30, 44, 32));
    p.drawPath(body);
    p.drawRect(QRectF(60, 40, 28, 6)); // tail boom
    p.drawRoundedRect(QRectF(84, 32, 6, 18), 3, 3);
    // The skid and its two struts are stroked lines, drawn after the switch to stroke.
    p.stroke(Qt::white, 4);
    p.drawLine(QPointF(28, 74), QPointF(66, 74)); // skid
    p.drawLine(QPointF(34, 62), QPointF(34, 74));
    p.drawLine(QPointF(56, 62), QPointF(56, 74));
    // The translucent purple window lets the disc colour show through the white body.
    p.fill(QColor(120, 47, 151, 150));
    p.drawEllipse(QRectF(28, 36, 16, 14)); // window
}

void car(Pen &p)
{
    p.fill(Qt::white);
    QPainterPath body;
    body.moveTo(10, 66);
    body.lineTo(10, 52);
    body.quadTo(12, 46, 20, 45);
    body.lineTo(30, 30);
    body.quadTo(33, 26, 40, 26);
    body.lineTo(64, 26);
    body.quadTo(70, 26, 74, 31);
    body.lineTo(84, 45);
    body.quadTo(91, 46, 91, 54);
    body.lineTo(91, 66);
    body.closeSubpath();
    p.drawPath(body);
    // The translucent purple windows sit inside the white body outline.
    p.fill(QColor(120, 47, 151, 160));
    QPainterPath glass;
    glass.moveTo(33, 44);
    glass.lineTo(40, 32);
    glass.lineTo(64, 32);
    glass.lineTo(73, 44);
    glass.closeSubpath();
    p.drawPath(glass);
    // The dark tyres are drawn first and the white hubs of radius 4 after them on the same
    // centres, so the hubs show on top.
    p.fill(kBrandDark);
    p.drawEllipse(QPointF(28, 68), 10, 10);
    p.drawEllipse(QPointF(73, 68), 10, 10);
    p.fill(Qt::white);
    p.drawEllipse(QPointF(28, 68), 4, 4);
    p.drawEllipse(QPointF(73, 68), 4, 4);
}

// The cart row's picture placeholder: a bag on a pale lavender ground.
QImage rowPlaceholder()
{
    // The lavender ground is passed to canvas, so the bag is drawn over a filled background.
    QImage i = canvas(210, 210, kLavender);
    Pen p(&i);
    p.stroke(kLavenderLine, 7);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(55, 75, 100, 92), 10, 10);
    // The brush is cleared so the handle curve is only stroked; otherwise the curve would be
    // filled.
    p.setBrush(Qt::NoBrush);
    QPainterPath handle;
    handle.moveTo(82, 78);
    // The cubic ends at y 78 with its control points at y 40, so the arch rises above the bag and
    // its ends meet the bag's top edge at y 75.
    handle.cubicTo(82, 40, 128, 40, 128, 78);
    p.drawPath(handle);
    return i;
}

// No products in a category: an empty cart on a soft disc.
QImage noGoods()
{
    QImage i = canvas(320, 320);
    Pen p(&i);
    p.fill(QColor(120, 47, 151, 22));
    p.drawEllipse(QRectF(20, 20, 280, 280));
    // At s = 3.75 the cart spans from x 85 to about 231 inside the 180 box placed at (70, 70).
    cartShape(p, QRectF(70, 70, 180, 180), kBrandSoft, 3.0);
    return i;
}

} // namespace

QList<Picture> mallPictures()
{
    // The lambdas bind the bool and colour arguments, so every entry has the same no-argument draw
    // form.
    return {
        {"mallCartButton.png", cartButton},
        {"cartTick.png", [] { return tickMark(false); }},
        {"cartTickOn.png", [] { return tickMark(true); }},
        {"icon-splbDefault.png", rowPlaceholder},
        {"noGoods.png", noGoods},
        {"mallSailing.png", [] { return categoryIcon(QColor(43, 108, 176), sailboat); }},
        {"mallModel.png", [] { return categoryIcon(kBrand, modelPlane); }},
        {"mallHelicopter.png", [] { return categoryIcon(QColor(47, 133, 90), helicopter); }},
        {"mallTransfer.png", [] { return categoryIcon(QColor(221, 107, 32), car); }},
    };
}

} // namespace art
