// The baseline: a plain Qt Widgets program that opens a phone-sized window, empty (in the
// colour --background gives, as a launch screen's blank first frame shows it), or (with
// --picture FILE) showing a full-window picture at 80 % over white, as the launch page's first
// frame shows its picture. FILE is a picture kept as raw pixels (a 16-byte header: "VQP2",
// width, height, QImage format, little-endian; then the rows), read by mapping it: the same
// bytes the launch page shows, read the same way, with no decoding on either side.
// VQ_BENCH_GRAB=FILE saves the window as painted, after the frame is reported.
#include "FirstFrame.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {

QImage mappedPicture(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly) || file->size() < 16)
        return {};
    uchar *map = file->map(0, file->size(), QFileDevice::MapPrivateOption);
    if (!map || std::memcmp(map, "VQP2", 4) != 0)
        return {};
    const int w = int(qFromLittleEndian<quint32>(map + 4)), h = int(qFromLittleEndian<quint32>(map + 8));
    const auto format = QImage::Format(qFromLittleEndian<quint32>(map + 12));
    if (file->size() != 16 + qint64(w) * h * 4)
        return {};
    QFile *owner = file.release();
    return QImage(map + 16, w, h, w * 4, format, [](void *f) { delete static_cast<QFile *>(f); }, owner);
}

class Picture final : public QWidget
{
public:
    Picture(const QImage &image, QWidget *parent)
        : QWidget(parent)
        // Opaque pixels are valid premultiplied ones: drawn as such, they blend without smoothing.
        , m_picture(QPixmap::fromImage(image.format() == QImage::Format_RGB32
                                           ? QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                                                    QImage::Format_ARGB32_Premultiplied)
                                           : image,
                                       Qt::NoOpaqueDetection))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(0.8);
        p.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
};

} // namespace

int main(int argc, char *argv[])
{
    const qint64 start = bench::monotonicNs();
    const qint64 cpuStart = bench::processCpuNs();
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(375, 667);
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--background")); at > 0 && at + 1 < args.size()) {
        QPalette colour = window.palette();
        colour.setColor(QPalette::Window, QColor(args.at(at + 1)));
        window.setPalette(colour);
    }
    QImage picture; // mapped for as long as the window shows it
    if (const qsizetype at = args.indexOf(QStringLiteral("--picture")); at > 0 && at + 1 < args.size()) {
        picture = mappedPicture(args.at(at + 1));
        if (picture.isNull())
            return 2;
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        window.setAutoFillBackground(true);
        (new Picture(picture, &window))->setGeometry(0, 0, 375, 667);
    }
    new bench::FirstPaint(&window, [start, cpuStart, &window](qint64 t) {
        bench::report(t, start, cpuStart);
        if (const QString grab = qEnvironmentVariable("VQ_BENCH_GRAB"); !grab.isEmpty())
            window.grab().save(grab);
        QCoreApplication::exit(0);
    });
    window.show();
    return QApplication::exec();
}
