// common/*: reference data anybody may read (airports, aircraft types, quotes, home data,
// regions) and the payments of experience orders.
#include "DemoCatalog.h"
#include "DemoDb.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

#include <QtMath>

#include <cmath>

namespace vqdemo {

namespace {

// hourRate in yuan; rangeKm limits the legs a type can fly without a stop.
const char* const kAircraftTypes = R"json([
 {"salesPlaneMdlId":18,"salesPlaneMdlName":"奖状XLS+","paxCapacity":"8座","maxPaxCapacity":8,"maxVoyage":"续航3,400公里","hourRate":32000,"rangeKm":3400},
 {"salesPlaneMdlId":21,"salesPlaneMdlName":"豪客850XP","paxCapacity":"8座","maxPaxCapacity":8,"maxVoyage":"续航4,800公里","hourRate":35000,"rangeKm":4800},
 {"salesPlaneMdlId":15,"salesPlaneMdlName":"庞巴迪挑战者605","paxCapacity":"12座","maxPaxCapacity":12,"maxVoyage":"续航7,400公里","hourRate":55000,"rangeKm":7400},
 {"salesPlaneMdlId":12,"salesPlaneMdlName":"湾流G450","paxCapacity":"14座","maxPaxCapacity":14,"maxVoyage":"续航7,800公里","hourRate":65000,"rangeKm":7800},
 {"salesPlaneMdlId":27,"salesPlaneMdlName":"达索猎鹰7X","paxCapacity":"14座","maxPaxCapacity":14,"maxVoyage":"续航11,000公里","hourRate":78000,"rangeKm":11000},
 {"salesPlaneMdlId":24,"salesPlaneMdlName":"湾流G550","paxCapacity":"16座","maxPaxCapacity":16,"maxVoyage":"续航12,500公里","hourRate":80000,"rangeKm":12500},
 {"salesPlaneMdlId":34,"salesPlaneMdlName":"庞巴迪环球6000","paxCapacity":"13座","maxPaxCapacity":13,"maxVoyage":null,"hourRate":85000,"rangeKm":11100},
 {"salesPlaneMdlId":31,"salesPlaneMdlName":"空客ACJ319","paxCapacity":"19座","maxPaxCapacity":19,"maxVoyage":"续航11,100公里","hourRate":120000,"rangeKm":11100}
])json";


// Currency symbol sent as quoteUnit in every quote entry, including entries whose quote stays
// null.
const QString kUnit = QStringLiteral("¥");

// Haversine great-circle distance on a sphere of radius 6371 km, from the lat and lon fields in
// degrees, where a missing field reads as 0. Example: two points on the equator 1 degree of
// longitude apart give h = sin²(0.5°) ≈ 7.6e-5, and 2·6371·asin(0.00873) ≈ 111 km.
double distanceKm(const QJsonObject& a, const QJsonObject& b)
{
    const double r = 6371.0;
    const double lat1 = qDegreesToRadians(a.value(QStringLiteral("lat")).toDouble());
    const double lat2 = qDegreesToRadians(b.value(QStringLiteral("lat")).toDouble());
    const double dLat = lat2 - lat1;
    const double dLon = qDegreesToRadians(b.value(QStringLiteral("lon")).toDouble() - a.value(QStringLiteral("lon")).toDouble());
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * r * std::asin(std::sqrt(h));
}

// Takes the airport by value, so removing the coordinates leaves the cached table untouched.
// Clients get airports without lat and lon, which distanceKm needs for quotes.
QJsonObject publicAirport(QJsonObject a)
{
    a.remove(QStringLiteral("lat"));
    a.remove(QStringLiteral("lon"));
    return a;
}

