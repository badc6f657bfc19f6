#include "KeyboardFocus.h"

#include "Accessible.h"
#include "Keyboard.h"
#include "NavigationController.h"
#include "Window.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusFrame>
#include <QHash>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextEdit>

#include <algorithm>

namespace platform {

namespace {
constexpr char kCancels[] = "vqCancelsOverlay";

bool isTextInput(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return true;
    auto *te = qobject_cast<const QTextEdit *>(w);
    return te && !te->isReadOnly();
}

// A field typed into; a field that opens a chooser is a control.
bool isField(const QWidget *w)
{
    return isTextInput(w) && !isControl(w);
}

// A field that opens a chooser: it takes no typing, from keys or an input method.
bool isChooserField(const QObject *o)
{
    const auto *w = qobject_cast<const QWidget *>(o);
    return w && isTextInput(w) && isControl(w);
}

// Whether Tab stops on w.
bool takesKeys(const QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled() || w->size().isEmpty())
        return false;
    if (isField(w))
        return (w->focusPolicy() & Qt::TabFocus) && w->objectName() != QLatin1String("qt_spinbox_lineedit");
    return isControl(w) && !isShowingNothing(w);
}

// Whether w shows within layer, or would once a scroll area around it scrolls to it.
bool reachable(const QWidget *w, const QWidget *layer)
{
    QRect r = w->rect();
    for (const QWidget *cur = w; cur && cur != layer; cur = cur->parentWidget()) {
        r.translate(cur->pos());
        const QWidget *parent = cur->parentWidget();
        if (!parent)
            return false;
        auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        r = area && area->viewport() == parent ? parent->rect() : r & parent->rect();
        if (r.isEmpty())
            return false;
    }
    return true;
}

struct Placed
{
    QRect rect; // in the coordinates of what is being ordered
    QWidget *control = nullptr;
    QAbstractScrollArea *area = nullptr;
};

// Top to bottom, then left to right: what begins above the middle of a line's first widget
// stands on that line.
void readingOrder(QList<Placed> &items)
{
    std::stable_sort(items.begin(), items.end(), [](const Placed &a, const Placed &b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    for (qsizetype start = 0; start < items.size();) {
        const QRect &first = items.at(start).rect;
        const int middle = first.top() + first.height() / 2;
        qsizetype end = start + 1;
        while (end < items.size() && items.at(end).rect.top() < middle)
            ++end;
        std::stable_sort(items.begin() + start, items.begin() + end,
                         [](const Placed &a, const Placed &b) { return a.rect.left() < b.rect.left(); });
        start = end;
    }
}

// The controls inside root in reading order; a scroll area's content is read where the area stands.
void collect(QWidget *root, const QWidget *layer, QList<QWidget *> &out)
{
    QList<Placed> items;
    QList<QWidget *> pending = {root};
    while (!pending.isEmpty()) {
        QWidget *parent = pending.takeFirst();
        for (QObject *o : parent->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow() || !w->isVisible() || qobject_cast<QFocusFrame *>(w))
                continue;
            const QRect rect(w->mapTo(root, QPoint(0, 0)), w->size());
            if (takesKeys(w) && reachable(w, layer)) {
                items.append({rect, w, nullptr});
                if (isTextInput(w))
                    continue;
            }
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                items.append({QRect(area->viewport()->mapTo(root, QPoint(0, 0)), area->viewport()->size()), nullptr, area});
                continue;
            }
            pending.append(w);
        }
    }
    readingOrder(items);
    for (const Placed &item : std::as_const(items)) {
        if (item.control)
            out.append(item.control);
        else
            collect(item.area->viewport(), layer, out);
    }
}

// Scrolls every area around w, the nearest first, until w shows whole (or its top does).
void bringIntoView(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        if (!area || area->viewport() != p)
            continue;
        const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
        const QRect view = p->rect();
        const auto scroll = [](QScrollBar *bar, int low, int high, int viewLow, int viewHigh) {
            if (low < viewLow)
                bar->setValue(bar->value() - (viewLow - low));
            else if (high > viewHigh)
                bar->setValue(bar->value() + std::min(high - viewHigh, low - viewLow));
        };
        scroll(area->verticalScrollBar(), r.top(), r.bottom(), view.top(), view.bottom());
        scroll(area->horizontalScrollBar(), r.left(), r.right(), view.left(), view.right());
    }
}

// A list builds its rows only as they come near the screen: before Tab leaves a control in a
// scroll area, what lies right past it (below, or above going back) is scrolled into view, so
// that a row not built yet is built and comes next. True when the area moved.
bool revealPast(QWidget *w, bool forward)
{
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        if (!area || area->viewport() != p)
            continue;
        const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
        const int by = forward ? r.bottom() + 1 - p->rect().bottom() : r.top() - 1 - p->rect().top();
        if ((forward && by <= 0) || (!forward && by >= 0))
            return false;
        QScrollBar *bar = area->verticalScrollBar();
        const int was = bar->value();
        bar->setValue(was + by);
        return bar->value() != was;
    }
    return false;
}

