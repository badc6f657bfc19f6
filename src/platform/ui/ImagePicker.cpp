/*
 * Answers a pick in one of two ways: a result preset by setNextResult, used once and delivered on
 * a later turn of the event loop, or the answer of an AlbumView overlay shown over the album
 * folders. The source is ignored. The album's answer reaches the completion only while context
 * still exists.
 */
#include "ImagePicker.h"

#include "AlbumView.h"
#include "Images.h"
#include "Paths.h"
#include "Window.h"

#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace platform {

namespace {
struct Preset
{
    // Tells "a preset cancel" (set, with no image) apart from "nothing preset" (not set).
    bool set = false;
    std::optional<QImage> image;
};
Preset &preset()
{
    static Preset p;
    return p;
}
} // namespace

static QStringList &albumFolderSetting()
{
    static QStringList folders;
    return folders;
}

// An empty setting stands for the defaults, so clearing it with an empty list restores them.
QStringList ImagePicker::albumFolders()
{
    if (!albumFolderSetting().isEmpty())
        return albumFolderSetting();
    return {QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), Paths::dataDir() + QStringLiteral("/album")};
}

void ImagePicker::setAlbumFolders(const QStringList &folders)
{
    albumFolderSetting() = folders;
}

void ImagePicker::setNextResult(std::optional<QImage> image)
{
    preset() = {true, std::move(image)};
}


void ImagePicker::pick(QObject *context, Source source, Completion completion)
{
    Q_UNUSED(source);
    QPointer<QObject> ctx(context);
    if (preset().set) {
        auto result = preset().image;
        // The preset is cleared before delivery, so only the next pick uses it.
        preset() = {};
        // Posting with context as receiver keeps the completion out of this call, and Qt drops the
        // call if context is destroyed first.
        QTimer::singleShot(0, context, [completion, result] { completion(result); });
        return;
    }
    // The album's callback is not bound to context, so the QPointer check stands in for that.
    auto *album = new AlbumView(albumFolders(), [ctx, completion](std::optional<QImage> image) {
        if (ctx)
            completion(std::move(image));
    });
    Window::showOverlay(album);
}

} // namespace platform
