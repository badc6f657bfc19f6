#include "KeyboardFocusFrame.h"

#include "Accessible.h"
#include "KeyboardFocusOrder.h"
#include "ProgressHUD.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QPainter>

namespace platform::keyboardfocus {

namespace {
constexpr int kRing = 2; // the ring's width, drawn this far out of the control where there is room

// Drawn around the focused control while the keyboard is in use: a plain blue ring. It lies on
// the window, above every layer, rather than beside the control: there a control's own
// background covered it and a holder as small as the control, or a list as wide as its rows,
// cut it away. It follows the control as the control or what holds it moves (a list's
// scroll); it takes no tap, and the window's reading skips it, so assistive technology never
// meets it.
class KeyFrame final : public QFocusFrame
{
public:
    KeyFrame()
    {
        setAttribute(Qt::WA_NoSystemBackground);
    }

    void frame(QWidget *control)
    {
        if (control != m_control) {
            for (const QPointer<QWidget> &w : std::as_const(m_watched)) {
                if (w)
                    w->removeEventFilter(this);
            }
            m_watched.clear();
            m_control = control;
            for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
                w->installEventFilter(this);
                m_watched.append(w);
            }
        }
        place();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            place();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 122, 255), kRing));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }

private:
    // The control's rect grown by the ring, kept to what shows of it: the window, and every
    // scroll area's view around it.
    void place()
    {
        QWidget *control = m_control;
        QWidget *window = control ? control->window() : nullptr;
        if (!control || !control->isVisible() || control == window) {
            hide();
            return;
        }
        QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
        at.adjust(-kRing, -kRing, kRing, kRing);
        QRect shows = window->rect();
        for (QWidget *p = control->parentWidget(); p && p != window; p = p->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget()); area && area->viewport() == p)
                shows &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        }
        at &= shows;
        if (at.width() <= 2 * kRing || at.height() <= 2 * kRing) {
            hide();
            return;
        }
        if (parentWidget() != window)
            setParent(window);
        setGeometry(at);
        raise();
        show();
    }

    QPointer<QWidget> m_control;
    QList<QPointer<QWidget>> m_watched;
};
} // namespace

void KeyboardFrame::update()
{
    QWidget *focus = QApplication::focusWidget();
    // Not around a request's progress holding the focus for a while, nor a layer holding it
    // for want of a control: either covers the window.
    const bool shows = m_keys && focus && focus != focus->window() && focus->parentWidget() != focus->window()
                       && !qobject_cast<ProgressHUD *>(focus);
    if (shows && !m_frame)
        m_frame = new KeyFrame;
    if (m_frame)
        static_cast<KeyFrame *>(m_frame.data())->frame(shows ? focus : nullptr);
}

void KeyboardFrame::focusOn(QWidget *w, Qt::FocusReason reason)
{
    if (m_keys)
        bringIntoView(w);
    if (w->focusPolicy() == Qt::NoFocus && isControl(w))
        w->setFocusPolicy(Qt::TabFocus); // a drawn control made before its role was named
    w->setFocus(reason);
    update();
}

QWidget *KeyboardFrame::shown() const
{
    return m_frame && m_frame->isVisible() ? m_frame.data() : nullptr;
}

} // namespace platform::keyboardfocus
