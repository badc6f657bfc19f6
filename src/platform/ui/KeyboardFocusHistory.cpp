#include "KeyboardFocusHistory.h"

#include "Accessible.h"
#include "KeyboardFocus.h"
#include "KeyboardFocusFrame.h"
#include "KeyboardFocusOrder.h"
#include "ProgressHUD.h"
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

FocusHistory::Place placeOf(QWidget *w)
{
    FocusHistory::Place place;
    if (!w || w->isWindow())
        return place;
    place.widget = w;
    place.window = w->window();
    place.screen = currentScreen(w->window());
    place.kind = w->metaObject()->className();
    if (QAccessibleInterface *read = QAccessible::queryAccessibleInterface(w)) {
        place.role = read->role();
        place.name = read->text(QAccessible::Name);
    }
    place.rect = QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return place;
}

// The layer of the window that holds w (w itself for a layer).
const QWidget *topLayerOf(const QWidget *w)
{
    while (w->parentWidget() && !w->parentWidget()->isWindow())
        w = w->parentWidget();
    return w;
}

// The progress a request under way shows ("删除中..."), if it shows: what it answers may take
// the opener away or put another record in its row.
ProgressHUD *progressShown(const QWidget *window)
{
    for (ProgressHUD *hud : window->findChildren<ProgressHUD *>(Qt::FindDirectChildrenOnly)) {
        if (hud->isVisible() && hud->mode() == ProgressHUD::SpinnerAndLabel)
            return hud;
    }
    return nullptr;
}

bool stillWorks(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled();
}

// Whether the control kept is still there as it was: shown, and read as it was (a list's row
// reused for another record is not).
bool standsStill(const FocusHistory::Place &place)
{
    if (!stillWorks(place.widget))
        return false;
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(place.widget);
    return !read || read->text(QAccessible::Name) == place.name;
}

// What stands in for a control that went, among what Tab reaches in within: one of the same
// kind and name (the nearest, should there be several; a list's row reused for another record
// is no longer the same), else whatever now stands where it stood (the first row a load added
// where its button was; not a field, which would show a caret nobody asked for).
QWidget *standIn(const FocusHistory::Place &gone, QWidget *within)
{
    if (!gone.window || !within)
        return nullptr;
    const QPoint middle = gone.rect.center();
    QWidget *same = nullptr;
    int nearest = 0;
    QWidget *there = nullptr;
    for (QWidget *w : keyboardControls(gone.window)) {
        if (!within->isAncestorOf(w))
            continue;
        const QRect at(w->mapTo(gone.window, QPoint(0, 0)), w->size());
        if (!gone.name.isEmpty() && w->metaObject()->className() == gone.kind) {
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(w);
            if (read && read->role() == gone.role && read->text(QAccessible::Name) == gone.name) {
                const int distance = (at.center() - middle).manhattanLength();
                if (!same || distance < nearest) {
                    same = w;
                    nearest = distance;
                }
            }
        }
        // The innermost, should several stand there (a row and its button).
        if (at.contains(middle) && !isField(w) && (!there || there->isAncestorOf(w)))
            there = w;
    }
    return same ? same : there;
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
        // The progress that held the focus for the opener goes as its answer comes: to the
        // opener, or what took its place, once the answer has been dealt with.
        if (m_waiting.progress && watched == m_waiting.progress) {
            QMetaObject::invokeMethod(
                this, [this, to = std::exchange(m_waiting, {})] { giveBack(to); }, Qt::QueuedConnection);
        }
        if (auto *w = qobject_cast<QWidget *>(watched); w && isLayerOrPage(w))
            screensMayHaveChanged(w->window());
        else if (w && m_keyAt && event->type() == QEvent::Show)
            keyShowed(w);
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
            worked(w);
            return;
        }
    }
}

void FocusHistory::worked(QWidget *w)
{
    m_worked.removeIf([w](const QPointer<QWidget> &each) { return !each || each == w; });
    m_worked.append(w);
    if (m_worked.size() > 4)
        m_worked.removeFirst();
}

void FocusHistory::keyComing()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && !focus->isWindow()) {
        m_focused = place(focus);
        m_keyAt = focus;
    }
}

void FocusHistory::keyDone()
{
    m_keyAt = nullptr;
}

// A panel shown in a screen while a key worked the focused control (a chooser it opened):
// when the focus goes with the panel, it goes back to that control.
void FocusHistory::keyShowed(QWidget *w)
{
    if (w->isWindow() || w->window() != m_keyAt->window() || w->isAncestorOf(m_keyAt))
        return;
    m_opened.removeIf([](const Opened &each) { return !each.panel || !each.by; });
    for (const Opened &each : std::as_const(m_opened)) {
        if (each.panel == w || (each.by == m_keyAt && each.panel->isAncestorOf(w)))
            return;
    }
    m_opened.append({w, m_keyAt});
    if (m_opened.size() > 8)
        m_opened.removeFirst();
}

