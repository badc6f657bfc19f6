// The demo server's core flows, driven in-process, plus its HTTP face over loopback.
#include "DemoDb.h"
#include "DemoHttpServer.h"
#include "DemoService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

using vqdemo::DemoService;

namespace {

// Turns an ASCII C string into a QString. Every JSON key and ASCII value here goes through it,
// while non-ASCII text uses QStringLiteral, because Latin-1 decoding would turn UTF-8 source bytes
// into the wrong characters.
QString s(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

// Reads the envelope's "resultCode". A missing key gives 0 through toInt, so a reply without one
// matches none of the codes checked here (200, 400, 501).
int codeOf(const QJsonObject& reply)
{
    return reply.value(QStringLiteral("resultCode")).toInt();
}

// Unwraps the "result" payload. A missing or non-object value gives an empty object, so chained
// lookups on it return undefined values instead of failing.
QJsonObject resultObject(const QJsonObject& reply)
{
    return reply.value(QStringLiteral("result")).toObject();
}

} // namespace

// Each test slot gets a fresh DemoService rooted in the same temporary directory. Between slots,
// init and cleanup rebuild the service and delete its database files, so one slot's orders,
// members and sessions do not reach the next.
class TestDemoServer : public QObject {
    Q_OBJECT

private:
    // Lives as long as the fixture, so every slot uses one directory; only the SQLite files inside
    // it are removed between slots.
    QTemporaryDir m_dir;
    // Held by unique_ptr so a slot can destroy the service and build a new one over the same
    // directory. This checks what survives a restart, and it lets the database be edited directly
    // while no service has it open.
    std::unique_ptr<DemoService> m_service;

    // Logs in with the given credentials, defaulting to the seeded demo account, and returns the
    // access token. A refused login has no result object, so the token lookup yields an empty
    // string; tests compare against QString() to check that a login failed.
    QString login(const QString& phone = s(DemoService::demoPhone), const QString& password = s(DemoService::demoPassword))
    {
        const QJsonObject r = m_service->call(s("member/login"), {{s("loginId"), phone}, {s("password"), password}});
        return resultObject(r).value(s("accessToken")).toString();
    }

    // Sends an action with the token written into the body under "accessToken". The body is taken
    // by value, so the caller's object stays unchanged, and any token key already present is
    // overwritten.
    QJsonObject member(const QString& action, const QString& token, QJsonObject body = {})
    {
        body.insert(s("accessToken"), token);
        return m_service->call(action, body);
    }

    // Extracts result.list, or an empty array when any level is missing.
    static QJsonArray listOf(const QJsonObject& reply) { return resultObject(reply).value(s("list")).toArray(); }

    // Linear search on "id" using toInteger, so ids above 2^32 compare as whole 64-bit numbers. It
    // returns an empty object when nothing matches, and the tests use isEmpty() on it as the "not
    // present" check.
    static QJsonObject byId(const QJsonArray& list, qint64 id)
    {
        for (const QJsonValue& v : list) {
            if (v.toObject().value(s("id")).toInteger() == id)
                return v.toObject();
        }
        return {};
    }

private Q_SLOTS:
    // Runs before every slot and every data row. It stops the slot if the temporary directory
    // could not be created, then builds a service rooted there.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_service = std::make_unique<DemoService>(m_dir.path());
    }

    // Runs after every slot. The service is destroyed first so it lets go of the database before
    // the files are deleted. The -wal and -shm files are SQLite's write-ahead companions; leaving
    // them behind could carry state into the next init.
    void cleanup()
    {
        m_service.reset();
        QFile::remove(m_dir.filePath(s("demo.sqlite")));
        QFile::remove(m_dir.filePath(s("demo.sqlite-wal")));
        QFile::remove(m_dir.filePath(s("demo.sqlite-shm")));
    }

