// The rules of a special-price leg as the list card and the detail apply them: price lines
// and where the description goes, seat texts and which buttons are offered, and records
// with missing or wrong-typed fields.
#include "LegsKit.h"

#include "EmptyLegRecord.h"
#include "ImageLoader.h"
#include "VQAdjustablePlaneCell.h"
#include "VQLegCardViews.h"

#include <QPainter>
#include <QStaticText>
#include <QTest>

using namespace vqtest;

namespace {
// A shared null for rows where a field is present but null. Rows that leave a field out use
// QJsonValue::Undefined instead, and the tests turn that into a removed key.
const QJsonValue kNull(QJsonValue::Null);
// Chinese literals in the source are UTF-8, so expected texts are built through fromUtf8.
QString s(const char *t) { return QString::fromUtf8(t); }
} // namespace

// No server or fixture is used here. Each case builds a card, or calls an EmptyLeg function,
// directly on a record derived from legRecord().
class TestLegRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void priceCases_data()
    {
        QTest::addColumn<QJsonValue>("charter");
        QTest::addColumn<QJsonValue>("basic");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<int>("descTop");    // -1: where the layout puts it
        QTest::addColumn<int>("descHeight"); // -1: as laid out
        // This is the upper price frame of a default card. With one price, the description starts
        // just below it and takes its height plus 20. With no price, the description starts at the
        // upper line and gains 40. For example, an upper frame at y 10 with height 20 (bottom 29)
        // gives top 30 and height 40 in the one-price rows, and top 10 and height 60 with no
        // price.
        const QRect upper = VQAdjustablePlaneCell().textFrame(VQAdjustablePlaneCell::UpperPrice);
        QTest::newRow("both") << QJsonValue(s("180,000")) << QJsonValue(s("15,000")) << s("¥180,000/整机")
                              << s("¥15,000/座位") << -1 << -1;
        QTest::newRow("whole aircraft only") << QJsonValue(s("180,000")) << kNull << s("¥180,000/整机") << QString()
                                             << upper.bottom() + 1 << upper.height() + 20;
        QTest::newRow("seat only") << kNull << QJsonValue(s("15,000")) << s("¥15,000/座位") << QString()
                                   << upper.bottom() + 1 << upper.height() + 20;
        // An Undefined charter value means the key is removed rather than nulled. A number basic
        // price shows without digit grouping, as 8800.
        QTest::newRow("seat only, missing key") << QJsonValue(QJsonValue::Undefined) << QJsonValue(8800)
                                                << s("¥8800/座位") << QString() << upper.bottom() + 1
                                                << upper.height() + 20;
        QTest::newRow("neither") << kNull << kNull << QString() << QString() << upper.y() << upper.height() + 40;
    }
    void priceCases()
    {
        QFETCH(QJsonValue, charter);
        QFETCH(QJsonValue, basic);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(int, descTop);
        QFETCH(int, descHeight);
        QJsonObject leg = legRecord();
        // Both price keys are removed first, so an Undefined column leaves that key absent instead
        // of keeping legRecord()'s value.
        leg.remove(QStringLiteral("charterPrice"));
        leg.remove(QStringLiteral("basicPrice"));
        if (!charter.isUndefined())
            leg.insert(QStringLiteral("charterPrice"), charter);
        if (!basic.isUndefined())
            leg.insert(QStringLiteral("basicPrice"), basic);
        VQAdjustablePlaneCell cell;
        cell.mdic = leg;
        cell.initCell();
        QCOMPARE(cell.text(VQAdjustablePlaneCell::UpperPrice), upper);
        QCOMPARE(cell.text(VQAdjustablePlaneCell::LowerPrice), lower);
        const QRect desc = cell.textFrame(VQAdjustablePlaneCell::Description);
        const QRect laidOut = VQAdjustablePlaneCell::descriptionFrame();
        // Only the vertical place of the description depends on the price lines; its x and width
        // always stay as laid out.
        QCOMPARE(desc.x(), laidOut.x());
        QCOMPARE(desc.width(), laidOut.width());
        QCOMPARE(desc.y(), descTop < 0 ? laidOut.y() : descTop);
        QCOMPARE(desc.height(), descHeight < 0 ? laidOut.height() : descHeight);
        // The detail shows the same lines, its upper line first.
        const EmptyLeg::PriceLines lines = EmptyLeg::priceLines(leg);
        QCOMPARE(lines.upper, upper);
        QCOMPARE(lines.lower, lower);
    }

    // A description longer than its place shows as many whole lines as the place holds, in
    // every price case: no line is cut across at the place's foot, and the card still reads
    // the whole text.
    void longDescriptionsShowWholeLines_data()
    {
        QTest::addColumn<QJsonValue>("charter");
        QTest::addColumn<QJsonValue>("basic");
        QTest::newRow("both") << QJsonValue(s("180,000")) << QJsonValue(s("15,000"));
        QTest::newRow("whole aircraft only") << QJsonValue(s("180,000")) << kNull;
        QTest::newRow("neither") << kNull << kNull;
    }
    void longDescriptionsShowWholeLines()
    {
        QFETCH(QJsonValue, charter);
        QFETCH(QJsonValue, basic);
        // Three repeats of a long sentence plus an address with no break point force wrapping and
        // overflow well past the place, in every price row.
        const QString desc = s("空机调机回程，可售整机或散座，含机上餐食与酒水，免费托运行李 30 公斤。").repeated(3)
                           + QStringLiteral("\nhttps://example.com/a-very-long-address-without-any-place-to-break");
        VQAdjustablePlaneCell cell;
        cell.mdic = with(with(with(legRecord(), QStringLiteral("charterPrice"), charter), QStringLiteral("basicPrice"), basic),
                         QStringLiteral("threeClusterDesc"), desc);
        cell.initCell();
        const QRectF place = cell.textFrame(VQAdjustablePlaneCell::Description);
        const QList<QRectF> lines = cell.textLines(VQAdjustablePlaneCell::Description);
        QVERIFY(!lines.isEmpty());
        // Each laid-out line must fall wholly inside the place. On failure, the message gives the
        // line's bottom and the place's bottom.
        for (const QRectF &line : lines)
            QVERIFY2(place.contains(line), qPrintable(QStringLiteral("line at %1 of %2").arg(line.bottom()).arg(place.bottom())));
        QVERIFY(place.bottom() - lines.last().bottom() < lines.last().height()); // no room for one more
        // Showing fewer lines must not shorten the card's text or its accessible name.
        QCOMPARE(cell.text(VQAdjustablePlaneCell::Description), desc);
        QVERIFY(cell.accessibleName().contains(desc));
    }

    void seatsAndButtons_data()
    {
        QTest::addColumn<QJsonValue>("sold");
        QTest::addColumn<QJsonValue>("total");
        QTest::addColumn<QJsonValue>("charter");
        QTest::addColumn<QString>("listText");
        QTest::addColumn<bool>("buy");
        QTest::addColumn<bool>("buyAll");
        QTest::addColumn<bool>("detailHidesForm");
        // The same whole-aircraft price as text. Across these rows, buy-all is offered only with a
        // text price and nothing sold; the number and null price rows show it withheld.
        const QJsonValue text(s("180,000"));
        QTest::newRow("none sold, text price") << QJsonValue(0) << QJsonValue(12) << text << s("已成交数量：0  可售总数：12")
                                               << true << true << false;
        QTest::newRow("none sold, number price") << QJsonValue(0) << QJsonValue(12) << QJsonValue(180000)
                                                 << s("已成交数量：0  可售总数：12") << true << false << false;
        QTest::newRow("none sold, no whole price") << QJsonValue(0) << QJsonValue(12) << kNull
                                                   << s("已成交数量：0  可售总数：12") << true << false << false;
        // 0 of 0 is not treated as sold out: both buttons stay offered, yet the detail hides its
        // form.
        QTest::newRow("0 of 0") << QJsonValue(0) << QJsonValue(0) << text << s("已成交数量：0  可售总数：0") << true << true
                                << true;
        QTest::newRow("some sold") << QJsonValue(4) << QJsonValue(12) << text << s("已成交数量：4  可售总数：12") << true
                                   << false << false;
        // When sold equals total, the line becomes the sold-out text and both buttons are
        // disabled.
        QTest::newRow("sold out") << QJsonValue(12) << QJsonValue(12) << text << s("已售罄") << false << false << true;
        // More sold than offered is shown as given, and single seats can still be bought.
        QTest::newRow("more sold than offered") << QJsonValue(13) << QJsonValue(12) << text
                                                << s("已成交数量：13  可售总数：12") << true << false << false;
        // An unknown sold or total count (null, missing, non-numeric text or an array) shows both
        // numbers as unknown, disables both buttons and hides the detail's form.
        QTest::newRow("sold unknown") << kNull << QJsonValue(12) << text << s("已成交数量：未知  可售总数：未知") << false
                                      << false << true;
        QTest::newRow("total unknown") << QJsonValue(3) << QJsonValue(QJsonValue::Undefined) << text
                                       << s("已成交数量：未知  可售总数：未知") << false << false << true;
        // Numeric text counts, grouped ones included, are accepted as counts and shown as sent.
        QTest::newRow("counts as text") << QJsonValue(s("2")) << QJsonValue(s("1,200")) << text
                                        << s("已成交数量：2  可售总数：1,200") << true << false << false;
        QTest::newRow("count not a number") << QJsonValue(s("abc")) << QJsonValue(12) << text
                                            << s("已成交数量：未知  可售总数：未知") << false << false << true;
        QTest::newRow("count an array") << QJsonValue(QJsonArray{1}) << QJsonValue(12) << text
                                        << s("已成交数量：未知  可售总数：未知") << false << false << true;
    }
    void seatsAndButtons()
    {
        QFETCH(QJsonValue, sold);
        QFETCH(QJsonValue, total);
        QFETCH(QJsonValue, charter);
        QFETCH(QString, listText);
        QFETCH(bool, buy);
        QFETCH(bool, buyAll);
        QFETCH(bool, detailHidesForm);
        QJsonObject leg = with(with(legRecord(), QStringLiteral("soldSeatCount"), sold), QStringLiteral("charterPrice"),
                               charter);
        // An Undefined total removes the key instead of setting it to null.
        if (total.isUndefined())
            leg.remove(QStringLiteral("totalSeatCount"));
        else
            leg.insert(QStringLiteral("totalSeatCount"), total);
        VQAdjustablePlaneCell cell;
        cell.mdic = leg;
        cell.initCell();
        QTextDocument doc;
        // The seat text is rich text. It is compared as plain text, with no-break spaces turned
        // into ordinary spaces, so the expected texts can use ordinary spaces.
        doc.setHtml(cell.text(VQAdjustablePlaneCell::Seats));
        QCOMPARE(doc.toPlainText().replace(QChar(0xa0), QLatin1Char(' ')), listText);
        // The card draws the runs, not the rich text: they say the same.
        QString drawn;
        // seatRuns(leg, true) is the form the card draws; its runs joined together must read the
        // same as the rich text.
        for (const EmptyLeg::TextRun &run : EmptyLeg::seatRuns(leg, true))
            drawn += run.text;
        QCOMPARE(drawn.replace(QChar(0xa0), QLatin1Char(' ')), listText);
        QCOMPARE(cell.buyButton->isEnabled(), buy);
        QCOMPARE(cell.buyAllButton->isEnabled(), buyAll);
        // Greyed buttons wear the disabled grey; offered ones the accent.
        QCOMPARE(VQLegCardViews::isGreyed(cell.buyAllButton), !buyAll);
        QCOMPARE(EmptyLeg::detailHidesForm(leg), detailHidesForm);
    }

    void soldNumberIsOrangeTotalBlack()
    {
        // With legRecord()'s 4 sold of 12, the sold number carries colour #e87b5b and the total
        // carries #000000 in the markup.
        const QString html = EmptyLeg::seatText(legRecord(), true);
        QVERIFY(html.contains(QStringLiteral("color:#e87b5b\">4<")));
        QVERIFY(html.contains(QStringLiteral("color:#000000\">12<")));
        // Server text inside the rich text is escaped.
        const QString hostile = EmptyLeg::seatText(with(legRecord(), QStringLiteral("totalSeatCount"),
                                                        QStringLiteral("12<img src=x>")), true);
        QVERIFY(!hostile.contains(QStringLiteral("<img")));
    }

    // The card draws the seat line from its runs without a rich-text document; it must look as
    // the rich text would, wrapped lines and colours included.
    void seatLineLooksAsItsRichText_data()
    {
        QTest::addColumn<QJsonValue>("sold");
        QTest::addColumn<QJsonValue>("total");
        QTest::newRow("unknown") << kNull << QJsonValue(12);
        QTest::newRow("none sold") << QJsonValue(0) << QJsonValue(12);
        QTest::newRow("some sold") << QJsonValue(4) << QJsonValue(12);
        QTest::newRow("sold out") << QJsonValue(12) << QJsonValue(12);
        // A long grouped total makes the seat line wrap.
        QTest::newRow("wraps") << QJsonValue(10) << QJsonValue(s("1,200,000"));
        // Markup, an entity and forty digits in the server text: these must draw as escaped text
        // and wrap like the rich text.
        QTest::newRow("long server text") << QJsonValue(3) << QJsonValue(s("12<b>&amp;</b>") + QString(40, QLatin1Char('9')));
    }
    void seatLineLooksAsItsRichText()
    {
        QFETCH(QJsonValue, sold);
        QFETCH(QJsonValue, total);
        VQAdjustablePlaneCell cell;
        cell.mdic = with(with(legRecord(), QStringLiteral("soldSeatCount"), sold), QStringLiteral("totalSeatCount"), total);
        cell.initCell();
        // The card as drawn from its runs.
        const QImage drawn = cell.grab().toImage();
        // The same card with the seat line drawn again as rich text, placed as the card places it.
        QImage expected = drawn;
        const QRect frame = cell.textFrame(VQAdjustablePlaneCell::Seats);
        // This is the seat frame, cut off where the buy button begins. The button's x is in cell
        // coordinates, so the card origin is subtracted to bring it into the frame's coordinates.
        const QRect free = QRect(frame.x(), frame.y(), cell.buyButton->x() - VQAdjustablePlaneCell::cardOrigin().x() - frame.x(), frame.height());
        QPainter p(&expected);
        p.translate(VQAdjustablePlaneCell::cardOrigin());
        // The free area is blanked, then the rich text is painted there at 12 px in colour
        // 51,51,51, clipped to the free area.
        p.fillRect(free, Qt::white);
        QFont font = cell.font();
        font.setPixelSize(12);
        QStaticText rich(cell.text(VQAdjustablePlaneCell::Seats));
        rich.setTextFormat(Qt::RichText);
        rich.setTextWidth(frame.width());
        rich.prepare(QTransform(), font);
        p.setClipRect(free);
        p.setFont(font);
        p.setPen(QColor(51, 51, 51));
        // The text is centred vertically in the frame: a 40-high frame and 16-high text put the
        // text 12 below the frame's top.
        p.drawStaticText(QPointF(frame.x(), frame.y() + (frame.height() - rich.size().height()) / 2), rich);
        p.end();
        // The check is pixel-exact, so any difference in font, colour, wrapping or placement fails
        // it.
        QVERIFY(expected == drawn);
    }

    // A list's cards share one store of laid-out texts and are handed one record after another;
    // each must look exactly like a card that laid its record out by itself.
    void cardsFromKeptTextsLookLaidOutAfresh()
    {
        const QJsonObject base = legRecord();
        const QList<QJsonObject> records = {
            base,
            with(with(base, QStringLiteral("charterPrice"), kNull), QStringLiteral("soldSeatCount"), 0),
            with(with(base, QStringLiteral("basicPrice"), kNull), QStringLiteral("soldSeatCount"), 12),
            with(with(with(base, QStringLiteral("charterPrice"), kNull), QStringLiteral("basicPrice"), kNull),
                 QStringLiteral("soldSeatCount"), kNull),
            with(with(base, QStringLiteral("soldSeatCount"), 10), QStringLiteral("totalSeatCount"), s("1,200,000")),
            with(base, QStringLiteral("threeClusterDesc"), QString(60, QChar(0x8def))),
            base, // the first again: found in the store
        };
        // One text store is given to the reused card, the way a list's cards share it.
        auto texts = std::make_shared<VQLegCardTexts>();
        VQAdjustablePlaneCell shared;
        shared.setTexts(texts);
        // Each record laid into the reused card must render the same pixels as a fresh card
        // without a shared store.
        for (int i = 0; i < records.size(); ++i) {
            shared.mdic = records[i];
            shared.initCell();
            VQAdjustablePlaneCell alone;
            alone.mdic = records[i];
            alone.initCell();
            const QImage a = shared.grab().toImage(), b = alone.grab().toImage();
            QVERIFY2(a == b, qPrintable(QStringLiteral("record %1").arg(i)));
            // Each record that differs from the one before must also render differently from it,
            // so a card still showing its previous record's texts is caught. The last record
            // equals the first but differs from its predecessor, so it is checked too.
            if (i > 0 && records[i] != records[i - 1]) {
                VQAdjustablePlaneCell before;
                before.mdic = records[i - 1];
                before.initCell();
                QVERIFY2(a != before.grab().toImage(), qPrintable(QStringLiteral("record %1 shows its own texts").arg(i)));
            }
        }
    }

    // Only nulls and a text basic price. The result is empty texts, the price with no currency
    // code, a plane picture that is still set, and no buttons, because the seat counts are
    // missing.
    void nullAndWrongTypedFieldsShowEmpty()
    {
        QJsonObject leg;
        for (const char *k : {"takeOffCity", "destCity", "std", "stdTime", "staTime", "planeMdl", "basicPriceUnitCode",
                              "threeClusterDesc", "imgList"})
            leg.insert(QString::fromLatin1(k), kNull);
        leg.insert(QStringLiteral("basicPrice"), QStringLiteral("1,200,000"));
        VQAdjustablePlaneCell cell;
        cell.mdic = leg;
        cell.initCell();
        QCOMPARE(cell.text(VQAdjustablePlaneCell::StartCity), QString());
        QCOMPARE(cell.text(VQAdjustablePlaneCell::PlaneType), QString());
        QCOMPARE(cell.text(VQAdjustablePlaneCell::UpperPrice), s("1,200,000/座位"));
        QVERIFY(!cell.planeTypeImageView->pixmap().isNull());
        QVERIFY(!cell.buyButton->isEnabled() && !cell.buyAllButton->isEnabled());
    }

    void listOfReplies_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("legs");
        const auto ok = [](const QJsonValue &result) {
            return QJsonObject{{QStringLiteral("resultCode"), 200}, {QStringLiteral("result"), result}};
        };
        // Entries that are not objects are skipped, so two of the four count.
        QTest::newRow("two legs and junk") << ok(QJsonObject{{QStringLiteral("list"),
                                                              QJsonArray{legRecord(), 5, QStringLiteral("x"), legRecord(2)}}})
                                           << 2;
        // A list that is not an array, a result that is not an object, or no result at all gives
        // an empty list.
        QTest::newRow("null list") << ok(QJsonObject{{QStringLiteral("list"), kNull}}) << 0;
        QTest::newRow("list an object") << ok(QJsonObject{{QStringLiteral("list"), QJsonObject{}}}) << 0;
        QTest::newRow("result a text") << ok(QStringLiteral("none")) << 0;
        QTest::newRow("no result") << QJsonObject{{QStringLiteral("resultCode"), 200}} << 0;
    }
    void listOfReplies()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, legs);
        QCOMPARE(EmptyLeg::listOf(reply).size(), legs);
    }

    void pictureAddresses_data()
    {
        QTest::addColumn<QJsonValue>("entry");
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<bool>("loadable");
        QTest::newRow("https") << QJsonValue(s("https://img.example.com/g450.jpg"))
                               << s("https://img.example.com/g450.jpg") << true;
        // Spaces and non-ASCII characters are percent-encoded.
        QTest::newRow("blank and Chinese escaped") << QJsonValue(s("https://img.example.com/湾流 G450.jpg"))
                                                   << s("https://img.example.com/%E6%B9%BE%E6%B5%81%20G450.jpg") << true;
        // Escapes already present are not escaped again.
        QTest::newRow("already escaped") << QJsonValue(s("https://img.example.com/a%20b.jpg"))
                                         << s("https://img.example.com/a%20b.jpg") << true;
        // Plain http counts as loadable only on loopback; https counts as loadable on any host.
        QTest::newRow("plain http, loopback") << QJsonValue(s("http://127.0.0.1:8080/a.png"))
                                              << s("http://127.0.0.1:8080/a.png") << true;
        QTest::newRow("plain http elsewhere") << QJsonValue(s("http://img.example.com/a.png"))
                                              << s("http://img.example.com/a.png") << false;
        // pictureUrl keeps file and qrc addresses, but the loader never loads them.
        QTest::newRow("file") << QJsonValue(s("file:///etc/passwd")) << s("file:///etc/passwd") << false;
        QTest::newRow("resource") << QJsonValue(s("qrc:/images/noImage.png")) << s("qrc:/images/noImage.png") << false;
        // An entry that is not text gives an empty URL.
        QTest::newRow("number") << QJsonValue(7) << QString() << false;
        QTest::newRow("null") << kNull << QString() << false;
    }
    void pictureAddresses()
    {
        QFETCH(QJsonValue, entry);
        QFETCH(QString, encoded);
        QFETCH(bool, loadable);
        const QUrl url = EmptyLeg::pictureUrl(entry);
        QCOMPARE(QString::fromLatin1(url.toEncoded()), encoded);
        QCOMPARE(platform::ImageLoader::isLoadableUrl(url), loadable);
    }

    void imageListsThatAreNotLists()
    {
        // An imgList that is null, a string, an object or missing gives no pictures.
        QCOMPARE(EmptyLeg::pictures(with(legRecord(), QStringLiteral("imgList"), kNull)).size(), 0);
        QCOMPARE(EmptyLeg::pictures(with(legRecord(), QStringLiteral("imgList"), QStringLiteral("a.jpg"))).size(), 0);
        QCOMPARE(EmptyLeg::pictures(with(legRecord(), QStringLiteral("imgList"), QJsonObject{})).size(), 0);
        QJsonObject none = legRecord();
        none.remove(QStringLiteral("imgList"));
        QCOMPARE(EmptyLeg::pictures(none).size(), 0);
    }
};

QTEST_MAIN(TestLegRules)
#include "tst_leg_rules.moc"
