#pragma once

#include <QAccessible>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QTextDocument;
class QWidget;

namespace platform {

// Widgets that draw their own text give it to assistive technology as a label or a button
// would: the text goes in the accessible name (QWidget::setAccessibleName, set when the
// widget's record changes, never while painting), and the widget says once, where it is made,
// which role it plays (static text, list item, button), since a plain widget reads as an
// unnamed client area. A role given later, or changed, replaces the reading Qt made before.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// The texts a widget shows, in reading order, as one accessible name: the empty ones left
// out, a pause ("，") between the others.
QString spokenText(const QStringList &parts);

// A widget whose text is costly to make (a laid-out document) names its role and declares
// Q_INVOKABLE QString accessibleText() const, which is asked only when the name is read; it
// calls announceTextChanged() when the text changes.
void announceTextChanged(QWidget *widget);

// A row that can be the chosen one (a region row) is read out as selectable, and as selected
// while it is.
void setAccessibleSelected(QWidget *widget, bool selected);

// A tick, a switch or a choice that a widget draws itself (its role named: check box or
// button) is read out as checkable, and as checked while it is ticked or chosen; it sets this
// where it changes its picture.
void setAccessibleChecked(QWidget *widget, bool checked);

// A button that opens and closes a list under it (the charter's 机型) is read out as
// expandable, and as expanded while the list shows; it sets this where it shows or hides the list.
void setAccessibleExpanded(QWidget *widget, bool expanded);

// A button that a screen may leave empty (a bar button without a picture or a title) is
// offered to assistive technology only while it shows something: until then it reads as
// invisible, as nothing is there to see, and a reader that listens (QAccessible::isActive()) is
// told as it comes or goes. What a tap does is not changed.
void offerOnlyWhileShowing(QAbstractButton *button);

// A box that shows its hint as its own grey text (set showing as the hint comes and goes) reads,
// while it does, as an empty field named by the hint, as a field with a placeholder does; once
// typed into, what was typed is its value.
void setHintShowing(QWidget *box, const QString &hint, bool showing);

// A field that is not typed into but opens a chooser when tapped (an airport, a date, a count)
// reads as a combo box: its name (else its hint) says what is chosen, what it shows is the
// value, and a screen reader opens the chooser as a tap does.
void readAsChooser(QLineEdit *field);

// The plain text of a rich text (tags dropped, entities resolved, no-break spaces as
// spaces): an accessible name or description made from a rich text is made from this.
QString plainText(const QString &richText);

// Has assistive technology read out a text that appeared by itself (a tip): the widget's name.
void announce(QWidget *widget);

// Puts the readings above in place, and has assistive technology press and toggle every
// button as a tap does (platform::tap); installPhoneStyle calls it. While a reader listens
// (QAccessible::isActive()), a text input hears that it has the focus (and moves its caret)
// only after Qt has told the reader of the focus: told of the caret first, Orca took the input
// silently and dropped the focus event (Tab to an empty box said nothing).
void installAccessibility();

// Whether a person works the widget by a tap: a button, or a widget that named a control's
// role (button, check box, radio button, combo box, list item, link). The keyboard reaches these.
bool isControl(const QWidget *widget);
// A button offered only while it shows something (offerOnlyWhileShowing) that shows nothing.
bool isShowingNothing(const QWidget *widget);

// A notification (a tip) read out again while it shows, as a new tip replaces it: a reader on
// the Linux desktop (Orca through AT-SPI) speaks a notification as it shows, and Qt passes it
// no alert event, so the notification is told as shown again.
void announceShownAgain(QWidget *widget);

// The plain text of a document as a person reads it: a list item keeps its number or bullet
// ("1. "), which the document draws beside its text but does not hold.
QString plainText(const QTextDocument *document);

// A container whose children are placed by code (a list's rows, reused and moved as it
// scrolls; headers and footers made after the rows) offers them in the order they are shown:
// top to bottom, then left to right, whatever order they were made in.
void readInScreenOrder(QWidget *container);

// The children of a widget that a person sees, in the order they are shown.
QList<QWidget *> childrenInScreenOrder(const QWidget *widget);

// What the visible children of a widget say, in the order they are shown, as one spoken text:
// a list row with no name of its own reads so (its cell's name, else its cell's texts; the
// buttons inside a cell keep their own names).
QString spokenChildren(const QWidget *widget);

// A widget read as part of what holds it (a list row's cell, which the row reads as) is heard
// after heading: the header of a list's section, which Tab passes by, heard with its first row.
void setSpokenHeading(QWidget *widget, const QString &heading);

// A label that shows its text cut short with "…" to fit its width still reads it whole.
void setCutShortText(QLabel *label, const QString &whole);

// Fields a person types into read with the label beside them as their name (a label on the
// same line before the field, else right above it), else with their hint, as a field does on
// a phone; what was typed is their value. Looked at as each field shows; a field named where it
// is made keeps that name. Every phone window asks for it.
void nameFieldsByTheirLabels();

// The links of a text browser (a hotline, "帮助") read as links named by their text, and a
// screen reader's press on one is a tap on it. Nothing is drawn; taps go to the browser as before.
void offerLinks(QTextBrowser *view);

// A widget that is no control a tap works but works keys of its own (a picker wheel: Up and
// Down turn it, Return takes what it shows): Tab stops on it, and Return and Space go to it
// rather than tapping it.
void setWorksOwnKeys(QWidget *widget);
bool worksOwnKeys(const QWidget *widget);
// The focus policy such a widget keeps.
Qt::FocusPolicy ownKeysFocusPolicy(const QWidget *widget);

// Actions a control (one that named its role) offers assistive technology besides its press,
// each by the title a person sees for it: a list row's "删除", which a finger reaches only by a
// swipe. names gives the ones it offers now; run does the one named.
void offerActions(QWidget *widget, std::function<QStringList()> names, std::function<void(const QString &)> run);

// What a person's key or tap changed on the screen is told to a reader as it changes (the
// month shown, a quantity and the total, a variant's price, the cart's count): an undrawn
// notification on the window tips go on, named with the text, shows (or is told as shown
// again), which Orca speaks as "notification" and the text without moving from the control it
// reads; nothing a person sees changes. It hides after a few seconds. Told again when the text is
// the same.
void tellChange(const QString &what);
// The same for what a choice on another screen changed on screen (the legs a history filled):
// told once the keyboard's focus came back into screen and a reader heard of it (told before,
// that news would talk over it); at once after a tap, which moves no focus. Given up when the
// focus does not come within a few seconds.
void tellChangeOnReturnTo(QWidget *screen, const QString &what);

// A text a person hears before the control that commits to it (an amount to pay before the
// button that orders): Tab stops on it and a reader reads it there; Return and Space do nothing
// on it. A widget that is no label reads as static text, named where it is filled.
void readAtTab(QWidget *text);

} // namespace platform
