#include "KeyboardFocusFrame.h"

#include "KeyboardFocusOrder.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>

namespace platform::keyboardfocus {

namespace {
// Drawn around the focused control while the keyboard is in use: a plain blue ring.
class KeyFrame final : public QFocusFrame
{
public:
    using QFocusFrame::QFocusFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 122, 255), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};
} // namespace

void KeyboardFrame::update()
{
    QWidget *focus = QApplication::focusWidget();
    if (m_keys && focus && focus != focus->window()) {
        if (!m_frame)
            m_frame = new KeyFrame;
        m_frame->setWidget(focus);
    } else if (m_frame) {
        m_frame->setWidget(nullptr);
    }
}

void KeyboardFrame::focusOn(QWidget *w, Qt::FocusReason reason)
{
    if (m_keys)
        bringIntoView(w);
    if (w->focusPolicy() == Qt::NoFocus && !isField(w))
        w->setFocusPolicy(Qt::TabFocus); // a drawn control made before its role was named
    w->setFocus(reason);
    update();
}

QWidget *KeyboardFrame::shown() const
{
    return m_frame && m_frame->isVisible() ? m_frame.data() : nullptr;
}

} // namespace platform::keyboardfocus
