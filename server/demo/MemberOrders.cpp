// member/*: the member's orders of every kind: lists, details, cancellation, deletion, evaluation.
#include "DemoCatalog.h"
#include "DemoDb.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

#include <QJsonDocument>

namespace vqdemo {

namespace {

// One row per order kind: addMemberOrders registers routes from listAction and detailAction, and
// allOrders files each kind's page under blockKey in its reply.
struct KindInfo {
    int kind;
    const char* listAction;
    const char* detailAction; // nullptr: read through the list with an id
    const char* blockKey;
};

// The management entry is the only one with a null detailAction, so it alone is routed to
// managementOrders instead of the listOf and detailOf pair.
const KindInfo kKinds[] = {
    {KindCharter, "member/query_charterorder_list", "member/query_charterorder", "charterOrder"},
    {KindFerry, "member/query_ferryorder_list", "member/query_ferryorder", "ferryOrder"},
    {KindManage, "member/query_manageplaneorder", nullptr, "managePlaneOrder"},
    {KindHourCard, "member/query_hourcardorder_list", "member/query_hourcardorder", "hourCardOrder"},
    {KindAircraftDeal, "member/query_aircraftdealorder_list", "member/query_aircraftdealorder", "aircraftDealOrder"},
    {KindTimeShare, "member/query_fractionalownershiporder_list", "member/query_fractionalownershiporder",
     "fractionalOwnerShipOrder"},
    {KindExperience, "member/query_wrtyorder_list", "member/query_wrtyorder", "wrtyOrder"},
    {KindStore, "member/query_storeorder_list", "member/query_storeorder", "storeOrder"},
};

// Item ids of the three lists fall in separate ranges (1–5, 11–13, 21–23), so addEvaluation's
// findById against one kind's list rejects an id taken from another kind's list.
const char* const kServiceItems = R"json([
 {"id":1,"evaluationItem":"服务态度"},{"id":2,"evaluationItem":"准点情况"},{"id":3,"evaluationItem":"机舱环境"},
 {"id":4,"evaluationItem":"餐食饮品"},{"id":5,"evaluationItem":"地面保障"}])json";
const char* const kConsultItems = R"json([
 {"id":11,"evaluationItem":"专业程度"},{"id":12,"evaluationItem":"响应速度"},{"id":13,"evaluationItem":"服务态度"}])json";
const char* const kStoreItems = R"json([
 {"id":21,"evaluationItem":"商品质量"},{"id":22,"evaluationItem":"配送速度"},{"id":23,"evaluationItem":"客服服务"}])json";

// Charter, ferry and experience orders share the service list and store orders have their own.
// Every other kind value falls to the consultation list, including management, hour card, aircraft
// deal and time share.
QJsonArray evaluationItems(int kind)
{
    switch (kind) {
    case KindCharter:
    case KindFerry:
    case KindExperience:
        return jsonArray(kServiceItems);
    case KindStore:
        return jsonArray(kStoreItems);
    default:
        return jsonArray(kConsultItems);
    }
}

// What a detail read adds to the stored record.
QJsonObject decorate(Db& db, int kind, QJsonObject order)
{
    // Only experience orders gain a field. paidAmount is the grouped sum of the order's payments,
    // or JSON null when nothing above zero has been paid, so an unpaid order shows null rather
    // than 0.
    if (kind == KindExperience) {
        const double paid = orders::paidTotal(db, order.value(QStringLiteral("id")).toInteger());
        order.insert(QStringLiteral("paidAmount"), paid > 0 ? QJsonValue(grouped(paid)) : QJsonValue(QJsonValue::Null));
    }
    return order;
}

Handler listOf(int kind)
{
    // The closure captures kind by value, so each route built in addMemberOrders keeps its own
    // kind. It reads all of the member's orders of that kind, decorates each one and pages the
    // whole list in memory.
    return [kind](Call& c) {
        QJsonArray list;
        for (const QJsonValue& v : orders::all(c.db, c.memberId, kind))
            list.append(decorate(c.db, kind, v.toObject()));
        return ok(paged(list, c.page(), c.pageSize()));
    };
}

Handler detailOf(int kind)
{
    return [kind](Call& c) {
        // find is scoped to the calling member and to the kind, so an id belonging to another
        // member or another kind gets the same not-found failure.
        const auto order = orders::find(c.db, c.memberId, c.integer(QStringLiteral("id")), kind);
        if (!order)
            return fail(QStringLiteral("订单不存在"));
        return ok(decorate(c.db, kind, *order));
    };
}

