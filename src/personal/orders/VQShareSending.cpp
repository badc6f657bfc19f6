/*
 * Turns a picture into full-quality JPEG and a preview small enough to send, then passes both to
 * the messaging app. The preview starts as the full JPEG and is redrawn smaller until it fits
 * under kThumbLimit, or is dropped.
 */
#include "VQShareSending.h"

#include "Images.h"
#include "Services.h"

#include <QBuffer>
#include <QPainter>

namespace VQShareSending {

namespace {
QByteArray encode(const QImage &image, int quality)
{
    // A null image encodes to empty data.
    if (image.isNull())
        return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return out;
}
} // namespace

QByteArray jpegData(const QImage &image)
{
    return encode(image, 100);
}

QByteArray imageWithImage(const QByteArray &jpeg, double factor)
{
    const QImage source = platform::decodeImage(jpeg);
    if (source.isNull())
        return {};
    // int() truncates. For example, 100×3 at factor 0.25 becomes 25×0, which is empty, so nothing
    // is returned.
    const QSize size(int(source.width() * factor), int(source.height() * factor));
    if (size.isEmpty())
        return {};
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), size), source);
    p.end();
    return encode(drawn, 80);
}

QByteArray shrinkThumbnail(QByteArray thumb)
{
    double factor = 1.0;
    // Each pass redraws the previous preview, not the original. A 1000-pixel side goes to 500,
    // then 125, then 15 pixels.
    while (thumb.size() > kThumbLimit) {
        factor /= 2;
        const QByteArray smaller = imageWithImage(thumb, factor);
        // A preview that no longer decodes or shrinks to nothing cannot get smaller: send none
        // rather than one over the limit.
        if (smaller.isEmpty())
            return {};
        thumb = smaller;
    }
    return thumb;
}

bool sendPicture(const QImage &picture, int shareType)
{
    const QByteArray full = jpegData(picture);
    const QByteArray thumb = shrinkThumbnail(full);
    // Any shareType other than 0 goes to the timeline.
    const auto scene = shareType == 0 ? platform::MessagingApp::Session : platform::MessagingApp::Timeline;
    return platform::MessagingApp::instance().sendImage(full, scene, thumb);
}

} // namespace VQShareSending
