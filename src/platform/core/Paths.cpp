#include "Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {
QString &dataDirSlot()
{
    static QString dir;
    return dir;
}

QString sub(const QString &name)
{
    const QString path = Paths::dataDir() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}
} // namespace

void Paths::setDataDir(const QString &dir)
{
    dataDirSlot() = QDir(dir).absolutePath();
    QDir().mkpath(dataDirSlot());
}

QString Paths::dataDir()
{
    if (dataDirSlot().isEmpty())
        setDataDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return dataDirSlot();
}

QString Paths::documentsDir() { return sub(QStringLiteral("Documents")); }
QString Paths::cachesDir() { return sub(QStringLiteral("Caches")); }
QString Paths::logsDir() { return sub(QStringLiteral("logs")); }
QString Paths::outboxDir() { return sub(QStringLiteral("outbox")); }

} // namespace platform
