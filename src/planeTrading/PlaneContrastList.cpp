/*
 * Keeps the user's aircraft comparison list in user defaults, as a JSON array of entries. entryFor
 * builds an entry from a server record: one value per slotKeys row, then a picture list, then the
 * id. cleanEntry checks an entry's shape and trims it, and cleaned caps and de-duplicates a whole
 * list. add, remove and indexOf treat entries as the same aircraft by id when either has one. Both
 * stored and store clean the list, on read and on write.
 */
#include "PlaneContrastList.h"

#include "JsonText.h"
#include "UserDefaults.h"
#include "WebAddress.h"

#include <limits>

namespace PlaneContrast {

QString storeKey()
{
    return QStringLiteral("planeContrastArray");
}

QString missingText()
{
    // A missing value becomes this text. Being text, it passes cleanEntry.
    return QStringLiteral("无");
}

// The order of these keys fixes the slot positions of stored entries, so reordering them changes
// what old entries mean.
const QStringList &slotKeys()
{
    static const QStringList keys = {
        QStringLiteral("priceRange"),    QStringLiteral("planeMdl"),        QStringLiteral("regNum"),
        QStringLiteral("serialNum"),     QStringLiteral("productionDate"),  QStringLiteral("takeOffDestCount"),
        QStringLiteral("brand"),         QStringLiteral("cabinSize"),       QStringLiteral("luggageHoldSize"),
        QStringLiteral("voyage"),        QStringLiteral("passengerCount"),  QStringLiteral("maximumLoad"),
        QStringLiteral("engineModel"),   QStringLiteral("serviceTime"),     QStringLiteral("lastCheckTime"),
        QStringLiteral("lastCheckItem"), QStringLiteral("lastCheckOrg"),    QStringLiteral("nextCheckTime"),
        QStringLiteral("nextCheckItem"),
    };
    return keys;
}

namespace {

bool isMissing(const QJsonValue &v)
{
    return v.isNull() || v.isUndefined();
}

// Slots 1-5 keep the value as received; anything other than a text or a number is kept as
// its text form, so an entry stays a list of texts and numbers.
QJsonValue asReceived(const QJsonValue &v)
{
    if (v.isString() || v.isDouble())
        return v;
    return jsonText(v);
}

} // namespace

namespace {

// A slot as it may be kept: a text (cut to kSlotTextLimit) or a number; anything else is none.
std::optional<QJsonValue> keptValue(const QJsonValue &v)
{
    if (v.isDouble())
        return v;
    if (v.isString())
        return QJsonValue(shownText(v.toString(), kSlotTextLimit));
    return std::nullopt;
}

} // namespace

std::optional<QJsonArray> cleanEntry(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray in = value.toArray();
    // The wrong length, or a pictures slot that is not an array, rejects the whole entry.
    if (in.size() != kSlotCount || !in.at(kPicturesSlot).isArray())
        return std::nullopt;
    QJsonArray out;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot == kPicturesSlot) {
            QJsonArray kept;
            for (const QJsonValue &p : in.at(slot).toArray()) {
                // Excess or unsuitable pictures are dropped without rejecting the entry. At most
                // kMaxPictures are kept, and non-text or overlong addresses are skipped.
                if (kept.size() >= kMaxPictures)
                    break;
                if (p.isString() && p.toString().size() <= platform::kMaxAddressLength)
                    kept.append(p);
            }
            out.append(kept);
            continue;
        }
        // Any other slot that is neither text nor number rejects the whole entry, and that
        // includes the id slot.
        const auto v = keptValue(in.at(slot));
        if (!v)
            return std::nullopt;
        out.append(*v);
    }
    return out;
}

QJsonArray cleaned(const QJsonArray &list)
{
    QJsonArray out;
    for (const QJsonValue &v : list) {
        // Only valid, distinct entries count toward the cap. Any entries after kMaxEntries have
        // been kept are ignored.
        if (out.size() >= kMaxEntries)
            break;
        const auto entry = cleanEntry(v);
        // When duplicates occur, the first one is kept.
        if (entry && indexOf(out, *entry) < 0)
            out.append(*entry);
    }
    return out;
}

