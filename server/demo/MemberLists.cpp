// member/*: the member's own lists: coupons, points, messages, followed legs, feedback, addresses.
#include "DemoCatalog.h"
#include "DemoDb.h"
#include "DemoRouter.h"

namespace vqdemo {

namespace {

QJsonValue textOrNull(const QVariant& v)
{
    // Only SQL NULL becomes JSON null. An empty string is returned as "", unlike the profile
    // version in MemberAccount.cpp.
    return v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(v.toString());
}

Reply coupons(Call& c)
{
    // The type defaults to 1. Type 1 gives current coupons (not used, not expired, possibly not
    // yet effective), type 2 gives used or expired ones, type 3 gives those usable for an order,
    // and any other type lists them all.
    const qint64 type = c.integer(QStringLiteral("type"), 1);
    const QString today = c.today.toString(Qt::ISODate);
    const auto rows = c.db.rows("SELECT id, name, eff_date, exp_date, use_state, discount_rate, discount_amount,"
                                " min_use_amount, unit_code, coupon_type FROM coupons WHERE member_id = ?1"
                                " ORDER BY exp_date, id",
                                {c.memberId});
    QJsonArray list;
    for (const DbRow& r : rows) {
        // use_state 20 marks a used coupon.
        const bool used = r.at(4).toInt() == 20;
        // The dates are ISO text, so a coupon that expires today still counts as unexpired.
        const bool expired = r.at(3).toString() < today;
        // Valid also requires the effective date to have been reached. Only type 3 uses this.
        const bool valid = !used && !expired && r.at(2).toString() <= today;
        if (type == 1 && (used || expired))
            continue;
        if (type == 2 && !(used || expired))
            continue;
        // The coupon already attached to the order stays in its list.
        const bool attached = type == 3 && c.has(QStringLiteral("couponDetailId"))
            && r.at(0).toLongLong() == c.integer(QStringLiteral("couponDetailId"));
        if (type == 3 && !attached) {
            // Usable for this order: valid now, of the asked kind, and the amount reaches the minimum.
            if (!valid)
                continue;
            // Keeps only coupons whose coupon_type equals the requested couponType.
            if (c.has(QStringLiteral("couponType")) && r.at(9).toLongLong() != c.integer(QStringLiteral("couponType")))
                continue;
            // When currencyUnitId is sent, any value other than 1 leaves only the attached coupon.
            if (c.has(QStringLiteral("currencyUnitId")) && c.integer(QStringLiteral("currencyUnitId")) != 1)
                continue;
            // minUseAmount is the order amount. A coupon is dropped when its own minimum is
            // higher: a minimum of 50,000 against an order of 30,000 is skipped.
            if (c.has(QStringLiteral("minUseAmount"))
                && amountOf(QJsonValue(r.at(7).toString())) > c.number(QStringLiteral("minUseAmount")))
                continue;
        }
        // coupon_type is used for filtering but is not part of the reply.
        list.append(QJsonObject{{QStringLiteral("id"), r.at(0).toLongLong()},
                                {QStringLiteral("name"), r.at(1).toString()},
                                {QStringLiteral("effDate"), textOrNull(r.at(2))},
                                {QStringLiteral("expDate"), r.at(3).toString()},
                                {QStringLiteral("useState"), r.at(4).toInt()},
                                {QStringLiteral("discountRate"), textOrNull(r.at(5))},
                                {QStringLiteral("discountAmount"), textOrNull(r.at(6))},
                                {QStringLiteral("minUseAmount"), textOrNull(r.at(7))},
                                {QStringLiteral("unitCode"), r.at(8).toString()}});
    }
    // Paging is applied after filtering, so page counts reflect the filtered list.
    return ok(paged(list, c.page(), c.pageSize()));
}

qint64 pointsOf(Db& db, qint64 memberId)
{
    // Spends are stored as negative rows, so this sum is the balance. It is 0 when there are no
    // rows.
    return db.scalar("SELECT COALESCE(SUM(integral), 0) FROM points WHERE member_id = ?1", {memberId});
}

Reply points(Call& c)
{
    const auto rows = c.db.rows("SELECT remark, integral, integral_date FROM points WHERE member_id = ?1"
                                " ORDER BY integral_date DESC, id DESC",
                                {c.memberId});
    QJsonArray list;
    for (const DbRow& r : rows) {
        list.append(QJsonObject{{QStringLiteral("remark"), r.at(0).toString()},
                                {QStringLiteral("integral"), r.at(1).toLongLong()},
                                {QStringLiteral("integralDate"), r.at(2).toString()}});
    }
    // The list is paged, but integralCount is the balance over all rows.
    QJsonObject result = paged(list, c.page(), c.pageSize());
    result.insert(QStringLiteral("integralCount"), pointsOf(c.db, c.memberId));
    return ok(result);
}

// type 1 earns points for an order, type 2 spends them.
Reply updatePoints(Call& c)
{
    const qint64 type = c.integer(QStringLiteral("type"));
    const qint64 amount = c.integer(QStringLiteral("integral"));
    // The amount must be positive. The type alone chooses whether it is earned or spent.
    if ((type != 1 && type != 2) || amount <= 0)
        return fail(QStringLiteral("积分变动不正确"));
    // A spend may not exceed the balance. With 500 points, spending 200 passes and leaves 300,
    // while spending 600 fails.
    if (type == 2 && amount > pointsOf(c.db, c.memberId))
        return fail(QStringLiteral("积分不足"));
    // orderId appears only in the remark text.
    const QString remark = type == 1 ? QStringLiteral("订单奖励积分（订单%1）").arg(c.integer(QStringLiteral("orderId")))
                                     : QStringLiteral("订单抵扣积分（订单%1）").arg(c.integer(QStringLiteral("orderId")));
    c.db.exec("INSERT INTO points(member_id, remark, integral, integral_date) VALUES (?1, ?2, ?3, ?4)",
              {c.memberId, remark, type == 1 ? amount : -amount, c.nowText()});
    // The reply carries the balance after the change.
    return ok(QJsonObject{{QStringLiteral("integralCount"), pointsOf(c.db, c.memberId)}});
}

Reply messages(Call& c)
{
    // Newest first by publish date. For equal dates the higher id comes first.
    const auto rows = c.db.rows("SELECT id, content, publish_date FROM messages WHERE member_id = ?1"
                                " ORDER BY publish_date DESC, id DESC",
                                {c.memberId});
    QJsonArray list;
    for (const DbRow& r : rows) {
        list.append(QJsonObject{{QStringLiteral("id"), r.at(0).toLongLong()},
                                {QStringLiteral("content"), r.at(1).toString()},
                                {QStringLiteral("publishDate"), r.at(2).toString()}});
    }
    return ok(paged(list, c.page(), c.pageSize()));
}

Reply careLegs(Call& c)
{
    // Newest follow first. The created time is returned as careDate.
    const auto rows = c.db.rows("SELECT id, take_off_city, dest_city, take_off_apt_id, dest_apt_id, created"
                                " FROM care_legs WHERE member_id = ?1 ORDER BY id DESC",
                                {c.memberId});
    QJsonArray list;
    for (const DbRow& r : rows) {
        list.append(QJsonObject{{QStringLiteral("id"), r.at(0).toLongLong()},
                                {QStringLiteral("takeOffCity"), r.at(1).toString()},
                                {QStringLiteral("destCity"), r.at(2).toString()},
                                {QStringLiteral("takeOffAptId"), r.at(3).toLongLong()},
                                {QStringLiteral("destAptId"), r.at(4).toLongLong()},
                                {QStringLiteral("careDate"), r.at(5).toString()}});
    }
    return ok(paged(list, c.page(), c.pageSize()));
}

Reply deleteCareLeg(Call& c)
{
    const qint64 id = c.integer(QStringLiteral("id"));
    // The row must exist and belong to the caller. Otherwise the reply says the leg is already
    // unfollowed instead of deleting nothing silently.
    if (c.db.scalar("SELECT COUNT(*) FROM care_legs WHERE id = ?1 AND member_id = ?2", {id, c.memberId}) == 0)
        return fail(QStringLiteral("该航段已取消关注"));
    // member_id in the WHERE clause keeps the delete to the caller's own rows.
    c.db.exec("DELETE FROM care_legs WHERE id = ?1 AND member_id = ?2", {id, c.memberId});
    return ok();
}

Reply feedback(Call& c)
{
    const QString content = c.text(QStringLiteral("content"));
    // The feedback must be 1 to 500 UTF-16 units long.
    if (content.isEmpty())
        return fail(QStringLiteral("请输入反馈内容"));
    if (content.size() > 500)
        return fail(QStringLiteral("反馈内容不能超过500字"));
    c.db.exec("INSERT INTO feedback(member_id, content, created) VALUES (?1, ?2, ?3)", {c.memberId, content, c.nowText()});
    return ok();
}

// onlyId 0 returns every address. Any other id returns that one address, or an empty list if the
// member has none with that id.
QJsonArray addressList(Call& c, qint64 onlyId)
{
    // The default address comes first, then the rest in id order.
    const auto rows = c.db.rows("SELECT id, province_id, city_id, county_id, detail_address, contact_name,"
                                " contact_cell_phone, is_default FROM addresses WHERE member_id = ?1"
                                " ORDER BY is_default DESC, id",
                                {c.memberId});
    QJsonArray list;
    for (const DbRow& r : rows) {
        if (onlyId != 0 && r.at(0).toLongLong() != onlyId)
            continue;
        const qint64 p = r.at(1).toLongLong();
        const qint64 ci = r.at(2).toLongLong();
        const qint64 co = r.at(3).toLongLong();
        list.append(QJsonObject{{QStringLiteral("id"), r.at(0).toLongLong()},
                                {QStringLiteral("provinceId"), p},
                                {QStringLiteral("provinceName"), regionName(p)},
                                {QStringLiteral("cityId"), ci},
                                {QStringLiteral("cityName"), regionName(ci)},
                                {QStringLiteral("countyId"), co},
                                {QStringLiteral("countyName"), regionName(co)},
                                {QStringLiteral("detailAddress"), r.at(4).toString()},
                                {QStringLiteral("contactName"), r.at(5).toString()},
                                {QStringLiteral("contactCellPhone"), r.at(6).toString()},
                                {QStringLiteral("isDefault"), r.at(7).toInt() != 0}});
    }
    return list;
}

Reply queryAddress(Call& c)
{
    // The id from the request is passed on, so an id of 0 lists every address.
    return ok(addressList(c, c.integer(QStringLiteral("id"))));
}

// type 1 adds, 2 changes, 3 removes an address; the answer is the member's list afterwards.
Reply updateAddress(Call& c)
{
    const qint64 type = c.integer(QStringLiteral("type"));
    const qint64 id = c.integer(QStringLiteral("id"));
    if (type < 1 || type > 3)
        return fail(QStringLiteral("操作类型不正确"));
    // Types 2 and 3 need an address of the caller's with this id. Type 1 ignores id.
    if (type != 1
        && c.db.scalar("SELECT COUNT(*) FROM addresses WHERE id = ?1 AND member_id = ?2", {id, c.memberId}) == 0)
        return fail(QStringLiteral("地址不存在"));
    if (type == 3) {
        c.db.exec("DELETE FROM addresses WHERE id = ?1 AND member_id = ?2", {id, c.memberId});
        // The reply is the full list after the delete.
        return ok(addressList(c, 0));
    }

    const qint64 province = c.integer(QStringLiteral("provinceId"));
    const qint64 city = c.integer(QStringLiteral("cityId"));
    const qint64 county = c.integer(QStringLiteral("countyId"));
    const QString detail = c.text(QStringLiteral("detailAddress"));
    const QString name = c.text(QStringLiteral("contactName"));
    const QString phone = c.text(QStringLiteral("contactCellPhone"));
    // Each region id must resolve to a name through regionName. An unknown id leaves the name
    // empty and is refused.
    if (regionName(province).isEmpty() || regionName(city).isEmpty() || regionName(county).isEmpty())
        return fail(QStringLiteral("请选择所在地区"));
    if (detail.isEmpty() || detail.size() > 100)
        return fail(QStringLiteral("请填写详细地址"));
    if (name.isEmpty() || name.size() > 16)
        return fail(QStringLiteral("请填写联系人"));
    if (!isMobile(phone))
        return fail(QStringLiteral("请输入正确的手机号码"));
    // This flag is read before the transaction and drives both the reset and the saved value.
    const bool isDefault = c.flag(QStringLiteral("isDefault"));

    c.db.transaction([&] {
        // Setting a new default first clears the flag on all of the member's addresses, in the
        // same transaction. This keeps the new address as the only one marked.
        if (isDefault)
            c.db.exec("UPDATE addresses SET is_default = 0 WHERE member_id = ?1", {c.memberId});
        if (type == 1) {
            c.db.insert("INSERT INTO addresses(member_id, province_id, city_id, county_id, detail_address,"
                        " contact_name, contact_cell_phone, is_default) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                        {c.memberId, province, city, county, detail, name, phone, isDefault});
        } else {
            c.db.exec("UPDATE addresses SET province_id = ?1, city_id = ?2, county_id = ?3, detail_address = ?4,"
                      " contact_name = ?5, contact_cell_phone = ?6, is_default = ?7 WHERE id = ?8 AND member_id = ?9",
                      {province, city, county, detail, name, phone, isDefault, id, c.memberId});
        }
    });
    return ok(addressList(c, 0));
}

} // namespace

// Follows a leg for a member. The airport ids are JSON values turned into numbers through amountOf
// and then cut to integers.
void addCareLeg(Db& db, qint64 memberId, const QString& fromCity, const QString& toCity, const QJsonValue& fromAptId,
                const QJsonValue& toAptId, const QString& now)
{
    const qint64 from = qint64(amountOf(fromAptId));
    const qint64 to = qint64(amountOf(toAptId));
    // A leg with the same member, airports and cities is already followed. The call then returns
    // without adding a row.
    if (db.scalar("SELECT COUNT(*) FROM care_legs WHERE member_id = ?1 AND take_off_apt_id = ?2 AND dest_apt_id = ?3"
                  " AND take_off_city = ?4 AND dest_city = ?5",
                  {memberId, from, to, fromCity, toCity})
        > 0)
        return;
    // The follow time is stored in created, which careLegs returns as careDate.
    db.exec("INSERT INTO care_legs(member_id, take_off_city, dest_city, take_off_apt_id, dest_apt_id, created)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            {memberId, fromCity, toCity, from, to, now});
}

void addMemberLists(Router& r)
{
    // Every list route needs a member, since each query filters by c.memberId.
    r.add(QStringLiteral("member/query_coupon_list"), Access::Member, coupons);
    r.add(QStringLiteral("member/query_integral_list"), Access::Member, points);
    r.add(QStringLiteral("member/update_integral"), Access::Member, updatePoints);
    r.add(QStringLiteral("member/query_message"), Access::Member, messages);
    r.add(QStringLiteral("member/query_careLegs_list"), Access::Member, careLegs);
    r.add(QStringLiteral("member/del_careLegs"), Access::Member, deleteCareLeg);
    r.add(QStringLiteral("member/add_feedback"), Access::Member, feedback);
    r.add(QStringLiteral("member/query_address"), Access::Member, queryAddress);
    r.add(QStringLiteral("member/update_address"), Access::Member, updateAddress);
}

} // namespace vqdemo
