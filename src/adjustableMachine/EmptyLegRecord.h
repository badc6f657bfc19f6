#pragma once

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// Reading one special-price leg (EmptyLegRecord) as the server sends it. Every field may be
// null, missing or of another type than expected; these readers never fail on that.
namespace EmptyLeg {

// The legs are asked for one page of this many (ferry/query_ferryproduct_list).
inline constexpr int kPageSize = 200;

// The legs of a list reply: result.list when it is an array, keeping only records (a row
// reads keys of a record), at most one page of them. Anything else is an empty list.
QJsonArray listOf(const QJsonObject &reply);

// Null or missing.
bool isNull(const QJsonValue &value);

// The integer of a count that arrives as a number or as numeric text (thousands separators
// allowed); none for null, missing or anything that is not a count.
std::optional<qint64> count(const QJsonValue &value);

// The two price texts: unit code first, "%@%@/整机" and "%@%@/座位"; empty when the price is null.
// Each server value is cut as a label's text is (shownText).
QString charterPriceText(const QJsonObject &leg);
QString basicPriceText(const QJsonObject &leg);

// Which prices a leg has, which decides the price lines and where the description goes.
enum class PriceCase { Both, CharterOnly, BasicOnly, None };
PriceCase priceCase(const QJsonObject &leg);
struct PriceLines
{
    QString upper;
    QString lower;
};
PriceLines priceLines(const QJsonObject &leg);

// The seat situation, tested in this order: counts unknown, none sold, sold out, some sold.
// A leg with 0 of 0 seats counts as none sold.
enum class SeatCase { Unknown, NoneSold, SoldOut, SomeSold };
SeatCase seatCase(const QJsonObject &leg);

// What the list card offers for a leg.
struct CardButtons
{
    bool buyEnabled;
    bool buyAllEnabled;
};
CardButtons cardButtons(const QJsonObject &leg);

// Whether the detail hides its purchase form: counts unknown, or as many sold as offered.
bool detailHidesForm(const QJsonObject &leg);

// The seat-count text in runs of one colour each (sold number orange, total black; the list's
// sold-out and unknown texts); an invalid colour is the text's own. The gaps are no-break spaces.
struct TextRun
{
    QString text;
    QColor colour;
};
QList<TextRun> seatRuns(const QJsonObject &leg, bool listCard);
// The same as rich text; every server value is escaped.
QString seatText(const QJsonObject &leg, bool listCard);
QString unknownSeatText();

// The picture addresses of imgList (a null or non-array imgList has none).
QJsonArray pictures(const QJsonObject &leg);
// "%@" of an entry, percent-escaped as UTF-8. Only text entries give an address; whether the
// address may be loaded (http and https only) is the image loader's decision.
QUrl pictureUrl(const QJsonValue &entry);

// The passenger-count text's number ("3人" -> 3); 0 for the empty text or "0人".
int passengerCount(const QString &countText);

} // namespace EmptyLeg
