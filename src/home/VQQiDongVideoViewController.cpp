#include "VQQiDongVideoViewController.h"

#include "Clock.h"
#include "Log.h"
#include "Window.h"

#include <QFile>
#include <QTimer>

#ifdef VQ_HAVE_MULTIMEDIA
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoWidget>
#endif

namespace {
QString &videoPathSlot()
{
    static QString path = QStringLiteral(":/startVideo.mov");
    return path;
}
} // namespace

VQQiDongVideoViewController::VQQiDongVideoViewController(QWidget *parent)
    : platform::ViewController(parent)
{
    setObjectName(QStringLiteral("VQQiDongVideoViewController"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

VQQiDongVideoViewController::~VQQiDongVideoViewController()
{
#ifdef VQ_HAVE_MULTIMEDIA
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
#endif
}

QString VQQiDongVideoViewController::videoPath()
{
    return videoPathSlot();
}

void VQQiDongVideoViewController::setVideoPath(const QString &path)
{
    videoPathSlot() = path;
}

void VQQiDongVideoViewController::setDelegate(VQQiDongYeViewControllerDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

VQQiDongYeViewControllerDelegate *VQQiDongVideoViewController::delegate() const
{
    return m_delegateObject ? m_delegate : nullptr;
}

#ifdef VQ_HAVE_MULTIMEDIA
QMediaPlayer *VQQiDongVideoViewController::player()
{
    if (m_player || m_ended)
        return m_player;
    const QString path = videoPath();
    if (!QFile::exists(path))
        return nullptr;
    m_player = new QMediaPlayer(this);
    m_player->setObjectName(QStringLiteral("player"));
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            playbackFinished();
        else if (status == QMediaPlayer::InvalidMedia)
            endLaunch("the video cannot be played");
        else if (status == QMediaPlayer::LoadedMedia)
            qCDebug(lcUi, "正在播放...，视频总长度:%.2f", double(m_player->duration()) / 1000.0);
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        qCDebug(lcUi) << "launch video error:" << text;
        endLaunch("playback error");
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        if (ms > 0)
            armWatchdog(ms);
    });
    connect(m_player, &QMediaPlayer::bufferProgressChanged, this,
            [](float progress) { qCDebug(lcUi, "共缓冲：%.2f", double(progress)); });
    // Connected first: a backend may report a bad source at once.
    m_player->setSource(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                          : QUrl::fromLocalFile(path));
    return m_player;
}
#endif

void VQQiDongVideoViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setupUI();
    m_startedAt = platform::Clock::instance().nowMs();
#ifdef VQ_HAVE_MULTIMEDIA
    if (QMediaPlayer *p = player()) {
        if (!p->isAvailable()) {
            endLaunch("no media backend");
            return;
        }
        m_audio->setVolume(0);
        m_audio->setMuted(true);
        armWatchdog(-1);
        p->play();
        return;
    }
#endif
    qCDebug(lcUi) << "fail to play audio :(";
    endLaunch("no launch video");
}

void VQQiDongVideoViewController::setupUI()
{
    // Portrait-shaped whatever the window reports.
    const int w = std::min(platform::Window::kWidth, platform::Window::kHeight);
    const int h = std::max(platform::Window::kWidth, platform::Window::kHeight);
    contair = new QWidget(this);
    contair->setObjectName(QStringLiteral("contair"));
    contair->setGeometry(0, 0, w, h);
#ifdef VQ_HAVE_MULTIMEDIA
    if (QMediaPlayer *p = player()) {
        m_videoView = new QVideoWidget(contair);
        m_videoView->setObjectName(QStringLiteral("videoLayer"));
        m_videoView->setGeometry(0, 0, w, h);
        m_videoView->setAspectRatioMode(Qt::IgnoreAspectRatio);
        p->setVideoOutput(m_videoView);
    }
#endif
}

void VQQiDongVideoViewController::armWatchdog(qint64 videoMs)
{
    if (m_ended)
        return;
    if (m_watchdog)
        m_watchdog->stop();
    const qint64 elapsed = platform::Clock::instance().nowMs() - m_startedAt;
    const qint64 limit = (videoMs > 0 ? videoMs : kUnknownLengthMs) + kWatchdogMarginMs;
    const int remaining = int(std::max<qint64>(0, limit - elapsed));
    m_watchdog = platform::after(remaining, this, [this] { endLaunch("the video did not finish in time"); });
}

void VQQiDongVideoViewController::playbackFinished()
{
    qCDebug(lcUi) << "视频播放完成.";
    endLaunch("finished");
}

void VQQiDongVideoViewController::endLaunch(const char *why)
{
    if (m_ended)
        return;
    m_ended = true;
    qCDebug(lcUi) << "launch video ends:" << why;
    if (m_watchdog)
        m_watchdog->stop();
#ifdef VQ_HAVE_MULTIMEDIA
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
#endif
    // Told from the event loop, never from inside viewDidLoad: the delegate replaces the
    // window's root, which must not happen while this screen is still being installed.
    QTimer::singleShot(0, this, [this] {
        if (VQQiDongYeViewControllerDelegate *d = delegate())
            d->didEndAnimation();
    });
}
