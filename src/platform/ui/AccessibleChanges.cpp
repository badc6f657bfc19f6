#include "Accessible.h"

#include "AccessibleReadings.h"
#include "Clock.h"
#include "KeyboardFocus.h"
#include "KeyboardFocusOrder.h"
#include "ReaderGate.h"
#include "Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace platform {

using namespace accessible;

namespace {
// Keeps an on/off state that a drawn widget shows, and tells assistive technology when it
// changes (changed names which state).
bool keepState(QWidget *widget, const char *key, bool on, QAccessible::State changed)
{
    const QVariant was = widget->property(key);
    if (was.isValid() && was.toBool() == on)
        return false;
    widget->setProperty(key, on);
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
    return was.isValid();
}

// A text input hears that it has the focus only after Qt has told assistive technology so:
// its own handling of the focus (and a screen's filter on it) moves its caret or changes its
// text (a text edit's caret, a line edit selecting what it holds, a hint taken out), and Qt
// tells those at once but the focus only once the focus is given. Orca, told of a caret in a
// field it was not told of, takes that field as the focus without a word and then drops the
// focus event as old news: Tab to an empty box said nothing. So while a reader listens the
// input's focus-in is handed to it a moment later, if it still has the focus then.
class FocusBeforeCaret final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || watched == m_handing || !QAccessible::isActive())
            return false;
        if (!qobject_cast<QLineEdit *>(watched) && !qobject_cast<QTextEdit *>(watched) && !qobject_cast<QPlainTextEdit *>(watched))
            return false;
        QPointer<QWidget> input = static_cast<QWidget *>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QMetaObject::invokeMethod(
            this,
            [this, input, reason] {
                if (!input || !input->hasFocus())
                    return;
                QFocusEvent later(QEvent::FocusIn, reason);
                m_handing = input;
                QCoreApplication::sendEvent(input, &later);
                m_handing = nullptr;
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    QObject *m_handing = nullptr;
};
} // namespace

void accessible::tellFocusBeforeCaret()
{
    qApp->installEventFilter(new FocusBeforeCaret(qApp));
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

void setAccessibleExpanded(QWidget *widget, bool expanded)
{
    if (!widget)
        return;
    QAccessible::State changed;
    changed.expanded = true;
    // Qt 6.4 passes no change of this state on to the desktop's reader: the person at the
    // control hears it as a notification.
    if (keepState(widget, kExpanded, expanded, changed) && widget->hasFocus())
        tellChange(expanded ? QStringLiteral("已展开") : QStringLiteral("已收起"));
}

void setAccessibleSelected(QWidget *widget, bool selected)
{
    if (!widget)
        return;
    QAccessible::State changed;
    changed.selected = true;
    changed.checked = true; // read as checked too (chosenAsChecked)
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

bool toldToReader(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectReorder:
    case QAccessible::ParentChanged:
    case QAccessible::TableModelChanged:
        return true;
    default:
        break;
    }
    QObject *object = event->object();
    if (!object) {
        QAccessibleInterface *read = event->accessibleInterface();
        object = read ? read->object() : nullptr;
    }
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return true;
    // The phone window holds the keyboard only between two controls (a screen switching, a
    // focused control gone, a tap ending an edit): the control that takes it next is told, the
    // window itself would be read as a nameless pane in between.
    if (event->type() == QAccessible::Focus && qobject_cast<Window *>(widget))
        return false;
    // A field lets go of its selection as Tab leaves it; told, Orca, still on it, says "Text
    // unselected." before the control Tab reached.
    if (event->type() == QAccessible::TextSelectionChanged && !widget->hasFocus() && keyboardfocus::isTextInput(widget))
        return false;
    return widget->window()->windowHandle();
}

namespace {
constexpr char kTeller[] = "vqChangeTeller";
constexpr int kToldForMs = 3000;

// Tells a reader what changed as a notification that shows: undrawn, it changes no picture,
// takes no tap and no focus, and lies in no layer (taps pass through it). Orca speaks a
// notification as it shows ("notification" and its name) without moving its locus of focus;
// Qt 6.4 gives a reader the object, not the text, as a changed description or name, which Orca
// cannot speak. It goes again after a while, so it is not found stale among the window's parts.
class ChangeTeller final : public QWidget
{
public:
    explicit ChangeTeller(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QLatin1String(kTeller));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        setAccessibleRole(this, QAccessible::Notification);
        m_hide->setSingleShot(true);
        connect(m_hide, &Timer::timeout, this, &QWidget::hide);
        hide();
    }

    static ChangeTeller *of(QWidget *window)
    {
        auto *teller = window->findChild<ChangeTeller *>(QLatin1String(kTeller), Qt::FindDirectChildrenOnly);
        return teller ? teller : new ChangeTeller(window);
    }

    void tell(const QString &what)
    {
        setAccessibleName(what);
        m_hide->start(kToldForMs);
        if (isHidden())
            show(); // Qt tells a reader it shows
        else
            announceShownAgain(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {}

private:
    Timer *const m_hide = new Timer(this);
};
} // namespace

void tellChange(const QString &what)
{
    // On the window tips go on; without one, where the focus is.
    QWidget *window = Window::key();
    if (!window)
        window = QApplication::focusWidget() ? QApplication::focusWidget()->window() : QApplication::activeWindow();
    if (!window || what.isEmpty())
        return;
    ChangeTeller::of(window)->tell(what);
}

namespace {
constexpr int kReturnWaitMs = 5000;

bool focusIn(QWidget *screen)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && screen->isAncestorOf(focus);
}
} // namespace

void tellChangeOnReturnTo(QWidget *screen, const QString &what)
{
    if (!screen || what.isEmpty())
        return;
    // Qt tells a reader of the focus after QApplication::focusChanged: the change follows a turn later.
    auto *waiter = new QObject(screen);
    auto tell = [waiter, what] {
        QMetaObject::invokeMethod(
            waiter,
            [waiter, what] {
                tellChange(what);
                waiter->deleteLater();
            },
            Qt::QueuedConnection);
    };
    if (!keyboardInUse() || focusIn(screen)) {
        tell();
        return;
    }
    QObject::connect(qApp, &QApplication::focusChanged, waiter, [waiter, screen, tell] {
        if (!focusIn(screen))
            return;
        QObject::disconnect(qApp, &QApplication::focusChanged, waiter, nullptr);
        tell();
    });
    auto *giveUp = new Timer(waiter);
    giveUp->setSingleShot(true);
    QObject::connect(giveUp, &Timer::timeout, waiter, &QObject::deleteLater);
    giveUp->start(kReturnWaitMs);
}

} // namespace platform
