#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The aircraft a member compares. An entry is 21 values built from an aircraft for sale
// (slots 0-18 the rows of the comparison table, 19 its pictures, 20 its id); the list holds at
// most four entries and is kept in the user defaults across launches, whoever is logged in.
// An aircraft is known by its id everywhere: registrations may be missing ("无") and collide.
namespace PlaneContrast {

inline constexpr int kSlotCount = 21;
inline constexpr int kPriceSlot = 0;
inline constexpr int kTypeSlot = 1;
inline constexpr int kRegistrationSlot = 2;
inline constexpr int kRowCount = 19;
inline constexpr int kPicturesSlot = 19;
inline constexpr int kIdSlot = 20;
inline constexpr int kMaxEntries = 4;
// What one entry may hold: texts are cut (with an ellipsis) to what a table cell shows, and
// the pictures are the first few addresses of sensible length.
inline constexpr qsizetype kSlotTextLimit = 200;
inline constexpr qsizetype kMaxPictures = 20;

QString storeKey(); // "planeContrastArray"
QString missingText(); // "无", what a slot holds for a value the server left null

// The record's key for each of slots 0-18, in slot order.
const QStringList &slotKeys();

// The entry of an aircraft record: null or absent values give "无" (pictures: an empty list).
// Slots 1-5 and 20 keep the value as received, the others hold its text form.
QJsonArray entryFor(const QJsonObject &record);

// The text a slot shows: a number as its decimal text, a list empty.
QString slotText(const QJsonArray &entry, int slot);
QJsonArray pictures(const QJsonArray &entry);

// The aircraft's id as an integer; none for "无" or anything that is not a whole number.
std::optional<qint64> idOf(const QJsonArray &entry);
std::optional<qint64> recordId(const QJsonObject &record);

// Both entries name the same aircraft: equal ids; an entry without an id only matches an
// entry equal to it in every slot, so one without an id can still be removed.
bool sameAircraft(const QJsonArray &a, const QJsonArray &b);
// The first entry of the list naming the same aircraft, or -1.
qsizetype indexOf(const QJsonArray &list, const QJsonArray &entry);
qsizetype indexOfId(const QJsonArray &list, qint64 id);

enum class AddResult { Added, AlreadyListed, Full };
// At most four entries and no aircraft twice. A full list refuses even an aircraft it holds.
AddResult add(QJsonArray &list, const QJsonArray &entry);
// Removes the first entry naming the same aircraft; false when there is none.
bool remove(QJsonArray &list, const QJsonArray &entry);

// An entry as it may be kept: 21 values, each a text (cut to kSlotTextLimit) or a number,
// slot 19 a list of picture addresses (texts; over-long ones dropped, at most kMaxPictures);
// none for anything else (an entry of nulls, a record, a list of another length).
std::optional<QJsonArray> cleanEntry(const QJsonValue &value);
// The list as it may be kept: clean entries only, no aircraft twice (the first stays), at
// most four.
QJsonArray cleaned(const QJsonArray &list);

// The stored list, cleaned as it is read: a missing key, or a value that is not a list,
// reads as empty.
QJsonArray stored();
// Saves the whole list at once, cleaned (written to disk, so it survives a crash or a kill).
void store(const QJsonArray &list);

} // namespace PlaneContrast
