#include "Accessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
constexpr char kRole[] = "vqAccessibleRole";
constexpr char kSelected[] = "vqAccessibleSelected";
constexpr char kChecked[] = "vqAccessibleChecked";

// The interface of a widget that named its role: Qt's own for widgets, with that role,
// selectable when the widget can be the chosen one, checkable when it shows an on/off state,
// and pressed by a tap when it is a control.
class DrawnWidget final : public QAccessibleWidget
{
public:
    DrawnWidget(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    bool isControl() const
    {
        return role() == QAccessible::Button || role() == QAccessible::CheckBox || role() == QAccessible::RadioButton;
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

    // A drawn control is pressed the way a finger presses it: a tap in its middle.
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled() && isControl())
            names << (role() == QAccessible::CheckBox ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if ((name != pressAction() && name != toggleAction()) || !isControl()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (!widget()->isEnabled())
            return;
        const QPointF centre = QRectF(widget()->rect()).center();
        const QPointF global = widget()->mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QPointer<QWidget> target(widget());
        QCoreApplication::sendEvent(target, &press);
        if (target)
            QCoreApplication::sendEvent(target, &release);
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

QAccessibleInterface *platformFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(kRole);
    if (!role.isValid())
        return nullptr;
    return new DrawnWidget(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(platformFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

// An interface made before the widget said how it reads (a screen reader asked) is made anew.
void forgetInterface(QWidget *widget, QAccessible::Role role)
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    installFactory();
    if (!widget)
        return;
    widget->setProperty(kRole, int(role));
    forgetInterface(widget, role);
}

void setAccessibleChecked(QWidget *widget, bool checked)
{
    if (!widget)
        return;
    if (!widget->property(kRole).isValid())
        setAccessibleRole(widget, QAccessible::CheckBox);
    const QVariant was = widget->property(kChecked);
    if (was.isValid() && was.toBool() == checked)
        return;
    widget->setProperty(kChecked, checked);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

QString plainText(const QString &richText)
{
    return QTextDocumentFragment::fromHtml(richText).toPlainText().replace(QChar(0xa0), QLatin1Char(' '));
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

} // namespace platform
