/*
 * Tests the zrAllTools helpers and the reply handling around them. Validators and reply::check
 * report through a tip overlay whose text is read back with env->tipText(), and its hide timers
 * are driven with env->advance; these tests therefore rely on init resetting the environment
 * first. The reply cases feed raw bytes to boundJsonStrings or the streaming JsonStringBound,
 * which cut long strings and trim result lists before any parsing. They check that the output
 * stays exactly as valid, or as invalid, as the input. The remaining cases cover the formatters,
 * the JSON integer readers, forced logout, the share chooser, registered screens and
 * fixOrientation.
 */
#include "TestEnv.h"

#include "JsonText.h"
#include "NotificationCenter.h"
#include "ReplyCheck.h"
#include "VQBaseViewController.h"
#include "VQRichText.h"
#include "VQShareSelectedView.h"
#include "zrAllTools.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <limits>

#include <algorithm>

using vqtest::TestEnv;

namespace {
// A screen that is also the chooser's delegate. It records each share type reported, in order, so
// an empty list means the chooser reported none.
class ChoosingScreen : public VQBaseViewController, public VQShareSelectedViewDelegate
{
public:
    QList<int> chosen;
    void didTapSeletectedShareType(int shareType) override { chosen.append(shareType); }
};
} // namespace

class TestToolkit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init() { env->reset(); }

    // Empty input and bad input get different tips. Accepted numbers have 11 digits and one of the
    // listed prefixes; 154 and 148 are refused, as are wrong lengths, a comma, full-width digits
    // and a trailing blank.
    void checkTel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("tip");
        const QString empty = QStringLiteral("请输入手机号!");
        const QString bad = QStringLiteral("手机号格式错误!");
        QTest::newRow("empty") << QString() << false << empty;
        QTest::newRow("12 prefix") << QStringLiteral("12012345678") << false << bad;
        // Each accepted number names its own row and expects no tip.
        for (const char *ok : {"13912345678", "14712345678", "17712345678", "15912345678", "18012345678", "18912345678"})
            QTest::newRow(ok) << QString::fromLatin1(ok) << true << QString();
        QTest::newRow("154") << QStringLiteral("15412345678") << false << bad;
        QTest::newRow("148") << QStringLiteral("14812345678") << false << bad;
        QTest::newRow("ten digits") << QStringLiteral("1391234567") << false << bad;
        QTest::newRow("twelve digits") << QStringLiteral("139123456789") << false << bad;
        QTest::newRow("comma after 18") << QStringLiteral("18,12345678") << false << bad;
        QTest::newRow("comma after 15") << QStringLiteral("15,12345678") << false << bad;
        // Full-width digits are refused, so only ASCII digits count.
        QTest::newRow("full-width digits") << QStringLiteral("139１２３４５６７８") << false << bad;
        QTest::newRow("trailing blank") << QStringLiteral("13912345678 ") << false << bad;
    }
    void checkTel()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, tip);
        // The tip is compared on success too, where none may have been shown.
        QCOMPARE(zrAllTools::checkTel(text), ok);
        QCOMPARE(env->tipText(), tip);
    }

    void otherValidators_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // A landline number needs an area code, with or without a hyphen, and digits only.
        QTest::newRow("landline 010-8 digits") << QStringLiteral("landline") << QStringLiteral("010-12345678") << true;
        QTest::newRow("landline 4-digit code + 7") << QStringLiteral("landline") << QStringLiteral("07551234567") << true;
        QTest::newRow("landline 021 + 8") << QStringLiteral("landline") << QStringLiteral("02112345678") << true;
        QTest::newRow("landline no area code") << QStringLiteral("landline") << QStringLiteral("12345678") << false;
        QTest::newRow("landline letters") << QStringLiteral("landline") << QStringLiteral("010-1234567a") << false;
        // The name limit counts characters: 16 of one Han character pass, while 17 Latin letters
        // fail.
        QTest::newRow("name 16 chars") << QStringLiteral("name") << QString(16, QChar(0x738B)) << true;
        QTest::newRow("name 17 chars") << QStringLiteral("name") << QString(17, QLatin1Char('a')) << false;
        QTest::newRow("email plain") << QStringLiteral("email") << QStringLiteral("li.ming+vq@example.com") << true;
        // A one-letter and a five-letter top-level domain fail while com passes, and a trailing
        // blank is not trimmed away.
        QTest::newRow("email 1-letter tld") << QStringLiteral("email") << QStringLiteral("a@b.c") << false;
        QTest::newRow("email 5-letter tld") << QStringLiteral("email") << QStringLiteral("a@b.abcde") << false;
        QTest::newRow("email trailing blank") << QStringLiteral("email") << QStringLiteral("a@b.com ") << false;
        QTest::newRow("email no at") << QStringLiteral("email") << QStringLiteral("ab.com") << false;
    }
    void otherValidators()
    {
        QFETCH(QString, check);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        bool got = false;
        if (check == QLatin1String("landline"))
            got = zrAllTools::isMainPhoneNumber(text);
        else if (check == QLatin1String("name"))
            got = zrAllTools::checkContactPeopleLength(text);
        else
            got = zrAllTools::validateEmail(text);
        QCOMPARE(got, ok);
        // Unlike checkTel, these validators return a result without showing any tip.
        QVERIFY2(env->tipText().isEmpty(), "these validators show no tip");
    }

    void checkPassword()
    {
        QVERIFY(!zrAllTools::checkPassword(QStringLiteral("12345")));
        QCOMPARE(env->tipText(), QStringLiteral("密码长度不能少于6位!"));
        // A tip hides 1000 ms after it appears, as tipsReuseOneOverlayAndHideOnTheClock shows. So
        // the first tip is gone before the valid password is checked, and the empty text shows
        // that the check added none.
        env->advance(1000);
        QVERIFY(zrAllTools::checkPassword(QStringLiteral("123456")));
        QCOMPARE(env->tipText(), QString());
    }

    void formatters_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // A null input returns an empty string rather than failing.
        QTest::newRow("nil number") << QStringLiteral("number") << QString() << QStringLiteral("");
        QTest::newRow("3 digits") << QStringLiteral("number") << QStringLiteral("999") << QStringLiteral("999");
        QTest::newRow("4 digits") << QStringLiteral("number") << QStringLiteral("1234") << QStringLiteral("1,234");
        // Groups of three are counted from the right: 1234567 splits as 1 | 234 | 567.
        QTest::newRow("7 digits") << QStringLiteral("number") << QStringLiteral("1234567") << QStringLiteral("1,234,567");
        QTest::newRow("negative") << QStringLiteral("number") << QStringLiteral("-1234567") << QStringLiteral("-1,234,567");
        QTest::newRow("zero") << QStringLiteral("number") << QStringLiteral("0") << QStringLiteral("0");
        // Only the whole part gets separators; the fraction, trailing zero included, is kept as
        // written.
        QTest::newRow("decimal keeps fraction") << QStringLiteral("number") << QStringLiteral("12345.50") << QStringLiteral("12,345.50");
        QTest::newRow("not a number unchanged") << QStringLiteral("number") << QStringLiteral("面议") << QStringLiteral("面议");
        QTest::newRow("nil date") << QStringLiteral("date") << QString() << QStringLiteral("");
        // Eight digits read as year, month and day and are joined with hyphens; shorter text is
        // returned untouched.
        QTest::newRow("date") << QStringLiteral("date") << QStringLiteral("20261214") << QStringLiteral("2026-12-14");
        QTest::newRow("short date unchanged") << QStringLiteral("date") << QStringLiteral("201") << QStringLiteral("201");
    }
    void formatters()
    {
        QFETCH(QString, kind);
        QFETCH(QString, in);
        QFETCH(QString, out);
        const QString got = kind == QLatin1String("number") ? zrAllTools::ChangeNumberFormat(in)
                                                            : zrAllTools::ChangeDataFormat(in);
        QCOMPARE(got, out);
    }

    // Ids, quantities and codes: a value that is not a whole number (a boolean among them:
    // true is not 1) reads as absent. Flags take true or 1.
    void integerReader_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("wide"); // jsonInt with fallback -7
        QTest::addColumn<int>("narrow");  // jsonInt32 with fallback -7
        QTest::addColumn<bool>("flag");   // jsonFlag
        // 42 is a valid id but not a set flag; only true, 1 and "1" count as set.
        QTest::newRow("whole number") << QJsonValue(42) << qint64(42) << 42 << false;
        QTest::newRow("1") << QJsonValue(1) << qint64(1) << 1 << true;
        QTest::newRow("negative") << QJsonValue(-3) << qint64(-3) << -3 << false;
        // Text is read after trimming blanks.
        QTest::newRow("text") << QJsonValue(QStringLiteral(" 12 ")) << qint64(12) << 12 << false;
        QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << qint64(1) << 1 << true;
        QTest::newRow("true") << QJsonValue(true) << qint64(-7) << -7 << true;
        QTest::newRow("false") << QJsonValue(false) << qint64(-7) << -7 << false;
        QTest::newRow("1.5") << QJsonValue(1.5) << qint64(-7) << -7 << false;
        QTest::newRow("1e300") << QJsonValue(1e300) << qint64(-7) << -7 << false;
        QTest::newRow("-1e300") << QJsonValue(-1e300) << qint64(-7) << -7 << false;
        // 2^63 is one past the largest qint64, so it falls back, while -2^63 is exactly the
        // smallest qint64 and the wide reader keeps it.
        QTest::newRow("2^63") << QJsonValue(9223372036854775808.0) << qint64(-7) << -7 << false;
        QTest::newRow("-2^63") << QJsonValue(-9223372036854775808.0) << std::numeric_limits<qint64>::min() << -7 << false;
        QTest::newRow("infinity") << QJsonValue(qInf()) << qint64(-7) << -7 << false;
        QTest::newRow("NaN") << QJsonValue(qQNaN()) << qint64(-7) << -7 << false;
        // 3e9 fits in 64 bits but not in 32, so only the narrow reader falls back.
        QTest::newRow("past int") << QJsonValue(3e9) << qint64(3'000'000'000) << -7 << false;
        QTest::newRow("text past 64 bits") << QJsonValue(QStringLiteral("99999999999999999999")) << qint64(-7) << -7 << false;
        // A million-digit string must fall back rather than overflow while being read.
        QTest::newRow("a million digits") << QJsonValue(QString(1'000'000, QLatin1Char('9'))) << qint64(-7) << -7 << false;
        // Text must be a plain whole number: an exponent, NaN and the word true all fall back.
        QTest::newRow("text 1e300") << QJsonValue(QStringLiteral("1e300")) << qint64(-7) << -7 << false;
        QTest::newRow("text NaN") << QJsonValue(QStringLiteral("NaN")) << qint64(-7) << -7 << false;
        QTest::newRow("text true") << QJsonValue(QStringLiteral("true")) << qint64(-7) << -7 << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(-7) << -7 << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(-7) << -7 << false;
        QTest::newRow("object") << QJsonValue(QJsonObject()) << qint64(-7) << -7 << false;
        QTest::newRow("array of 1") << QJsonValue(QJsonArray{1}) << qint64(-7) << -7 << false;
    }
    // reply::code reads resultCode the way jsonInt32 does but falls back to -1. No row uses -7 as
    // a real value, so -7 in narrow always marks the fallback.
    void integerReader()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, wide);
        QFETCH(int, narrow);
        QFETCH(bool, flag);
        QCOMPARE(jsonInt(value, -7), wide);
        QCOMPARE(jsonInt32(value, -7), narrow);
        QCOMPARE(jsonFlag(value), flag);
        // The result code reads the same way: out of range is never success.
        QCOMPARE(reply::code({{QStringLiteral("resultCode"), value}}), narrow == -7 ? -1 : narrow);
    }

    // When the code cannot be read at all, reply::check must fail and show errorMsg as the tip.
    void aResultCodeOutOfRangeIsAFailureWithItsTip()
    {
        // Past 64 bits: no code at all, so not success either.
        const QJsonObject r{{QStringLiteral("resultCode"), 18446744073709551816.0},
                            {QStringLiteral("errorMsg"), QStringLiteral("系统繁忙")}};
        QVERIFY(!reply::check(r, nullptr));
        QCOMPARE(env->tipText(), QStringLiteral("系统繁忙"));
    }

    void serverTextIsCutBeforeLayout()
    {
        // A 5 MB errorMsg: the tip shows its start at once.
        const QString huge = QStringLiteral("错").repeated(5 * 1024 * 1024);
        // 5 × 1024 × 1024 characters, far past any display limit.
        QVERIFY(!reply::check({{QStringLiteral("resultCode"), 500}, {QStringLiteral("errorMsg"), huge}}, nullptr));
        const QString tip = env->tipText();
        // The tip holds exactly kShownTextLimit units, and the last one is the ellipsis U+2026.
        QCOMPARE(tip.size(), kShownTextLimit);
        QVERIFY(tip.startsWith(QStringLiteral("错错错")));
        QVERIFY(tip.endsWith(QChar(0x2026)));
        // Any tip is cut the same way, and a cut never splits a character made of two halves.
        const QString emoji = QStringLiteral("\U0001F600").repeated(300);
        // Each emoji is a surrogate pair of two UTF-16 units, so 300 of them take 600 units.
        zrAllTools::showTipTextOnWindow(emoji);
        QVERIFY(env->tipText().size() <= kShownTextLimit);
        // chopped(1) drops the last unit, which is the ellipsis when the text was cut; the unit
        // before it must not be a lone high surrogate.
        QVERIFY(!env->tipText().chopped(1).back().isHighSurrogate());
        QCOMPARE(shownText(QStringLiteral("短")), QStringLiteral("短"));
        // Text exactly at the limit is not cut, so the limit is inclusive.
        QCOMPARE(labelText(QJsonValue(QStringLiteral("x").repeated(kShownTextLimit))).size(), kShownTextLimit);
    }

    // Strings of a reply cut before it is parsed, here to 8 units: on a whole character, never
    // inside an escape; valid JSON stays valid and invalid JSON invalid.
    void replyStringsAreCutBeforeParsing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("cut"); // empty: the same bytes come back
        QTest::addColumn<bool>("valid");
        // Exactly 8 units is at the limit and stays; a reply with nothing to cut comes back as the
        // same bytes.
        QTest::newRow("nothing long") << QByteArray(R"({"a":"abcdefgh","b":[1,"",{"c":null}]})") << QByteArray() << true;
        QTest::newRow("long ascii") << QByteArray(R"({"a":"abcdefghij","b":2})") << QByteArray(R"({"a":"abcdefgh…","b":2})")
                                    << true;
        // The limit counts characters, not bytes: eight Han characters of three UTF-8 bytes each
        // are kept.
        QTest::newRow("multi-byte") << QByteArray(R"(["一二三四五六七八九十"])") << QByteArray(R"(["一二三四五六七八…"])") << true;
        // abcdefg is 7 units and the emoji would make 9, so the whole pair is dropped and the cut
        // falls after 7.
        QTest::newRow("pair in UTF-8 at the cut") << QByteArray("[\"abcdefg\xF0\x9F\x98\x80x\"]")
                                                  << QByteArray(R"(["abcdefg…"])") << true;
        QTest::newRow("escape ends at the cut") << QByteArray(R"(["abcdefg\u4e2dxy"])")
                                                << QByteArray(R"(["abcdefg\u4e2d…"])") << true;
        // abcdefgh already fills the limit, so the \n after it is dropped entirely.
        QTest::newRow("escape starts at the cut") << QByteArray(R"(["abcdefgh\nxy"])") << QByteArray(R"(["abcdefgh…"])")
                                                  << true;
        // An escaped surrogate pair counts as two units and is dropped whole, like the raw pair
        // above.
        QTest::newRow("escaped pair at the cut") << QByteArray(R"(["abcdefg\ud83d\ude00x"])")
                                                 << QByteArray(R"(["abcdefg…"])") << true;
        // % stands for an escaped quote: moc misreads raw strings holding one (or an odd number of
        // quotes, hence plain literals for the unterminated rows).
        const auto quoted = [](const char *json) { return QByteArray(json).replace('%', "\\\""); };
        // After the replacement the value starts a\"b\\\"c. Counting each escape as one unit, a,
        // quote, b, backslash, quote, c, d and e make 8.
        QTest::newRow("escaped quotes") << quoted(R"({"a":"a%b\\%cdefghij","b":"c"})")
                                        << quoted(R"({"a":"a%b\\%cde…","b":"c"})") << true;
        // Keys are cut by the same rule as values.
        QTest::newRow("long key") << QByteArray(R"({"abcdefghij":1})") << QByteArray(R"({"abcdefgh…":1})") << true;
        // Strings under the key imgCode are exempt, even with a blank before the colon; an imgCode
        // with a non-text value does not exempt its neighbours.
        QTest::newRow("a picture stays whole")
            << QByteArray(R"({"imgCode" : "abcdefghij","x":"abcdefghij","y":{"imgCode":2,"z":"abcdefghij"}})")
            << QByteArray(R"({"imgCode" : "abcdefghij","x":"abcdefgh…","y":{"imgCode":2,"z":"abcdefgh…"}})") << true;
        // A string that never ends gets no ellipsis; with nothing else cut, the input comes back
        // whole.
        QTest::newRow("unterminated") << QByteArray("{\"a\":\"abcdefghij") << QByteArray() << false;
        // Once an earlier string has been cut, a trailing unterminated one keeps only its first 8
        // units and gets no ellipsis.
        QTest::newRow("cut, then unterminated") << QByteArray("{\"a\":\"abcdefghij\",\"b\":\"abcdefghij")
                                                << QByteArray("{\"a\":\"abcdefgh…\",\"b\":\"abcdefgh") << false;
        // The parser accepts \x and a raw tab. Each escape or raw character counts as one unit: a,
        // \x, tab, b, c, d, e and f make 8.
        QTest::newRow("lax escape, raw tab") << QByteArray("[\"a\\x\tbcdefghij\"]") << QByteArray("[\"a\\x\tbcdef…\"]")
                                             << true;
        // When the bytes inside the string past the cut are themselves invalid, nothing is cut and
        // the input comes back unchanged.
        QTest::newRow("bad escape past the cut") << QByteArray("[\"abcdefghij\\\xC3\xA9\"]") << QByteArray() << false;
        QTest::newRow("bad \\u past the cut") << QByteArray(R"({"a":"abcdefghij\u12"})") << QByteArray() << false;
        QTest::newRow("bad UTF-8 past the cut") << QByteArray("{\"a\":\"abcdefghij\xC3(\"}") << QByteArray() << false;
        // An error outside strings does not stop the cut.
        QTest::newRow("invalid around a cut") << QByteArray(R"({"a":"abcdefghij",})") << QByteArray(R"({"a":"abcdefgh…",})")
                                              << false;
    }
    void replyStringsAreCutBeforeParsing()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, cut);
        QFETCH(bool, valid);
        // A limit of 8 units, with imgCode as the only exempt key.
        const QByteArray out = boundJsonStrings(json, 8, {QByteArrayLiteral("imgCode")});
        QCOMPARE(out, cut.isEmpty() ? json : cut);
        if (cut.isEmpty())
            QCOMPARE(out.constData(), json.constData()); // not copied
        QJsonParseError before{};
        QJsonParseError after{};
        QJsonDocument::fromJson(json, &before);
        QJsonDocument::fromJson(out, &after);
        QCOMPARE(before.error == QJsonParseError::NoError, valid);
        QCOMPARE(after.error == QJsonParseError::NoError, valid);

        // Read in pieces as a reply arrives, steps cut in two: the same, or still invalid.
        for (const qsizetype step : {1, 5, 13}) {
            // Steps of 1, 5 and 13 bytes split escapes and UTF-8 sequences across appends. Valid
            // input must give the one-shot result, while invalid input only has to stay invalid.
            JsonStringBound bound(8, {QByteArrayLiteral("imgCode")});
            for (qsizetype at = 0; at < json.size(); at += step)
                bound.append(QByteArrayView(json).sliced(at, qMin(step, json.size() - at)));
            const QByteArray read = bound.finish();
            if (valid)
                QCOMPARE(read, out);
            QJsonDocument::fromJson(read, &after);
            QCOMPARE(after.error == QJsonParseError::NoError, valid);
        }
    }

    // A reply to a request for a page keeps, here, 2 records of each list of its result (and
    // of the blocks in it); records' own lists, and the rest of the reply, stay as they came.
    void replyListsKeepThePageAskedFor_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("cut"); // empty: the same bytes come back
        QTest::addColumn<bool>("valid");
        // A list holding exactly the page size is left untouched.
        QTest::newRow("a page") << QByteArray(R"({"result":{"list":[{"a":1},{"a":2}],"totalRecord":9}})") << QByteArray()
                                << true;
        // A comma inside a string is not a separator, so the single record stays.
        QTest::newRow("fewer commas than the page") << QByteArray(R"({"result":{"list":[{"a":"x,y"}]}})") << QByteArray()
                                                    << true;
        // Whitespace up to the end of the second record is kept before the closing bracket.
        QTest::newRow("past the page") << QByteArray(R"({"result":{"list":[{"a":1}, {"a":2} , {"a":3},{"a":4}],"n":9},"c":200})")
                                       << QByteArray(R"({"result":{"list":[{"a":1}, {"a":2} ],"n":9},"c":200})") << true;
        // A plain literal: moc misreads this one as a raw string.
        QTest::newRow("brackets and quotes in dropped text")
            << QByteArray("{\"result\":{\"list\":[\"a\",\"b\",\"],[\\\"{\\\\\",{\"x\":[\"]\"]},[[]]],\"k\":\"list\"}}")
            << QByteArray(R"({"result":{"list":["a","b"],"k":"list"}})") << true;
        // Each object directly inside result gets its own list trimmed.
        QTest::newRow("each block of the result") << QByteArray(R"({"result":{"x":{"list":[1,2,3]},"y":{"list":[4,5,6],"t":3}}})")
                                                  << QByteArray(R"({"result":{"x":{"list":[1,2]},"y":{"list":[4,5],"t":3}}})")
                                                  << true;
        // A list inside a record is left whole.
        QTest::newRow("a record's own list") << QByteArray(R"({"result":{"list":[{"list":[1,2,3]}]}})") << QByteArray()
                                             << true;
        // When result is itself an array, that array is trimmed.
        QTest::newRow("the result a list") << QByteArray(R"({"resultCode":200,"result":[{"a":1},{"a":2},{"a":3}]})")
                                           << QByteArray(R"({"resultCode":200,"result":[{"a":1},{"a":2}]})") << true;
        // A result nested inside result, and an array named results, are both left whole.
        QTest::newRow("a result inside the result") << QByteArray(R"({"result":{"result":[1,2,3],"results":[1,2,3]}})")
                                                    << QByteArray() << true;
        // Arrays under other names, and a list outside result, are left whole.
        QTest::newRow("other arrays") << QByteArray(R"({"result":{"items":[1,2,3],"list2":[1,2,3]},"list":"x"})")
                                      << QByteArray() << true;
        QTest::newRow("invalid after a cut list") << QByteArray(R"({"result":{"list":[1,2,3]},})")
                                                  << QByteArray(R"({"result":{"list":[1,2]},})") << false;
        // A list that is never closed is still cut, and nothing is added to close it.
        QTest::newRow("a list never closed") << QByteArray(R"({"result":{"list":[1,2,3,4)") << QByteArray(R"({"result":{"list":[1,2)")
                                             << false;
    }
    void replyListsKeepThePageAskedFor()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, cut);
        QFETCH(bool, valid);
        // The whole reply goes in as one piece first, then in steps that split tokens in two.
        for (const qsizetype step : {json.size(), qsizetype(1), qsizetype(5), qsizetype(13)}) {
            // The third argument is the page size of 2; no key is exempt from string cutting.
            JsonStringBound bound(kReplyStringLimit, {}, 2);
            for (qsizetype at = 0; at < json.size(); at += step)
                bound.append(QByteArrayView(json).sliced(at, qMin(step, json.size() - at)));
            const QByteArray read = bound.finish();
            QCOMPARE(read, cut.isEmpty() ? json : cut);
            QJsonParseError error{};
            QJsonDocument::fromJson(read, &error);
            QCOMPARE(error.error == QJsonParseError::NoError, valid);
        }
        // Without a page nothing is cut.
        JsonStringBound whole;
        // Default arguments set no page, so these lists come back unchanged.
        whole.append(json);
        QCOMPARE(whole.finish(), json);
    }

    // A string one unit past the limit is cut wherever it falls among the blocks a reply is
    // looked through in, an escaped quote in it or not; a string at the limit is not.
    void aStringPastTheLimitIsCutWhereverItFalls()
    {
        constexpr qsizetype limit = 100;
        // Padding of 0 to 69 bytes moves the long string across every offset relative to the
        // blocks the reply is read in.
        for (qsizetype pad = 0; pad < 70; ++pad) {
            for (const qsizetype units : {limit, limit + 1}) {
                for (const bool escaped : {false, true}) {
                    QByteArray text(units, 'a');
                    // Replacing one byte with \" adds a byte but not a unit, so the string still
                    // has units characters.
                    if (escaped)
                        text.replace(30, 1, "\\\"");
                    const auto reply = [&](const QByteArray &string) {
                        return "[\"" + QByteArray(pad, 'p') + "\",\"" + string + "\"]";
                    };
                    const QByteArray json = reply(text);
                    // For 101 escaped units the text is 102 bytes. Keeping the first 101 bytes
                    // keeps 100 units, and the UTF-8 bytes of U+2026 follow.
                    const QByteArray cut = units > limit ? reply(text.left(limit + escaped) + "\xE2\x80\xA6") : json;
                    QCOMPARE(boundJsonStrings(json, limit), cut);
                    JsonStringBound pieces(limit);
                    // The 7-byte pieces go through append, then the same bytes go through read
                    // from a QBuffer; all three paths must agree.
                    for (qsizetype at = 0; at < json.size(); at += 7)
                        pieces.append(QByteArrayView(json).sliced(at, qMin<qsizetype>(7, json.size() - at)));
                    QCOMPARE(pieces.finish(), cut);
                    QBuffer device;
                    device.setData(json);
                    device.open(QIODevice::ReadOnly);
                    JsonStringBound whole(limit);
                    whole.read(device);
                    QCOMPARE(whole.finish(), cut);
                }
            }
        }
    }

    // At the real bound a cut string still shows as it did: labels and rich text cut far earlier.
    void aCutReplyShowsTheSame()
    {
        // 300000 Han characters between paragraph tags, far past the reply limit.
        const QString text = QStringLiteral("<p>长") + QString(300000, QChar(0x5B57)) + QStringLiteral("</p>");
        const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("t"), text}}).toJson(QJsonDocument::Compact);
        const QByteArray out = boundJsonStrings(json);
        // Ending up under half the size shows the long string really was cut.
        QVERIFY(out.size() < json.size() / 2);
        const QString cut = QJsonDocument::fromJson(out).object().value(QStringLiteral("t")).toString();
        // The kept text plus one unit for the ellipsis.
        QCOMPARE(cut.size(), kReplyStringLimit + 1);
        // Display text and rich text are cut well before the reply limit, so the shortened string
        // shows exactly as the full one does.
        QCOMPARE(shownText(cut), shownText(text));
        QCOMPARE(VQRichText::boundedHtml(cut), VQRichText::boundedHtml(text));
    }

    void tipsReuseOneOverlayAndHideOnTheClock()
    {
        // Two tips in a row reuse one overlay, tagged 10086, and the window holds a single
        // progress HUD.
        zrAllTools::showTipTextOnWindow(QStringLiteral("第一条"));
        auto *first = zrAllTools::overlay();
        zrAllTools::showTipTextOnWindow(QStringLiteral("第二条"));
        QCOMPARE(zrAllTools::overlay(), first);
        QCOMPARE(platform::tagOf(first), 10086);
        QCOMPARE(env->window()->findChildren<platform::ProgressHUD *>().size(), 1);
        QCOMPARE(env->tipText(), QStringLiteral("第二条"));
        // A tip shows no spinner.
        QVERIFY(!first->isSpinnerVisible());
        // The tip is still visible at 999 ms and gone at 1000 ms.
        env->advance(999);
        QVERIFY(env->overlayVisible());
        env->advance(1);
        QVERIFY(!env->overlayVisible());

        // This particular text stays up for 3000 ms instead of 1000.
        zrAllTools::showTipTextOnWindow(QStringLiteral("订单取消成功"));
        env->advance(2999);
        QVERIFY(env->overlayVisible());
        env->advance(1);
        QVERIFY(!env->overlayVisible());
    }

    void progressShowsItsIndicatorAndOutlivesAnEarlierTip()
    {
        // Progress shows a spinner.
        zrAllTools::showOnWindow(QStringLiteral("加载中..."));
        QVERIFY(zrAllTools::overlay()->isSpinnerVisible());
        zrAllTools::showTipTextOnWindow(QStringLiteral("提示"));
        env->advance(500);
        // The tip shown in between had set a hide time. The progress shown after it must survive
        // that time, so 60 s later the progress text is still up, and only hidenHUD hides it.
        zrAllTools::showOnWindow(QStringLiteral("提交中..."));
        QVERIFY(zrAllTools::overlay()->isSpinnerVisible());
        env->advance(60'000);
        QCOMPARE(env->tipText(), QStringLiteral("提交中..."));
        zrAllTools::hidenHUD();
        QVERIFY(!env->overlayVisible());
    }

    void hideWithoutOverlayDoesNothing()
    {
        // With no overlay yet, hidenHUD must not create one.
        QVERIFY(!zrAllTools::overlay());
        zrAllTools::hidenHUD();
        QVERIFY(!zrAllTools::overlay());
    }

    void overlayStaysAboveLaterOverlays()
    {
        zrAllTools::showTipTextOnWindow(QStringLiteral("一"));
        auto *alert = new platform::AlertView(QStringLiteral("标题"), QString(), QStringLiteral("确定"), {});
        alert->show();
        zrAllTools::showTipTextOnWindow(QStringLiteral("二"));
        const QObjectList kids = env->window()->children();
        // Children order is stacking order, and the overlay must come after the alert shown later,
        // so showing a tip raises it again.
        QVERIFY(kids.indexOf(zrAllTools::overlay()) > kids.indexOf(alert));
    }

    void forcedLogoutFromThreeLevelsDeep()
    {
        int posted = 0;
        QObject observer;
        // Counts logout notifications; the observer lives only for this test.
        platform::NotificationCenter::defaultCenter().addObserver(&observer, zrAllTools::kLogoutNotification,
                                                                  [&](const QVariantMap &) { ++posted; });
        // Kept in a pointer before pushing so that logout can start from it.
        auto *deep = new VQBaseViewController;
        env->push(new VQBaseViewController);
        env->push(new VQBaseViewController);
        env->push(deep);
        // Started three screens deep, logout pops back to the root, shows its tip and posts the
        // notification once.
        zrAllTools::qiangzhiLogutOutWith(deep);
        QCOMPARE(env->tipText(), QStringLiteral("登录失效，请重新登录"));
        QCOMPARE(env->nav()->viewControllers().size(), 1);
        QCOMPARE(env->nav()->topViewController(), env->root());
        QCOMPARE(posted, 1);
    }

    void forcedLogoutWithoutNavigationStillPosts()
    {
        int posted = 0;
        QObject observer;
        platform::NotificationCenter::defaultCenter().addObserver(&observer, zrAllTools::kLogoutNotification,
                                                                  [&](const QVariantMap &) { ++posted; });
        // A controller outside any navigation stack still triggers the notification.
        VQBaseViewController loose;
        zrAllTools::qiangzhiLogutOutWith(&loose);
        QCOMPARE(posted, 1);
    }

    void shareChooser_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("told");
        // The chat button reports 0, the timeline button reports 1, and cancel reports nothing.
        QTest::newRow("chat") << QStringLiteral("shareToChatButton") << QList<int>{0};
        QTest::newRow("timeline") << QStringLiteral("shareToFriendButton") << QList<int>{1};
        QTest::newRow("cancel") << QStringLiteral("shareCancelButton") << QList<int>{};
    }
    void shareChooser()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, told);
        auto *screen = new ChoosingScreen;
        env->push(screen);
        zrAllTools::showShareViewWithViewController(screen);
        auto *chooser = env->window()->findChild<VQShareSelectedView *>();
        QVERIFY(chooser && chooser->isVisible());
        // The chooser covers the whole window.
        QCOMPARE(chooser->geometry(), env->window()->rect());
        vqtest::tap(vqtest::find<QPushButton>(chooser, button));
        QCOMPARE(screen->chosen, told);
        // The chooser is deleted later, so deferred deletions run before checking that it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!env->window()->findChild<VQShareSelectedView *>());
    }

    // A screen that is not the delegate: tapping must still hide the chooser.
    void shareChooserWithAScreenThatDoesNotListen()
    {
        auto *screen = new VQBaseViewController;
        env->push(screen);
        zrAllTools::showShareViewWithViewController(screen);
        auto *chooser = env->window()->findChild<VQShareSelectedView *>();
        vqtest::tap(vqtest::find<QPushButton>(chooser, QStringLiteral("shareToChatButton")));
        QVERIFY(!chooser->isVisible());
    }

    void pushesOpenRegisteredScreensOnlyWithANavigationController()
    {
        VQBaseViewController loose;
        int made = 0;
        // The factory builds its title from its arguments so the push can be checked; isCommit
        // true prints as 1.
        zrAllTools::registerEvaluateScreen([&](int type, const QJsonValue &orderId, bool isCommit, platform::ViewController *) {
            ++made;
            auto *vc = new VQBaseViewController;
            vc->setTitle(QStringLiteral("服务评价 %1 %2 %3").arg(type).arg(orderId.toInt()).arg(isCommit));
            return vc;
        });
        // A controller without a navigation controller gets no push, so the factory is never
        // called.
        zrAllTools::pushToEvaluateViewControllerWithViewController(&loose, 1, 42, true);
        QCOMPARE(made, 0);
        zrAllTools::pushToEvaluateViewControllerWithViewController(env->root(), 1, 42, true);
        QCOMPARE(env->nav()->topViewController()->title(), QStringLiteral("服务评价 1 42 1"));
        // Cleared because the factory captures made by reference and must not outlive this test.
        zrAllTools::registerEvaluateScreen({});

        QImage captured;
        // Records the image the doodle share screen is given.
        zrAllTools::registerDoodleShareScreen([&](const QImage &image, int) {
            captured = image;
            return new VQBaseViewController;
        });
        zrAllTools::pushToShareViewControllerWithViewController(env->root(), 1);
        QCOMPARE(captured.size(), QSize(375, 667));
        // Cleared because the lambda captures captured by reference.
        zrAllTools::registerDoodleShareScreen({});
    }

    void fixOrientation_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QStringList>("rows"); // the upright picture, row by row
        // The stored pixels, 3 wide and 2 high:  a b c
        //                                        d e f
        QTest::newRow("up") << 0 << QStringList{QStringLiteral("abc"), QStringLiteral("def")};
        // Down turns the picture by 180°, so the last stored pixel, f, comes first.
        QTest::newRow("down") << 1 << QStringList{QStringLiteral("fed"), QStringLiteral("cba")};
        // For the turned codes the result is 2 wide and 3 high.
        QTest::newRow("left") << 2 << QStringList{QStringLiteral("cf"), QStringLiteral("be"), QStringLiteral("ad")};
        QTest::newRow("right") << 3 << QStringList{QStringLiteral("da"), QStringLiteral("eb"), QStringLiteral("fc")};
        QTest::newRow("up mirrored") << 4 << QStringList{QStringLiteral("cba"), QStringLiteral("fed")};
        QTest::newRow("down mirrored") << 5 << QStringList{QStringLiteral("def"), QStringLiteral("abc")};
        QTest::newRow("left mirrored") << 6 << QStringList{QStringLiteral("ad"), QStringLiteral("be"), QStringLiteral("cf")};
        QTest::newRow("right mirrored") << 7 << QStringList{QStringLiteral("fc"), QStringLiteral("eb"), QStringLiteral("da")};
        // An unknown code leaves the picture as stored.
        QTest::newRow("unknown code") << 9 << QStringList{QStringLiteral("abc"), QStringLiteral("def")};
    }
    void fixOrientation()
    {
        QFETCH(int, orientation);
        QFETCH(QStringList, rows);
        // Each letter is a colour of its own.
        const QString letters = QStringLiteral("abcdef");
        // Red grows by 40 per letter, from 40 for a to 240 for f, with blue at full, so every
        // letter has its own colour.
        const auto colour = [](QChar letter) { return qRgb(40 * (letter.unicode() - 'a' + 1), 0, 255); };
        QImage src(3, 2, QImage::Format_ARGB32);
        for (int i = 0; i < letters.size(); ++i)
            src.setPixel(i % 3, i / 3, colour(letters.at(i)));

        const QImage out = zrAllTools::fixOrientation(src, orientation);
        QCOMPARE(out.size(), QSize(int(rows.first().size()), int(rows.size())));
        QStringList shown;
        for (int y = 0; y < out.height(); ++y) {
            QString row;
            for (int x = 0; x < out.width(); ++x) {
                // Sets the alpha byte to full, as qRgb does, so only the colour is compared.
                const QRgb pixel = out.pixel(x, y) | 0xff000000u;
                const qsizetype i = std::find_if(letters.cbegin(), letters.cend(),
                                                 [&](QChar l) { return colour(l) == pixel; }) - letters.cbegin();
                // A colour that matches no letter shows as '?', so a wrong pixel appears in the
                // failure message.
                row += i < letters.size() ? letters.at(i) : u'?';
            }
            shown.append(row);
        }
        QCOMPARE(shown, rows);
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