Reply queryAirports(Call& c)
{
    const QString keyword = c.text(QStringLiteral("keyword"));
    QJsonArray found;
    for (const QJsonValue& v : airports()) {
        const QJsonObject a = v.toObject();
        // An empty keyword matches every airport. The airport, city and country names match the
        // keyword anywhere in the text, ignoring case, but the code matches only as a prefix: "PE"
        // finds a code that starts with PE, not one that merely contains it.
        const bool match = keyword.isEmpty()
            || a.value(QStringLiteral("chnName")).toString().contains(keyword, Qt::CaseInsensitive)
            || a.value(QStringLiteral("cityChnName")).toString().contains(keyword, Qt::CaseInsensitive)
            || a.value(QStringLiteral("countryChnName")).toString().contains(keyword, Qt::CaseInsensitive)
            || a.value(QStringLiteral("code")).toString().startsWith(keyword, Qt::CaseInsensitive);
        if (match)
            found.append(publicAirport(a));
    }
    // Filtering runs over the whole table before paging, so pages count only matching airports.
    return ok(paged(found, c.page(), c.pageSize()));
}

Reply queryAircraftTypes(Call& c)
{
    QJsonArray list;
    for (const QJsonValue& v : aircraftTypes()) {
        QJsonObject t = v.toObject();
        // Rate and range stay on the server. The client's type list omits them, while quoteLegs
        // reads them from aircraftTypes().
        t.remove(QStringLiteral("hourRate"));
        t.remove(QStringLiteral("rangeKm"));
        list.append(t);
    }
    return ok(paged(list, c.page(), c.pageSize()));
}

// A reference quote: flight hours at cruise speed plus taxi time, at the type's hourly rate.
Reply quoteLegs(Call& c)
{
    const QJsonArray legs = c.body.value(QStringLiteral("legs")).toArray();
    // An empty or missing legs array fails before any type is looked at.
    if (legs.isEmpty())
        return fail(QStringLiteral("请至少填写一个航段"));
    QList<double> distances;
    for (const QJsonValue& v : legs) {
        const QJsonObject leg = v.toObject();
        const QJsonObject from = airport(qint64(amountOf(leg.value(QStringLiteral("takeOffAptId")))));
        const QJsonObject to = airport(qint64(amountOf(leg.value(QStringLiteral("destAptId")))));
        // All leg distances are computed before any type is priced. One leg whose takeoff or
        // destination id is not in the airport table fails the whole request.
        if (from.isEmpty() || to.isEmpty())
            return fail(QStringLiteral("航段信息不完整"));
        distances.append(distanceKm(from, to));
    }
    QJsonArray result;
    // Types come as a comma-separated id list with empty pieces skipped, so "12,,15," yields two
    // entries. Results keep the request's order, and a repeated id is quoted twice; no ids at all
    // returns an empty array.
    const QStringList ids = c.text(QStringLiteral("salesPlaneMdlIds")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& idText : ids) {
        const QJsonObject type = aircraftType(idText.trimmed().toLongLong());
        QJsonObject q{{QStringLiteral("salesPlaneMdlId"), idText.trimmed().toLongLong()},
                      {QStringLiteral("salesPlaneMdlName"), type.value(QStringLiteral("salesPlaneMdlName"))},
                      {QStringLiteral("quoteUnit"), kUnit},
                      {QStringLiteral("quote"), QJsonValue::Null}};
        // An unknown id, including non-numeric text that toLongLong turns into 0, still yields an
        // entry for that id, but its quote stays null.
        if (!type.isEmpty()) {
            double hours = 0;
            bool reachable = true;
            // A single leg longer than the type's rangeKm makes the whole route unreachable, since
            // no fuel stop is added, and the quote stays null.
            for (double km : distances) {
                reachable = reachable && km <= type.value(QStringLiteral("rangeKm")).toDouble();
                // Each leg bills cruise time at 800 km/h plus half an hour, with at least one
                // hour. Example: a 1,200 km leg gives 1.5 + 0.5 = 2 hours, and a 300 km leg gives
                // 0.875, which is raised to 1.
                hours += qMax(1.0, km / 800.0 + 0.5);
            }
            if (reachable) {
                // Rounds the total to the nearest thousand yuan. Example: 2.4 hours at 32000 is
                // 76800, which becomes 76.8 thousand, then 77, then 77000.
                const double amount = std::round(hours * type.value(QStringLiteral("hourRate")).toDouble() / 1000.0) * 1000.0;
                q.insert(QStringLiteral("quote"), grouped(amount));
            }
        }
        result.append(q);
    }
    // The quote list is returned whole, without paging.
    return ok(result);
}