// The screen on top: the top screen of the navigation controller on top, else the layer.
QWidget *currentScreen(QWidget *window)
{
    QWidget *layer = topLayer(window);
    auto *nav = qobject_cast<NavigationController *>(layer);
    if (!nav) {
        for (NavigationController *each : layer->findChildren<NavigationController *>()) {
            if (each->isVisible()) {
                nav = each;
                break;
            }
        }
    }
    if (nav && nav->topViewController())
        return nav->topViewController();
    return layer;
}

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

class KeyboardFocus final : public QObject
{
public:
    explicit KeyboardFocus(QObject *parent)
        : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
    }

    QPointer<KeyFrame> frame;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPressed(watched, static_cast<QKeyEvent *>(event));
        case QEvent::InputMethod:
            return isChooserField(watched);
        case QEvent::InputMethodQuery:
            if (auto *query = static_cast<QInputMethodQueryEvent *>(event);
                query->queries() == Qt::ImEnabled && isChooserField(watched)) {
                query->setValue(Qt::ImEnabled, false);
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
            if (event->spontaneous())
                tapped(watched);
            return false;
        case QEvent::Show:
        case QEvent::Hide:
            if (auto *w = qobject_cast<QWidget *>(watched); w && isLayerOrPage(w))
                screensMayHaveChanged(w->window());
            return false;
        case QEvent::ChildRemoved:
            if (auto *w = qobject_cast<Window *>(watched))
                screensMayHaveChanged(w);
            return false;
        default:
            return false;
        }
    }

private:
    static bool isLayerOrPage(const QWidget *w)
    {
        const QWidget *parent = w->parentWidget();
        return parent && (qobject_cast<const Window *>(parent) || qobject_cast<const QStackedWidget *>(parent));
    }

    bool keyPressed(QObject *watched, QKeyEvent *e)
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
            m_keys = true;
            move(window, e->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (mods != Qt::NoModifier || !focus || focus == window || isField(focus) || !isControl(focus))
                return false;
            m_keys = true;
            showFrame();
            if (!e->isAutoRepeat())
                tap(focus);
            return true;
        case Qt::Key_Escape:
            if (mods != Qt::NoModifier)
                return false;
            for (QWidget *w : topLayer(window)->findChildren<QWidget *>()) {
                if (w->property(kCancels).toBool() && w->isVisible() && w->isEnabled()) {
                    m_keys = true;
                    tap(w);
                    return true;
                }
            }
            return false;
        default:
            // Tab, Return and Space aside, a chooser field hears no key: nothing is typed into it.
            return receiver == focus && isChooserField(focus);
        }
    }

    void move(QWidget *window, bool forward)
    {
        QWidget *from = QApplication::focusWidget();
        if (from && from != window)
            revealPast(from, forward);
        const QList<QWidget *> controls = keyboardControls(window);
        if (controls.isEmpty()) {
            showFrame();
            return;
        }
        const qsizetype at = controls.indexOf(from);
        qsizetype next = 0;
        if (at < 0)
            next = forward ? 0 : controls.size() - 1;
        else
            next = (at + (forward ? 1 : controls.size() - 1)) % controls.size();
        focusOn(controls.at(next), Qt::TabFocusReason);
    }

    void focusOn(QWidget *w, Qt::FocusReason reason)
    {
        if (m_keys)
            bringIntoView(w);
        if (w->focusPolicy() == Qt::NoFocus && !isField(w))
            w->setFocusPolicy(Qt::TabFocus); // a drawn control made before its role was named
        w->setFocus(reason);
        showFrame();
    }

    void tapped(QObject *watched)
    {
        m_keys = false;
        showFrame();
        for (auto *w = qobject_cast<QWidget *>(watched); w && !w->isWindow(); w = w->parentWidget()) {
            if (isControl(w) || isTextInput(w)) {
                m_lastWorked = w;
                return;
            }
        }
    }

    void focusChanged(QWidget *now)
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
        showFrame();
    }

    void showFrame()
    {
        QWidget *focus = QApplication::focusWidget();
        if (m_keys && focus && focus != focus->window()) {
            if (!frame)
                frame = new KeyFrame;
            frame->setWidget(focus);
        } else if (frame) {
            frame->setWidget(nullptr);
        }
    }

    void screensMayHaveChanged(QWidget *window)
    {
        if (!window || m_pending.contains(window))
            return;
        m_pending.append(window);
        QMetaObject::invokeMethod(this, [this] { followScreens(); }, Qt::QueuedConnection);
    }

    void followScreens()
    {
        const QList<QPointer<QWidget>> windows = std::exchange(m_pending, {});
        for (const QPointer<QWidget> &window : windows) {
            if (window && window->isVisible())
                follow(window);
        }
    }

    struct Seen
    {
        QPointer<QWidget> screen;
        QPointer<QWidget> opener; // what had the focus, or was tapped, when another came over it
    };

    void follow(QWidget *window)
    {
        QList<Seen> &seen = m_seen[window];
        seen.removeIf([](const Seen &s) { return !s.screen; });
        QWidget *screen = currentScreen(window);
        if (seen.isEmpty()) {
            seen.append({screen, nullptr});
            return;
        }
        if (seen.last().screen == screen)
            return;
        const auto back = std::find_if(seen.begin(), seen.end(), [screen](const Seen &s) { return s.screen == screen; });
        if (back != seen.end()) {
            // Back to a screen that was covered: to what opened the one that went.
            QPointer<QWidget> opener = back->opener;
            seen.erase(back + 1, seen.end());
            seen.last().opener = nullptr;
            // A field (one that opens a chooser too) gets it back only from the keyboard: after
            // a tap it would show a caret nobody asked for.
            if (opener && opener->isVisible() && opener->isEnabled() && screen->isAncestorOf(opener)
                && (m_keys || !isTextInput(opener)))
                focusOn(opener, Qt::OtherFocusReason);
            else
                focusFirst(window, screen);
            return;
        }
        Seen &covered = seen.last();
        covered.opener = m_lastWorked && covered.screen && covered.screen->isAncestorOf(m_lastWorked) ? m_lastWorked : nullptr;
        seen.append({screen, nullptr});
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus != window && screen->isAncestorOf(focus))
            return; // the screen's own code gave a field the keyboard
        focusFirst(window, screen);
    }

    // The first control of a screen that shows, not its bar's; a field would show a caret
    // nobody asked for.
    void focusFirst(QWidget *window, QWidget *screen)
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
            focusOn(first, Qt::OtherFocusReason);
        else
            window->setFocus(Qt::OtherFocusReason);
    }

    bool m_keys = false; // the keyboard moved the focus since the last tap
    QPointer<QWidget> m_lastWorked;
    QList<QPointer<QWidget>> m_pending;
    QHash<QWidget *, QList<Seen>> m_seen;
};