// Management orders have no detail action: the list answers for one order when given its id.
Reply managementOrders(Call& c)
{
    // With an id the reply is still a page, holding one order or an empty array when find misses,
    // and it is always reported as page 1 whatever page was asked. Without an id, orders::block
    // does the paging; no decorate step is needed because only experience orders are decorated.
    if (c.has(QStringLiteral("id"))) {
        const auto order = orders::find(c.db, c.memberId, c.integer(QStringLiteral("id")), KindManage);
        return ok(paged(order ? QJsonArray{*order} : QJsonArray{}, 1, c.pageSize()));
    }
    return ok(orders::block(c.db, c.memberId, KindManage, c.page(), c.pageSize()));
}

Reply allOrders(Call& c)
{
    QJsonObject result;
    // Every kind is paged with the same page and pageSize, so asking for page 2 returns the second
    // page of each kind at once, each under its own blockKey.
    for (const KindInfo& k : kKinds) {
        QJsonArray list;
        for (const QJsonValue& v : orders::all(c.db, c.memberId, k.kind))
            list.append(decorate(c.db, k.kind, v.toObject()));
        result.insert(QLatin1String(k.blockKey), paged(list, c.page(), c.pageSize()));
    }
    return ok(result);
}

bool cancellable(int kind, const QJsonObject& order)
{
    // Kinds whose value is at most KindTimeShare follow the stored isCanCancel flag. Experience
    // orders may be cancelled in state 10 or 20 whatever that flag says. The remaining kinds can
    // be cancelled only in state 10, so, for example, a store order in state 20 is refused.
    const int state = order.value(QStringLiteral("state")).toInt();
    if (kind <= KindTimeShare)
        return order.value(QStringLiteral("isCanCancel")).toInt() == 1;
    if (kind == KindExperience)
        return state == 10 || state == 20;
    return state == 10;
}

Reply cancelOrder(Call& c)
{
    // The type parameter picks the kind; if it disagrees with the order's real kind, find misses
    // and the call fails as not found.
    const int kind = int(c.integer(QStringLiteral("type")));
    const qint64 id = c.integer(QStringLiteral("id"));
    const auto order = orders::find(c.db, c.memberId, id, kind);
    if (!order)
        return fail(QStringLiteral("订单不存在"));
    if (!cancellable(kind, *order))
        return fail(QStringLiteral("该订单当前不可取消"));
    // The state change and the coupon release run in one transaction, so both writes land together
    // or neither does.
    c.db.transaction([&] {
        orders::setState(c.db, id, orders::cancelledState(kind), false, false, 0);
        // A coupon attached to a cancelled charter becomes usable again.
        const qint64 coupon = order->value(QStringLiteral("couponDetailId")).toInteger();
        if (kind == KindCharter && coupon != 0)
            c.db.exec("UPDATE coupons SET use_state = 10 WHERE id = ?1 AND member_id = ?2", {coupon, c.memberId});
    });
    return ok();
}

Reply deleteOrder(Call& c)
{
    const int kind = int(c.integer(QStringLiteral("type")));
    const qint64 id = c.integer(QStringLiteral("id"));
    const auto order = orders::find(c.db, c.memberId, id, kind);
    if (!order)
        return fail(QStringLiteral("订单不存在"));
    // Only an order already in its kind's cancelled state can be removed, so a live order has to
    // go through cancelOrder first.
    if (order->value(QStringLiteral("state")).toInt() != orders::cancelledState(kind))
        return fail(QStringLiteral("只有已取消的订单可以删除"));
    // Payments and evaluations keyed to the order are deleted before the order row itself, all in
    // one transaction. They need no member_id condition because find has already matched the id to
    // this member.
    c.db.transaction([&] {
        c.db.exec("DELETE FROM payments WHERE order_id = ?1", {id});
        c.db.exec("DELETE FROM evaluations WHERE order_id = ?1", {id});
        c.db.exec("DELETE FROM orders WHERE id = ?1 AND member_id = ?2", {id, c.memberId});
    });
    return ok();
}

Reply evaluationItemList(Call& c)
{
    const qint64 kind = c.integer(QStringLiteral("type"));
    // The range check turns unknown types away with an error, where evaluationItems on its own
    // would have answered them with the consultation list.
    if (kind < KindCharter || kind > KindStore)
        return fail(QStringLiteral("订单类型不正确"));
    return ok(evaluationItems(int(kind)));
}

