#include "Accessible.h"

#include "Keyboard.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTextDocumentFragment>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
constexpr char kRole[] = "vqAccessibleRole";
constexpr char kSelected[] = "vqAccessibleSelected";
constexpr char kChecked[] = "vqAccessibleChecked";
constexpr char kQuiet[] = "vqAccessibleQuietWhileEmpty";
constexpr char kShowing[] = "vqAccessibleShowing"; // what the reader was last told

bool isControlRole(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
           || role == QAccessible::ComboBox || role == QAccessible::ListItem;
}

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

    bool isControl() const { return isControlRole(role()); }

    // A widget whose text is costly to make gives it only when asked (Q_INVOKABLE accessibleText()).
    // A field read as a chooser is named by its hint and gives what it shows as its value.
    QString text(QAccessible::Text t) const override
    {
        QString out = QAccessibleWidget::text(t);
        const auto *field = qobject_cast<const QLineEdit *>(widget());
        if (field && t == QAccessible::Value)
            return field->text();
        if (t != QAccessible::Name || !out.isEmpty())
            return out;
        if (field)
            return field->placeholderText();
        if (widget()->metaObject()->indexOfMethod("accessibleText()") >= 0)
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
        tap(widget());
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

bool showsSomething(const QAbstractButton *button)
{
    return !button->icon().isNull() || !button->text().isEmpty();
}

// Every button reads as Qt reads it (a checkable one as a check box, an exclusive one as a
// radio button, with its checked and pressed states), and is pressed or toggled by a tap in its
// middle: Qt's own reading would toggle a tick without a click, so nothing that follows the
// tick would run, and press a button by a timer of its own without ending the editing. A
// button that may be left empty reads as invisible while it shows nothing.
class TapButton final : public QAccessibleWidget
{
public:
    TapButton(QAbstractButton *button, bool quietWhileEmpty)
        : QAccessibleWidget(button, QAccessible::Button)
        , m_quiet(quietWhileEmpty)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QAccessible::Role role() const override
    {
        if (!button()->isCheckable())
            return QAccessible::Button;
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text t) const override
    {
        QString out = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && out.isEmpty()) {
            // The title without its shortcut marks ("&&" shows one "&").
            const QString title = button()->text();
            for (qsizetype i = 0; i < title.size(); ++i) {
                if (title.at(i) == QLatin1Char('&') && ++i == title.size())
                    break;
                out += title.at(i);
            }
        }
        return out;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (m_quiet && !showsSomething(button()))
            s.invisible = true;
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        if (auto *box = qobject_cast<QCheckBox *>(button()); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        if (auto *push = qobject_cast<QPushButton *>(button()); push && push->isDefault())
            s.defaultButton = true;
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled())
            return;
        if (name == pressAction() || name == toggleAction())
            tap(button());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    bool m_quiet;
};

QAccessibleInterface *platformFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (object->property(kQuiet).isValid())
        return new TapButton(static_cast<QAbstractButton *>(object), true);
    const QVariant role = object->property(kRole);
    if (!role.isValid()) {
        // A button with a menu keeps Qt's reading (its press opens the menu).
        auto *button = qobject_cast<QAbstractButton *>(object);
        const auto *push = qobject_cast<QPushButton *>(object);
        const auto *tool = qobject_cast<QToolButton *>(object);
        if (!button || (push && push->menu()) || (tool && tool->menu()))
            return nullptr;
        return new TapButton(button, false);
    }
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

// An interface made before the widget said how it reads, or for another role, is made anew.
// Qt makes one for every widget that is shown or named, whether or not a screen reader
// listens, so it may be there already.
void forgetInterface(QWidget *widget, QAccessible::Role role)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

std::function<void(QAccessibleEvent *)> &showingListener()
{
    static std::function<void(QAccessibleEvent *)> listener;
    return listener;
}

// Tells assistive technology when an empty button comes to show something, or goes empty, as
// if it were shown or hidden: looked at as it is painted (a new picture or title is always
// painted). As it shows, Qt tells it already.
class ShowingWatch final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint && event->type() != QEvent::Show)
            return false;
        auto *button = static_cast<QAbstractButton *>(watched);
        const bool shows = showsSomething(button);
        if (button->property(kShowing).toBool() == shows)
            return false;
        button->setProperty(kShowing, shows);
        if (event->type() == QEvent::Paint && (QAccessible::isActive() || showingListener())) {
            QAccessibleEvent told(button, shows ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            if (showingListener())
                showingListener()(&told);
            QAccessible::updateAccessibility(&told);
        }
        return false;
    }
};
// Keeps an on/off state that a drawn widget shows, and tells assistive technology when it
// changes (changed names which state).
void keepState(QWidget *widget, const char *key, bool on, QAccessible::State changed)
{
    const QVariant was = widget->property(key);
    if (was.isValid() && was.toBool() == on)
        return;
    widget->setProperty(key, on);
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}
} // namespace

void installAccessibility()
{
    installFactory();
}

bool isControl(const QWidget *widget)
{
    if (!widget)
        return false;
    if (const QVariant role = widget->property(kRole); role.isValid())
        return isControlRole(QAccessible::Role(role.toInt()));
    return qobject_cast<const QAbstractButton *>(widget) != nullptr;
}

bool isShowingNothing(const QWidget *widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return button && button->property(kQuiet).isValid() && !showsSomething(button);
}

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
    QAccessible::State changed;
    changed.checked = true;
    keepState(widget, kChecked, checked, changed);
}

void offerOnlyWhileShowing(QAbstractButton *button)
{
    installFactory();
    if (!button || button->property(kQuiet).isValid())
        return;
    button->setProperty(kQuiet, true);
    button->setProperty(kShowing, showsSomething(button));
    button->installEventFilter(new ShowingWatch(button));
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(button); made && !dynamic_cast<TapButton *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void listenToShowingChanges(std::function<void(QAccessibleEvent *)> listener)
{
    showingListener() = std::move(listener);
}

void readAsChooser(QLineEdit *field)
{
    setAccessibleRole(field, QAccessible::ComboBox);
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
    QAccessible::State changed;
    changed.selected = true;
    keepState(widget, kSelected, selected, changed);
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

void announceShownAgain(QWidget *widget)
{
    if (!widget || !widget->isVisible() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

} // namespace platform
