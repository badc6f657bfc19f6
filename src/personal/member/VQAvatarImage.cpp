/*
 * Converts avatars between Base64 JPEG text and pictures, and shows them in round-cornered labels.
 * pixmapFor chains isPresent and decode, and falls back to the placeholder on any failure.
 */
#include "VQAvatarImage.h"

#include "Images.h"

#include <QBuffer>
#include <QLabel>
#include <QPainterPath>

const QString VQAvatarImage::kPlaceholderName = QStringLiteral("unLoginHeander");

bool VQAvatarImage::isPresent(const QJsonValue &imgCode)
{
    return imgCode.isString() && !imgCode.toString().isEmpty() && imgCode.toString() != QLatin1String("<null>");
}

QImage VQAvatarImage::decode(const QJsonValue &imgCode)
{
    if (!isPresent(imgCode))
        return {};
    // Strict decoding: text with characters outside Base64 fails instead of being skipped, and the
    // avatar then counts as absent.
    const auto bytes = QByteArray::fromBase64Encoding(imgCode.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return {};
    return platform::decodeImage(*bytes);
}

QPixmap VQAvatarImage::placeholder()
{
    return platform::imageNamed(kPlaceholderName, QSize(70, 70));
}

QPixmap VQAvatarImage::pixmapFor(const QJsonValue &imgCode)
{
    const QImage image = decode(imgCode);
    return image.isNull() ? placeholder() : QPixmap::fromImage(image);
}

QString VQAvatarImage::encode(const QImage &image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Quality 10 on Qt's 0 to 100 scale is the 0.1 the upload uses; a failed save leaves the
    // buffer empty and yields an empty string.
    image.save(&buffer, "JPEG", 10);
    return QString::fromLatin1(jpeg.toBase64());
}

void VQAvatarImage::show(QLabel *imageView, const QPixmap &pixmap, int cornerRadius)
{
    if (!imageView)
        return;
    imageView->setScaledContents(true);
    imageView->setPixmap(pixmap);
    // Clipped to its rounded frame, as a layer with a corner radius would be.
    const QRect r = imageView->rect();
    // A label that is not yet laid out has an empty rect; it keeps the pixmap unclipped rather
    // than taking an empty mask.
    if (r.isEmpty())
        return;
    QPainterPath path;
    path.addRoundedRect(QRectF(r), cornerRadius, cornerRadius);
    imageView->setMask(QRegion(path.toFillPolygon().toPolygon()));
}
