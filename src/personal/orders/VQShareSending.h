#pragma once

#include <QByteArray>
#include <QImage>

// Sending a picture to the messaging app, as the drawing and card share screens do: the
// picture as JPEG at full quality, with a preview of at most kThumbLimit bytes.
namespace VQShareSending {

constexpr qsizetype kThumbLimit = 32000;

// The JPEG data redrawn at factor times its size (at scale 1), as JPEG at quality 0.8.
// Empty when the data do not decode or the result would have no pixels.
QByteArray imageWithImage(const QByteArray &jpeg, double factor);

// Starting from thumb, halves the factor on each pass and redraws the current preview at it
// until the data are at most kThumbLimit bytes (the sides shrink to 1/2, 1/8, 1/64 ...).
// Data that cannot be reduced further (undecodable, or down to nothing) end the passes.
QByteArray shrinkThumbnail(QByteArray thumb);

// JPEG at quality 1.0.
QByteArray jpegData(const QImage &image);

// Hands the picture to the messaging app: the chat for shareType 0, the timeline otherwise.
bool sendPicture(const QImage &picture, int shareType);

} // namespace VQShareSending
