#include "TestEnv.h"

#include "Images.h"
#include "Paths.h"
#include "VQQiDongVideoViewController.h"
#include "VQQiDongYeViewController.h"

#include <QBuffer>
#include <QLabel>
#include <QTemporaryDir>

#ifdef VQ_HAVE_MULTIMEDIA
#include <QAudioOutput>
#include <QMediaPlayer>
#endif

namespace {
class EndCounter final : public QObject, public VQQiDongYeViewControllerDelegate
{
public:
    int ends = 0;
    void didEndAnimation() override { ++ends; }
};

bool sameImage(const QLabel *label, const QImage &expected)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32)
        == expected.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

class TestLaunchScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { env = std::make_unique<vqtest::TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init()
    {
        env->reset();
        counter = std::make_unique<EndCounter>();
    }

    void videoWithoutItsFileEndsAtOnce()
    {
        VQQiDongVideoViewController::setVideoPath(env->dataDir() + QStringLiteral("/none/startVideo.mov"));
        auto *video = install(new VQQiDongVideoViewController);
        QCOMPARE(video->contair->geometry(), QRect(0, 0, 375, 667)); // portrait-shaped
        QCOMPARE(counter->ends, 0); // never from inside the root's installation
        QTRY_COMPARE_WITH_TIMEOUT(counter->ends, 1, 1000);
        env->advance(60'000);
        QCOMPARE(counter->ends, 1);
    }

#ifdef VQ_HAVE_MULTIMEDIA
    void unplayableVideoEndsOnceDespiteRepeatedErrors()
    {
        VQQiDongVideoViewController::setVideoPath(garbageVideo());
        auto *video = install(new VQQiDongVideoViewController);
        QMediaPlayer *player = video->player();
        QVERIFY(player);
        QCOMPARE(player->audioOutput()->volume(), 0.0f); // muted
        // The backend reports the broken file, often more than once; without a backend the
        // screen ends at once. Either way exactly one end.
        QTRY_COMPARE_WITH_TIMEOUT(counter->ends, 1, 3000);
        env->advance(60'000);
        QCOMPARE(counter->ends, 1);
    }

    void watchdogEndsASilentPlayer_data()
    {
        QTest::addColumn<qint64>("videoMs");
        QTest::addColumn<int>("limitMs");
        QTest::newRow("length known") << qint64(3000) << 3000 + VQQiDongVideoViewController::kWatchdogMarginMs;
        QTest::newRow("length unknown") << qint64(0)
                                        << VQQiDongVideoViewController::kUnknownLengthMs
                                               + VQQiDongVideoViewController::kWatchdogMarginMs;
    }
    void watchdogEndsASilentPlayer()
    {
        QFETCH(qint64, videoMs);
        QFETCH(int, limitMs);
        VQQiDongVideoViewController::setVideoPath(garbageVideo());
        auto *video = install(new VQQiDongVideoViewController);
        QMediaPlayer *player = video->player();
        QVERIFY(player);
        if (!player->isAvailable())
            QSKIP("no media backend here");
        // A backend that neither ends nor fails: only the watchdog is left.
        QObject::disconnect(player, &QMediaPlayer::errorOccurred, video, nullptr);
        QObject::disconnect(player, &QMediaPlayer::mediaStatusChanged, video, nullptr);
        if (videoMs > 0)
            Q_EMIT player->durationChanged(videoMs);
        env->advance(limitMs - 1);
        QCOMPARE(counter->ends, 0);
        env->advance(1);
        QCOMPARE(counter->ends, 1);
        env->advance(60'000);
        QCOMPARE(counter->ends, 1);
    }

    void endOfVideoEndsOnce()
    {
        VQQiDongVideoViewController::setVideoPath(garbageVideo());
        auto *video = install(new VQQiDongVideoViewController);
        QMediaPlayer *player = video->player();
        QVERIFY(player);
        if (!player->isAvailable())
            QSKIP("no media backend here");
        Q_EMIT player->mediaStatusChanged(QMediaPlayer::EndOfMedia);
        QTRY_COMPARE_WITH_TIMEOUT(counter->ends, 1, 1000);
        env->advance(60'000); // late backend errors and the watchdog change nothing
        QCOMPARE(counter->ends, 1);
    }
#endif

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
        QTest::newRow("unreadable cached files") << QByteArray("not a picture") << false;
        QTest::newRow("cached files") << pngBytes(Qt::red) << true;
    }
    void launchPagePictures()
    {
        QFETCH(QByteArray, picture);
        QFETCH(bool, fromCache);
        if (!picture.isEmpty()) {
            for (const char *name : {"/qidong.png", "/log.png"}) {
                QFile f(platform::Paths::documentsDir() + QLatin1String(name));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(picture);
            }
        }
        auto *page = install(new VQQiDongYeViewController);
        const QImage cached = QImage::fromData(pngBytes(Qt::red));
        const QImage picture0 = fromCache ? cached : platform::imageNamed(QStringLiteral("mivora")).toImage();
        const QImage logo = fromCache ? cached : platform::imageNamed(QStringLiteral("twentyYear")).toImage();
        QVERIFY(sameImage(page->mivoraeImageView, picture0));
        QVERIFY(sameImage(page->yearImageView, logo));
        QVERIFY(sameImage(page->tYearImageView, logo));
        env->advance(5100); // same timeline whatever was shown
        QCOMPARE(counter->ends, 1);
        for (const char *name : {"/qidong.png", "/log.png"})
            QFile::remove(platform::Paths::documentsDir() + QLatin1String(name));
    }

private:
    template<typename Screen>
    Screen *install(Screen *screen)
    {
        screen->setDelegate(counter.get());
        env->window()->setRootViewController(screen);
        return screen;
    }

    QString garbageVideo() const
    {
        const QString path = env->dataDir() + QStringLiteral("/broken.mov");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(4096, 'x'));
        return path;
    }

    static QByteArray pngBytes(Qt::GlobalColor color)
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    std::unique_ptr<vqtest::TestEnv> env;
    std::unique_ptr<EndCounter> counter;
};

QTEST_MAIN(TestLaunchScreens)
#include "tst_launchscreens.moc"
