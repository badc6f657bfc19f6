/*
 * Implements the tolerant leg readers on top of the JSON helpers pageRecords, labelText and
 * wholeNumber. Every seat decision reads both counts through count, directly or through seatCase,
 * so a missing or non-numeric count lands in its unknown branch. Price lines follow priceCase,
 * seatText renders seatRuns as escaped rich text, and pictureUrl percent-escapes an imgList entry
 * into a strict URL.
 */
#include "EmptyLegRecord.h"
#include "WebAddress.h"

#include "JsonText.h"

#include <QColor>

namespace EmptyLeg {

namespace {
QString key(const char *name) { return QString::fromLatin1(name); }

// Both price kinds take their unit from basicPriceUnitCode. A null or missing price gives the
// empty text even when a unit is present.
QString priceText(const QJsonObject &leg, const char *priceKey, const QString &suffix)
{
    const QJsonValue price = leg.value(key(priceKey));
    if (isNull(price))
        return {};
    return labelText(leg.value(key("basicPriceUnitCode"))) + labelText(price) + suffix;
}
} // namespace

QJsonArray listOf(const QJsonObject &reply)
{
    return pageRecords(reply, kPageSize);
}

bool isNull(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

std::optional<qint64> count(const QJsonValue &value)
{
    // Numbers go through wholeNumber. Text is trimmed and loses its commas first, so " 1,200 "
    // gives 1200, while "12.5" or "abc" fails toLongLong and gives none.
    if (value.isDouble())
        return wholeNumber(value.toDouble());
    if (value.isString()) {
        QString t = value.toString().trimmed();
        t.remove(QLatin1Char(','));
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

QString charterPriceText(const QJsonObject &leg)
{
    return priceText(leg, "charterPrice", QStringLiteral("/整机"));
}

QString basicPriceText(const QJsonObject &leg)
{
    return priceText(leg, "basicPrice", QStringLiteral("/座位"));
}

PriceCase priceCase(const QJsonObject &leg)
{
    const bool charter = !isNull(leg.value(key("charterPrice")));
    const bool basic = !isNull(leg.value(key("basicPrice")));
    if (charter && basic)
        return PriceCase::Both;
    if (charter)
        return PriceCase::CharterOnly;
    if (basic)
        return PriceCase::BasicOnly;
    return PriceCase::None;
}

PriceLines priceLines(const QJsonObject &leg)
{
    switch (priceCase(leg)) {
    case PriceCase::Both:
        return {charterPriceText(leg), basicPriceText(leg)};
    case PriceCase::CharterOnly:
        // A single price sits on the upper line with the lower one empty; None falls through to
        // two empty lines.
        return {charterPriceText(leg), {}};
    case PriceCase::BasicOnly:
        return {basicPriceText(leg), {}};
    case PriceCase::None:
        break;
    }
    return {};
}

SeatCase seatCase(const QJsonObject &leg)
{
    const auto sold = count(leg.value(key("soldSeatCount")));
    const auto total = count(leg.value(key("totalSeatCount")));
    if (!sold || !total)
        return SeatCase::Unknown;
    // Zero is tested before equality, so 0 of 0 is NoneSold and 3 of 3 is SoldOut.
    if (*sold == 0)
        return SeatCase::NoneSold;
    if (*sold == *total)
        return SeatCase::SoldOut;
    return SeatCase::SomeSold;
}

CardButtons cardButtons(const QJsonObject &leg)
{
    switch (seatCase(leg)) {
    case SeatCase::Unknown:
    case SeatCase::SoldOut:
        return {false, false};
    case SeatCase::NoneSold:
        // The whole aircraft only while nothing is sold and the leg has a whole-aircraft price text.
        return {true, leg.value(key("charterPrice")).isString()};
    case SeatCase::SomeSold:
        break;
    }
    return {true, false};
}

bool detailHidesForm(const QJsonObject &leg)
{
    const auto sold = count(leg.value(key("soldSeatCount")));
    const auto total = count(leg.value(key("totalSeatCount")));
    // Unlike seatCase, 0 of 0 hides the form, since sold equals total.
    return !sold || !total || *sold == *total;
}

QString unknownSeatText()
{
    return QStringLiteral("已成交数量：未知  可售总数：未知");
}

QList<TextRun> seatRuns(const QJsonObject &leg, bool listCard)
{
    const QString gap(2, QChar(0xa0)); // two spaces that never break the line
    const auto sold = count(leg.value(key("soldSeatCount")));
    const auto total = count(leg.value(key("totalSeatCount")));
    if (!sold || !total)
        return {{QStringLiteral("已成交数量：未知") + gap + QStringLiteral("可售总数：未知"), {}}};
    // The list's sold-out text needs at least one sale, so 0 of 0 still shows both counts.
    if (listCard && *sold != 0 && *sold == *total)
        return {{QStringLiteral("已售罄"), {}}};
    // The detail shows the total as a number; the list shows it as the server sent it.
    const QString totalText = listCard ? labelText(leg.value(key("totalSeatCount"))) : QString::number(*total);
    return {{QStringLiteral("已成交数量："), {}},
            {QString::number(*sold), QColor(232, 123, 91)},
            {gap + QStringLiteral("可售总数："), {}},
            {totalText, QColor(0, 0, 0)}};
}

QString seatText(const QJsonObject &leg, bool listCard)
{
    QString html;
    for (const TextRun &run : seatRuns(leg, listCard)) {
        // Escaping comes first; then the no-break spaces become &nbsp; so that rich text keeps the
        // gaps.
        QString text = run.text.toHtmlEscaped();
        text.replace(QChar(0xa0), QStringLiteral("&nbsp;"));
        html += run.colour.isValid() ? QStringLiteral("<span style=\"color:%1\">%2</span>").arg(run.colour.name(), text) : text;
    }
    return html;
}

QJsonArray pictures(const QJsonObject &leg)
{
    const QJsonValue list = leg.value(key("imgList"));
    return list.isArray() ? list.toArray() : QJsonArray();
}

QUrl pictureUrl(const QJsonValue &entry)
{
    if (!entry.isString() || entry.toString().size() > platform::kMaxAddressLength)
        return {};
    // Characters a URL cannot hold are escaped; the reserved ones and existing escapes stay.
    static const QByteArray kKept("-._~!#$&'()*+,/:;=?@[]%");
    QByteArray escaped;
    // The bytes of the trimmed UTF-8 text are escaped one by one. A space becomes %20, each byte
    // of a non-ASCII character gets its own escape, and a '%' is kept so existing escapes are not
    // doubled.
    for (const char c : entry.toString().trimmed().toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || kKept.contains(c))
            escaped.append(c);
        else
            escaped.append('%').append(QByteArray::number(u, 16).toUpper().rightJustified(2, '0'));
    }
    return QUrl::fromEncoded(escaped, QUrl::StrictMode);
}

int passengerCount(const QString &countText)
{
    if (countText.isEmpty())
        return 0;
    // The last character is dropped before toInt, so "12人" gives 12, and text that is not a number
    // there gives 0.
    return countText.left(countText.size() - 1).toInt();
}

} // namespace EmptyLeg