QPointer<KeyboardFocus> &instance()
{
    static QPointer<KeyboardFocus> keys;
    return keys;
}

// The phone window reads as holding only what is on top, and the tips above it: an alert, a
// sheet or a chooser covers the screens behind it for a screen reader as it does for the eye.
class WindowReading final : public QAccessibleWidget
{
public:
    WindowReading(QWidget *window, QAccessible::Role role)
        : QAccessibleWidget(window, role)
    {
    }

    QList<QWidget *> offered() const
    {
        QList<QWidget *> out;
        const QWidget *layer = topLayer(widget());
        bool covered = layer != widget();
        for (QObject *o : widget()->children()) {
            if (o == layer)
                covered = false;
            auto *w = qobject_cast<QWidget *>(o);
            if (!covered && w && !w->isWindow() && !qobject_cast<QFocusFrame *>(w))
                out.append(w);
        }
        return out;
    }

    int childCount() const override { return int(offered().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = offered();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        auto *w = child ? qobject_cast<QWidget *>(child->object()) : nullptr;
        return w ? int(offered().indexOf(w)) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QWidget *> children = offered();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            QAccessibleInterface *each = QAccessible::queryAccessibleInterface(*it);
            if (each && !each->state().invisible && each->rect().contains(x, y))
                return each;
        }
        return nullptr;
    }
};

QAccessibleInterface *windowFactory(const QString &, QObject *object)
{
    auto *window = qobject_cast<Window *>(object);
    if (!window)
        return nullptr;
    const QVariant role = window->property("vqAccessibleRole"); // a role the window was given (Accessible.h)
    return new WindowReading(window, role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::Client);
}
} // namespace

void installKeyboardFocus()
{
    if (instance() || !qApp)
        return;
    static const bool factory = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(factory)
    instance() = new KeyboardFocus(qApp);
    qApp->installEventFilter(instance());
}

QWidget *topLayer(QWidget *window)
{
    if (!qobject_cast<Window *>(window))
        return window;
    const QObjectList children = window->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *w = qobject_cast<QWidget *>(*it);
        if (w && !w->isWindow() && w->isVisible() && !w->testAttribute(Qt::WA_TransparentForMouseEvents)
            && !qobject_cast<QFocusFrame *>(w))
            return w;
    }
    return window;
}

QList<QWidget *> keyboardControls(QWidget *window)
{
    QList<QWidget *> out;
    if (QWidget *layer = topLayer(window))
        collect(layer, layer, out);
    return out;
}

void setCancelButton(QWidget *button)
{
    if (button)
        button->setProperty(kCancels, true);
}

QWidget *keyboardFocusFrame()
{
    KeyboardFocus *keys = instance();
    return keys && keys->frame && keys->frame->isVisible() ? keys->frame.data() : nullptr;
}

} // namespace platform
