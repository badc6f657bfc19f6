// The document and web page viewer: the application's own pages, web pages from a loopback
// page server, the address rules, the external document, and sharing a page as a card.
#include "MemberLoginKit.h"
#include "RawHttpServer.h"

#include "AppSettings.h"
#include "Paths.h"
#include "Services.h"
#include "VQPageBrowser.h"
#include "VQRegisterDelegateViewController.h"
#include "VQShareSelectedView.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>

using namespace vqtest;

namespace {

// Headings in the application's own pages are expected in this colour. A loaded web page must not
// take it on.
const QColor kPageHeadingColour(0x78, 0x2f, 0x97);

// The look of the page's first main heading.
QTextCharFormat headingFormat(const QTextDocument *doc)
{
    // The blocks are walked in order, and the character format of the first fragment of the first
    // non-empty level-1 heading is returned. With no such heading a default format comes back,
    // whose isValid() is false.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 1 && b.begin() != b.end())
            return b.begin().fragment().charFormat();
    }
    return {};
}

} // namespace

// One environment and one loopback page server are created for all tests and destroyed in
// cleanupTestCase. Pages can be added to the server inside single tests.
class TestPageViewer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // The loopback server gives the viewer web pages at addresses it accepts, and it counts the
    // requests made.
    std::unique_ptr<RawHttpServer> pages;

    VQRegisterDelegateViewController *open(int type, const QString &title, const QString &url = {},
                                           const QString &activityName = {})
    {
        // All of title, type, address and activity name are set before the push, so they are in
        // place when the viewer shows.
        auto *viewer = new VQRegisterDelegateViewController;
        viewer->setTitle(title);
        viewer->type = type;
        viewer->urlString = url;
        viewer->activityName = activityName;
        env->push(viewer);
        return viewer;
    }

    // The text keeps the 15-point side margins of the other screens: its first and its widest
    // lines start 15 points in and end at least 15 points before the right edge.
    static void expectScreenMargins(VQRegisterDelegateViewController *viewer)
    {
        // Blocks that are empty, list items or centred are skipped. Their start does not show the
        // left margin. Empty here means length 1 or less, which is the block separator alone.
        VQPageBrowser *view = viewer->webView;
        QTextBlock block = view->document()->begin();
        while (block.isValid() &&
               (block.length() <= 1 || block.textList() || (block.blockFormat().alignment() & Qt::AlignHCenter)))
            block = block.next();
        QVERIFY(block.isValid());
        QTextCursor cursor(view->document());
        cursor.setPosition(block.position());
        // A cursor at the start of a body paragraph sitting 15 points in shows the left margin.
        QCOMPARE(view->cursorRect(cursor).left(), 15);
        // The document may be at most half a point wider than the viewport, which allows for
        // rounding. Anything wider would cut into the right margin.
        QVERIFY(view->document()->size().width() <= view->viewport()->width() + 0.5);
        QCOMPARE(view->document()->documentMargin(), 15.0);
    }

    void setExternalDocument(const QString &url)
    {
        // The current settings are read, one field is changed and the whole is written back, so
        // the other settings are kept.
        AppSettings s = AppSettings::current();
        s.externalDocumentURL = url;
        AppSettings::setCurrent(s);
    }