    // Every action of the app's client is served: a JSON envelope, never the 404 page.
    void everyActionIsServed_data()
    {
        // One row per action, and the row is named after the action, so a failure reports which
        // action broke.
        QTest::addColumn<QString>("action");
        const char* const actions[] = {
            "member/check_register", "member/send_validatecode", "member/register", "member/login", "member/logout",
            "member/query_member_overview", "member/query_member_basic", "member/update_member_basic",
            "manage/add_manageplaneorder", "common/query_apt_list", "common/query_salesplanemdl_list",
            "charter/add_charterorder", "member/query_charterorder_list", "member/query_ferryorder_list",
            "member/query_hourcardorder_list", "member/query_aircraftdealorder_list", "member/query_manageplaneorder",
            "ferry/query_ferryproduct_list", "ferry/add_ferryOrder", "hourcard/query_hourcardproduct_list",
            "hourcard/add_hourcardorder", "aircraftdeal/query_aircraftdealmodel_list",
            "aircraftdeal/query_aircraftdealproduct_list", "aircraftdeal/add_aircraftdealorder", "member/query_ferryorder",
            "member/query_charterorder", "member/cancel_order", "member/query_hourcardorder",
            "member/query_aircraftdealorder", "charter/add_charter_carelegs", "ferry/add_ferry_carelegs",
            "member/query_careLegs_list", "member/del_careLegs", "member/add_feedback", "member/query_message",
            "common/query_legsquote", "member/del_order", "common/query_homeinfo",
            "fractionalownership/query_fractionalownershipproduct_list",
            "fractionalownership/add_fractionalownershiporder", "member/query_fractionalownershiporder_list",
            "member/query_fractionalownershiporder", "member/query_order_list", "member/query_evaluationitem_list",
            "member/query_evaluationitem", "member/add_orderevaluation", "member/query_coupon_list",
            "member/query_integral_list", "common/query_activityinfo", "common/query_bizdatacurversion",
            "charter/confirm_charterorder", "common/query_homeicon_list", "wrty/query_wrtyproduct_list",
            "wrty/add_wrtyorder", "member/query_wrtyorder", "member/query_wrtyorder_list",
            "common/query_orderpaymentdetail_list", "common/check_orderpayment", "common/add_orderpaymentdetail",
            "common/query_locationinfo", "store/query_storeproduct_list", "store/add_storeorder",
            "store/query_shopcart_list", "store/update_shopcart", "member/query_address", "member/update_address",
            "member/update_integral", "common/check_integral", "member/query_storeorder_list", "member/query_storeorder",
            "aircraftdeal/query_aircraftdealpublishid_list"};
        for (const char* a : actions)
            QTest::newRow(a) << s(a);
    }

