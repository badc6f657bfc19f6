#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

class QIODevice;

// The text form of a JSON value as a "%@" format would print it: integral numbers without
// ".0", booleans as 1/0, null as "<null>", strings as they are.
QString jsonText(const QJsonValue &value);

// The text of a value for a label: like jsonText, but null and missing give the empty text.
QString displayText(const QJsonValue &value);

// Server text for a label or a tip, cut to what a phone screen can show (an ellipsis marks the
// cut) before it reaches text layout: a reply carrying megabytes of text shows at once.
inline constexpr qsizetype kShownTextLimit = 200;
QString shownText(const QString &text, qsizetype limit = kShownTextLimit);
// displayText of a value, cut the same way.
QString labelText(const QJsonValue &value, qsizetype limit = kShownTextLimit);

// The longest string a reply keeps, in UTF-16 units as a QString counts them: far above every cut
// a screen makes later (kShownTextLimit, VQRichText::kHtmlLimit), so what is shown is the same.
inline constexpr qsizetype kReplyStringLimit = 100000;
static_assert(kShownTextLimit * 100 < kReplyStringLimit);

// The JSON text of a reply with every string (key or value) longer than limit cut to at most
// limit units and an ellipsis, before it is parsed: a reply carrying megabytes of text is never
// parsed, stored or converted whole. Strings are read as QJsonDocument reads them, and a cut
// falls on a whole character, never inside an escape sequence or a surrogate pair, so valid JSON
// stays valid and invalid JSON invalid. String values of members named in wholeValues (pictures
// sent as Base64 text) are never cut. Nothing to cut: the same bytes come back, not copied.
QByteArray boundJsonStrings(const QByteArray &json, qsizetype limit = kReplyStringLimit,
                            const QList<QByteArray> &wholeValues = {});

// The same cut for a reply read piece by piece as it arrives, so its whole text is never held:
// what finish() gives parses as boundJsonStrings' result does (invalid text stays invalid,
// though it may come back cut). Until a cut is needed the pieces are kept as they came, in one
// buffer that finish() hands over: a reply with nothing to cut is not copied again.
//
// A reply to a request for one page of records (listLimit > 0, the pageSize asked for) also
// keeps at most that many elements of its lists: of an array under the member "list" of the
// reply's result, or of an object in the result (the per-kind blocks of the order list), or of
// the result itself when it is an array (the delivery addresses). The
// elements past them are skipped as they arrive, unread (a fault inside them goes unseen),
// so a reply of 100,000 records is parsed as one of a page. Arrays inside records stay whole.
class JsonStringBound
{
public:
    explicit JsonStringBound(qsizetype limit = kReplyStringLimit, QList<QByteArray> wholeValues = {},
                             qsizetype listLimit = 0);
    void append(QByteArrayView piece);
    // Reads what the device has ready, straight into the kept text while nothing is cut.
    void read(QIODevice &device);
    // Room for the text a reply announces (a hint; a length past sense is not taken at its word).
    void reserve(qint64 size);
    // The cut text of all pieces; ends the input.
    QByteArray finish();

private:
    friend QByteArray boundJsonStrings(const QByteArray &, qsizetype, const QList<QByteArray> &);
    // Reads p from i on as far as whole steps go (to n when final) and returns how far; what it
    // keeps from m_pending on is left for flush.
    qsizetype run(const char *p, qsizetype i, qsizetype n, bool final);
    // Follows the strings of p from i to n; true once one of them is longer than m_limit bytes,
    // so that a cut may fall in it. The cheap look at a reply with nothing to cut.
    bool findsLongString(const char *p, qsizetype i, qsizetype n);
    // The received bytes from m_checked on, while nothing is cut.
    void readReceived();
    // Skips the elements of a cut list from i on; returns where it stopped (at the list's ']',
    // which is kept, or at n).
    qsizetype skip(const char *p, qsizetype i, qsizetype n);
    void flush(const char *p, qsizetype consumed);
    bool isWholeKey(const char *p, qsizetype end) const;

    qsizetype m_limit;
    QList<QByteArray> m_wholeValues;
    // Nothing cut yet: every byte so far is kept, in m_received, read up to m_checked (by the
    // whole reading once m_reading, else by findsLongString and a count of commas alone).
    bool m_untouched = true;
    bool m_reading = false;
    qsizetype m_commas = 0;
    QByteArray m_received;
    qsizetype m_checked = 0;
    bool m_spanInString = false; // findsLongString's place: in a string (from m_spanStart)
    bool m_spanEscape = false;   // after a backslash in it
    qsizetype m_spanStart = 0;
    qsizetype m_longestWhole = 0;
    QByteArray m_out;
    QByteArray m_carry;        // a step cut in two by the end of a piece
    qsizetype m_pending = 0;   // in the piece being read: kept bytes from here on are not in m_out
    bool m_changed = false;    // a string was cut
    bool m_verbatim = false;   // a string the parser refuses: the rest goes as it came
    bool m_inString = false;
    bool m_cutting = false;    // past the limit of this string: its bytes are dropped
    bool m_keepWhole = false;  // this string is a value of wholeValues
    bool m_wholeNext = false;  // the next value is
    bool m_lastWasWholeKey = false;
    qsizetype m_units = 0;
    QByteArray m_key;          // this string's start in earlier pieces, while it may be a key of wholeValues
    qsizetype m_keyStart = 0;  // where it starts in the piece being read
    bool m_keyTooLong = false;
    // Lists kept to a page.
    qsizetype m_listLimit;
    int m_depth = 0;             // open objects and arrays
    char m_head[6] = {};         // the first bytes of this string, to tell the keys "list" and "result"
    qsizetype m_headSize = 0;    // its bytes so far (past 6: neither)
    bool m_lastWasList = false;  // the string just closed reads "list"
    bool m_lastWasResult = false; // or "result"
    bool m_listNext = false;     // the next value is under the key "list"
    int m_listDepth = 0;         // the depth inside the list being counted (0: none)
    qsizetype m_separators = 0;  // its commas so far: the elements before the next
    bool m_skipping = false;     // past the page: elements dropped up to the list's ']'
    int m_skipDepth = 0;         // nesting inside the element being dropped
    bool m_skipInString = false;
    bool m_skipEscape = false;   // a backslash ended the last piece
};

// The records of a paged reply (result.list): its objects, in order, at most pageSize of
// them. A list longer than the page asked for is cut to it; anything but an array is empty.
QJsonArray pageRecords(const QJsonObject &reply, qsizetype pageSize);

// The one integer reader for server values: ids, quantities, counts and codes. A whole number
// or integral text ("12") reads as itself; a boolean (never an id or a quantity: true is not
// 1), a fraction, a number past the 64-bit range (1e300, -1e300, an infinity or NaN), other
// text, null and a missing value count as absent: the fallback.
qint64 jsonInt(const QJsonValue &value, qint64 fallback = 0);
// A record's yes/no flag (isDefault, isCanCancel): true, or an integer 1 as jsonInt reads it.
bool jsonFlag(const QJsonValue &value);
// The same for an int field: a value past the int range counts as absent too.
int jsonInt32(const QJsonValue &value, int fallback = 0);
// The whole part of a number (toward zero); nothing past the 64-bit range, infinite or NaN.
std::optional<qint64> wholeNumber(double value);
