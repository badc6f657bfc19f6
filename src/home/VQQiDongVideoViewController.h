#pragma once

#include "VQQiDongYeViewController.h"

#include <QPointer>

#ifdef VQ_HAVE_MULTIMEDIA
class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;
#endif

namespace platform {
class Timer;
}

// The launch video for a customer without a remembered password. It tells its delegate
// didEndAnimation exactly once: when the video ends, when it cannot be played (no file, no
// backend, a playback error), or when a watchdog on the platform clock runs out.
class VQQiDongVideoViewController final : public platform::ViewController
{
    Q_OBJECT
public:
    explicit VQQiDongVideoViewController(QWidget *parent = nullptr);
    ~VQQiDongVideoViewController() override;

    // Non-owning; the delegate must be a QObject and reads as nullptr once it is gone.
    void setDelegate(VQQiDongYeViewControllerDelegate *delegate);
    VQQiDongYeViewControllerDelegate *delegate() const;

    QWidget *contair = nullptr;

#ifdef VQ_HAVE_MULTIMEDIA
    // Created on first access, and only while the video file exists.
    QMediaPlayer *player();
#endif

    void viewDidLoad() override;
    void setupUI();
    void playbackFinished();
    bool hasEnded() const { return m_ended; }

    bool shouldAutorotate() const override { return true; }
    Qt::ScreenOrientations supportedInterfaceOrientations() const override { return Qt::PortraitOrientation; }

    // The package's launch video; tests point it elsewhere.
    static QString videoPath();
    static void setVideoPath(const QString &path);

    // How long to wait past the video's length before giving up on it, and how long to wait
    // while the length is not known yet.
    static constexpr int kWatchdogMarginMs = 2000;
    static constexpr int kUnknownLengthMs = 10000;

private:
    void endLaunch(const char *why);
    void armWatchdog(qint64 videoMs);

    QPointer<QObject> m_delegateObject;
    VQQiDongYeViewControllerDelegate *m_delegate = nullptr;
    QPointer<platform::Timer> m_watchdog;
    qint64 m_startedAt = 0;
    bool m_ended = false;
#ifdef VQ_HAVE_MULTIMEDIA
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QVideoWidget *m_videoView = nullptr;
#endif
};
