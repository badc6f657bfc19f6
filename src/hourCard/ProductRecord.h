#pragma once

#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// What the hour-card and time-sharing lists, the purchase enquiry and the enquiry order detail
// share of a product record: the catalogue's list, the texts of its fields and the height of
// its long description, on which every card and header height is built.
namespace ProductRecord {

// The page every catalogue asks for (page 1 of 200), and the most records a list takes.
inline constexpr int kPageSize = 200;

// result.list of a catalogue reply; anything but an array (null, missing, a text) is empty,
// entries that are not records are dropped, and only the first kPageSize records count.
QJsonArray listOf(const QJsonObject &reply);

// A field's text for a label, cut like every shown server text (shownText): null, missing
// and wrong-typed containers show as empty text.
QString text(const QJsonObject &record, const char *key);

// The description is server html; only a text counts (null, missing or another type: none).
bool hasLongDesc(const QJsonObject &record);
QString longDesc(const QJsonObject &record);

// The description's font and the width it is laid out in (the screen's width less 40).
QFont descriptionFont();
int descriptionWidth();
// Its height at that width, 0 without a description.
int longDescHeight(const QJsonObject &record);

// Heights built on the description's.
inline int hourCardRowHeight(const QJsonObject &r) { return longDescHeight(r) + 86; }
inline int timeShareRowHeight(const QJsonObject &r) { return longDescHeight(r) + 120; }
inline int hourCardHeaderHeight(const QJsonObject &r) { return longDescHeight(r) + 86; }
inline int timeShareHeaderHeight(const QJsonObject &r) { return longDescHeight(r) + 76; }

} // namespace ProductRecord
