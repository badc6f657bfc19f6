#pragma once

#include <QList>
#include <Qt>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

namespace keyboardfocus {
struct Mark;
}

// The keyboard, for a person who works the phone window without a pointer (with a screen
// reader, say), as a desktop gives it:
// - Tab and Shift+Tab move the focus through the controls (platform::isControl, and the text
//   inputs) of what is on top: the top screen of the navigation controller, or the alert, sheet
//   or chooser over it, never what it covers; in reading order (top to bottom, then left to
//   right, by where they show; a scroll area's content where the area stands), round from the
//   last to the first; into a list from outside it (or round) at its first row, or its last
//   going back; a control in a scroll area is scrolled into view.
// - In a list (TableView) Up, Down, PageUp, PageDown, Home and End move the focus row by row,
//   as a plain item view does.
// - Return or Space works the focused control with a tap (platform::tap), so it runs what a
//   tap runs; a text input keeps its own keys.
// - Escape taps the cancel button of the alert or sheet on top (setCancelButton); elsewhere
//   it does nothing (the back button is the first control of a pushed screen).
// - A frame of its own shows around the focused control once one of these keys was used, and
//   goes at the next tap; a tap still gives a control no focus.
// - Where the focus goes, one rule: every screen (a page of a navigation controller with its
//   bar, or a layer of the window: an alert, a sheet, a chooser) keeps a mark of the control
//   last focused or tapped on it, as its owner can find it again: a list's row by its index
//   and the control by its kind and name in that row, else the control by its kind and name
//   on the screen. When the screen on top changes, or the focused control goes while the
//   keyboard is in use, the focus goes to what the mark of the screen on top finds, else to
//   where that screen starts, else to the layer itself (an empty chooser), never to the
//   window. A screen starts on its first control in reading order (a pushed screen on 返回),
//   a form (its content begins with a field) on its first field; while the keyboard is not in
//   use, on its first control that is no text input (a caret nobody asked for). After a tap a
//   focused control that goes leaves the focus on the window, and a mark on a text input is
//   not followed. A window without the keyboard keeps its focus until it gets it back; the
//   screen on top of a window none of whose controls has had the focus starts as the window
//   gets the keyboard.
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
// The first of those that is holder or lies in it (a list's row, a layer), else nullptr.
QWidget *firstKeyboardControlIn(QWidget *holder);

// A group of choices (a month's days, a product's variants, a rating's stars, the options of one
// question) is one Tab stop, as a radio group in a plain dialog: Tab and Shift+Tab stop once on
// the controls inside container, on the chosen one (the last read as checked or selected), else
// the first, and go on past them; Left, Right, Up and Down move the focus among them (Left and
// Right to the one before and after in reading order, Up and Down to the nearest on the line above
// or below, as Left and Right on a group of one line), at its ends staying; Return and Space tap
// the focused one, as anywhere. With choose, an arrow also chooses what it moved to, as a radio
// button's does (choose(member)), unless the member takes no taps (a stored rating, only read);
// without, the arrows only move (a day, a variant: a choice that asks the server or rebuilds the
// screen is made with Return or Space).
void setChoiceGroup(QWidget *container, std::function<void(QWidget *member)> choose = {});

// A control that does what a control before it does (a button beside a field, both opening the
// one chooser for its value) is no Tab stop of its own: the keyboard reaches the value once, at
// the field. A tap and a reader's press on it work as before.
void setReachedThroughAnother(QWidget *control);

// Has Escape tap this button while its overlay is on top: a sheet's or an alert's cancel.
void setCancelButton(QWidget *button);
// The button setCancelButton marked in layer that shows with it and works, else nullptr.
QWidget *cancelButtonIn(QWidget *layer);

// The frame that shows where the keyboard is, while it shows, else nullptr (for tests).
QWidget *keyboardFocusFrame();

// The one way the focus is given: to control, scrolled into view and framed while the
// keyboard is in use; its screen's mark follows. Given its window, the window holds it as
// after a tap (no control has it, and no field takes it at the next activation); given a
// layer (a chooser that brought nothing) or a request's progress, that holds it, unframed.
void giveFocus(QWidget *control, Qt::FocusReason reason = Qt::OtherFocusReason);

// Whether a key moved or worked the focus since the last tap. What serves only the keyboard
// (moving the focus to what a choice led to) runs only then.
bool keyboardInUse();

// What a choice led to (a form filled, a row added) takes the focus from the keyboard: control,
// or the first control in it (a list's row), at once when its screen is on top, else when its
// screen is on top again. Nothing after a tap.
void focusLedTo(QWidget *control);

// Held across a rebuild of holder (a list reloading its rows): the focus in it is marked as it
// was, and given to what the mark finds once the rebuild left it on nothing or the window.
class KeptFocus
{
public:
    explicit KeptFocus(QWidget *holder);
    ~KeptFocus();
    KeptFocus(const KeptFocus &) = delete;
    KeptFocus &operator=(const KeptFocus &) = delete;

private:
    std::unique_ptr<keyboardfocus::Mark> m_mark;
};

} // namespace platform
