#include "Images.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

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
} // namespace

bool hasImageNamed(const QString &name)
{
    return !resourcePath(name).isEmpty();
}

QPixmap imageNamed(const QString &name, const QSize &placeholderSize)
{
    const QString path = resourcePath(name);
    QPixmap pm;
    if (!path.isEmpty() && pm.load(path))
        return pm;
    QPixmap placeholder(placeholderSize.isValid() ? placeholderSize : QSize(44, 44));
    placeholder.fill(QColor(238, 239, 240));
    QPainter p(&placeholder);
    p.setPen(QColor(201, 202, 203));
    p.drawRect(placeholder.rect().adjusted(0, 0, -1, -1));
    return placeholder;
}

QImage decodeImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read(); // null on failure or when the allocation limit is exceeded
}

} // namespace platform
