/*
 * Gives the accessibility tree of a Window only the top layer and the children stacked after it,
 * so screen readers skip the screens underneath. installWindowReading registers windowFactory
 * once, and the factory wraps each Window in a WindowReading. WindowReading works out its children
 * again on every query, from the current child order and topLayer.
 */
#include "KeyboardFocusReading.h"

#include "KeyboardFocus.h"
#include "Window.h"

#include <QAccessibleWidget>
#include <QFocusFrame>

namespace platform::keyboardfocus {

namespace {
// The phone window reads as holding only what is on top, and the tips above it.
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
        // When topLayer returns the window itself there is no layer to wait for, and all child
        // widgets are offered.
        bool covered = layer != widget();
        for (QObject *o : widget()->children()) {
            // Children before the layer are covered. The layer and every child after it, stacked
            // above it, are offered.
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
        // Searches from the last child, the topmost, so a widget drawn over another wins the hit.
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
    // Returning nullptr for anything else leaves other widgets to Qt's other factories.
    if (!window)
        return nullptr;
    const QVariant role = window->property("vqAccessibleRole"); // a role the window was given (Accessible.h)
    // The role stored in the property is cast directly to a role; without one, the window reads as
    // a client.
    return new WindowReading(window, role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::Client);
}
} // namespace

void installWindowReading()
{
    // A function-local static runs its initializer once, so repeated calls install the factory
    // only once.
    static const bool factory = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(factory)
}

} // namespace platform::keyboardfocus
