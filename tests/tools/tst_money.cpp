// The one money reader: what reads as an amount, to the cent, and what is refused; exact
// totals that refuse instead of saturating; the grouped form the screens show; an amount as
// sent for a line that only shows it.
#include "VQMoney.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <limits>
#include <optional>

// Lets the data columns below hold std::optional<qint64>, with an empty optional as the expected
// refusal.
Q_DECLARE_METATYPE(std::optional<qint64>)

using namespace VQMoney;

// Pins down VQMoney's reading, exact totals and grouping through its free functions; nothing here
// needs a GUI, hence QTEST_GUILESS_MAIN.
class TestMoney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reading_data()
    {
        // Each row pairs a JSON value as a server could send it with the cents the reader must
        // return, or an empty optional where it must refuse.
        QTest::addColumn<QJsonValue>("amount");
        QTest::addColumn<std::optional<qint64>>("cents");
        const std::optional<qint64> refused;
        const auto c = [](qint64 v) { return std::optional<qint64>(v); };
        const auto t = [](const char *s) { return QJsonValue(QString::fromUtf8(s)); };
        // 2^63 - 1 cents, that is 92,233,720,368,547,758.07: the largest amount an exact total can
        // hold.
        constexpr qint64 largest = std::numeric_limits<qint64>::max();

        // The whole part 12800 and the 50 cents give 12800 × 100 + 50 = 1280050; "12800.5" gives
        // the same, one decimal standing for tens of cents.
        QTest::newRow("grouped with cents") << t("12,800.50") << c(1280050);
        QTest::newRow("millions") << t("1,234,567.89") << c(123456789);
        QTest::newRow("plain, one decimal") << t("12800.5") << c(1280050);
        QTest::newRow("under one") << t("0.5") << c(50);
        QTest::newRow("zero") << t("0") << c(0);
        // Leading zeros are plain digits: "0680" reads as 680, so 68000 cents.
        QTest::newRow("leading zero") << t("0680") << c(68000);
        QTest::newRow("largest") << t("92,233,720,368,547,758.07") << c(largest);
        QTest::newRow("number") << QJsonValue(680) << c(68000);
        // A double is taken to the nearest cent: 99.9 is not exact in binary, yet 99.9 × 100 lands
        // next to 9990, which is what it reads as.
        QTest::newRow("number, binary fraction") << QJsonValue(99.9) << c(9990);
        QTest::newRow("number, two decimals") << QJsonValue(4999.99) << c(499999);
        // 1e15 × 100 = 1e17 cents, still below the 64-bit limit of about 9.22e18.
        QTest::newRow("number 1e15") << QJsonValue(1e15) << c(100000000000000000);
        // What a server that sums in doubles sends: a neighbour of the cent, either side.
        QTest::newRow("number 99.89999999999999") << QJsonValue(99.89999999999999) << c(9990);
        QTest::newRow("number 3840.2999999999997") << QJsonValue(3840.2999999999997) << c(384030);
        QTest::newRow("number 0.1 + 0.2") << QJsonValue(0.1 + 0.2) << c(30);
        QTest::newRow("number 1.1 * 3") << QJsonValue(1.1 * 3) << c(330);
        // Only the ASCII blanks space, tab, CR and LF are trimmed, and only at the ends.
        QTest::newRow("blank before") << t(" 12") << c(1200);
        QTest::newRow("blanks around") << t(" \t12,800.50\r\n") << c(1280050);

        QTest::newRow("sign") << t("-1") << refused;
        QTest::newRow("plus sign") << t("+1") << refused;
        // A third decimal is refused, not rounded away.
        QTest::newRow("fraction of a cent") << t("4999.999") << refused;
        QTest::newRow("currency") << t("¥4,999.50") << refused;
        QTest::newRow("code after") << t("4,999.50元") << refused;
        QTest::newRow("Arabic-Indic digits") << t("١٠٠") << refused;
        QTest::newRow("full-width digits") << t("１２") << refused;
        // Groups follow the thousands pattern: one to three leading digits, then groups of exactly
        // three, with no separator at either end or after the dot.
        QTest::newRow("separators out of place") << t("1,2,3.4") << refused;
        QTest::newRow("group of two") << t("12,34") << refused;
        QTest::newRow("group of four") << t("1,0000") << refused;
        QTest::newRow("first group of four") << t("1234,567") << refused;
        QTest::newRow("separator first") << t(",123") << refused;
        QTest::newRow("separator last") << t("1,234,") << refused;
        QTest::newRow("separator in the cents") << t("1.2,3") << refused;
        QTest::newRow("dot without decimals") << t("1.") << refused;
        QTest::newRow("no whole part") << t(".5") << refused;
        QTest::newRow("two dots") << t("1.2.3") << refused;
        QTest::newRow("blank inside") << t("12 800") << refused;
        QTest::newRow("blanks alone") << t(" \t ") << refused;
        QTest::newRow("ideographic space") << t("\u300012") << refused;
        QTest::newRow("no-break space") << t("12\u00a0") << refused;
        QTest::newRow("blanks around a sign") << t(" -12 ") << refused;
        QTest::newRow("letters") << t("面议") << refused;
        QTest::newRow("empty") << t("") << refused;
        // One cent past 2^63 - 1 is refused, not saturated.
        QTest::newRow("one past the largest") << t("92,233,720,368,547,758.08") << refused;
        QTest::newRow("past 64 bits") << t("99999999999999999999") << refused;
        // A double that is not next to a whole cent is refused: 0.005 is half a cent, and
        // 12.3400001 is 1234.00001 cents, a hundred-thousandth off.
        QTest::newRow("number 0.005") << QJsonValue(0.005) << refused;
        QTest::newRow("number 4999.995") << QJsonValue(4999.995) << refused;
        QTest::newRow("negative number") << QJsonValue(-1) << refused;
        QTest::newRow("tiny number") << QJsonValue(1e-7) << refused;
        QTest::newRow("number a hundred-thousandth of a cent off") << QJsonValue(12.3400001) << refused;
        QTest::newRow("number 0.015") << QJsonValue(0.015) << refused;
        QTest::newRow("huge number") << QJsonValue(1e300) << refused;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << refused;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << refused;
        QTest::newRow("truth value") << QJsonValue(true) << refused;
        QTest::newRow("false") << QJsonValue(false) << refused;
        QTest::newRow("list") << QJsonValue(QJsonArray{1}) << refused;
        QTest::newRow("record") << QJsonValue(QJsonObject{}) << refused;
    }
    void reading()
    {
        QFETCH(QJsonValue, amount);
        QFETCH(std::optional<qint64>, cents);
        // The fetched column named cents hides the function, so the function is called with its
        // namespace.
        QCOMPARE(VQMoney::cents(amount), cents);
    }

    // A line that only shows an amount shows what came, read or refused; no text or number
    // (a truth value above all) is no amount, and a long text is cut as every shown text is.
    void shownAsSent_data()
    {
        QTest::addColumn<QJsonValue>("amount");
        QTest::addColumn<QString>("text");
        // Texts come back as sent, blanks and currency included, even where cents() would refuse
        // them.
        QTest::newRow("grouped") << QJsonValue(QStringLiteral("1,280")) << QStringLiteral("1,280");
        QTest::newRow("currency") << QJsonValue(QStringLiteral("¥9,920")) << QStringLiteral("¥9,920");
        QTest::newRow("blank before") << QJsonValue(QStringLiteral(" 4999.50")) << QStringLiteral(" 4999.50");
        QTest::newRow("three decimals") << QJsonValue(QStringLiteral("4999.500")) << QStringLiteral("4999.500");
        QTest::newRow("number 99.9") << QJsonValue(99.9) << QStringLiteral("99.9");
        // A double is shown in its shortest form: 3840.2999999999997 shows as 3840.3, and 1e15
        // shows without an exponent.
        QTest::newRow("number 3840.2999999999997") << QJsonValue(3840.2999999999997) << QStringLiteral("3840.3");
        QTest::newRow("number 1e15") << QJsonValue(1e15) << QStringLiteral("1000000000000000");
        // A text longer than kAmountTextLimit shows as its first kAmountTextLimit - 1 characters
        // and an ellipsis, kAmountTextLimit in all.
        QTest::newRow("long text") << QJsonValue(QString(100000, QLatin1Char('9')))
                                   << QString(kAmountTextLimit - 1, QLatin1Char('9')) + QChar(0x2026);
        QTest::newRow("truth value") << QJsonValue(true) << QString();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QString();
        QTest::newRow("list") << QJsonValue(QJsonArray{1}) << QString();
    }
    void shownAsSent()
    {
        QFETCH(QJsonValue, amount);
        QFETCH(QString, text);
        QCOMPARE(asSent(amount), text);
    }

    void totalsAreExactOrRefused()
    {
        constexpr qint64 largest = std::numeric_limits<qint64>::max();
        // 0.1 + 0.2 in floating point is not 0.3; in cents it is.
        QCOMPARE(plus(*cents(QJsonValue(QStringLiteral("0.10"))), *cents(QJsonValue(0.2))), std::optional<qint64>(30));
        // 1280050 × 3 = 3840150, which groups as 38,401.50.
        QCOMPARE(times(1280050, 3), std::optional<qint64>(3840150));
        // 499950 × 1e15 is about 5e20, beyond 2^63 - 1, so the product is refused.
        QCOMPARE(times(499950, 1000000000000000), std::nullopt);
        QCOMPARE(times(largest, 1), std::optional<qint64>(largest));
        // A negative operand is refused by both times() and plus(), even where the result would be
        // valid, as in -1 + 1.
        QCOMPARE(times(1, -1), std::nullopt);
        QCOMPARE(plus(largest, 1), std::nullopt);
        QCOMPARE(plus(-1, 1), std::nullopt);
    }

    void grouping_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        // A whole amount drops the cents: 1500000 shows as 15,000. Any other amount keeps two
        // decimals, so 403980 shows as 4,039.80 and 1 shows as 0.01.
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
        QTest::newRow("hundreds") << qint64(68000) << QStringLiteral("680");
        QTest::newRow("whole") << qint64(1500000) << QStringLiteral("15,000");
        QTest::newRow("cents") << qint64(403980) << QStringLiteral("4,039.80");
        QTest::newRow("one cent") << qint64(1) << QStringLiteral("0.01");
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << QStringLiteral("92,233,720,368,547,758.07");
    }
    void grouping()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        QCOMPARE(grouped(cents), text);
        // Each shown form reads back to the same cents, so grouped() and cents() agree on every
        // row.
        QCOMPARE(VQMoney::cents(QJsonValue(text)), std::optional<qint64>(cents));
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
