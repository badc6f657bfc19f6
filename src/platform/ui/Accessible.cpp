#include "Accessible.h"

#include "Clock.h"
#include "Keyboard.h"
#include "Window.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QVariant>
#include <QWidget>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {
constexpr char kRole[] = "vqAccessibleRole";
constexpr char kSelected[] = "vqAccessibleSelected";
constexpr char kChecked[] = "vqAccessibleChecked";
constexpr char kQuiet[] = "vqAccessibleQuietWhileEmpty";
constexpr char kShowing[] = "vqAccessibleShowing"; // what the reader was last told
constexpr char kInOrder[] = "vqAccessibleInScreenOrder";
constexpr char kLinkSpots[] = "vqAccessibleLinkSpots";
constexpr char kHintShowing[] = "vqAccessibleHintShowing";
constexpr char kMoreActions[] = "vqAccessibleMoreActions";
constexpr char kHeading[] = "vqAccessibleHeading";

// The actions a widget offers besides its press (offerActions), kept as a child of it.
class MoreActions final : public QObject
{
public:
    MoreActions(QWidget *widget, std::function<QStringList()> names, std::function<void(const QString &)> run)
        : QObject(widget)
        , names(std::move(names))
        , run(std::move(run))
    {
        setObjectName(QLatin1String(kMoreActions));
    }
    static MoreActions *of(const QWidget *widget)
    {
        return widget->findChild<MoreActions *>(QLatin1String(kMoreActions), Qt::FindDirectChildrenOnly);
    }
    const std::function<QStringList()> names;
    const std::function<void(const QString &)> run;
};

// Whether a shows before b as a person reads: on one line (overlapping by half the lower one's
// height) from left to right, else from top to bottom.
bool readBefore(const QRect &a, const QRect &b)
{
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    if (overlap * 2 >= std::min(a.height(), b.height()) && overlap > 0)
        return a.left() < b.left();
    return a.top() < b.top();
}

// The widget children of a widget (the ones a person sees, or all that Qt offers), in reading
// order; an insertion sort keeps the made order between equals and needs no strict ordering.
QList<QWidget *> orderedChildren(const QWidget *widget, bool shownOnly)
{
    QList<QWidget *> out;
    for (QObject *o : widget->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || (shownOnly && child->isHidden()))
            continue;
        qsizetype at = out.size();
        while (at > 0 && readBefore(child->geometry(), out.at(at - 1)->geometry()))
            --at;
        out.insert(at, child);
    }
    return out;
}

// What keeps its own name inside a cell rather than lending it to the row's.
bool keepsOwnName(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
           || role == QAccessible::ComboBox || role == QAccessible::Link || role == QAccessible::EditableText
           || role == QAccessible::Slider; // a picture carousel's "第1页，共2页"
}

// The names of what a widget shows, in reading order: a child's name, else what its children
// say; controls below the first level keep their names to themselves.
void collectSpoken(const QWidget *widget, QStringList &parts, bool firstLevel)
{
    for (QWidget *child : orderedChildren(widget, true)) {
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(child);
        if (!read || read->state().invisible || (!firstLevel && keepsOwnName(read->role())))
            continue;
        if (const QString heading = child->property(kHeading).toString(); !heading.isEmpty())
            parts.append(heading);
        if (const QString name = read->text(QAccessible::Name); !name.isEmpty())
            parts.append(name);
        else
            collectSpoken(child, parts, false);
    }
}

// The one chosen of several (a row, a day) is selected; a screen reader (Orca) speaks the
// checked state of a list item or a radio button and never a selected one, so what can be
// chosen is checkable too, and checked while it is the chosen one.
void chosenAsChecked(QAccessible::State &s)
{
    if (!s.selectable)
        return;
    s.checkable = true;
    s.checked = s.checked || s.selected;
}

bool isControlRole(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
           || role == QAccessible::ComboBox || role == QAccessible::ListItem || role == QAccessible::Link;
}

