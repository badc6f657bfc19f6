#include "KeyboardFocusMarks.h"

#include "Accessible.h"
#include "KeyboardFocus.h"
#include "KeyboardFocusFrame.h"
#include "KeyboardFocusOrder.h"
#include "NavigationController.h"
#include "ProgressHUD.h"
#include "Window.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QStackedWidget>

namespace platform::keyboardfocus {

namespace {
// A layer of the phone window (an alert, a sheet, a presented screen) or a page of a stack.
bool isLayerOrPage(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return parent && (qobject_cast<const Window *>(parent) || qobject_cast<const QStackedWidget *>(parent));
}

// The progress a request under way shows ("删除中..."), if it shows: what it answers may take
// the marked row away or put another record in it.
ProgressHUD *progressShown(const QWidget *window)
{
    for (ProgressHUD *hud : window->findChildren<ProgressHUD *>(Qt::FindDirectChildrenOnly)) {
        if (hud->isVisible() && hud->mode() == ProgressHUD::SpinnerAndLabel)
            return hud;
    }
    return nullptr;
}

QString nameOf(QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(w);
    return read ? read->text(QAccessible::Name) : QString();
}

// The controls Tab reaches inside within that are of the mark's kind and name.
QList<QWidget *> named(const QList<QWidget *> &stops, const QWidget *within, const Mark &mark)
{
    QList<QWidget *> out;
    if (mark.name.isEmpty())
        return out;
    for (QWidget *w : stops) {
        if (within->isAncestorOf(w) && w->metaObject()->className() == mark.kind && nameOf(w) == mark.name)
            out.append(w);
    }
    return out;
}

TableView *listAround(const QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (auto *list = qobject_cast<TableView *>(p))
            return list;
    }
    return nullptr;
}

Mark markOf(QWidget *control, bool counted)
{
    Mark mark;
    if (!control || control->isWindow())
        return mark;
    mark.control = control;
    mark.screen = screenOf(control);
    mark.kind = control->metaObject()->className();
    mark.name = nameOf(control);
    QWidget *within = mark.screen;
    if (TableView *list = listAround(control)) {
        const TableSpot spot = list->spotOf(control);
        if (spot.part != TableSpot::None) {
            mark.list = list;
            mark.spot = spot;
            mark.spot.holder = nullptr;
            mark.isHolder = spot.holder == control;
            within = spot.holder;
        }
    }
    if (counted && within && !mark.isHolder) {
        const QList<QWidget *> same = named(keyboardControls(control->window()), within, mark);
        mark.nth = std::max<qsizetype>(0, same.indexOf(control));
    }
    return mark;
}

// The control the mark finds among what Tab reaches now, else nullptr.
QWidget *find(const Mark &mark)
{
    if (!mark.screen)
        return nullptr;
    QWidget *window = mark.screen->window();
    QList<QWidget *> stops = keyboardControls(window);
    QWidget *control = mark.control;
    if (control && stops.contains(control) && (!mark.list || mark.list->spotOf(control) == mark.spot))
        return control;
    const QWidget *within = mark.screen;
    QWidget *holderStop = nullptr;
    if (mark.list && mark.screen->isAncestorOf(mark.list)) {
        const TableSpot at = mark.list->holderAt(mark.spot);
        if (!at.holder)
            return nullptr;
        stops = keyboardControls(window); // the row may have been built just now
        holderStop = firstStopIn(stops, at.holder);
        // The row or view itself, or a row standing where a section view went.
        if (mark.isHolder || at.part != mark.spot.part)
            return holderStop;
        within = at.holder;
    }
    const QList<QWidget *> same = named(stops, within, mark);
    if (!same.isEmpty())
        return same.at(std::min<qsizetype>(mark.nth, same.size() - 1));
    return holderStop;
}

// Where what is on top starts: its first control in reading order (a pushed screen's 返回),
// unless its content begins with a field (a form: the address form's 联系人, the login's
// number, the feedback box), which it starts on. While the keyboard is not in use (a tap, a
// window that has heard no key) no text input, a caret nobody asked for: the first control
// that is none.
QWidget *startOf(QWidget *window, bool keys)
{
    const QList<QWidget *> stops = keyboardControls(window);
    if (keys) {
        const QWidget *content = currentScreen(window);
        for (QWidget *w : stops) {
            if (!content->isAncestorOf(w))
                continue;
            if (isTextInput(w))
                return w;
            break;
        }
    }
    for (QWidget *w : stops) {
        if (!isTextInput(w))
            return w;
    }
    return nullptr;
}
} // namespace

