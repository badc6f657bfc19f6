#include "Accessible.h"

#include "AccessibleReadings.h"
#include "Keyboard.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <typeinfo>

namespace platform {

using namespace accessible;

namespace {
// Whether a shows before b as a person reads: on one line (overlapping by half the lower one's
// height) from left to right, else from top to bottom.
bool readBefore(const QRect &a, const QRect &b)
{
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    if (overlap * 2 >= std::min(a.height(), b.height()) && overlap > 0)
        return a.left() < b.left();
    return a.top() < b.top();
}

// The widget children of a widget (the ones a person sees, or all that Qt offers), in reading
// order; an insertion sort keeps the made order between equals and needs no strict ordering.
QList<QWidget *> orderedChildren(const QWidget *widget, bool shownOnly)
{
    QList<QWidget *> out;
    for (QObject *o : widget->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || (shownOnly && child->isHidden()))
            continue;
        qsizetype at = out.size();
        while (at > 0 && readBefore(child->geometry(), out.at(at - 1)->geometry()))
            --at;
        out.insert(at, child);
    }
    return out;
}

// What keeps its own name inside a cell rather than lending it to the row's.
bool keepsOwnName(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
           || role == QAccessible::ComboBox || role == QAccessible::Link || role == QAccessible::EditableText
           || role == QAccessible::Slider; // a picture carousel's "第1页，共2页"
}

// The names of what a widget shows, in reading order: a child's name, else what its children
// say; controls below the first level keep their names to themselves.
void collectSpoken(const QWidget *widget, QStringList &parts, bool firstLevel)
{
    for (QWidget *child : orderedChildren(widget, true)) {
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(child);
        if (!read || read->state().invisible || (!firstLevel && keepsOwnName(read->role())))
            continue;
        if (const QString heading = child->property(kHeading).toString(); !heading.isEmpty())
            parts.append(heading);
        if (const QString name = read->text(QAccessible::Name); !name.isEmpty())
            parts.append(name);
        else
            collectSpoken(child, parts, false);
    }
}

bool isControlRole(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
           || role == QAccessible::ComboBox || role == QAccessible::ListItem || role == QAccessible::Link;
}

// The interface of a widget that named its role: Qt's own for widgets, with that role,
// selectable when the widget can be the chosen one, checkable when it shows an on/off state,
// and pressed by a tap when it is a control.
class DrawnWidget : public QAccessibleWidget
{
public:
    DrawnWidget(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    // A button that is the chosen one of several (a variant) reads as a radio button: a screen
    // reader (Orca) speaks no state for a push button.
    QAccessible::Role role() const override
    {
        const QAccessible::Role named = QAccessibleWidget::role();
        if (named == QAccessible::Button && (widget()->property(kChecked).isValid() || widget()->property(kSelected).isValid()))
            return QAccessible::RadioButton;
        return named;
    }

    bool isControl() const { return isControlRole(role()); }

    // A widget whose text is costly to make gives it only when asked (Q_INVOKABLE accessibleText()).
    // A field read as a chooser is named by its hint and gives what it shows as its value.
    QString text(QAccessible::Text t) const override
    {
        QString out = QAccessibleWidget::text(t);
        const auto *field = qobject_cast<const QLineEdit *>(widget());
        // A chooser that shows its choice in labels of its own (an airport) gives them as its value.
        if (field && t == QAccessible::Value)
            return field->text().isEmpty() ? spokenChildren(field) : field->text();
        if (t != QAccessible::Name || !out.isEmpty())
            return out;
        if (field)
            return field->placeholderText();
        if (widget()->metaObject()->indexOfMethod("accessibleText()") >= 0)
            QMetaObject::invokeMethod(widget(), "accessibleText", Qt::DirectConnection, Q_RETURN_ARG(QString, out));
        // A list row reads as what its cell says.
        if (out.isEmpty() && role() == QAccessible::ListItem)
            out = spokenChildren(widget());
        return out;
    }

    // A drawn control is pressed the way a finger presses it: a tap in its middle.
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled() && isControl()) {
            names << (role() == QAccessible::CheckBox ? toggleAction() : pressAction());
            names << moreActions(widget());
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled() || !isControl()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (name == pressAction() || name == toggleAction()) {
            tap(widget());
            return;
        }
        // Asked again: the row may have changed since the reader listed them.
        if (runMoreAction(widget(), name))
            return;
        QAccessibleWidget::doAction(name);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const QVariant selected = widget()->property(kSelected); selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        } else if (role() == QAccessible::ListItem) {
            selectedFromCell(s);
        }
        if (const QVariant checked = widget()->property(kChecked); checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        if (const QVariant expanded = widget()->property(kExpanded); expanded.isValid()) {
            s.expandable = true;
            s.expanded = expanded.toBool();
            s.collapsed = !s.expanded;
        }
        chosenAsChecked(s);
        return s;
    }

