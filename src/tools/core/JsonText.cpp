#include "JsonText.h"

#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QIODevice>
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("<null>");
    case QJsonValue::Undefined:
        return QStringLiteral("(null)");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Double: {
        constexpr qint64 notInteger = std::numeric_limits<qint64>::min();
        if (const qint64 exact = value.toInteger(notInteger); exact != notInteger)
            return QString::number(exact);
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

QString displayText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    return jsonText(value);
}

QString shownText(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype keep = qMax<qsizetype>(0, limit - 1);
    // Never half a surrogate pair.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

QString labelText(const QJsonValue &value, qsizetype limit)
{
    return shownText(displayText(value), limit);
}

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of a \uXXXX escape at p (n bytes left), or -1 when it is none.
int escapedUnit(const char *p, qsizetype n)
{
    if (n < 6 || p[0] != '\\' || p[1] != 'u')
        return -1;
    int unit = 0;
    for (int i = 2; i < 6; ++i) {
        const int h = hexValue(p[i]);
        if (h < 0)
            return -1;
        unit = unit * 16 + h;
    }
    return unit;
}

// The length of the well-formed UTF-8 sequence at p (n bytes left, p[0] >= 0x80), or 0.
qsizetype utf8Length(const uchar *p, qsizetype n)
{
    const auto follows = [&](qsizetype len, uchar lo, uchar hi) -> qsizetype {
        if (n < len || p[1] < lo || p[1] > hi)
            return 0;
        for (qsizetype i = 2; i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return 0;
        }
        return len;
    };
    const uchar b = p[0];
    if (b >= 0xC2 && b <= 0xDF)
        return follows(2, 0x80, 0xBF);
    if (b == 0xE0)
        return follows(3, 0xA0, 0xBF);
    if (b == 0xED) // no surrogates
        return follows(3, 0x80, 0x9F);
    if (b >= 0xE1 && b <= 0xEF)
        return follows(3, 0x80, 0xBF);
    if (b == 0xF0)
        return follows(4, 0x90, 0xBF);
    if (b >= 0xF1 && b <= 0xF3)
        return follows(4, 0x80, 0xBF);
    if (b == 0xF4)
        return follows(4, 0x80, 0x8F);
    return 0;
}

// The bytes a UTF-8 sequence with this lead byte takes (0: no lead byte).
qsizetype utf8Expected(uchar lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Eight bytes at a time (exact, no false answers either way): whether any of them is c, and
// whether any is '"', a backslash or not ASCII.
constexpr quint64 kOnes = 0x0101010101010101ULL;
constexpr quint64 kHighs = 0x8080808080808080ULL;
bool hasByte(quint64 w, char c)
{
    const quint64 v = w ^ (kOnes * uchar(c));
    return ((v - kOnes) & ~v & kHighs) != 0;
}
bool hasStringSpecial(quint64 w)
{
    return (w & kHighs) != 0 || hasByte(w, '"') || hasByte(w, '\\');
}

// Whole plain steps of a string from i up to end: ASCII other than '"' and backslash, and
// well-formed UTF-8 sequences that end by end. Returns where it stopped (at the first other
// byte or sequence, left to the step-by-step reading) and adds the code units read to units.
qsizetype plainSteps(const char *p, qsizetype i, qsizetype end, qsizetype &units)
{
    const auto *s = reinterpret_cast<const uchar *>(p) + i;
    const auto *e = reinterpret_cast<const uchar *>(p) + end;
    const uchar *start = s;
    qsizetype extra = 0; // units less bytes: -1 for a two-byte sequence, -2 for three or four bytes
    while (s < e) {
        const uchar b = *s;
        if (b < 0x80) {
            if (b == '"' || b == '\\')
                break;
            ++s;
            // More ASCII likely follows: eight bytes at a time.
            while (e - s >= 8) {
                quint64 w;
                std::memcpy(&w, s, 8);
                if (hasStringSpecial(w))
                    break;
                s += 8;
            }
            continue;
        }
        // Most text past ASCII is three bytes (E1-EC, EE-EF lead: any two continuation bytes).
        if (e - s >= 3 && b >= 0xE1 && b != 0xED && b <= 0xEF && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80) {
            s += 3;
            extra -= 2;
            continue;
        }
        const qsizetype length = utf8Length(s, e - s);
        if (length == 0)
            break;
        s += length;
        extra += length == 4 ? -2 : 1 - length;
    }
    units += (s - start) + extra;
    return i + (s - start);
}

// The quotes and backslashes of the 64 bytes at p, a bit for each byte (the first byte's lowest).
void quoteMasks(const char *p, quint64 &quotes, quint64 &backslashes)
{
    quotes = 0;
    backslashes = 0;
#if defined(__SSE2__) && !defined(VQ_PORTABLE_SCAN)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
        quotes |= quint64(uint(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)))) << (16 * k);
        backslashes |= quint64(uint(_mm_movemask_epi8(_mm_cmpeq_epi8(v, backslash)))) << (16 * k);
    }
