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

    // The list cut, apart from the strings: follows the reply's nesting and its keys "list"
    // and "result" outside strings, counts the elements of each list of the result, and past
    // the page drops the elements up to the list's end unread. The scanner tells it each byte
    // of structure and each string's bytes; it tells the scanner where a page ends.
    class ListPage final
    {
    public:
        explicit ListPage(qsizetype pageSize) : m_pageSize(pageSize) {}
        // Whether the text read so far (these bytes are the next of it) may hold a list past
        // the page: such a list has at least as many commas as the page has elements.
        bool mayPassPage(const char *p, qsizetype n);

        // A string's first bytes tell the keys "list" and "result".
        void stringOpened() { m_headSize = 0; }
        void stringRead(const char *p, qsizetype n);
        void stringClosed();

        // A ':' outside strings: the value after it may be a list to keep to the page.
        void keyEnded();
        // Any other byte of structure or of a value outside strings (no quote, no blank).
        // True for the comma that ends a page: from it on, nothing of the list is kept.
        bool structure(char c);

        // Past a page: the list's remaining elements are dropped.
        bool dropping() const { return m_dropping; }
        // Drops from i on; returns where it stopped: at the list's ']' (which is kept, and
        // ends the dropping) or at n.
        qsizetype drop(const char *p, qsizetype i, qsizetype n);

    private:
        void open(char bracket);
        void close();
        bool nextElement();

        qsizetype m_pageSize;          // 0: no list is cut
        qsizetype m_commas = 0;        // in all the text looked through so far
        int m_depth = 0;               // open objects and arrays
        char m_head[6] = {};           // the first bytes of this string
        qsizetype m_headSize = 0;      // its bytes so far (past 6: neither key)
        bool m_lastWasList = false;    // the string just closed reads "list"
        bool m_lastWasResult = false;  // or "result"
        bool m_listNext = false;       // the next value is under the key "list" (or is the result)
        int m_listDepth = 0;           // the depth inside the list being counted (0: none)
        qsizetype m_separators = 0;    // its commas so far: the elements before the next
        bool m_dropping = false;
        int m_dropDepth = 0;           // nesting inside the element being dropped
        bool m_dropInString = false;
        bool m_dropEscape = false;     // a backslash ended the last piece
    };

    // Reads p from i on as far as whole steps go (to n when final) and returns how far; what it
    // keeps from m_pending on is left for flush.
    qsizetype run(const char *p, qsizetype i, qsizetype n, bool final);
    // One byte outside strings, at p[i].
    void readStructure(const char *p, qsizetype i);
    // One step inside a string from i on (a run of plain characters, a character, the closing
    // quote); returns where it ended, or -1 when the step goes on past n (not final) or the
    // text is malformed there (then m_verbatim).
    qsizetype readString(const char *p, qsizetype i, qsizetype n, bool final);
    // Follows the strings of p from i to n; true once one of them is longer than m_limit bytes,
    // so that a cut may fall in it. The cheap look at a reply with nothing to cut.
    bool findsLongString(const char *p, qsizetype i, qsizetype n);
    // The received bytes from m_checked on, while nothing is cut.
    void readReceived();
    void flush(const char *p, qsizetype consumed);
    bool isWholeKey(const char *p, qsizetype end) const;

    qsizetype m_limit;
    QList<QByteArray> m_wholeValues;
    // Nothing cut yet: every byte so far is kept, in m_received, read up to m_checked (by the
    // whole reading once m_reading, else by findsLongString and the list page's comma count).
    bool m_untouched = true;
    bool m_reading = false;
    QByteArray m_received;
    qsizetype m_checked = 0;
    bool m_spanInString = false; // findsLongString's place: in a string (from m_spanStart)
    bool m_spanEscape = false;   // after a backslash in it
    qsizetype m_spanStart = 0;
    qsizetype m_longestWhole = 0;
    QByteArray m_out;
    QByteArray m_carry;        // a step cut in two by the end of a piece
    qsizetype m_pending = 0;   // in the piece being read: kept bytes from here on are not in m_out
    bool m_changed = false;    // a string or a list was cut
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
    ListPage m_lists;          // lists kept to a page
};

// The records of a list: its objects, in order, at most pageSize of them (none for a page
// of 0 or less). A list longer than the page asked for is cut to it; anything but an array
// is empty.
QJsonArray pageRecords(const QJsonValue &list, qsizetype pageSize);
// The same for the list of a paged reply (result.list).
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
