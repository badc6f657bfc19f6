/*
 * Draws the checkable button as a pill-shaped track with a round white knob: purple with the knob
 * at the right when checked, grey with the knob at the left otherwise.
 */
#include "VQSwitchButton.h"

#include <QPainter>

VQSwitchButton::VQSwitchButton(QWidget *parent)
    : QPushButton(parent)
{
    setCheckable(true);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void VQSwitchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal r = track.height() / 2;
    p.setPen(QPen(isChecked() ? QColor(120, 47, 151) : QColor(201, 202, 203), 1));
    p.setBrush(isChecked() ? QColor(120, 47, 151) : QColor(238, 239, 240));
    p.drawRoundedRect(track, r, r);
    // The knob is 4 px smaller than the track's height, leaving a 2 px margin on each side.
    const qreal d = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    p.setPen(QPen(QColor(201, 202, 203), 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
}
