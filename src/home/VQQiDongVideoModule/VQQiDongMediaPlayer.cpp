#include "VQQiDongMediaPlayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

VQQiDongMediaPlayer::VQQiDongMediaPlayer(const QString &videoPath, Listener *listener)
    : m_listener(listener)
    , m_player(new QMediaPlayer)
    , m_audio(new QAudioOutput(m_player))
{
    m_player->setObjectName(QStringLiteral("player"));
    m_player->setAudioOutput(m_audio);
    QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, m_player, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            tell([](Listener *l) { l->videoReachedEnd(); });
        else if (status == QMediaPlayer::InvalidMedia)
            tell([](Listener *l) { l->videoFailed(QStringLiteral("the video cannot be played")); });
        else if (status == QMediaPlayer::LoadedMedia)
            tell([ms = m_player->duration()](Listener *l) { l->videoLoaded(ms); });
    });
    QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player, [this](QMediaPlayer::Error, const QString &text) {
        tell([text](Listener *l) { l->videoFailed(text); });
    });
    QObject::connect(m_player, &QMediaPlayer::durationChanged, m_player, [this](qint64 ms) {
        tell([ms](Listener *l) { l->videoDurationChanged(ms); });
    });
    QObject::connect(m_player, &QMediaPlayer::bufferProgressChanged, m_player, [this](float progress) {
        tell([progress](Listener *l) { l->videoBuffered(double(progress)); });
    });
    // Connected first: a backend may report a bad source at once.
    m_player->setSource(videoPath.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + videoPath)
                                                               : QUrl::fromLocalFile(videoPath));
}

VQQiDongMediaPlayer::~VQQiDongMediaPlayer()
{
    m_player->disconnect();
    m_player->stop();
    m_player->setVideoOutput(nullptr);
    delete m_videoView;
    delete m_player; // with its audio output, and with it every report still on its way
}

template<typename Fn>
void VQQiDongMediaPlayer::tell(Fn fn)
{
    QTimer::singleShot(0, m_player, [this, fn] { fn(m_listener); });
}

bool VQQiDongMediaPlayer::isAvailable() const
{
    return m_player->isAvailable();
}

void VQQiDongMediaPlayer::setVideoOutput(QWidget *container, int width, int height)
{
    delete m_videoView;
    m_videoView = new QVideoWidget(container);
    m_videoView->setObjectName(QStringLiteral("videoLayer"));
    m_videoView->setGeometry(0, 0, width, height);
    m_videoView->setAspectRatioMode(Qt::IgnoreAspectRatio);
    m_videoView->show();
    m_player->setVideoOutput(m_videoView.data());
}

void VQQiDongMediaPlayer::setVolume(float volume)
{
    m_audio->setVolume(volume);
    m_audio->setMuted(volume <= 0.0f);
}

float VQQiDongMediaPlayer::volume() const
{
    return m_audio->volume();
}

void VQQiDongMediaPlayer::play()
{
    m_player->play();
}

void VQQiDongMediaPlayer::stop()
{
    m_player->stop();
}

namespace {
// Qt Multimedia 6.4 takes GStreamer first, and the GStreamer plugins that Debian installs with
// it have no QuickTime demuxer; its FFmpeg backend plays the launch video with the libraries
// Qt Multimedia already depends on. Chosen before the first player exists (the backend is
// picked once per process), and only when nobody chose one.
void preferFfmpegBackend()
{
    if (qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        return;
    const QStringList plugin{QStringLiteral("*ffmpegmediaplugin*")};
    for (const QString &dir : QCoreApplication::libraryPaths()) {
        if (!QDir(dir + QStringLiteral("/multimedia")).entryList(plugin, QDir::Files).isEmpty()) {
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
            return;
        }
    }
}
} // namespace

// The module's entry point, resolved by name when the launch video is about to play.
extern "C" Q_DECL_EXPORT VQQiDongVideoPlayer *vqCreateLaunchVideoPlayer(const QString &videoPath,
                                                                     VQQiDongVideoPlayer::Listener *listener)
{
    static const bool chosen = (preferFfmpegBackend(), true);
    Q_UNUSED(chosen);
    return new VQQiDongMediaPlayer(videoPath, listener);
}
