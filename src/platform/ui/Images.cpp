#include "Images.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

namespace platform {

namespace {
QString resourcePath(const QString &name)
{
    const QString base = QStringLiteral(":/images/") + name;
    if (QFile::exists(base))
        return base;
    if (QFile::exists(base + QStringLiteral(".png")))
        return base + QStringLiteral(".png");
    return {};
}

// The format of the common picture kinds from their first bytes. Named up front, the
// reader takes the one handler it needs; left to guess, it loads and asks every image
// plugin installed, which costs milliseconds the first time.
QByteArray sniffFormat(QIODevice *device)
{
    const QByteArray head = device->peek(8);
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    return {};
}

QImage readImage(QIODevice *device)
{
    QImageReader reader(device);
    if (const QByteArray format = sniffFormat(device); !format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
    reader.setAutoTransform(true);
    return reader.read(); // null on failure or when the allocation limit is exceeded
}
} // namespace

bool hasImageNamed(const QString &name)
{
    return !resourcePath(name).isEmpty();
}

QPixmap imageNamed(const QString &name, const QSize &placeholderSize)
{
    const QString path = resourcePath(name);
    QPixmap pm;
    if (!path.isEmpty()) {
        const QString cacheKey = QStringLiteral("vq-image:") + path;
        if (QPixmapCache::find(cacheKey, &pm))
            return pm;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            pm = QPixmap::fromImage(readImage(&file));
        if (!pm.isNull()) {
            QPixmapCache::insert(cacheKey, pm);
            return pm;
        }
    }
    QPixmap placeholder(placeholderSize.isValid() ? placeholderSize : QSize(44, 44));
    placeholder.fill(QColor(238, 239, 240));
    QPainter p(&placeholder);
    p.setPen(QColor(201, 202, 203));
    p.drawRect(placeholder.rect().adjusted(0, 0, -1, -1));
    return placeholder;
}

QImage decodeImage(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readImage(&buffer);
}

} // namespace platform
