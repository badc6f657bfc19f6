#include "FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

FirstPaint::FirstPaint(QWidget *widget, std::function<void()> fn)
    : QObject(widget)
    , m_fn(std::move(fn))
{
    widget->installEventFilter(this);
}

void FirstPaint::after(QWidget *widget, std::function<void()> fn)
{
    new FirstPaint(widget, std::move(fn));
}

bool FirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // A 0-ms deferral: it runs once the paint pass under way has finished.
        QTimer::singleShot(0, watched, std::move(m_fn));
        deleteLater();
    }
    return false;
}

} // namespace platform