#else
    for (int k = 0; k < 64; ++k) {
        quotes |= quint64(p[k] == '"') << k;
        backslashes |= quint64(p[k] == '\\') << k;
    }
#endif
}

// The commas among the n bytes at p.
qsizetype countCommas(const char *p, qsizetype n)
{
    qsizetype count = 0;
    qsizetype i = 0;
#if defined(__SSE2__) && !defined(VQ_PORTABLE_SCAN)
    const __m128i comma = _mm_set1_epi8(',');
    for (; n - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        count += std::popcount(uint(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma))));
    }
#endif
    for (; i < n; ++i)
        count += p[i] == ',';
    return count;
}

// Room for size more bytes, grown in doubling steps: QByteArray's own growth on append copies
// the whole text into new memory each time, which for a reply of megabytes costs more than
// reading it.
void makeRoom(QByteArray &text, qsizetype size)
{
    if (text.capacity() - text.size() < size)
        text.reserve(qMax(text.size() + size, 2 * text.capacity()));
}

// The first '"' or backslash from i on, or n.
qsizetype stringEnd(const char *p, qsizetype i, qsizetype n)
{
    while (n - i >= 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if (hasByte(w, '"') || hasByte(w, '\\'))
            break;
        i += 8;
    }
    while (i < n && p[i] != '"' && p[i] != '\\')
        ++i;
    return i;
}

} // namespace

// --- The list cut ---

bool JsonStringBound::ListPage::mayPassPage(const char *p, qsizetype n)
{
    if (m_pageSize <= 0)
        return false;
    m_commas += countCommas(p, n);
    return m_commas >= m_pageSize;
}

void JsonStringBound::ListPage::stringRead(const char *p, qsizetype n)
{
    if (m_headSize < qsizetype(sizeof m_head))
        std::memcpy(m_head + m_headSize, p, size_t(qMin<qsizetype>(n, qsizetype(sizeof m_head) - m_headSize)));
    m_headSize += n;
}

void JsonStringBound::ListPage::stringClosed()
{
    m_lastWasList = m_headSize == 4 && std::memcmp(m_head, "list", 4) == 0;
    m_lastWasResult = m_headSize == 6 && std::memcmp(m_head, "result", 6) == 0;
}

void JsonStringBound::ListPage::keyEnded()
{
    // A list under "list", or the reply's result when that is a list.
    m_listNext = m_lastWasList || (m_lastWasResult && m_depth == 1);
}

bool JsonStringBound::ListPage::structure(char c)
{
    bool pageEnds = false;
    if (c == '{' || c == '[')
        open(c);
    else if (c == '}' || c == ']')
        close();
    else if (c == ',')
        pageEnds = nextElement();
    m_listNext = false;
    return pageEnds;
}

void JsonStringBound::ListPage::open(char bracket)
{
    ++m_depth;
    // The records of the result's lists (at most two levels into it) are counted.
    if (bracket == '[' && m_listNext && m_pageSize > 0 && m_listDepth == 0 && m_depth <= 4) {
        m_listDepth = m_depth;
        m_separators = 0;
    }
}

void JsonStringBound::ListPage::close()
{
    if (m_depth == m_listDepth)
        m_listDepth = 0;
    m_depth = qMax(0, m_depth - 1);
}

bool JsonStringBound::ListPage::nextElement()
{
    if (m_listDepth == 0 || m_depth != m_listDepth || ++m_separators < m_pageSize)
        return false;
    m_dropping = true;
    m_dropDepth = 0;
    m_dropInString = false;
    m_dropEscape = false;
    return true;
}

