/*
 * Flies one widget at a time along a path, shrinking it toward a given scale, and tells a single
 * delegate when it lands. The point-to-point throwObject bends a quadratic curve up and left of
 * the start and ends it 25 points past the target on both axes. Every call ends in the
 * four-argument groupAnimation, here always run over 900 ms.
 */
#include "VQParabolaTool.h"

#include "Clock.h"

VQParabolaTool *VQParabolaTool::sharedTool()
{
    static VQParabolaTool *tool = new VQParabolaTool;
    return tool;
}

void VQParabolaTool::setDelegate(VQParabolaToolDelegate *delegate)
{
    m_delegate.set(delegate);
}

void VQParabolaTool::throwObject(QWidget *view, const QPointF &from, const QPointF &to, qreal endScale)
{
    QPainterPath path(from);
    path.quadTo(from + QPointF(-180, -200), to + QPointF(25, 25));
    throwObject(view, path, true, endScale);
}

void VQParabolaTool::throwObject(QWidget *view, const QPainterPath &path, bool isRotation, qreal endScale)
{
    m_showingView = view;
    groupAnimation(path, endScale, isRotation, 900);
}

void VQParabolaTool::groupAnimation(const QPainterPath &path)
{
    groupAnimation(path, true, 0.1);
}

void VQParabolaTool::groupAnimation(const QPainterPath &path, bool isRotation, qreal endScale)
{
    groupAnimation(path, endScale, isRotation, 900);
}

void VQParabolaTool::groupAnimation(const QPainterPath &path, qreal endScale, bool isRotation, int durationMs)
{
    Q_UNUSED(isRotation);
    QPointer<QWidget> view = m_showingView;
    if (!view)
        return;
    const QSize size = view->size();
    platform::animate(
        view, durationMs,
        [view, path, size, endScale](qreal t) {
            // For a 100 x 60 view with endScale 0.1, the view is 55 x 33 at t = 0.5, centred on
            // the point halfway along the path's length; it never goes below 1 x 1.
            const qreal scale = 1 + (endScale - 1) * t;
            const QSize s(std::max(1, qRound(size.width() * scale)), std::max(1, qRound(size.height() * scale)));
            const QPointF centre = path.pointAtPercent(t);
            view->setGeometry(QRect((centre - QPointF(s.width() / 2.0, s.height() / 2.0)).toPoint(), s));
        },
        [this] {
            // Clearing the view before notifying lets animationDidFinish start another throw
            // without losing it.
            m_showingView = nullptr;
            if (VQParabolaToolDelegate *d = m_delegate.get())
                d->animationDidFinish();
        });
}
