// Server html shown as rich text: formatting kept, heights measured, and nothing it names is
// loaded (compiled-in, local or remote pictures, style sheets) or followed (links).
#include "Cost.h"
#include "RawHttpServer.h"
#include "TestEnv.h"
#include "VQRichText.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextBrowser>

using namespace vqtest;

// Checks VQRichText's document building, height measuring and cutting, and that VQRichTextView
// loads nothing and follows no link.
class TestRichText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsFormattingAndMeasures()
    {
        QFont f;
        f.setPixelSize(14);
        const QString html = QStringLiteral("<p><b>湾流G450</b> 可载 <i>14</i> 人</p><ul><li>航程 7800 公里</li></ul>");
        auto doc = VQRichText::document(html, f, 300);
        QCOMPARE(doc->toPlainText().contains(QStringLiteral("湾流G450")), true);
        // After one NextCharacter the cursor reports the format of the character before it, the
        // first one, which sits inside <b>.
        QTextCursor c(doc.get());
        c.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));

        const int one = VQRichText::heightFor(QStringLiteral("<p>短</p>"), f, 300);
        const int many = VQRichText::heightFor(QStringLiteral("<p>%1</p>").arg(QString(200, QChar(0x822A))), f, 300);
        const int narrow = VQRichText::heightFor(QStringLiteral("<p>%1</p>").arg(QString(200, QChar(0x822A))), f, 150);
        // A 14-pixel line at width 300 is between 10 and 30 pixels high. 200 wide characters wrap
        // to more than four such lines, and halving the width makes them taller still.
        QVERIFY(one > 10 && one < 30);
        QVERIFY(many > 4 * one);
        QVERIFY(narrow > many);

        VQRichTextView view;
        view.setFont(f);
        view.setServerHtml(html);
        view.resize(300, 10);
        QVERIFY(view.hasHeightForWidth());
        // The view measures the same way as heightFor() with the same font and width.
        QCOMPARE(view.contentHeight(), VQRichText::heightFor(html, f, 300));
    }

    void loadsNoResource()
    {
        RawHttpServer pictures;
        pictures.serve(QStringLiteral("/p.png"), png(Qt::red, 40, 40));
        pictures.serve(QStringLiteral("/s.css"), QByteArrayLiteral("p{color:red}"), QByteArrayLiteral("text/css"));
        QTemporaryDir dir;
        const QString local = dir.filePath(QStringLiteral("local.png"));
        QVERIFY(solidImage(QSize(40, 40), Qt::blue).save(local));

        // Five ways to name a picture: the test server over HTTP, a qrc URL, a resource path, a
        // file URL and a plain local path.
        const QStringList sources{pictures.url(QStringLiteral("/p.png")), QStringLiteral("qrc:/images/myOrder.png"),
                                  QStringLiteral(":/images/myOrder.png"), QUrl::fromLocalFile(local).toString(), local};
        QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>图</p>")
                           .arg(pictures.url(QStringLiteral("/s.css")));
        for (const QString &s : sources)
            html += QStringLiteral("<img src=\"%1\" width=\"40\" height=\"40\">").arg(s.toHtmlEscaped());
        html += QStringLiteral("</body></html>");

        auto doc = VQRichText::document(html, QFont(), 300);
        VQRichTextView view;
        view.setServerHtml(html);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Leaves time for any fetch the view might start, so the request count below would see it;
        // the style sheet request counts too.
        QTest::qWait(200);
        QCOMPARE(pictures.requestCount(), 0);
        // Neither the document built directly nor the view's own document may hold an image for
        // any source.
        for (const QTextDocument *d : {static_cast<const QTextDocument *>(doc.get()), view.document()}) {
            for (const QString &s : sources) {
                QVERIFY2(!d->resource(QTextDocument::ImageResource, QUrl(s)).isValid(), qPrintable(s));
            }
        }
    }

    void followsNoLink()
    {
        VQRichTextView view;
        view.setServerHtml(QStringLiteral("<a href=\"https://example.com/x\">链接</a> <a href=\"tel:123\">电话</a>"));
        view.resize(300, 60);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.toPlainText(), QStringLiteral("链接 电话"));
        QVERIFY(view.testAttribute(Qt::WA_TransparentForMouseEvents)); // a tap goes to what holds it
        QCOMPARE(view.focusPolicy(), Qt::NoFocus);
        const QString before = view.document()->toHtml();
        // A click near the top left, on the link text, leaves the document as it was.
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 8));
        QCOMPARE(view.document()->toHtml(), before);
    }

    // Hostile descriptions: megabytes of text, of tags, a tag or an entity where the cut falls.
    // Each is cut before it reaches the parser, never inside a tag, entity or surrogate pair,
    // and laid out under 150 MB; a second fill of the same text reuses the layout.
    void boundsHugeHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("shownStart");
        // 5 MiB of characters, far beyond kHtmlLimit.
        const qsizetype n = 5 * 1024 * 1024;
        const qsizetype L = VQRichText::kHtmlLimit;
        QTest::newRow("5 MB of text") << QStringLiteral("<p>") + QString(n, QChar(0x822A)) + QStringLiteral("</p>")
                                      << QStringLiteral("航航");
        // Each repeat "<b>湾</b><br>" is 3 + 1 + 4 + 4 = 12 characters, so n / 12 repeats make
        // about n characters of markup.
        QTest::newRow("5 MB of tags") << QStringLiteral("<b>湾</b><br>").repeated(n / 12) << QStringLiteral("湾\n湾");
        // L - 5 characters put the span's opening tag across the limit L; the entity and
        // surrogate-pair rows below do the same with L - 3 and L - 2.
        QTest::newRow("a tag at the cut") << QString(L - 5, QChar(0x6D41)) + QStringLiteral("<span style=\"color:red\">尾</span>")
                                          << QStringLiteral("流流");
        QTest::newRow("an entity at the cut") << QString(L - 3, QChar(0x6D41)) + QStringLiteral("&amp;&amp;&amp;")
                                              << QStringLiteral("流流");
        QTest::newRow("a pair at the cut") << QString(L - 2, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F680\U0001F680")
                                           << QStringLiteral("aa");
        // An opening tag with an unclosed attribute runs to the end of the text, so only the text
        // before it may be kept.
        QTest::newRow("one endless tag") << QStringLiteral("前<p title=\"") + QString(n, QLatin1Char('x')) << QStringLiteral("前");
    }
    void boundsHugeHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, shownStart);
        // Emptied so the cost below includes laying the text out, not reusing a layout from an
        // earlier row.
        VQRichText::clearCache();
        QFont f;
        f.setPixelSize(12);
        CostMeter cost;
        const QString cut = VQRichText::boundedHtml(html);
        const int h = VQRichText::heightFor(html, f, 335);
        VQRichTextView view;
        view.setFont(f);
        view.resize(335, h);
        view.setServerHtml(html);
        QVERIFY(view.toPlainText().startsWith(shownStart));
        QVERIFY(view.toPlainText().endsWith(QChar(0x2026)));
        QCOMPARE(view.contentHeight(), h);
        VQ_VERIFY_CHEAP(cost, 150);

        // The cut fits the limit with the ellipsis included.
        QVERIFY(cut.size() <= VQRichText::kHtmlLimit);
        QVERIFY(cut.endsWith(QChar(0x2026)));
        const QString kept = cut.chopped(1);
        // With no '<' after the last '>', no tag is left open at the end of what is kept.
        QVERIFY2(kept.lastIndexOf(QLatin1Char('<')) <= kept.lastIndexOf(QLatin1Char('>')), "cut inside a tag");
        // No '&' within the last eight kept characters, so no entity is left unfinished there.
        QVERIFY2(!kept.mid(kept.size() - 8).contains(QLatin1Char('&')), "cut inside an entity");
        QVERIFY(!kept.back().isHighSurrogate());

        // The same record filled again (another cell, a scroll back) is not laid out again:
        // fifty fills shape no text.
        CostMeter again;
        for (int i = 0; i < 50; ++i) {
            VQRichTextView refill;
            refill.setFont(f);
            refill.resize(335, h);
            refill.setServerHtml(html);
            // Each fill gets the very document the first view laid out, not a new one.
            QCOMPARE(refill.document(), view.document());
        }
        QCOMPARE(again.textsShaped(), 0);
    }

    void shortHtmlIsKept()
    {
        const QString html = QStringLiteral("<p>湾流&amp;G450</p>");
        QCOMPARE(VQRichText::boundedHtml(html), html);
        // The limit counts the ellipsis. At 6, "ab<i>" (5 characters) plus the ellipsis fits. At
        // 4, keeping "ab<" would end inside a tag, so the cut falls back to "ab".
        QCOMPARE(VQRichText::boundedHtml(QStringLiteral("ab<i>cd</i>"), 6), QStringLiteral("ab<i>\u2026"));
        QCOMPARE(VQRichText::boundedHtml(QStringLiteral("ab<i>cd</i>"), 4), QStringLiteral("ab\u2026"));
    }
};

QTEST_MAIN(TestRichText)
#include "tst_richtext.moc"
