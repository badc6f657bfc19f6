// Draws the application's pictures (resources/images) and its launch video
// (resources/startVideo.mov). Run through scripts/draw-art; the results are committed, so
// nobody needs this to build the application.
//
//   vq-art images DIR      every picture, as PNG, into DIR
//   vq-art video FILE      the launch video: Photo-JPEG frames in a QuickTime file
//
// Each picture is drawn by one function, listed in the table of its family of screens
// (pictures_app.cpp, pictures_orders.cpp, pictures_enquiry.cpp); a name in two tables is an error.

#include "Art.h"
#include "QuickTime.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <cstdio>

using namespace art;

namespace {

int drawImages(const QString &dir)
{
    QDir().mkpath(dir);
    const QList<Picture> pictures = appPictures() + orderPictures() + enquiryPictures() + experiencePictures() + mallPictures();
    QSet<QString> names;
    for (const Picture &picture : pictures) {
        const QString name = QString::fromUtf8(picture.name);
        if (names.contains(name)) {
            std::fprintf(stderr, "%s is drawn twice\n", picture.name);
            return 1;
        }
        names.insert(name);
    }
    for (const Picture &picture : pictures) {
        const QString path = QDir(dir).filePath(QString::fromUtf8(picture.name));
        QImage image = picture.draw().convertToFormat(QImage::Format_ARGB32);
        if (!image.save(path, "PNG", 9)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("%d pictures in %s\n", int(pictures.size()), qPrintable(dir));
    return 0;
}

qreal ease(qreal t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

QImage videoFrame(const QSize &size, qreal seconds, qreal length)
{
    QImage image = canvas(size.width(), size.height());
    Pen p(&image);
    const qreal flight = std::min(1.0, seconds / (length * 0.8));
    launchScene(p, size, 0.08 + flight * 0.84);
    // The mark and the name come up in the last second.
    const qreal mark = ease((seconds - (length - 1.3)) / 0.9);
    if (mark > 0) {
        p.fillRect(image.rect(), QColor(255, 255, 255, int(150 * mark)));
        p.setOpacity(mark);
        const qreal side = size.width() * (0.26 + 0.04 * mark);
        const QRectF box(size.width() / 2.0 - side / 2, size.height() * 0.36 - side / 2, side, side);
        appMark(p, box, side * 0.22);
        p.setPen(kBrand);
        p.setFont(font(int(size.width() * 0.085)));
        p.drawText(QRectF(0, box.bottom() + side * 0.18, size.width(), side * 0.4), Qt::AlignCenter,
                   QStringLiteral("公务机"));
        p.setPen(QColor(102, 102, 102));
        p.setFont(font(int(size.width() * 0.042), false));
        p.drawText(QRectF(0, box.bottom() + side * 0.58, size.width(), side * 0.3), Qt::AlignCenter,
                   QStringLiteral("安心飞行 · 公务航空"));
    }
    return image;
}

int makeVideo(const QString &file)
{
    const QSize size(360, 640);
    const int fps = 20;
    const qreal length = 3.0;
    QList<QByteArray> frames;
    for (int i = 0; i < int(length * fps); ++i) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        videoFrame(size, i / qreal(fps), length).convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 60);
        frames.append(jpeg);
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(quicktime::movie(frames, size.width(), size.height(), fps)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%d frames, %.1f s, %lld bytes in %s\n", int(frames.size()), double(length),
                static_cast<long long>(out.size()), qPrintable(file));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("images"))
        return drawImages(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("video"))
        return makeVideo(args[2]);
    std::fprintf(stderr, "usage: vq-art images DIR | vq-art video FILE\n");
    return 2;
}
