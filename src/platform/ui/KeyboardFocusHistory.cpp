#include "KeyboardFocusHistory.h"

#include "Accessible.h"
#include "KeyboardFocus.h"
#include "KeyboardFocusFrame.h"
#include "KeyboardFocusOrder.h"
#include "Window.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QStackedWidget>

#include <algorithm>

namespace platform::keyboardfocus {

namespace {
// A layer of the phone window (an alert, a sheet, a presented screen) or a page of a stack.
bool isLayerOrPage(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return parent && (qobject_cast<const Window *>(parent) || qobject_cast<const QStackedWidget *>(parent));
}
} // namespace

FocusHistory::FocusHistory(KeyboardFrame &frame, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
{
}

void FocusHistory::shownOrHidden(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        if (auto *w = qobject_cast<QWidget *>(watched); w && isLayerOrPage(w))
            screensMayHaveChanged(w->window());
        break;
    case QEvent::ChildRemoved:
        if (auto *w = qobject_cast<Window *>(watched))
            screensMayHaveChanged(w);
        break;
    default:
        break;
    }
}

void FocusHistory::tapped(QObject *watched)
{
    for (auto *w = qobject_cast<QWidget *>(watched); w && !w->isWindow(); w = w->parentWidget()) {
        if (isControl(w) || isTextInput(w)) {
            m_lastWorked = w;
            return;
        }
    }
}

void FocusHistory::focusChanged(QWidget *now)
{
    if (now && now != now->window())
        m_lastWorked = now;
    // A widget with the focus went away: the window holds it, as after a tap, rather than
    // Qt handing it to a field at the next activation.
    if (!now) {
        QMetaObject::invokeMethod(
            this,
            [] {
                Window *key = Window::key();
                if (!QApplication::focusWidget() && key && key->isVisible())
                    key->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}

void FocusHistory::screensMayHaveChanged(QWidget *window)
{
    if (!window || m_pending.contains(window))
        return;
    m_pending.append(window);
    QMetaObject::invokeMethod(this, [this] { followScreens(); }, Qt::QueuedConnection);
}

void FocusHistory::followScreens()
{
    const QList<QPointer<QWidget>> windows = std::exchange(m_pending, {});
    for (const QPointer<QWidget> &window : windows) {
        if (window && window->isVisible())
            follow(window);
    }
}

void FocusHistory::follow(QWidget *window)
{
    QList<Seen> &seen = m_seen[window];
    seen.removeIf([](const Seen &s) { return !s.screen; });
    QWidget *screen = currentScreen(window);
    if (seen.isEmpty()) {
        seen.append({screen, nullptr, {}});
        return;
    }
    if (seen.last().screen == screen)
        return;
    const auto back = std::find_if(seen.begin(), seen.end(), [screen](const Seen &s) { return s.screen == screen; });
    if (back != seen.end()) {
        // Back to a screen that was covered: to what opened the one that went.
        QPointer<QWidget> opener = back->opener;
        // A list built anew while covered (its rows reloaded) has a control of the opener's
        // kind in its place: the focus goes there.
        if ((!opener || !opener->isVisible()) && !back->openerPlace.isEmpty())
            opener = standIn(screen, back->openerPlace);
        seen.erase(back + 1, seen.end());
        seen.last().opener = nullptr;
        seen.last().openerPlace.clear();
        // A field (one that opens a chooser too) gets it back only from the keyboard: after
        // a tap it would show a caret nobody asked for.
        if (opener && opener->isVisible() && opener->isEnabled() && screen->isAncestorOf(opener)
            && (m_frame.inUse() || !isTextInput(opener)))
            m_frame.focusOn(opener, Qt::OtherFocusReason);
        else
            focusFirst(window, screen);
        return;
    }
    Seen &covered = seen.last();
    covered.opener = m_lastWorked && covered.screen && covered.screen->isAncestorOf(m_lastWorked) ? m_lastWorked : nullptr;
    covered.openerPlace = covered.opener ? placeOf(covered.opener, covered.screen) : QString();
    seen.append({screen, nullptr, {}});
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != window && screen->isAncestorOf(focus))
        return; // the screen's own code gave a field the keyboard
    focusFirst(window, screen);
}

// A control's kind, object name and place on its screen.
QString FocusHistory::placeOf(const QWidget *w, const QWidget *screen)
{
    const QRect at(w->mapTo(screen, QPoint()), w->size());
    return QStringLiteral("%1 %2 %3,%4 %5x%6")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName())
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height());
}

QWidget *FocusHistory::standIn(QWidget *screen, const QString &place)
{
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (w->isVisible() && w->isEnabled() && isControl(w) && placeOf(w, screen) == place)
            return w;
    }
    return nullptr;
}

// The first control of a screen that shows, not its bar's; a field would show a caret
// nobody asked for.
void FocusHistory::focusFirst(QWidget *window, QWidget *screen)
{
    const QList<QWidget *> controls = keyboardControls(window);
    QWidget *first = nullptr;
    for (QWidget *w : controls) {
        if (isTextInput(w))
            continue;
        if (screen->isAncestorOf(w)) {
            first = w;
            break;
        }
        if (!first)
            first = w;
    }
    if (first)
        m_frame.focusOn(first, Qt::OtherFocusReason);
    else
        window->setFocus(Qt::OtherFocusReason);
}

} // namespace platform::keyboardfocus
