#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace platform::keyboardfocus {

class KeyboardFrame;

// The focus follows the screens as they show and go. When a screen is pushed or presented, or
// an alert, a sheet or a chooser shows, the focus goes to the new one's first control; when
// one goes, back to the control that opened it: for each window, the screens seen on top, each
// with what had the focus or was tapped on it when another came over it.
class FocusHistory final : public QObject
{
public:
    FocusHistory(KeyboardFrame &frame, QObject *parent);

    // A widget showed or went (Show, Hide), or a window lost a child (ChildRemoved).
    void shownOrHidden(QObject *watched, QEvent *event);
    // A person pressed on watched.
    void tapped(QObject *watched);
    // A key is about to work: what has the focus now is what to stand in for, should it go,
    // and what the key shows in its screen (a chooser's panel) is opened by it.
    void keyComing();
    void keyDone();
    void focusChanged(QWidget *old, QWidget *now);

    // What a control was, kept to find the one that stands in for it once it is gone (a row
    // reloaded, a control rebuilt): read while it was whole, never while it is destroyed.
    struct Place
    {
        QPointer<QWidget> widget;
        QPointer<QWidget> window;
        QPointer<QWidget> screen; // the screen on top then
        QByteArray kind;
        int role = 0;
        QString name;
        QRect rect; // in the window
        QPointer<QWidget> panel; // a panel a key showed, that it stands in
        QPointer<QWidget> openedBy; // the control that key worked
    };

private:
    struct Seen
    {
        QPointer<QWidget> screen;
        QPointer<QWidget> opener; // what had the focus, or was tapped, when another came over it
        Place openerPlace;
    };

    // Back to a covered screen: the focus to its opener, or the opener's stand-in; put off
    // while a request's progress shows (that progress holding the focus meanwhile).
    struct Waiting
    {
        QPointer<QWidget> window;
        QPointer<QWidget> screen;
        QPointer<QWidget> opener;
        Place openerPlace;
        QPointer<QWidget> progress;
    };
    void giveBack(const Waiting &to);

    void screensMayHaveChanged(QWidget *window);
    void followScreens();
    void follow(QWidget *window);
    void focusFirst(QWidget *window, QWidget *screen);
    void focusLost(const Place &lost);
    void worked(QWidget *w);
    void keyShowed(QWidget *w);

    Place place(QWidget *w) const;

    struct Opened
    {
        QPointer<QWidget> panel;
        QPointer<QWidget> by;
    };
    Place m_focused; // the last control with the focus
    QPointer<QWidget> m_keyAt; // the focus while a key works
    QList<Opened> m_opened; // panels shown by a key, the latest last

    KeyboardFrame &m_frame;
    QList<QPointer<QWidget>> m_worked; // the last few tapped or focused, the latest last
    QList<QPointer<QWidget>> m_pending;
    QHash<QWidget *, QList<Seen>> m_seen;
    Waiting m_waiting;
};

} // namespace platform::keyboardfocus
