// The pictures of the experience product and the online payment screens.
#include "Art.h"

namespace art {

namespace {

// The explanation button: a page with a question mark, in the bar's 22 points (drawn at 3x).
QImage timeShareNote()
{
    QImage i = canvas(66, 66);
    Pen p(&i);
    p.stroke(kBrand, 5);
    p.drawRoundedRect(QRectF(12, 6, 42, 54), 6, 6);
    p.setFont(font(34));
    p.setPen(kBrand);
    p.drawText(QRectF(12, 8, 42, 50), Qt::AlignCenter, QStringLiteral("?"));
    return i;
}

// The wallet option: a rounded blue tile with a white wallet.
QImage walletPay()
{
    QImage i = canvas(108, 108);
    Pen p(&i);
    p.fill(QColor(22, 119, 255));
    p.drawRoundedRect(QRectF(0, 0, 108, 108), 22, 22);
    p.fill(Qt::white);
    p.drawRoundedRect(QRectF(20, 32, 68, 48), 8, 8);
    p.fill(QColor(22, 119, 255));
    p.drawRoundedRect(QRectF(62, 46, 26, 20), 5, 5);
    p.fill(Qt::white);
    p.drawEllipse(QPointF(72, 56), 4, 4);
    p.stroke(Qt::white, 5);
    p.drawLine(QPointF(28, 26), QPointF(76, 26));
    return i;
}

// No experience products: a ticket with a small aircraft.
QImage noExperience()
{
    QImage i = canvas(320, 320);
    Pen p(&i);
    p.fill(QColor(120, 47, 151, 22));
    p.drawEllipse(QRectF(20, 20, 280, 280));
    QPainterPath ticket;
    ticket.addRoundedRect(QRectF(55, 105, 210, 110), 14, 14);
    QPainterPath notches;
    notches.addEllipse(QPointF(55, 160), 16, 16);
    notches.addEllipse(QPointF(265, 160), 16, 16);
    ticket = ticket.subtracted(notches);
    p.setPen(QPen(kBrandSoft, 5));
    p.setBrush(Qt::white);
    p.drawPath(ticket);
    p.setPen(QPen(kBrandPale, 4, Qt::DashLine));
    p.drawLine(QPointF(200, 115), QPointF(200, 205));
    p.fill(kBrand);
    p.drawPath(sidePlane(QPointF(130, 160), 0.9));
    p.fill(kBrandPale);
    p.drawPath(star(QPointF(232, 160), 18, 8));
    return i;
}

QImage chevron(bool up)
{
    QImage i = canvas(60, 60);
    Pen p(&i);
    p.stroke(QColor(150, 150, 150), 6);
    QPainterPath v;
    if (up) {
        v.moveTo(14, 38);
        v.lineTo(30, 22);
        v.lineTo(46, 38);
    } else {
        v.moveTo(14, 22);
        v.lineTo(30, 38);
        v.lineTo(46, 22);
    }
    p.drawPath(v);
    return i;
}

} // namespace

QList<Picture> experiencePictures()
{
    return {
        {"timeShareNote.png", timeShareNote},
        {"walletPay.png", walletPay},
        {"noExperience.png", noExperience},
        {"icon-xiala.png", [] { return chevron(false); }},
        {"icon-shouqi.png", [] { return chevron(true); }},
    };
}

} // namespace art
