#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QSize>
#include <QUrl>

// What the aircraft-for-sale screens share of a record: its pictures, the texts of its fields,
// the keys the aircraft screen adds to its own copies, and the card geometry built on the
// screen's width.
namespace PlaneRecord {

// Keys the aircraft screen adds to its copy of each record.
inline constexpr const char *kFlag = "flag";             // in the comparison list
inline constexpr const char *kHeightFlag = "heightFlag"; // the card is open
inline constexpr const char *kCellHeight = "cellHeight"; // 360 closed, 580 open
inline constexpr int kCollapsedHeight = 360;
inline constexpr int kExpandedHeight = 580;

// result.list of a reply; null, missing or anything but an array is empty, and entries that
// are not records are dropped.
QJsonArray listOf(const QJsonObject &reply);

bool isMissing(const QJsonValue &value);
// The value's text ("%@"), the empty text for null, missing, lists and objects.
QString text(const QJsonObject &record, const char *key);

// The picture addresses of imgList: a null or non-array imgList has none.
QJsonArray pictures(const QJsonObject &record);
// An entry as an address, percent-escaped as UTF-8; only http(s) addresses are ever loaded.
QUrl pictureUrl(const QJsonValue &entry);

// The card's picture: the screen's width less 20, at 4:3.
int pictureWidth(int screenWidth);
int pictureHeight(int screenWidth);
// A card's row: 0.75 x (W - 20) + cellHeight - 120.
int rowHeight(int screenWidth, double cellHeight);

// The highlight chips: ((W - 80) / 3) x 30 each, flowing from the left with 10 points around
// and between them, onto as many lines as they need. The card leaves one line's room (50);
// every further line makes the card that much higher.
QSize chipSize(int screenWidth);
inline constexpr int kChipSpacing = 10;
inline constexpr int kChipLineRoom = 50;
int chipsHeight(const QJsonObject &record, int screenWidth);
int chipsExtraHeight(const QJsonObject &record, int screenWidth);
// The row of a card as the list shows it: rowHeight plus the chips' further lines.
int cardRowHeight(const QJsonObject &record, int screenWidth);

bool boolOf(const QJsonObject &record, const char *key);
double cellHeightOf(const QJsonObject &record);

} // namespace PlaneRecord
