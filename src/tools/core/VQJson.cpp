/*
 * Builds JSON text by hand. jsonStringWithObject picks a builder by value type, and the array and
 * dictionary builders call it back for each member. They drop members whose text is null, such as
 * numbers, truth values and null, so {"a":1,"b":"x"} gives {"b":"x"}. Strings go through Qt's JSON
 * writer for escaping.
 */
#include "VQJson.h"

#include "JsonText.h"

#include <QJsonDocument>

QString VQJson::stringWithArray(const QJsonArray &array)
{
    // An empty array gives an empty, not null, text.
    QString out = QStringLiteral("");
    for (const QJsonValue &v : array)
        out += QLatin1Char(' ') + jsonText(v);
    return out;
}

QString VQJson::jsonStringWithObject(const QJsonValue &object)
{
    if (object.isString())
        return jsonStringWithString(object.toString());
    if (object.isObject())
        return jsonStringWithDictionary(object.toObject());
    if (object.isArray())
        return jsonStringWithArray(object.toArray());
    return {};
}

QString VQJson::jsonStringWithString(const QString &string)
{
    // Let the JSON writer do the escaping, then drop the array brackets around it.
    const QByteArray doc = QJsonDocument(QJsonArray{string}).toJson(QJsonDocument::Compact);
    // For a"b the writer gives ["a\"b"], and mid cuts off the first and last byte, leaving "a\"b".
    return QString::fromUtf8(doc.mid(1, doc.size() - 2));
}

QString VQJson::jsonStringWithArray(const QJsonArray &array)
{
    QStringList parts;
    for (const QJsonValue &v : array) {
        const QString text = jsonStringWithObject(v);
        if (!text.isNull())
            parts << text;
    }
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString VQJson::jsonStringWithDictionary(const QJsonObject &dictionary)
{
    QStringList parts;
    // QJsonObject iterates its keys in sorted order, so keys come out sorted.
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        const QString text = jsonStringWithObject(it.value());
        if (!text.isNull())
            parts << jsonStringWithString(it.key()) + QLatin1Char(':') + text;
    }
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}