qsizetype JsonStringBound::ListPage::drop(const char *p, qsizetype i, qsizetype n)
{
    // Only strings (whose brackets do not count) and nesting are followed: nothing is kept.
    while (i < n) {
        if (m_dropEscape) {
            m_dropEscape = false;
            ++i;
            continue;
        }
        if (m_dropInString) {
            i = stringEnd(p, i, n);
            if (i < n) {
                if (p[i] == '\\')
                    m_dropEscape = true;
                else
                    m_dropInString = false;
                ++i;
            }
            continue;
        }
        const char c = p[i];
        if (c == '"') {
            m_dropInString = true;
        } else if (c == '[' || c == '{') {
            ++m_dropDepth;
        } else if (c == ']' || c == '}') {
            if (m_dropDepth == 0) { // the list's end (or a fault the parser will see)
                m_dropping = false;
                return i;
            }
            --m_dropDepth;
        }
        ++i;
    }
    return n;
}

// --- The scanner ---

JsonStringBound::JsonStringBound(qsizetype limit, QList<QByteArray> wholeValues, qsizetype listLimit)
    : m_limit(limit)
    , m_wholeValues(std::move(wholeValues))
    , m_lists(listLimit)
{
    for (const QByteArray &key : m_wholeValues)
        m_longestWhole = qMax(m_longestWhole, key.size());
}

bool JsonStringBound::isWholeKey(const char *p, qsizetype end) const
{
    if (m_wholeValues.isEmpty() || m_keyTooLong)
        return false;
    const qsizetype size = m_key.size() + end - m_keyStart;
    return std::any_of(m_wholeValues.cbegin(), m_wholeValues.cend(), [&](const QByteArray &key) {
        return key.size() == size && key.startsWith(m_key)
            && std::memcmp(key.constData() + m_key.size(), p + m_keyStart, size_t(end - m_keyStart)) == 0;
    });
}

qsizetype JsonStringBound::run(const char *p, qsizetype i, qsizetype n, bool final)
{
    m_pending = 0;
    m_keyStart = i;
    if (m_verbatim)
        return n;
    while (i < n) {
        if (m_lists.dropping()) {
            i = m_lists.drop(p, i, n);
            m_pending = i;
        } else if (!m_inString) {
            readStructure(p, i++);
        } else {
            const qsizetype next = readString(p, i, n, final);
            if (m_verbatim)
                return n;
            if (next < 0)
                break;
            i = next;
        }
    }
    // A key of wholeValues that goes on in the next piece.
    if (m_inString && !m_wholeValues.isEmpty() && !m_keyTooLong) {
        if (m_key.size() + i - m_keyStart > m_longestWhole)
            m_keyTooLong = true;
        else
            m_key.append(p + m_keyStart, i - m_keyStart);
    }
    return i;
}

void JsonStringBound::readStructure(const char *p, qsizetype i)
{
    const char c = p[i];
    if (c == '"') {
        m_inString = true;
        m_units = 0;
        m_cutting = false;
        m_keepWhole = m_wholeNext;
        m_wholeNext = false;
        m_key.clear();
        m_keyStart = i + 1;
        m_keyTooLong = false;
        m_lists.stringOpened();
    } else if (c == ':') {
        m_wholeNext = m_lastWasWholeKey;
        m_lists.keyEnded();
    } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
        m_wholeNext = false;
        if (m_lists.structure(c)) {
            // A page is kept: from this comma on to the list's end nothing is.
            m_out.append(p + m_pending, i - m_pending);
            m_pending = i + 1;
            m_changed = true;
        }
    }
}

