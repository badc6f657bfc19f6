// The pictures of the home page, the member screens, the launch and the comparison of aircraft
// for sale: product and row icons, empty states, the sky scenes and the application's mark.
#include "Art.h"

namespace art {

namespace {

// ---------------------------------------------------------------------------------------
// Product icons: a brand disc with a white picture, 60 x 60.

using Glyph = std::function<void(Pen &)>;

// Draws a disc of radius 29 centred at 30, leaving a 1-pixel margin on the 60-pixel canvas. The
// gradient spans y 1 to 59, exactly the disc. The glyph then draws on the same painter, which
// still has no pen and the gradient brush, so each glyph sets its own pen or brush first.
QImage productIcon(const Glyph &glyph)
{
    QImage image = canvas(60, 60);
    Pen p(&image);
    QLinearGradient g(0, 1, 0, 59);
    g.setColorAt(0, QColor(150, 82, 180));
    g.setColorAt(1, QColor(104, 36, 134));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(30, 30), 29, 29);
    glyph(p);
    return image;
}

// A white disc carrying an outlined percent sign: two rings offset 2.6 diagonally and a slash
// between them. stroke leaves no brush, so the rings stay hollow.
void percentBadge(Pen &p, const QPointF &c)
{
    p.fill(Qt::white);
    p.drawEllipse(c, 8.5, 8.5);
    p.stroke(kBrand, 1.6);
    p.drawEllipse(QPointF(c.x() - 2.6, c.y() - 2.6), 1.4, 1.4);
    p.drawEllipse(QPointF(c.x() + 2.6, c.y() + 2.6), 1.4, 1.4);
    p.drawLine(QPointF(c.x() + 3.2, c.y() - 3.6), QPointF(c.x() - 3.2, c.y() + 3.6));
}

// A white disc carrying a currency sign. Two diagonals meet at c.y - 0.5, a stem runs down from
// there, and two bars cross it.
void yuanBadge(Pen &p, const QPointF &c)
{
    p.fill(Qt::white);
    p.drawEllipse(c, 9, 9);
    p.stroke(kBrand, 1.7);
    p.drawLine(QPointF(c.x() - 3.6, c.y() - 5), QPointF(c.x(), c.y() - 0.5));
    p.drawLine(QPointF(c.x() + 3.6, c.y() - 5), QPointF(c.x(), c.y() - 0.5));
    p.drawLine(QPointF(c.x(), c.y() - 0.5), QPointF(c.x(), c.y() + 5.5));
    p.drawLine(QPointF(c.x() - 3.4, c.y() + 0.8), QPointF(c.x() + 3.4, c.y() + 0.8));
    p.drawLine(QPointF(c.x() - 3.4, c.y() + 3.4), QPointF(c.x() + 3.4, c.y() + 3.4));
}

QImage planeCharter()
{
    // The jet is 38 units long, 0.38 of the 100-unit path, with heading 45 so the nose points to
    // the upper right.
    return productIcon([](Pen &p) {
        p.fill(Qt::white);
        p.drawPath(jet(QPointF(30, 30), 38, 45));
    });
}

QImage tejiahangduan()
{
    return productIcon([](Pen &p) {
        // Qt measures dash patterns in pen widths. With width 2.2 this gives dots of about 2.6
        // pixels with gaps of about 5.3 pixels.
        QPen dash(Qt::white, 2.2, Qt::CustomDashLine, Qt::RoundCap);
        dash.setDashPattern({1.2, 2.4});
        p.setPen(dash);
        p.setBrush(Qt::NoBrush);
        QPainterPath route;
        route.moveTo(14, 44);
        route.cubicTo(16, 26, 28, 18, 38, 18);
        p.drawPath(route);
        p.fill(Qt::white);
        p.drawEllipse(QPointF(14, 44), 3, 3);
        // A small jet at the route's end point (38, 18), nudged right, heading 80, so nearly level
        // and flying right.
        p.drawPath(jet(QPointF(41, 18), 20, 80));
        percentBadge(p, QPointF(40, 40));
    });
}

QImage planeHosting()
{
    return productIcon([](Pen &p) {
        // The shield outline: a flat top with sloping shoulders, straight sides, and two curves
        // meeting at a point at y 48.5.
        QPainterPath shield;
        shield.moveTo(30, 12);
        shield.lineTo(45, 17.5);
        shield.lineTo(45, 28);
        shield.cubicTo(45, 38.5, 38, 45, 30, 48.5);
        shield.cubicTo(22, 45, 15, 38.5, 15, 28);
        shield.lineTo(15, 17.5);
        shield.closeSubpath();
        p.stroke(Qt::white, 2.6);
        p.drawPath(shield);
        p.fill(Qt::white);
        p.drawPath(jet(QPointF(30, 30), 21, 0));
    });
}

// Both hands start at c. The upright hand is 0.62 r long and the other 0.45 r; with r 6.5 the
// upright hand is about 4 units.
void clockFace(Pen &p, const QPointF &c, qreal r, qreal width)
{
    p.stroke(Qt::white, width);
    p.drawEllipse(c, r, r);
    p.drawLine(c, QPointF(c.x(), c.y() - r * 0.62));
    p.drawLine(c, QPointF(c.x() + r * 0.45, c.y() + r * 0.2));
}

QImage hourCard()
{
    return productIcon([](Pen &p) {
        p.stroke(Qt::white, 2.6);
        p.drawRoundedRect(QRectF(12, 18.5, 36, 24), 4, 4);
        clockFace(p, QPointF(23.5, 30.5), 6.5, 2.2);
        // clockFace left the pen at width 2.2, so the card's lines need width 2.6 set again.
        p.stroke(Qt::white, 2.6);
        p.drawLine(QPointF(34, 26.5), QPointF(42, 26.5));
        p.drawLine(QPointF(34, 33.5), QPointF(39, 33.5));
    });
}

QImage planeTrading()
{
    return productIcon([](Pen &p) {
        p.fill(Qt::white);
        p.drawPath(jet(QPointF(26, 27), 32, 45));
        yuanBadge(p, QPointF(40.5, 40.5));
    });
}

QImage timeShareing()
{
    return productIcon([](Pen &p) {
        const QPointF c(30, 30);
        // In Qt, arcTo angles start at three o'clock and run counter-clockwise. Start 90 with
        // sweep -90 fills the twelve-to-three quarter. Start 0 with sweep -90 fills the
        // three-to-six quarter, at lower alpha.
        const QRectF box(c.x() - 14, c.y() - 14, 28, 28);
        p.fill(Qt::white);
        QPainterPath a;
        a.moveTo(c);
        a.arcTo(box, 90, -90);
        a.closeSubpath();
        p.drawPath(a);
        p.fill(QColor(255, 255, 255, 120));
        QPainterPath b;
        b.moveTo(c);
        b.arcTo(box, 0, -90);
        b.closeSubpath();
        p.drawPath(b);
        p.stroke(Qt::white, 2.6);
        // The ring's inner edge is at 15.5 - 1.3 = 14.2, just outside the slices' radius of 14,
        // which leaves a hairline gap.
        p.drawEllipse(c, 15.5, 15.5);
    });
}

QImage wanrentiyan()
{
    return productIcon([](Pen &p) {
        p.fill(QColor(255, 255, 255, 170));
        // The two side figures are drawn first at alpha 170. The larger centre figure is opaque
        // and drawn last, so it covers where they overlap.
        p.drawPath(person(QPointF(19, 25), 0.8));
        p.drawPath(person(QPointF(41, 25), 0.8));
        p.fill(Qt::white);
        p.drawPath(person(QPointF(30, 22), 1.05));
    });
}

QImage lumoraIcon()
{
    return productIcon([](Pen &p) {
        QPainterPath bag;
        bag.moveTo(18, 24);
        bag.lineTo(42, 24);
        bag.lineTo(44, 45);
        bag.quadTo(44, 46.5, 42.5, 46.5);
        bag.lineTo(17.5, 46.5);
        bag.quadTo(16, 46.5, 16, 45);
        bag.closeSubpath();
        p.fill(Qt::white);
        p.drawPath(bag);
        p.stroke(Qt::white, 2.4);
        // drawArc takes angles in sixteenths of a degree. 0 to 180 * 16 draws the upper half of
        // the ellipse, the handle, whose ends reach y 22 just above the bag's top edge.
        p.drawArc(QRectF(24, 14, 12, 16), 0, 180 * 16);
        // The two eyelets and the star are drawn in the brand colour over the white bag, so they
        // read as cut-outs.
        p.fill(kBrand);
        p.drawEllipse(QPointF(24, 29), 1.6, 1.6);
        p.drawEllipse(QPointF(36, 29), 1.6, 1.6);
        p.drawPath(star(QPointF(30, 37.5), 4.6, 2));
    });
}

QImage sailing()
{
    return productIcon([](Pen &p) {
        p.fill(Qt::white);
        QPainterPath big;
        big.moveTo(31, 12);
        big.lineTo(31, 38);
        big.lineTo(45, 38);
        big.closeSubpath();
        p.drawPath(big);
        QPainterPath small;
        small.moveTo(28, 18);
        small.lineTo(28, 38);
        small.lineTo(17, 38);
        small.closeSubpath();
        p.drawPath(small);
        QPainterPath hull;
        hull.moveTo(13, 41);
        hull.lineTo(47, 41);
        hull.lineTo(42, 47.5);
        hull.lineTo(18, 47.5);
        hull.closeSubpath();
        p.drawPath(hull);
    });
}

QImage buyOverBack()
{
    return productIcon([](Pen &p) {
        QPainterPath house;
        house.moveTo(30, 14);
        house.lineTo(46, 28);
        house.lineTo(42, 28);
        house.lineTo(42, 45);
        house.lineTo(18, 45);
        house.lineTo(18, 28);
        house.lineTo(14, 28);
        house.closeSubpath();
        p.fill(Qt::white);
        p.drawPath(house);
        p.fill(kBrand);
        // The door's bottom, 33 + 12 = 45, sits on the house's base line.
        p.drawRoundedRect(QRectF(26.5, 33, 7, 12), 1.5, 1.5);
    });
}

QImage buyOverOeder()
{
    return productIcon([](Pen &p) {
        p.fill(Qt::white);
        p.drawRoundedRect(QRectF(17, 15, 26, 32), 3, 3);
        p.fill(QColor(214, 190, 226));
        p.drawRoundedRect(QRectF(24, 12, 12, 6), 2, 2);
        p.stroke(kBrand, 2.2);
        // Three rows 6.5 apart, at y 25, 31.5 and 38. Each row has a short bullet stroke and a
        // longer text line.
        for (int i = 0; i < 3; ++i) {
            p.drawLine(QPointF(22.5, 25 + i * 6.5), QPointF(24, 25 + i * 6.5));
            p.drawLine(QPointF(27.5, 25 + i * 6.5), QPointF(37.5, 25 + i * 6.5));
        }
    });
}

// ---------------------------------------------------------------------------------------
// Navigation bar pictures: brand lines on the white bar, 44 x 44.

QImage backs()
{
    QImage image = canvas(44, 44);
    Pen p(&image);
    p.stroke(kBrand, 2.4);
    // A left chevron whose point lies at x 14, centred on y 22.
    p.drawPolyline(QPolygonF({QPointF(23, 13), QPointF(14, 22), QPointF(23, 31)}));
    return image;
}

QImage personals()
{
    QImage image = canvas(44, 44);
    Pen p(&image);
    p.stroke(kBrand, 2);
    p.drawEllipse(QPointF(22, 17), 5, 5);
    QPainterPath shoulders;
    shoulders.moveTo(12.5, 32);
    shoulders.cubicTo(12.5, 24.5, 31.5, 24.5, 31.5, 32);
    p.drawPath(shoulders);
    return image;
}

// The activity list ("发现"): a compass. A diamond needle, half solid, so that it never
// reads as a crossed-out circle.
QImage founds()
{
    QImage image = canvas(44, 44);
    Pen p(&image);
    const QPointF c(22, 22);
    p.stroke(kBrand, 2);
    p.drawEllipse(c, 11, 11);
    // The needle halves are built pointing up and down about the origin, then turned 45 degrees
    // about the compass centre. This transform stays on the painter to the end, so the centre dot
    // is drawn at (0, 0).
    p.translate(c);
    p.rotate(45);
    QPainterPath north;
    north.moveTo(0, -8.5);
    north.lineTo(3.4, 0);
    north.lineTo(-3.4, 0);
    north.closeSubpath();
    QPainterPath south;
    south.moveTo(0, 8.5);
    south.lineTo(3.4, 0);
    south.lineTo(-3.4, 0);
    south.closeSubpath();
    p.fill(kBrand);
    p.drawPath(north);
    // The south half is paler than the north half, which gives the half-solid needle.
    p.fill(QColor(200, 170, 216));
    p.drawPath(south);
    p.fill(Qt::white);
    p.drawEllipse(QPointF(0, 0), 1.3, 1.3);
    return image;
}

QImage shareToApp()
{
    QImage image = canvas(44, 44);
    Pen p(&image);
    p.stroke(kBrand, 2);
    // An open path: two short stubs at y 19.5 leave the tray's top open between x 17 and 27, where
    // the arrow's shaft rises.
    QPainterPath tray;
    tray.moveTo(17, 19.5);
    tray.lineTo(14.5, 19.5);
    tray.lineTo(14.5, 32.5);
    tray.lineTo(29.5, 32.5);
    tray.lineTo(29.5, 19.5);
    tray.lineTo(27, 19.5);
    p.drawPath(tray);
    p.drawLine(QPointF(22, 10.5), QPointF(22, 25));
    p.drawPolyline(QPolygonF({QPointF(17.5, 15), QPointF(22, 10.5), QPointF(26.5, 15)}));
    return image;
}

// The share chooser's two scenes, 56 x 56 shown at 28: a chat (two speech bubbles) and the
// timeline (an aperture ring), brand filled so they read at a glance.
QImage shareChat()
{
    QImage image = canvas(56, 56);
    Pen p(&image);
    p.fill(kBrand);
    // The larger bubble is drawn first, so the lighter, smaller bubble overlaps it.
    p.drawEllipse(QRectF(4, 8, 34, 28));
    QPainterPath tailBig;
    tailBig.moveTo(11, 31);
    tailBig.lineTo(8, 40);
    tailBig.lineTo(19, 34);
    tailBig.closeSubpath();
    p.drawPath(tailBig);
    p.fill(kBrandLight);
    p.drawEllipse(QRectF(24, 22, 28, 23));
    QPainterPath tailSmall;
    tailSmall.moveTo(45, 41);
    tailSmall.lineTo(49, 49);
    tailSmall.lineTo(39, 44);
    tailSmall.closeSubpath();
    p.drawPath(tailSmall);
    p.fill(Qt::white);
    // Two white dots in each bubble, the first pair in the large one and the second pair in the
    // small one.
    for (const QPointF &eye : {QPointF(15, 20), QPointF(26, 20), QPointF(33, 33), QPointF(42, 33)})
        p.drawEllipse(eye, 2.4, 2.4);
    return image;
}

QImage shareTimeline()
{
    QImage image = canvas(56, 56);
    Pen p(&image);
    const QPointF c(28, 28);
    // Six 60-degree sectors of a 24-radius disc, each filled in turn with its own colour from this
    // list.
    const QColor blades[] = {kBrand, kBrandLight, kBrandDark, QColor(190, 140, 210), kBrand, kBrandLight};
    for (int i = 0; i < 6; ++i) {
        QPainterPath blade;
        blade.moveTo(c);
        blade.arcTo(QRectF(4, 4, 48, 48), i * 60.0, 60.0);
        blade.closeSubpath();
        p.fill(blades[i]);
        p.drawPath(blade);
    }
    p.fill(Qt::white);
    // The white centre disc of radius 9 turns the sectors into a ring.
    p.drawEllipse(c, 9, 9);
    return image;
}

// ---------------------------------------------------------------------------------------
// Member-centre rows: brand lines, 24 x 24.

QImage rowIcon(const Glyph &glyph)
{
    // Sets a stroke with no brush, so glyphs draw outlines unless they change the pen or brush.
    QImage image = canvas(24, 24);
    Pen p(&image);
    p.stroke(kBrand, 1.6);
    glyph(p);
    return image;
}

QImage myOrder()
{
    return rowIcon([](Pen &p) {
        QPainterPath doc;
        doc.moveTo(6, 3.5);
        doc.lineTo(14.5, 3.5);
        doc.lineTo(18.5, 7.5);
        doc.lineTo(18.5, 20.5);
        doc.lineTo(6, 20.5);
        doc.closeSubpath();
        p.drawPath(doc);
        p.drawLine(QPointF(9, 10.5), QPointF(15.5, 10.5));
        p.drawLine(QPointF(9, 14), QPointF(15.5, 14));
        p.drawLine(QPointF(9, 17.5), QPointF(13, 17.5));
    });
}

// Also the followed leg's unfollow button: a solid star means "followed".
QImage careLegs()
{
    return rowIcon([](Pen &p) {
        // Overrides rowIcon's outline state with a solid fill.
        p.fill(kBrand);
        p.drawPath(star(QPointF(12, 12.8), 9, 3.9));
    });
}

QImage message()
{
    return rowIcon([](Pen &p) {
        p.drawRoundedRect(QRectF(3.5, 6, 17, 12.5), 1.8, 1.8);
        p.drawPolyline(QPolygonF({QPointF(4.5, 7.5), QPointF(12, 13), QPointF(19.5, 7.5)}));
    });
}

QImage myJifen()
{
    return rowIcon([](Pen &p) {
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        // The ring is drawn first with rowIcon's stroke, then the star is filled inside it.
        p.fill(kBrand);
        p.drawPath(star(QPointF(12, 12.6), 4.8, 2.1));
    });
}

QImage myCoupons()
{
    return rowIcon([](Pen &p) {
        QPainterPath ticket;
        // Subtracting two discs centred on the top and bottom edges at x 9 cuts half-round notches
        // into the ticket.
        ticket.addRoundedRect(QRectF(3, 6.5, 18, 11), 1.6, 1.6);
        QPainterPath notches;
        notches.addEllipse(QPointF(9, 6.5), 2, 2);
        notches.addEllipse(QPointF(9, 17.5), 2, 2);
        p.drawPath(ticket.subtracted(notches));
        // A dash pattern in pen widths: with width 1.2, dashes and gaps are each about 1.4 pixels.
        // The solid stroke is restored afterwards for the text lines.
        QPen dash(kBrand, 1.2, Qt::CustomDashLine, Qt::FlatCap);
        dash.setDashPattern({1.2, 1.2});
        p.setPen(dash);
        p.drawLine(QPointF(9, 10), QPointF(9, 14.2));
        p.stroke(kBrand, 1.6);
        p.drawLine(QPointF(12.5, 10.5), QPointF(17.5, 10.5));
        p.drawLine(QPointF(12.5, 13.8), QPointF(15.5, 13.8));
    });
}

QImage set()
{
    return rowIcon([](Pen &p) {
        const QPointF c(12, 12);
        QPainterPath gear;
        const int teeth = 8;
        for (int i = 0; i < teeth * 4; ++i) {
            // There are 32 steps of 11.25 degrees, starting near the top and shifted by half a
            // step, 5.625 degrees. The first two points of every four lie on the tip radius 9 and
            // the next two on the root radius 6.8, so each tooth spans four steps.
            const qreal a = qDegreesToRadians(i * 360.0 / (teeth * 4) - 90 + 360.0 / (teeth * 8));
            const qreal r = (i % 4 == 0 || i % 4 == 1) ? 9 : 6.8;
            const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
            if (i == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
        gear.closeSubpath();
        p.drawPath(gear);
        p.drawEllipse(c, 2.8, 2.8);
    });
}

// ---------------------------------------------------------------------------------------
// Small marks.

QImage redFlag()
{
    QImage image = canvas(12, 12);
    Pen p(&image);
    p.fill(kRed);
    // A red dot of radius 5.6 filling the 12-pixel square with a small margin.
    p.drawEllipse(QPointF(6, 6), 5.6, 5.6);
    return image;
}

QImage detailUp()
{
    QImage image = canvas(16, 10);
    Pen p(&image);
    p.stroke(kBrand, 1.8);
    p.drawPolyline(QPolygonF({QPointF(2.5, 8), QPointF(8, 2.5), QPointF(13.5, 8)}));
    return image;
}

// The open detail panel's arrow: detailUp turned over.
QImage detailDown()
{
    QImage image = canvas(16, 10);
    Pen p(&image);
    p.stroke(kBrand, 1.8);
    p.drawPolyline(QPolygonF({QPointF(2.5, 2), QPointF(8, 7.5), QPointF(13.5, 2)}));
    return image;
}

QImage deleteCredentials()
{
    QImage image = canvas(20, 20);
    Pen p(&image);
    p.fill(QColor(190, 190, 196));
    p.drawEllipse(QPointF(10, 10), 9, 9);
    p.stroke(Qt::white, 1.8);
    p.drawLine(QPointF(6.8, 6.8), QPointF(13.2, 13.2));
    p.drawLine(QPointF(13.2, 6.8), QPointF(6.8, 13.2));
    return image;
}

// The agreement tick of the registration form: an empty box, and the ticked box.
QImage readFlag(bool ticked)
{
    QImage image = canvas(20, 20);
    Pen p(&image);
    const QRectF box(1.5, 1.5, 17, 17);
    // Ticked: a filled brand box with a white check mark. Unticked: a grey-outlined white box.
    if (ticked) {
        p.fill(kBrand);
        p.drawRoundedRect(box, 3.5, 3.5);
        p.stroke(Qt::white, 2);
        p.drawPolyline(QPolygonF({QPointF(5.5, 10.2), QPointF(8.7, 13.4), QPointF(14.6, 6.8)}));
    } else {
        p.setPen(QPen(kGreyLine, 1.4));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 3.5, 3.5);
    }
    return image;
}

QImage unLoginHeander()
{
    QImage image = canvas(70, 70);
    Pen p(&image);
    p.fill(QColor(228, 216, 236));
    p.drawEllipse(QPointF(35, 35), 35, 35);
    QPainterPath clip;
    clip.addEllipse(QPointF(35, 35), 35, 35);
    // The head and body are clipped to the disc. The body ellipse reaches y 87 and is cut at the
    // disc's edge, so the shoulders end on the round outline.
    p.setClipPath(clip);
    p.fill(Qt::white);
    p.drawEllipse(QPointF(35, 27), 12, 12);
    p.drawEllipse(QRectF(12, 43, 46, 44));
    return image;
}

// ---------------------------------------------------------------------------------------
// Empty states: a pale disc with a quiet picture, 120 x 120.

QImage emptyState(const Glyph &glyph)
{
    QImage image = canvas(120, 120);
    Pen p(&image);
    // Leaves a lavender pen of width 3 and a white brush, so glyphs draw white shapes with
    // lavender outlines by default.
    p.fill(kLavender);
    p.drawEllipse(QPointF(60, 60), 56, 56);
    p.setPen(QPen(kLavenderLine, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    glyph(p);
    return image;
}

QImage noMessage()
{
    return emptyState([](Pen &p) {
        p.drawRoundedRect(QRectF(27, 39, 66, 44), 5, 5);
        // The flap is a polyline with the brush cleared, so it is only a line across the envelope.
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(29, 42), QPointF(60, 64), QPointF(91, 42)}));
    });
}

QImage noCareLegs()
{
    return emptyState([](Pen &p) {
        p.drawPath(jet(QPointF(56, 64), 58, 45));
        p.setBrush(Qt::white);
        p.drawPath(star(QPointF(86, 34), 10, 4.4));
    });
}

// No aircraft for sale: a jet over a price tag with nothing on it.
QImage noPlanes()
{
    return emptyState([](Pen &p) {
        // A jet 46 units long at the upper left, heading 45. The tag sits below and to its right.
        p.drawPath(jet(QPointF(46, 46), 46, 45));
        QPainterPath tag;
        tag.moveTo(72, 70);
        tag.lineTo(96, 70);
        tag.lineTo(96, 92);
        tag.lineTo(72, 92);
        tag.lineTo(64, 81);
        tag.closeSubpath();
        p.setBrush(Qt::white);
        p.setPen(QPen(kLavenderLine, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tag);
        // The tag's hole is a filled dot with no outline, just inside its pointed end at x 64.
        p.setBrush(kLavenderLine);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(72.5, 81), 2.8, 2.8);
        p.setPen(QPen(kLavenderLine, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(80, 81), QPointF(90, 81));
    });
}

QImage noCoupons()
{
    return emptyState([](Pen &p) {
        QPainterPath ticket;
        ticket.addRoundedRect(QRectF(22, 40, 76, 40), 5, 5);
        QPainterPath notches;
        notches.addEllipse(QPointF(47, 40), 6, 6);
        notches.addEllipse(QPointF(47, 80), 6, 6);
        p.drawPath(ticket.subtracted(notches));
        // With width 2 and pattern {2, 2}, the perforation has dashes and gaps of 4 pixels each.
        QPen dash(kLavenderLine, 2, Qt::CustomDashLine, Qt::FlatCap);
        dash.setDashPattern({2, 2});
        p.setPen(dash);
        p.drawLine(QPointF(47, 49), QPointF(47, 71));
        p.setPen(QPen(kLavenderLine, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(57, 53), QPointF(86, 53));
        p.drawLine(QPointF(57, 63), QPointF(76, 63));
        p.setBrush(kLavenderLine);
        p.setPen(Qt::NoPen);
        // A filled dot on the stub side, left of the perforation at x 47.
        p.drawEllipse(QPointF(34.5, 60), 4, 4);
    });
}

// The picture placeholder of leg cards and carousels: the outline of an aircraft on a pale
// lavender sky, over "暂无图片".
QImage noImage()
{
    // The canvas is transparent, but the gradient fill makes every pixel opaque.
    const int w = 670, h = 494;
    QImage image = canvas(w, h);
    Pen p(&image);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(246, 242, 248));
    g.setColorAt(1, QColor(232, 224, 238));
    p.fillRect(image.rect(), g);
    // The right half of the outline, nose to tail; the left half is its mirror.
    const QList<QPointF> half{{345, 116}, {345, 152}, {430, 200}, {430, 211}, {345, 190},
                              {344, 250}, {374, 272}, {374, 280}, {335, 270}};
    QPainterPath outline;
    outline.moveTo(335, 84);
    outline.cubicTo(341, 86, 345, 100, 345, 116);
    for (const QPointF &pt : half)
        outline.lineTo(pt);
    // The mirror axis is x = w / 2 = 335. Starting from crbegin() + 1 skips (335, 270), which
    // already lies on the axis. The walk back then maps (374, 280) to (296, 280) and so on up to
    // (325, 116). The final curve returns to the nose at (335, 84).
    for (auto it = half.crbegin() + 1; it != half.crend(); ++it)
        outline.lineTo(w - it->x(), it->y());
    outline.cubicTo(w - 345, 100, w - 341, 86, 335, 84);
    p.setPen(QPen(QColor(190, 170, 205), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.setPen(QColor(170, 150, 185));
    p.setFont(font(34, false));
    // The caption is centred in a band from y 394 to 438 below the outline.
    p.drawText(QRectF(0, 394, w, 44), Qt::AlignCenter, QStringLiteral("暂无图片"));
    return image;
}

// ---------------------------------------------------------------------------------------
// Sky scenes: banner, launch picture, launch video.

void sky(QPainter &p, const QRectF &r, qreal horizon = 1.0)
{
    // The gradient ends at horizon times the height. The default 1.0 reaches the bottom; a smaller
    // value reaches the pale colour sooner, and Qt pads that colour down to the rectangle's
    // bottom.
    QLinearGradient g(r.topLeft(), QPointF(r.left(), r.top() + r.height() * horizon));
    g.setColorAt(0.0, kBrandDark);
    g.setColorAt(0.45, QColor(136, 66, 168));
    g.setColorAt(0.8, QColor(196, 156, 216));
    g.setColorAt(1.0, QColor(246, 240, 250));
    p.fillRect(r, g);
}

void cloud(QPainter &p, const QPointF &at, qreal size, int alpha)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, alpha));
    QPainterPath c;
    // Winding fill makes the overlapping ellipses one solid shape. The default odd-even fill would
    // punch holes where they overlap.
    c.setFillRule(Qt::WindingFill);
    c.addEllipse(QPointF(at.x(), at.y()), size * 1.1, size * 0.42);
    c.addEllipse(QPointF(at.x() - size * 0.45, at.y() - size * 0.12), size * 0.45, size * 0.32);
    c.addEllipse(QPointF(at.x() + size * 0.25, at.y() - size * 0.22), size * 0.55, size * 0.4);
    p.drawPath(c);
}

// A contrail from tail back along the jet's track, fading to nothing.
void contrail(QPainter &p, const QPointF &tail, qreal heading, qreal length, qreal width)
{
    // Headings run clockwise from straight up, and subtracting 90 turns that into Qt's angle from
    // the x axis with y pointing down. For heading 90, a is 0 and back lies length units to the
    // left of tail, behind a jet flying right.
    const qreal a = qDegreesToRadians(heading - 90);
    const QPointF back(tail.x() - length * qCos(a), tail.y() - length * qSin(a));
    QLinearGradient g(tail, back);
    g.setColorAt(0, QColor(255, 255, 255, 170));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tail, back);
}

