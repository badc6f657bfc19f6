#pragma once

// What the readings of the Accessible*.cpp files share: the properties a widget keeps how it
// reads in, and the readings each file makes for the one factory (Accessible.cpp).
// Accessible.cpp: the factory, roles and states, reading order; AccessibleTexts.cpp: the texts
// a reader reads; AccessibleActions.cpp: what a reader can do to a control; AccessiblePassword.cpp:
// a password's mask; AccessibleChanges.cpp: what is told a reader as it changes.

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <typeinfo>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace platform::accessible {

inline constexpr char kRole[] = "vqAccessibleRole";
inline constexpr char kSelected[] = "vqAccessibleSelected";
inline constexpr char kChecked[] = "vqAccessibleChecked";
inline constexpr char kExpanded[] = "vqAccessibleExpanded";
inline constexpr char kQuiet[] = "vqAccessibleQuietWhileEmpty";
inline constexpr char kInOrder[] = "vqAccessibleInScreenOrder";
inline constexpr char kHintShowing[] = "vqAccessibleHintShowing";
inline constexpr char kHeading[] = "vqAccessibleHeading";

// Puts the one factory in place (once); every reading below is made by it.
void installFactory();
// A reading made before the widget said how it reads (Qt makes one for every widget shown or
// named) is made anew, unless it is already of the type wanted.
void remakeReading(QWidget *widget, const std::type_info &wanted);

// The one chosen of several (a row, a day) is selected; a screen reader (Orca) speaks the
// checked state of a list item or a radio button and never a selected one, so what can be
// chosen is checkable too, and checked while it is the chosen one.
void chosenAsChecked(QAccessible::State &s);

// The actions a control offers besides its press (offerActions), asked anew each time; run
// does the one named if it is offered now.
QStringList moreActions(const QWidget *widget);
bool runMoreAction(QWidget *widget, const QString &name);

// A text a reader reads as it shows (shown()), as one run of attributes: a reader (Orca) reads a
// line run by run, and Qt's own readings answer every offset with an empty run, so Orca dropped
// a line's last character ("王先" for 王先生) and said nothing of a one-character line (a
// quantity "1"). Nothing selected and the caret at its start, unless a reading says otherwise.
class ShownText : public QAccessibleTextInterface
{
public:
    virtual QString shown() const = 0;

    void selection(int, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int, int) override;
    void removeSelection(int) override;
    void setSelection(int, int, int) override;
    int cursorPosition() const override;
    void setCursorPosition(int) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override;
    int offsetAtPoint(const QPoint &) const override;
    void scrollToSubstring(int, int) override;
    QString attributes(int, int *startOffset, int *endOffset) const override;
    // Each boundary (character, word, sentence, line, paragraph) answered at any offset, from
    // what shows: Qt's generic answer never returns for a word at a text's end, nor over a text
    // with no word in it (a password's mask, "....."), and the window stopped answering.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
};

// The piece of text holding offset (or the one before or after it) by the boundary asked, with
// its offsets; nothing (and -1, -1) where there is none. Offset -1 is the text's end.
enum class TextPiece { Before, At, After };
QString textPiece(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType, TextPiece which,
                  int *startOffset, int *endOffset);

// The readings the factory makes, each in its concern's file.
QAccessibleInterface *newTapButton(QAbstractButton *button, bool quietWhileEmpty);
QAccessibleInterface *newHintBox(QWidget *box);
QAccessibleInterface *newLineReading(QLineEdit *field);

// The mask a password field shows for n characters.
QString maskFor(const QLineEdit *field, qsizetype n);
// Every event on its way to a reader passes the password's mask.
void maskPasswordsOnTheirWay();
// A text input hears its focus only after a reader was told of it.
void tellFocusBeforeCaret();

} // namespace platform::accessible
