#include "Accessible.h"

#include "AccessibleReadings.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace platform {

using namespace accessible;

void ShownText::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}
int ShownText::selectionCount() const { return 0; }
void ShownText::addSelection(int, int) {}
void ShownText::removeSelection(int) {}
void ShownText::setSelection(int, int, int) {}
int ShownText::cursorPosition() const { return 0; }
void ShownText::setCursorPosition(int) {}
QString ShownText::text(int startOffset, int endOffset) const
{
    const QString all = shown();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}
int ShownText::characterCount() const { return int(shown().size()); }
QRect ShownText::characterRect(int) const { return {}; }
int ShownText::offsetAtPoint(const QPoint &) const { return -1; }
void ShownText::scrollToSubstring(int, int) {}
QString ShownText::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
QString ShownText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                    int *endOffset) const
{
    return textPiece(shown(), offset, boundaryType, TextPiece::Before, startOffset, endOffset);
}
QString ShownText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                   int *endOffset) const
{
    return textPiece(shown(), offset, boundaryType, TextPiece::After, startOffset, endOffset);
}
QString ShownText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                int *endOffset) const
{
    return textPiece(shown(), offset, boundaryType, TextPiece::At, startOffset, endOffset);
}

namespace {
// Where the text breaks into pieces of the boundary's kind, 0 and its length included, in order.
// A word or a sentence breaks where one starts or ends (as a word under the caret is selected),
// so a run with no word in it is one piece; a line or a paragraph after each line break.
QList<int> breaksOf(const QString &text, QAccessible::TextBoundaryType boundaryType)
{
    const int length = int(text.size());
    QList<int> breaks{0};
    if (boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::ParagraphBoundary) {
        for (int i = 0; i < length; ++i) {
            if (text.at(i) == QLatin1Char('\n') || text.at(i) == QChar::LineSeparator || text.at(i) == QChar::ParagraphSeparator)
                breaks.append(i + 1);
        }
    } else if (boundaryType != QAccessible::NoBoundary) {
        const QTextBoundaryFinder::BoundaryType kind = boundaryType == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
                                                       : boundaryType == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                                                  : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(kind, text);
        // Past the last boundary the finder answers -1: every step is checked, so no loop can stay.
        for (int at = finder.toNextBoundary(); at > 0 && at < length; at = finder.toNextBoundary()) {
            const auto reasons = finder.boundaryReasons();
            if (kind == QTextBoundaryFinder::Grapheme || (reasons & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)))
                breaks.append(at);
        }
    }
    if (breaks.last() != length)
        breaks.append(length);
    return breaks;
}
} // namespace

QString accessible::textPiece(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType, TextPiece which,
                              int *startOffset, int *endOffset)
{
    *startOffset = *endOffset = -1;
    const int length = int(text.size());
    if (offset == -1)
        offset = length;
    if (length == 0 || offset < 0 || offset > length)
        return {};
    const QList<int> breaks = breaksOf(text, boundaryType);
    // The piece holding offset: the last that starts at or before it. At the end no character
    // stands (the one before it is the last), but a word or a line still does: the last one,
    // as the word under a caret at the end is the one it ends.
    qsizetype at = std::upper_bound(breaks.cbegin(), breaks.cend(), offset) - breaks.cbegin() - 1;
    if (at == breaks.size() - 1 && boundaryType != QAccessible::CharBoundary)
        --at;
    if (which == TextPiece::Before)
        --at;
    else if (which == TextPiece::After)
        ++at;
    if (at < 0 || at > breaks.size() - 2)
        return {};
    *startOffset = breaks.at(at);
    *endOffset = breaks.at(at + 1);
    return text.mid(*startOffset, *endOffset - *startOffset);
}

namespace {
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

// Every line a person types into reads through this one interface, as it shows: its text as
// one run (ShownText), a password field as its mask (maskFor), never what was typed.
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

    // As Qt reads a line: named by its name or buddy, described by its hint while the hint
    // shows (a filled field read "王先生" and then its hint); its value is what it shows.
    QString text(QAccessible::Text t) const override
    {
        QString out = t == QAccessible::Value ? shown() : QString();
        if (out.isEmpty())
            out = QAccessibleWidget::text(t);
        if (out.isEmpty() && t == QAccessible::Description && field()->text().isEmpty())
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
} // namespace

QAccessibleInterface *accessible::newHintBox(QWidget *box)
{
    return new HintBox(box);
}

QAccessibleInterface *accessible::newLineReading(QLineEdit *field)
{
    return new LineReading(field);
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
    if (first)
        remakeReading(box, typeid(HintBox));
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

} // namespace platform
