#pragma once

#include "VQQiDongVideoPlayer.h"
#include "VQQiDongYeViewController.h"
#include "WeakDelegate.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace platform {
class Timer;
}

// The launch video for a customer without a remembered password. The player comes once the
// screen's first frame is up, so that the first frame does not wait for the media libraries.
// It tells its delegate didEndAnimation exactly once: when the video ends, when it cannot be
// played (no file, no module or backend, a playback error), or when a watchdog on the
// platform clock runs out.
class VQQiDongVideoViewController final : public platform::ViewController, public VQQiDongVideoPlayer::Listener
{
    Q_OBJECT
public:
    explicit VQQiDongVideoViewController(QWidget *parent = nullptr);
    ~VQQiDongVideoViewController() override;

    // Non-owning; the delegate must be a QObject and reads as nullptr once it is gone.
    void setDelegate(VQQiDongYeViewControllerDelegate *delegate);
    VQQiDongYeViewControllerDelegate *delegate() const;

    QWidget *contair = nullptr;

    // Created on first access, and only while the video file exists and the launch goes on.
    VQQiDongVideoPlayer *player();

    void viewDidLoad() override;
    void setupUI();
    void playbackFinished();
    bool hasEnded() const { return m_ended; }

    bool shouldAutorotate() const override { return true; }
    Qt::ScreenOrientations supportedInterfaceOrientations() const override { return Qt::PortraitOrientation; }

    // The package's launch video; tests point it elsewhere.
    static QString videoPath();
    static void setVideoPath(const QString &path);

    // Makes the players in place of the launch video module (tests); an empty one restores it.
    using PlayerFactory = std::function<VQQiDongVideoPlayer *(const QString &path, VQQiDongVideoPlayer::Listener *)>;
    static void setPlayerFactory(PlayerFactory factory);

    // How long to wait past the video's length before giving up on it, and how long to wait
    // while the length is not known yet.
    static constexpr int kWatchdogMarginMs = 2000;
    static constexpr int kUnknownLengthMs = 10000;

    // VQQiDongVideoPlayer::Listener
    void videoLoaded(qint64 durationMs) override;
    void videoDurationChanged(qint64 durationMs) override;
    void videoBuffered(double progress) override;
    void videoReachedEnd() override;
    void videoFailed(const QString &why) override;

private:
    void startPlayback();
    void endLaunch(const char *why);
    void armWatchdog(qint64 videoMs);

    platform::WeakDelegate<VQQiDongYeViewControllerDelegate> m_delegate;
    QPointer<platform::Timer> m_watchdog;
    std::unique_ptr<VQQiDongVideoPlayer> m_player;
    qint64 m_startedAt = 0;
    bool m_ended = false;
};
