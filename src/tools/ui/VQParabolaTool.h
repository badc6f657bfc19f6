#pragma once

#include "WeakDelegate.h"

#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class VQParabolaToolDelegate
{
public:
    virtual ~VQParabolaToolDelegate() = default;
    virtual void animationDidFinish() {}
};

// Throws a view along a curve while shrinking it (the add-to-cart arc). Widgets cannot
// turn here, so the rotation option only changes nothing on screen.
class VQParabolaTool final : public QObject
{
    Q_OBJECT
public:
    static VQParabolaTool *sharedTool();

    void setDelegate(VQParabolaToolDelegate *delegate);
    QWidget *showingView() const { return m_showingView; }

    void throwObject(QWidget *view, const QPointF &from, const QPointF &to, qreal endScale);
    void throwObject(QWidget *view, const QPainterPath &path, bool isRotation, qreal endScale);
    void groupAnimation(const QPainterPath &path);
    void groupAnimation(const QPainterPath &path, bool isRotation, qreal endScale);
    void groupAnimation(const QPainterPath &path, qreal endScale, bool isRotation, int durationMs);

private:
    VQParabolaTool() = default;
    platform::WeakDelegate<VQParabolaToolDelegate> m_delegate;
    QPointer<QWidget> m_showingView;
};