    void everyActionIsServed()
    {
        QFETCH(QString, action);
        // Calls handle directly with an empty JSON object and no token, so member-only actions
        // answer with an error code inside the envelope. The check is only that the HTTP layer
        // answers 200 with JSON carrying resultCode; an unrouted action gets 404 instead, as the
        // loopback test shows for "member/nothing".
        const vqdemo::HttpReply r = m_service->handle("POST", DemoService::apiPrefix() + action,
                                                      QByteArray("{}"), true, s("http://127.0.0.1:9"));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.contentType, QByteArray("application/json; charset=utf-8"));
        QVERIFY(QJsonDocument::fromJson(r.body).object().contains(s("resultCode")));
    }

    // Member-only actions refuse an unknown token with 501; the same call works once logged in.
    void memberOnlyActionsNeedAKnownToken_data()
    {
        // Each listed action must refuse a caller without a valid session and accept the same call
        // after login.
        QTest::addColumn<QString>("action");
        for (const char* a : {"member/query_member_overview", "member/query_coupon_list", "member/query_order_list",
                              "member/query_careLegs_list", "member/query_message", "member/query_integral_list",
                              "store/query_shopcart_list", "common/check_integral", "member/logout"})
            QTest::newRow(a) << s(a);
    }

    void memberOnlyActionsNeedAKnownToken()
    {
        QFETCH(QString, action);
        // Two kinds of refusal are checked: a token the service never issued, and a body with no
        // accessToken key at all. Both must give 501, and the first must also carry the expected
        // error message.
        const QJsonObject refused = member(action, s("not-a-token"));
        QCOMPARE(codeOf(refused), 501);
        QCOMPARE(refused.value(s("errorMsg")).toString(), QStringLiteral("登录失效"));
        QCOMPARE(codeOf(m_service->call(action, {})), 501);

        const QString token = login();
        QVERIFY(!token.isEmpty());
        // The body carries page, pageSize and type so that list actions have paging arguments.
        // Actions that do not read them must still accept the extra fields and answer 200.
        QCOMPARE(codeOf(member(action, token, {{s("page"), 1}, {s("pageSize"), 20}, {s("type"), 1}})), 200);
    }

    void loginAndLogout()
    {
        // A wrong password for the seeded phone is expected to give 400, which keeps a failed
        // login apart from the 501 of a missing or unknown session.
        QCOMPARE(codeOf(m_service->call(s("member/login"), {{s("loginId"), s(DemoService::demoPhone)},
                                                            {s("password"), s("wrong-password")}})),
                 400);
        const QString token = login();
        const QJsonObject overview = resultObject(member(s("member/query_member_overview"), token));
        // The overview must come from the seeded demo member tied to this token.
        QCOMPARE(overview.value(s("memberName")).toString(), QStringLiteral("王先生"));

        // Each login is a session of its own; logging out ends only that one.
        const QString second = login();
        // Two logins of the same account must get different tokens, which is what lets the logout
        // below end one session and leave the other alone.
        QVERIFY(second != token);
        QCOMPARE(codeOf(member(s("member/logout"), token)), 200);
        QCOMPARE(codeOf(member(s("member/query_member_basic"), token)), 501);
        QCOMPARE(codeOf(member(s("member/query_member_basic"), second)), 200);
    }

    void registerWithTheDemoCodeThenLogin()
    {
        // A number outside the seeded data must report result false from check_register before
        // registration and true after it.
        const QString phone = s("13912345678");
        QCOMPARE(m_service->call(s("member/check_register"), {{s("cellPhone"), phone}}).value(s("result")), QJsonValue(false));
        const QJsonObject sent = m_service->call(s("member/send_validatecode"), {{s("cellPhone"), phone}});
        QCOMPARE(codeOf(sent), 200);
        // The demo service puts its fixed code in the reply text, so the test reads the code from
        // there instead of receiving an SMS.
        QVERIFY(sent.value(s("result")).toString().contains(s(DemoService::smsCode)));

        const auto registerWith = [&](const char* code) {
            return m_service->call(s("member/register"), {{s("cellPhone"), phone},
                                                          {s("password"), s("secret88")},
                                                          {s("validateCode"), s(code)}});
        };
        // A wrong code is refused with 400 and creates no account, as the empty token from the
        // login right after proves.
        QCOMPARE(codeOf(registerWith("000000")), 400);
        QCOMPARE(login(phone, s("secret88")), QString());
        QCOMPARE(codeOf(registerWith(DemoService::smsCode)), 200);
        // Registering the same phone a second time is refused even with the correct code.
        QCOMPARE(codeOf(registerWith(DemoService::smsCode)), 400); // already registered
        QCOMPARE(m_service->call(s("member/check_register"), {{s("cellPhone"), phone}}).value(s("result")), QJsonValue(true));

        const QString token = login(phone, s("secret88"));
        QVERIFY(!token.isEmpty());
        const QJsonObject basic = resultObject(member(s("member/query_member_basic"), token));
        QCOMPARE(basic.value(s("cellPhone")).toString(), phone);
        // A new member has no name yet, so the "name" field is expected to be JSON null, not an
        // empty string.
        QVERIFY(basic.value(s("name")).isNull());
        // A new member starts with a welcome coupon.
        const QJsonArray coupons = listOf(member(s("member/query_coupon_list"), token, {{s("page"), 1}, {s("type"), 1}}));
        // The coupon list must already hold the welcome coupon as its first entry, without any
        // other action first.
        QCOMPARE(coupons.first().toObject().value(s("name")).toString(), QStringLiteral("新会员包机礼券"));
    }

    void passwordResetBySmsCodeNeedsNoSession()
    {
        // The token is taken before the reset so the test can show afterwards that the reset ended
        // it.
        const QString old = login();
        // Type 6 selects the reset variant: it names the member by phone and SMS code instead of
        // by token, and carries the new password under "pwd".
        const QJsonObject reset{{s("cellPhone"), s(DemoService::demoPhone)}, {s("pwd"), s("newpass99")},
                                {s("validateCode"), s(DemoService::smsCode)}, {s("type"), 6}};
        QCOMPARE(codeOf(m_service->call(s("member/update_member_basic"), reset)), 200);
        // After the reset the default demo password must fail and the new one must succeed.
        QCOMPARE(login(), QString());
        QVERIFY(!login(s(DemoService::demoPhone), s("newpass99")).isEmpty());
        QCOMPARE(codeOf(member(s("member/query_member_basic"), old)), 501); // sessions ended by the reset
        // The other variants do need a session.
        QCOMPARE(codeOf(m_service->call(s("member/update_member_basic"), {{s("name"), s("李")}, {s("type"), 2}})), 501);
    }

    // An order placed appears in its kind's list and in the all-kinds list; cancelling marks it
    // cancelled, and only then may it be deleted.
    void placedOrdersCanBeCancelledAndDeleted_data()
    {
        // kind is the numeric order type that del_order and cancel_order take. block is the key
        // under which query_order_list groups that kind's orders. cancelledState is the state a
        // cancelled order of that kind shows, which is 30 for some kinds and 40 for others.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("listAction");
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("cancelledState");

        const QJsonObject contact{{s("contactName"), QStringLiteral("张女士")}, {s("contactCellPhone"), s("13700001111")}};
        // Merges the shared contact fields into each row's body. o is taken by value, so each row
        // gets its own copy.
        const auto with = [&](QJsonObject o) {
            for (auto it = contact.begin(); it != contact.end(); ++it)
                o.insert(it.key(), it.value());
            return o;
        };
        // A single charter leg that goes inside legsList of the charter row.
        const QJsonObject leg{{s("takeOffAptId"), 3}, {s("destAptId"), 17}, {s("takeOffDate"), s("2030-05-01")},
                              {s("takeOffTime"), s("09:30")}, {s("passengerCount"), 3}};
        // Charter orders: kind 1, one aircraft model and one leg, and a cancelled state of 30.
        QTest::newRow("charter") << s("charter/add_charterorder")
                                 << with({{s("salesPlaneMdlList"), QJsonArray{QJsonObject{{s("salesPlaneMdlId"), 12}}}},
                                          {s("currencyUnitId"), 1}, {s("legsList"), QJsonArray{leg}}})
                                 << 1 << s("member/query_charterorder_list") << s("charterOrder") << 30;
        QTest::newRow("special-price seats")
            << s("ferry/add_ferryOrder")
            << with({{s("passengerCount"), 2}, {s("isCharter"), false}, {s("productPublishInfoId"), 103}, {s("remark"), s("")}})
            << 2 << s("member/query_ferryorder_list") << s("ferryOrder") << 40;
        QTest::newRow("management") << s("manage/add_manageplaneorder")
                                    << with({{s("custName"), s("")}, {s("email"), s("")}, {s("planeMdlName"), s("湾流G650")},
                                             {s("managedDate"), s("2030-01-01")}})
                                    << 3 << s("member/query_manageplaneorder") << s("managePlaneOrder") << 30;
        // Hour-card and experience rows are placed with a product id; experience also gives a
        // quantity and is kind 7, the same type the payment test uses.
        QTest::newRow("hour card") << s("hourcard/add_hourcardorder") << with({{s("productPublishInfoId"), 201}}) << 4
                                   << s("member/query_hourcardorder_list") << s("hourCardOrder") << 40;
        QTest::newRow("experience") << s("wrty/add_wrtyorder") << with({{s("productPublishInfoId"), 501}, {s("qty"), 1}})
                                    << 7 << s("member/query_wrtyorder_list") << s("wrtyOrder") << 40;
    }

    void placedOrdersCanBeCancelledAndDeleted()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        QFETCH(int, kind);
        QFETCH(QString, listAction);
        QFETCH(QString, block);
        QFETCH(int, cancelledState);

        const QString token = login();
        // A placed order returns its new id as the bare "result" value, which must be positive.
        const QJsonObject placed = member(action, token, body);
        QCOMPARE(codeOf(placed), 200);
        const qint64 id = placed.value(s("result")).toInteger();
        QVERIFY(id > 0);

        const QJsonObject paging{{s("page"), 1}, {s("pageSize"), 20}};
        // The order must show in its kind's list with the contact merged into the body, a
        // non-empty generated channel code, and a state that is not yet the cancelled one.
        QJsonObject row = byId(listOf(member(listAction, token, paging)), id);
        QCOMPARE(row.value(s("contactName")).toString(), QStringLiteral("张女士"));
        QVERIFY(!row.value(s("channelOrderCode")).toString().isEmpty());
        QVERIFY(row.value(s("state")).toInt() != cancelledState);
        // The all-kinds list returns one object per kind, each with its own "list", so the block
        // column selects where this order must appear.
        const QJsonObject all = resultObject(member(s("member/query_order_list"), token, paging));
        QVERIFY(!byId(all.value(block).toObject().value(s("list")).toArray(), id).isEmpty());

        // The same id-and-kind reference identifies the order for both deletion and cancellation.
        const QJsonObject ref{{s("id"), id}, {s("type"), kind}};
        // Deletion is allowed only after cancellation, so at this point it must give 400.
        QCOMPARE(codeOf(member(s("member/del_order"), token, ref)), 400); // not cancelled yet
        QJsonObject cancel = ref;
        // cancel_order takes the reference plus a cancelType. Cancelling moves the row to
        // cancelledState, and a second cancel is refused.
        cancel.insert(s("cancelType"), 10);
        QCOMPARE(codeOf(member(s("member/cancel_order"), token, cancel)), 200);
        row = byId(listOf(member(listAction, token, paging)), id);
        QCOMPARE(row.value(s("state")).toInt(), cancelledState);
        QCOMPARE(codeOf(member(s("member/cancel_order"), token, cancel)), 400); // once only

        // Another member can neither see nor touch it.
        QCOMPARE(codeOf(m_service->call(s("member/register"), {{s("cellPhone"), s("13600000000")},
                                                               {s("password"), s("other123")},
                                                               {s("validateCode"), s(DemoService::smsCode)}})),
                 200);
        // A second member is registered with the demo SMS code and logged in, so the order can be
        // tried under a session that does not own it.
        const QString other = login(s("13600000000"), s("other123"));
        // The other member's delete is refused even though the order is already cancelled, so the
        // refusal comes from ownership and not from state.
        QCOMPARE(codeOf(member(s("member/del_order"), other, ref)), 400);

        QCOMPARE(codeOf(member(s("member/del_order"), token, ref)), 200);
        // After the owner's delete the order is gone from its kind's list, and byId returns an
        // empty object.
        QVERIFY(byId(listOf(member(listAction, token, paging)), id).isEmpty());
    }

    void seatsAreLimitedByWhatIsLeft()
    {
        const QString token = login();
        // Reads the product list again on each call, so a later call sees the seat count after an
        // order; pageSize 200 gives room for product 104 to be in the first page.
        const auto legOf = [&](qint64 id) {
            return byId(listOf(m_service->call(s("ferry/query_ferryproduct_list"), {{s("page"), 1}, {s("pageSize"), 200}})), id);
        };
        const int left = legOf(104).value(s("remainSeatCount")).toInt();
        // At least two seats are needed so the two-seat order can succeed. For example, with 5
        // left, 6 passengers are refused, 2 are accepted, and 3 remain.
        QVERIFY(left > 1);
        const QJsonObject order{{s("contactName"), s("Li")}, {s("contactCellPhone"), s("13700001111")},
                                {s("isCharter"), false}, {s("productPublishInfoId"), 104}};
        QJsonObject tooMany = order;
        tooMany.insert(s("passengerCount"), left + 1);
        QCOMPARE(codeOf(member(s("ferry/add_ferryOrder"), token, tooMany)), 400);
        QJsonObject two = order;
        two.insert(s("passengerCount"), 2);
        QCOMPARE(codeOf(member(s("ferry/add_ferryOrder"), token, two)), 200);
        QCOMPARE(legOf(104).value(s("remainSeatCount")).toInt(), left - 2);
        // Once seats are sold the whole aircraft is no longer for sale.
        QJsonObject whole = order;
        whole.insert(s("isCharter"), true);
        whole.insert(s("passengerCount"), 7);
        QCOMPARE(codeOf(member(s("ferry/add_ferryOrder"), token, whole)), 400);
    }

    void experienceOrderIsPaidInParts()
    {
        const QString token = login();
        const qint64 id = member(s("wrty/add_wrtyorder"), token,
                                 {{s("contactName"), s("Li")}, {s("contactCellPhone"), s("13700001111")},
                                  {s("productPublishInfoId"), 502}, {s("qty"), 1}})
                              .value(s("result"))
                              .toInteger();
        const QJsonObject ref{{s("id"), id}, {s("type"), 7}};
        // Before any payment, check_orderpayment reports 1 for this order; once it is fully paid
        // it reports 0.
        QCOMPARE(member(s("common/check_orderpayment"), token, ref).value(s("result")).toInt(), 1);

        // Sends one payment for the order as type 7. The comments on its calls mark paymentType 20
        // as the deposit and 30 as the rest.
        const auto pay = [&](double amount, int paymentType) {
            return member(s("common/add_orderpaymentdetail"), token,
                          {{s("id"), id}, {s("orderType"), 7}, {s("paymentAmount"), amount}, {s("paymentType"), paymentType},
                           {s("paymentMethod"), 50}, {s("paymentAmountUnit"), 1}});
        };
        QCOMPARE(codeOf(pay(5000, 20)), 200); // deposit
        QJsonObject payments = resultObject(member(s("common/query_orderpaymentdetail_list"), token, ref));
        // After the deposit, paymentState is 2 and the order state is 20. Amounts come back as
        // text with thousands separators, so 5000 reads "5,000".
        QCOMPARE(payments.value(s("paymentState")).toInt(), 2);
        QCOMPARE(payments.value(s("list")).toArray().first().toObject().value(s("paymentAmount")).toString(), s("5,000"));
        QCOMPARE(resultObject(member(s("member/query_wrtyorder"), token, {{s("id"), id}})).value(s("state")).toInt(), 20);

        // The order is expected to total 6800, so 1800 is owed after the 5000 deposit. That makes
        // 1800.5 half a unit too much, which is refused, while exactly 1800 settles it.
        QCOMPARE(codeOf(pay(1800.5, 30)), 400); // more than is owed
        QCOMPARE(codeOf(pay(1800, 30)), 200);   // the rest
        payments = resultObject(member(s("common/query_orderpaymentdetail_list"), token, ref));
        // Once settled, paymentState is 3, the order state is 30, and paidAmount reads "6,800",
        // the sum 5000 + 1800.
        QCOMPARE(payments.value(s("paymentState")).toInt(), 3);
        const QJsonObject order = resultObject(member(s("member/query_wrtyorder"), token, {{s("id"), id}}));
        QCOMPARE(order.value(s("state")).toInt(), 30);
        QCOMPARE(order.value(s("paidAmount")).toString(), s("6,800"));
        QCOMPARE(member(s("common/check_orderpayment"), token, ref).value(s("result")).toInt(), 0);
    }

    // The regions are the real divisions, three levels deep; an address made from them survives
    // a restart and a mall order delivered there reads its names.
    void regionsAddressesAndMallOrders()
    {
        // Collects the "name" field of each entry in a list reply.
        const auto names = [](const QJsonObject& reply) {
            QStringList out;
            for (const QJsonValue& v : listOf(reply))
                out << v.toObject().value(s("name")).toString();
            return out;
        };
        // Asks for one level of regions. parentId is added unless parent is undefined;
        // QJsonValue() is null rather than undefined, so the level-1 call still sends parentId as
        // null.
        const auto regions = [&](int level, const QJsonValue& parent) {
            QJsonObject body{{s("page"), 1}, {s("pageSize"), 50}, {s("levelFlag"), level}};
            if (!parent.isUndefined())
                body.insert(s("parentId"), parent);
            return m_service->call(s("common/query_locationinfo"), body);
        };
        const QJsonObject provinces = regions(1, QJsonValue());
        // totalRecord counts every province even though the page holds at most 50 entries.
        QCOMPARE(resultObject(provinces).value(s("totalRecord")).toInt(), 31);
        QVERIFY(names(provinces).contains(QStringLiteral("四川省")));
        // The parent id is given as a string here and as a number on the next line, so both forms
        // must be accepted. An unknown parent must give an empty list, not an error.
        const QStringList sichuan = names(regions(2, s("510000")));
        QVERIFY(sichuan.contains(QStringLiteral("成都市")));
        QVERIFY(names(regions(3, 510100)).contains(QStringLiteral("武侯区")));
        QVERIFY(names(regions(3, s("999999"))).isEmpty());

        const QString token = login();
        // Type 1 adds an address. The reply holds the member's whole address list, so the new
        // entry is found by its countyId.
        const QJsonObject added = member(s("member/update_address"), token,
                                         {{s("type"), 1}, {s("provinceId"), s("510000")}, {s("cityId"), 510100},
                                          {s("countyId"), 510107}, {s("detailAddress"), QStringLiteral("人民南路四段1号")},
                                          {s("contactName"), QStringLiteral("李女士")}, {s("contactCellPhone"), s("13700001111")},
                                          {s("isDefault"), false}});
        QCOMPARE(codeOf(added), 200);
        qint64 id = 0;
        for (const QJsonValue& v : added.value(s("result")).toArray()) {
            if (v.toObject().value(s("countyId")).toInteger() == 510107)
                id = v.toObject().value(s("id")).toInteger();
        }
        QVERIFY(id != 0);

        // Rebuilding the service over the same directory checks that the address was stored on
        // disk; a new token is then taken from the restarted service.
        m_service.reset();
        m_service = std::make_unique<DemoService>(m_dir.path());
        const QString again = login();
        const QJsonObject kept = member(s("member/query_address"), again, {{s("id"), id}});
        QCOMPARE(kept.value(s("result")).toArray().size(), 1);
        QCOMPARE(kept.value(s("result")).toArray().first().toObject().value(s("countyName")).toString(),
                 QStringLiteral("武侯区"));

        // A store order given an addressId must copy that address. Its detailAddress joins the
        // province, city and county names with the street text, and the contact comes from the
        // address.
        const qint64 order = member(s("store/add_storeorder"), again,
                                    {{s("type"), 1}, {s("addressId"), id},
                                     {s("storeOrderDetail"), QJsonArray{QJsonObject{{s("productPublishInfoId"), 611}, {s("qty"), 2}}}}})
                                 .value(s("result"))
                                 .toInteger();
        QVERIFY(order != 0);
        const QJsonObject read = resultObject(member(s("member/query_storeorder"), again, {{s("id"), order}}));
        QCOMPARE(read.value(s("detailAddress")).toString(), QStringLiteral("四川省成都市武侯区人民南路四段1号"));
        QCOMPARE(read.value(s("contactName")).toString(), QStringLiteral("李女士"));
        QCOMPARE(read.value(s("storeOrderDetailList")).toArray().first().toObject().value(s("qty")).toInt(), 2);

        // A transfer names no address: it keeps none, though the member has a default one.
        const qint64 transfer = member(s("store/add_storeorder"), again,
                                       {{s("type"), 1}, {s("contactName"), QStringLiteral("李女士")},
                                        {s("contactCellPhone"), s("13700001111")},
                                        {s("storeOrderDetail"), QJsonArray{QJsonObject{{s("productPublishInfoId"), 631}, {s("qty"), 1}}}}})
                                    .value(s("result"))
                                    .toInteger();
        QVERIFY(transfer != 0);
        const QJsonObject noAddress = resultObject(member(s("member/query_storeorder"), again, {{s("id"), transfer}}));
        // With no addressId and contact fields given directly, detailAddress must be null, even
        // though the member has a default address.
        QVERIFY(noAddress.value(s("detailAddress")).isNull());
        QCOMPARE(noAddress.value(s("contactName")).toString(), QStringLiteral("李女士"));
    }

    // Address ids keep all 64 bits: changing address 2^32 + 1 leaves address 1 alone, an order
    // to it ships there, and an id no address has is refused instead of meaning the default.
    void addressIdsPastThirtyTwoBits()
    {
        const QString token = login();
        const QJsonArray seeded = member(s("member/query_address"), token).value(s("result")).toArray();
        // The seeded demo account is expected to start with exactly two addresses.
        QCOMPARE(seeded.size(), 2);
        const qint64 first = seeded.at(0).toObject().value(s("id")).toInteger();
        const qint64 second = seeded.at(1).toObject().value(s("id")).toInteger();
        // 2^32 + 1. Its low 32 bits equal 1, so an id cut to 32 bits anywhere in the service would
        // land on address 1.
        const qint64 big = 4294967297;
        // The service is destroyed so the direct database edits below are the only writer, and it
        // is rebuilt afterwards to read them.
        m_service.reset();
        {
            // Scoped so the Db closes before the service opens the file again. The second address
            // is moved to the big id before the first is given id 1, so the second step cannot
            // clash even if the second address held id 1.
            vqdemo::Db db;
            db.open(m_dir.filePath(s("demo.sqlite")));
            db.exec("UPDATE addresses SET id = ?1 WHERE id = ?2", {big, second});
            db.exec("UPDATE addresses SET id = 1 WHERE id = ?1", {first});
        }
        m_service = std::make_unique<DemoService>(m_dir.path());
        const QString again = login();
        // Snapshot of address 1, compared in full after changing the big id.
        const QJsonObject before = byId(member(s("member/query_address"), again).value(s("result")).toArray(), 1);
        QVERIFY(!before.isEmpty());

        // Type 2 updates the address with the given id rather than adding one.
        const QJsonObject changed = member(s("member/update_address"), again,
                                           {{s("type"), 2}, {s("id"), big}, {s("provinceId"), 510000},
                                            {s("cityId"), 510100}, {s("countyId"), 510107},
                                            {s("detailAddress"), QStringLiteral("人民南路四段1号")},
                                            {s("contactName"), QStringLiteral("李女士")},
                                            {s("contactCellPhone"), s("13700001111")}, {s("isDefault"), false}});
        QCOMPARE(codeOf(changed), 200);
        const QJsonArray after = changed.value(s("result")).toArray();
        // Address 1 must come back unchanged, which shows the update used the full 64-bit id.
        QCOMPARE(byId(after, 1), before);
        QCOMPARE(byId(after, big).value(s("detailAddress")).toString(), QStringLiteral("人民南路四段1号"));
        QCOMPARE(member(s("member/query_address"), again, {{s("id"), big}}).value(s("result")).toArray().size(), 1);

        const QJsonArray line{QJsonObject{{s("productPublishInfoId"), 611}, {s("qty"), 1}}};
        const qint64 order = member(s("store/add_storeorder"), again,
                                    {{s("type"), 1}, {s("addressId"), big}, {s("storeOrderDetail"), line}})
                                 .value(s("result"))
                                 .toInteger();
        QVERIFY(order != 0);
        const QJsonObject read = resultObject(member(s("member/query_storeorder"), again, {{s("id"), order}}));
        QCOMPARE(read.value(s("detailAddress")).toString(), QStringLiteral("四川省成都市武侯区人民南路四段1号"));
        // 2^32 cuts to 0 in 32 bits, and the qint64 maximum is the largest id possible. Neither
        // names an address, so both must be refused with the expected message rather than falling
        // back to a default address.
        for (const qint64 none : {qint64(4294967296), std::numeric_limits<qint64>::max()}) {
            const QJsonObject refused = member(s("store/add_storeorder"), again,
                                               {{s("type"), 1}, {s("addressId"), none}, {s("storeOrderDetail"), line}});
            QCOMPARE(refused.value(s("errorMsg")).toString(), QStringLiteral("配送地址不存在"));
        }
    }

    void httpServesJsonPagesAndPicturesOnTheAddressUsed()
    {
        // Registers the picture bytes under the name banner1, which the server then offers at
        // /img/banner1.png.
        m_service->setImages({{s("banner1"), QByteArray("\x89PNG-bytes")}});
        vqdemo::DemoHttpServer http(*m_service);
        // Port 0 asks for any free port. start returns the port actually bound, or -1 on failure,
        // as the next slot shows.
        const int port = http.start(s("127.0.0.1"), 0);
        QVERIFY(port > 0);
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        QNetworkAccessManager nam;

        QNetworkRequest post(QUrl(base + DemoService::apiPrefix() + s("common/query_activityinfo")));
        post.setHeader(QNetworkRequest::ContentTypeHeader, s("application/json"));
        QNetworkReply* r = nam.post(post, QByteArray(R"({"page":1,"isHome":true,"pageSize":6})"));
        // QTRY_VERIFY_WITH_TIMEOUT runs the event loop for up to five seconds, which both servers
        // in this process need in order to finish the reply.
        QTRY_VERIFY_WITH_TIMEOUT(r->isFinished(), 5000);
        QVERIFY(r->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(s("application/json")));
        const QJsonArray list = resultObject(QJsonDocument::fromJson(r->readAll()).object()).value(s("list")).toArray();
        QVERIFY(!list.isEmpty());
        const QString banner = list.last().toObject().value(s("homeImgURL")).toString();
        // Picture URLs are built from the address the request reached, so the banner link starts
        // with the loopback base and its random port.
        QCOMPARE(banner, base + s("/img/banner1.png"));
        // Each reply is deleted as soon as it is read, so replies do not pile up under the manager
        // until it is destroyed.
        delete r;

        // The two bodiless actions are posted without any body at all.
        QNetworkReply* info = nam.post(QNetworkRequest(QUrl(base + DemoService::apiPrefix() + s("common/query_homeinfo"))),
                                       QByteArray());
        QTRY_VERIFY_WITH_TIMEOUT(info->isFinished(), 5000);
        // The body-less request must still get a non-empty string result.
        QVERIFY(!QJsonDocument::fromJson(info->readAll()).object().value(s("result")).toString().isEmpty());
        delete info;

        // The picture is fetched from the URL the API returned, not from a path built here, so a
        // wrong link would fail this request.
        QNetworkReply* img = nam.get(QNetworkRequest(QUrl(banner)));
        QTRY_VERIFY_WITH_TIMEOUT(img->isFinished(), 5000);
        QCOMPARE(img->header(QNetworkRequest::ContentTypeHeader).toString(), s("image/png"));
        QCOMPARE(img->readAll(), QByteArray("\x89PNG-bytes"));
        delete img;

        // Each of these page paths must answer 200 with an HTML content type.
        for (const char* path : {"/crm/jspx/rirezezirar.jsp", "/store", "/docs/guide"}) {
            QNetworkReply* page = nam.get(QNetworkRequest(QUrl(base + s(path))));
            QTRY_VERIFY_WITH_TIMEOUT(page->isFinished(), 5000);
            QCOMPARE(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            QVERIFY(page->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(s("text/html")));
            delete page;
        }
        QNetworkRequest unknown(QUrl(base + DemoService::apiPrefix() + s("member/nothing")));
        unknown.setHeader(QNetworkRequest::ContentTypeHeader, s("application/json"));
        QNetworkReply* missing = nam.post(unknown, QByteArray("{}"));
        QTRY_VERIFY_WITH_TIMEOUT(missing->isFinished(), 5000);
        // An API action the service does not know is the one case expected to get an HTTP 404
        // rather than a JSON envelope.
        QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        delete missing;
    }

    void aPortInUseIsRefusedNotShared()
    {
        vqdemo::DemoHttpServer first(*m_service);
        const int port = first.start(s("127.0.0.1"), 0);
        QVERIFY(port > 0);
        vqdemo::DemoHttpServer second(*m_service);
        // A second server asked for a port that is already bound must fail with -1 instead of
        // sharing it.
        QCOMPARE(second.start(s("127.0.0.1"), port), -1);
        // Once the first has gone, the port is free again at once.
        first.stop();
        vqdemo::DemoHttpServer third(*m_service);
        // After stop, a new server must bind the same port at once and return it.
        QCOMPARE(third.start(s("127.0.0.1"), port), port);
    }
};

// QTEST_MAIN supplies main and runs every private slot in order. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDemoServer)
#include "tst_demoserver.moc"
