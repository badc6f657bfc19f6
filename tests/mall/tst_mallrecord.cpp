// The mall's record rules: the cart's total exact to the cent or not shown, the quantity bounds
// and the chosen variant with its bounds.
#include "MallProductRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <limits>
#include <optional>

// Registers both optional types with the meta-type system so that QTest::addColumn and QFETCH can
// carry them. An empty optional stands for a blank total, an unknown stock or no order line.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QJsonObject>)

using namespace MallProductRecord;

namespace {
// Wraps the text in brackets and takes element 0, so a bare scalar such as 3, null, true or a
// quoted string comes back as a QJsonValue. If the text does not parse, the array is empty and
// at(0) yields an Undefined value.
QJsonValue json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}
} // namespace

class TestMallRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Exact to the cent, or nothing: a row without a price or quantity counts 0; one whose price
    // or quantity is there but does not read, or a sum that cannot be shown exactly, leaves the
    // total blank rather than counting 0 or saturating.
    void cartTotal_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<std::optional<qint64>>("cents");
        const std::optional<qint64> none;
        // Builds one cart row from two JSON snippets, so each case can send a price or quantity as
        // text, a number, null or another type.
        const auto row = [](const char *price, const char *qty) {
            return QJsonObject{{QStringLiteral("basicPrice"), json(price)}, {QStringLiteral("qty"), json(qty)}};
        };
        // Commas are thousands separators. "1,280" × 3 gives 384000 cents and "99.90" × 2 gives
        // 19980 cents, so the total is 403980.
        QTest::newRow("exact to the cent") << QJsonArray{row("\"1,280\"", "3"), row("\"99.90\"", "2")}
                                           << std::optional<qint64>(403980);
        // An empty cart totals 0, not blank.
        QTest::newRow("none") << QJsonArray{} << std::optional<qint64>(0);
        // A quantity sent as text reads like a number: 2.50 × 4 = 10.00, which is 1000 cents.
        QTest::newRow("quantity as text") << QJsonArray{row("\"2.50\"", "\"4\"")} << std::optional<qint64>(1000);
        // A zero quantity adds nothing and does not blank the total, so only the second row's 100
        // cents remain.
        QTest::newRow("quantity 0") << QJsonArray{row("\"2.50\"", "0"), row("\"1\"", "1")}
                                    << std::optional<qint64>(100);
        // Removes one key from a "10" × 3 row, so an absent key is tested apart from one set to
        // null.
        const auto without = [&](const char *key) {
            QJsonObject r = row("\"10\"", "3");
            r.remove(QLatin1String(key));
            return r;
        };
        // The first two rows each count 0, leaving the third row's 10.00, which is 1000 cents.
        QTest::newRow("null price and quantity count 0")
            << QJsonArray{row("null", "3"), row("\"10\"", "null"), row("\"10\"", "1")} << std::optional<qint64>(1000);
        QTest::newRow("missing price and quantity count 0")
            << QJsonArray{without("basicPrice"), without("qty"), row("\"10\"", "1")} << std::optional<qint64>(1000);
        // Expected 0, while a -1 quantity with a real price blanks the total, so a null price
        // settles the row before its quantity is judged.
        QTest::newRow("null price, bad quantity") << QJsonArray{row("null", "-1")} << std::optional<qint64>(0);
        QTest::newRow("quantity a boolean") << QJsonArray{row("\"10\"", "true")} << none;
        QTest::newRow("price a boolean") << QJsonArray{row("true", "1")} << none;
        QTest::newRow("negative price") << QJsonArray{row("\"-1\"", "2")} << none;
        // 4999.999 cannot be held in whole cents, so the total is blank rather than rounded.
        QTest::newRow("fraction of a cent") << QJsonArray{row("\"4999.999\"", "2")} << none;
        QTest::newRow("negative quantity") << QJsonArray{row("\"10\"", "-1")} << none;
        QTest::newRow("fractional quantity") << QJsonArray{row("\"10\"", "1.5")} << none;
        // 4999.50 is 499950 cents. Times 1e15 that is about 5e20, far past the qint64 maximum of
        // about 9.22e18.
        QTest::newRow("quantity 1e15 overflows") << QJsonArray{row("\"4,999.50\"", "1e15")} << none;
        // Each row fits on its own: 9e18 cents and 223372036854775808 cents. Their sum is
        // 9223372036854775808, which is 2^63, exactly one past the qint64 maximum.
        QTest::newRow("sum overflows")
            << QJsonArray{row("\"90,000,000,000,000,000\"", "1"), row("\"2,233,720,368,547,758.08\"", "1")} << none;
    }
    void cartTotal()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(std::optional<qint64>, cents);
        // Comparing the optionals keeps a blank total apart from a total of 0.
        QCOMPARE(cartTotalCents(rows), cents);
    }

    // The rule these rows expect: anything below 1 becomes 1 and anything above a known stock
    // becomes the stock. A stock of 0 forces 0 even when the quantity is raised. An unknown stock
    // only lifts the quantity to 1 and caps nothing.
    void quantityClamp_data()
    {
        QTest::addColumn<qint64>("qty");
        QTest::addColumn<std::optional<qint64>>("stock");
        QTest::addColumn<qint64>("clamped");
        const std::optional<qint64> unknown;
        QTest::newRow("within") << qint64(3) << std::optional<qint64>(10) << qint64(3);
        QTest::newRow("zero is one") << qint64(0) << std::optional<qint64>(10) << qint64(1);
        QTest::newRow("negative is one") << qint64(-5) << std::optional<qint64>(10) << qint64(1);
        QTest::newRow("past the stock") << qint64(11) << std::optional<qint64>(10) << qint64(10);
        QTest::newRow("sold out") << qint64(1) << std::optional<qint64>(0) << qint64(0);
        QTest::newRow("sold out, raised") << qint64(5) << std::optional<qint64>(0) << qint64(0);
        // 5000000000 does not fit in 32 bits and must come back whole when there is no cap.
        QTest::newRow("no stock given") << qint64(5000000000) << unknown << qint64(5000000000);
        QTest::newRow("no stock given, zero") << qint64(0) << unknown << qint64(1);
        // The largest qint64 still clamps down to the stock of 80.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << std::optional<qint64>(80) << qint64(80);
    }
    // The cart's rule is the order forms' rule wherever the stock is known.
    void quantityClamp()
    {
        QFETCH(qint64, qty);
        QFETCH(std::optional<qint64>, stock);
        QFETCH(qint64, clamped);
        QCOMPARE(clampQuantity(qty, stock), clamped);
    }

    // A number, or a number sent as text, is read as the stock, and null is an unknown stock. A
    // negative value, a word or a boolean reads as 0, which means sold out, not unknown.
    void stock_data()
    {
        QTest::addColumn<QJsonValue>("currentQty");
        QTest::addColumn<std::optional<qint64>>("stock");
        QTest::newRow("number") << json("20") << std::optional<qint64>(20);
        QTest::newRow("text") << json("\"20\"") << std::optional<qint64>(20);
        QTest::newRow("null") << json("null") << std::optional<qint64>();
        QTest::newRow("zero") << json("0") << std::optional<qint64>(0);
        QTest::newRow("negative") << json("-1") << std::optional<qint64>(0);
        QTest::newRow("words") << json("\"充足\"") << std::optional<qint64>(0);
        QTest::newRow("a boolean") << json("true") << std::optional<qint64>(0);
    }
    // A stock that is given reads as on the order forms; one that is not given bounds nothing.
    void stock()
    {
        QFETCH(QJsonValue, currentQty);
        QFETCH(std::optional<qint64>, stock);
        // stockOf is given a record holding only currentQty.
        QCOMPARE(stockOf({{QStringLiteral("currentQty"), currentQty}}), stock);
    }

    // The price line needs sign, price and code; a missing or null one leaves no line. The line
    // only shows the price: as sent, whether the money reader takes it or not, never a truth value.
    void priceRule_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("line");
        // When code is nullptr the basicPriceUnitCode key is left out entirely. "no code"
        // therefore tests an absent key, while "null sign" tests a null value.
        const auto r = [](const char *sign, const char *price, const char *code) {
            QJsonObject o{{QStringLiteral("basicPriceUnitSign"), json(sign)}, {QStringLiteral("basicPrice"), json(price)}};
            if (code)
                o.insert(QStringLiteral("basicPriceUnitCode"), json(code));
            return o;
        };
        // The line joins sign, price and code with no spaces, and keeps the price text exactly as
        // sent, commas included.
        QTest::newRow("all three") << r("\"¥\"", "\"12,800.50\"", "\"元\"") << QStringLiteral("¥12,800.50元");
        QTest::newRow("price as number") << r("\"¥\"", "680", "\"元\"") << QStringLiteral("¥680元");
        QTest::newRow("null sign") << r("null", "\"10\"", "\"元\"") << QString();
        QTest::newRow("no code") << r("\"¥\"", "\"10\"", nullptr) << QString();
        QTest::newRow("price an object") << r("\"¥\"", "{}", "\"元\"") << QString();
        // The cart total refuses 4999.999 for its fraction of a cent, yet the price line still
        // shows it as sent.
        QTest::newRow("price the reader refuses") << r("\"¥\"", "\"4999.999\"", "\"元\"") << QStringLiteral("¥4999.999元");
        QTest::newRow("price a truth value") << r("\"¥\"", "true", "\"元\"") << QString();
    }
    void priceRule()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, line);
        // value_or turns "no line" into an empty QString, so one string column covers both
        // outcomes.
        QCOMPARE(priceText(record).value_or(QString()), line);
    }

    // The chosen variant names an existing entry, or none: an order line then names the
    // product shown (the record's own publish id), and no line at all when nothing names one.
    void variants_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<int>("matching");
        QTest::addColumn<std::optional<QJsonObject>>("line");
        // Three variants: one id as a number, one as text, and one with a null id.
        const QJsonArray specs = json(R"([{"productPublishInfoId":601,"attList":["4人船"]},
                                          {"productPublishInfoId":"602","attList":["8人船"]},
                                          {"productPublishInfoId":null}])").toArray();
        const auto rec = [&](const QJsonValue &own, const QJsonValue &type, const QJsonValue &list) {
            return QJsonObject{{QStringLiteral("productPublishInfoId"), own},
                               {QStringLiteral("type"), type},
                               {QStringLiteral("productGroupRelList"), list}};
        };
        // The expected order line holds only a publish id and qty 2, matching the
        // orderLine(record, 2) call below.
        const auto line = [](qint64 id) {
            return std::optional<QJsonObject>(
                QJsonObject{{QStringLiteral("productPublishInfoId"), id}, {QStringLiteral("qty"), 2}});
        };
        const std::optional<QJsonObject> none;
        // In every row where matchingVariant is nonzero, it is the 1-based position of the entry
        // whose id equals the record's own id, whatever the type. Here that is entry 2, whose id
        // "602" is text.
        QTest::newRow("second, id as text") << rec(602, 2, specs) << 2 << line(602);
        QTest::newRow("first") << rec(601, 1, specs) << 1 << line(601);
        QTest::newRow("type past the end") << rec(601, 9, specs) << 1 << line(601);
        QTest::newRow("type zero") << rec(601, 0, specs) << 1 << line(601);
        QTest::newRow("type negative") << rec(601, -1, specs) << 1 << line(601);
        QTest::newRow("entry without id") << rec(601, 3, specs) << 1 << line(601);
        // With no own id, nothing matches (0), yet type 1 still yields a line naming 601, the
        // first entry's id.
        QTest::newRow("no own id") << rec(QJsonValue::Null, 1, specs) << 0 << line(601);
        QTest::newRow("list null") << rec(601, 1, QJsonValue::Null) << 0 << line(601);
        QTest::newRow("list a text") << rec(601, 1, QStringLiteral("x")) << 0 << line(601);
        // An own id sent as text, "605", comes out in the line as the number 605.
        QTest::newRow("own id as text") << rec(QStringLiteral("605"), 1, QJsonValue::Null) << 0 << line(605);
        // Type 3 points at the entry with a null id and there is no own id, so no line is made.
        QTest::newRow("nothing names one") << rec(QJsonValue::Null, 3, specs) << 0 << none;
        QTest::newRow("no list, no id") << rec(QJsonValue::Null, 1, QJsonValue::Null) << 0 << none;
        // Zero, negative, fractional and boolean own ids each name no product.
        QTest::newRow("own id zero") << rec(0, 1, QJsonArray{}) << 0 << none;
        QTest::newRow("own id negative") << rec(-601, 1, QJsonArray{}) << 0 << none;
        QTest::newRow("own id a fraction") << rec(601.5, 1, QJsonArray{}) << 0 << none;
        QTest::newRow("own id a boolean") << rec(true, 1, QJsonArray{}) << 0 << none;
        const QJsonArray trueIds = json(R"([{"productPublishInfoId":true},{"productPublishInfoId":1}])").toArray();
        // The boolean true in the first entry is not read as id 1. The second entry's 1 matches,
        // so the result is 2.
        QTest::newRow("variant id a boolean") << rec(1, 1, trueIds) << 2 << line(1);
    }
    void variants()
    {
        QFETCH(QJsonObject, record);
        QFETCH(int, matching);
        QFETCH(std::optional<QJsonObject>, line);
        QCOMPARE(matchingVariant(record), matching);
        QCOMPARE(orderLine(record, 2), line);
    }

    void lists()
    {
        const auto reply = [](const char *result) {
            return QJsonObject{{QStringLiteral("result"), json(result)}};
        };
        // listOf keeps only the object elements of result.list, so [{a},5,"x",{b}] gives 2. A
        // null, object or missing list gives an empty list.
        QCOMPARE(listOf(reply(R"({"list":[{"a":1},5,"x",{"b":2}]})")).size(), 2);
        QVERIFY(listOf(reply(R"({"list":null})")).isEmpty());
        QVERIFY(listOf(reply(R"({"list":{"a":1}})")).isEmpty());
        QVERIFY(listOf(reply("null")).isEmpty());
        // totalRecord sent as text "25" reads as 25, and null reads as 0.
        QCOMPARE(totalRecordOf(reply(R"({"totalRecord":"25"})")), 25);
        QCOMPARE(totalRecordOf(reply(R"({"totalRecord":null})")), 0);
        // attributeLine puts a space before each attList element and prints the number 3 as
        // digits.
        QCOMPARE(attributeLine(json(R"({"attList":["1:100","合金",3]})").toObject()), QStringLiteral(" 1:100 合金 3"));
    }
};

QTEST_GUILESS_MAIN(TestMallRecord)
#include "tst_mallrecord.moc"