Reply homeInfo(Call&)
{
    return ok(QStringLiteral("近期暂无特价航段，敬请关注，或致电 400-600-8888 定制行程"));
}

Reply dataVersions(Call&)
{
    // The application version (type 3) matches the shipped app, so nobody is asked to upgrade.
    const QJsonArray versions = jsonArray(R"json([
        {"type":1,"curVersion":"1.0.3"},{"type":2,"curVersion":"1.0.7"},{"type":3,"curVersion":"1.0.0"},
        {"type":4,"curVersion":"1.0.2"},{"type":5,"curVersion":"1.0.0"},{"type":6,"curVersion":"1.0.1"}])json");
    return ok(versions);
}

Reply homeIcons(Call&)
{
    const QStringList names{QStringLiteral("icon_charter"), QStringLiteral("icon_ferry"), QStringLiteral("icon_manage"),
                            QStringLiteral("icon_hourcard"), QStringLiteral("icon_trading"), QStringLiteral("icon_timeshare"),
                            QStringLiteral("icon_experience"), QStringLiteral("logo"), QStringLiteral("launch"),
                            QStringLiteral("icon_mall"), QStringLiteral("icon_sailing")};
    QJsonArray icons;
    // Icon types are numbered from 1 in the order of names, so inserting a name in the middle
    // changes the type of every later icon.
    for (int i = 0; i < names.size(); ++i)
        icons.append(QJsonObject{{QStringLiteral("type"), i + 1}, {QStringLiteral("imgURL"), imageRef(names.at(i))}});
    return ok(icons);
}

Reply queryActivities(Call& c)
{
    QJsonArray list;
    for (const QJsonValue& v : activities()) {
        QJsonObject a = v.toObject();
        // The long detail text is dropped from list entries. The order is that of activities(),
        // whose computed start dates put the newest first.
        a.remove(QStringLiteral("detail"));
        list.append(a);
    }
    return ok(paged(list, c.page(), c.pageSize()));
}

Reply checkIntegral(Call& c)
{
    // Sums every points row of the calling member; with no rows, COALESCE yields 0 instead of
    // NULL. isAvailable is always 1, and productType only echoes the request.
    const qint64 points = c.db.scalar("SELECT COALESCE(SUM(integral), 0) FROM points WHERE member_id = ?1", {c.memberId});
    return ok(QJsonObject{{QStringLiteral("productType"), c.integer(QStringLiteral("productType"))},
                          {QStringLiteral("isAvailable"), 1},
                          {QStringLiteral("integralCount"), points}});
}

int orderKindOf(const Call& c, const QString& key)
{
    // Kind 0 means the experience product, as the client sends it.
    const qint64 k = c.integer(key, 0);
    // A missing key also reads as 0 and so selects KindExperience. Any other number passes through
    // unchecked as an order kind.
    return k == 0 ? int(KindExperience) : int(k);
}

Reply paymentList(Call& c)
{
    const qint64 id = c.integer(QStringLiteral("id"));
    const auto order = orders::find(c.db, c.memberId, id, orderKindOf(c, QStringLiteral("type")));
    // Unlike checkPayment, a missing order is an error here.
    if (!order)
        return fail(QStringLiteral("订单不存在"));
    QJsonArray list;
    const auto rows = c.db.rows("SELECT amount, unit_code, payment_type, payment_method, payment_date"
                                " FROM payments WHERE order_id = ?1 ORDER BY id DESC",
                                {id});
    for (const DbRow& r : rows) {
        list.append(QJsonObject{{QStringLiteral("paymentAmount"), grouped(r.at(0).toDouble())},
                                {QStringLiteral("paymentAmountUnitCode"), r.at(1).toString()},
                                {QStringLiteral("paymentType"), r.at(2).toInt()},
                                {QStringLiteral("paymentMethod"), r.at(3).toInt()},
                                {QStringLiteral("paymentDate"), r.at(4).toString()}});
    }
    const double price = amountOf(order->value(QStringLiteral("orderPrice")));
    // An order without payments sends list as null, not as an empty array. paymentState compares
    // the stored paid total with the order price.
    return ok(QJsonObject{{QStringLiteral("list"), list.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(list)},
                          {QStringLiteral("paymentState"), orders::paymentState(orders::paidTotal(c.db, id), price)}});
}

