/*
 * Drives the launch video screen and the launch picture page through a test environment whose
 * clock the test moves by hand, counting the screens' end reports with an EndCounter delegate.
 * Before each test, init clears the environment, the player factory, the module paths, both launch
 * picture files and every display copy, so each test starts with nothing cached. A test then
 * installs one screen as the window's root through install, which wires the counter as its
 * delegate first. Video tests swap in FakePlayer through a factory lambda that keeps the latest
 * player in fake and counts players in playersMade, then drive its listener by hand. Picture tests
 * write PNG bytes into the documents directory and compare what the labels show with a smoothly
 * scaled decode of the same bytes.
 */
#include "TestEnv.h"

#include "Images.h"
#include "Paths.h"
#include "VQQiDongPictureCache.h"
#include "VQQiDongVideoPlayer.h"
#include "VQQiDongVideoViewController.h"
#include "VQQiDongYeViewController.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace {
// Counts didEndAnimation calls; the tests require the count to reach exactly one and stay there
// after the clock runs a minute on.
class EndCounter final : public QObject, public VQQiDongYeViewControllerDelegate
{
public:
    int ends = 0;
    void didEndAnimation() override { ++ends; }
};

// A player that does what the test tells it to, in place of the media module.
class FakePlayer final : public VQQiDongVideoPlayer
{
public:
    // listener is the callback object the controller gave the factory; tests call its
    // videoReachedEnd, videoFailed and videoDurationChanged to stand for the backend's reports.
    FakePlayer(Listener *listener, bool available)
        : listener(listener)
        , available(available)
    {
    }
    // Returned as given, so the no-backend case still makes a player but one that reports it
    // cannot play.
    bool isAvailable() const override { return available; }
    void setVideoOutput(QWidget *container, int width, int height) override
    {
        // Kept so a test can check that the controller sized the output to its container, 375x667
        // in these tests.
        output = container;
        outputSize = QSize(width, height);
    }
    void setVolume(float v) override { level = v; }
    float volume() const override { return level; }
    void play() override { ++plays; }
    void stop() override { ++stops; }

    Listener *listener;
    bool available;
    QWidget *output = nullptr;
    QSize outputSize;
    // Starts at 1.0 so that reading 0.0 later proves the controller muted the video.
    float level = 1.0f;
    int plays = 0;
    int stops = 0;
};

// Both sides go to ARGB32 first, because QImage equality also compares formats and a pixmap's
// image may come back in another one.
bool sameImage(const QLabel *label, const QImage &expected)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32)
        == expected.convertToFormat(QImage::Format_ARGB32);
}

// Scans this process's memory map for the Qt Multimedia library, to show whether loading it waits
// until a video is about to play.
bool multimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// Display copies in the caches directory are named launch-*; after the first start there are two,
// one for each launch picture file.
QStringList launchCopies()
{
    return QDir(platform::Paths::cachesDir()).entryList({QStringLiteral("launch-*")}, QDir::Files);
}
} // namespace

class TestLaunchScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { env = std::make_unique<vqtest::TestEnv>(); }
    void cleanupTestCase()
    {
        // An empty factory is restored so nothing later calls a lambda that captures this test
        // object.
        VQQiDongVideoViewController::setPlayerFactory({});
        env.reset();
    }
    void init()
    {
        // The video path points at a garbage file, so a real backend cannot play it; tests that
        // need a player install the fake factory themselves.
        env->reset();
        counter = std::make_unique<EndCounter>();
        fake = nullptr;
        playersMade = 0;
        VQQiDongVideoViewController::setVideoPath(garbageVideo());
        VQQiDongVideoViewController::setPlayerFactory({});
        VQQiDongVideoPlayer::setModulePaths({});
        for (const QString &name : launchCopies())
            QFile::remove(platform::Paths::cachesDir() + QLatin1Char('/') + name);
        for (const char *name : {"/qidong.png", "/log.png"})
            QFile::remove(platform::Paths::documentsDir() + QLatin1String(name));
    }

    // With the video file absent, the controller ends without making a player; the end must arrive
    // after installation returns, and the 60 s advance shows nothing ends it again.
    void videoWithoutItsFileEndsAtOnce()
    {
        useFakePlayer(true);
        VQQiDongVideoViewController::setVideoPath(env->dataDir() + QStringLiteral("/none/startVideo.mov"));
        auto *video = install(new VQQiDongVideoViewController);
        QCOMPARE(video->contair->geometry(), QRect(0, 0, 375, 667)); // portrait-shaped
        QCOMPARE(counter->ends, 0); // never from inside the root's installation
        QTRY_COMPARE_WITH_TIMEOUT(counter->ends, 1, 5000);
        QCOMPARE(playersMade, 0);
        env->advance(60'000);
        QCOMPARE(counter->ends, 1);
    }

    void videoPlaysMutedOnceTheFirstFrameIsUp()
    {
        useFakePlayer(true);
        auto *video = install(new VQQiDongVideoViewController);
        // Right after install no player exists yet; QTRY spins the event loop past the first
        // frame, when the factory is called.
        QCOMPARE(playersMade, 0); // the player waits for the screen's first frame
        QTRY_VERIFY_WITH_TIMEOUT(fake, 5000);
        QCOMPARE(fake->plays, 1);
        QCOMPARE(fake->volume(), 0.0f);
        QCOMPARE(fake->output, video->contair);
        QCOMPARE(fake->outputSize, QSize(375, 667));
        QCOMPARE(video->player(), fake);
        QCOMPARE(counter->ends, 0);
    }

    // However the video ends, the delegate hears it exactly once.
    void videoEndsOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("reaches its end") << QStringLiteral("end");
        QTest::newRow("playback error") << QStringLiteral("error");
        QTest::newRow("no backend") << QStringLiteral("unavailable");
    }
    void videoEndsOnce()
    {
        QFETCH(QString, how);
        // For "unavailable" the factory still runs but isAvailable is false, so the controller
        // ends without calling play, checked below, and the test sends no report.
        useFakePlayer(how != QLatin1String("unavailable"));
        auto *video = install(new VQQiDongVideoViewController);
        QTRY_VERIFY_WITH_TIMEOUT(fake, 5000);
        if (how == QLatin1String("end"))
            fake->listener->videoReachedEnd();
        else if (how == QLatin1String("error"))
            fake->listener->videoFailed(QStringLiteral("decoder gave up"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->ends, 1, 5000);
        QVERIFY(video->hasEnded());
        // Late reports, repeated errors and the watchdog change nothing.
        fake->listener->videoFailed(QStringLiteral("again"));
        fake->listener->videoReachedEnd();
        env->advance(60'000);
        QCOMPARE(counter->ends, 1);
        QCOMPARE(fake->plays, how == QLatin1String("unavailable") ? 0 : 1);
    }

    void watchdogEndsASilentPlayer_data()
    {
        QTest::addColumn<qint64>("videoMs");
        QTest::addColumn<int>("limitMs");
        // The watchdog limit is the reported length plus the margin, here 3000 +
        // kWatchdogMarginMs; with no length reported, kUnknownLengthMs takes the length's place.
        QTest::newRow("length known") << qint64(3000) << 3000 + VQQiDongVideoViewController::kWatchdogMarginMs;
        QTest::newRow("length unknown") << qint64(0)
                                        << VQQiDongVideoViewController::kUnknownLengthMs
                                               + VQQiDongVideoViewController::kWatchdogMarginMs;
    }
    void watchdogEndsASilentPlayer()
    {
        QFETCH(qint64, videoMs);
        QFETCH(int, limitMs);
        useFakePlayer(true);
        install(new VQQiDongVideoViewController);
        QTRY_VERIFY_WITH_TIMEOUT(fake, 5000);
        // A backend that neither ends nor fails: only the watchdog is left.
        if (videoMs > 0)
            fake->listener->videoDurationChanged(videoMs);
        // One millisecond short of the limit the screen has not ended; the next millisecond ends
        // it and stops the player.
        env->advance(limitMs - 1);
        QCOMPARE(counter->ends, 0);
        env->advance(1);
        QCOMPARE(counter->ends, 1);
        QVERIFY(fake->stops >= 1);
        env->advance(60'000);
        QCOMPARE(counter->ends, 1);
    }

    void missingModuleCountsAsNoBackend()
    {
        // A module path that leads nowhere: loading fails, which the controller treats as having
        // no backend, so no player exists and the screen ends once.
        VQQiDongVideoPlayer::setModulePaths({env->dataDir() + QStringLiteral("/nowhere/libvq_launch_video.so")});
        auto *video = install(new VQQiDongVideoViewController);
        QTRY_COMPARE_WITH_TIMEOUT(counter->ends, 1, 5000);
        QVERIFY(!video->player());
        env->advance(60'000);
        QCOMPARE(counter->ends, 1);
    }

    // The media libraries come with the module, and only when a video is about to play.
    void realModuleLoadsOnlyForTheVideo()
    {
        const QStringList paths = VQQiDongVideoPlayer::modulePaths();
        // Skipped when none of the module paths exists on disk.
        if (std::none_of(paths.begin(), paths.end(), [](const QString &p) { return QFile::exists(p); }))
            QSKIP("the launch video module is not built here");
        QVERIFY(!multimediaLoaded());
        install(new VQQiDongVideoViewController);
        QVERIFY(!multimediaLoaded()); // not before the first frame
        // The broken file ends the launch, through a playback error or for want of a backend.
        QTRY_COMPARE_WITH_TIMEOUT(counter->ends, 1, 5000);
        QVERIFY(multimediaLoaded());
        env->advance(60'000);
        QCOMPARE(counter->ends, 1);
    }

    // Timeline traced below: the logo layer shows at 2000 ms; at 4990 ms the page has not ended
    // and tYearImageView is above 0.9 alpha; by 5010 ms it has ended with tYearImageView at 1.0
    // and mivoraeImageView faded from 0.8 to about 0.1.
    void launchPageTimeline()
    {
        auto *page = install(new VQQiDongYeViewController);
        QVERIFY(page->layerView->isHidden());
        QCOMPARE(VQQiDongYeViewController::alphaOf(page->tYearImageView), 0.0);
        QCOMPARE(VQQiDongYeViewController::alphaOf(page->mivoraeImageView), 0.8);
        env->advance(1999);
        QVERIFY(page->layerView->isHidden());
        env->advance(1);
        QVERIFY(!page->layerView->isHidden());
        env->advance(2990);
        QCOMPARE(counter->ends, 0);
        QVERIFY(VQQiDongYeViewController::alphaOf(page->tYearImageView) > 0.9);
        env->advance(20);
        QCOMPARE(counter->ends, 1);
        QCOMPARE(VQQiDongYeViewController::alphaOf(page->tYearImageView), 1.0);
        QVERIFY(qAbs(VQQiDongYeViewController::alphaOf(page->mivoraeImageView) - 0.1) < 0.01);
        env->advance(60'000);
        QCOMPARE(counter->ends, 1);
    }

    void launchPagePictures_data()
    {
        QTest::addColumn<QByteArray>("picture"); // what lies in the cache; empty: nothing
        QTest::addColumn<bool>("fromCache");
        QTest::newRow("no cached files") << QByteArray() << false;
        // Bytes that do not decode make the page fall back to the bundled mivora and twentyYear
        // images, as with no files at all.
        QTest::newRow("unreadable cached files") << QByteArray("not a picture") << false;
        QTest::newRow("cached files") << pngBytes(Qt::red) << true;
    }
    void launchPagePictures()
    {
        QFETCH(QByteArray, picture);
        QFETCH(bool, fromCache);
        if (!picture.isEmpty())
            writeLaunchFiles(picture);
        auto *page = install(new VQQiDongYeViewController);
        // Decoded right after the first frame.
        if (fromCache) {
            // shownAs is the smooth scale of the decoded bytes to the label's size, which is what
            // a label with scaled contents draws.
            QTRY_VERIFY_WITH_TIMEOUT(sameImage(page->mivoraeImageView, shownAs(picture, page->mivoraeImageView)), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(sameImage(page->yearImageView, shownAs(picture, page->yearImageView)), 5000);
            QVERIFY(sameImage(page->tYearImageView, shownAs(picture, page->tYearImageView)));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(sameImage(page->mivoraeImageView, platform::imageNamed(QStringLiteral("mivora")).toImage()), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(sameImage(page->yearImageView, platform::imageNamed(QStringLiteral("twentyYear")).toImage()), 5000);
            QVERIFY(sameImage(page->tYearImageView, platform::imageNamed(QStringLiteral("twentyYear")).toImage()));
        }
        // 5100 ms lies past the roughly 5000 ms end found in launchPageTimeline.
        env->advance(5100); // same timeline whatever was shown
        QCOMPARE(counter->ends, 1);
    }

    // Later starts show the launch pictures from their display copies; a copy serves only the
    // picture it was made from and never outlives a newer one.
    void launchPictureCopies()
    {
        writeLaunchFiles(pngBytes(Qt::red));
        auto *first = install(new VQQiDongYeViewController);
        QVERIFY(first->mivoraeImageView->pixmap().isNull()); // no copy yet: decoded after the first frame
        QVERIFY(launchCopies().isEmpty()); // written after the first frame, not before
        QTRY_COMPARE_WITH_TIMEOUT(launchCopies().size(), 2, 5000);
        const QImage red = shownAs(pngBytes(Qt::red), first->mivoraeImageView);

        // The copy alone now stands for the file: a copy with other pixels shows through.
        const QString copy = VQQiDongPictureCache::copyPath(pngBytes(Qt::red), QStringLiteral("qidong"),
                                                            first->mivoraeImageView->size());
        QVERIFY(QFile::exists(copy));
        QByteArray bytes = readAll(copy);
        // The last four bytes become 0x7f, changing the last pixel; if the second page shows that
        // pixel, it drew from the copy and not from the PNG.
        bytes.replace(bytes.size() - 4, 4, QByteArray(4, '\x7f'));
        writeFile(copy, bytes);
        auto *second = install(new VQQiDongYeViewController);
        const QImage shown = second->mivoraeImageView->pixmap().toImage(); // in the first frame
        QCOMPARE(shown.size(), red.size());
        QVERIFY(shown.pixel(shown.width() - 1, shown.height() - 1) != red.pixel(0, 0));
        QCOMPARE(shown.pixel(0, 0), red.pixel(0, 0));

        // A damaged copy counts as none.
        writeFile(copy, bytes.left(bytes.size() / 2));
        auto *third = install(new VQQiDongYeViewController);
        QTRY_VERIFY_WITH_TIMEOUT(sameImage(third->mivoraeImageView, red), 5000);

        // A new picture is shown right after the first frame and its copy replaces the old one.
        writeLaunchFiles(pngBytes(Qt::blue));
        auto *fourth = install(new VQQiDongYeViewController);
        QTRY_VERIFY_WITH_TIMEOUT(sameImage(fourth->mivoraeImageView, shownAs(pngBytes(Qt::blue), fourth->mivoraeImageView)),
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(copy), 5000);
        QCOMPARE(launchCopies().size(), 2);
    }

    // A later start finds the copy by its name: the bytes alone make it, the same in every
    // process (a hash seeded per process would never find a copy again).
    void launchPictureCopyNameIsFixed()
    {
        // The name depends only on the bytes, the picture name and the size, so a fixed expected
        // string proves it comes out the same in every process.
        const QString name = QFileInfo(VQQiDongPictureCache::copyPath(QByteArray("the bytes of a launch picture"),
                                                                      QStringLiteral("qidong"), QSize(375, 667)))
                                 .fileName();
        QCOMPARE(name, QStringLiteral("launch-qidong-375x667-a3269fbd6093e7baed49de0c78d0ba60.argb"));
    }

    // The picture fades from its display copy drawn straight, without smoothing: every frame
    // of the fade must show what the smoothed draw of the opaque picture shows.
    void launchPictureFadesPixelForPixel()
    {
        // A gradient makes any difference in resampling visible; every channel stays in range,
        // since x*4 is at most 236, y*2+7 at most 205 and the third channel is below 251.
        QImage gradient(60, 100, QImage::Format_RGB32);
        for (int y = 0; y < gradient.height(); ++y)
            for (int x = 0; x < gradient.width(); ++x)
                gradient.setPixel(x, y, qRgb(x * 4, y * 2 + 7, (x * y) % 251));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        gradient.save(&buffer, "PNG");
        writeLaunchFiles(png);
        // This first start writes the copies; the second one shows a copy in its very first frame.
        install(new VQQiDongYeViewController);
        QTRY_COMPARE_WITH_TIMEOUT(launchCopies().size(), 2, 5000);
        auto *page = install(new VQQiDongYeViewController); // shows the copy in its first frame
        QLabel *view = page->mivoraeImageView;
        QVERIFY(!view->pixmap().isNull());
        // The expected frame draws the opaque decode, smoothed, at the label's geometry and
        // current alpha over white.
        const QPixmap opaque = QPixmap::fromImage(shownAs(png, view).convertToFormat(QImage::Format_RGB32));
        // Only the strip above the logo layer is compared, because the logo appears partway
        // through the fade.
        const QRect above = QRect(0, 0, page->width(), page->layerView->y()); // the logo comes later
        for (int step = 0; step < 5; ++step) {
            const qreal alpha = VQQiDongYeViewController::alphaOf(view);
            QImage expected(page->size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::white);
            QPainter p(&expected);
            p.setOpacity(alpha);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(view->geometry(), opaque);
            p.end();
            const QImage shown = page->grab(above).toImage().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(shown == expected.copy(above).convertToFormat(QImage::Format_ARGB32),
                     qPrintable(QStringLiteral("alpha %1").arg(alpha)));
            // Five frames 937 ms apart, from 0 to 3748 ms, so all of them fall before the page
            // ends.
            env->advance(937);
        }
    }

private:
    // The delegate is set before the screen becomes root, so an end reported during installation
    // would be counted; videoWithoutItsFileEndsAtOnce checks that none is.
    template<typename Screen>
    Screen *install(Screen *screen)
    {
        screen->setDelegate(counter.get());
        env->window()->setRootViewController(screen);
        return screen;
    }

    void useFakePlayer(bool available)
    {
        VQQiDongVideoViewController::setPlayerFactory(
            [this, available](const QString &, VQQiDongVideoPlayer::Listener *listener) {
                ++playersMade;
                fake = new FakePlayer(listener, available);
                return fake;
            });
    }

    // 4096 bytes of 'x' are not a playable video, so a real backend ends through a playback error
    // or reports itself unavailable.
    QString garbageVideo() const
    {
        const QString path = env->dataDir() + QStringLiteral("/broken.mov");
        writeFile(path, QByteArray(4096, 'x'));
        return path;
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The same bytes go to both qidong.png and log.png, the files the page reads its pictures
    // from.
    static void writeLaunchFiles(const QByteArray &bytes)
    {
        for (const char *name : {"/qidong.png", "/log.png"})
            writeFile(platform::Paths::documentsDir() + QLatin1String(name), bytes);
    }

    // What a label with scaled contents shows of a picture.
    static QImage shownAs(const QByteArray &picture, const QWidget *view)
    {
        return QImage::fromData(picture)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(view->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    // An 8x8 fill with one off-colour corner pixel, so scaling changes the result and pixel (0, 0)
    // can be compared on its own.
    static QByteArray pngBytes(Qt::GlobalColor color)
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(color);
        image.setPixel(0, 0, qRgb(10, 20, 30)); // not uniform: scaling shows
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    std::unique_ptr<vqtest::TestEnv> env;
    std::unique_ptr<EndCounter> counter;
    FakePlayer *fake = nullptr;
    int playersMade = 0;
};

QTEST_MAIN(TestLaunchScreens)
#include "tst_launchscreens.moc"
