#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

// A picture of the application package (":/images/NAME" or ":/images/NAME.png"). A name
// the package lacks gives a neutral placeholder of the requested size, never a null pixmap.
QPixmap imageNamed(const QString &name, const QSize &placeholderSize = QSize(44, 44));

// Whether the package holds the named picture.
bool hasImageNamed(const QString &name);

// Decodes image bytes with the process-wide allocation limit; a null image when they do not decode.
QImage decodeImage(const QByteArray &bytes);

} // namespace platform
