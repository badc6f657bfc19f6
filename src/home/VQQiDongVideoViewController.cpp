/*
 * Plays the launch video and ends the launch once. viewDidLoad builds the portrait container,
 * notes the start time and arms the watchdog for an unknown length. After the first paint,
 * startPlayback makes the player through player() (the test factory or the module), attaches it to
 * the container and plays it. Player reports, a missing file or backend and the watchdog all lead
 * to endLaunch, which runs once and tells the delegate from the event loop.
 */
#include "VQQiDongVideoViewController.h"

#include "Clock.h"
#include "FirstPaint.h"
#include "Log.h"
#include "Window.h"

#include <QFile>
#include <QTimer>

namespace {
// Shared by every instance; setVideoPath replaces it for all later players.
QString &videoPathSlot()
{
    static QString path = QStringLiteral(":/startVideo.mov");
    return path;
}

// Empty by default, and then player() goes through the module.
VQQiDongVideoViewController::PlayerFactory &factorySlot()
{
    static VQQiDongVideoViewController::PlayerFactory factory;
    return factory;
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

// The player goes first, while the widgets it shows its picture in still exist.
VQQiDongVideoViewController::~VQQiDongVideoViewController() = default;

QString VQQiDongVideoViewController::videoPath()
{
    return videoPathSlot();
}

void VQQiDongVideoViewController::setVideoPath(const QString &path)
{
    videoPathSlot() = path;
}

void VQQiDongVideoViewController::setPlayerFactory(PlayerFactory factory)
{
    factorySlot() = std::move(factory);
}

void VQQiDongVideoViewController::setDelegate(VQQiDongYeViewControllerDelegate *delegate)
{
    m_delegate.set(delegate);
}

VQQiDongYeViewControllerDelegate *VQQiDongVideoViewController::delegate() const
{
    return m_delegate.get();
}

VQQiDongVideoPlayer *VQQiDongVideoViewController::player()
{
    // While the launch goes on and no player exists, each call tries to create one again.
    // startPlayback calls player() twice (through setupUI and then directly), and both calls
    // return the same player once one exists.
    if (m_player || m_ended)
        return m_player.get();
    const QString path = videoPath();
    if (!QFile::exists(path))
        return nullptr;
    const PlayerFactory &factory = factorySlot();
    m_player.reset(factory ? factory(path, this) : VQQiDongVideoPlayer::create(path, this));
    return m_player.get();
}

void VQQiDongVideoViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // Portrait-shaped whatever the window reports.
    contair = new QWidget(this);
    contair->setObjectName(QStringLiteral("contair"));
    // The shorter side becomes the width, so 800x480 gives a 480x800 container.
    contair->setGeometry(0, 0, std::min(platform::Window::kWidth, platform::Window::kHeight),
                         std::max(platform::Window::kWidth, platform::Window::kHeight));
    m_startedAt = platform::Clock::instance().nowMs();
    // A non-positive length selects kUnknownLengthMs: 10000 + 2000 = 12000 ms from m_startedAt.
    armWatchdog(-1);
    platform::FirstPaint::after(this, [this] { startPlayback(); });
}

void VQQiDongVideoViewController::startPlayback()
{
    if (m_ended)
        return;
    // Attaches the output before play, so the first decoded frame has somewhere to go.
    setupUI();
    if (VQQiDongVideoPlayer *p = player()) {
        if (!p->isAvailable()) {
            endLaunch("no media backend");
            return;
        }
        p->setVolume(0);
        p->play();
        return;
    }
    qCDebug(lcUi) << "fail to play audio :(";
    endLaunch("no launch video");
}

void VQQiDongVideoViewController::setupUI()
{
    if (VQQiDongVideoPlayer *p = player())
        p->setVideoOutput(contair, contair->width(), contair->height());
}

void VQQiDongVideoViewController::videoLoaded(qint64 durationMs)
{
    qCDebug(lcUi, "正在播放...，视频总长度:%.2f", double(durationMs) / 1000.0);
}

void VQQiDongVideoViewController::videoDurationChanged(qint64 durationMs)
{
    // Each later length re-arms the watchdog, measured from the screen's start, not from the
    // report: a 5000 ms video reported 1500 ms in gets 7000 - 1500 = 5500 ms.
    if (durationMs > 0)
        armWatchdog(durationMs);
}

void VQQiDongVideoViewController::videoBuffered(double progress)
{
    qCDebug(lcUi, "共缓冲：%.2f", progress);
}

void VQQiDongVideoViewController::videoReachedEnd()
{
    playbackFinished();
}

void VQQiDongVideoViewController::videoFailed(const QString &why)
{
    qCDebug(lcUi) << "launch video error:" << why;
    endLaunch("playback error");
}

void VQQiDongVideoViewController::armWatchdog(qint64 videoMs)
{
    if (m_ended)
        return;
    if (m_watchdog)
        m_watchdog->stop();
    const qint64 elapsed = platform::Clock::instance().nowMs() - m_startedAt;
    const qint64 limit = (videoMs > 0 ? videoMs : kUnknownLengthMs) + kWatchdogMarginMs;
    // Clamped at zero, so a length that arrives after its limit has passed ends the launch on the
    // next turn of the loop.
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
    // Set before anything else, so a later failure, end report or watchdog call returns at the
    // check above.
    m_ended = true;
    qCDebug(lcUi) << "launch video ends:" << why;
    if (m_watchdog)
        m_watchdog->stop();
    // The player is stopped but kept; since m_ended is set, player() never makes another one.
    if (m_player)
        m_player->stop();
    // Told from the event loop, never from inside a call on this screen: the delegate
    // replaces the window's root, which must not happen while this screen is still busy.
    QTimer::singleShot(0, this, [this] {
        // Reads the weak delegate at the time of the call, so a delegate deleted in the meantime
        // is skipped.
        if (VQQiDongYeViewControllerDelegate *d = delegate())
            d->didEndAnimation();
    });
}