// The interface of a widget that named its role: Qt's own for widgets, with that role,
// selectable when the widget can be the chosen one, checkable when it shows an on/off state,
// and pressed by a tap when it is a control.
class DrawnWidget : public QAccessibleWidget
{
public:
    DrawnWidget(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    // A button that is the chosen one of several (a variant) reads as a radio button: a screen
    // reader (Orca) speaks no state for a push button.
    QAccessible::Role role() const override
    {
        const QAccessible::Role named = QAccessibleWidget::role();
        if (named == QAccessible::Button && (widget()->property(kChecked).isValid() || widget()->property(kSelected).isValid()))
            return QAccessible::RadioButton;
        return named;
    }

    bool isControl() const { return isControlRole(role()); }

    // A widget whose text is costly to make gives it only when asked (Q_INVOKABLE accessibleText()).
    // A field read as a chooser is named by its hint and gives what it shows as its value.
    QString text(QAccessible::Text t) const override
    {
        QString out = QAccessibleWidget::text(t);
        const auto *field = qobject_cast<const QLineEdit *>(widget());
        // A chooser that shows its choice in labels of its own (an airport) gives them as its value.
        if (field && t == QAccessible::Value)
            return field->text().isEmpty() ? spokenChildren(field) : field->text();
        if (t != QAccessible::Name || !out.isEmpty())
            return out;
        if (field)
            return field->placeholderText();
        if (widget()->metaObject()->indexOfMethod("accessibleText()") >= 0)
            QMetaObject::invokeMethod(widget(), "accessibleText", Qt::DirectConnection, Q_RETURN_ARG(QString, out));
        // A list row reads as what its cell says.
        if (out.isEmpty() && role() == QAccessible::ListItem)
            out = spokenChildren(widget());
        return out;
    }

    // A drawn control is pressed the way a finger presses it: a tap in its middle.
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled() && isControl()) {
            names << (role() == QAccessible::CheckBox ? toggleAction() : pressAction());
            if (const MoreActions *more = MoreActions::of(widget()))
                names << more->names();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled() || !isControl()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (name == pressAction() || name == toggleAction()) {
            tap(widget());
            return;
        }
        // Asked again: the row may have changed since the reader listed them.
        if (const MoreActions *more = MoreActions::of(widget()); more && more->names().contains(name)) {
            more->run(name);
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const QVariant selected = widget()->property(kSelected); selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        } else if (role() == QAccessible::ListItem) {
            selectedFromCell(s);
        }
        if (const QVariant checked = widget()->property(kChecked); checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        chosenAsChecked(s);
        return s;
    }

    // A list row whose cell can be the chosen one reads as chosen with it.
    void selectedFromCell(QAccessible::State &s) const
    {
        for (QObject *child : widget()->children()) {
            if (const QVariant selected = child->property(kSelected); selected.isValid() && child->isWidgetType()
                                                                      && !static_cast<QWidget *>(child)->isHidden()) {
                s.selectable = true;
                s.selected = s.selected || selected.toBool();
            }
        }
    }
};

// A text a reader reads as it shows (shown()), as one run of attributes: a reader (Orca) reads a
// line run by run, and Qt's own readings answer every offset with an empty run, so Orca dropped
// a line's last character ("王先" for 王先生) and said nothing of a one-character line (a
// quantity "1"). Nothing selected and the caret at its start, unless a reading says otherwise.
class ShownText : public QAccessibleTextInterface
{
public:
    virtual QString shown() const = 0;

    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = shown();
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

// A field read as a chooser also offers what it shows as its text, read-only: a screen reader
// (Orca) reads a combo box's value from its text, and says nothing after its name without it.
class ChooserReading final : public DrawnWidget, public ShownText
{
public:
    explicit ChooserReading(QWidget *field)
        : DrawnWidget(field, QAccessible::ComboBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return DrawnWidget::interface_cast(t);
    }

    QString shown() const override { return text(QAccessible::Value); }
    using DrawnWidget::text;
    using ShownText::text;

    // Its text is what was chosen, never typed.
    QAccessible::State state() const override
    {
        QAccessible::State s = DrawnWidget::state();
        s.readOnly = true;
        return s;
    }
};

// A container that offers its children in reading order rather than in the order they were made.
class InScreenOrder final : public QAccessibleWidget
{
public:
    explicit InScreenOrder(QWidget *widget)
        : QAccessibleWidget(widget)
    {
    }

