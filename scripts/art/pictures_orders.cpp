// The pictures of the coupon chooser, the order list and detail, and the evaluation.
#include "Art.h"

#include <QLinearGradient>

namespace art {

namespace {

QImage tick(bool on)
{
    QImage i = canvas(48, 48); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    if (on) {
        // The selected disc is 42 across, inset 3 on the 48 canvas.
        p.setPen(Qt::NoPen); p.setBrush(kBrand); p.drawEllipse(QRectF(3, 3, 42, 42));
        // Round caps and joins soften the ends and the corner of the white check mark.
        QPen pen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); p.setPen(pen); p.setBrush(Qt::NoBrush);
        QPainterPath t; t.moveTo(13, 25); t.lineTo(21, 33); t.lineTo(35, 16); p.drawPath(t);
    } else {
        // The unselected ring is inset 4, so its 3-pixel pen stays inside the canvas.
        p.setPen(QPen(QColor(190, 190, 195), 3)); p.setBrush(Qt::white); p.drawEllipse(QRectF(4, 4, 40, 40));
    }
    return i;
}

QImage couponBack(bool valid)
{
    const int W = 710, H = 160;
    QImage i = canvas(W, H); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // The card is inset by 1 pixel so the 2-pixel outline drawn later is not cut off at the canvas
    // edge.
    QPainterPath card; card.addRoundedRect(QRectF(1, 1, W - 2, H - 2), 12, 12);
    // Notches where the stub meets the body.
    QPainterPath notch; notch.addEllipse(QPointF(220, 0), 14, 14); notch.addEllipse(QPointF(220, H), 14, 14);
    // Two circles of radius 14, centred on the top and bottom edges at x 220, cut half-round
    // notches into the card.
    card = card.subtracted(notch);
    QColor stub = valid ? kBrand : QColor(196, 196, 200);
    QColor body = valid ? QColor(255, 255, 255) : QColor(244, 244, 246);
    p.setPen(Qt::NoPen); p.setBrush(body); p.drawPath(card);
    // Intersecting the card with this 220-wide rect gives the stub with the card's rounded corners
    // and notches; the brush set here is replaced by the gradient before anything is drawn.
    QPainterPath left; left.addRect(0, 0, 220, H); p.setBrush(stub);
    // The gradient runs diagonally from (0, 0) to (220, H), lighter at the top left.
    QLinearGradient g(0, 0, 220, H); g.setColorAt(0, stub.lighter(115)); g.setColorAt(1, stub);
    p.setBrush(g); p.drawPath(card.intersected(left));
    // The outline covers the whole card, notches included, and is drawn after both fills so it
    // sits on top.
    p.setPen(QPen(valid ? QColor(201, 202, 203) : QColor(215, 215, 218), 2)); p.setBrush(Qt::NoBrush); p.drawPath(card);
    QPen dash(valid ? QColor(201, 202, 203) : QColor(215, 215, 218), 2, Qt::DashLine); p.setPen(dash);
    // The dashed seam stops 18 pixels from each edge, so it clears the 14-radius notches.
    p.drawLine(QPointF(220, 18), QPointF(220, H - 18));
    // A faint "paid" wing on the stub.
    p.setPen(Qt::NoPen); p.setBrush(QColor(255, 255, 255, 40));
    QPainterPath wing; wing.moveTo(20, 130); wing.lineTo(200, 40); wing.lineTo(180, 70); wing.lineTo(60, 130); wing.closeSubpath(); p.drawPath(wing);
    return i;
}

// Order row backgrounds: a white card with a coloured band on its left edge.
QImage orderBack(QColor band, bool cancelled)
{
    const int W = 710, H = 130;
    QImage i = canvas(W, H); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card; card.addRoundedRect(QRectF(1, 1, W - 2, H - 2), 10, 10);
    p.setPen(Qt::NoPen); p.setBrush(cancelled ? QColor(247, 247, 248) : Qt::white); p.drawPath(card);
    QPainterPath bandRect; bandRect.addRect(0, 0, 12, H);
    // The 12-pixel band is intersected with the card, so it follows the rounded left corners; a
    // cancelled row uses grey in place of the band colour.
    p.setBrush(cancelled ? QColor(190, 190, 194) : band); p.drawPath(card.intersected(bandRect));
    p.setPen(QPen(QColor(221, 222, 224), 2)); p.setBrush(Qt::NoBrush); p.drawPath(card);
    // A small aircraft silhouette, faint, at the right.
    p.setPen(Qt::NoPen); p.setBrush(QColor(band.red(), band.green(), band.blue(), cancelled ? 18 : 28));
    QPainterPath plane; const double x = 600, y = 65;
    // The fuselage runs from x-50 to x+40, and the quadTo rounds the nose out to x+56.
    plane.moveTo(x - 50, y - 4); plane.lineTo(x + 40, y - 4); plane.quadTo(x + 56, y, x + 40, y + 4); plane.lineTo(x - 50, y + 4); plane.closeSubpath();
    // Upper wing; the next subpath mirrors it below the fuselage, and the last one is the tail fin
    // at the rear.
    plane.moveTo(x - 5, y - 4); plane.lineTo(x - 30, y - 40); plane.lineTo(x - 18, y - 40); plane.lineTo(x + 15, y - 4); plane.closeSubpath();
    plane.moveTo(x - 5, y + 4); plane.lineTo(x - 30, y + 40); plane.lineTo(x - 18, y + 40); plane.lineTo(x + 15, y + 4); plane.closeSubpath();
    plane.moveTo(x - 50, y - 4); plane.lineTo(x - 62, y - 22); plane.lineTo(x - 54, y - 22); plane.lineTo(x - 40, y - 4); plane.closeSubpath();
    // All the subpaths are filled in one drawPath call.
    p.drawPath(plane);
    return i;
}

QImage evaluateStarList()
{
    QImage i = canvas(62, 44); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // The corner radius of 21 is half of the 42 height, so the ends of the pill are semicircles.
    QPainterPath pill; pill.addRoundedRect(QRectF(1, 1, 60, 42), 21, 21);
    p.setPen(Qt::NoPen); p.setBrush(kBrand); p.drawPath(pill);
    p.setBrush(QColor(255, 205, 70)); p.drawPath(star(QPointF(31, 23), 15, 6.5));
    return i;
}

QImage starImg(bool lit)
{
    QImage i = canvas(60, 60); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // A lit star is gold with a darker gold outline, and an unlit one is pale grey with a grey
    // outline.
    if (lit) { p.setPen(QPen(QColor(230, 160, 30), 2)); p.setBrush(QColor(255, 196, 55)); }
    else { p.setPen(QPen(QColor(200, 200, 204), 2)); p.setBrush(QColor(236, 236, 238)); }
    p.drawPath(star(QPointF(30, 31), 26, 11));
    return i;
}

QImage selectOption(bool on)
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // The ring is brand purple when selected and grey otherwise; only the selected state adds the
    // 16-pixel inner dot.
    p.setPen(QPen(on ? kBrand : QColor(190, 190, 195), 3)); p.setBrush(Qt::white); p.drawEllipse(QRectF(4, 4, 32, 32));
    if (on) { p.setPen(Qt::NoPen); p.setBrush(kBrand); p.drawEllipse(QRectF(12, 12, 16, 16)); }
    return i;
}

