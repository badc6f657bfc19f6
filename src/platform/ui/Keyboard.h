#pragma once

#include <functional>

class QObject;
class QWidget;

namespace platform {

// Posts the keyboard will-show / will-hide notifications while an on-screen keyboard really
// slides in and out: when the input method reports its keyboard shown or hidden, or, on a
// platform that gives no such report, when the on-screen keyboard flag is set and a text input
// gains or loses focus, as on the phone. With a hardware keyboard nothing is posted, so no
// form moves away from the field being typed into.
void installKeyboardNotifications();
constexpr int kKeyboardHeight = 216;

// The flag for platforms whose on-screen keyboard the input method does not report.
// Off by default; the environment variable VQ_ONSCREEN_KEYBOARD=1 sets it at start-up.
void setOnScreenKeyboard(bool onScreen);
bool hasOnScreenKeyboard();
// Whether the last notification posted was will-show.
bool isKeyboardShown();
// For a screen that keeps clear of the keyboard: changed gets the keyboard's height when it
// will show and 0 when it will hide, for as long as context lives.
void observeKeyboardHeight(QObject *context, std::function<void(int height)> changed);

// For a field that shows a hint as its own text: changed(true) when the field begins editing
// (takes the focus, from a tap or the keyboard) and changed(false) when it ends, whether or not
// an on-screen keyboard comes with it.
void observeEditing(QWidget *field, std::function<void(bool editing)> changed);

// Takes the keyboard away from any text input inside view (the view's "end editing"); the
// window holds the focus until a field is tapped again.
void endEditing(QWidget *view);

// As on the phone, where a tap on the screen ends the editing before it does its work: a tap
// anywhere but on the text input being typed into (a button, a row, a tick, the background)
// first ends that editing (the input loses the focus, so a line edit's editingFinished comes
// and the keyboard goes down), then reaches what was tapped. The editing ends at the lift that
// clicks what was pressed (the lift lands on it, and no scroll took the drag over, however far
// the finger moved on it), so a control does not slide away under the finger with the keyboard
// before it is lifted, and a drag (a scroll) leaves the editing as it is. A tap on another
// field moves the keyboard there as usual. installPhoneStyle installs it.
void installTapEndsEditing();

// A tap in the widget's middle, as a finger gives it: a press and a lift delivered to it, the
// editing ended between them as above. What assistive technology and the keyboard (Return,
// Space) do to a control goes through here, so they run what a tap runs. A disabled widget
// hears nothing.
void tap(QWidget *widget);

} // namespace platform