QWidget *topScreen(QWidget *window)
{
    QWidget *top = screenOf(currentScreen(window));
    return top ? top : topLayer(window);
}

QWidget *screenOf(QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        if (qobject_cast<Window *>(parent))
            return w;
        if (qobject_cast<QStackedWidget *>(parent) && qobject_cast<NavigationController *>(parent->parentWidget()))
            return w;
    }
    return nullptr;
}

FocusMarks::FocusMarks(KeyboardFrame &frame, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
{
}

Mark &FocusMarks::markFor(QWidget *screen)
{
    if (!m_marks.contains(screen))
        connect(screen, &QObject::destroyed, this, [this, screen] { m_marks.remove(screen); });
    return m_marks[screen];
}

void FocusMarks::remember(QWidget *control, bool counted)
{
    QWidget *screen = screenOf(control);
    if (!screen || screen == control)
        return;
    Mark &mark = markFor(screen);
    // A screen come back to keeps its mark until it is settled on top: its stack may hand
    // the focus to some control of it meanwhile.
    if (mark.left && m_top.value(control->window()) != screen)
        return;
    const bool left = mark.left;
    mark = markOf(control, counted);
    mark.left = left;
}

void FocusMarks::shownOrHidden(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return;
    if (event->type() == QEvent::ChildRemoved) {
        if (qobject_cast<Window *>(w))
            check(w);
        return;
    }
    // The progress that held the focus for a mark goes as its answer was dealt with: it hands
    // the focus on as it goes, before Qt would leave it on the window.
    if (w == m_progress && event->type() == QEvent::Hide) {
        QWidget *window = w->window();
        if (QApplication::focusWidget() == w)
            giveTo(window, topScreen(window));
        else
            check(window);
        return;
    }
    // A layer or page showed or went.
    if (isLayerOrPage(w))
        check(w->window());
}

void FocusMarks::tapped(QObject *watched)
{
    for (auto *w = qobject_cast<QWidget *>(watched); w && !w->isWindow(); w = w->parentWidget()) {
        if (isControl(w) || isTextInput(w)) {
            remember(w, m_frame.inUse());
            return;
        }
    }
}

void FocusMarks::keyComing()
{
    if (QWidget *focus = QApplication::focusWidget(); focus && !focus->isWindow())
        remember(focus, m_frame.inUse());
}

void FocusMarks::focusChanged(QWidget *, QWidget *now)
{
    if (now && !now->isWindow()) {
        if (!qobject_cast<ProgressHUD *>(now))
            remember(now, m_frame.inUse());
        m_window = now->window();
        if (!m_started.contains(m_window)) {
            m_started.removeIf([](const QPointer<QWidget> &w) { return !w; });
            m_started.append(m_window);
        }
        return;
    }
    // On no control: one went, or the window lost or got the keyboard (settle tells which).
    check(now ? now : m_window.data());
}

void FocusMarks::check(QWidget *window)
{
    if (!window || m_pending.contains(window))
        return;
    m_pending.append(window);
    if (m_pending.size() == 1)
        QMetaObject::invokeMethod(this, [this] { settle(); }, Qt::QueuedConnection);
}

void FocusMarks::settle()
{
    for (const QPointer<QWidget> &window : std::exchange(m_pending, {})) {
        if (window && window->isVisible())
            settle(window);
    }
}

void FocusMarks::settle(QWidget *window)
{
    QWidget *top = topScreen(window);
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != window)
        return; // another window has the keyboard
    if (!m_top.contains(window))
        connect(window, &QObject::destroyed, this, [this, window] { m_top.remove(window); });
    QPointer<QWidget> &seen = m_top[window];
    const bool came = seen != top;
    if (came && seen)
        markFor(seen).left = true;
    seen = top;
    const bool active = QApplication::activeWindow() == window;
    // A window without the keyboard (Alt+Tab away) keeps its focus for when it gets it back:
    // no control went. A screen that came meanwhile still starts, Qt giving it the focus then.
    if (!came && !active)
        return;
    // A new screen's own code may have given one of its controls the focus (through giveFocus);
    // what its stack handed on by itself as it switched pages is no one's choice, and a screen
    // come back to goes by its mark.
    const auto ownChoice = [&](QWidget *held) {
        return held && held == m_given && top->isAncestorOf(held) && !m_marks.value(top).left;
    };
    // No control of the window has had the focus yet: what is on top starts (its first screen
    // as the window gets the keyboard).
    if (!m_started.contains(window)) {
        if (!ownChoice(active ? focus : window->focusWidget()))
            giveFirst(window);
        return;
    }
    if (came) {
        if (ownChoice(focus))
            return;
        // A screen new on top starts: its mark is none of its person's (its stack's hand-off
        // wrote it). One come back to goes by its mark.
        if (m_marks.value(top).left)
            giveTo(window, top);
        else if (!giveFirst(window))
            giveTo(window, top);
        return;
    }
    if (focus && focus != window)
        return;
    if (m_progress && m_progress->isVisible())
        return;
    if (m_frame.inUse())
        giveTo(window, top);
    else if (!focus)
        giveFocus(window); // as after a tap: no field gets it at the next activation
}

