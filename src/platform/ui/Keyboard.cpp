#include "Keyboard.h"

#include "NotificationCenter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethod>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

namespace {
bool isTextInput(const QWidget *w)
{
    if (!w)
        return false;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return true;
    auto *te = qobject_cast<const QTextEdit *>(w);
    return te && !te->isReadOnly();
}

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
        view->window()->setFocus(Qt::OtherFocusReason);
}

} // namespace platform
