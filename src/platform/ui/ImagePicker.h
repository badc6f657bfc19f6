#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// Picks a still image for the member. There is no camera here: every source opens the album
// (AlbumView) inside the window on the album folders. The answer arrives later; a cancelled
// pick answers std::nullopt. Tests preset the next answer.
class ImagePicker final
{
public:
    enum Source { PhotoLibrary, Camera, FrontCamera };
    using Completion = std::function<void(std::optional<QImage>)>;

    static bool isSourceAvailable(Source source) { return source == PhotoLibrary; }
    // context: the asking screen; nothing is answered once it is gone.
    static void pick(QObject *context, Source source, Completion completion);

    // For tests: the next pick answers this at once (nullopt = cancelled), without the album.
    static void setNextResult(std::optional<QImage> image);

    // The folders the album shows: by default the user's pictures folder and the data
    // folder's "album" (where the demo puts its sample pictures).
    static QStringList albumFolders();
    static void setAlbumFolders(const QStringList &folders); // empty: back to the default
};

} // namespace platform