void glow(QPainter &p, const QPointF &c, qreal r, int alpha)
{
    QRadialGradient g(c, r);
    g.setColorAt(0, QColor(255, 246, 236, alpha));
    g.setColorAt(1, QColor(255, 246, 236, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

QImage baners()
{
    QImage image = canvas(375, 180);
    Pen p(&image);
    QLinearGradient g(0, 0, 375, 180);
    g.setColorAt(0, kBrandDark);
    g.setColorAt(0.55, kBrand);
    g.setColorAt(1, QColor(186, 138, 210));
    p.fillRect(image.rect(), g);
    glow(p, QPointF(320, 40), 110, 90);
    cloud(p, QPointF(300, 150), 70, 60);
    cloud(p, QPointF(70, 165), 60, 45);
    cloud(p, QPointF(215, 120), 34, 50);
    const qreal heading = 62;
    const QPointF at(300, 78);
    // The nose points along (sin h, -cos h), so subtracting 22 of those units gives a point behind
    // the centre. The 56-unit jet reaches 28 back, so the trail starts inside the tail.
    contrail(p, QPointF(at.x() - 22 * qSin(qDegreesToRadians(heading)), at.y() + 22 * qCos(qDegreesToRadians(heading))),
             heading, 95, 3);
    p.fill(Qt::white);
    p.drawPath(jet(at, 56, heading));
    p.setPen(Qt::white);
    p.setFont(font(26));
    p.drawText(QRectF(24, 52, 260, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("公务机 · 尊享出行"));
    p.setPen(QColor(255, 255, 255, 205));
    p.setFont(font(14, false));
    p.drawText(QRectF(25, 92, 260, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("包机 · 特价航段 · 小时卡 · 分时共享"));
    return image;
}

// The full-screen launch scene; progress 0..1 moves the jet and the clouds (the still
// launch picture is one moment of the launch video).
} // namespace

void launchScene(QPainter &p, const QSizeF &size, qreal progress)
{
    const qreal w = size.width(), h = size.height();
    sky(p, QRectF(0, 0, w, h));
    glow(p, QPointF(w * 0.72, h * 0.78), w * 0.8, 120);
    // The drift reaches 12% of the width at progress 1. Each cloud scales it by its own factor,
    // from 0.5 to 1.2, so the layers slide at different speeds.
    const qreal drift = progress * w * 0.12;
    cloud(p, QPointF(w * 0.85 - drift, h * 0.86), w * 0.34, 150);
    cloud(p, QPointF(w * 0.2 - drift * 0.8, h * 0.9), w * 0.4, 170);
    cloud(p, QPointF(w * 0.55 - drift * 1.2, h * 0.95), w * 0.5, 200);
    cloud(p, QPointF(w * 0.3 - drift * 0.5, h * 0.62), w * 0.16, 70);
    cloud(p, QPointF(w * 0.8 - drift * 0.6, h * 0.48), w * 0.12, 55);
    // The jet climbs from the lower left to the upper right.
    const qreal heading = 38;
    // Both ends lie off screen. Progress 0 puts the jet's centre at -15% of the width and progress
    // 1 at 115%, so it enters and leaves the frame.
    const QPointF from(-w * 0.15, h * 0.78), to(w * 1.15, h * 0.08);
    const QPointF at = from + (to - from) * progress;
    const qreal length = w * 0.34;
    const qreal a = qDegreesToRadians(heading - 90);
    // The jet path spans 50 units either side of its centre out of 100, so 0.42 of the length
    // behind the centre falls just inside the tail.
    const QPointF tail(at.x() - length * 0.42 * qCos(a), at.y() - length * 0.42 * qSin(a));
    // The contrail is 1.3 widths long, so it always reaches past the screen edge behind the jet.
    contrail(p, tail, heading, w * 1.3, w * 0.012);
    // p is a plain QPainter here, not a Pen, so the fill state is set directly.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(jet(at, length, heading));
}

namespace {

QImage mivora()
{
    QImage image = canvas(375, 667);
    Pen p(&image);
    // At progress 0.5 the jet's centre falls at x = -0.15w + 0.65w = 0.5w, which is 187.5, and at
    // y = 0.78h - 0.35h = 0.43h.
    launchScene(p, image.size(), 0.5);
    return image;
}

// The launch logo, shown in a 200 x 120 frame over the faded launch picture.
QImage twentyYear()
{
    QImage image = canvas(400, 240);
    Pen p(&image);
    p.setPen(kBrand);
    p.setFont(font(150));
    // The rectangle starts at y -6 so the tall digits sit higher on the canvas.
    const QRectF numbers(40, -6, 230, 190);
    p.drawText(numbers, Qt::AlignCenter, QStringLiteral("20"));
    p.setFont(font(50));
    p.drawText(QRectF(262, 56, 120, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("周年"));
    p.fill(kBrandLight);
    p.drawPath(jet(QPointF(322, 140), 54, 60));
    p.setPen(QColor(102, 102, 102));
    p.setFont(font(30, false));
    p.drawText(QRectF(0, 180, 400, 50), Qt::AlignCenter, QStringLiteral("安心飞行 · 公务航空"));
    return image;
}

// The application's mark: a brand square with the jet. Also the thumbnail of shared pages,
// so it is opaque to its corners.
} // namespace

void appMark(QPainter &p, const QRectF &r, qreal corner)
{
    // The gradient runs from the top-left to the bottom-right corner of r. Only the rounded
    // rectangle is filled, so corner 0 is needed for a mark that is opaque to its corners.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(150, 82, 180));
    g.setColorAt(1, kBrandDark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, corner, corner);
    p.setBrush(Qt::white);
    // The jet's length is 62% of the mark's width, centred, with heading 45.
    p.drawPath(jet(r.center(), r.width() * 0.62, 45));
}

namespace {

QImage aboutus()
{
    QImage image = canvas(120, 120);
    Pen p(&image);
    // With corner 0 the mark fills the whole 120-pixel square.
    appMark(p, image.rect(), 0);
    return image;
}

// The mark on the about screen, with round corners like an application icon.
QImage logo()
{
    QImage image = canvas(160, 160);
    Pen p(&image);
    // A 4-pixel margin keeps the rounded corners and antialiased edge inside the 160-pixel canvas.
    appMark(p, QRectF(4, 4, 152, 152), 34);
    return image;
}
// ---------------------------------------------------------------------------------------
// Comparison of aircraft for sale.

// The hint over the comparison table: a phone turning from upright to its side.
QImage crossScreen()
{
    QImage image = canvas(200, 160);
    Pen p(&image);
    // A translucent dark panel, so the hint shows over the table beneath it.
    p.fill(QColor(40, 20, 52, 170));
    p.drawRoundedRect(QRectF(0, 0, 200, 160), 18, 18);
    // The faint upright phone is where the turn starts. The bright phone on its side, with its
    // home-button dot, is where it ends.
    p.stroke(QColor(255, 255, 255, 150), 4);
    p.drawRoundedRect(QRectF(40, 34, 44, 78), 8, 8);
    p.stroke(Qt::white, 5);
    p.drawRoundedRect(QRectF(92, 70, 82, 46), 8, 8);
    p.fill(Qt::white);
    p.drawEllipse(QPointF(166, 93), 3.5, 3.5);
    p.stroke(kBrandLight, 5);
    QPainterPath arc;
    arc.moveTo(74, 28);
    // The curved arrow runs from above the upright phone to above the side phone. The separate
    // triangle is its head.
    arc.quadTo(128, 14, 150, 56);
    p.drawPath(arc);
    p.fill(kBrandLight);
    QPainterPath head;
    head.moveTo(158, 64);
    head.lineTo(139, 55);
    head.lineTo(157, 43);
    head.closeSubpath();
    p.drawPath(head);
    p.setPen(Qt::white);
    p.setFont(font(17));
    p.drawText(QRectF(0, 122, 200, 30), Qt::AlignCenter, QStringLiteral("横屏查看更多"));
    return image;
}

// The corner above the row titles: "VS" between two aircraft.
QImage vs02()
{
    // The canvas is pre-filled white, so the picture is opaque.
    QImage image = canvas(160, 294, Qt::white);
    Pen p(&image);
    QLinearGradient g(0, 0, 0, 294);
    g.setColorAt(0, kLavender);
    g.setColorAt(1, Qt::white);
    p.fillRect(QRectF(0, 0, 160, 294), g);
    p.fill(kBrandLight);
    p.drawPath(jet(QPointF(48, 70), 62, 45));
    p.fill(kBrand);
    // Heading 225 points the second jet to the lower left, so the two jets face each other across
    // the text.
    p.drawPath(jet(QPointF(112, 224), 62, 225));
    p.setPen(kBrand);
    QFont f = font(54);
    f.setItalic(true);
    p.setFont(f);
    p.drawText(QRectF(0, 110, 160, 74), Qt::AlignCenter, QStringLiteral("VS"));
    // Width-1 lines at .5 coordinates land on single pixel columns and rows: the right edge and
    // the bottom edge.
    p.setPen(QPen(QColor(201, 202, 203), 1));
    p.drawLine(QPointF(159.5, 0), QPointF(159.5, 294));
    p.drawLine(QPointF(0, 293.5), QPointF(160, 293.5));
    return image;
}

// Delete one aircraft from the comparison: a purple circle with a white bar.
QImage contrastDelete()
{
    QImage image = canvas(56, 56);
    Pen p(&image);
    p.fill(kBrand);
    p.drawEllipse(QPointF(28, 28), 24, 24);
    p.stroke(Qt::white, 5);
    p.drawLine(QPointF(17, 28), QPointF(39, 28));
    return image;
}

// The "+" column: add aircraft, a dashed rounded square with a plus.
QImage contrastAdd()
{
    QImage image = canvas(128, 128);
    Pen p(&image);
    QPen dash(kLavenderLine, 3, Qt::CustomDashLine, Qt::RoundCap);
    dash.setDashPattern({3, 2.5});
    p.setPen(dash);
    p.setBrush(kLavender);
    p.drawRoundedRect(QRectF(6, 6, 116, 116), 18, 18);
    // A wide brand plus centred at 64, over the dashed lavender square.
    p.stroke(kBrand, 9);
    p.drawLine(QPointF(64, 36), QPointF(64, 92));
    p.drawLine(QPointF(36, 64), QPointF(92, 64));
    return image;
}

// No aircraft to compare: two aircraft outlines side by side with a scale between them.
QImage noContrast()
{
    return emptyState([](Pen &p) {
        p.fill(kLavenderLine);
        // Two upright jets at the same height, either side of the vertical bar at x 60.
        p.drawPath(jet(QPointF(40, 58), 40, 0));
        p.drawPath(jet(QPointF(80, 58), 40, 0));
        p.stroke(kLavenderLine, 3);
        p.drawLine(QPointF(60, 36), QPointF(60, 88));
        p.drawLine(QPointF(48, 92), QPointF(72, 92));
    });
}

// The sample aircraft of the early two-aircraft comparison.
QImage contrastSample()
{
    QImage image = canvas(400, 320);
    Pen p(&image);
    sky(p, QRectF(0, 0, 400, 320));
    p.fill(Qt::white);
    // A large jet 230 units long, heading 60, centred on the sky.
    p.drawPath(jet(QPointF(200, 160), 230, 60));
    return image;
}

} // namespace

QList<Picture> appPictures()
{
    // Each entry pairs the file name with its drawing function. The two readFlag entries wrap the
    // call in a lambda to fix its argument.
    return {
    {"planeCharter.png", planeCharter},
    {"tejiahangduan.png", tejiahangduan},
    {"planeHosting.png", planeHosting},
    {"hourCard.png", hourCard},
    {"planeTrading.png", planeTrading},
    {"timeShareing.png", timeShareing},
    {"wanrentiyan.png", wanrentiyan},
    {"Lumora_icon.png", lumoraIcon},
    {"icon -sailing.png", sailing},
    {"buyOverBack.png", buyOverBack},
    {"buyOverOeder.png", buyOverOeder},
    {"backs.png", backs},
    {"personals.png", personals},
    {"founds.png", founds},
    {"shareToApp.png", shareToApp},
    {"shareChat.png", shareChat},
    {"shareTimeline.png", shareTimeline},
    {"myOrder.png", myOrder},
    {"careLegs.png", careLegs},
    {"message.png", message},
    {"myJifen.png", myJifen},
    {"myCoupons.png", myCoupons},
    {"set.png", set},
    {"redFlag.png", redFlag},
    {"detailUp.png", detailUp},
    {"detailDown.png", detailDown},
    {"deleteCredentials.png", deleteCredentials},
    {"isReadFlag.png", [] { return readFlag(false); }},
    {"isReadFlag_h.png", [] { return readFlag(true); }},
    {"unLoginHeander.png", unLoginHeander},
    {"noMessage.png", noMessage},
    {"noCareLegs.png", noCareLegs},
    {"noPlanes.png", noPlanes},
    {"noCoupons.png", noCoupons},
    {"noImage.png", noImage},
    {"baners.png", baners},
    {"mivora.png", mivora},
    {"twentyYear.png", twentyYear},
    {"aboutus.png", aboutus},
    {"log.png", logo},
    {"crossScreen.png", crossScreen},
    {"VS02.png", vs02},
    {"contrastDelete.png", contrastDelete},
    {"contrastAdd.png", contrastAdd},
    {"noContrast.png", noContrast},
    {"contrastSample.png", contrastSample},
};
}

} // namespace art
