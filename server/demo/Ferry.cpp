// ferry/*: special-price empty legs, their orders and following them.
#include "DemoCatalog.h"
#include "DemoDb.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

#include <QJsonDocument>

namespace vqdemo {

namespace {

// One fixed empty leg; legRecord turns it into the JSON the client sees, deriving the date from
// daysAhead.
struct LegSpec {
    int id;
    int fromAptId;
    int toAptId;
    int daysAhead;
    const char* fltNum;
    const char* departs;
    const char* arrives;
    const char* duration;
    const char* planeMdl;
    double charterPrice; // below 0: the leg has no whole-aircraft price (null)
    double seatPrice;    // below 0: no seat price (null)
    int totalSeats;
    // Seats sold outside the demo; withSales adds the demo's own orders, counted by seatsOrdered,
    // on top.
    int soldSeats;
    const char* description;
    const char* images; // comma separated picture names; empty: no picture
};

// Ids are looked up by ferryProduct and stored in orders as productPublishInfoId, so changing an
// id stops existing orders from counting against that leg. Leg 107 has no whole-aircraft price,
// 108 no seat price, 106 starts sold out and 109 has no pictures.
const LegSpec kLegs[] = {
    {101, 1, 9, 2, "VQ8126", "09:30", "13:20", "3小时50分", "湾流G450", 180000, 15000, 12, 4,
     "空机调机回程，可售整机或散座，含机上餐食与酒水，免费托运行李 30 公斤。", "plane_g450,cabin1"},
    {102, 3, 1, 3, "VQ8208", "14:00", "16:10", "2小时10分", "庞巴迪挑战者605", 88000, 8800, 10, 2,
     "虹桥公务机楼出发，贵宾通道快速安检，落地首都机场公务机楼。", "plane_cl605,cabin1"},
    {103, 6, 7, 5, "VQ8352", "10:15", "12:40", "2小时25分", "豪客850XP", 68000, 9500, 8, 0,
     "宝安机场公务机楼出发，提供川味机餐，可携带宠物。", "plane_h850,cabin2"},
    {104, 8, 17, 6, "VQ8417", "08:45", "12:05", "3小时20分", "奖状XLS+", 72000, 10800, 7, 3,
     "杭州直飞丽江，避开经停，落地可安排古城专车接送。", "plane_xls,cabin1"},
    {105, 1, 21, 9, "VQ8590", "11:00", "15:40", "3小时40分", "湾流G550", 260000, 22000, 14, 6,
     "国际航段，需持有效护照与签证；价格含出入境地面服务费。", "plane_g550,cabin1,cabin2"},
    {106, 7, 9, 12, "VQ8633", "16:30", "19:10", "2小时40分", "湾流G450", 120000, 11000, 12, 12,
     "散座已售罄，可关注航段等待后续调机信息。", "plane_g450"},
    {107, 9, 6, 4, "VQ8705", "18:20", "20:35", "2小时15分", "奖状CJ4", -1, 6800, 6, 1,
     "仅售散座，三亚返深圳，含贵宾休息室。", "plane_xls,cabin2"},
    {108, 1, 8, 7, "VQ8762", "07:50", "09:55", "2小时05分", "湾流G650", 158000, -1, 13, 0,
     "仅整机出售，首都机场出发，可按需安排机上会议布置。", "plane_g550"},
    {109, 17, 3, 10, "VQ8810", "13:10", "17:00", "3小时50分", "挑战者350", 96000, 9200, 9, 0,
     "丽江飞上海虹桥，机型图片整理中。", ""},
};

const QString kUnit = QStringLiteral("¥");

QJsonObject legRecord(const LegSpec& s, const QDate& today)
{
    const QJsonObject from = airport(s.fromAptId);
    const QJsonObject to = airport(s.toAptId);
    QJsonArray images;
    // SkipEmptyParts makes an empty images string yield an empty imgList rather than one empty
    // name.
    for (const QString& name : QString::fromLatin1(s.images).split(QLatin1Char(','), Qt::SkipEmptyParts))
        images.append(imageRef(name));
    // A negative amount becomes JSON null, which addLegOrder reads as that purchase mode not being
    // offered; otherwise the amount is formatted by grouped.
    const auto price = [](double amount) { return amount < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(grouped(amount)); };
    return QJsonObject{
        {QStringLiteral("id"), s.id},
        {QStringLiteral("takeOffCity"), from.value(QStringLiteral("cityChnName"))},
        {QStringLiteral("destCity"), to.value(QStringLiteral("cityChnName"))},
        {QStringLiteral("takeOffApt"), from.value(QStringLiteral("chnName"))},
        {QStringLiteral("destApt"), to.value(QStringLiteral("chnName"))},
        {QStringLiteral("takeOffAptId"), s.fromAptId},
        {QStringLiteral("destAptId"), s.toAptId},
        {QStringLiteral("takeOffCountry"), from.value(QStringLiteral("countryChnName"))},
        {QStringLiteral("destCountry"), to.value(QStringLiteral("countryChnName"))},
        {QStringLiteral("fltNum"), QString::fromLatin1(s.fltNum)},
        {QStringLiteral("std"), today.addDays(s.daysAhead).toString(Qt::ISODate)},
        {QStringLiteral("stdTime"), QString::fromLatin1(s.departs)},
        {QStringLiteral("staTime"), QString::fromLatin1(s.arrives)},
        {QStringLiteral("flightDuration"), QString::fromUtf8(s.duration)},
        {QStringLiteral("planeMdl"), QString::fromUtf8(s.planeMdl)},
        {QStringLiteral("threeClusterDesc"), QString::fromUtf8(s.description)},
        {QStringLiteral("charterPrice"), price(s.charterPrice)},
        {QStringLiteral("basicPrice"), price(s.seatPrice)},
        {QStringLiteral("basicPriceUnitCode"), kUnit},
        {QStringLiteral("soldSeatCount"), s.soldSeats},
        {QStringLiteral("totalSeatCount"), s.totalSeats},
        {QStringLiteral("remainSeatCount"), s.totalSeats - s.soldSeats},
        {QStringLiteral("imgList"), images},
    };
}

// Seats taken by orders placed in the demo, per leg (cancelled orders give theirs back).
QHash<qint64, int> seatsOrdered(Db& db)
{
    QHash<qint64, int> taken;
    // Only ferry orders not in the cancelled state count, so cancelling an order frees its seats
    // at the next listing.
    const auto rows = db.rows("SELECT record FROM orders WHERE kind = ?1 AND state <> ?2",
                              {int(KindFerry), orders::cancelledState(KindFerry)});
    for (const DbRow& r : rows) {
        // The order record is stored as JSON text in the first column; passengers are summed per
        // productPublishInfoId, so several orders on one leg add up.
        const QJsonObject o = QJsonDocument::fromJson(r.first().toString().toUtf8()).object();
        taken[o.value(QStringLiteral("productPublishInfoId")).toInteger()] +=
            o.value(QStringLiteral("passengerCount")).toInt();
    }
    return taken;
}

QJsonObject withSales(QJsonObject leg, const QHash<qint64, int>& taken)
{
    // Example: leg 101 has 12 seats with 4 sold; with 3 seats ordered in the demo, sold becomes 7
    // and remainSeatCount 5. For leg 106 (12 of 12 sold) qMin keeps sold at 12, so remaining never
    // goes negative.
    const int total = leg.value(QStringLiteral("totalSeatCount")).toInt();
    const int sold = qMin(total, leg.value(QStringLiteral("soldSeatCount")).toInt()
                                     + taken.value(leg.value(QStringLiteral("id")).toInteger()));
    leg.insert(QStringLiteral("soldSeatCount"), sold);
    leg.insert(QStringLiteral("remainSeatCount"), total - sold);
    return leg;
}

Reply queryLegs(Call& c)
{
    const QHash<qint64, int> taken = seatsOrdered(c.db);
    QJsonArray list;
    // Sales are recomputed from the orders table on every query, so new orders and cancellations
    // show at once.
    for (const QJsonValue& v : ferryProducts(c.today))
        list.append(withSales(v.toObject(), taken));
    return ok(paged(list, c.page(), c.pageSize(200)));
}

Reply addLegOrder(Call& c)
{
    const QString contactName = c.text(QStringLiteral("contactName"));
    const QString contactPhone = c.text(QStringLiteral("contactCellPhone"));
    // Contact details are checked first, so a bad contact fails even for an unknown leg.
    if (const QString problem = contactProblem(contactName, contactPhone); !problem.isEmpty())
        return fail(problem);
    const QJsonObject found = ferryProduct(c.integer(QStringLiteral("productPublishInfoId")), c.today);
    if (found.isEmpty())
        return fail(QStringLiteral("该航段已下架"));
    // Availability includes earlier demo orders and is read under the service mutex that api
    // holds, so two orders cannot both take the last seat.
    const QJsonObject leg = withSales(found, seatsOrdered(c.db));
    const bool wholeAircraft = c.flag(QStringLiteral("isCharter"));
    const int total = leg.value(QStringLiteral("totalSeatCount")).toInt();
    const int remaining = leg.value(QStringLiteral("remainSeatCount")).toInt();
    int passengers = int(c.integer(QStringLiteral("passengerCount")));
    // A null price marks the mode as not offered: leg 107 cannot be bought whole and leg 108
    // cannot be bought by seat.
    if (wholeAircraft && leg.value(QStringLiteral("charterPrice")).isNull())
        return fail(QStringLiteral("该航段不提供整机购买"));
    if (!wholeAircraft && leg.value(QStringLiteral("basicPrice")).isNull())
        return fail(QStringLiteral("该航段仅整机出售"));
    if (wholeAircraft) {
        // A whole-aircraft purchase needs every seat still free, counting demo orders. Leg 101,
        // with 4 seats sold, is refused; leg 103 succeeds with passengers set to its 8 seats.
        if (remaining < total)
            return fail(QStringLiteral("该航段已有座位售出，无法整机购买"));
        passengers = total;
    } else if (passengers < 1) {
        return fail(QStringLiteral("请选择乘机人数"));
    } else if (passengers > remaining) {
        return fail(remaining == 0 ? QStringLiteral("该航段座位已售罄") : QStringLiteral("剩余座位不足"));
    }
    // The whole-aircraft price is charged once, while the seat price is multiplied by passengers;
    // two seats on leg 102 at 8800 come to 17600.
    const double price = wholeAircraft ? amountOf(leg.value(QStringLiteral("charterPrice")))
                                       : amountOf(leg.value(QStringLiteral("basicPrice"))) * passengers;

    QJsonObject record;
    // Copies the leg's display fields into the order, so the record carries its own route, times
    // and pictures.
    for (const char* key : {"takeOffCity", "destCity", "takeOffApt", "destApt", "takeOffCountry", "destCountry",
                            "fltNum", "std", "stdTime", "staTime", "flightDuration", "planeMdl", "imgList"})
        record.insert(QLatin1String(key), leg.value(QLatin1String(key)));
    // This id links the order back to its leg; seatsOrdered sums passengerCount by it.
    record.insert(QStringLiteral("productPublishInfoId"), leg.value(QStringLiteral("id")));
    record.insert(QStringLiteral("contactName"), contactName);
    record.insert(QStringLiteral("contactCellPhone"), contactPhone);
    record.insert(QStringLiteral("passengerCount"), passengers);
    record.insert(QStringLiteral("soldSeatCount"), 0);
    record.insert(QStringLiteral("isCharter"), wholeAircraft);
    record.insert(QStringLiteral("priceUnitCode"), kUnit);
    record.insert(QStringLiteral("orderPrice"), grouped(price));
    // Optional fields are stored as null when absent from the request, so every record has the
    // same keys.
    record.insert(QStringLiteral("paidAmount"), c.has(QStringLiteral("paidAmount"))
                                                    ? QJsonValue(grouped(c.number(QStringLiteral("paidAmount"))))
                                                    : QJsonValue(QJsonValue::Null));
    record.insert(QStringLiteral("remark"), c.has(QStringLiteral("remark")) ? QJsonValue(c.text(QStringLiteral("remark")))
                                                                            : QJsonValue(QJsonValue::Null));
    orders::NewOrder order;
    order.kind = KindFerry;
    order.record = record;
    // The route's Member access makes api reject calls with memberId 0 before this handler runs.
    return ok(orders::create(c.db, c.memberId, order, c.nowText()));
}

Reply followLeg(Call& c)
{
    const QJsonObject leg = ferryProduct(c.integer(QStringLiteral("productPublishInfoId")), c.today);
    if (leg.isEmpty())
        return fail(QStringLiteral("该航段已下架"));
    // Hands addCareLeg the leg's cities and airport ids rather than the leg id.
    addCareLeg(c.db, c.memberId, leg.value(QStringLiteral("takeOffCity")).toString(),
               leg.value(QStringLiteral("destCity")).toString(), leg.value(QStringLiteral("takeOffAptId")),
               leg.value(QStringLiteral("destAptId")), c.nowText());
    return ok();
}

} // namespace

// Rebuilds the whole catalog on each call with dates relative to today; leg 101, with daysAhead 2,
// departs two days after today.
QJsonArray ferryProducts(const QDate& today)
{
    QJsonArray list;
    for (const LegSpec& s : kLegs)
        list.append(legRecord(s, today));
    return list;
}

// Linear search over the fixed legs; an unknown id gives an empty object, which callers answer as
// a withdrawn leg.
QJsonObject ferryProduct(qint64 id, const QDate& today)
{
    for (const LegSpec& s : kLegs) {
        if (s.id == id)
            return legRecord(s, today);
    }
    return {};
}

void addFerry(Router& r)
{
    // Listing is public; ordering and following need a logged-in member, which api checks before
    // the handler runs.
    r.add(QStringLiteral("ferry/query_ferryproduct_list"), Access::Public, queryLegs);
    r.add(QStringLiteral("ferry/add_ferryOrder"), Access::Member, addLegOrder);
    r.add(QStringLiteral("ferry/add_ferry_carelegs"), Access::Member, followLeg);
}

} // namespace vqdemo
