#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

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
    void focusChanged(QWidget *now);

private:
    struct Seen
    {
        QPointer<QWidget> screen;
        QPointer<QWidget> opener; // what had the focus, or was tapped, when another came over it
        QString openerPlace;      // its kind, name and place, to know a control built anew there
    };

    void screensMayHaveChanged(QWidget *window);
    void followScreens();
    void follow(QWidget *window);
    void focusFirst(QWidget *window, QWidget *screen);
    static QString placeOf(const QWidget *w, const QWidget *screen);
    static QWidget *standIn(QWidget *screen, const QString &place);

    KeyboardFrame &m_frame;
    QPointer<QWidget> m_lastWorked;
    QList<QPointer<QWidget>> m_pending;
    QHash<QWidget *, QList<Seen>> m_seen;
};

} // namespace platform::keyboardfocus
