#pragma once

#include <QJsonArray>
#include <QRect>

class QLabel;

// Enlarges a picture to the whole window over a black backdrop; a tap shrinks it back.
class VQAvatarBrowser final
{
public:
    VQAvatarBrowser() = delete;
    static void showImage(QLabel *imageView);
    // A paging view of the pictures at the addresses, starting from the given image view's frame.
    static void showImageWithArray(const QJsonArray &addresses, QLabel *imageView);
    static void hideImage();
    static QRect lastFrame();
};
