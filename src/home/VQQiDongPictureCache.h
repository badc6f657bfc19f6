#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

// Display-ready copies of the launch page's pictures. Decoding the full-size launch picture
// costs more than everything else before the launch page's first frame, so its decoded
// pixels, already scaled to the view, are kept in the Caches folder under a hash of the
// picture file's bytes and read back on later starts. A copy serves only the exact bytes it
// was made from; anything unexpected in it counts as no copy.
class VQQiDongPictureCache final
{
public:
    // The picture of bytes scaled smoothly (ignoring the aspect ratio) to view's size, as the
    // view would scale it to show it, without alpha when it is opaque; a null image when the
    // bytes do not decode. slot ("qidong", "log") names the picture, so that a new picture
    // replaces the copy of the old one. A copy that had to be made is written once screen's
    // first frame is up.
    static QImage scaledPicture(const QByteArray &bytes, const QString &slot, const QWidget *view, QWidget *screen);

    // The display copy of bytes for view, when one is kept; else a null image (nothing decoded).
    static QImage readyCopy(const QByteArray &bytes, const QString &slot, const QWidget *view);

    // Whether any display copy of slot is kept: without one, no picture needs reading for it.
    static bool keepsCopy(const QString &slot);

    // The copy's file for these bytes and this size.
    static QString copyPath(const QByteArray &bytes, const QString &slot, const QSize &size);

private:
    static QImage readCopy(const QString &path, const QSize &size);
    static void writeCopy(const QString &path, const QString &slot, const QImage &image);
};
