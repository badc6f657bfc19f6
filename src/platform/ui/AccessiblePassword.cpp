#include "AccessibleReadings.h"
#include "ReaderGate.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStyle>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// A password is never spoken. Every line a person types into reads through one interface
// (LineReading, AccessibleTexts.cpp): a password field (echo mode other than Normal) as its
// mask characters, in its text, its value and every event about it, never the characters
// typed (Qt's own reading gives them in its text events, and Orca said each one typed).

namespace platform {

using namespace accessible;

// The mask a field shows for n characters (none for NoEcho). A field that shows what is typed
// while it is edited (PasswordEchoOnEdit) is masked all the same: a password is never spoken.
QString accessible::maskFor(const QLineEdit *field, qsizetype n)
{
    if (field->echoMode() == QLineEdit::NoEcho)
        return {};
    const QChar mask(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field));
    return QString(n, mask);
}

namespace {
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
    if (!toldToReader(event))
        return;
    maskPasswordEvent(event);
    if (passedOn)
        passedOn(event);
    else if (QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility *platform = integration->accessibility())
            platform->notifyAccessibilityUpdate(event);
}
// ---------------------------------------------------------------------------------------------
} // namespace

void accessible::maskPasswordsOnTheirWay()
{
    passedOn = QAccessible::installUpdateHandler(tellReader);
}

} // namespace platform
