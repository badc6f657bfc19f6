/*
 * Stores orders of every kind in the one orders table and turns rows back into the JSON objects
 * the order screens read. The columns hold what the server changes: state, the cancel and confirm
 * flags, the evaluation flag, the order number and the date. The record column holds the remaining
 * fields as compact JSON. fromRow merges the two with the columns winning, and saveRecord strips
 * the column keys before writing, so each value lives in one place. create must run before
 * anything else touches an order, because the order number is built from the new row id. The last
 * two helpers derive the payment state of experience orders from the payments table.
 */
#include "DemoOrders.h"

#include "DemoCatalog.h"
#include "DemoDb.h"
#include "DemoRouter.h"

#include <QJsonDocument>

namespace vqdemo::orders {

namespace {

// Maps an order kind to the two letters that start its order number; any kind value not listed
// here gets SC.
QString codePrefix(int kind)
{
    switch (kind) {
    case KindCharter: return QStringLiteral("BJ");
    case KindFerry: return QStringLiteral("TJ");
    case KindManage: return QStringLiteral("TG");
    case KindHourCard: return QStringLiteral("XS");
    case KindAircraftDeal: return QStringLiteral("JY");
    case KindTimeShare: return QStringLiteral("FS");
    case KindExperience: return QStringLiteral("WR");
    default: return QStringLiteral("SC");
    }
}

// id, state, evaluate_flag, can_cancel, can_confirm, channel_code, order_date, record
QJsonObject fromRow(const DbRow& r)
{
    // Parses the stored record first and then writes the column values over it, so any copy of a
    // column key left inside the JSON never shows. A record that fails to parse or is not an
    // object gives an empty object, which leaves only the column fields.
    QJsonObject o = QJsonDocument::fromJson(r.at(7).toString().toUtf8()).object();
    o.insert(QStringLiteral("id"), r.at(0).toLongLong());
    o.insert(QStringLiteral("state"), r.at(1).toInt());
    o.insert(QStringLiteral("evaluateFlag"), r.at(2).toInt());
    o.insert(QStringLiteral("isCanCancel"), r.at(3).toInt());
    o.insert(QStringLiteral("isCanConfirm"), r.at(4).toInt());
    o.insert(QStringLiteral("channelOrderCode"), r.at(5).toString());
    o.insert(QStringLiteral("orderDate"), r.at(6).toString());
    return o;
}

QString compact(const QJsonObject& o)
{
    // Both create and saveRecord write the record through this, so the stored JSON never carries
    // whitespace.
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

qint64 create(Db& db, qint64 memberId, const NewOrder& order, const QString& now)
{
    qint64 id = 0;
    // The insert and the number update share one transaction, so no row keeps the empty
    // channel_code the insert gives it while the id is still unknown.
    db.transaction([&] {
        id = db.insert("INSERT INTO orders(member_id, kind, state, evaluate_flag, can_cancel, can_confirm,"
                       " channel_code, order_date, record) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '', ?7, ?8)",
                       {memberId, order.kind, order.state, order.evaluateFlag, order.canCancel, order.canConfirm,
                        now, compact(order.record)});
        // Takes the yyyy-MM-dd part of the timestamp and drops the dashes, so now must start with
        // a date in that form.
        const QString digits = now.left(10).remove(QLatin1Char('-'));
        // For example, a charter order with id 42 gets BJ, then the eight date digits yyyyMMdd,
        // then 000042. Ids longer than six digits are not cut; arg only pads, so they make the
        // number longer.
        const QString code = codePrefix(order.kind) + digits + QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        db.exec("UPDATE orders SET channel_code = ?1 WHERE id = ?2", {code, id});
    });
    return id;
}

std::optional<QJsonObject> find(Db& db, qint64 memberId, qint64 id, int kind)
{
    // Matches member and kind as well as id, so an id that belongs to another member or another
    // kind gives nullopt instead of the order.
    const auto r = db.row("SELECT id, state, evaluate_flag, can_cancel, can_confirm, channel_code, order_date, record"
                          " FROM orders WHERE id = ?1 AND member_id = ?2 AND kind = ?3",
                          {id, memberId, kind});
    if (!r)
        return std::nullopt;
    return fromRow(*r);
}

QJsonArray all(Db& db, qint64 memberId, int kind)
{
    QJsonArray out;
    // Newest first by id, not by order_date, so an order whose date is changed later keeps its
    // place in the list.
    const auto rows = db.rows("SELECT id, state, evaluate_flag, can_cancel, can_confirm, channel_code, order_date,"
                              " record FROM orders WHERE member_id = ?1 AND kind = ?2 ORDER BY id DESC",
                              {memberId, kind});
    for (const DbRow& r : rows)
        out.append(fromRow(r));
    return out;
}

QJsonObject block(Db& db, qint64 memberId, int kind, int page, int pageSize)
{
    // Loads every order of the member and kind, then paged slices out the requested page in
    // memory.
    return paged(all(db, memberId, kind), page, pageSize);
}

void saveRecord(Db& db, qint64 id, const QJsonObject& record)
{
    // Works on a copy, so the caller's object keeps its column keys.
    QJsonObject stored = record;
    // The columns own these keys.
    for (const char* key : {"id", "state", "evaluateFlag", "isCanCancel", "isCanConfirm", "channelOrderCode", "orderDate"})
        stored.remove(QLatin1String(key));
    db.exec("UPDATE orders SET record = ?1 WHERE id = ?2", {compact(stored), id});
}

void setState(Db& db, qint64 id, int state, bool canCancel, bool canConfirm, int evaluateFlag)
{
    // Overwrites all four columns at once, so callers must pass every value, including the ones
    // they leave unchanged.
    db.exec("UPDATE orders SET state = ?1, can_cancel = ?2, can_confirm = ?3, evaluate_flag = ?4 WHERE id = ?5",
            {state, canCancel, canConfirm, evaluateFlag, id});
}

int cancelledState(int kind)
{
    return kind == KindCharter || kind == KindManage ? 30 : 40;
}

int concludedState(int kind)
{
    return kind == KindCharter || kind == KindManage ? 20 : 30;
}

qint64 countFor(Db& db, qint64 memberId)
{
    // Counts the member's orders of every kind, not of one kind.
    return db.scalar("SELECT COUNT(*) FROM orders WHERE member_id = ?1", {memberId});
}

Reply placeEnquiry(Call& c, int kind, const QJsonObject& product)
{
    const QString contactName = c.text(QStringLiteral("contactName"));
    const QString contactPhone = c.text(QStringLiteral("contactCellPhone"));
    const QString email = c.text(QStringLiteral("email"));
    const QString custName = c.text(QStringLiteral("custName"));
    // The checks stop at the first failure, in this order: a missing product, then the contact
    // through contactProblem, then a company name over 50 characters. Nothing is stored until all
    // of them pass.
    if (product.isEmpty())
        return fail(QStringLiteral("该产品已下架"));
    if (const QString problem = contactProblem(contactName, contactPhone, email); !problem.isEmpty())
        return fail(problem);
    if (custName.size() > 50)
        return fail(QStringLiteral("公司名称过长"));

    QJsonObject record = product;
    // The product's own id moves to productPublishInfoId, because fromRow would otherwise hide it
    // under the order id.
    record.remove(QStringLiteral("id"));
    record.insert(QStringLiteral("productPublishInfoId"), product.value(QStringLiteral("id")));
    record.insert(QStringLiteral("contactName"), contactName);
    record.insert(QStringLiteral("contactCellPhone"), contactPhone);
    // An empty e-mail or company name is stored as JSON null, not as an empty string.
    record.insert(QStringLiteral("email"), email.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(email));
    record.insert(QStringLiteral("custName"), custName.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(custName));
    // The other NewOrder defaults apply: state 10, cancellable, not confirmable, and evaluateFlag
    // 0.
    NewOrder order;
    order.kind = kind;
    order.record = record;
    // The reply's result is the new order id.
    return ok(create(c.db, c.memberId, order, c.nowText()));
}

double paidTotal(Db& db, qint64 orderId)
{
    // Rows with payment_type 2 count negatively. With no payment rows SUM yields NULL, and
    // COALESCE turns that into 0.
    const auto r = db.row("SELECT COALESCE(SUM(CASE WHEN payment_type = 2 THEN -amount ELSE amount END), 0)"
                          " FROM payments WHERE order_id = ?1",
                          {orderId});
    return r ? r->first().toDouble() : 0;
}

int paymentState(double paid, double price)
{
    // Half a cent of tolerance absorbs floating error. For example, paid 0.004 gives 1. With price
    // 100, paid 99.996 gives 3, because 100.001 >= 100. Paid 50 gives 2.
    if (paid <= 0.005)
        return 1;
    return paid + 0.005 >= price ? 3 : 2;
}

} // namespace vqdemo::orders
