/*
 * Builds, reads and checks charter leg dictionaries that all share the same eight text keys. make
 * and values convert between Values and a dictionary, with values reading every key through
 * displayText. nextLeg, returnLeg and fromOrderDetails build new legs from an existing leg or an
 * earlier order. firstProblem walks the whole list to find the first tip to show before a submit.
 */
#include "CharterLegEntry.h"

#include "JsonText.h"

#include <QDateTime>

namespace CharterLegEntry {

namespace {
const QString kStaAir = QStringLiteral("staAir");
const QString kDesAir = QStringLiteral("desAir");
const QString kStaCity = QStringLiteral("staCity");
const QString kDesCity = QStringLiteral("desCity");
const QString kStaTime = QStringLiteral("staTime");
const QString kPeopleNum = QStringLiteral("peopleNum");
const QString kStaAirId = QStringLiteral("staAirId");
const QString kDesAirId = QStringLiteral("desAirId");

QString text(const QJsonObject &entry, const QString &key)
{
    return displayText(entry.value(key));
}
} // namespace

QJsonObject make(const Values &v)
{
    return {{kStaAir, v.staAir}, {kDesAir, v.desAir},     {kStaCity, v.staCity},   {kDesCity, v.desCity},
            {kStaTime, v.staTime}, {kPeopleNum, v.peopleNum}, {kStaAirId, v.staAirId}, {kDesAirId, v.desAirId}};
}

Values values(const QJsonObject &e)
{
    // Positional: this follows the member order of Values (cities, time, count, ids, airports),
    // not the key order used in make.
    return {text(e, kStaCity), text(e, kDesCity), text(e, kStaTime), text(e, kPeopleNum),
            text(e, kStaAirId), text(e, kDesAirId), text(e, kStaAir), text(e, kDesAir)};
}

QJsonObject empty()
{
    // Default Values are all empty texts, so every key is present and empty.
    return make({});
}

qint64 count(const QString &peopleNum)
{
    // Like a leading-number read: digits after optional blanks and sign; anything else is 0.
    const QString number = peopleNum.left(qMax(0, peopleNum.size() - 1)).trimmed();
    qsizetype end = 0;
    if (end < number.size() && (number.at(end) == u'-' || number.at(end) == u'+'))
        ++end;
    while (end < number.size() && number.at(end).isDigit())
        ++end;
    bool ok = false;
    // toLongLong fails on an empty or sign-only prefix, which then counts 0.
    const qint64 n = number.left(end).toLongLong(&ok);
    return ok ? n : 0;
}

qint64 count(const QJsonObject &entry)
{
    return count(text(entry, kPeopleNum));
}

bool isCountSet(const QString &peopleNum)
{
    // Among non-empty texts, only the exact text "0人" counts as unset.
    return !peopleNum.isEmpty() && peopleNum != QStringLiteral("0人");
}

qint64 largestCount(const QJsonArray &legs)
{
    qint64 largest = 0;
    // A non-object entry reads as an empty object and counts 0.
    for (const QJsonValue &leg : legs)
        largest = qMax(largest, count(leg.toObject()));
    return largest;
}

QJsonObject nextLeg(const QJsonObject &last)
{
    // Destination and time start empty for the user to choose.
    Values v;
    v.staAir = text(last, kDesAir);
    v.staCity = text(last, kDesCity);
    v.staAirId = text(last, kDesAirId);
    v.peopleNum = text(last, kPeopleNum);
    return make(v);
}

QJsonObject returnLeg(const Values &shown)
{
    Values v;
    v.staAir = shown.desAir;
    v.desAir = shown.staAir;
    v.staCity = shown.desCity;
    v.desCity = shown.staCity;
    v.staAirId = shown.desAirId;
    v.desAirId = shown.staAirId;
    v.staTime = shown.staTime;
    v.peopleNum = shown.peopleNum;
    return make(v);
}

std::optional<QJsonArray> fromOrderDetails(const QJsonValue &details)
{
    if (!details.isArray())
        return std::nullopt;
    QJsonArray legs;
    for (const QJsonValue &v : details.toArray()) {
        if (!v.isObject())
            continue; // not a leg record
        const QJsonObject r = v.toObject();
        Values e;
        // Names are only shown (the ids name the airports to the server): kept as a label shows them.
        e.staAir = labelText(r.value(QStringLiteral("takeOffApt")));
        e.desAir = labelText(r.value(QStringLiteral("destApt")));
        e.staCity = labelText(r.value(QStringLiteral("takeOffCity")));
        e.desCity = labelText(r.value(QStringLiteral("destCity")));
        e.staAirId = displayText(r.value(QStringLiteral("takeoffAptId")));
        e.desAirId = displayText(r.value(QStringLiteral("destAptId")));
        // Every copied leg gets two passengers and no departure time, so firstProblem asks for
        // each time before a submit.
        e.peopleNum = QStringLiteral("2人");
        legs.append(make(e));
    }
    // An array holding only non-objects gives no legs and so returns nothing.
    if (legs.isEmpty())
        return std::nullopt;
    return legs;
}

QString firstProblem(const QJsonArray &legs)
{
    if (legs.isEmpty())
        return QStringLiteral("请添加航段！");
    // Legs are checked in order, and within a leg origin, destination, time, then count; the first
    // gap found is the only tip.
    for (int i = 0; i < legs.size(); ++i) {
        const QJsonObject leg = legs.at(i).toObject();
        const int n = i + 1;
        if (text(leg, kStaCity).isEmpty())
            return QStringLiteral("请选择航段%1出发地！").arg(n);
        if (text(leg, kDesCity).isEmpty())
            return QStringLiteral("请选择航段%1目的地！").arg(n);
        if (text(leg, kStaTime).isEmpty())
            return QStringLiteral("请选择航段%1出发时间！").arg(n);
        if (!isCountSet(text(leg, kPeopleNum)))
            return QStringLiteral("请选择航段%1人数！").arg(n);
    }
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    // Only neighbouring legs are compared, a pair with an unparsable time is skipped, and equal
    // times pass. For i = 0 the tip says leg 2 must be later than leg 1.
    for (int i = 0; i + 1 < legs.size(); ++i) {
        const QDateTime a = QDateTime::fromString(text(legs.at(i).toObject(), kStaTime), format);
        const QDateTime b = QDateTime::fromString(text(legs.at(i + 1).toObject(), kStaTime), format);
        if (a.isValid() && b.isValid() && a > b)
            return QStringLiteral("航段%1出发时间应晚于航段%2出发时间！").arg(i + 2).arg(i + 1);
    }
    return {};
}

} // namespace CharterLegEntry
