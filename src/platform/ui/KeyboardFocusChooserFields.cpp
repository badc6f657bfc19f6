/*
 * Makes chooser fields, widgets that count both as a text input and as a control, refuse typed
 * text. A key other than the focus keys is swallowed when the field holds the focus and no popup
 * is open. Input-method events are dropped, and a query asking only whether input is enabled is
 * answered false.
 */
#include "KeyboardFocusChooserFields.h"

#include "Accessible.h"
#include "KeyboardFocusOrder.h"

#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform::keyboardfocus {

bool isChooserField(const QObject *o)
{
    const auto *w = qobject_cast<const QWidget *>(o);
    return w && isTextInput(w) && isControl(w);
}

bool refusesTyping(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape:
            return false; // the keyboard's own keys (KeyboardFocusKeys)
        default:
            // Only the focused field swallows keys, so a key passed on to a parent is untouched,
            // and an open popup keeps its keys.
            return qobject_cast<QWidget *>(watched) && !QApplication::activePopupWidget()
                && watched == QApplication::focusWidget() && isChooserField(watched);
        }
    case QEvent::InputMethod:
        return isChooserField(watched);
    case QEvent::InputMethodQuery:
        // Only a query that asks exactly ImEnabled is answered here; any other set of queries
        // passes through to the field.
        if (auto *query = static_cast<QInputMethodQueryEvent *>(event);
            query->queries() == Qt::ImEnabled && isChooserField(watched)) {
            query->setValue(Qt::ImEnabled, false);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace platform::keyboardfocus