Reply storedEvaluation(Call& c)
{
    const int kind = int(c.integer(QStringLiteral("type")));
    const qint64 orderId = c.integer(QStringLiteral("orderId"));
    // The evaluations query below filters on order_id alone, so this check is what ties the read
    // to an order of the calling member.
    if (!orders::find(c.db, c.memberId, orderId, kind))
        return fail(QStringLiteral("订单不存在"));
    const auto r = c.db.row("SELECT satisfaction, content, items FROM evaluations WHERE order_id = ?1", {orderId});
    if (!r)
        return fail(QStringLiteral("该订单尚未评价"));
    // A stored items text that does not parse as a JSON array comes back as an empty
    // evaluationItemList.
    return ok(QJsonObject{{QStringLiteral("satisfaction"), r->at(0).toInt()},
                          {QStringLiteral("content"), r->at(1).toString()},
                          {QStringLiteral("evaluationItemList"),
                           QJsonDocument::fromJson(r->at(2).toString().toUtf8()).array()}});
}

Reply addEvaluation(Call& c)
{
    const int kind = int(c.integer(QStringLiteral("type")));
    const qint64 orderId = c.integer(QStringLiteral("orderId"));
    const auto order = orders::find(c.db, c.memberId, orderId, kind);
    if (!order)
        return fail(QStringLiteral("订单不存在"));
    // Only an order whose evaluateFlag is 1 may be evaluated; the transaction below writes
    // evaluate_flag 2 for that order.
    if (order->value(QStringLiteral("evaluateFlag")).toInt() != 1)
        return fail(QStringLiteral("该订单当前不可评价"));
    const qint64 satisfaction = c.integer(QStringLiteral("satisfaction"));
    // Satisfaction must be one of the three codes 10, 20 or 30. Content length is counted in
    // QString UTF-16 units, so 500 Chinese characters pass and 501 fail.
    if (satisfaction != 10 && satisfaction != 20 && satisfaction != 30)
        return fail(QStringLiteral("请选择满意度"));
    const QString content = c.text(QStringLiteral("content"));
    if (content.size() > 500)
        return fail(QStringLiteral("评价内容不能超过500字"));

    QJsonArray stored;
    const QJsonArray known = evaluationItems(kind);
    // Each submitted item must name an id from this kind's list and a star from 0 to 5, or the
    // whole request fails before anything is written. The stored item takes its label from the
    // server list, not from the client. An empty or missing list is accepted and stored as [].
    for (const QJsonValue& v : c.body.value(QStringLiteral("evaluationItemList")).toArray()) {
        const QJsonObject item = v.toObject();
        const qint64 itemId = qint64(amountOf(item.value(QStringLiteral("evaluationItemId"))));
        const QJsonObject def = findById(known, itemId);
        const int star = int(amountOf(item.value(QStringLiteral("star"))));
        if (def.isEmpty() || star < 0 || star > 5)
            return fail(QStringLiteral("评价项目不正确"));
        stored.append(QJsonObject{{QStringLiteral("id"), itemId},
                                  {QStringLiteral("evaluationItem"), def.value(QStringLiteral("evaluationItem"))},
                                  {QStringLiteral("star"), star}});
    }
    c.db.transaction([&] {
        // INSERT OR REPLACE overwrites a row that collides on the table's unique key instead of
        // failing; the items column holds the compact JSON built above.
        c.db.exec("INSERT OR REPLACE INTO evaluations(order_id, kind, satisfaction, content, items, created)"
                  " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                  {orderId, kind, satisfaction, content,
                   QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)), c.nowText()});
        c.db.exec("UPDATE orders SET evaluate_flag = 2 WHERE id = ?1", {orderId});
    });
    return ok();
}

} // namespace

// Kinds with a detail action get both a list route and a detail route, while the management kind
// gets only its list route, served by managementOrders. Every route here is registered with
// Access::Member.
void addMemberOrders(Router& r)
{
    for (const KindInfo& k : kKinds) {
        if (k.detailAction) {
            r.add(QLatin1String(k.listAction), Access::Member, listOf(k.kind));
            r.add(QLatin1String(k.detailAction), Access::Member, detailOf(k.kind));
        } else {
            r.add(QLatin1String(k.listAction), Access::Member, managementOrders);
        }
    }
    r.add(QStringLiteral("member/query_order_list"), Access::Member, allOrders);
    r.add(QStringLiteral("member/cancel_order"), Access::Member, cancelOrder);
    r.add(QStringLiteral("member/del_order"), Access::Member, deleteOrder);
    r.add(QStringLiteral("member/query_evaluationitem_list"), Access::Member, evaluationItemList);
    r.add(QStringLiteral("member/query_evaluationitem"), Access::Member, storedEvaluation);
    r.add(QStringLiteral("member/add_orderevaluation"), Access::Member, addEvaluation);
}

} // namespace vqdemo
