// The launch video: the packaged file decodes frame by frame and loads in the real player with
// its length; a short clip made here from its frames plays through the screen to its end.
#include "TestEnv.h"

#include "QuickTime.h"
#include "VQQiDongVideoPlayer.h"
#include "VQQiDongVideoViewController.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <memory>

namespace {
const QString kPackagedVideo = QStringLiteral(":/startVideo.mov");

class EndCounter final : public QObject, public VQQiDongYeViewControllerDelegate
{
public:
    int ends = 0;
    void didEndAnimation() override { ++ends; }
};

// Stands between the real player and the screen, and notes what the player reported.
class SpyListener final : public VQQiDongVideoPlayer::Listener
{
public:
    Listener *screen = nullptr;
    qint64 durationMs = -1;
    bool reachedEnd = false;
    QStringList failures;

    void videoLoaded(qint64 ms) override
    {
        durationMs = ms;
        screen->videoLoaded(ms);
    }
    void videoDurationChanged(qint64 ms) override
    {
        if (ms > 0)
            durationMs = ms;
        screen->videoDurationChanged(ms);
    }
    void videoBuffered(double progress) override { screen->videoBuffered(progress); }
    void videoReachedEnd() override
    {
        reachedEnd = true;
        screen->videoReachedEnd();
    }
    void videoFailed(const QString &why) override
    {
        failures.append(why);
        screen->videoFailed(why);
    }
};

// The atoms of a QuickTime file, enough to find its length and its frames.
struct Atom
{
    QByteArray type;
    QByteArray body;
};

QList<Atom> atoms(const QByteArray &data)
{
    QList<Atom> out;
    qsizetype at = 0;
    while (at + 8 <= data.size()) {
        const quint32 size = qFromBigEndian<quint32>(data.constData() + at);
        if (size < 8 || at + size > data.size())
            return {};
        out.append({data.mid(at + 4, 4), data.mid(at + 8, size - 8)});
        at += size;
    }
    return out;
}

QByteArray child(const QByteArray &body, const QByteArray &path)
{
    QByteArray current = body;
    for (const QByteArray &type : path.split('/')) {
        const QList<Atom> list = atoms(current);
        const auto it = std::find_if(list.begin(), list.end(), [&](const Atom &a) { return a.type == type; });
        if (it == list.end())
            return {};
        current = it->body;
    }
    return current;
}

quint32 word(const QByteArray &body, qsizetype offset)
{
    return offset + 4 <= body.size() ? qFromBigEndian<quint32>(body.constData() + offset) : 0;
}

// The JPEG frames of a QuickTime file of one track in one chunk, in order.
QList<QByteArray> frames(const QByteArray &movie)
{
    const QByteArray stbl = child(child(movie, "moov"), "trak/mdia/minf/stbl");
    const QByteArray stsz = child(stbl, "stsz");
    qsizetype offset = word(child(stbl, "stco"), 8);
    QList<QByteArray> out;
    for (quint32 i = 0, count = word(stsz, 8); i < count; ++i) {
        const quint32 size = word(stsz, 12 + 4 * i);
        out.append(movie.mid(offset, size));
        offset += size;
    }
    return out;
}

bool modulePresent()
{
    const QStringList paths = VQQiDongVideoPlayer::modulePaths();
    return std::any_of(paths.begin(), paths.end(), [](const QString &p) { return QFile::exists(p); });
}

// Notes what a player reports, for a player used without the screen.
class Recorder final : public VQQiDongVideoPlayer::Listener
{
public:
    qint64 durationMs = -1;
    QStringList failures;
    void videoLoaded(qint64 ms) override { durationMs = ms; }
    void videoDurationChanged(qint64 ms) override
    {
        if (ms > 0)
            durationMs = ms;
    }
    void videoBuffered(double) override {}
    void videoReachedEnd() override {}
    void videoFailed(const QString &why) override { failures.append(why); }
};
} // namespace

