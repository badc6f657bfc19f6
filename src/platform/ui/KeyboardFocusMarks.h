#pragma once

#include "TableView.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace platform::keyboardfocus {

class KeyboardFrame;

// A control as its owner can find it again once it was rebuilt: in a list, the row (or the
// section view) by its index and the control by its kind and name in it; else the control by
// its kind and name on its screen (the nth of that kind and name, in reading order).
struct Mark
{
    QPointer<QWidget> control;
    QPointer<QWidget> screen; // the screen (screenOf) that holds it
    bool first = false; // given as the screen's first control as it came, moved by no one since
    bool left = false; // its screen was on top and another came over it
    QPointer<TableView> list;
    TableSpot spot; // its holder not kept
    bool isHolder = false; // the row or section view itself
    QByteArray kind;
    QString name; // its object name, else its accessible name
    int nth = 0;
};

// The screen that holds w: the page of a navigation controller (the screen with its bar), else
// the layer of the window (an alert, a sheet, a chooser, the root).
QWidget *screenOf(QWidget *w);
// The screen on top of window: its current page, else its top layer.
QWidget *topScreen(QWidget *window);

// Where the focus goes. Every screen keeps the mark of the control last focused or tapped on
// it; when the screen on top changes, or the focused control goes while the keyboard is in
// use, the focus goes to what the mark of the screen on top finds, else to its first control.
class FocusMarks final : public QObject
{
public:
    FocusMarks(KeyboardFrame &frame, QObject *parent);

    // A widget showed or went (Show, Hide), or a window lost a child (ChildRemoved).
    void shownOrHidden(QObject *watched, QEvent *event);
    // A person pressed on watched.
    void tapped(QObject *watched);
    // A key is about to work on what has the focus: a person's choice from now on.
    void keyComing();
    void focusChanged(QWidget *old, QWidget *now);

    // KeptFocus: the mark of the focus inside holder, and the focus given back by it.
    Mark keep(QWidget *holder) const;
    void giveBack(const Mark &mark);
    // focusLedTo.
    void ledTo(QWidget *control);
    // giveFocus, as it gives control the focus.
    void giving(QWidget *control);

private:
    Mark &markFor(QWidget *screen);
    void remember(QWidget *control, bool counted);
    void check(QWidget *window);
    void settle();
    void settle(QWidget *window);
    void giveTo(QWidget *window, QWidget *screen);
    // The first control of what is on top, marked as its screen's first; false when none.
    bool giveFirst(QWidget *window);

    KeyboardFrame &m_frame;
    QHash<QWidget *, Mark> m_marks; // per screen
    QHash<QWidget *, QPointer<QWidget>> m_top; // per window: the screen on top when last settled
    QPointer<QWidget> m_window; // the window of the last control with the focus
    QList<QPointer<QWidget>> m_started; // windows a control of which has had the focus
    QPointer<QWidget> m_given; // what giveFocus gave the focus last
    QPointer<QWidget> m_progress; // a request's progress holding the focus for a mark
    QList<QPointer<QWidget>> m_pending; // windows to settle
};

} // namespace platform::keyboardfocus