QImage arrow()
{
    QImage i = canvas(24, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(170, 170, 175), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The chevron points right, with its tip at (18, 20), centred on the 40-pixel height.
    QPainterPath a; a.moveTo(6, 8); a.lineTo(18, 20); a.lineTo(6, 32); p.drawPath(a);
    return i;
}

QImage expand(bool open)
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBrand, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath a;
    // With open set, the tip is at the top (y 15) and the chevron points up; otherwise it points
    // down.
    if (open) { a.moveTo(10, 25); a.lineTo(20, 15); a.lineTo(30, 25); }
    else { a.moveTo(10, 15); a.lineTo(20, 25); a.lineTo(30, 15); }
    p.drawPath(a);
    return i;
}

// No orders: a clipboard with an empty list and a small aircraft.
QImage noOrders()
{
    QImage i = canvas(320, 320); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(QColor(120, 47, 151, 22)); p.drawEllipse(QRectF(20, 20, 280, 280));
    QPainterPath board; board.addRoundedRect(QRectF(95, 70, 130, 170), 14, 14);
    p.setBrush(Qt::white); p.setPen(QPen(kBrandSoft, 5)); p.drawPath(board);
    // The clip is 60 wide at x 130, so it is centred on the board: 130 + 30 = 95 + 65 = 160.
    p.setBrush(kBrand); p.setPen(Qt::NoPen); p.drawRoundedRect(QRectF(130, 58, 60, 26), 8, 8);
    p.setPen(QPen(QColor(205, 190, 215), 8, Qt::SolidLine, Qt::RoundCap));
    // The four lines sit at y 115, 145, 175 and 205; the odd rows end 25 pixels short, at x 175
    // instead of 200.
    for (int k = 0; k < 4; ++k) p.drawLine(QPointF(120, 115 + k * 30), QPointF(200 - (k % 2) * 25, 115 + k * 30));
    p.setPen(Qt::NoPen); p.setBrush(kBrand);
    // The aircraft at (225, 225) overlaps the board's lower-right corner, where the board ends at
    // x 225 and y 240.
    p.drawPath(sidePlane(QPointF(225, 225), 1));
    return i;
}


} // namespace

QList<Picture> orderPictures()
{
    // Each state of a two-state picture gets its own file, drawn by a lambda that fixes the
    // argument.
    return {
        {"couponSelected.png", [] { return tick(true); }},
        {"couponUnselected.png", [] { return tick(false); }},
        {"couponCellBackground.png", [] { return couponBack(true); }},
        {"couponCellBackground_b.png", [] { return couponBack(false); }},
        {"baojidingdanbei_a.png", [] { return orderBack(kBrand, false); }},
        {"baojidingdanbei_b.png", [] { return orderBack(kBrand, true); }},
        {"qitadingdanbei_a.png", [] { return orderBack(QColor(233, 106, 72), false); }},
        {"qitadingdanbei_b.png", [] { return orderBack(QColor(233, 106, 72), true); }},
        {"evaluateStarList.png", evaluateStarList},
        {"evaluateStar_h.png", [] { return starImg(true); }},
        {"evaluateStar.png", [] { return starImg(false); }},
        {"evaluateSelect_h.png", [] { return selectOption(true); }},
        {"evaluateSelect.png", [] { return selectOption(false); }},
        {"jiantou.png", arrow},
        {"legDetailOpen.png", [] { return expand(false); }},
        {"legDetailClose.png", [] { return expand(true); }},
        {"noOrders.png", noOrders},
    };
}

} // namespace art
