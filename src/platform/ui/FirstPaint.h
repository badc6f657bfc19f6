#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace platform {

// Work that can wait until a screen is visible: after(widget, fn) runs fn once the first
// paint of widget has been done, from the event loop right after that paint pass. Nothing
// runs when the widget goes away before it is painted.
class FirstPaint final : public QObject
{
    Q_OBJECT
public:
    static void after(QWidget *widget, std::function<void()> fn);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstPaint(QWidget *widget, std::function<void()> fn);
    std::function<void()> m_fn;
};

} // namespace platform
