// The picture loader's bounds: which addresses it fetches (redirects included), the size of
// a body it accepts, and the size of its disk cache.
#include "Cost.h"
#include "ImageLoader.h"
#include "Images.h"
#include "RawHttpServer.h"
#include "TestEnv.h"
#include "WebAddress.h"

#include <QDir>
#include <QFile>
#include <optional>

using vqtest::RawHttpServer;
using vqtest::TestEnv;
using vqtest::png;

namespace {

// What a load answered; nothing when it did not answer in time.
using Outcome = std::optional<bool>;
// A timed-out load leaves the optional empty, which equals neither constant, so a load that never
// answers fails a comparison against kLoaded and against kRefused alike.
const Outcome kLoaded(true);
const Outcome kRefused(false);

} // namespace

// Every test starts from an empty server, an empty memory cache and no disk cache directory (see
// init), so server counts and cached() reflect only the loads made in that test.
class TestPictures : public QObject
{
    Q_OBJECT

    // Loads an address and waits for the answer.
    static Outcome load(const QString &url) { return load(QUrl(url)); }
    // The callback sets out from ok. qWaitFor runs the event loop for up to 10000 ms until out
    // holds a value. Its own result is dropped because an unset out already stands for a timeout.
    static Outcome load(const QUrl &url)
    {
        Outcome out;
        QObject ctx;
        platform::ImageLoader::instance().load(url, &ctx, [&out](const QImage &, bool ok) { out = ok; });
        (void)QTest::qWaitFor([&out] { return out.has_value(); }, 10000);
        return out;
    }
    // Checks only the file at the loader's diskPath for the address, so a picture held in memory
    // alone counts as not cached.
    static bool cached(const QString &url) { return QFile::exists(platform::ImageLoader::diskPath(QUrl(url))); }

private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    // Clearing both caches forces each load in a test to reach the server, so request counts such
    // as server.count(...) == 1 stay meaningful.
    void init()
    {
        env->reset();
        server.clear();
        platform::ImageLoader::instance().clearMemoryCache();
        QDir(platform::ImageLoader::diskCacheDir()).removeRecursively();
    }

