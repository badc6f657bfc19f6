#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// One leg of a charter request: a dictionary of eight texts (staAir, desAir, staCity, desCity,
// staTime "yyyy-MM-dd HH:mm", peopleNum "2人", staAirId, desAirId). A field is unset while
// its text is empty; a passenger count also when it is "0人". An entry is never edited in
// place: every change builds a new one.
namespace CharterLegEntry {

// The eight displayed values of a leg row, in the order the row reports them.
struct Values
{
    QString staCity;
    QString desCity;
    QString staTime;
    QString peopleNum;
    QString staAirId;
    QString desAirId;
    QString staAir;
    QString desAir;
};

QJsonObject make(const Values &v);
Values values(const QJsonObject &entry);
// The first leg of a new request: every key an empty text.
QJsonObject empty();

// The count of a passenger-count text: the number before its last character; empty counts 0.
qint64 count(const QString &peopleNum);
qint64 count(const QJsonObject &entry);
bool isCountSet(const QString &peopleNum);
// The largest count over the legs (unset counts as 0); 0 for no legs.
qint64 largestCount(const QJsonArray &legs);

// The leg "add a leg" appends after the last one: from its destination, same passengers.
QJsonObject nextLeg(const QJsonObject &last);
// The return of a row's displayed leg: origin and destination swapped, time and passengers kept.
QJsonObject returnLeg(const Values &shown);
// The legs of an earlier order's `details`, at "2人" and without times. Nothing (the request
// keeps its own legs) when details is null, not an array, or holds no leg record.
std::optional<QJsonArray> fromOrderDetails(const QJsonValue &details);

// The first problem of the legs as the tip to show, or an empty text when they may be submitted.
QString firstProblem(const QJsonArray &legs);

} // namespace CharterLegEntry