qsizetype JsonStringBound::readString(const char *p, qsizetype i, qsizetype n, bool final)
{
    // A run of plain characters goes in one pass, as far as no cut can fall in it: a step adds
    // at most as many units as it has bytes.
    {
        const qsizetype room = m_cutting || m_keepWhole ? n - i : qBound<qsizetype>(0, m_limit - m_units, n - i);
        const qsizetype from = i;
        i = plainSteps(p, i, i + room, m_units);
        if (i > from) {
            m_lists.stringRead(p + from, i - from);
            if (m_cutting)
                m_pending = i;
            return i;
        }
    }
    // One step of a string: a whole character, one code unit or two for a surrogate pair
    // (escaped or in UTF-8), read as QJsonDocument reads it: any ASCII byte may follow a
    // backslash or stand raw, a u escape takes four hex digits, UTF-8 must be well-formed.
    const uchar b = uchar(p[i]);
    if (b == '"') {
        if (m_cutting) {
            m_out.append("\xE2\x80\xA6", 3); // the ellipsis, U+2026
            m_pending = i;
            m_changed = true;
        }
        m_lastWasWholeKey = isWholeKey(p, i);
        m_lists.stringClosed();
        m_inString = false;
        return i + 1;
    }
    qsizetype length = 1;
    qsizetype units = 1;
    bool malformed = false;
    if (b == '\\') {
        if (i + 1 >= n) {
            if (!final)
                return -1;
            malformed = true;
        } else if (p[i + 1] == 'u') {
            if (i + 6 > n && !final)
                return -1;
            const int unit = escapedUnit(p + i, n - i);
            if (unit < 0) {
                malformed = true;
            } else {
                length = 6;
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    if (i + 12 > n && !final)
                        return -1;
                    const int low = escapedUnit(p + i + 6, n - i - 6);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        length = 12;
                        units = 2;
                    }
                }
            }
        } else if (uchar(p[i + 1]) < 0x80) {
            length = 2;
        } else {
            malformed = true;
        }
    } else if (b >= 0x80) {
        if (i + utf8Expected(b) > n && !final)
            return -1;
        length = utf8Length(reinterpret_cast<const uchar *>(p) + i, n - i);
        malformed = length == 0;
        units = length == 4 ? 2 : 1;
    }
    if (malformed) {
        // Left to the parser from here, which refuses it there as it would have anyway.
        m_verbatim = true;
        return -1;
    }
    if (!m_cutting && !m_keepWhole && m_units + units > m_limit) {
        m_out.append(p + m_pending, i - m_pending);
        m_cutting = true;
    }
    m_lists.stringRead(p + i, length);
    m_units += units;
    i += length;
    if (m_cutting)
        m_pending = i;
    return i;
}

bool JsonStringBound::findsLongString(const char *p, qsizetype i, qsizetype n)
{
    while (i < n) {
        // A block of 64 bytes without a backslash: only where its strings open and close counts,
        // and none of them is longer than the one open longest.
        if (n - i >= 64 && !m_spanEscape && m_limit >= 64) {
            quint64 quotes;
            quint64 backslashes;
            quoteMasks(p + i, quotes, backslashes);
            if (backslashes == 0 && (m_spanInString ? i + 64 - m_spanStart : 64) <= m_limit) {
                if (quotes != 0) {
                    if (std::popcount(quotes) & 1)
                        m_spanInString = !m_spanInString;
                    if (m_spanInString) // after the block's last quote
                        m_spanStart = i + 64 - std::countl_zero(quotes);
                }
                i += 64;
                continue;
            }
        }
        // Else byte by byte, to the next block.
        for (const qsizetype stop = qMin(n, i + 64); i < stop; ++i) {
            const char c = p[i];
            if (m_spanEscape) {
                m_spanEscape = false;
            } else if (!m_spanInString) {
                if (c == '"') {
                    m_spanInString = true;
                    m_spanStart = i + 1;
                }
            } else if (c == '\\') {
                m_spanEscape = true;
            } else if (c == '"') {
                if (i - m_spanStart > m_limit)
                    return true;
                m_spanInString = false;
            }
        }
        if (m_spanInString && i - m_spanStart > m_limit)
            return true;
    }
    return false;
}

void JsonStringBound::flush(const char *p, qsizetype consumed)
{
    if (consumed <= m_pending)
        return;
    const qsizetype size = consumed - m_pending;
    makeRoom(m_out, size);
    m_out.append(p + m_pending, size);
}

void JsonStringBound::readReceived()
{
    const char *p = m_received.constData();
    const qsizetype n = m_received.size();
    if (!m_reading) {
        if (!m_lists.mayPassPage(p + m_checked, n - m_checked) && !findsLongString(p, m_checked, n)) {
            m_checked = n;
            return;
        }
        // A cut may fall in that string or list: read as a whole from the start.
        m_reading = true;
        m_checked = 0;
    }
    const qsizetype done = run(p, m_checked, n, false);
    if (!m_changed && !m_cutting) {
        m_checked = done;
        return;
    }
    // From the first cut on, the kept text is built apart and the received bytes go.
    flush(p, done);
    m_carry = m_received.mid(done);
    m_received = QByteArray();
    m_untouched = false;
}

void JsonStringBound::read(QIODevice &device)
{
    // At most this much at a time, so that a reply that needs cutting is not held whole.
    constexpr qint64 kMostAtOnce = 512 * 1024;
    char chunk[32 * 1024];
    for (;;) {
        const qint64 ready = device.bytesAvailable();
        if (!m_untouched || ready <= 0) {
            // Through a small buffer: the cut text is built apart anyway, or the device does not
            // tell what it has (most often nothing).
            const qint64 n = device.read(chunk, sizeof chunk);
            if (n <= 0)
                return;
            append(QByteArrayView(chunk, n));
            continue;
        }
        const qsizetype want = qsizetype(qMin(ready, kMostAtOnce));
        const qsizetype size = m_received.size();
        makeRoom(m_received, want);
        m_received.resize(size + want);
        const qint64 n = device.read(m_received.data() + size, want);
        m_received.resize(size + qsizetype(qMax<qint64>(0, n)));
        if (n <= 0)
            return;
        readReceived();
    }
}

