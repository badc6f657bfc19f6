#pragma once

#include <QImage>
#include <QJsonValue>
#include <QPixmap>
#include <QString>

class QLabel;

// Avatars travel as Base64 text of a JPEG. Decoding goes through the platform's limited
// image decoder, so a broken or oversized picture falls back to the placeholder.
class VQAvatarImage final
{
public:
    VQAvatarImage() = delete;

    static const QString kPlaceholderName; // "unLoginHeander"

    // Present means text that is neither empty nor "<null>".
    static bool isPresent(const QJsonValue &imgCode);
    // The decoded picture, or a null image when absent or undecodable.
    static QImage decode(const QJsonValue &imgCode);
    // The picture to show: the decoded avatar or the placeholder.
    static QPixmap pixmapFor(const QJsonValue &imgCode);
    static QPixmap placeholder();
    // JPEG at quality 0.1 in Base64, as the avatar upload sends it.
    static QString encode(const QImage &image);

    // Shows the pixmap in a round-cornered image view (radius in points).
    static void show(QLabel *imageView, const QPixmap &pixmap, int cornerRadius);
};