private Q_SLOTS:
    void initTestCase()
    {
        env = std::make_unique<TestEnv>();
        pages = std::make_unique<RawHttpServer>();
        // The activity page has one heading, one loopback picture and two pictures from file: and
        // qrc: addresses. The viewer must not load the last two.
        pages->serve(QStringLiteral("/activity"),
                     "<html><body><h1>\xe9\xa3\x9e\xe8\xa1\x8c\xe6\xb4\xbb\xe5\x8a\xa8</h1>" // 飞行活动
                     "<img src=\"/pic.png\"><img src=\"file:///etc/hostname\">"
                     "<img src=\"qrc:/images/aboutus.png\"></body></html>",
                     "text/html; charset=utf-8");
        pages->serve(QStringLiteral("/pic.png"), png(Qt::red));
        pages->serve(QStringLiteral("/other"), "<p>other page</p>", "text/html");
    }
    void init()
    {
        env->reset();
        // The external document is cleared for every test; only
        // theExternalDocumentOpensInTheBrowser sets it.
        setExternalDocument(QString());
    }
    void cleanupTestCase()
    {
        env.reset();
        pages.reset();
    }

    void bundledPagesShowWithoutShare_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading"); // a text the page itself carries
        QTest::newRow("0") << 0 << QStringLiteral("特价航段购买协议") << QStringLiteral("特价航段购买协议");
        QTest::newRow("1") << 1 << QStringLiteral("注册协议") << QStringLiteral("账号注册");
        QTest::newRow("2") << 2 << QStringLiteral("安心之选") << QStringLiteral("安心之选");
        QTest::newRow("3") << 3 << QStringLiteral("托管流程") << QStringLiteral("签订合同");
        // The title may be empty. The page is recognised by the heading text it carries, not by
        // its title.
        QTest::newRow("5") << 5 << QString() << QStringLiteral("分时共享");
        QTest::newRow("6") << 6 << QStringLiteral("积分规则") << QStringLiteral("积分获取");
        QTest::newRow("8") << 8 << QStringLiteral("万人体验说明") << QStringLiteral("参与方式");
        QTest::newRow("9") << 9 << QStringLiteral("支付说明") << QStringLiteral("尚未支付");
        QTest::newRow("10") << 10 << QStringLiteral("支付说明") << QStringLiteral("已有支付记录");
    }
    void bundledPagesShowWithoutShare()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        // Only a title and a type are given. No address means a page from the application itself,
        // so no share button is expected.
        VQRegisterDelegateViewController *viewer = open(type, title);
        QCOMPARE(viewer->webView->origin(), VQPageBrowser::Origin::Bundled);
        // On failure, the first 80 characters of the page are printed to show what was shown
        // instead.
        QVERIFY2(viewer->webView->toPlainText().contains(heading), qPrintable(viewer->webView->toPlainText().left(80)));
        QVERIFY(!viewer->rightButton->isVisible());
        // Every application page wears the one application look.
        QCOMPARE(headingFormat(viewer->webView->document()).foreground().color(), kPageHeadingColour);
        expectScreenMargins(viewer);
    }

    // The balance after a deposit is settled with the operator over the hotline: no page that
    // explains paying promises a payment of it in the app (an order partly paid offers none).
    void paymentPagesSendTheBalanceToTheHotline_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("万人体验") << 8;
        QTest::newRow("未支付") << 9;
        QTest::newRow("已支付") << 10;
    }
    void paymentPagesSendTheBalanceToTheHotline()
    {
        QFETCH(int, type);
        // Each payment page must mention the balance and the hotline, and it must contain neither
        // promise phrase.
        const QString text = open(type, QStringLiteral("支付说明"))->webView->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("尾款")) && text.contains(QStringLiteral("客服热线")), qPrintable(text));
        for (const QString &promise : {QStringLiteral("分次支付"), QStringLiteral("继续在订单详情中支付")})
            QVERIFY2(!text.contains(promise), qPrintable(promise));
    }

    void aLoopbackWebPageLoadsWithOnlyWebPictures()
    {
        // A loopback page with an activity name gets a 44×44 share button and the usual margins.
        // Its loopback picture loads, while the file: and qrc: pictures stay unloaded, as neither
        // an image nor bytes.
        VQRegisterDelegateViewController *viewer =
            open(7, QStringLiteral("春季活动"), pages->url(QStringLiteral("/activity")), QStringLiteral("限时体验"));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->webView->toPlainText().contains(QStringLiteral("飞行活动")), 3000);
        QVERIFY(viewer->rightButton->isVisible());
        // The share icon has the size of the other bar icons.
        QCOMPARE(viewer->rightButton->iconSize(), QSize(44, 44));
        expectScreenMargins(viewer);
        QTextDocument *doc = viewer->webView->document();
        const QUrl picture(pages->url(QStringLiteral("/pic.png")));
        // Pictures arrive after the text, so this waits for the loopback one.
        QTRY_VERIFY_WITH_TIMEOUT(!doc->resource(QTextDocument::ImageResource, picture).value<QImage>().isNull(), 3000);
        for (const QUrl &local : {QUrl(QStringLiteral("file:///etc/hostname")), QUrl(QStringLiteral("qrc:/images/aboutus.png"))}) {
            const QVariant r = doc->resource(QTextDocument::ImageResource, local);
            QVERIFY2(r.value<QImage>().isNull() && r.value<QByteArray>().isEmpty(), qPrintable(local.toString()));
        }
    }

    // Pictures wider than the view come down to its width, in proportion, whatever size the
    // page gives them; smaller ones keep theirs. Pictures follow the page's address rule.
    void pagePicturesFitTheViewUnderThePagesAddressRule()
    {
        // The wide picture is 750×360. It is wider than any available width that the later check
        // allows.
        pages->serve(QStringLiteral("/wide.png"), imageBytes(solidImage(QSize(750, 360), Qt::blue), "PNG"));
        // The page holds four pictures in order: the wide one at natural size, the wide one forced
        // to 700×100, the small loopback one, and one at a non-loopback address.
        pages->serve(QStringLiteral("/pictures"),
                     QStringLiteral("<html><body><img src=\"/wide.png\"><p>文字</p>"
                                    "<img src=\"/wide.png\" width=\"700\" height=\"100\">"
                                    "<img src=\"/pic.png\"><img src=\"http://192.0.2.7/far.png\">"
                                    "</body></html>").toUtf8(),
                     "text/html; charset=utf-8");
        VQRegisterDelegateViewController *viewer = open(7, QStringLiteral("活动"), pages->url(QStringLiteral("/pictures")));
        VQPageBrowser *page = viewer->webView;
        QCOMPARE(page->width(), platform::Window::kWidth);
        const QUrl wide(pages->url(QStringLiteral("/wide.png")));
        QTRY_VERIFY_WITH_TIMEOUT(!page->document()->resource(QTextDocument::ImageResource, wide).value<QImage>().isNull(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->document()
                                      ->resource(QTextDocument::ImageResource, QUrl(pages->url(QStringLiteral("/pic.png"))))
                                      .value<QImage>()
                                      .isNull(),
                                 3000);
        // This collects the width and height of each image fragment in document order, as the
        // layout has set them.
        const auto pictures = [page] {
            QList<QSizeF> sizes;
            for (QTextBlock b = page->document()->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().isImageFormat()) {
                        const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                        sizes << QSizeF(f.width(), f.height());
                    }
            return sizes;
        };
        // The page is laid out again once its pictures are in, later on a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(pictures().size(), 4, 3000);
        const QList<QSizeF> shown = pictures();
        // For example, with 345 available the first picture becomes 345 × 360·345/750 = 165.6, and
        // the second 345 × 100·345/700 ≈ 49.3.
        const qreal available = page->availableImageWidth();
        QVERIFY(available > 300 && available <= platform::Window::kWidth);
        QCOMPARE(shown[0], QSizeF(available, 360.0 * available / 750.0));
        QCOMPARE(shown[1], QSizeF(available, 100.0 * available / 700.0));
        // The small picture is narrower than the view, so it keeps its 8×8.
        QCOMPARE(shown[2], QSizeF(8, 8));
        // Nothing sticks out sideways, so nothing scrolls sideways.
        QCOMPARE(page->horizontalScrollBar()->maximum(), 0);
        QVERIFY(page->document()->idealWidth() <= page->viewport()->width());

        // The off-rule picture is never requested at all, not merely left out of the display.
        const QSet<QUrl> asked = page->requestedImages();
        QVERIFY(asked.contains(wide));
        QVERIFY(!asked.contains(QUrl(QStringLiteral("http://192.0.2.7/far.png"))));
    }

    // A link from an application page to a loopback page switches the origin to Remote. The page
    // keeps its own heading look, which has to exist and must differ from the application colour.
    void aWebPageOpenedFromAnApplicationPageKeepsItsOwnLook()
    {
        VQRegisterDelegateViewController *viewer = open(1, QStringLiteral("注册协议"));
        Q_EMIT viewer->webView->anchorClicked(QUrl(pages->url(QStringLiteral("/activity"))));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->webView->toPlainText().contains(QStringLiteral("飞行活动")), 3000);
        QCOMPARE(viewer->webView->origin(), VQPageBrowser::Origin::Remote);
        const QTextCharFormat heading = headingFormat(viewer->webView->document());
        QVERIFY(heading.isValid());
        QVERIFY(heading.foreground().color() != kPageHeadingColour);
    }

    // A page behind redirects loads with one request per hop; a hop off the address rule leaves
    // the page empty. The redirects keep their connection open, as most servers do.
    void redirectsFollowThePagesRule_data()
    {
        QTest::addColumn<QString>("lastHopTo");
        QTest::addColumn<bool>("loaded");
        // The first row ends three hops at the loopback /moved page. The second sends the third
        // hop to a non-loopback address.
        QTest::newRow("three hops") << pages->url(QStringLiteral("/moved")) << true;
        QTest::newRow("third hop off the rule") << QStringLiteral("http://example.com/moved") << false;
    }
    void redirectsFollowThePagesRule()
    {
        QFETCH(QString, lastHopTo);
        QFETCH(bool, loaded);
        pages->serve(QStringLiteral("/moved"), "<p>moved page</p>", "text/html");
        // The chain runs hop0 → hop1 → hop2 → lastHopTo. Each hop is a raw 302 with an empty body
        // and no Connection: close.
        for (int i = 0; i < 3; ++i) {
            const QString to = i < 2 ? pages->url(QStringLiteral("/hop%1").arg(i + 1)) : lastHopTo;
            pages->serveRaw(QStringLiteral("/hop%1").arg(i),
                            "HTTP/1.1 302 Found\r\nLocation: " + to.toUtf8() + "\r\nContent-Length: 0\r\n\r\n");
        }
        // Only requests made by this load are counted. A full load is hop0, hop1, hop2 and /moved,
        // which is 4. Off the rule the last address is never asked for, which is 3.
        const int before = pages->requestCount();
        VQRegisterDelegateViewController *viewer = open(7, QStringLiteral("活动"), pages->url(QStringLiteral("/hop0")));
        QSignalSpy done(viewer->webView, &VQPageBrowser::remotePageFinished); // answered later, never at once
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 3000);
        // The signal's first argument tells whether the page loaded. It must match the row.
        QCOMPARE(done.first().first().toBool(), loaded);
        QCOMPARE(viewer->webView->toPlainText().contains(QStringLiteral("moved page")), loaded);
        QCOMPARE(pages->requestCount() - before, loaded ? 4 : 3);
    }

    void addressesOutsideTheRulesAreRefused_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("ftp") << QStringLiteral("ftp://example.com/a.html");
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("plain http elsewhere") << QStringLiteral("http://example.com/a.html");
        QTest::newRow("application page by address") << QStringLiteral("qrc:/pages/Register.html");
        QTest::newRow("not an address") << QStringLiteral("::::");
    }
    void addressesOutsideTheRulesAreRefused()
    {
        QFETCH(QString, url);
        VQRegisterDelegateViewController *viewer = open(7, QStringLiteral("活动"), url);
        // A refused address shows the refused text, has no origin and offers no share.
        QCOMPARE(viewer->webView->toPlainText(), VQRegisterDelegateViewController::kRefusedText);
        QCOMPARE(viewer->webView->origin(), VQPageBrowser::Origin::None);
        QVERIFY(!viewer->rightButton->isVisible());
    }

    void linksFollowTheSameRules()
    {
        // Links obey the address rules. A link into an application page is refused with a tip
        // while the current page stays. A relative link resolves against the page, so other
        // becomes /other on the loopback server.
        VQRegisterDelegateViewController *viewer = open(7, QStringLiteral("活动"), pages->url(QStringLiteral("/activity")));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->webView->toPlainText().contains(QStringLiteral("飞行活动")), 3000);
        // A web page cannot lead into the application's pages; the page stays.
        Q_EMIT viewer->webView->anchorClicked(QUrl(QStringLiteral("qrc:/pages/Ferry.html")));
        QCOMPARE(env->tipText(), VQRegisterDelegateViewController::kRefusedText);
        QVERIFY(viewer->webView->toPlainText().contains(QStringLiteral("飞行活动")));
        // A relative link is resolved against the page.
        Q_EMIT viewer->webView->anchorClicked(QUrl(QStringLiteral("other")));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->webView->toPlainText().contains(QStringLiteral("other page")), 3000);
    }

    void theExternalDocumentOpensInTheBrowser()
    {
        // The query makes this address differ from /other?doc=2 used further down.
        const QString external = pages->url(QStringLiteral("/other?doc=1"));
        setExternalDocument(external);
        VQRegisterDelegateViewController *viewer = open(7, QStringLiteral("活动"), external);
        // An address equal to the external document is handed to the platform URL opener, and the
        // viewer stays empty.
        QCOMPARE(platform::UrlOpener::instance().opened(), QList<QUrl>{QUrl(external)});
        QVERIFY(viewer->webView->toPlainText().isEmpty());

        viewer = open(7, QStringLiteral("活动"), pages->url(QStringLiteral("/activity")));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->webView->toPlainText().contains(QStringLiteral("飞行活动")), 3000);
        Q_EMIT viewer->webView->anchorClicked(QUrl(external));
        // Two opens so far: one from opening the viewer, one from the link. The page is left as it
        // was.
        QCOMPARE(platform::UrlOpener::instance().opened().size(), 2);
        QVERIFY(viewer->webView->toPlainText().contains(QStringLiteral("飞行活动")));
        // Any difference, and the viewer opens it itself.
        Q_EMIT viewer->webView->anchorClicked(QUrl(pages->url(QStringLiteral("/other?doc=2"))));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->webView->toPlainText().contains(QStringLiteral("other page")), 3000);
        // A different query counts as a different address. That page loads in the viewer, and no
        // third open is recorded.
        QCOMPARE(platform::UrlOpener::instance().opened().size(), 2);
    }

    void shareSendsTheCardToTheChosenScene_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("scene"); // -1: nothing sent
        QTest::newRow("chat") << QStringLiteral("shareToChatButton") << 0;
        QTest::newRow("timeline") << QStringLiteral("shareToFriendButton") << 1;
        QTest::newRow("cancel") << QStringLiteral("shareCancelButton") << -1;
    }
    void shareSendsTheCardToTheChosenScene()
    {
        QFETCH(QString, button);
        QFETCH(int, scene);
        const QString address = pages->url(QStringLiteral("/activity"));
        // The outbox is counted first, so the cancel row can show that nothing was written.
        const qsizetype before = QDir(platform::Paths::outboxDir()).entryList(QDir::Files).size();
        VQRegisterDelegateViewController *viewer = open(7, QStringLiteral("春季活动"), address, QStringLiteral("限时体验"));
        tap(viewer->rightButton);
        // The chooser is looked up by object name in the window after the share button is tapped.
        auto *chooser = find<VQShareSelectedView>(env->window(), QStringLiteral("VQShareSelectedView"));
        QVERIFY(chooser && chooser->isVisible());
        tap(find<QPushButton>(chooser, button));
        const QList<QJsonObject> sent = platform::MessagingApp::instance().sent();
        if (scene < 0) {
            QVERIFY(sent.isEmpty());
            QCOMPARE(QDir(platform::Paths::outboxDir()).entryList(QDir::Files).size(), before);
            return;
        }
        // Exactly one card reaches the messaging app. It has the viewer's title, the activity name
        // as description, the page address and the chosen scene.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].value(QStringLiteral("kind")).toString(), QStringLiteral("webpage"));
        QCOMPARE(sent[0].value(QStringLiteral("title")).toString(), QStringLiteral("春季活动"));
        QCOMPARE(sent[0].value(QStringLiteral("description")).toString(), QStringLiteral("限时体验"));
        QCOMPARE(sent[0].value(QStringLiteral("url")).toString(), address);
        QCOMPARE(sent[0].value(QStringLiteral("scene")).toInt(), scene);
        // The card went to the messaging app's outbox, with its thumbnail beside it.
        const QString thumb = sent[0].value(QStringLiteral("imageFile")).toString();
        QVERIFY(!QImage(thumb).isNull());
        // The card's JSON sits beside the thumbnail under the same base name with .json. For
        // example, a thumbnail at box/a.png pairs with box/a.json.
        QFile card(thumb.left(thumb.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".json"));
        QVERIFY(card.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(card.readAll()).object().value(QStringLiteral("url")).toString(), address);
    }
};

QTEST_MAIN(TestPageViewer)
#include "tst_page_viewer.moc"
