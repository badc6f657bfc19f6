#include "KeyboardFocusKeys.h"

#include "Accessible.h"
#include "Keyboard.h"
#include "KeyboardFocus.h"
#include "KeyboardFocusFrame.h"
#include "KeyboardFocusOrder.h"
#include "TableView.h"

#include <QAbstractButton>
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
        if (QWidget *cancel = cancelButtonIn(topLayer(window))) {
            m_frame.setInUse(true);
            tap(cancel);
            return true;
        }
        return false;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool arrow = e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up
                           || e->key() == Qt::Key_Down;
        // A text input keeps its own keys.
        const bool moves = mods == Qt::NoModifier && focus && receiver == focus && !isTextInput(focus);
        // The arrows move among the choices of a group, before a list around it takes them.
        if (moves && arrow) {
            if (QWidget *group = choiceGroupOf(focus)) {
                m_frame.setInUse(true);
                moveInGroup(window, group, focus, e->key());
                return true;
            }
        }
        // A list's own keys, on its row or a control in it.
        if (moves) {
            for (QWidget *p = focus->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
                auto *list = qobject_cast<TableView *>(p);
                if (!list)
                    continue;
                m_frame.setInUse(true);
                const bool taken = list->moveFocusByKey(e->key(), focus);
                m_frame.update();
                if (taken)
                    return true;
                break;
            }
        }
        // A button hands its arrows on along Qt's focus chain, which here ends on the window
        // (Down on 完成, meant for the wheel under it, lost the focus): they do nothing on a
        // button but among the buttons of one choice, which they move through as Qt has it.
        auto *button = qobject_cast<QAbstractButton *>(focus);
        return arrow && receiver == focus && button && !button->autoExclusive() && !button->group();
    }
    default:
        return false;
    }
}

void KeyboardKeys::moveInGroup(QWidget *window, QWidget *group, QWidget *from, int key)
{
    QWidget *to = neighbourInGroup(keyboardControls(window), from, key);
    // A group in a list builds its rows as they come near: past the last one built, build on.
    if (!to && qobject_cast<TableView *>(group) && revealPast(from, key == Qt::Key_Right || key == Qt::Key_Down))
        to = neighbourInGroup(keyboardControls(window), from, key);
    if (!to) {
        m_frame.update();
        return;
    }
    giveFocus(to);
    chooseInGroup(group, to);
}

void KeyboardKeys::move(QWidget *window, bool forward)
{
    QWidget *from = QApplication::focusWidget();
    if (from && from != window)
        revealPast(from, forward);
    QList<QWidget *> controls = tabStops(keyboardControls(window), from);
    if (controls.isEmpty()) {
        m_frame.update();
        return;
    }
    const auto following = [&] {
        const qsizetype at = controls.indexOf(from);
        if (at < 0)
            return forward ? 0 : controls.size() - 1;
        return (at + (forward ? 1 : controls.size() - 1)) % controls.size();
    };
    qsizetype next = following();
    // Into a list from outside it, or round: at its first row going on, its last going back,
    // which may need building first.
    const qsizetype at = controls.indexOf(from);
    const bool round = at >= 0 && (forward ? next <= at : next >= at);
    if (enterAtEdge(controls.at(next), from == window || round ? nullptr : from, forward)) {
        controls = tabStops(keyboardControls(window), from);
        if (controls.isEmpty()) {
            m_frame.update();
            return;
        }
        next = following();
    }
    giveFocus(controls.at(next), Qt::TabFocusReason);
}

} // namespace keyboardfocus

void setCancelButton(QWidget *button)
{
    if (button)
        button->setProperty(kCancels, true);
}

QWidget *cancelButtonIn(QWidget *layer)
{
    for (QWidget *w : layer->findChildren<QWidget *>()) {
        if (w->property(kCancels).toBool() && w->isVisibleTo(layer) && w->isEnabled())
            return w;
    }
    return nullptr;
}

} // namespace platform
