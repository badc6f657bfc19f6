/*
 * Reads product records for labels and sizes: fields become label text, and the long description's
 * laid-out height sets every card and header height.
 */
#include "ProductRecord.h"

#include "JsonText.h"
#include "VQRichText.h"
#include "Window.h"

#include <QGuiApplication>

namespace ProductRecord {

QJsonArray listOf(const QJsonObject &reply)
{
    return pageRecords(reply, kPageSize);
}

QString text(const QJsonObject &record, const char *key)
{
    const QJsonValue v = record.value(QLatin1String(key));
    // Containers have no label text and come back empty.
    if (v.isArray() || v.isObject())
        return {};
    return labelText(v);
}

bool hasLongDesc(const QJsonObject &record)
{
    return record.value(QStringLiteral("longDesc")).isString();
}

QString longDesc(const QJsonObject &record)
{
    return record.value(QStringLiteral("longDesc")).toString();
}

QFont descriptionFont()
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(12);
    return f;
}

int descriptionWidth()
{
    // The card sits 10 in from each screen edge and the description 10 in from each card edge: 20
    // + 20 = 40.
    return platform::Window::kWidth - 40;
}

int longDescHeight(const QJsonObject &record)
{
    if (!hasLongDesc(record))
        return 0;
    return VQRichText::heightFor(longDesc(record), descriptionFont(), descriptionWidth());
}

} // namespace ProductRecord
