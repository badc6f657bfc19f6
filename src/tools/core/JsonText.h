#pragma once

#include <QJsonValue>
#include <QString>

// The text form of a JSON value as a "%@" format would print it: integral numbers without
// ".0", booleans as 1/0, null as "<null>", strings as they are.
QString jsonText(const QJsonValue &value);

// The text of a value for a label: like jsonText, but null and missing give the empty text.
QString displayText(const QJsonValue &value);

// The integer of a value that may arrive as a number or as numeric text; fallback otherwise.
qint64 jsonInt(const QJsonValue &value, qint64 fallback = 0);
