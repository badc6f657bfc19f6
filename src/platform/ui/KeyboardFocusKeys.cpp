#include "KeyboardFocusKeys.h"

#include "Accessible.h"
#include "Keyboard.h"
#include "KeyboardFocus.h"
#include "KeyboardFocusFrame.h"
#include "KeyboardFocusOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {
constexpr char kCancels[] = "vqCancelsOverlay";
}

namespace keyboardfocus {

bool KeyboardKeys::keyPressed(QObject *watched, QKeyEvent *e)
{
    auto *receiver = qobject_cast<QWidget *>(watched);
    if (!receiver || QApplication::activePopupWidget())
        return false;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    QWidget *window = receiver->window();
    QWidget *focus = QApplication::focusWidget();
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (mods & ~Qt::ShiftModifier)
            return false;
        m_frame.setInUse(true);
        move(window, e->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (mods != Qt::NoModifier || !focus || focus == window || isField(focus) || !isControl(focus))
            return false;
        m_frame.setInUse(true);
        m_frame.update();
        if (!e->isAutoRepeat())
            tap(focus);
        return true;
    case Qt::Key_Escape:
        if (mods != Qt::NoModifier)
            return false;
        for (QWidget *w : topLayer(window)->findChildren<QWidget *>()) {
            if (w->property(kCancels).toBool() && w->isVisible() && w->isEnabled()) {
                m_frame.setInUse(true);
                tap(w);
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

void KeyboardKeys::move(QWidget *window, bool forward)
{
    QWidget *from = QApplication::focusWidget();
    if (from && from != window)
        revealPast(from, forward);
    const QList<QWidget *> controls = keyboardControls(window);
    if (controls.isEmpty()) {
        m_frame.update();
        return;
    }
    const qsizetype at = controls.indexOf(from);
    qsizetype next = 0;
    if (at < 0)
        next = forward ? 0 : controls.size() - 1;
    else
        next = (at + (forward ? 1 : controls.size() - 1)) % controls.size();
    m_frame.focusOn(controls.at(next), Qt::TabFocusReason);
}

} // namespace keyboardfocus

void setCancelButton(QWidget *button)
{
    if (button)
        button->setProperty(kCancels, true);
}

} // namespace platform