QJsonArray entryFor(const QJsonObject &record)
{
    QJsonArray entry;
    const QStringList &keys = slotKeys();
    // Slots 1 to 5 (model, registration, serial, production date, flight count) keep numbers as
    // numbers. The other rows are stored as text.
    for (int slot = 0; slot < kRowCount; ++slot) {
        const QJsonValue v = record.value(keys[slot]);
        if (isMissing(v))
            entry.append(missingText());
        else if (slot >= 1 && slot <= 5)
            entry.append(asReceived(v));
        else
            entry.append(jsonText(v));
    }
    QJsonArray pictureList;
    for (const QJsonValue &p : record.value(QStringLiteral("imgList")).toArray())
        pictureList.append(isMissing(p) ? QString() : jsonText(p));
    entry.append(pictureList);
    const QJsonValue id = record.value(QStringLiteral("id"));
    // A missing id is stored as the placeholder text, so idOf finds no id for that entry.
    entry.append(isMissing(id) ? QJsonValue(missingText()) : asReceived(id));
    // If cleanEntry rejects the built entry, the uncleaned one is returned instead.
    return cleanEntry(entry).value_or(entry);
}

QString slotText(const QJsonArray &entry, int slot)
{
    const QJsonValue v = entry.at(slot);
    // Nested or missing values show as empty text.
    if (v.isArray() || v.isObject() || isMissing(v))
        return QString();
    return shownText(jsonText(v), kSlotTextLimit);
}

QJsonArray pictures(const QJsonArray &entry)
{
    return entry.at(kPicturesSlot).toArray();
}

namespace {

std::optional<qint64> wholeId(const QJsonValue &v)
{
    // An id kept as text, even a numeric one, counts as no id.
    if (!v.isDouble())
        return std::nullopt;
    // The minimum value serves as the "no id" marker, so an id equal to it is also treated as
    // none.
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    const qint64 id = jsonInt(v, none);
    if (id == none)
        return std::nullopt;
    return id;
}

} // namespace

std::optional<qint64> idOf(const QJsonArray &entry)
{
    return wholeId(entry.at(kIdSlot));
}

std::optional<qint64> recordId(const QJsonObject &record)
{
    return wholeId(record.value(QStringLiteral("id")));
}

bool sameAircraft(const QJsonArray &a, const QJsonArray &b)
{
    const auto idA = idOf(a);
    const auto idB = idOf(b);
    // An entry with an id never matches one without. Only when neither has an id are the whole
    // arrays compared.
    if (idA || idB)
        return idA == idB;
    return a == b;
}

qsizetype indexOf(const QJsonArray &list, const QJsonArray &entry)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (sameAircraft(list.at(i).toArray(), entry))
            return i;
    }
    return -1;
}

qsizetype indexOfId(const QJsonArray &list, qint64 id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        // An entry without an id compares unequal to every id.
        if (idOf(list.at(i).toArray()) == id)
            return i;
    }
    return -1;
}

AddResult add(QJsonArray &list, const QJsonArray &entry)
{
    // Fullness is checked before duplicates, so an aircraft already listed on a full list reports
    // Full.
    if (list.size() >= kMaxEntries)
        return AddResult::Full;
    if (indexOf(list, entry) >= 0)
        return AddResult::AlreadyListed;
    list.append(entry);
    return AddResult::Added;
}

bool remove(QJsonArray &list, const QJsonArray &entry)
{
    const qsizetype at = indexOf(list, entry);
    if (at < 0)
        return false;
    // Only the first match is removed.
    list.removeAt(at);
    return true;
}

QJsonArray stored()
{
    // A malformed stored value is filtered here on read.
    return cleaned(platform::UserDefaults::standard().value(storeKey()).toArray());
}

void store(const QJsonArray &list)
{
    auto &defaults = platform::UserDefaults::standard();
    // The list is cleaned before it is written, and synchronize then flushes the defaults.
    defaults.setValue(storeKey(), cleaned(list));
    defaults.synchronize();
}

} // namespace PlaneContrast
