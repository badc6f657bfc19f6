// The tables, and the demo member with a lived-in history. The history is placed through the
// same actions the app uses, so its records look exactly like the ones made during a demo.
#include "DemoCatalog.h"
#include "DemoDb.h"
#include "DemoOrders.h"
#include "DemoRouter.h"
#include "DemoService.h"

#include <QJsonDocument>

namespace vqdemo {

// Every statement uses IF NOT EXISTS, so running this on a database that already has the tables
// keeps their data. It also leaves unchanged any existing table whose columns differ from these.
void createSchema(Db& db)
{
    db.exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    // cell_phone is UNIQUE, which lets the seed find the demo member by phone alone.
    db.exec("CREATE TABLE IF NOT EXISTS members(id INTEGER PRIMARY KEY AUTOINCREMENT, cell_phone TEXT NOT NULL UNIQUE,"
            " pwd_salt TEXT NOT NULL, pwd_hash TEXT NOT NULL, name TEXT, email TEXT, img_code TEXT, created TEXT NOT NULL)");
    // The member-owned tables reference members with ON DELETE CASCADE. SQLite applies the cascade
    // only on a connection with foreign keys switched on.
    db.exec("CREATE TABLE IF NOT EXISTS tokens(token TEXT PRIMARY KEY,"
            " member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE, created TEXT NOT NULL)");
    // The coupon amounts are TEXT because the seed stores them as display strings with comma
    // separators, such as 10,000.
    db.exec("CREATE TABLE IF NOT EXISTS coupons(id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE, name TEXT NOT NULL, eff_date TEXT,"
            " exp_date TEXT NOT NULL, use_state INTEGER NOT NULL, discount_rate TEXT, discount_amount TEXT,"
            " min_use_amount TEXT, unit_code TEXT NOT NULL, coupon_type INTEGER NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS points(id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE, remark TEXT NOT NULL,"
            " integral INTEGER NOT NULL, integral_date TEXT NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS messages(id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE, content TEXT NOT NULL,"
            " publish_date TEXT NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS care_legs(id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE, take_off_city TEXT NOT NULL,"
            " dest_city TEXT NOT NULL, take_off_apt_id INTEGER, dest_apt_id INTEGER, created TEXT NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS feedback(id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE, content TEXT NOT NULL,"
            " created TEXT NOT NULL)");
    // channel_code is NOT NULL, which is why orders::create inserts an empty string first and
    // fills in the number once the id exists.
    db.exec("CREATE TABLE IF NOT EXISTS orders(id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE, kind INTEGER NOT NULL,"
            " state INTEGER NOT NULL, evaluate_flag INTEGER NOT NULL, can_cancel INTEGER NOT NULL,"
            " can_confirm INTEGER NOT NULL, channel_code TEXT NOT NULL, order_date TEXT NOT NULL, record TEXT NOT NULL)");
    // The index covers the member and kind filters that orders::find and orders::all use.
    db.exec("CREATE INDEX IF NOT EXISTS orders_by_member ON orders(member_id, kind)");
    // order_id is the primary key, so an order has at most one evaluation, and INSERT OR REPLACE
    // overwrites an existing one.
    db.exec("CREATE TABLE IF NOT EXISTS evaluations(order_id INTEGER PRIMARY KEY REFERENCES orders(id) ON DELETE CASCADE,"
            " kind INTEGER NOT NULL, satisfaction INTEGER NOT NULL, content TEXT NOT NULL, items TEXT NOT NULL,"
            " created TEXT NOT NULL)");
    // amount is REAL so that orders::paidTotal can sum it, and payment_type decides its sign
    // there.
    db.exec("CREATE TABLE IF NOT EXISTS payments(id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " order_id INTEGER NOT NULL REFERENCES orders(id) ON DELETE CASCADE, amount REAL NOT NULL,"
            " unit_code TEXT NOT NULL, payment_type INTEGER NOT NULL, payment_method INTEGER NOT NULL,"
            " payment_man TEXT, payment_account TEXT, remark TEXT, payment_date TEXT NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS addresses(id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE, province_id INTEGER NOT NULL,"
            " city_id INTEGER NOT NULL, county_id INTEGER NOT NULL, detail_address TEXT NOT NULL,"
            " contact_name TEXT NOT NULL, contact_cell_phone TEXT NOT NULL, is_default INTEGER NOT NULL)");
    // product_publish_info_id holds a catalogue product id, not a row of any table here.
    db.exec("CREATE TABLE IF NOT EXISTS cart(id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE,"
            " product_publish_info_id INTEGER NOT NULL, qty INTEGER NOT NULL, created TEXT NOT NULL)");
}

namespace {

QString at(const QDateTime& now, int daysBack, const char* time)
{
    // The time text is appended as given. For example, daysBack 2 with "11:24:05" gives the date
    // two days ago in yyyy-MM-dd followed by 11:24:05.
    return now.date().addDays(-daysBack).toString(Qt::ISODate) + QLatin1Char(' ') + QLatin1String(time);
}

} // namespace

void DemoService::seedDemoData()
{
    Db& db = *m_db;
    const QString phone = QLatin1String(demoPhone);
    // Seeding runs once per database, and the test is whether the demo member exists, not the meta
    // row written at the end.
    if (db.scalar("SELECT COUNT(*) FROM members WHERE cell_phone = ?1", {phone}) > 0)
        return;

    const QDate today = QDate::currentDate();
    const QDateTime now = QDateTime::currentDateTime();
    // createMember adds what every new member starts with. The member's creation time is set 90
    // days back.
    const qint64 member = createMember(db, phone, QLatin1String(demoPassword), QStringLiteral("王先生"),
                                       QStringLiteral("wang.xiansheng@example.com"), today,
                                       at(now, 90, "10:12:00"));
    // The direct inserts are grouped in one db.transaction.
    db.transaction([&] {
        const QString unit = QStringLiteral("¥");
        // effBack and expAhead count days from today. A negative expAhead puts the expiry date in
        // the past, as the last coupon's -20 does.
        const auto coupon = [&](const QString& name, int effBack, int expAhead, int state, const DbValue& rate,
                                const QString& amount, const QString& minimum) {
            db.exec("INSERT INTO coupons(member_id, name, eff_date, exp_date, use_state, discount_rate, discount_amount,"
                    " min_use_amount, unit_code, coupon_type) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 1)",
                    {member, name, today.addDays(-effBack).toString(Qt::ISODate),
                     today.addDays(expAhead).toString(Qt::ISODate), state, rate, amount, minimum, unit});
        };
        // Only this coupon has a discount rate; the others pass nullptr for it.
        coupon(QStringLiteral("包机九五折券"), 30, 120, 10, QStringLiteral("9.5折"), QStringLiteral("10,000"),
               QStringLiteral("80,000"));
        coupon(QStringLiteral("特价航段立减券"), 10, 45, 10, nullptr, QStringLiteral("1,000"), QStringLiteral("5,000"));
        coupon(QStringLiteral("春节包机礼券"), 120, 30, 20, nullptr, QStringLiteral("5,000"), QStringLiteral("60,000"));
        coupon(QStringLiteral("国庆出行券"), 150, -20, 10, nullptr, QStringLiteral("2,000"), QStringLiteral("30,000"));

        // Point entries may be negative, as the third one is.
        const auto points = [&](const QString& remark, int amount, int daysBack) {
            db.exec("INSERT INTO points(member_id, remark, integral, integral_date) VALUES (?1, ?2, ?3, ?4)",
                    {member, remark, amount, at(now, daysBack, "15:30:00")});
        };
        points(QStringLiteral("包机订单奖励积分"), 1800, 58);
        points(QStringLiteral("会员生日礼"), 200, 33);
        points(QStringLiteral("商城消费抵扣"), -300, 12);

        const auto message = [&](const QString& text, int daysBack) {
            db.exec("INSERT INTO messages(member_id, content, publish_date) VALUES (?1, ?2, ?3)",
                    {member, text, at(now, daysBack, "09:00")});
        };
        message(QStringLiteral("您关注的航段“北京—三亚”有新的特价座位开放，欢迎查看。"), 1);
        message(QStringLiteral("您的包机订单已完成报价，请在订单详情中确认成交价格。"), 2);
        message(QStringLiteral("会员积分规则更新：商城消费可使用积分抵扣，100 积分抵 1 元。"), 20);

        // The first address is the only one with is_default 1. The mall order below finds it by
        // that flag, so adding a second default would make that lookup ambiguous.
        db.exec("INSERT INTO addresses(member_id, province_id, city_id, county_id, detail_address, contact_name,"
                " contact_cell_phone, is_default) VALUES (?1, 110000, 110100, 110105, ?2, ?3, ?4, 1)",
                {member, QStringLiteral("建国门外大街1号国贸大厦A座2201"), QStringLiteral("王先生"), phone});
        db.exec("INSERT INTO addresses(member_id, province_id, city_id, county_id, detail_address, contact_name,"
                " contact_cell_phone, is_default) VALUES (?1, 310000, 310100, 310115, ?2, ?3, ?4, 0)",
                {member, QStringLiteral("世纪大道100号环球金融中心52楼"), QStringLiteral("王太太"), QStringLiteral("13900139000")});
        // The cart holds catalogue products 611, 614 and 621, and the mall order below buys 621
        // and 611.
        db.exec("INSERT INTO cart(member_id, product_publish_info_id, qty, created) VALUES (?1, 611, 1, ?2)",
                {member, at(now, 3, "20:15:00")});
        db.exec("INSERT INTO cart(member_id, product_publish_info_id, qty, created) VALUES (?1, 614, 2, ?2)",
                {member, at(now, 2, "09:40:00")});
        db.exec("INSERT INTO cart(member_id, product_publish_info_id, qty, created) VALUES (?1, 621, 1, ?2)",
                {member, at(now, 1, "18:05:00")});
    });

    // The orders go through the actions themselves.
    const QString token = call(QStringLiteral("member/login"),
                               {{QStringLiteral("loginId"), phone}, {QStringLiteral("password"), QLatin1String(demoPassword)}})
                              .value(QStringLiteral("result")).toObject().value(QStringLiteral("accessToken")).toString();
    // place adds the login token to the body and reads the action's result as an id. When the
    // action fails, its result is null and reads as 0, so the find calls below come back empty and
    // their changes are skipped.
    const auto place = [&](const QString& action, QJsonObject body) {
        body.insert(QStringLiteral("accessToken"), token);
        return qint64(call(action, body).value(QStringLiteral("result")).toDouble());
    };
    // Orders are stamped with the current time when they are created, and backdate then rewrites
    // only order_date. The order number and the id order stay as created.
    const auto backdate = [&](qint64 id, int daysBack, const char* time) {
        db.exec("UPDATE orders SET order_date = ?1 WHERE id = ?2", {at(now, daysBack, time), id});
    };
    // daysAhead counts from today and may be negative for a past flight, as the flown charter's
    // -40 is.
    const auto leg = [&](int from, int to, int daysAhead, const char* time, int pax) {
        return QJsonObject{{QStringLiteral("takeOffAptId"), from},
                           {QStringLiteral("destAptId"), to},
                           {QStringLiteral("takeOffDate"), today.addDays(daysAhead).toString(Qt::ISODate)},
                           {QStringLiteral("takeOffTime"), QLatin1String(time)},
                           {QStringLiteral("passengerCount"), pax}};
    };
    const QJsonObject contact{{QStringLiteral("contactName"), QStringLiteral("王先生")},
                              {QStringLiteral("contactCellPhone"), phone}};
    // Copies the contact keys into the body, replacing any value the body already has for them.
    const auto withContact = [&](QJsonObject body) {
        for (auto it = contact.begin(); it != contact.end(); ++it)
            body.insert(it.key(), it.value());
        return body;
    };
    const auto quote = [](int typeId, double amount) {
        return QJsonObject{{QStringLiteral("salesPlaneMdlId"), typeId},
                           {QStringLiteral("quoteAmount"), amount},
                           {QStringLiteral("quoteAmountUnit"), QStringLiteral("¥")}};
    };

    // A charter round trip the operator has quoted: it waits for the member's confirmation.
    const qint64 quoted = place(QStringLiteral("charter/add_charterorder"),
                                withContact({{QStringLiteral("salesPlaneMdlList"), QJsonArray{quote(12, 268000), quote(15, 236000)}},
                                             {QStringLiteral("currencyUnitId"), 1},
                                             {QStringLiteral("legsList"), QJsonArray{leg(1, 9, 10, "10:00", 4), leg(9, 1, 14, "15:00", 4)}},
                                             {QStringLiteral("remark"), QStringLiteral("需要为同行客人准备生日蛋糕")}}));
    // After the action creates the order, the quoted aircraft and price are written into its
    // record. The order gets state 13 with both cancel and confirm allowed, and its date moves two
    // days back.
    if (auto o = orders::find(db, member, quoted, KindCharter)) {
        o->insert(QStringLiteral("confirmPlaneMdl"), QStringLiteral("湾流G450"));
        o->insert(QStringLiteral("discountAmount"), QStringLiteral("255,000"));
        orders::saveRecord(db, quoted, *o);
        orders::setState(db, quoted, 13, true, true, 0);
        backdate(quoted, 2, "11:24:05");
    }

    // A charter flown last month, waiting for the member's evaluation.
    const qint64 flown = place(QStringLiteral("charter/add_charterorder"),
                               withContact({{QStringLiteral("salesPlaneMdlList"), QJsonArray{quote(21, 158000)}},
                                            {QStringLiteral("currencyUnitId"), 1},
                                            {QStringLiteral("legsList"), QJsonArray{leg(3, 7, -40, "08:30", 3)}}}));
    if (auto o = orders::find(db, member, flown, KindCharter)) {
        o->insert(QStringLiteral("confirmPlaneMdl"), QStringLiteral("豪客850XP"));
        o->insert(QStringLiteral("transactionAmount"), QStringLiteral("158,000"));
        orders::saveRecord(db, flown, *o);
        // 20 is concludedState(KindCharter), and evaluateFlag 1 goes with the awaiting-evaluation
        // case described above.
        orders::setState(db, flown, 20, false, false, 1);
        backdate(flown, 48, "16:02:41");
    }

    // Two seats on a special-price leg, flown and evaluated-to-be.
    const qint64 seats = place(QStringLiteral("ferry/add_ferryOrder"),
                               withContact({{QStringLiteral("passengerCount"), 2},
                                            {QStringLiteral("isCharter"), false},
                                            {QStringLiteral("productPublishInfoId"), 102},
                                            {QStringLiteral("remark"), QString()}}));
    if (auto o = orders::find(db, member, seats, KindFerry)) {
        o->insert(QStringLiteral("std"), today.addDays(-25).toString(Qt::ISODate));
        o->insert(QStringLiteral("soldSeatCount"), 2);
        orders::saveRecord(db, seats, *o);
        // 30 is concludedState for a ferry order, because only charter and management orders use
        // 20.
        orders::setState(db, seats, 30, false, false, 1);
        backdate(seats, 27, "09:41:17");
    }

    // Followed legs also go through the actions: one on the charter side by airport ids, and one
    // on the ferry side by product id. Their results are not kept.
    place(QStringLiteral("charter/add_charter_carelegs"),
          {{QStringLiteral("carelegsList"),
            QJsonArray{QJsonObject{{QStringLiteral("takeOffAptId"), 1}, {QStringLiteral("destAptId"), 9}}}}});
    place(QStringLiteral("ferry/add_ferry_carelegs"), {{QStringLiteral("productPublishInfoId"), 105}});

    const qint64 card = place(QStringLiteral("hourcard/add_hourcardorder"),
                              withContact({{QStringLiteral("productPublishInfoId"), 202},
                                           {QStringLiteral("custName"), QStringLiteral("华信投资有限公司")},
                                           {QStringLiteral("email"), QStringLiteral("wang.xiansheng@example.com")}}));
    // This order gets no find check. If the action failed, card is 0 and these updates match no
    // row.
    orders::setState(db, card, 20, true, false, 0);
    backdate(card, 6, "14:20:09");

    const qint64 share = place(QStringLiteral("fractionalownership/add_fractionalownershiporder"),
                               withContact({{QStringLiteral("productPublishInfoId"), 302}}));
    // cancelledState gives 40 for a time-share order.
    orders::setState(db, share, orders::cancelledState(KindTimeShare), false, false, 0);
    backdate(share, 15, "10:05:33");

    // The result is not kept. The id is read back later as the member's highest management order
    // id.
    place(QStringLiteral("manage/add_manageplaneorder"),
          withContact({{QStringLiteral("custName"), QStringLiteral("华信投资有限公司")},
                       {QStringLiteral("email"), QStringLiteral("wang.xiansheng@example.com")},
                       {QStringLiteral("planeMdlName"), QStringLiteral("湾流G550")},
                       {QStringLiteral("managedDate"), today.addDays(30).toString(Qt::ISODate)}}));

    // An experience order with its deposit paid online.
    const qint64 experience = place(QStringLiteral("wrty/add_wrtyorder"),
                                    withContact({{QStringLiteral("productPublishInfoId"), 501}, {QStringLiteral("qty"), 2}}));
    // The deposit goes through the common payment action, with the experience order's id and an
    // amount of 5000 sent as a double.
    place(QStringLiteral("common/add_orderpaymentdetail"),
          {{QStringLiteral("id"), experience}, {QStringLiteral("orderType"), 7}, {QStringLiteral("paymentAmount"), 5000.0},
           {QStringLiteral("paymentType"), 20}, {QStringLiteral("paymentMethod"), 50},
           {QStringLiteral("paymentMan"), QStringLiteral("王先生")}, {QStringLiteral("paymentAmountUnit"), 1}});
    backdate(experience, 4, "21:37:50");

    // Delivered to the member's default address, named as the checkout names it.
    const qint64 home = db.scalar("SELECT id FROM addresses WHERE member_id = ?1 AND is_default = 1", {member});
    // The store action gets no contact keys; the delivery address is named by its id.
    const qint64 mall = place(QStringLiteral("store/add_storeorder"),
                              {{QStringLiteral("type"), 1},
                               {QStringLiteral("addressId"), home},
                               {QStringLiteral("storeOrderDetail"),
                                QJsonArray{QJsonObject{{QStringLiteral("productPublishInfoId"), 621}, {QStringLiteral("qty"), 2}},
                                           QJsonObject{{QStringLiteral("productPublishInfoId"), 611}, {QStringLiteral("qty"), 1}}}}});
    if (auto o = orders::find(db, member, mall, KindStore)) {
        // Marks the whole price as paid by copying orderPrice from the record the store action
        // built.
        o->insert(QStringLiteral("paidAmount"), o->value(QStringLiteral("orderPrice")));
        orders::saveRecord(db, mall, *o);
        orders::setState(db, mall, 30, false, false, 1);
        backdate(mall, 12, "19:08:26");
    }

    // Every state the order list shows, for every kind: copies of the orders above in the
    // other states, a given evaluation to read, and enough hour-card orders to page through.
    const auto copyAs = [&](qint64 from, int kind, int state, bool canCancel, bool canConfirm, int evaluateFlag,
                            int daysBack) {
        // The source is looked up together with its kind, so a kind that differs from the source
        // order's gives 0 and nothing is copied.
        auto o = orders::find(db, member, from, kind);
        if (!o)
            return qint64(0);
        orders::NewOrder copy;
        copy.kind = kind;
        copy.state = state;
        copy.canCancel = canCancel;
        copy.canConfirm = canConfirm;
        copy.evaluateFlag = evaluateFlag;
        copy.record = *o;
        // The column-owned keys are stripped the same way saveRecord strips them, so the new row's
        // columns come only from the arguments.
        for (const char* key : {"id", "state", "evaluateFlag", "isCanCancel", "isCanConfirm", "channelOrderCode", "orderDate"})
            copy.record.remove(QLatin1String(key));
        // create gives the copy its own id and order number, and dates it daysBack days ago at
        // 10:30:00.
        return orders::create(db, member, copy, at(now, daysBack, "10:30:00"));
    };
    const auto evaluated = [&](qint64 id, int kind, const char* content) {
        // A failed copy returns 0, and no evaluation is written for it.
        if (id == 0)
            return;
        // Every seeded evaluation has satisfaction 10 and the same three starred items, stored as
        // JSON text and dated 30 days back.
        db.exec("INSERT OR REPLACE INTO evaluations(order_id, kind, satisfaction, content, items, created)"
                " VALUES (?1, ?2, 10, ?3, ?4, ?5)",
                {id, kind, QString::fromUtf8(content),
                 QStringLiteral("[{\"id\":1,\"evaluationItem\":\"服务态度\",\"star\":5},"
                                "{\"id\":2,\"evaluationItem\":\"准点情况\",\"star\":4},"
                                "{\"id\":3,\"evaluationItem\":\"机舱环境\",\"star\":5}]"),
                 at(now, 30, "18:00:00")});
    };
    const qint64 enquiry = place(QStringLiteral("aircraftdeal/add_aircraftdealorder"),
                                 withContact({{QStringLiteral("productPublishInfoId"), 411}}));
    backdate(enquiry, 8, "09:12:44");
    // MAX(id) picks the member's highest management order id, which stands in for the result of
    // the manage action placed above.
    const qint64 managed = db.scalar("SELECT MAX(id) FROM orders WHERE member_id = ?1 AND kind = ?2", {member, KindManage});
    // The copies are made only after all the originals exist, because copyAs reads each source
    // order back.
    db.transaction([&] {
        copyAs(quoted, KindCharter, 10, true, false, 0, 1);
        copyAs(quoted, KindCharter, 17, false, false, 0, 3);
        copyAs(quoted, KindCharter, 30, false, false, 0, 60);
        // The copy with evaluateFlag 2 is the one that gets a written evaluation attached.
        evaluated(copyAs(flown, KindCharter, 20, false, false, 2, 90), KindCharter,
                  "机组非常专业，航班准点，餐食也很用心，下次还会选择。");
        copyAs(managed, KindManage, 20, false, false, 1, 40);
        copyAs(managed, KindManage, 30, false, false, 0, 70);
        copyAs(seats, KindFerry, 10, true, false, 0, 1);
        copyAs(seats, KindFerry, 20, true, false, 0, 5);
        copyAs(seats, KindFerry, 40, false, false, 0, 33);
        copyAs(share, KindTimeShare, 10, true, false, 0, 2);
        copyAs(share, KindTimeShare, 20, true, false, 0, 9);
        copyAs(share, KindTimeShare, 30, false, false, 1, 80);
        // Twenty-two hour-card copies cycle through states by i % 4. A remainder of 0 gives state
        // 10 and 1 gives 20, both cancellable; 2 gives 30 with evaluateFlag 1; 3 gives 40. They
        // are dated 7, 10, up to 70 days back. With the original that makes 23 hour-card orders,
        // which is two pages at the default page size of 20.
        for (int i = 0; i < 22; ++i)
            copyAs(card, KindHourCard, i % 4 == 3 ? 40 : (i % 4 == 2 ? 30 : (i % 4 == 1 ? 20 : 10)), i % 4 < 2, false,
                   i % 4 == 2 ? 1 : 0, 7 + i * 3);
        copyAs(enquiry, KindAircraftDeal, 30, false, false, 1, 50);
        copyAs(enquiry, KindAircraftDeal, 40, false, false, 0, 65);
        copyAs(experience, KindExperience, 10, true, false, 0, 1);
        copyAs(experience, KindExperience, 30, false, false, 1, 45);
        copyAs(experience, KindExperience, 40, false, false, 0, 75);
        copyAs(mall, KindStore, 10, true, false, 0, 1);
        copyAs(mall, KindStore, 20, true, false, 0, 3);
        copyAs(mall, KindStore, 40, false, false, 0, 50);
    });

    // Ends the session the seed opened with its login.
    call(QStringLiteral("member/logout"), {{QStringLiteral("accessToken"), token}});
    // Records when seeding ran. The existence test at the top does not read this row.
    db.exec("INSERT OR REPLACE INTO meta(key, value) VALUES ('seeded', ?1)", {now.toString(Qt::ISODate)});
}

} // namespace vqdemo