FocusHistory::Place FocusHistory::place(QWidget *w) const
{
    Place at = placeOf(w);
    for (auto it = m_opened.crbegin(); it != m_opened.crend() && w; ++it) {
        if (it->panel && it->by && it->panel->isAncestorOf(w)) {
            at.panel = it->panel;
            at.openedBy = it->by;
            break;
        }
    }
    return at;
}

void FocusHistory::focusChanged(QWidget *old, QWidget *now)
{
    if (now && now != now->window()) {
        worked(now);
        m_focused = place(now);
    }
    // A control with the keyboard's focus went (hidden, deleted, rebuilt) and the window holds
    // it: once what took its place stands, to that, else to the first control on top.
    if (old && old == m_focused.widget && (!now || now->isWindow()) && m_frame.inUse()) {
        QMetaObject::invokeMethod(this, [this, lost = m_focused] { focusLost(lost); }, Qt::QueuedConnection);
    }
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
        Waiting to{window, screen, back->opener, back->openerPlace, nullptr};
        seen.erase(back + 1, seen.end());
        seen.last().opener = nullptr;
        // An answer under way (the alert's 删除 sent) may take the opener's row or reuse it
        // for another record: the progress it shows holds the focus (and is read) until the
        // answer is in, so the reader is not sent to a row that is about to go.
        if (ProgressHUD *progress = progressShown(window); progress && m_frame.inUse()) {
            to.progress = progress;
            m_waiting = to;
            progress->setFocus(Qt::OtherFocusReason);
            return;
        }
        giveBack(to);
        return;
    }
    Seen &covered = seen.last();
    // What opened it: on the covered screen, or on its bar (the back button).
    const QWidget *layer = covered.screen ? topLayerOf(covered.screen) : nullptr;
    // The screen's own code may have given one of its fields the keyboard already: the last
    // worked on the covered layer, not on the screen that came.
    covered.opener = nullptr;
    for (auto it = m_worked.crbegin(); it != m_worked.crend() && layer; ++it) {
        if (*it && layer->isAncestorOf(*it) && !screen->isAncestorOf(*it)) {
            covered.opener = *it;
            break;
        }
    }
    covered.openerPlace = placeOf(covered.opener);
    seen.append({screen, nullptr, {}});
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != window && screen->isAncestorOf(focus))
        return; // the screen's own code gave a field the keyboard
    focusFirst(window, screen);
}

void FocusHistory::giveBack(const Waiting &to)
{
    QWidget *window = to.window;
    if (!window || to.screen != currentScreen(window))
        return;
    if (QWidget *focus = QApplication::focusWidget(); to.progress && focus && focus != window && focus != to.progress)
        return; // a key moved it meanwhile
    QPointer<QWidget> opener = to.opener;
    // One rebuilt while it was covered (a list reloaded as its screen showed again) has
    // a stand-in of the same kind and name.
    if (!to.openerPlace.kind.isEmpty() && !standsStill(to.openerPlace))
        opener = standIn(to.openerPlace, topLayer(window));
    // A field (one that opens a chooser too) gets it back only from the keyboard: after
    // a tap it would show a caret nobody asked for.
    if (stillWorks(opener) && topLayer(window)->isAncestorOf(opener) && (m_frame.inUse() || !isTextInput(opener)))
        m_frame.focusOn(opener, Qt::OtherFocusReason);
    else
        focusFirst(window, to.screen);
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

void FocusHistory::focusLost(const Place &lost)
{
    QWidget *window = lost.window;
    QWidget *focus = QApplication::focusWidget();
    if (!window || !window->isVisible() || (focus && focus != window) || !m_frame.inUse())
        return;
    if (stillWorks(lost.widget) && isTextInput(lost.widget))
        return; // its own code took the keyboard from the field (the editing ended)
    // It went with a panel a key opened (a chooser that closed): back to what opened it.
    if (lost.openedBy && (!lost.panel || !lost.panel->isVisible()) && stillWorks(lost.openedBy)
        && topLayer(window)->isAncestorOf(lost.openedBy)) {
        m_frame.focusOn(lost.openedBy, Qt::OtherFocusReason);
        return;
    }
    QWidget *screen = currentScreen(window);
    if (lost.screen != screen) {
        // It went with its screen: following the screens gives the focus on, so only should
        // that leave it on the window, later, the first control on top takes it.
        QMetaObject::invokeMethod(
            this,
            [this, at = QPointer<QWidget>(window)] {
                QWidget *focus = QApplication::focusWidget();
                if (at && at->isVisible() && (!focus || focus == at) && m_frame.inUse())
                    focusFirst(at, currentScreen(at));
            },
            Qt::QueuedConnection);
        return;
    }
    if (QWidget *to = standIn(lost, topLayer(window)))
        m_frame.focusOn(to, Qt::OtherFocusReason);
    else
        focusFirst(window, screen);
}

} // namespace platform::keyboardfocus