    // A list row whose cell can be the chosen one reads as chosen with it.
    void selectedFromCell(QAccessible::State &s) const
    {
        for (QObject *child : widget()->children()) {
            if (const QVariant selected = child->property(kSelected); selected.isValid() && child->isWidgetType()
                                                                      && !static_cast<QWidget *>(child)->isHidden()) {
                s.selectable = true;
                s.selected = s.selected || selected.toBool();
            }
        }
    }
};

// A field read as a chooser also offers what it shows as its text, read-only: a screen reader
// (Orca) reads a combo box's value from its text, and says nothing after its name without it.
class ChooserReading final : public DrawnWidget, public ShownText
{
public:
    explicit ChooserReading(QWidget *field)
        : DrawnWidget(field, QAccessible::ComboBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return DrawnWidget::interface_cast(t);
    }

    QString shown() const override { return text(QAccessible::Value); }
    using DrawnWidget::text;
    using ShownText::text;

    // Its text is what was chosen, never typed.
    QAccessible::State state() const override
    {
        QAccessible::State s = DrawnWidget::state();
        s.readOnly = true;
        return s;
    }
};

// A container that offers its children in reading order rather than in the order they were made.
class InScreenOrder final : public QAccessibleWidget
{
public:
    explicit InScreenOrder(QWidget *widget)
        : QAccessibleWidget(widget)
    {
    }

    int childCount() const override { return int(orderedChildren(widget(), false).size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = orderedChildren(widget(), false);
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(orderedChildren(widget(), false).indexOf(static_cast<QWidget *>(child->object())));
    }
};

QAccessibleInterface *platformFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // A bar button offered only while it shows something, unless it was given a reading of its
    // own (a count drawn over another button reads as that button's part).
    if (object->property(kQuiet).isValid() && !object->property(kRole).isValid())
        return newTapButton(static_cast<QAbstractButton *>(object), true);
    if (object->property(kInOrder).isValid())
        return new InScreenOrder(static_cast<QWidget *>(object));
    if (object->property(kHintShowing).isValid())
        return newHintBox(static_cast<QWidget *>(object));
    const QVariant role = object->property(kRole);
    if (!role.isValid() && qobject_cast<QLineEdit *>(object))
        return newLineReading(static_cast<QLineEdit *>(object));
    if (!role.isValid()) {
        // A button with a menu keeps Qt's reading (its press opens the menu).
        auto *button = qobject_cast<QAbstractButton *>(object);
        const auto *push = qobject_cast<QPushButton *>(object);
        const auto *tool = qobject_cast<QToolButton *>(object);
        if (!button || (push && push->menu()) || (tool && tool->menu()))
            return nullptr;
        return newTapButton(button, false);
    }
    if (QAccessible::Role(role.toInt()) == QAccessible::ComboBox && qobject_cast<QLineEdit *>(object))
        return new ChooserReading(static_cast<QWidget *>(object));
    return new DrawnWidget(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

// An interface made before the widget said how it reads, or for another role, is made anew.
// Qt makes one for every widget that is shown or named, whether or not a screen reader
// listens, so it may be there already.
void forgetInterface(QWidget *widget, QAccessible::Role role)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
} // namespace

void accessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(platformFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

void accessible::remakeReading(QWidget *widget, const std::type_info &wanted)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && typeid(*made) != wanted)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void accessible::chosenAsChecked(QAccessible::State &s)
{
    if (!s.selectable)
        return;
    s.checkable = true;
    s.checked = s.checked || s.selected;
}

void installAccessibility()
{
    installFactory();
    static const bool installed = [] {
        maskPasswordsOnTheirWay();
        tellFocusBeforeCaret();
        return true;
    }();
    Q_UNUSED(installed)
}

bool isControl(const QWidget *widget)
{
    if (!widget)
        return false;
    if (const QVariant role = widget->property(kRole); role.isValid())
        return isControlRole(QAccessible::Role(role.toInt()));
    return qobject_cast<const QAbstractButton *>(widget) != nullptr;
}

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    installFactory();
    if (!widget)
        return;
    widget->setProperty(kRole, int(role));
    forgetInterface(widget, role);
}

void readAsChooser(QLineEdit *field)
{
    setAccessibleRole(field, QAccessible::ComboBox);
}

void readInScreenOrder(QWidget *container)
{
    installFactory();
    if (!container || container->property(kInOrder).isValid())
        return;
    container->setProperty(kInOrder, true);
    remakeReading(container, typeid(InScreenOrder));
}

QList<QWidget *> childrenInScreenOrder(const QWidget *widget)
{
    return widget ? orderedChildren(widget, true) : QList<QWidget *>();
}

QString spokenChildren(const QWidget *widget)
{
    QStringList parts;
    if (widget)
        collectSpoken(widget, parts, true);
    return spokenText(parts);
}

void setSpokenHeading(QWidget *widget, const QString &heading)
{
    if (widget)
        widget->setProperty(kHeading, heading);
}

} // namespace platform
