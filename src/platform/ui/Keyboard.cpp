#include "Keyboard.h"

#include "KeyboardFocus.h"
#include "KeyboardFocusOrder.h"
#include "NotificationCenter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QInputMethod>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>


namespace platform {

namespace {
using keyboardfocus::isTextInput;

struct KeyboardState
{
    bool onScreenFlag = false;
    bool shown = false;
};

KeyboardState &state()
{
    static KeyboardState s;
    return s;
}

int keyboardHeight()
{
    const int reported = qRound(QGuiApplication::inputMethod()->keyboardRectangle().height());
    return reported > 0 ? reported : kKeyboardHeight;
}

void postShown(bool shown)
{
    if (state().shown == shown)
        return;
    state().shown = shown;
    NotificationCenter::defaultCenter().post(shown ? kKeyboardWillShowNotification : kKeyboardWillHideNotification,
                                             {{kKeyboardHeightKey, keyboardHeight()}});
}
} // namespace

void installKeyboardNotifications()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    if (qEnvironmentVariableIntValue("VQ_ONSCREEN_KEYBOARD") == 1)
        state().onScreenFlag = true;
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged,
                     &NotificationCenter::defaultCenter(),
                     [] { postShown(QGuiApplication::inputMethod()->isVisible()); });
    QObject::connect(qApp, &QApplication::focusChanged, &NotificationCenter::defaultCenter(),
                     [](QWidget *, QWidget *now) {
                         // The input method's own report wins where there is one.
                         if (!state().onScreenFlag || QGuiApplication::inputMethod()->isVisible())
                             return;
                         postShown(isTextInput(now));
                     });
}

void observeKeyboardHeight(QObject *context, std::function<void(int)> changed)
{
    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(context, kKeyboardWillShowNotification, [changed](const QVariantMap &info) {
        changed(info.value(kKeyboardHeightKey).toInt());
    });
    center.addObserver(context, kKeyboardWillHideNotification, [changed](const QVariantMap &) { changed(0); });
}

void setOnScreenKeyboard(bool onScreen)
{
    state().onScreenFlag = onScreen;
    if (!onScreen && !QGuiApplication::inputMethod()->isVisible())
        postShown(false);
    else if (onScreen)
        postShown(isTextInput(QApplication::focusWidget()));
}

bool hasOnScreenKeyboard()
{
    return state().onScreenFlag;
}

bool isKeyboardShown()
{
    return state().shown;
}

namespace {
class EditingWatch final : public QObject
{
public:
    EditingWatch(QWidget *field, std::function<void(bool)> changed)
        : QObject(field)
        , m_changed(std::move(changed))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A focus that only leaves for a moment (a menu, another window) ends no editing.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m_changed(event->type() == QEvent::FocusIn);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> m_changed;
};
} // namespace

void observeEditing(QWidget *field, std::function<void(bool editing)> changed)
{
    new EditingWatch(field, std::move(changed));
}

void endEditing(QWidget *view)
{
    QWidget *focus = QApplication::focusWidget();
    // The window keeps the focus: with none, Qt hands it to the first field at the next
    // activation, and that field would show a caret nobody asked for.
    if (focus && view && (view == focus || view->isAncestorOf(focus)))
        giveFocus(view->window());
}

namespace {
// The widget a tap() is pressing: its press counts as a finger's.
QPointer<QWidget> s_tapping;

class TapEndsEditing final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressed(watched, static_cast<QMouseEvent *>(event));
            return false;
        case QEvent::MouseButtonRelease:
            return released(watched, static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    void pressed(QObject *watched, QMouseEvent *e)
    {
        auto *w = qobject_cast<QWidget *>(watched);
        // A press handed on to a parent, or passed on by the application itself (a tap below a
        // short form given to the form), is the finger's press already seen.
        if (!w || !(e->spontaneous() || w == s_tapping) || e->button() != Qt::LeftButton
            || (m_target && e->timestamp() == m_pressTime && e->globalPosition() == m_pressAt))
            return;
        m_target = w;
        m_pressTime = e->timestamp();
        m_pressAt = e->globalPosition();
    }

    // Whether a tap on w is a tap on the input being typed into (its own parts, or a widget that
    // hands its focus to it).
    static bool isOnInput(QWidget *w, const QWidget *input)
    {
        for (QWidget *p = w; p; p = p->parentWidget()) {
            QWidget *proxy = p;
            while (proxy->focusProxy())
                proxy = proxy->focusProxy();
            if (p == input || proxy == input)
                return true;
            if (p->isWindow())
                break;
        }
        return false;
    }

    bool released(QObject *watched, QMouseEvent *e)
    {
        // The first delivery of the lift goes to what was pressed; one handed on to a parent
        // is the same lift.
        if (e->button() != Qt::LeftButton || !m_target || watched != m_target)
            return false;
        const QPointer<QWidget> target = m_target;
        m_target = nullptr;
        // The editing ends whenever the lift clicks what was pressed, however far the finger
        // wandered on it. A lift elsewhere clicks nothing, and a press that a scroll took over
        // hears its lift from far away (the touch scrolling sends it as it takes the drag).
        if (!QRectF(target->rect()).contains(e->position()))
            return false;
        QWidget *input = QApplication::focusWidget();
        const bool editing = isTextInput(input) || qobject_cast<QAbstractSpinBox *>(input);
        if (!editing || QApplication::activePopupWidget() || input->window() != target->window()
            || isOnInput(target, input))
            return false;
        endEditing(input->window());
        // What the editing's end did may have taken the tapped widget away: nothing is left
        // to hear the lift.
        return !target;
    }

    QPointer<QWidget> m_target;
    quint64 m_pressTime = 0;
    QPointF m_pressAt;
};
} // namespace

void installTapEndsEditing()
{
    static QPointer<TapEndsEditing> filter;
    if (filter || !qApp)
        return;
    filter = new TapEndsEditing(qApp);
    qApp->installEventFilter(filter);
}

void tap(QWidget *widget)
{
    if (!widget || !widget->isEnabled())
        return;
    installTapEndsEditing();
    QPointF centre = QRectF(widget->rect()).center();
    // A check box or radio button takes taps on its mark and text only.
    const bool box = qobject_cast<QCheckBox *>(widget);
    if (box || qobject_cast<QRadioButton *>(widget)) {
        auto *button = static_cast<QAbstractButton *>(widget);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        centre = QRectF(widget->style()->subElementRect(box ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect,
                                                        &option, widget))
                     .center();
    }
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QPointer<QWidget> target(widget);
    s_tapping = widget;
    QCoreApplication::sendEvent(target, &press);
    s_tapping = nullptr;
    if (target)
        QCoreApplication::sendEvent(target, &release);
}

} // namespace platform