    int childCount() const override { return int(orderedChildren(widget(), false).size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = orderedChildren(widget(), false);
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(orderedChildren(widget(), false).indexOf(static_cast<QWidget *>(child->object())));
    }
};

// Over a link of a text browser, on its page (where the keyboard looks for controls in a
// scroll area): nothing drawn, taps pass to the browser; a press that reaches it (a screen
// reader's, or Return on it) is handed on to the page where the link is.
class LinkSpot final : public QWidget
{
public:
    LinkSpot(QTextBrowser *view)
        : QWidget(view->viewport())
        , m_view(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleRole(this, QAccessible::Link);
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            QWidget *page = m_view->viewport();
            QMouseEvent handed(mouse->type(), mapToParent(mouse->position()), mouse->globalPosition(), mouse->button(),
                               mouse->buttons(), mouse->modifiers());
            QCoreApplication::sendEvent(page, &handed);
            return true;
        }
        default:
            return QWidget::event(event);
        }
    }

private:
    QTextBrowser *m_view;
};

// Keeps a link spot over each link of a browser: placed again when the text, the size or the
// scroll changes.
class LinkSpots final : public QObject
{
public:
    explicit LinkSpots(QTextBrowser *view)
        : QObject(view)
        , m_view(view)
    {
        setObjectName(QLatin1String(kLinkSpots));
        view->viewport()->installEventFilter(this);
        connect(view->document(), &QTextDocument::contentsChanged, this, &LinkSpots::placeSoon);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &LinkSpots::placeSoon);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &LinkSpots::placeSoon);
        placeSoon();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            placeSoon();
        return false;
    }

    // Once the browser has laid its text out anew (it does so after these signals and events).
    void placeSoon()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, [this] {
            m_pending = false;
            place();
        }, Qt::QueuedConnection);
    }

    void place()
    {
        int used = 0;
        for (QTextBlock block = m_view->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || !fragment.charFormat().isAnchor())
                    continue;
                QTextCursor from(m_view->document());
                from.setPosition(fragment.position());
                QTextCursor to(from);
                to.setPosition(fragment.position() + fragment.length());
                const QRect rect = m_view->cursorRect(from).united(m_view->cursorRect(to)); // on the page
                if (used == m_spots.size())
                    m_spots.append(new LinkSpot(m_view));
                LinkSpot *spot = m_spots.at(used++);
                spot->setGeometry(rect);
                spot->setAccessibleName(fragment.text());
                spot->show();
            }
        }
        for (qsizetype i = used; i < m_spots.size(); ++i)
            m_spots.at(i)->hide();
    }

private:
    QTextBrowser *m_view;
    QList<LinkSpot *> m_spots;
    bool m_pending = false;
};

bool showsSomething(const QAbstractButton *button)
{
    return !button->icon().isNull() || !button->text().isEmpty();
}

// Every button reads as Qt reads it (a checkable one as a check box, an exclusive one as a
// radio button, with its checked and pressed states), and is pressed or toggled by a tap in its
// middle: Qt's own reading would toggle a tick without a click, so nothing that follows the
// tick would run, and press a button by a timer of its own without ending the editing. A
// button that may be left empty reads as invisible while it shows nothing.
class TapButton final : public QAccessibleWidget
{
public:
    TapButton(QAbstractButton *button, bool quietWhileEmpty)
        : QAccessibleWidget(button, QAccessible::Button)
        , m_quiet(quietWhileEmpty)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QAccessible::Role role() const override
    {
        // A button that can be the chosen one (a calendar day) is one of several.
        if (!button()->isCheckable())
            return widget()->property(kSelected).isValid() ? QAccessible::RadioButton : QAccessible::Button;
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text t) const override
    {
        QString out = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && out.isEmpty()) {
            // The title without its shortcut marks ("&&" shows one "&").
            const QString title = button()->text();
            for (qsizetype i = 0; i < title.size(); ++i) {
                if (title.at(i) == QLatin1Char('&') && ++i == title.size())
                    break;
                out += title.at(i);
            }
        }
        return out;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (m_quiet && !showsSomething(button()))
            s.invisible = true;
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        if (auto *box = qobject_cast<QCheckBox *>(button()); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        if (auto *push = qobject_cast<QPushButton *>(button()); push && push->isDefault())
            s.defaultButton = true;
        // A button that can be the chosen one (a calendar day).
        if (const QVariant selected = widget()->property(kSelected); selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        }
        chosenAsChecked(s);
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled())
            return;
        if (name == pressAction() || name == toggleAction())
            tap(button());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    bool m_quiet;
};