class TestLaunchVideo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { env = std::make_unique<vqtest::TestEnv>(); }
    void cleanupTestCase()
    {
        VQQiDongVideoViewController::setPlayerFactory({});
        env.reset();
    }
    void init()
    {
        env->reset();
        VQQiDongVideoViewController::setVideoPath(kPackagedVideo);
        VQQiDongVideoViewController::setPlayerFactory({});
        VQQiDongVideoPlayer::setModulePaths({});
    }

    // Every frame of the packaged video decodes, and the whole lasts a few seconds. This holds
    // on any machine, with or without a media backend.
    void packagedVideoDecodesFrameByFrame()
    {
        QFile file(kPackagedVideo);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const QByteArray moov = child(data, "moov");
        const QByteArray mvhd = child(moov, "mvhd");
        QVERIFY(word(mvhd, 12) > 0);
        const double seconds = double(word(mvhd, 16)) / word(mvhd, 12);
        QVERIFY2(seconds >= 2.0 && seconds <= 6.0, qPrintable(QString::number(seconds)));

        const QByteArray stbl = child(moov, "trak/mdia/minf/stbl");
        const QByteArray stsd = child(stbl, "stsd");
        QCOMPARE(stsd.mid(12, 4), QByteArray("jpeg"));
        const QByteArray stsz = child(stbl, "stsz");
        const quint32 count = word(stsz, 8);
        const QByteArray mdhd = child(moov, "trak/mdia/mdhd");
        QCOMPARE(double(word(mdhd, 16)) / word(mdhd, 12), seconds); // the track fills the movie
        QVERIFY(count >= 20);
        qsizetype offset = word(child(stbl, "stco"), 8);
        for (quint32 i = 0; i < count; ++i) {
            const quint32 size = word(stsz, 12 + 4 * i);
            QBuffer frame;
            frame.setData(data.mid(offset, size));
            QImageReader reader(&frame, "jpeg");
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(reader.errorString())));
            QVERIFY(image.height() > image.width()); // a portrait picture, as the screen shows it
            offset += size;
        }
        QCOMPARE(offset, qsizetype(word(child(stbl, "stco"), 8)) + qsizetype(child(data, "mdat").size()));
    }

    // The packaged video loads in the real player module, which reads its length; it is not
    // played here (a few seconds of real time), the short clip below is.
    void packagedVideoLoadsInThePlayer()
    {
        if (!modulePresent())
            QSKIP("the launch video module is not built here (no Qt Multimedia)");
        Recorder recorder;
        std::unique_ptr<VQQiDongVideoPlayer> player(VQQiDongVideoPlayer::create(kPackagedVideo, &recorder));
        QVERIFY(player);
        if (!player->isAvailable())
            QSKIP("no media backend on this machine");
        QTRY_VERIFY_WITH_TIMEOUT(recorder.durationMs > 0 || !recorder.failures.isEmpty(), 10000);
        QVERIFY2(recorder.failures.isEmpty(), qPrintable(recorder.failures.join(QLatin1String("; "))));
        QVERIFY2(recorder.durationMs >= 2000 && recorder.durationMs <= 6000, qPrintable(QString::number(recorder.durationMs)));
    }

    // The first start plays the video through the real player module to its end, headless;
    // then, and only then, the launch goes on. The clip is the packaged video's own kind of
    // file, made here from six of its frames: 0.3 s of real decoding and playing.
    void launchVideoPlaysToItsEnd()
    {
        if (!modulePresent())
            QSKIP("the launch video module is not built here (no Qt Multimedia)");
        QFile packaged(kPackagedVideo);
        QVERIFY(packaged.open(QIODevice::ReadOnly));
        const QList<QByteArray> all = frames(packaged.readAll());
        QVERIFY(all.size() >= 60);
        QList<QByteArray> chosen;
        for (qsizetype i = 0; i < all.size() && chosen.size() < 6; i += all.size() / 6)
            chosen.append(all.at(i));
        const QImage first = QImage::fromData(chosen.constFirst(), "JPEG");
        QTemporaryDir dir;
        const QString clip = dir.filePath(QStringLiteral("clip.mov"));
        QFile out(clip);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(quicktime::movie(chosen, first.width(), first.height(), 20));
        out.close();
        VQQiDongVideoViewController::setVideoPath(clip);

        SpyListener spy;
        VQQiDongVideoViewController::setPlayerFactory([&spy](const QString &path, VQQiDongVideoPlayer::Listener *screen) {
            spy.screen = screen;
            return VQQiDongVideoPlayer::create(path, &spy);
        });
        EndCounter counter;
        auto *video = new VQQiDongVideoViewController;
        video->setDelegate(&counter);
        QElapsedTimer clock;
        clock.start();
        env->window()->setRootViewController(video);

        QTRY_COMPARE_WITH_TIMEOUT(counter.ends, 1, 10000);
        QVERIFY2(spy.failures.isEmpty(), qPrintable(spy.failures.join(QLatin1String("; "))));
        QVERIFY(spy.reachedEnd);
        QVERIFY2(spy.durationMs >= 250 && spy.durationMs <= 400, qPrintable(QString::number(spy.durationMs)));
        QVERIFY(clock.elapsed() >= spy.durationMs / 2); // played, not skipped
        QVERIFY(video->hasEnded());
        auto *layer = vqtest::find(video->contair, QStringLiteral("videoLayer"));
        QVERIFY(layer);
        QCOMPARE(layer->size(), QSize(375, 667));
        // The watchdog is gone with the end: no second end however long the clock runs.
        env->advance(60'000);
        QCOMPARE(counter.ends, 1);
        VQQiDongVideoViewController::setPlayerFactory({});
    }

private:
    std::unique_ptr<vqtest::TestEnv> env;
};

QTEST_MAIN(TestLaunchVideo)
#include "tst_launch_video.moc"
