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
    // A key is about to work: what has the focus now is what to stand in for, should it go.
    void keyComing();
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
    };

private:
    struct Seen
    {
        QPointer<QWidget> screen;
        QPointer<QWidget> opener; // what had the focus, or was tapped, when another came over it
        Place openerPlace;
    };

    void screensMayHaveChanged(QWidget *window);
    void followScreens();
    void follow(QWidget *window);
    void focusFirst(QWidget *window, QWidget *screen);
    void focusLost(const Place &lost);
    void worked(QWidget *w);

    Place m_focused; // the last control with the focus

    KeyboardFrame &m_frame;
    QList<QPointer<QWidget>> m_worked; // the last few tapped or focused, the latest last
    QList<QPointer<QWidget>> m_pending;
    QHash<QWidget *, QList<Seen>> m_seen;
};

} // namespace platform::keyboardfocus