// A box that shows its hint as its own text (setHintShowing), one reading whether the hint
// shows or not: while it does, an empty field named by the hint, as a field with a placeholder
// reads; once typed into, what was typed. One interface throughout: the hint goes as the box
// takes the focus, and a reading made anew then left the reader's focus event with a source
// that was gone (Orca dropped it as "from defunct source": Tab to the empty box said nothing).
class HintBox final : public QAccessibleWidget, public ShownText
{
public:
    explicit HintBox(QWidget *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    bool hintShows() const { return !widget()->property(kHintShowing).toString().isEmpty(); }

    QTextCursor cursor() const
    {
        if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget()))
            return plain->textCursor();
        if (const auto *rich = qobject_cast<const QTextEdit *>(widget()))
            return rich->textCursor();
        return {};
    }
    void setCursor(const QTextCursor &c)
    {
        if (hintShows())
            return;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(widget()))
            plain->setTextCursor(c);
        else if (auto *rich = qobject_cast<QTextEdit *>(widget()))
            rich->setTextCursor(c);
    }

    // What was typed; nothing while the hint shows.
    QString shown() const override
    {
        const QTextDocument *typed = cursor().document();
        return hintShows() || !typed ? QString() : typed->toPlainText();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        const QString out = QAccessibleWidget::text(t);
        return t == QAccessible::Name && out.isEmpty() ? widget()->property(kHintShowing).toString() : out;
    }
    using ShownText::text;

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor c = cursor();
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        *startOffset = c.selectionStart();
        *endOffset = c.selectionEnd();
    }
    int selectionCount() const override { return !hintShows() && cursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override
    {
        QTextCursor c = cursor();
        c.clearSelection();
        setCursor(c);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor c = cursor();
        c.setPosition(startOffset);
        c.setPosition(endOffset, QTextCursor::KeepAnchor);
        setCursor(c);
    }
    int cursorPosition() const override { return hintShows() ? 0 : cursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor c = cursor();
        c.setPosition(position);
        setCursor(c);
    }
};

// The label a field reads with: a sibling showing a text on the field's line before it, the
// nearest one; else one right above it.
QLabel *labelBeside(const QWidget *field)
{
    const QWidget *parent = field->parentWidget();
    if (!parent)
        return nullptr;
    const QRect at = field->geometry();
    QLabel *before = nullptr;
    QLabel *above = nullptr;
    for (QObject *o : parent->children()) {
        auto *label = qobject_cast<QLabel *>(o);
        // A rich text would be read with its markup: such a label names nothing.
        if (!label || label->isHidden() || label->text().trimmed().isEmpty() || label->buddy()
            || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            continue;
        const QRect r = label->geometry();
        const int centre = r.center().y();
        if (centre >= at.top() && centre <= at.bottom() && r.right() <= at.left() + 2) {
            if (!before || r.right() > before->geometry().right())
                before = label;
        } else if (r.bottom() <= at.top() && at.top() - r.bottom() <= 24 && std::abs(r.left() - at.left()) <= 12) {
            if (!above || r.bottom() > above->geometry().bottom())
                above = label;
        }
    }
    return before ? before : above;
}

QString hintOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->placeholderText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->placeholderText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(field))
        return rich->placeholderText();
    return {};
}

// Names a field as it shows, unless it was named where it was made or a label names it.
class FieldNamer final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *field = static_cast<QWidget *>(watched);
        const bool typedInto = (qobject_cast<QLineEdit *>(field) && !static_cast<QLineEdit *>(field)->isReadOnly())
                               || (qobject_cast<QPlainTextEdit *>(field) && !static_cast<QPlainTextEdit *>(field)->isReadOnly())
                               || (qobject_cast<QTextEdit *>(field) && !static_cast<QTextEdit *>(field)->isReadOnly());
        if (!typedInto || !field->accessibleName().isEmpty() || field->property(kRole).isValid())
            return false;
        const QWidget *parent = field->parentWidget();
        for (QObject *o : parent ? parent->children() : QObjectList()) {
            if (auto *label = qobject_cast<QLabel *>(o); label && label->buddy() == field)
                return false;
        }
        if (QLabel *label = labelBeside(field))
            label->setBuddy(field); // Qt names a field by its buddy label, also as the label changes
        else if (const QString hint = hintOf(field); !hint.isEmpty())
            field->setAccessibleName(hint);
        return false;
    }
};

