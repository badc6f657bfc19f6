#pragma once

#include <QStringList>

class QWidget;

// The launch video's player. Its implementation lives in a module of its own (the only user
// of Qt Multimedia), loaded only when a launch video is about to play, so that the start of
// every other launch does not pay for loading the media libraries. The interface holds no
// Qt signals: the module carries its own copy of everything it compiles, so it reports back
// through the plain Listener interface instead.
class VQQiDongVideoPlayer
{
public:
    // Told on the main thread, from the player's own event handling (never from inside a call
    // made on the player).
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void videoLoaded(qint64 durationMs) = 0;
        virtual void videoDurationChanged(qint64 durationMs) = 0;
        virtual void videoBuffered(double progress) = 0;
        virtual void videoReachedEnd() = 0;
        // The video cannot be played: a broken file or a playback error.
        virtual void videoFailed(const QString &why) = 0;
    };

    virtual ~VQQiDongVideoPlayer() = default;

    // Whether a media backend is there to play anything.
    virtual bool isAvailable() const = 0;
    // Shows the picture in a child of container, stretched over the given size.
    virtual void setVideoOutput(QWidget *container, int width, int height) = 0;
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;

    // Loads the module and creates a player for the video file (a local path or a ":/"
    // resource) reporting to listener. Nothing when the module or its libraries cannot be
    // loaded: the same as no backend. The caller owns the player.
    static VQQiDongVideoPlayer *create(const QString &videoPath, Listener *listener);

    // Where the module is looked for; tests point it elsewhere. By default next to the
    // program, then in the build's own output folder.
    static QStringList modulePaths();
    static void setModulePaths(const QStringList &paths);
};

// The module's one exported entry point, looked up by this name.
#define VQ_LAUNCH_VIDEO_ENTRY "vqCreateLaunchVideoPlayer"
using VQLaunchVideoEntry = VQQiDongVideoPlayer *(*)(const QString &videoPath, VQQiDongVideoPlayer::Listener *listener);
