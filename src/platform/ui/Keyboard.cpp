#include "Keyboard.h"

#include "NotificationCenter.h"

#include <QApplication>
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
} // namespace

void installKeyboardNotifications()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, &NotificationCenter::defaultCenter(),
                     [](QWidget *old, QWidget *now) {
                         const bool wasText = isTextInput(old);
                         const bool isText = isTextInput(now);
                         if (isText && !wasText)
                             NotificationCenter::defaultCenter().post(kKeyboardWillShowNotification,
                                                                      {{kKeyboardHeightKey, kKeyboardHeight}});
                         else if (!isText && wasText)
                             NotificationCenter::defaultCenter().post(kKeyboardWillHideNotification,
                                                                      {{kKeyboardHeightKey, kKeyboardHeight}});
                     });
}

void endEditing(QWidget *view)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && view && view->isAncestorOf(focus))
        focus->clearFocus();
}

} // namespace platform