    // Plain http is expected to load only for loopback hosts. Every other refusal row is a
    // separate rule: http to any other host, including a private range, user info, the file scheme
    // and the data scheme.
    void addressesFollowThePageRule_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loadable");
        QTest::newRow("https") << QStringLiteral("https://img.example.com/a.png") << true;
        QTest::newRow("loopback http") << QStringLiteral("http://127.0.0.1:1/a.png") << true;
        QTest::newRow("localhost http") << QStringLiteral("http://localhost:1/a.png") << true;
        QTest::newRow("plain http") << QStringLiteral("http://img.example.com/a.png") << false;
        QTest::newRow("private-range http") << QStringLiteral("http://192.168.1.5/a.png") << false;
        QTest::newRow("user info") << QStringLiteral("https://me:pw@img.example.com/a.png") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/hostname") << false;
        QTest::newRow("data") << QStringLiteral("data:image/png;base64,AAAA") << false;
    }
    // Only refused rows are actually loaded. They must answer kRefused within the wait rather than
    // time out, so the port-1 loopback addresses are never fetched.
    void addressesFollowThePageRule()
    {
        QFETCH(QString, url);
        QFETCH(bool, loadable);
        QCOMPARE(platform::ImageLoader::isLoadableUrl(QUrl(url)), loadable);
        if (!loadable)
            QCOMPARE(load(url), kRefused);
    }

    // here.png redirects to a loopback address and loads. away.png redirects to plain http, so the
    // whole load is refused and nothing is stored under the first address.
    void redirectsFollowTheRuleToo()
    {
        server.serve(QStringLiteral("moved.png"), png(Qt::red));
        auto redirect = [](const QString &to) {
            return "HTTP/1.1 302 Found\r\nLocation: " + to.toUtf8() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        };
        server.serveRaw(QStringLiteral("here.png"), redirect(server.url(QStringLiteral("moved.png"))));
        server.serveRaw(QStringLiteral("away.png"), redirect(QStringLiteral("http://img.example.com/a.png")));
        QCOMPARE(load(server.url(QStringLiteral("here.png"))), kLoaded);
        QCOMPARE(load(server.url(QStringLiteral("away.png"))), kRefused);
        QVERIFY(!cached(server.url(QStringLiteral("away.png"))));
    }

    // At most three redirects, each under the rule, one request each; the size cap counts the
    // bodies of every hop. The redirects keep their connection open, as most servers do.
    void redirectsAreBounded_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<QString>("lastHopTo");  // where the last redirect points; empty: the picture
        QTest::addColumn<int>("hopBodyMb");      // the body each redirect carries
        QTest::addColumn<int>("pictureExtraMb"); // bytes after the picture's own
        QTest::addColumn<bool>("loaded");
        QTest::newRow("three hops load") << 3 << QString() << 0 << 0 << true;
        QTest::newRow("four hops") << 4 << QString() << 0 << 0 << false;
        QTest::newRow("a loop") << 50 << QStringLiteral("r0") << 0 << 0 << false;
        QTest::newRow("third hop off the rule") << 3 << QStringLiteral("http://img.example.com/a.png") << 0 << 0 << false;
        QTest::newRow("bodies over the cap together") << 2 << QString() << 8 << 8 << false;
    }
    // Builds a chain r0 → r1 → … of 302 responses, with the last one pointing at final.png or at
    // lastHopTo. The hop responses carry a Content-Length but no Connection: close, so their
    // bodies must be read by length.
    void redirectsAreBounded()
    {
        QFETCH(int, hops);
        QFETCH(QString, lastHopTo);
        QFETCH(int, hopBodyMb);
        QFETCH(int, pictureExtraMb);
        QFETCH(bool, loaded);
        const QByteArray picture = png(Qt::red) + QByteArray(pictureExtraMb * 1024 * 1024, '\0');
        server.serve(QStringLiteral("final.png"), picture);
        const QByteArray hopBody(hopBodyMb * 1024 * 1024, 'x');
        // At most five hops are served. For "a loop" (50 hops) that gives r0..r4, with r4 pointing
        // back at r0 through lastHopTo.
        const int made = qMin(hops, 5);
        for (int i = 0; i < made; ++i) {
            // Relative addresses between the hops, an absolute one to the picture.
            QString to = i + 1 < made ? QStringLiteral("r%1").arg(i + 1) : server.url(QStringLiteral("final.png"));
            // An absolute lastHopTo is used as written; a bare name such as "r0" becomes a server
            // address, which closes the loop.
            if (i + 1 == made && !lastHopTo.isEmpty())
                to = lastHopTo.startsWith(QLatin1String("http")) ? lastHopTo : server.url(lastHopTo);
            server.serveRaw(QStringLiteral("r%1").arg(i),
                            "HTTP/1.1 302 Found\r\nLocation: " + to.toUtf8() + "\r\nContent-Length: "
                                + QByteArray::number(hopBody.size()) + "\r\n\r\n" + hopBody);
        }
        QCOMPARE(load(server.url(QStringLiteral("r0"))), loaded ? kLoaded : kRefused);
        // The picture is stored under the address first asked for, not under final.png.
        QCOMPARE(cached(server.url(QStringLiteral("r0"))), loaded);
        // With three hops expected to load and four to fail, r0 is the first request and r1..r3
        // are the redirects followed. A later rN must never be requested.
        for (int i = 0; i < made; ++i) // one request per hop, and never a fifth address
            QCOMPARE(server.count(QStringLiteral("r%1").arg(i)), i <= platform::ImageLoader::kMaxRedirects ? 1 : 0);
        // final.png is fetched exactly once on success. In "bodies over the cap together", two 8
        // MiB hop bodies plus an 8 MiB picture tail are counted as one total.
        if (loaded)
            QCOMPARE(server.count(QStringLiteral("final.png")), 1);
    }

    // An address of megabytes (a hostile record) is refused at once, before it is parsed.
    void overlongAddressesAreRefused()
    {
        server.serve(QStringLiteral("p.png"), png(Qt::red));
        const QString base = server.url(QStringLiteral("p.png?q="));
        const QString fits = base + QString(platform::kMaxAddressLength - base.size(), QLatin1Char('a'));
        const QString tooLong = base + QString(5 * 1024 * 1024, QLatin1Char('a'));
        QVERIFY(platform::ImageLoader::pictureUrl(fits).isValid());
        QCOMPARE(load(fits), kLoaded);
        // The meter wraps only the refusal path for the 5 MiB address, so VQ_VERIFY_CHEAP checks
        // that refusing it costs little.
        vqtest::CostMeter cost;
        const QUrl refused = platform::ImageLoader::pictureUrl(tooLong);
        QVERIFY(refused.isEmpty());
        QVERIFY(!platform::ImageLoader::isLoadableUrl(QUrl(fits + QLatin1Char('a'))));
        QCOMPARE(load(refused), kRefused);
        VQ_VERIFY_CHEAP(cost, 40);
        // Only the fitting address reached the server; the overlong one was never requested.
        QCOMPARE(server.count(QStringLiteral("p.png")), 1);
        // A JSON value that is not a string yields an empty address.
        QVERIFY(platform::ImageLoader::pictureUrl(QJsonValue(42)).isEmpty());
    }

    void anOversizedBodyIsRefused_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("by its Content-Length") << true;
        QTest::newRow("by the bytes that arrive") << false;
    }
    void anOversizedBodyIsRefused()
    {
        QFETCH(bool, announced);
        // A real picture with 21 MB after it: it would decode if it were read whole.
        const QByteArray body = png(Qt::blue) + QByteArray(21 * 1024 * 1024, '\0');
        QVERIFY(!platform::decodeImage(body).isNull());
        const QByteArray length = announced ? "Content-Length: " + QByteArray::number(body.size()) + "\r\n" : QByteArray();
        server.serveRaw(QStringLiteral("huge.png"),
                        "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n" + length + "Connection: close\r\n\r\n" + body);
        server.serve(QStringLiteral("small.png"), png(Qt::green));
        QCOMPARE(load(server.url(QStringLiteral("huge.png"))), kRefused);
        QVERIFY(!cached(server.url(QStringLiteral("huge.png"))));
        // A refusal must not leave the loader unable to fetch a normal picture afterwards.
        QCOMPARE(load(server.url(QStringLiteral("small.png"))), kLoaded);
        QVERIFY(cached(server.url(QStringLiteral("small.png"))));
    }

    // The limit of total − 1 holds any two of the three pictures but not all three. Clock steps of
    // 1000 ms give each use its own time. Reloading a from disk after clearing memory makes it
    // newer than b, so storing c evicts b.
    void theDiskCacheStaysUnderItsCapDroppingTheLeastRecentlyUsed()
    {
        const QStringList names{QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")};
        const QList<QColor> colors{Qt::red, Qt::green, Qt::blue};
        qint64 total = 0;
        for (int i = 0; i < names.size(); ++i) {
            const QByteArray bytes = png(colors.at(i), 64, 64);
            server.serve(names.at(i), bytes);
            total += bytes.size();
        }
        auto url = [this](const QString &name) { return server.url(name); };
        auto &loader = platform::ImageLoader::instance();
        loader.setDiskCacheLimit(total - 1); // room for two of the three

        QCOMPARE(load(url(names.at(0))), kLoaded);
        env->advance(1000);
        QCOMPARE(load(url(names.at(1))), kLoaded);
        env->advance(1000);
        loader.clearMemoryCache();
        QCOMPARE(load(url(names.at(0))), kLoaded); // from the disk: a is now the most recent
        QCOMPARE(server.count(names.at(0)), 1);
        env->advance(1000);
        QCOMPARE(load(url(names.at(2))), kLoaded);

        QVERIFY(cached(url(names.at(0))));
        QVERIFY(!cached(url(names.at(1))));
        QVERIFY(cached(url(names.at(2))));
        // The loader is a shared instance, so the default limit is restored for whatever uses it
        // next.
        loader.setDiskCacheLimit(platform::ImageLoader::kDefaultDiskCacheBytes);
    }

private:
    std::unique_ptr<TestEnv> env;
    // One server serves every test; init clears it before each one.
    RawHttpServer server;
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
