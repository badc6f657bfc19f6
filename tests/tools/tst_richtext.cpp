// Server html shown as rich text: formatting kept, heights measured, and nothing it names is
// loaded (compiled-in, local or remote pictures, style sheets) or followed (links).
#include "RawHttpServer.h"
#include "TestEnv.h"
#include "VQRichText.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextBrowser>

using namespace vqtest;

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
        QTextCursor c(doc.get());
        c.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));

        const int one = VQRichText::heightFor(QStringLiteral("<p>短</p>"), f, 300);
        const int many = VQRichText::heightFor(QStringLiteral("<p>%1</p>").arg(QString(200, QChar(0x822A))), f, 300);
        const int narrow = VQRichText::heightFor(QStringLiteral("<p>%1</p>").arg(QString(200, QChar(0x822A))), f, 150);
        QVERIFY(one > 10 && one < 30);
        QVERIFY(many > 4 * one);
        QVERIFY(narrow > many);

        VQRichTextView view;
        view.setFont(f);
        view.setServerHtml(html);
        view.resize(300, 10);
        QVERIFY(view.hasHeightForWidth());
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
        QTest::qWait(200);
        QCOMPARE(pictures.requestCount(), 0);
        for (QTextDocument *d : {doc.get(), view.document()}) {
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
        QCOMPARE(view.textInteractionFlags(), Qt::NoTextInteraction);
        QVERIFY(view.isReadOnly());
        QVERIFY(!qobject_cast<QTextBrowser *>(&view)); // nothing navigates
        const QString before = view.toHtml();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, 8));
        QCOMPARE(view.toHtml(), before);
    }
};

QTEST_MAIN(TestRichText)
#include "tst_richtext.moc"
