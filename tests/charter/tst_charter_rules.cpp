// The rules under the charter screens: legs (new, return, copied from an earlier order), the
// validation tips, reading quotes and pairing them with the chosen types, the coupon texts.
#include "CharterLegEntry.h"
#include "CharterQuote.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Builds a leg in which each side's airport name (city plus "机场") and id (1 or 9) are set only
// when that side's city is given, so an empty city leaves that whole side empty.
QJsonObject legOf(const QString &from, const QString &to, const QString &time, const QString &people)
{
    CharterLegEntry::Values v;
    v.staCity = from;
    v.desCity = to;
    v.staTime = time;
    v.peopleNum = people;
    // The names and ids derive from the city, so the only inputs a case varies are cities, time
    // and passenger text.
    v.staAir = from.isEmpty() ? QString() : from + QStringLiteral("机场");
    v.desAir = to.isEmpty() ? QString() : to + QStringLiteral("机场");
    v.staAirId = from.isEmpty() ? QString() : QStringLiteral("1");
    v.desAirId = to.isEmpty() ? QString() : QStringLiteral("9");
    return CharterLegEntry::make(v);
}

QJsonValue json(const char *text)
{
    // The text is wrapped in brackets so that any JSON value, including a bare object or array,
    // parses as the first element of an array. Unparsable text gives an empty array, whose at(0)
    // is Undefined.
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray("[") + text + "]");
    return d.array().at(0);
}

} // namespace

