// The pictures of the hour-card, time-sharing, enquiry and management screens.
#include "Art.h"

#include <QLinearGradient>

namespace art {

namespace {

// No hour cards: a membership card with a clock face.
QImage noHourCards()
{
    // Antialiasing is switched on before any shape is drawn, so the disc, card and clock edges
    // come out smooth.
    QImage i = canvas(320, 320); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // The faint disc is 280 across at (20, 20), leaving a 20-pixel margin inside the 320 canvas;
    // noTimeShares uses the same backdrop.
    p.setPen(Qt::NoPen); p.setBrush(QColor(120, 47, 151, 22)); p.drawEllipse(QRectF(20, 20, 280, 280));
    // The card is white with a 5-pixel soft outline.
    p.setBrush(Qt::white); p.setPen(QPen(kBrandSoft, 5)); p.drawRoundedRect(QRectF(60, 100, 200, 126), 16, 16);
    // The stripe is inset 2 pixels from the card on each side (62 against 60, 196 against 200), so
    // it stays inside the outline.
    p.setPen(Qt::NoPen); p.setBrush(kBrandPale); p.drawRect(QRectF(62, 126, 196, 20));
    // Round caps give the two placeholder text lines half-round ends; the lines are 68 and 48
    // pixels long.
    p.setPen(QPen(kBrandPale, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(82, 180), QPointF(150, 180)); p.drawLine(QPointF(82, 202), QPointF(130, 202));
    // The clock disc, radius 44 at (225, 205), overlaps the card's lower-right corner, and its
    // white pen sets it apart from the card.
    p.setPen(QPen(Qt::white, 6)); p.setBrush(kBrand); p.drawEllipse(QPointF(225, 205), 44, 44);
    // Both hands start at the clock's centre: one goes 27 pixels up, the other 19 right and 11
    // down.
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(225, 205), QPointF(225, 178)); p.drawLine(QPointF(225, 205), QPointF(244, 216));
    return i;
}

// No time sharing: a pie of shares with an aircraft over it.
QImage noTimeShares()
{
    QImage i = canvas(320, 320); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(QColor(120, 47, 151, 22)); p.drawEllipse(QRectF(20, 20, 280, 280));
    // The pie's box is kept in one rect so the pulled-out slice can be offset from the same
    // geometry.
    const QRectF pie(80, 90, 150, 150);
    p.setPen(QPen(Qt::white, 5));
    // Qt pie angles are in sixteenths of a degree, so this starts at 12 o'clock and sweeps 270
    // degrees counter-clockwise, leaving the upper-right quarter empty.
    p.setBrush(kBrandPale); p.drawPie(pie, 90 * 16, 270 * 16);
    // The brand quarter fills that gap from 0 to 90 degrees, shifted 8 right and 8 up so it looks
    // like a slice lifted out of the pie.
    p.setBrush(kBrand); p.drawPie(pie.translated(8, -8), 0, 90 * 16);
    // The aircraft is drawn last, so it lies over the pie's lower right.
    p.setPen(Qt::NoPen); p.setBrush(kBrandSoft); p.drawPath(sidePlane(QPointF(222, 232), 0.9));
    return i;
}


// Field icons, 40 x 40, solid brand purple as the contact icons of the leg form.
QImage formCompany()
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(kBrand);
    p.drawRoundedRect(QRectF(8, 6, 18, 30), 2, 2); p.drawRoundedRect(QRectF(24, 16, 10, 20), 2, 2);
    p.setBrush(Qt::white);
    // The tall block gets a grid of 4 rows by 2 columns of 4x3 windows, at x 12 and 19 and y 10,
    // 16, 22 and 28.
    for (int r = 0; r < 4; ++r) for (int c = 0; c < 2; ++c) p.drawRect(QRectF(12 + c * 7, 10 + r * 6, 4, 3));
    // The low block gets two windows of its own.
    p.drawRect(QRectF(27, 21, 4, 3)); p.drawRect(QRectF(27, 27, 4, 3));
    return i;
}

QImage formEmail()
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(kBrand); p.drawRoundedRect(QRectF(5, 10, 30, 21), 3, 3);
    // The brush is cleared so the flap is only stroked and not filled.
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); p.setBrush(Qt::NoBrush);
    // The flap runs from near the upper corners down to the point (20, 23).
    QPainterPath v; v.moveTo(8, 13); v.lineTo(20, 23); v.lineTo(32, 13); p.drawPath(v);
    return i;
}

QImage formPlane()
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(kBrand); p.drawPath(sidePlane(QPointF(19, 21), 0.38));
    return i;
}

QImage formDate()
{
    QImage i = canvas(40, 40); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen); p.setBrush(kBrand); p.drawRoundedRect(QRectF(6, 9, 28, 26), 3, 3);
    p.drawRoundedRect(QRectF(11, 4, 4, 9), 2, 2); p.drawRoundedRect(QRectF(25, 4, 4, 9), 2, 2);
    // The white page is inset 3 pixels from the body's sides and starts at y 17, leaving a purple
    // frame with a header band above it.
    p.setBrush(Qt::white); p.drawRect(QRectF(9, 17, 22, 15));
    p.setBrush(kBrand);
    // A 2 by 3 grid of day squares is drawn in purple on the white page.
    for (int r = 0; r < 2; ++r) for (int c = 0; c < 3; ++c) p.drawRect(QRectF(11 + c * 7, 19 + r * 6, 4, 4));
    return i;
}

// The aircraft card's picture placeholder: a soft sky with the brand aircraft.
QImage aircraftPlaceholder()
{
    const int W = 670, H = 520;
    QImage i = canvas(W, H); QPainter p(&i); p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs top to bottom, from the paler lavender to the deeper one.
    QLinearGradient sky(0, 0, 0, H); sky.setColorAt(0, QColor(244, 238, 247)); sky.setColorAt(1, QColor(226, 214, 234));
    p.fillRect(i.rect(), sky);
    p.setPen(Qt::NoPen); p.setBrush(QColor(255, 255, 255, 150));
    // Three translucent white ellipses serve as clouds.
    p.drawEllipse(QRectF(70, 120, 180, 50)); p.drawEllipse(QRectF(420, 330, 200, 54)); p.drawEllipse(QRectF(460, 90, 120, 36));
    // The aircraft is centred on the canvas at (335, 260) and drawn at scale 2.6.
    p.setBrush(kBrand); p.drawPath(sidePlane(QPointF(W / 2.0, H / 2.0), 2.6));
    return i;
}

} // namespace

QList<Picture> enquiryPictures()
{
    // Each entry pairs a file name with its draw function, which is not called here; drawImages
    // stops if a name appears in more than one table.
    return {
        {"noHourCards.png", noHourCards},
        {"noTimeShares.png", noTimeShares},
        {"formCompany.png", formCompany},
        {"formEmail.png", formEmail},
        {"formPlane.png", formPlane},
        {"formDate.png", formDate},
        {"LOGO-new-43.png", aircraftPlaceholder},
    };
}

} // namespace art
