/*
 * Finds the launch video module and makes players through its one exported entry point. create
 * asks entryPoint, which walks modulePaths in order (the list given to setModulePaths, or else the
 * defaults) and returns the first entry already resolved, or else the first one it resolves from a
 * file that exists; without one, create returns nullptr.
 */
#include "VQQiDongVideoPlayer.h"

#include "Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLibrary>

namespace {
QStringList defaultModulePaths()
{
    QStringList paths{QCoreApplication::applicationDirPath() + QStringLiteral("/" VQ_LAUNCH_VIDEO_MODULE_NAME)};
#ifdef VQ_LAUNCH_VIDEO_MODULE_BUILD_PATH
    paths.append(QStringLiteral(VQ_LAUNCH_VIDEO_MODULE_BUILD_PATH));
#endif
    return paths;
}

QStringList &modulePathsSlot()
{
    static QStringList paths;
    return paths;
}

// A module, once loaded, stays for the whole process: a player's code must outlive every player.
VQLaunchVideoEntry entryPoint()
{
    // Keyed by module path. Only resolved entries are stored, so a path that failed to load or to
    // resolve is tried again on every later call.
    static QHash<QString, VQLaunchVideoEntry> loaded;
    for (const QString &path : VQQiDongVideoPlayer::modulePaths()) {
        if (const VQLaunchVideoEntry entry = loaded.value(path))
            return entry;
        if (!QFile::exists(path))
            continue;
        QLibrary module(path);
        // The QLibrary object goes out of scope at the end of each pass; this hint keeps the
        // library and the entry pointer valid after that.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (!module.load()) {
            qCWarning(lcUi) << "launch video module cannot be loaded:" << module.errorString();
            continue;
        }
        if (const auto entry = reinterpret_cast<VQLaunchVideoEntry>(module.resolve(VQ_LAUNCH_VIDEO_ENTRY))) {
            loaded.insert(path, entry);
            return entry;
        }
        qCWarning(lcUi) << "launch video module without its entry point:" << path;
    }
    qCInfo(lcUi) << "no launch video module: the launch goes on without the video";
    return nullptr;
}
} // namespace

QStringList VQQiDongVideoPlayer::modulePaths()
{
    const QStringList &set = modulePathsSlot();
    // Setting an empty list brings the defaults back.
    return set.isEmpty() ? defaultModulePaths() : set;
}

void VQQiDongVideoPlayer::setModulePaths(const QStringList &paths)
{
    modulePathsSlot() = paths;
}

VQQiDongVideoPlayer *VQQiDongVideoPlayer::create(const QString &videoPath, Listener *listener)
{
    const VQLaunchVideoEntry entry = entryPoint();
    return entry ? entry(videoPath, listener) : nullptr;
}
