#pragma once

#include "VQQiDongVideoPlayer.h"

#include <QPointer>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

// The launch video player on Qt Multimedia; lives in the launch video module only.
class VQQiDongMediaPlayer final : public VQQiDongVideoPlayer
{
public:
    VQQiDongMediaPlayer(const QString &videoPath, Listener *listener);
    ~VQQiDongMediaPlayer() override;

    bool isAvailable() const override;
    void setVideoOutput(QWidget *container, int width, int height) override;
    void setVolume(float volume) override;
    float volume() const override;
    void play() override;
    void stop() override;

private:
    // Every report goes through the event loop, so none arrives inside a call on the player.
    template<typename Fn>
    void tell(Fn fn);

    Listener *m_listener;
    QMediaPlayer *m_player;
    QAudioOutput *m_audio;
    QPointer<QVideoWidget> m_videoView;
};
