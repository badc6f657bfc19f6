/*
 * Installs one application-wide event filter that owns the focus frame, the screens' focus marks
 * and the key handling, and routes key, input-method, press and show/hide events to them. Window
 * reading is installed before the filter. The free functions reach the filter through a QPointer
 * that reads null before installation or after qApp deletes it; without it, giveFocus falls back
 * to a plain setFocus and the rest do nothing.
 */
#include "KeyboardFocus.h"

#include "KeyboardFocusChooserFields.h"
#include "KeyboardFocusFrame.h"
#include "KeyboardFocusMarks.h"
#include "KeyboardFocusKeys.h"
#include "KeyboardFocusReading.h"
#include "Window.h"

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
        , marks(frame, this)
    {
        // Each focus change updates the marks first and then redraws the frame for the new focus.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            marks.focusChanged(old, now);
            frame.update();
        });
    }

    // The frame is declared before marks and keys, so it is already built when they are given it.
    KeyboardFrame frame;
    FocusMarks marks;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        {
            marks.keyComing();
            // The key handling goes first; a key it leaves may still be swallowed if it would type
            // into a chooser field.
            return keys.keyPressed(watched, static_cast<QKeyEvent *>(event)) || refusesTyping(watched, event);
        }
        case QEvent::InputMethod:
        case QEvent::InputMethodQuery:
            return refusesTyping(watched, event);
        case QEvent::MouseButtonPress:
            // Only a real press resets keyboard use. The non-spontaneous press that tap() sends
            // for Return or Space keeps the frame.
            if (event->spontaneous()) {
                frame.setInUse(false);
                frame.update();
                marks.tapped(watched);
            }
            return false;
        case QEvent::Show:
            // A window that comes has heard no key yet.
            if (qobject_cast<Window *>(watched) && static_cast<QWidget *>(watched)->isWindow())
                frame.setInUse(false);
            marks.shownOrHidden(watched, event);
            return false;
        case QEvent::Hide:
        case QEvent::ChildRemoved:
            marks.shownOrHidden(watched, event);
            return false;
        default:
            return false;
        }
    }

private:
    KeyboardKeys keys{frame};
};

QPointer<KeyboardFocus> &instance()
{
    static QPointer<KeyboardFocus> keys;
    return keys;
}
} // namespace

void installKeyboardFocus()
{
    // The install is idempotent, and it needs an application object to filter for.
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

void giveFocus(QWidget *control, Qt::FocusReason reason)
{
    if (!control)
        return;
    if (KeyboardFocus *keys = instance()) {
        // The mark is updated before the frame moves the focus.
        keys->marks.giving(control);
        keys->frame.focusOn(control, reason);
    } else
        control->setFocus(reason);
}

bool keyboardInUse()
{
    KeyboardFocus *keys = instance();
    return keys && keys->frame.inUse();
}

void focusLedTo(QWidget *control)
{
    if (KeyboardFocus *keys = instance(); keys && control)
        keys->marks.ledTo(control);
}

KeptFocus::KeptFocus(QWidget *holder)
{
    // With no filter installed, no mark is taken, and the destructor then gives nothing back.
    if (KeyboardFocus *keys = instance())
        m_mark = std::make_unique<keyboardfocus::Mark>(keys->marks.keep(holder));
}

KeptFocus::~KeptFocus()
{
    // The focus is given back only when the mark found a screen to return to.
    if (KeyboardFocus *keys = instance(); keys && m_mark && m_mark->screen)
        keys->marks.giveBack(*m_mark);
}

} // namespace platform