void FocusMarks::giveTo(QWidget *window, QWidget *screen)
{
    m_progress = nullptr;
    const Mark mark = m_marks.value(screen);
    QWidget *to = mark.first ? nullptr : find(mark);
    if (to && isTextInput(to) && !m_frame.inUse())
        to = nullptr;
    if (to) {
        // An answer under way (the alert's 删除 sent) may take the marked row or reuse it for
        // another record: the progress it shows holds the focus (and is read) until it goes.
        if (ProgressHUD *progress = progressShown(window); progress && m_frame.inUse()) {
            m_progress = progress;
            giveFocus(progress);
            return;
        }
        giveFocus(to);
        return;
    }
    if (giveFirst(window))
        return;
    // Nothing to work on it (a chooser whose list brought nothing): the layer itself, where
    // Escape still reaches it.
    giveFocus(topLayer(window));
}

bool FocusMarks::giveFirst(QWidget *window)
{
    QWidget *first = startOf(window, m_frame.inUse());
    if (!first)
        return false;
    giveFocus(first);
    if (QWidget *its = screenOf(first))
        markFor(its).first = true;
    return true;
}

Mark FocusMarks::keep(QWidget *holder) const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !holder->isAncestorOf(focus))
        return {};
    // The first control a screen was given as it came stays its first control as its rows
    // come (a list that loads).
    const Mark screens = m_marks.value(screenOf(focus));
    if (screens.first && screens.control == focus && m_frame.inUse())
        return screens;
    return markOf(focus, true);
}

void FocusMarks::giveBack(const Mark &mark)
{
    QWidget *focus = QApplication::focusWidget();
    if (!mark.screen || (focus && !focus->isWindow()))
        return;
    if (mark.first) {
        giveFirst(mark.screen->window());
        return;
    }
    if (QWidget *to = find(mark))
        giveFocus(to);
}

void FocusMarks::giving(QWidget *control)
{
    m_given = control;
}

void FocusMarks::ledTo(QWidget *control)
{
    QWidget *screen = screenOf(control);
    if (!m_frame.inUse() || !screen)
        return;
    if (screen == screenOf(currentScreen(control->window()))) {
        // A holder (a list's row) gives it to its first control.
        const QList<QWidget *> stops = keyboardControls(control->window());
        if (QWidget *stop = stops.contains(control) ? control : firstStopIn(stops, control))
            giveFocus(stop);
        return;
    }
    Mark &mark = markFor(screen);
    const bool left = mark.left;
    mark = markOf(control, false);
    mark.left = left;
}

} // namespace platform::keyboardfocus