// May this order be paid now: open, not fully paid, and the product still has shares.
Reply checkPayment(Call& c)
{
    const qint64 id = c.integer(QStringLiteral("id"));
    const auto order = orders::find(c.db, c.memberId, id, orderKindOf(c, QStringLiteral("type")));
    // A missing order answers 0, meaning it cannot be paid now, instead of an error.
    if (!order)
        return ok(0);
    const int state = order->value(QStringLiteral("state")).toInt();
    const double price = amountOf(order->value(QStringLiteral("orderPrice")));
    // Only states 10 and 20 count as open here; every other state blocks payment.
    const bool open = state == 10 || state == 20;
    // The 0.005 slack absorbs floating-point sums. Example: 999.996 paid against a price of 1000
    // counts as fully paid.
    const bool owing = orders::paidTotal(c.db, id) + 0.005 < price;
    return ok(open && owing ? 1 : 0);
}

Reply addPayment(Call& c)
{
    const qint64 id = c.integer(QStringLiteral("id"));
    // The kind is read from orderType here, whereas paymentList and checkPayment read it from
    // type.
    const int kind = orderKindOf(c, QStringLiteral("orderType"));
    const auto order = orders::find(c.db, c.memberId, id, kind);
    if (!order)
        return fail(QStringLiteral("订单不存在"));
    const int state = order->value(QStringLiteral("state")).toInt();
    // Only the kind's cancelled state is refused; any other state, including a fully paid one,
    // reaches the amount checks.
    if (state == orders::cancelledState(kind))
        return fail(QStringLiteral("订单已取消，无法支付"));
    const double amount = c.number(QStringLiteral("paymentAmount"));
    const double price = amountOf(order->value(QStringLiteral("orderPrice")));
    const double owed = price - orders::paidTotal(c.db, id);
    if (amount <= 0)
        return fail(QStringLiteral("支付金额不正确"));
    // The amount must be positive and at most the outstanding sum plus half a cent. Example: a
    // price of 1000 with 400 paid accepts up to 600.005 and refuses 600.01.
    if (amount > owed + 0.005)
        return fail(QStringLiteral("支付金额超过待付金额"));

    const int paymentType = int(c.integer(QStringLiteral("paymentType"), 1));
    const int method = int(c.integer(QStringLiteral("paymentMethod"), 50));
    // The insert and the state change share one transaction. The paid total read after the insert
    // therefore includes the new payment, and an exception in either step rolls both back.
    c.db.transaction([&] {
        c.db.insert("INSERT INTO payments(order_id, amount, unit_code, payment_type, payment_method, payment_man,"
                    " payment_account, remark, payment_date) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                    {id, amount, QStringLiteral("RMB"), paymentType, method, c.text(QStringLiteral("paymentMan")),
                     c.text(QStringLiteral("paymentAccount")), c.text(QStringLiteral("remark")), c.nowText()});
        const bool paidUp = orders::paidTotal(c.db, id) + 0.005 >= price;
        // A fully paid experience order is concluded and may be evaluated.
        if (paidUp)
            orders::setState(c.db, id, orders::concludedState(kind), false, false, 1);
        else
            orders::setState(c.db, id, 20, true, false, 0);
    });
    // paymentState is recomputed after the commit from the stored payments, so it reflects this
    // payment.
    return ok(QJsonObject{{QStringLiteral("id"), id},
                          {QStringLiteral("paymentState"),
                           orders::paymentState(orders::paidTotal(c.db, id), price)}});
}

} // namespace

QJsonArray airports()
{
    // Function-local statics parse each JSON table once, on first use, and every call returns the
    // cached array by value.
    static const QJsonArray list = jsonArray(airportTable());
    return list;
}

QJsonObject airport(qint64 id)
{
    return findById(airports(), id);
}

