#pragma once

#include <QList>

class QObject;
class QWidget;

// What Tab reaches in what is on top of the window, and in what order (KeyboardFocus.h's
// keyboardControls and topLayer are defined here).
namespace platform::keyboardfocus {

// A line edit, a plain text edit, or a text edit that can be typed into.
bool isTextInput(const QWidget *w);

// A field typed into; a field that opens a chooser is a control.
bool isField(const QWidget *w);

// Scrolls every area around w, the nearest first, until w shows whole (or its top does).
void bringIntoView(QWidget *w);

// A list builds its rows only as they come near the screen: before Tab leaves a control in a
// scroll area, what lies right past it (below, or above going back) is scrolled into view, so
// that a row not built yet is built and comes next. True when the area moved.
bool revealPast(QWidget *w, bool forward);

// Tab into a list from outside it reaches the list's first row, not the first row shown, and
// Shift+Tab its last: every area around to that from is not in (from nullptr: none) scrolls
// to its start going on, its end going back (and builds the rows there). True when an area
// moved.
bool enterAtEdge(QWidget *to, const QWidget *from, bool forward);

// The first of stops (what Tab reaches) that is holder or lies in it, else nullptr.
QWidget *firstStopIn(const QList<QWidget *> &stops, const QWidget *holder);

// The screen on top: the top screen of the navigation controller on top, else the layer.
QWidget *currentScreen(QWidget *window);

// The group of choices (setChoiceGroup) w is a control of, else nullptr.
QWidget *choiceGroupOf(const QWidget *w);

// What a group's arrow does beside moving the focus, if anything (setChoiceGroup's choose).
void chooseInGroup(QWidget *group, QWidget *member);

// Where Tab stops among controls: a group of choices is one stop, on from when from is in it,
// else on its chosen control (the last checked or selected), else on its first.
QList<QWidget *> tabStops(const QList<QWidget *> &controls, const QWidget *from);

// The control of w's group an arrow key moves to from w, else nullptr: Left and Right the one
// before and after in reading order, Up and Down the nearest on the line above or below (on a
// group of one line, as Left and Right).
QWidget *neighbourInGroup(const QList<QWidget *> &controls, QWidget *w, int key);

} // namespace platform::keyboardfocus