// Tests the leg, validation, quote and coupon rules directly, with no screens and no server.
class TestCharterRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newAndReturnLegs()
    {
        // make takes its eight values in this order: departure city, destination city, time,
        // passengers, departure id, destination id, departure airport, destination airport.
        const QJsonObject ab = CharterLegEntry::make({QStringLiteral("北京"), QStringLiteral("三亚"),
                                                      QStringLiteral("2026-12-20 09:30"), QStringLiteral("4人"),
                                                      QStringLiteral("1"), QStringLiteral("9"),
                                                      QStringLiteral("北京首都国际机场"), QStringLiteral("三亚凤凰国际机场")});
        // A new leg starts where the last one ends, with its passengers, and nothing else.
        const QJsonObject next = CharterLegEntry::nextLeg(ab);
        QCOMPARE(next, CharterLegEntry::make({QStringLiteral("三亚"), QString(), QString(), QStringLiteral("4人"),
                                              QStringLiteral("9"), QString(), QStringLiteral("三亚凤凰国际机场"),
                                              QString()}));
        // The return leg swaps the airports and keeps the time text and passengers unchanged.
        const QJsonObject back = CharterLegEntry::returnLeg(CharterLegEntry::values(ab));
        QCOMPARE(back, CharterLegEntry::make({QStringLiteral("三亚"), QStringLiteral("北京"),
                                              QStringLiteral("2026-12-20 09:30"), QStringLiteral("4人"),
                                              QStringLiteral("9"), QStringLiteral("1"),
                                              QStringLiteral("三亚凤凰国际机场"), QStringLiteral("北京首都国际机场")}));
        // The empty leg holds the same eight keys, each an empty string.
        QCOMPARE(CharterLegEntry::empty().size(), 8);
        for (const QJsonValue &v : CharterLegEntry::empty())
            QCOMPARE(v, QJsonValue(QString()));
    }

    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("isSet");
        // count reads the leading number of a passenger text.
        QTest::newRow("two") << QStringLiteral("2人") << qint64(2) << true;
        QTest::newRow("twelve") << QStringLiteral("12人") << qint64(12) << true;
        // isCountSet is not the same as count above zero: "0人" and an empty text are unset, while
        // "人" alone counts as set with count 0.
        QTest::newRow("zero") << QStringLiteral("0人") << qint64(0) << false;
        QTest::newRow("empty") << QString() << qint64(0) << false;
        QTest::newRow("no number") << QStringLiteral("人") << qint64(0) << true;
    }
    void counts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, count);
        QFETCH(bool, isSet);
        QCOMPARE(CharterLegEntry::count(text), count);
        QCOMPARE(CharterLegEntry::isCountSet(text), isSet);
    }

    void legsOfAnEarlierOrder_data()
    {
        QTest::addColumn<QJsonValue>("details");
        // A case with a null result must leave fromOrderDetails returning no value.
        QTest::addColumn<int>("legs"); // -1: the request keeps its own legs
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << -1;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << -1;
        QTest::newRow("empty") << QJsonValue(QJsonArray()) << -1;
        QTest::newRow("text") << QJsonValue(QStringLiteral("北京—三亚")) << -1;
        // A single object and an array holding no objects are both refused.
        QTest::newRow("object") << json(R"({"takeOffApt":"x"})") << -1;
        QTest::newRow("no leg records") << json(R"([1, "a", null])") << -1;
        // The second record mixes a null airport name, a text id "9" and a numeric id 1, to cover
        // how each field is converted.
        QTest::newRow("two legs") << json(R"([{"takeOffApt":"首都","destApt":"凤凰","takeOffCity":"北京","destCity":"三亚",
                                              "takeoffAptId":1,"destAptId":9},
                                             {"takeOffApt":null,"destApt":"首都","takeOffCity":"三亚","destCity":"北京",
                                              "takeoffAptId":"9","destAptId":1}])")
                                  << 2;
    }
    void legsOfAnEarlierOrder()
    {
        QFETCH(QJsonValue, details);
        QFETCH(int, legs);
        // An empty optional tells the caller to keep its own legs.
        const std::optional<QJsonArray> copied = CharterLegEntry::fromOrderDetails(details);
        QCOMPARE(copied.has_value(), legs >= 0);
        if (!copied)
            return;
        QCOMPARE(copied->size(), legs);
        // Copied legs carry no time and the default "2人", and the numeric ids become texts "1" and
        // "9".
        QCOMPARE(copied->at(0).toObject(),
                 CharterLegEntry::make({QStringLiteral("北京"), QStringLiteral("三亚"), QString(), QStringLiteral("2人"),
                                        QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("首都"),
                                        QStringLiteral("凤凰")}));
        // A null airport name is an empty text; ids keep the value the server gave, as text.
        QCOMPARE(copied->at(1).toObject().value(QStringLiteral("staAir")).toString(), QString());
        // The text id stays "9" as given.
        QCOMPARE(copied->at(1).toObject().value(QStringLiteral("staAirId")).toString(), QStringLiteral("9"));
    }

    void validationTips_data()
    {
        QTest::addColumn<QJsonArray>("legs");
        QTest::addColumn<QString>("tip");
        const QString t1 = QStringLiteral("2026-12-20 09:30");
        const QString t0 = QStringLiteral("2026-12-20 09:29");
        // With no legs at all there is a tip of its own, before any per-leg check.
        QTest::newRow("no leg") << QJsonArray() << QStringLiteral("请添加航段！");
        QTest::newRow("new request") << QJsonArray{CharterLegEntry::empty()} << QStringLiteral("请选择航段1出发地！");
        QTest::newRow("no destination") << QJsonArray{legOf(QStringLiteral("北京"), QString(), t1, QStringLiteral("2人"))}
                                        << QStringLiteral("请选择航段1目的地！");
        QTest::newRow("no time") << QJsonArray{legOf(QStringLiteral("北京"), QStringLiteral("三亚"), QString(),
                                                     QStringLiteral("2人"))}
                                 << QStringLiteral("请选择航段1出发时间！");
        // "0人" is treated as no count, matching isCountSet.
        QTest::newRow("0人 is no count") << QJsonArray{legOf(QStringLiteral("北京"), QStringLiteral("三亚"), t1,
                                                              QStringLiteral("0人"))}
                                          << QStringLiteral("请选择航段1人数！");
        // Only the first failure is reported: leg 1's missing count wins over leg 2's missing
        // departure.
        QTest::newRow("first failure only")
            << QJsonArray{legOf(QStringLiteral("北京"), QStringLiteral("三亚"), t1, QString()),
                          legOf(QString(), QStringLiteral("北京"), t1, QStringLiteral("2人"))}
            << QStringLiteral("请选择航段1人数！");
        // Equal times between consecutive legs pass, and an empty string means no problem at all.
        QTest::newRow("equal times pass")
            << QJsonArray{legOf(QStringLiteral("北京"), QStringLiteral("三亚"), t1, QStringLiteral("2人")),
                          legOf(QStringLiteral("三亚"), QStringLiteral("北京"), t1, QStringLiteral("2人"))}
            << QString();
        // One minute earlier is enough to fail, with a tip naming the later leg and the one before
        // it.
        QTest::newRow("one minute earlier")
            << QJsonArray{legOf(QStringLiteral("北京"), QStringLiteral("三亚"), t1, QStringLiteral("2人")),
                          legOf(QStringLiteral("三亚"), QStringLiteral("北京"), t0, QStringLiteral("2人"))}
            << QStringLiteral("航段2出发时间应晚于航段1出发时间！");
        // Leg 3 is earlier than leg 2, and the tip names legs 3 and 2, even though leg 3's time
        // equals leg 1's.
        QTest::newRow("third before second")
            << QJsonArray{legOf(QStringLiteral("北京"), QStringLiteral("三亚"), t0, QStringLiteral("2人")),
                          legOf(QStringLiteral("三亚"), QStringLiteral("广州"), t1, QStringLiteral("3人")),
                          legOf(QStringLiteral("广州"), QStringLiteral("北京"), t0, QStringLiteral("3人"))}
            << QStringLiteral("航段3出发时间应晚于航段2出发时间！");
    }
    void validationTips()
    {
        QFETCH(QJsonArray, legs);
        QFETCH(QString, tip);
        // firstProblem returns the text of the first failing rule, or an empty string when every
        // leg passes.
        QCOMPARE(CharterLegEntry::firstProblem(legs), tip);
    }

    void amounts_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<double>("amount");
        QTest::newRow("number") << QJsonValue(980) << 980.0;
        // Grouping commas are dropped before the number is read, so "1,250" becomes 1250 and
        // decimals survive.
        QTest::newRow("grouped text") << QJsonValue(QStringLiteral("1,250")) << 1250.0;
        QTest::newRow("million") << QJsonValue(QStringLiteral("1,000,000")) << 1000000.0;
        QTest::newRow("decimals") << QJsonValue(QStringLiteral("12,345.5")) << 12345.5;
        // Text after the number is ignored; text with no leading number, or null, reads as 0.
        QTest::newRow("trailing text") << QJsonValue(QStringLiteral("350元")) << 350.0;
        QTest::newRow("not a number") << QJsonValue(QStringLiteral("面议")) << 0.0;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0.0;
    }
    void amounts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(double, amount);
        QCOMPARE(CharterQuote::amountOf(value), amount);
    }

    // Pairing the quote records with the chosen types, by place.
    void quotePairing_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<double>("highest");
        QTest::addColumn<QString>("orderQuotes"); // quoteAmount/quoteAmountUnit of each type in the order
        // Wraps a result in a reply object with a result code and a null error message.
        const auto reply = [](int code, const QJsonValue &result) {
            return QJsonObject{{QStringLiteral("resultCode"), code}, {QStringLiteral("errorMsg"), QJsonValue::Null},
                               {QStringLiteral("result"), result}};
        };
        const QJsonObject a = QJsonObject{{QStringLiteral("salesPlaneMdlName"), QStringLiteral("A")},
                                          {QStringLiteral("quote"), QStringLiteral("1,250")},
                                          {QStringLiteral("quoteUnit"), QStringLiteral("¥")}};
        const QJsonObject b = QJsonObject{{QStringLiteral("salesPlaneMdlName"), QStringLiteral("B")},
                                          {QStringLiteral("quote"), 980},
                                          {QStringLiteral("quoteUnit"), QStringLiteral("$")}};
        const QJsonObject nul = QJsonObject{{QStringLiteral("salesPlaneMdlName"), QStringLiteral("C")},
                                            {QStringLiteral("quote"), QJsonValue::Null},
                                            {QStringLiteral("quoteUnit"), QStringLiteral("¥")}};
        const QJsonObject zero = QJsonObject{{QStringLiteral("salesPlaneMdlName"), QStringLiteral("C")},
                                             {QStringLiteral("quote"), 0},
                                             {QStringLiteral("quoteUnit"), QStringLiteral("¥")}};
        const QString none = QStringLiteral("暂无报价");
        // Records pair with the chosen types by position, not by name. A null quote shows the
        // no-quote text; the price keeps the server's grouped text after the unit; the highest is
        // read as 1250; and the order sends 0 with the unit for the null one.
        QTest::newRow("two quotes") << reply(200, QJsonArray{a, b, nul}) << true
                                    << QStringList{QStringLiteral("¥1,250"), QStringLiteral("$980"), none} << 1250.0
                                    << QStringLiteral("1250¥ 980$ 0¥");
        // A zero quote also shows no quote, and a record without a name still pairs with the third
        // type by place.
        QTest::newRow("null and zero") << reply(200, QJsonArray{nul, zero, QJsonObject{
                                                    {QStringLiteral("quote"), 350}, {QStringLiteral("quoteUnit"), QStringLiteral("¥")}}})
                                       << true << QStringList{none, none, QStringLiteral("¥350")} << 350.0
                                       << QStringLiteral("0¥ 0¥ 350¥");
        // Types left without a record show no quote, and they are sent as 0 with no unit.
        QTest::newRow("fewer records") << reply(200, QJsonArray{a}) << true << QStringList{QStringLiteral("¥1,250"), none, none}
                                       << 1250.0 << QStringLiteral("1250¥ 0 0");
        QTest::newRow("empty list") << reply(200, QJsonArray()) << true << QStringList{none, none, none} << 0.0
                                    << QStringLiteral("0 0 0");
        // Records beyond the third are ignored: the fourth, worth 1250, affects neither the prices
        // nor the highest, which stays 980.
        QTest::newRow("more records") << reply(200, QJsonArray{b, b, b, a}) << true
                                      << QStringList{QStringLiteral("$980"), QStringLiteral("$980"), QStringLiteral("$980")}
                                      << 980.0 << QStringLiteral("980$ 980$ 980$");
        // A non-object record still takes up its place: the second type gets no quote, and the
        // third pairs with b.
        QTest::newRow("record not an object") << reply(200, QJsonArray{a, 5, b}) << true
                                              << QStringList{QStringLiteral("¥1,250"), none, QStringLiteral("$980")}
                                              << 1250.0 << QStringLiteral("1250¥ 0 980$");
        // A result that is not a list, or a result code other than 200, gives ok false and no
        // quotes anywhere, even when records are present.
        QTest::newRow("result not a list") << reply(200, QJsonObject{{QStringLiteral("list"), QJsonArray{a}}}) << false
                                           << QStringList{none, none, none} << 0.0 << QStringLiteral("0 0 0");
        QTest::newRow("server error") << reply(300, QJsonArray{a, b}) << false << QStringList{none, none, none} << 0.0
                                      << QStringLiteral("0 0 0");
    }
    void quotePairing()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, ok);
        QFETCH(QStringList, prices);
        QFETCH(double, highest);
        QFETCH(QString, orderQuotes);
        QJsonArray types;
        // Types are named T12, T15 and T18, unlike the record names A and B, so any match has to
        // come from position.
        for (int id : {12, 15, 18})
            types.append(QJsonObject{{QStringLiteral("salesPlaneMdlId"), id},
                                     {QStringLiteral("salesPlaneMdlName"), QStringLiteral("T%1").arg(id)}});
        const CharterQuote::Pairing p = CharterQuote::pair(types, reply);
        QCOMPARE(p.ok, ok);
        QStringList shown;
        for (const QJsonObject &row : p.rows)
            shown.append(CharterQuote::priceText(row));
        QCOMPARE(shown, prices);
        QCOMPARE(p.highest, highest);
        // Every chosen type goes into the order, in order, whatever the quote held.
        const QJsonArray list = CharterQuote::salesPlaneMdlList(types, p);
        QCOMPARE(list.size(), 3);
        QStringList sent;
        for (int i = 0; i < list.size(); ++i) {
            const QJsonObject e = list.at(i).toObject();
            QCOMPARE(e.value(QStringLiteral("salesPlaneMdlId")), types.at(i).toObject().value(QStringLiteral("salesPlaneMdlId")));
            // quoteAmount is always a number, 0 when no quote was paired.
            QVERIFY(e.value(QStringLiteral("quoteAmount")).isDouble());
            // The amount is formatted with no decimals, and the unit is appended, empty when there
            // was no record.
            sent.append(QString::number(e.value(QStringLiteral("quoteAmount")).toDouble(), 'f', 0)
                        + e.value(QStringLiteral("quoteAmountUnit")).toString());
        }
        QCOMPARE(sent.join(u' '), orderQuotes);
    }

    void couponLabel_data()
    {
        QTest::addColumn<QJsonValue>("coupon"); // null: none chosen
        QTest::addColumn<QString>("label");
        const auto c = [](const QJsonValue &rate, const QJsonValue &amount) {
            return QJsonValue(QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("discountRate"), rate},
                                          {QStringLiteral("discountAmount"), amount},
                                          {QStringLiteral("unitCode"), QStringLiteral("¥")}});
        };
        QTest::newRow("none") << QJsonValue(QJsonValue::Null) << QStringLiteral("未使用优惠券");
        // Rate and amount are joined by a space, with the amount prefixed by "最高抵扣" and the unit
        // code.
        QTest::newRow("rate and amount") << c(QStringLiteral("9.5折"), QStringLiteral("10,000"))
                                         << QStringLiteral("9.5折 最高抵扣¥10,000");
        QTest::newRow("rate") << c(QStringLiteral("9折"), QJsonValue::Null) << QStringLiteral("9折");
        QTest::newRow("amount") << c(QJsonValue::Null, QStringLiteral("1,000")) << QStringLiteral("最高抵扣¥1,000");
        // Numeric rate or amount values are not used as texts; the label falls back to the generic
        // chosen text.
        QTest::newRow("numbers are no text") << c(9, 1000) << QStringLiteral("已选择优惠券");
    }
    void couponLabel()
    {
        QFETCH(QJsonValue, coupon);
        QFETCH(QString, label);
        // Only an object counts as a chosen coupon; null maps to an empty optional.
        const std::optional<QJsonObject> chosen = coupon.isObject() ? std::optional(coupon.toObject()) : std::nullopt;
        QCOMPARE(CharterQuote::couponLabelText(chosen), label);
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCharterRules)
#include "tst_charter_rules.moc"