QJsonArray aircraftTypes()
{
    static const QJsonArray list = jsonArray(kAircraftTypes);
    return list;
}

QJsonObject aircraftType(qint64 salesPlaneMdlId)
{
    // Types are matched on salesPlaneMdlId. Callers here test the result with isEmpty() to detect
    // an unknown id.
    return findById(aircraftTypes(), salesPlaneMdlId, QStringLiteral("salesPlaneMdlId"));
}

QJsonArray activities()
{
    static const QJsonArray list = jsonArray(R"json([
 {"id":4,"activityName":"冬季滑雪包机季","activityShortDesc":"哈尔滨、崇礼、北海道滑雪胜地包机九折起，含地面接送。",
  "activityURL":"demo-page:/docs/activity/4","imgURL":"demo-img:act4","homeImgURL":"demo-img:banner4","startDate":"",
  "detail":"活动期间预订滑雪目的地包机，享受报价九折优惠，并赠送往返机场专车接送。"},
 {"id":3,"activityName":"航空嘉年华开放日","activityShortDesc":"走进公务机楼，近距离参观湾流G550与挑战者605。",
  "activityURL":"demo-page:/docs/activity/3","imgURL":"demo-img:act3","homeImgURL":"demo-img:banner3","startDate":"",
  "detail":"每周六上午在首都机场公务机楼举办，会员可携一位家人参加，现场提供飞行员讲解。"},
 {"id":2,"activityName":"新会员专享礼遇","activityShortDesc":"注册即送包机优惠券与 500 积分，首单再享专属管家服务。",
  "activityURL":"demo-page:/docs/activity/2","imgURL":"demo-img:act2","homeImgURL":"demo-img:banner2","startDate":"",
  "detail":"新注册会员自动获得包机优惠券一张，积分可在商城抵扣现金使用。"},
 {"id":1,"activityName":"夏日海岛公务机之旅","activityShortDesc":"三亚、普吉、巴厘岛海岛航线特价航段限时开放。",
  "activityURL":"demo-page:/docs/activity/1","imgURL":"demo-img:act1","homeImgURL":"demo-img:banner1","startDate":"",
  "detail":"精选海岛航线特价航段座位低至五折，整机预订另享香槟礼遇。"}
])json");
    // Start dates follow the calendar so the list never looks stale.
    QJsonArray dated;
    const QDate today = QDate::currentDate();
    // Entries get start dates 3, 20, 37 and 54 days before today, in list order, so the first
    // entry is the newest. The dates are recomputed on every call, so they move forward with the
    // calendar.
    int back = 3;
    for (const QJsonValue& v : list) {
        QJsonObject a = v.toObject();
        a.insert(QStringLiteral("startDate"), today.addDays(-back).toString(Qt::ISODate));
        back += 17;
        dated.append(a);
    }
    return dated;
}


QString imageRef(const QString& name)
{
    return QStringLiteral("demo-img:") + name;
}

void addCommon(Router& r)
{
    // The four Access::Member routes are exactly the handlers that read c.memberId. The Public
    // routes serve fixed or computed data only.
    r.add(QStringLiteral("common/query_apt_list"), Access::Public, queryAirports);
    r.add(QStringLiteral("common/query_salesplanemdl_list"), Access::Public, queryAircraftTypes);
    r.add(QStringLiteral("common/query_legsquote"), Access::Public, quoteLegs);
    r.add(QStringLiteral("common/query_homeinfo"), Access::Public, homeInfo);
    r.add(QStringLiteral("common/query_bizdatacurversion"), Access::Public, dataVersions);
    r.add(QStringLiteral("common/query_homeicon_list"), Access::Public, homeIcons);
    r.add(QStringLiteral("common/query_activityinfo"), Access::Public, queryActivities);
    r.add(QStringLiteral("common/check_integral"), Access::Member, checkIntegral);
    r.add(QStringLiteral("common/query_orderpaymentdetail_list"), Access::Member, paymentList);
    r.add(QStringLiteral("common/check_orderpayment"), Access::Member, checkPayment);
    r.add(QStringLiteral("common/add_orderpaymentdetail"), Access::Member, addPayment);
}

} // namespace vqdemo
