#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Text helpers over JSON values. stringWithArray joins list elements into one line; the
// jsonString builders give JSON text for texts, arrays and dictionaries and a null QString
// for anything else (numbers and null included), properly escaped.
class VQJson final
{
public:
    VQJson() = delete;

    // " %@" per element: a non-empty array gives a text starting with a blank.
    static QString stringWithArray(const QJsonArray &array);

    static QString jsonStringWithObject(const QJsonValue &object);
    static QString jsonStringWithString(const QString &string);
    static QString jsonStringWithArray(const QJsonArray &array);
    static QString jsonStringWithDictionary(const QJsonObject &dictionary);
};
