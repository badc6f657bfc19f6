// charter/*: charter requests, following their legs, and confirming a quoted price.
#include "DemoCatalog.h"
#include "DemoDb.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

namespace vqdemo {

namespace {

// The currency symbol written into each quote as quoteAmountUnitCode and into the order record as
// currencyUnitCode.
const QString kUnit = QStringLiteral("¥");

// A coupon of this member that can be used today, or an empty row.
std::optional<DbRow> usableCoupon(Call& c, qint64 couponId)
{
    // ISO text, so comparing it with exp_date and eff_date as strings orders them by date,
    // provided the table stores them in the same yyyy-MM-dd form.
    const QString today = c.today.toString(Qt::ISODate);
    // A coupon qualifies only when it belongs to the caller and is not already used (use_state 20,
    // which both handlers below set). Its exp_date must not be before today, with an exp_date of
    // today still passing, and its eff_date must be absent or already reached. Callers read id
    // from column 0 and name from column 1.
    return c.db.row("SELECT id, name, discount_rate, discount_amount FROM coupons WHERE id = ?1 AND member_id = ?2"
                    " AND use_state <> 20 AND exp_date >= ?3 AND (eff_date IS NULL OR eff_date <= ?3)",
                    {couponId, c.memberId, today});
}

// Checks contact, legs, quoted models and coupon in that order and returns the first problem
// found. Nothing is written until every check has passed.
Reply addCharterOrder(Call& c)
{
    const QString contactName = c.text(QStringLiteral("contactName"));
    const QString contactPhone = c.text(QStringLiteral("contactCellPhone"));
    if (const QString problem = contactProblem(contactName, contactPhone); !problem.isEmpty())
        return fail(problem);

    const QJsonArray legs = c.body.value(QStringLiteral("legsList")).toArray();
    if (legs.isEmpty())
        return fail(QStringLiteral("请至少填写一个航段"));
    QJsonArray details;
    QJsonArray orderDetails;
    QStringList route;
    for (const QJsonValue& v : legs) {
        const QJsonObject leg = v.toObject();
        // Airport ids go through amountOf and are cut to an integer. An id that matches no airport
        // gives an empty object and fails the whole request.
        const QJsonObject from = airport(qint64(amountOf(leg.value(QStringLiteral("takeOffAptId")))));
        const QJsonObject to = airport(qint64(amountOf(leg.value(QStringLiteral("destAptId")))));
        if (from.isEmpty() || to.isEmpty())
            return fail(QStringLiteral("请选择起降机场"));
        const QString date = leg.value(QStringLiteral("takeOffDate")).toString();
        if (!QDate::fromString(date, Qt::ISODate).isValid())
            return fail(QStringLiteral("请选择起飞时间"));
        const int pax = int(amountOf(leg.value(QStringLiteral("passengerCount"))));
        if (pax < 1 || pax > 50)
            return fail(QStringLiteral("请选择乘机人数"));
        const QString time = leg.value(QStringLiteral("takeOffTime")).toString();
        const QString fromCity = from.value(QStringLiteral("cityChnName")).toString();
        const QString toCity = to.value(QStringLiteral("cityChnName")).toString();
        // Where legs join, each city is named once. A→B then B→C gives A—B—C, while A→B then D→A
        // gives A—B—D—A.
        if (route.isEmpty() || route.constLast() != fromCity)
            route.append(fromCity);
        route.append(toCity);
        details.append(QJsonObject{{QStringLiteral("takeOffApt"), from.value(QStringLiteral("chnName"))},
                                   {QStringLiteral("destApt"), to.value(QStringLiteral("chnName"))},
                                   {QStringLiteral("takeOffCity"), fromCity},
                                   {QStringLiteral("destCity"), toCity},
                                   {QStringLiteral("takeoffAptId"), from.value(QStringLiteral("id"))},
                                   {QStringLiteral("destAptId"), to.value(QStringLiteral("id"))}});
        // In this copy the date and time are joined with one space, or the date stands alone when
        // takeOffTime is empty.
        orderDetails.append(QJsonObject{
            {QStringLiteral("takeOffCity"), fromCity},
            {QStringLiteral("destCity"), toCity},
            {QStringLiteral("takeOffDate"), time.isEmpty() ? date : date + QLatin1Char(' ') + time},
            {QStringLiteral("takeOffApt"), from.value(QStringLiteral("chnName"))},
            {QStringLiteral("takeOffCountry"), from.value(QStringLiteral("countryChnName"))},
            {QStringLiteral("destApt"), to.value(QStringLiteral("chnName"))},
            {QStringLiteral("destCountry"), to.value(QStringLiteral("countryChnName"))},
            {QStringLiteral("passengerCount"), pax}});
    }

    QJsonArray quotes;
    for (const QJsonValue& v : c.body.value(QStringLiteral("salesPlaneMdlList")).toArray()) {
        const QJsonObject chosen = v.toObject();
        const QJsonObject type = aircraftType(qint64(amountOf(chosen.value(QStringLiteral("salesPlaneMdlId")))));
        if (type.isEmpty())
            return fail(QStringLiteral("所选机型不存在"));
        // A missing or null quoteAmount is stored as the string "0". Any other value goes through
        // amountOf and then grouped.
        const QJsonValue amount = chosen.value(QStringLiteral("quoteAmount"));
        quotes.append(QJsonObject{
            {QStringLiteral("planeMdl"), type.value(QStringLiteral("salesPlaneMdlName"))},
            {QStringLiteral("quoteAmount"), amount.isUndefined() || amount.isNull() ? QJsonValue(QStringLiteral("0"))
                                                                                      : QJsonValue(grouped(amountOf(amount)))},
            {QStringLiteral("quoteAmountUnitCode"), kUnit}});
    }
    // An empty or absent salesPlaneMdlList is rejected, but only after every leg has passed its
    // checks.
    if (quotes.isEmpty())
        return fail(QStringLiteral("请选择机型"));

    QJsonValue couponId = QJsonValue::Null;
    QJsonValue couponName = QJsonValue::Null;
    // couponDetailId is optional. When it is present but the coupon is unusable, the order is
    // refused rather than placed without the coupon.
    if (c.has(QStringLiteral("couponDetailId"))) {
        const auto coupon = usableCoupon(c, c.integer(QStringLiteral("couponDetailId")));
        if (!coupon)
            return fail(QStringLiteral("优惠券不可用"));
        couponId = coupon->at(0).toLongLong();
        couponName = coupon->at(1).toString();
    }

    orders::NewOrder order;
    order.kind = KindCharter;
    // New charter orders start in state 10. confirmCharterOrder later moves them to 17.
    order.state = 10;
    // The price fields stay null here and are filled in by confirmCharterOrder. legs holds the
    // joined route, and startDate holds the first leg's takeOffDate as it was sent.
    order.record = QJsonObject{
        {QStringLiteral("contactName"), contactName},
        {QStringLiteral("contactCellPhone"), contactPhone},
        {QStringLiteral("legs"), route.join(QStringLiteral("—"))},
        {QStringLiteral("startDate"), legs.first().toObject().value(QStringLiteral("takeOffDate"))},
        {QStringLiteral("details"), details},
        {QStringLiteral("orderDetailList"), orderDetails},
        {QStringLiteral("salesPlaneMdlList"), quotes},
        {QStringLiteral("couponDetailId"), couponId},
        {QStringLiteral("couponName"), couponName},
        {QStringLiteral("currencyUnitId"), 1},
        {QStringLiteral("currencyUnitCode"), kUnit},
        {QStringLiteral("confirmPlaneMdl"), QJsonValue::Null},
        {QStringLiteral("discountAmount"), QJsonValue::Null},
        {QStringLiteral("transactionAmount"), QJsonValue::Null},
        {QStringLiteral("remark"), c.has(QStringLiteral("remark")) ? QJsonValue(c.text(QStringLiteral("remark")))
                                                                   : QJsonValue(QJsonValue::Null)},
    };
    qint64 id = 0;
    // The order and the coupon update run inside one c.db.transaction, so the coupon is marked
    // used in the same step that creates the order taking it.
    c.db.transaction([&] {
        id = orders::create(c.db, c.memberId, order, c.nowText());
        if (!couponId.isNull())
            c.db.exec("UPDATE coupons SET use_state = 20 WHERE id = ?1", {couponId.toInteger()});
    });
    return ok(id);
}

Reply followCharterLegs(Call& c)
{
    // Legs with an unknown airport are skipped rather than rejected.
    const QJsonArray legs = c.body.value(QStringLiteral("carelegsList")).toArray();
    int followed = 0;
    c.db.transaction([&] {
        for (const QJsonValue& v : legs) {
            const QJsonObject leg = v.toObject();
            const QJsonObject from = airport(qint64(amountOf(leg.value(QStringLiteral("takeOffAptId")))));
            const QJsonObject to = airport(qint64(amountOf(leg.value(QStringLiteral("destAptId")))));
            if (from.isEmpty() || to.isEmpty())
                continue;
            addCareLeg(c.db, c.memberId, from.value(QStringLiteral("cityChnName")).toString(),
                       to.value(QStringLiteral("cityChnName")).toString(), from.value(QStringLiteral("id")),
                       to.value(QStringLiteral("id")), c.nowText());
            ++followed;
        }
    });
    // Fails when no leg was followed, which includes an empty list. The check comes after the
    // transaction, and in that case nothing was written.
    if (followed == 0)
        return fail(QStringLiteral("请先选择起降机场"));
    return ok();
}

// The member accepts the operator's price, optionally with a coupon.
Reply confirmCharterOrder(Call& c)
{
    const qint64 id = c.integer(QStringLiteral("id"));
    // Looked up by id, member and kind, so another member's order or an order of another kind
    // reads as missing.
    auto order = orders::find(c.db, c.memberId, id, KindCharter);
    if (!order)
        return fail(QStringLiteral("订单不存在"));
    if (order->value(QStringLiteral("isCanConfirm")).toInt() != 1)
        return fail(QStringLiteral("该订单当前无需确认"));
    // -1 is the fallback value, so a missing amount fails just like zero or a negative amount.
    const double amount = c.number(QStringLiteral("transactionAmount"), -1);
    if (amount <= 0)
        return fail(QStringLiteral("成交金额不正确"));

    QJsonObject record = *order;
    std::optional<DbRow> coupon;
    if (c.has(QStringLiteral("couponDetailId"))) {
        const qint64 couponId = c.integer(QStringLiteral("couponDetailId"));
        // A coupon equal to the one already on the order is kept without a new check. That coupon
        // was marked used when the order was placed, so usableCoupon would now refuse it.
        if (couponId != record.value(QStringLiteral("couponDetailId")).toInteger()) {
            coupon = usableCoupon(c, couponId);
            if (!coupon)
                return fail(QStringLiteral("优惠券不可用"));
            record.insert(QStringLiteral("couponDetailId"), couponId);
            record.insert(QStringLiteral("couponName"), coupon->at(1).toString());
        }
    }
    record.insert(QStringLiteral("transactionAmount"), grouped(amount));
    // The record, state 17 and the coupon's use are written together. The record saved is the copy
    // holding the new amount and any new coupon.
    c.db.transaction([&] {
        orders::saveRecord(c.db, id, record);
        orders::setState(c.db, id, 17, true, false, 0);
        if (coupon)
            c.db.exec("UPDATE coupons SET use_state = 20 WHERE id = ?1", {coupon->at(0).toLongLong()});
    });
    return ok(id);
}

} // namespace

// Registers the three charter routes, each one under Access::Member.
void addCharter(Router& r)
{
    r.add(QStringLiteral("charter/add_charterorder"), Access::Member, addCharterOrder);
    r.add(QStringLiteral("charter/add_charter_carelegs"), Access::Member, followCharterLegs);
    r.add(QStringLiteral("charter/confirm_charterorder"), Access::Member, confirmCharterOrder);
}

} // namespace vqdemo
