#include "ScreenReader.h"

#include <QAccessible>
#include <QMetaEnum>

namespace vqtest {

QString readOut(QObject *object)
{
    QAccessibleInterface *read = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    if (!read)
        return QStringLiteral("(nothing)");
    QString out = QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(read->role()));
    out += QStringLiteral(" \"%1\"").arg(read->text(QAccessible::Name));
    const QAccessible::State state = read->state();
    if (state.checkable)
        out += state.checked ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
    if (state.selected)
        out += QStringLiteral(" selected");
    return out;
}

} // namespace vqtest
