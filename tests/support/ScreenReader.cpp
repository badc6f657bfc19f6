#include "ScreenReader.h"

#include "ReaderGate.h"

#include <QAccessible>
#include <QMetaEnum>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>

namespace vqtest {

namespace {

ScreenReader *listening = nullptr;

// What makes QAccessible::isActive() answer: the platform's accessibility, which a desktop's
// bridge turns on when a reader asks; the offscreen platform has one that nobody turns on.
QPlatformAccessibility *platformAccessibility()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// Its role and name, as a reader announces what an event is about.
QString who(QAccessibleInterface *read)
{
    return QStringLiteral("%1 \"%2\"").arg(roleName(read->role()), read->text(QAccessible::Name));
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The text now selected, as a reader asks for it after being told the selection changed.
QString selectedText(QAccessibleInterface *read)
{
    QAccessibleTextInterface *text = read->textInterface();
    if (!text || text->selectionCount() == 0)
        return {};
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    return text->text(start, end);
}

// A text as a reader reads it: run by run of its attributes, each run the characters it covers
// (Orca reads a line so, and a run that covers nothing leaves its characters unsaid).
QString readByRuns(QAccessibleTextInterface *text)
{
    QString out;
    const int count = text->characterCount();
    for (int offset = 0; offset < count;) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        start = std::max(start, offset);
        if (end > start)
            out += text->text(start, end);
        offset = std::max(end, offset + 1);
    }
    return out;
}

// What a reader reads of a text that has the focus, once it asks.
QString focusedText(QAccessibleInterface *read)
{
    QAccessibleTextInterface *text = read->textInterface();
    return text ? QStringLiteral(" text ") + quoted(readByRuns(text)) : QString();
}

} // namespace

QString readOut(QObject *object)
{
    return readOut(object ? QAccessible::queryAccessibleInterface(object) : nullptr);
}

QString readOut(QAccessibleInterface *read)
{
    if (!read)
        return QStringLiteral("(nothing)");
    QString out = who(read);
    const QAccessible::State state = read->state();
    if (state.checkable)
        out += state.checked ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
    if (state.selected)
        out += QStringLiteral(" selected");
    return out;
}

ScreenReader::ScreenReader()
{
    if (listening)
        qFatal("vqtest::ScreenReader: one reader at a time");
    QPlatformAccessibility *platform = platformAccessibility();
    if (!platform)
        qFatal("vqtest::ScreenReader: the platform offers no accessibility");
    listening = this;
    m_before = QAccessible::installUpdateHandler(&ScreenReader::hear);
    platform->setActive(true);
}

ScreenReader::~ScreenReader()
{
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(false);
    QAccessible::installUpdateHandler(m_before);
    listening = nullptr;
}

void ScreenReader::hear(QAccessibleEvent *event)
{
    if (!listening)
        return;
    // The application's own handler first: it may change what the reader is told.
    if (listening->m_before)
        listening->m_before(event);
    // What the application keeps from the platform, a reader never gets.
    if (platform::toldToReader(event))
        listening->record(event);
}

void ScreenReader::record(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectReorder:
    case QAccessible::ParentChanged:
    case QAccessible::LocationChanged:
    case QAccessible::TableModelChanged:
        return;
    default:
        break;
    }
    QAccessibleInterface *read = event->accessibleInterface();
    if (!read || !read->isValid())
        return;
    const QAccessible::Id id = QAccessible::uniqueId(read);
    switch (event->type()) {
    case QAccessible::Focus:
        add(QStringLiteral("focus ") + readOut(read), id, true);
        break;
    case QAccessible::TextCaretMoved:
        add(QStringLiteral("caret %1").arg(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition()), id);
        break;
    case QAccessible::TextSelectionChanged:
        add(QStringLiteral("selection ") + quoted(selectedText(read)), id);
        break;
    case QAccessible::TextInserted:
        add(QStringLiteral("inserted ") + quoted(static_cast<QAccessibleTextInsertEvent *>(event)->textInserted()), id);
        break;
    case QAccessible::TextRemoved:
        add(QStringLiteral("removed ") + quoted(static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved()), id);
        break;
    case QAccessible::TextUpdated: {
        // As the desktop's bridge passes it: what went, then what came.
        auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        if (!update->textRemoved().isEmpty())
            add(QStringLiteral("removed ") + quoted(update->textRemoved()), id);
        if (!update->textInserted().isEmpty())
            add(QStringLiteral("inserted ") + quoted(update->textInserted()), id);
        break;
    }
    case QAccessible::StateChanged: {
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        const QAccessible::State now = read->state(); // a reader asks for the state as it is told
        const auto tell = [&](bool did, const char *state, bool on) {
            if (did)
                add(QStringLiteral("%1 %2 %3").arg(QLatin1String(state), on ? QStringLiteral("on") : QStringLiteral("off"), who(read)), id);
        };
        tell(changed.checked, "checked", now.checked);
        tell(changed.selected, "selected", now.selected);
        tell(changed.pressed, "pressed", now.pressed);
        tell(changed.expanded, "expanded", now.expanded);
        tell(changed.disabled, "disabled", now.disabled);
        break;
    }
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
        add(QStringLiteral("showing %1 %2").arg(event->type() == QAccessible::ObjectShow ? QStringLiteral("on") : QStringLiteral("off"), who(read)), id);
        break;
    case QAccessible::NameChanged:
        add(QStringLiteral("name ") + who(read), id);
        break;
    case QAccessible::DescriptionChanged:
        add(QStringLiteral("description %1 %2").arg(who(read), quoted(read->text(QAccessible::Description))), id);
        break;
    case QAccessible::ValueChanged: {
        QString value = read->text(QAccessible::Value);
        if (value.isEmpty())
            value = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
        add(QStringLiteral("value %1 %2").arg(who(read), quoted(value)), id);
        break;
    }
    case QAccessible::Alert:
        add(QStringLiteral("alert ") + who(read), id);
        break;
    default:
        break;
    }
}

