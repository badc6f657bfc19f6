#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <optional>

namespace platform {

// Picks a still image for the member. There is no camera here: every source opens a
// file dialog on the album (pictures folder). The answer arrives later; a cancelled
// pick answers std::nullopt. Tests preset the next answer.
class ImagePicker final
{
public:
    enum Source { PhotoLibrary, Camera, FrontCamera };
    using Completion = std::function<void(std::optional<QImage>)>;

    static bool isSourceAvailable(Source source) { return source == PhotoLibrary; }
    // context: the asking screen; nothing is answered once it is gone.
    static void pick(QObject *context, Source source, Completion completion);

    // For tests: the next pick answers this at once (nullopt = cancelled), without a dialog.
    static void setNextResult(std::optional<QImage> image);
};

} // namespace platform
