#pragma once

#include <QList>

class QWidget;

namespace platform {

// The keyboard, for a person who works the phone window without a pointer (with a screen
// reader, say), as a desktop gives it:
// - Tab and Shift+Tab move the focus through the controls (platform::isControl, and the text
//   inputs) of what is on top: the top screen of the navigation controller, or the alert, sheet
//   or full-screen chooser over it, never what it covers; in reading order (top to bottom,
//   then left to right, by where they show; a scroll area's content where the area stands),
//   round from the last to the first; a control in a scroll area is scrolled into view.
// - Return or Space works the focused control with a tap (platform::tap), so it runs what a
//   tap runs; a text input keeps its own keys.
// - Escape taps the cancel button of the alert or sheet on top (setCancelButton); elsewhere
//   it does nothing (the back button is the first control of a pushed screen).
// - A frame of its own shows around the focused control once one of these keys was used, and
//   goes at the next tap; a tap still gives a control no focus.
// - The focus follows the screens: when a screen is pushed or presented, or an alert, a sheet
//   or a chooser shows, it goes to the new one's first control that is no text input (unless
//   its code put it on a field); when one goes, back to the control that opened it, or the one
//   that stands in for it once it was rebuilt (a field, or a field that opens a chooser, only
//   while the keyboard is in use). A tap moves no focus itself, so this leaves nothing to see.
// - While the keyboard is in use the focus never stays on the window: a focused control that
//   goes (hidden, deleted, a row reused) hands it to its stand-in (same kind and name, else
//   what now stands where it stood), else to the first control of what is on top.
// - Assistive technology is not offered the screens that an alert, sheet or chooser covers:
//   the window reads as holding only what is on top.
// installPhoneStyle installs it.
void installKeyboardFocus();

// The widget on top of window that takes the keyboard and the pointer (the alert, the sheet,
// the presented screen, else the root screen): the topmost shown child that takes taps (a
// tip takes none). A window that is no phone window is its own top.
QWidget *topLayer(QWidget *window);

// The controls Tab reaches in what is on top of window, in reading order.
QList<QWidget *> keyboardControls(QWidget *window);

// Has Escape tap this button while its overlay is on top: a sheet's or an alert's cancel.
void setCancelButton(QWidget *button);

// The frame that shows where the keyboard is, while it shows, else nullptr (for tests).
QWidget *keyboardFocusFrame();

} // namespace platform
