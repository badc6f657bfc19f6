/*
 * Paints the picture stretched to the surface, then each recorded line in order. A press in pencil
 * mode starts a line with the current colour and width, moves extend it, and the release tells the
 * delegate, so each drawn line yields one report. Wheel notches and trackpad pinches leave as
 * pinched factors for the screen to apply. Stickers are child labels that report drag steps and
 * scale about their centre.
 */
#include "VQShareDoodleImageView.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

VQDoodleSticker::VQDoodleSticker(const QPixmap &picture, QWidget *parent)
    : QLabel(parent)
    , m_picture(picture)
{
    resize(kPlacedSide, kPlacedSide);
    setCursor(Qt::OpenHandCursor);
}

void VQDoodleSticker::setUserInteractionEnabled(bool enabled)
{
    m_interactive = enabled;
    // A sticker that ignores the mouse lets presses fall through to the surface beneath, which
    // then draws over it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    setCursor(enabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void VQDoodleSticker::scaleBy(qreal factor)
{
    m_scale *= factor;
    const QPoint centre = geometry().center();
    // The side follows the total scale from 128: after two 1.1 steps m_scale is 1.21 and the side
    // is 155.
    const int side = qRound(kPlacedSide * m_scale);
    QRect r(0, 0, side, side);
    r.moveCenter(centre);
    setGeometry(r);
}

void VQDoodleSticker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_picture);
}

void VQDoodleSticker::mousePressEvent(QMouseEvent *event)
{
    // Global positions give steady steps; local ones would shift as the sticker moves under the
    // pointer.
    m_last = event->globalPosition().toPoint();
}

void VQDoodleSticker::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint now = event->globalPosition().toPoint();
    const QPoint step = now - m_last;
    m_last = now;
    if (!step.isNull())
        Q_EMIT panned(step);
}

VQShareDoodleImageView::VQShareDoodleImageView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("superDoodleImageView"));
    // paintEvent covers every pixel with the picture or white, so the background need not be
    // cleared first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VQShareDoodleImageView::backView()
{
    if (!paths.isEmpty())
        paths.removeLast();
    update();
}

void VQShareDoodleImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (image.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(rect(), image);
    for (const Line &line : std::as_const(paths)) {
        QPen pen(line.color, line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(line.path);
    }
}

void VQShareDoodleImageView::mousePressEvent(QMouseEvent *event)
{
    // A press on a sticker that takes touches goes to the sticker and never reaches here.
    m_drawing = isPencel;
    // The mode is fixed at the press, so a line already under way goes on even if isPencel
    // changes.
    if (!m_drawing)
        return;
    QPainterPath path;
    path.moveTo(event->position());
    // Width and colour are stored with each line, so a later slider change affects only later
    // lines.
    paths.append({pathColor, path, lineWidth});
}

void VQShareDoodleImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drawing || paths.isEmpty())
        return;
    paths.last().path.lineTo(event->position());
    update();
}

void VQShareDoodleImageView::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_drawing)
        return;
    // A press without a move still adds a path and a report, which keeps the screen's undo history
    // in step with paths.
    m_drawing = false;
    if (auto *d = m_delegate.get())
        d->addLineToView();
}

void VQShareDoodleImageView::wheelEvent(QWheelEvent *event)
{
    // The desktop's pinch: each wheel notch scales by a tenth, up to enlarge, down to shrink.
    const int dy = event->angleDelta().y();
    if (dy == 0)
        return;
    Q_EMIT pinched(dy > 0 ? 1.1 : 1 / 1.1);
    event->accept();
}

bool VQShareDoodleImageView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *g = static_cast<QNativeGestureEvent *>(event);
        if (g->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is the change since its last event, so 1 plus it gives the
            // factor; returning true consumes the event.
            Q_EMIT pinched(1 + g->value());
            return true;
        }
    }
    return QWidget::event(event);
}
