#include "KeyboardFocus.h"

#include "KeyboardFocusChooserFields.h"
#include "KeyboardFocusFrame.h"
#include "KeyboardFocusHistory.h"
#include "KeyboardFocusKeys.h"
#include "KeyboardFocusReading.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {
using namespace keyboardfocus;

// The one application-wide filter: it hands each event to the piece for its concern.
class KeyboardFocus final : public QObject
{
public:
    explicit KeyboardFocus(QObject *parent)
        : QObject(parent)
        , history(frame, this)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            history.focusChanged(now);
            frame.update();
        });
    }

    KeyboardFrame frame;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keys.keyPressed(watched, static_cast<QKeyEvent *>(event)) || refusesTyping(watched, event);
        case QEvent::InputMethod:
        case QEvent::InputMethodQuery:
            return refusesTyping(watched, event);
        case QEvent::MouseButtonPress:
            if (event->spontaneous()) {
                frame.setInUse(false);
                frame.update();
                history.tapped(watched);
            }
            return false;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ChildRemoved:
            history.shownOrHidden(watched, event);
            return false;
        default:
            return false;
        }
    }

private:
    KeyboardKeys keys{frame};
    FocusHistory history;
};

QPointer<KeyboardFocus> &instance()
{
    static QPointer<KeyboardFocus> keys;
    return keys;
}
} // namespace

void installKeyboardFocus()
{
    if (instance() || !qApp)
        return;
    installWindowReading();
    instance() = new KeyboardFocus(qApp);
    qApp->installEventFilter(instance());
}

QWidget *keyboardFocusFrame()
{
    KeyboardFocus *keys = instance();
    return keys ? keys->frame.shown() : nullptr;
}

} // namespace platform