void ScreenReader::add(const QString &line, QAccessible::Id id, bool asksText)
{
    m_told.append({line, id, asksText});
    if (m_askPending)
        return;
    m_askPending = true;
    // A reader hears the event a turn of the event loop later, and only then asks about it.
    QMetaObject::invokeMethod(this, [this] { askAgain(); }, Qt::QueuedConnection);
}

void ScreenReader::askAgain()
{
    m_askPending = false;
    for (Told &told : m_told) {
        if (told.checked)
            continue;
        told.checked = true;
        QAccessibleInterface *read = QAccessible::accessibleInterface(told.id);
        told.defunct = !read || !read->isValid();
        if (told.asksText && !told.defunct)
            told.line += focusedText(read);
    }
}

QStringList ScreenReader::heard()
{
    askAgain();
    QStringList out;
    for (const Told &told : std::as_const(m_told))
        out.append(told.defunct ? told.line + QStringLiteral(" (defunct)") : told.line);
    return out;
}

QStringList ScreenReader::heard(const QStringList &kinds)
{
    QStringList out;
    for (const QString &line : heard()) {
        if (kinds.contains(line.section(QLatin1Char(' '), 0, 0)))
            out.append(line);
    }
    return out;
}

QStringList ScreenReader::take()
{
    QStringList out = heard();
    m_told.clear();
    return out;
}

QStringList ScreenReader::take(const QStringList &kinds)
{
    QStringList out = heard(kinds);
    m_told.clear();
    return out;
}

QStringList ScreenReader::takeToldChanges(bool withFocus)
{
    static const QString shown = QStringLiteral("showing on Notification ");
    QStringList out;
    for (const QString &line : take({QStringLiteral("showing"), QStringLiteral("focus")})) {
        if (line.startsWith(shown))
            out.append(line.section(u'"', 1, -2));
        else if (withFocus && line.startsWith(QLatin1String("focus")))
            out.append(line);
    }
    return out;
}

} // namespace vqtest