// --- A password is never spoken -------------------------------------------------------------
// Every line a person types into reads through one interface, as it shows: a password field
// (echo mode other than Normal) as its mask characters, in its text, its value and every event
// about it, never the characters typed (Qt's own reading gives them in its text events, and Orca
// said each one typed); and its text as one run (ShownText).

// The mask a field shows for n characters (none for NoEcho). A field that shows what is typed
// while it is edited (PasswordEchoOnEdit) is masked all the same: a password is never spoken.
QString maskFor(const QLineEdit *field, qsizetype n)
{
    if (field->echoMode() == QLineEdit::NoEcho)
        return {};
    const QChar mask(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field));
    return QString(n, mask);
}

class LineReading final : public QAccessibleWidget, public ShownText, public QAccessibleEditableTextInterface
{
public:
    explicit LineReading(QLineEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }

    QString shown() const override
    {
        const QString typed = field()->text();
        return field()->echoMode() == QLineEdit::Normal ? typed : maskFor(field(), typed.size());
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // As Qt reads a line: named by its name or buddy, described by its hint; its value is what
    // it shows.
    QString text(QAccessible::Text t) const override
    {
        QString out = t == QAccessible::Value ? shown() : QString();
        if (out.isEmpty())
            out = QAccessibleWidget::text(t);
        if (out.isEmpty() && t == QAccessible::Description)
            out = field()->placeholderText();
        return out;
    }
    using ShownText::text;

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field()->isReadOnly();
        s.readOnly = field()->isReadOnly();
        s.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    // Edited by a reader as typed: its own undo and validation apply.
    void deleteText(int startOffset, int endOffset) override
    {
        field()->setSelection(startOffset, endOffset - startOffset);
        field()->del();
    }
    void insertText(int offset, const QString &text) override
    {
        field()->setCursorPosition(offset);
        field()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        field()->setSelection(startOffset, endOffset - startOffset);
        field()->insert(text);
    }
};

// The text an event carries, reached as the events' own members (protected in Qt).
struct InsertedText : QAccessibleTextInsertEvent
{
    using QAccessibleTextInsertEvent::m_text;
};
struct RemovedText : QAccessibleTextRemoveEvent
{
    using QAccessibleTextRemoveEvent::m_text;
};
struct UpdatedText : QAccessibleTextUpdateEvent
{
    using QAccessibleTextUpdateEvent::m_oldText;
    using QAccessibleTextUpdateEvent::m_text;
};
struct ChangedValue : QAccessibleValueChangeEvent
{
    using QAccessibleValueChangeEvent::m_value;
};

// An event about a password field carries its mask, never what was typed.
void maskPasswordEvent(QAccessibleEvent *event)
{
    const auto *field = qobject_cast<const QLineEdit *>(event->object());
    if (!field || field->echoMode() == QLineEdit::Normal)
        return;
    const auto masked = [field](QString &text) { text = maskFor(field, text.size()); };
    switch (event->type()) {
    case QAccessible::TextInserted:
        masked(static_cast<QAccessibleTextInsertEvent *>(event)->*(&InsertedText::m_text));
        break;
    case QAccessible::TextRemoved:
        masked(static_cast<QAccessibleTextRemoveEvent *>(event)->*(&RemovedText::m_text));
        break;
    case QAccessible::TextUpdated: {
        auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        masked(update->*(&UpdatedText::m_oldText));
        masked(update->*(&UpdatedText::m_text));
        break;
    }
    case QAccessible::ValueChanged:
        static_cast<QAccessibleValueChangeEvent *>(event)->*(&ChangedValue::m_value) = maskFor(field, field->text().size());
        break;
    default:
        break;
    }
}

// Every event Qt or the application tells a reader passes here on its way to the platform (an
// update handler stands in for the platform's delivery, so it hands each event on itself).
QAccessible::UpdateHandler passedOn = nullptr;
void tellReader(QAccessibleEvent *event)
{
    maskPasswordEvent(event);
    if (passedOn)
        passedOn(event);
    else if (QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility *platform = integration->accessibility())
            platform->notifyAccessibilityUpdate(event);
}
// ---------------------------------------------------------------------------------------------

QAccessibleInterface *platformFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // A bar button offered only while it shows something, unless it was given a reading of its
    // own (a count drawn over another button reads as that button's part).
    if (object->property(kQuiet).isValid() && !object->property(kRole).isValid())
        return new TapButton(static_cast<QAbstractButton *>(object), true);
    if (object->property(kInOrder).isValid())
        return new InScreenOrder(static_cast<QWidget *>(object));
    if (object->property(kHintShowing).isValid())
        return new HintBox(static_cast<QWidget *>(object));
    const QVariant role = object->property(kRole);
    if (!role.isValid() && qobject_cast<QLineEdit *>(object))
        return new LineReading(static_cast<QLineEdit *>(object));
    if (!role.isValid()) {
        // A button with a menu keeps Qt's reading (its press opens the menu).
        auto *button = qobject_cast<QAbstractButton *>(object);
        const auto *push = qobject_cast<QPushButton *>(object);
        const auto *tool = qobject_cast<QToolButton *>(object);
        if (!button || (push && push->menu()) || (tool && tool->menu()))
            return nullptr;
        return new TapButton(button, false);
    }
    if (QAccessible::Role(role.toInt()) == QAccessible::ComboBox && qobject_cast<QLineEdit *>(object))
        return new ChooserReading(static_cast<QWidget *>(object));
    return new DrawnWidget(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(platformFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

// An interface made before the widget said how it reads, or for another role, is made anew.
// Qt makes one for every widget that is shown or named, whether or not a screen reader
// listens, so it may be there already.
void forgetInterface(QWidget *widget, QAccessible::Role role)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Tells assistive technology when an empty button comes to show something, or goes empty, as
// if it were shown or hidden: looked at as it is painted (a new picture or title is always
// painted). As it shows, Qt tells it already.
class ShowingWatch final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint && event->type() != QEvent::Show)
            return false;
        auto *button = static_cast<QAbstractButton *>(watched);
        const bool shows = showsSomething(button);
        if (button->property(kShowing).toBool() == shows)
            return false;
        button->setProperty(kShowing, shows);
        if (event->type() == QEvent::Paint && QAccessible::isActive()) {
            QAccessibleEvent told(button, shows ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&told);
        }
        return false;
    }
};
// Keeps an on/off state that a drawn widget shows, and tells assistive technology when it
// changes (changed names which state).
void keepState(QWidget *widget, const char *key, bool on, QAccessible::State changed)
{
    const QVariant was = widget->property(key);
    if (was.isValid() && was.toBool() == on)
        return;
    widget->setProperty(key, on);
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}
// A text input hears that it has the focus only after Qt has told assistive technology so:
// its own handling of the focus (and a screen's filter on it) moves its caret or changes its
// text (a text edit's caret, a line edit selecting what it holds, a hint taken out), and Qt
// tells those at once but the focus only once the focus is given. Orca, told of a caret in a
// field it was not told of, takes that field as the focus without a word and then drops the
// focus event as old news: Tab to an empty box said nothing. So while a reader listens the
// input's focus-in is handed to it a moment later, if it still has the focus then.
class FocusBeforeCaret final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || watched == m_handing || !QAccessible::isActive())
            return false;
        if (!qobject_cast<QLineEdit *>(watched) && !qobject_cast<QTextEdit *>(watched) && !qobject_cast<QPlainTextEdit *>(watched))
            return false;
        QPointer<QWidget> input = static_cast<QWidget *>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QMetaObject::invokeMethod(
            this,
            [this, input, reason] {
                if (!input || !input->hasFocus())
                    return;
                QFocusEvent later(QEvent::FocusIn, reason);
                m_handing = input;
                QCoreApplication::sendEvent(input, &later);
                m_handing = nullptr;
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    QObject *m_handing = nullptr;
};
} // namespace

