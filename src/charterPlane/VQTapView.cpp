#include "VQTapView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

VQTapView::VQTapView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    setCursor(Qt::PointingHandCursor);
}

void VQTapView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void VQTapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void VQTapView::paintEvent(QPaintEvent *)
{
    // Lets a style sheet draw the frame and background.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

VQTapField::VQTapField(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void VQTapField::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void VQTapField::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

