#include "Accessible.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
constexpr char kRole[] = "vqAccessibleRole";
constexpr char kSelected[] = "vqAccessibleSelected";
constexpr char kChecked[] = "vqAccessibleChecked";

// The interface of a widget that named its role: Qt's own for widgets, with that role,
// selectable when the widget can be the chosen one, checkable when it is a tick.
class DrawnWidget final : public QAccessibleWidget
{
public:
    DrawnWidget(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    // A widget whose text is costly to make gives it only when asked (Q_INVOKABLE accessibleText()).
    QString text(QAccessible::Text t) const override
    {
        QString out = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && out.isEmpty()
            && widget()->metaObject()->indexOfMethod("accessibleText()") >= 0)
            QMetaObject::invokeMethod(widget(), "accessibleText", Qt::DirectConnection, Q_RETURN_ARG(QString, out));
        return out;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const QVariant selected = widget()->property(kSelected); selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        }
        if (const QVariant checked = widget()->property(kChecked); checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        return s;
    }
};

QAccessibleInterface *drawnWidgetFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(kRole);
    if (!role.isValid())
        return nullptr;
    return new DrawnWidget(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}
} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(drawnWidgetFactory);
        return true;
    }();
    Q_UNUSED(installed)
    if (!widget)
        return;
    widget->setProperty(kRole, int(role));
    // An interface made before the role was known, or for another role, is made anew. Qt makes
    // one for every widget that is shown or named, whether or not a screen reader listens, so
    // it may be there already.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QString spokenText(const QStringList &parts)
{
    QString out;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        if (!out.isEmpty())
            out += QStringLiteral("，");
        out += part;
    }
    return out;
}

void setAccessibleSelected(QWidget *widget, bool selected)
{
    if (!widget)
        return;
    const QVariant was = widget->property(kSelected);
    if (was.isValid() && was.toBool() == selected)
        return;
    widget->setProperty(kSelected, selected);
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void announceTextChanged(QWidget *widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void announce(QWidget *widget)
{
    // Sent whether or not a reader said it listens: a tip is rare, and the platform decides.
    if (!widget)
        return;
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

void setAccessibleChecked(QWidget *widget, bool checked)
{
    if (!widget)
        return;
    const QVariant was = widget->property(kChecked);
    if (was.isValid() && was.toBool() == checked)
        return;
    widget->setProperty(kChecked, checked);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace platform