void JsonStringBound::reserve(qint64 size)
{
    // The announced length comes from outside: a few megabytes at most are taken at its word.
    constexpr qint64 kMostReserved = 8 * 1024 * 1024;
    if (m_untouched && size > m_received.capacity())
        m_received.reserve(qsizetype(qMin(size, kMostReserved)));
}

void JsonStringBound::append(QByteArrayView piece)
{
    if (m_untouched) {
        makeRoom(m_received, piece.size());
        m_received.append(piece.data(), piece.size());
        readReceived();
        return;
    }
    const char *p = piece.data();
    qsizetype n = piece.size();
    if (!m_carry.isEmpty()) {
        // The step begun in the carry ends within the next few bytes (a step is at most 12).
        const qsizetype head = qMin<qsizetype>(n, 16);
        const qsizetype carried = m_carry.size();
        m_carry.append(p, head);
        const qsizetype done = run(m_carry.constData(), 0, m_carry.size(), false);
        flush(m_carry.constData(), done);
        if (done < carried || head == n) {
            m_carry = m_carry.mid(done) + QByteArray(p + head, n - head);
            return;
        }
        p += done - carried;
        n -= done - carried;
        m_carry.clear();
    }
    const qsizetype done = run(p, 0, n, false);
    flush(p, done);
    m_carry = QByteArray(p + done, n - done);
}

QByteArray JsonStringBound::finish()
{
    if (m_untouched) {
        m_untouched = false;
        if (m_reading) {
            const qsizetype done = run(m_received.constData(), m_checked, m_received.size(), true);
            if (m_changed || m_cutting) {
                flush(m_received.constData(), done);
                m_received = QByteArray();
                return std::move(m_out);
            }
        }
        return std::move(m_received);
    }
    if (!m_carry.isEmpty()) {
        const qsizetype done = run(m_carry.constData(), 0, m_carry.size(), true);
        flush(m_carry.constData(), done);
        m_carry.clear();
    }
    return std::move(m_out);
}

QByteArray boundJsonStrings(const QByteArray &json, qsizetype limit, const QList<QByteArray> &wholeValues)
{
    JsonStringBound bound(limit, wholeValues);
    if (!bound.findsLongString(json.constData(), 0, json.size()))
        return json;
    const qsizetype done = bound.run(json.constData(), 0, json.size(), true);
    if (!bound.m_changed)
        return json;
    bound.flush(json.constData(), done);
    return std::move(bound.m_out);
}

QJsonArray pageRecords(const QJsonValue &list, qsizetype pageSize)
{
    QJsonArray records;
    if (!list.isArray())
        return records;
    for (const QJsonValue &v : list.toArray()) {
        if (records.size() >= pageSize)
            break;
        if (v.isObject())
            records.append(v);
    }
    return records;
}

QJsonArray pageRecords(const QJsonObject &reply, qsizetype pageSize)
{
    return pageRecords(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list")), pageSize);
}

std::optional<qint64> wholeNumber(double value)
{
    // 2^63 is exact as a double; converting anything at or past it is undefined.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit)
        return std::nullopt;
    return qint64(value);
}

qint64 jsonInt(const QJsonValue &value, qint64 fallback)
{
    if (value.isDouble()) {
        // Integers keep all 64 bits (ids beyond 2^53 would not survive a double).
        constexpr qint64 notInteger = std::numeric_limits<qint64>::min();
        const qint64 exact = value.toInteger(notInteger);
        if (exact != notInteger)
            return exact;
        const double d = value.toDouble();
        if (d != std::trunc(d))
            return fallback;
        return wholeNumber(d).value_or(fallback);
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 v = value.toString().trimmed().toLongLong(&ok);
        return ok ? v : fallback;
    }
    return fallback;
}

bool jsonFlag(const QJsonValue &value)
{
    return value.isBool() ? value.toBool() : jsonInt(value, 0) == 1;
}

int jsonInt32(const QJsonValue &value, int fallback)
{
    const qint64 v = jsonInt(value, qint64(INT_MIN) - 1);
    return v < INT_MIN || v > INT_MAX ? fallback : int(v);
}
