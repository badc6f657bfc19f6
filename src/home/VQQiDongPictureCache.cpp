#include "VQQiDongPictureCache.h"

#include "FirstPaint.h"
#include "Images.h"
#include "Log.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>
#include <QtEndian>
#include <bit>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <utility>

namespace {
constexpr char kMagic[4] = {'V', 'Q', 'P', '2'};
constexpr int kHeaderSize = 16; // magic, width, height, pixel format

// An opaque picture is kept without alpha: it then needs neither a scan for transparency
// when it becomes a pixmap nor blending when it is drawn.
bool isOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

bool isStoredFormat(quint32 format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// The name a picture's bytes give its copy: 128 bits from two lanes of multiply-xorshift over
// 8-byte words, the same in every process. A name, not a seal: the pictures come from the
// operator, and a copy is checked for its size and form when read. It takes a few
// microseconds where a cryptographic digest took a tenth of a millisecond before the frame.
std::pair<quint64, quint64> pictureKey(const QByteArray &bytes)
{
    constexpr quint64 kOdd1 = 0x9e3779b97f4a7c15ull, kOdd2 = 0xc2b2ae3d27d4eb4full;
    quint64 a = 0x243f6a8885a308d3ull, b = 0x13198a2e03707344ull;
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        a = (a ^ word) * kOdd1;
        a ^= a >> 29;
        b = std::rotl(quint64((b + word) * kOdd2), 31);
    }
    quint64 tail = quint64(bytes.size()) << 56;
    std::memcpy(&tail, p, size_t(left)); // at most 7 bytes: the length's byte stays
    const auto mix = [](quint64 x) { // a final avalanche, so that near inputs give far names
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        return x ^ (x >> 31);
    };
    return {mix(a ^ tail), mix(b ^ std::rotl(tail, 17) ^ quint64(bytes.size()))};
}

QString copyPrefix(const QString &slot)
{
    return QStringLiteral("launch-") + slot + QLatin1Char('-');
}
} // namespace

QString VQQiDongPictureCache::copyPath(const QByteArray &bytes, const QString &slot, const QSize &size)
{
    const auto [first, second] = pictureKey(bytes);
    return platform::Paths::cachesDir() + QLatin1Char('/') + copyPrefix(slot)
        + QStringLiteral("%1x%2-").arg(size.width()).arg(size.height())
        + QStringLiteral("%1%2").arg(first, 16, 16, QLatin1Char('0')).arg(second, 16, 16, QLatin1Char('0'))
        + QStringLiteral(".argb");
}

bool VQQiDongPictureCache::keepsCopy(const QString &slot)
{
    // Read straight from the folder: this runs before the launch page's first frame.
    const QByteArray prefix = copyPrefix(slot).toUtf8();
    DIR *dir = ::opendir(QFile::encodeName(platform::Paths::cachesDir()).constData());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith(prefix) && name.endsWith(".argb")) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

QImage VQQiDongPictureCache::readyCopy(const QByteArray &bytes, const QString &slot, const QWidget *view)
{
    if (bytes.isEmpty())
        return {};
    const QSize size = view->size() * view->devicePixelRatio();
    return readCopy(copyPath(bytes, slot, size), size);
}

QImage VQQiDongPictureCache::scaledPicture(const QByteArray &bytes, const QString &slot, const QWidget *view,
                                           QWidget *screen)
{
    if (bytes.isEmpty())
        return {};
    const QSize size = view->size() * view->devicePixelRatio();
    const QString path = copyPath(bytes, slot, size);
    QImage image = readCopy(path, size);
    if (!image.isNull())
        return image;
    image = platform::decodeImage(bytes);
    if (image.isNull())
        return {};
    // The same scaling a label with scaled contents does when it paints.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (isOpaque(image))
        image = image.convertToFormat(QImage::Format_RGB32);
    platform::FirstPaint::after(screen, [path, slot, image] { writeCopy(path, slot, image); });
    return image;
}

QImage VQQiDongPictureCache::readCopy(const QString &path, const QSize &size)
{
    // The pixels are mapped, not read: a read would first have to fault in a megabyte of fresh
    // memory, while the mapping shares the pages the system already caches for the file. The
    // file stays open (and mapped) for as long as the image lives. Copies are only ever
    // replaced whole (written aside and renamed), so a mapped one never changes under us.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return {};
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    if (file->size() != kHeaderSize + bytesPerLine * size.height())
        return {};
    uchar *map = file->map(0, file->size(), QFileDevice::MapPrivateOption);
    if (!map)
        return {};
    if (std::memcmp(map, kMagic, 4) != 0 || qFromLittleEndian<quint32>(map + 4) != quint32(size.width())
        || qFromLittleEndian<quint32>(map + 8) != quint32(size.height())
        || !isStoredFormat(qFromLittleEndian<quint32>(map + 12)))
        return {};
    QFile *owner = file.release();
    QImage image(
        map + kHeaderSize, size.width(), size.height(), bytesPerLine, QImage::Format(qFromLittleEndian<quint32>(map + 12)),
        [](void *f) { delete static_cast<QFile *>(f); }, owner);
    if (image.isNull())
        delete owner;
    return image;
}

void VQQiDongPictureCache::writeCopy(const QString &path, const QString &slot, const QImage &image)
{
    if (!isStoredFormat(image.format()) || image.bytesPerLine() != qsizetype(image.width()) * 4)
        return;
    // The copies of earlier pictures in this slot are of no use any more.
    QDir caches(platform::Paths::cachesDir());
    const QString name = QFileInfo(path).fileName();
    for (const QString &old : caches.entryList({copyPrefix(slot) + QLatin1Char('*')}, QDir::Files)) {
        if (old != name)
            caches.remove(old);
    }
    QByteArray header(kHeaderSize, '\0');
    auto *h = reinterpret_cast<uchar *>(header.data());
    std::memcpy(h, kMagic, 4);
    qToLittleEndian<quint32>(quint32(image.width()), h + 4);
    qToLittleEndian<quint32>(quint32(image.height()), h + 8);
    qToLittleEndian<quint32>(quint32(image.format()), h + 12);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != kHeaderSize
        || file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()
        || !file.commit())
        qCInfo(lcCache) << "the launch picture's display copy could not be written";
}
