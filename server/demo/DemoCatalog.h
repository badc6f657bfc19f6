#pragma once

// The demo's product catalogues and reference data. They are fixed data compiled in; only what
// members do (accounts, orders, carts...) lives in the database. Strings "demo-img:NAME" and
// "demo-page:/path" become absolute URLs on the way out, so the data do not depend on the port.

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace vqdemo {

// common
QJsonArray airports();                 // AirportRecord plus latitude/longitude
const char* airportTable();            // the airports as JSON text
QJsonArray aircraftTypes();            // AircraftTypeRecord plus hourly rate
QJsonObject aircraftType(qint64 salesPlaneMdlId);
QJsonObject airport(qint64 id);
QJsonArray activities(); // ActivityRecord, newest first
QString regionName(qint64 id); // empty when unknown

// ferry: departure dates follow the calendar so the legs never lie in the past
QJsonArray ferryProducts(const QDate& today);
QJsonObject ferryProduct(qint64 id, const QDate& today);

QJsonArray hourCardProducts();
QJsonArray timeShareProducts();
QJsonArray aircraftModels();
QJsonArray aircraftDeals();                 // every aircraft for sale, with its modelId
QJsonArray mallProducts();                  // one record per product, as its first variant (规格)
QJsonObject mallProductForVariant(qint64 productPublishInfoId); // the record as that variant

QString imageRef(const QString& name); // "demo-img:NAME"

// Order kinds as the client numbers them.
enum OrderKind {
    KindCharter = 1,
    KindFerry = 2,
    KindManage = 3,
    KindHourCard = 4,
    KindAircraftDeal = 5,
    KindTimeShare = 6,
    KindExperience = 7,
    KindStore = 8,
};

} // namespace vqdemo