void installAccessibility()
{
    installFactory();
    static const bool installed = [] {
        passedOn = QAccessible::installUpdateHandler(tellReader);
        qApp->installEventFilter(new FocusBeforeCaret(qApp));
        return true;
    }();
    Q_UNUSED(installed)
}

bool isControl(const QWidget *widget)
{
    if (!widget)
        return false;
    if (const QVariant role = widget->property(kRole); role.isValid())
        return isControlRole(QAccessible::Role(role.toInt()));
    return qobject_cast<const QAbstractButton *>(widget) != nullptr;
}

bool isShowingNothing(const QWidget *widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return button && button->property(kQuiet).isValid() && !showsSomething(button);
}

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    installFactory();
    if (!widget)
        return;
    widget->setProperty(kRole, int(role));
    forgetInterface(widget, role);
}

void setAccessibleChecked(QWidget *widget, bool checked)
{
    if (!widget)
        return;
    if (!widget->property(kRole).isValid())
        setAccessibleRole(widget, QAccessible::CheckBox);
    QAccessible::State changed;
    changed.checked = true;
    keepState(widget, kChecked, checked, changed);
}

void offerOnlyWhileShowing(QAbstractButton *button)
{
    installFactory();
    if (!button || button->property(kQuiet).isValid())
        return;
    button->setProperty(kQuiet, true);
    button->setProperty(kShowing, showsSomething(button));
    button->installEventFilter(new ShowingWatch(button));
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(button); made && !dynamic_cast<TapButton *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void setHintShowing(QWidget *box, const QString &hint, bool showing)
{
    installFactory();
    if (!box)
        return;
    const bool first = !box->property(kHintShowing).isValid();
    box->setProperty(kHintShowing, showing ? hint : QString());
    // A reading Qt made before the box said it shows a hint is made anew, once: after that the
    // one reading follows the hint as it comes and goes.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(box); first && made && !dynamic_cast<HintBox *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void readAsChooser(QLineEdit *field)
{
    setAccessibleRole(field, QAccessible::ComboBox);
}

QString plainText(const QString &richText)
{
    if (!richText.contains(QLatin1String("<li"), Qt::CaseInsensitive))
        return QTextDocumentFragment::fromHtml(richText).toPlainText().replace(QChar(0xa0), QLatin1Char(' '));
    // A list keeps its numbers.
    QTextDocument document;
    document.setHtml(richText);
    return plainText(&document);
}

QString spokenText(const QStringList &parts)
{
    QString out;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        if (!out.isEmpty())
            out += QStringLiteral("，");
        out += part;
    }
    return out;
}

void setAccessibleSelected(QWidget *widget, bool selected)
{
    if (!widget)
        return;
    QAccessible::State changed;
    changed.selected = true;
    changed.checked = true; // read as checked too (chosenAsChecked)
    keepState(widget, kSelected, selected, changed);
}

QString plainText(const QTextDocument *document)
{
    if (!document)
        return {};
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        if (const QTextList *list = block.textList()) {
            const QString mark = list->itemText(block);
            if (!mark.isEmpty())
                line.prepend(mark + QLatin1Char(' '));
        }
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n')).replace(QChar(0xa0), QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char('\n'));
}

void readInScreenOrder(QWidget *container)
{
    installFactory();
    if (!container || container->property(kInOrder).isValid())
        return;
    container->setProperty(kInOrder, true);
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(container); made && !dynamic_cast<InScreenOrder *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QList<QWidget *> childrenInScreenOrder(const QWidget *widget)
{
    return widget ? orderedChildren(widget, true) : QList<QWidget *>();
}

QString spokenChildren(const QWidget *widget)
{
    QStringList parts;
    if (widget)
        collectSpoken(widget, parts, true);
    return spokenText(parts);
}

void setCutShortText(QLabel *label, const QString &whole)
{
    if (!label)
        return;
    label->setText(QFontMetrics(label->font()).elidedText(whole, Qt::ElideRight, label->width()));
    label->setAccessibleName(whole);
}

void nameFieldsByTheirLabels()
{
    static const bool installed = [] {
        qApp->installEventFilter(new FieldNamer(qApp));
        return true;
    }();
    Q_UNUSED(installed)
}

void offerLinks(QTextBrowser *view)
{
    installFactory();
    if (view && !view->findChild<QObject *>(QLatin1String(kLinkSpots), Qt::FindDirectChildrenOnly))
        new LinkSpots(view);
}

void offerActions(QWidget *widget, std::function<QStringList()> names, std::function<void(const QString &)> run)
{
    if (!widget || !names || !run)
        return;
    delete MoreActions::of(widget);
    new MoreActions(widget, std::move(names), std::move(run));
}

void setSpokenHeading(QWidget *widget, const QString &heading)
{
    if (widget)
        widget->setProperty(kHeading, heading);
}

void announceTextChanged(QWidget *widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void announce(QWidget *widget)
{
    // Sent whether or not a reader said it listens: a tip is rare, and the platform decides.
    if (!widget)
        return;
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

void announceShownAgain(QWidget *widget)
{
    if (!widget || !widget->isVisible() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

namespace {
constexpr char kOwnKeys[] = "vqWorksOwnKeys";
}

void setWorksOwnKeys(QWidget *widget)
{
    if (!widget)
        return;
    widget->setProperty(kOwnKeys, true);
    widget->setFocusPolicy(ownKeysFocusPolicy(widget));
}

bool worksOwnKeys(const QWidget *widget)
{
    return widget && widget->property(kOwnKeys).toBool();
}

Qt::FocusPolicy ownKeysFocusPolicy(const QWidget *widget)
{
    // Reached by Tab alone, as a control is: a tap gives it no focus. Qt draws a label that
    // takes the focus through a text document, a pixel off its plain drawing, so a label keeps
    // none: the keyboard's own Tab gives it the focus all the same.
    return qobject_cast<const QLabel *>(widget) ? Qt::NoFocus : Qt::TabFocus;
}

namespace {
constexpr char kTeller[] = "vqChangeTeller";
constexpr int kToldForMs = 3000;

// Tells a reader what changed as a notification that shows: undrawn, it changes no picture,
// takes no tap and no focus, and lies in no layer (taps pass through it). Orca speaks a
// notification as it shows ("notification" and its name) without moving its locus of focus;
// Qt 6.4 gives a reader the object, not the text, as a changed description or name, which Orca
// cannot speak. It goes again after a while, so it is not found stale among the window's parts.
class ChangeTeller final : public QWidget
{
public:
    explicit ChangeTeller(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QLatin1String(kTeller));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        setAccessibleRole(this, QAccessible::Notification);
        m_hide->setSingleShot(true);
        connect(m_hide, &Timer::timeout, this, &QWidget::hide);
        hide();
    }

    static ChangeTeller *of(QWidget *window)
    {
        auto *teller = window->findChild<ChangeTeller *>(QLatin1String(kTeller), Qt::FindDirectChildrenOnly);
        return teller ? teller : new ChangeTeller(window);
    }

    void tell(const QString &what)
    {
        setAccessibleName(what);
        m_hide->start(kToldForMs);
        if (isHidden())
            show(); // Qt tells a reader it shows
        else
            announceShownAgain(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {}

private:
    Timer *const m_hide = new Timer(this);
};
} // namespace

void tellChange(const QString &what)
{
    // On the window tips go on; without one, where the focus is.
    QWidget *window = Window::key();
    if (!window)
        window = QApplication::focusWidget() ? QApplication::focusWidget()->window() : QApplication::activeWindow();
    if (!window || what.isEmpty())
        return;
    ChangeTeller::of(window)->tell(what);
}

namespace {
// A label that takes the focus lays its text out as a document from then on, a pixel higher
// than its plain drawing: the label hears no focus-in (a reader is told of the focus by Qt all
// the same, as the focus is given).
class PlainLabelKeeper final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::FocusIn; }
};
} // namespace

void readAtTab(QWidget *text)
{
    if (!text)
        return;
    if (qobject_cast<QLabel *>(text)) {
        static PlainLabelKeeper keeper;
        text->installEventFilter(&keeper);
    } else {
        setAccessibleRole(text, QAccessible::StaticText);
    }
    setWorksOwnKeys(text);
}

} // namespace platform
