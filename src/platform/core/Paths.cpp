#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QStandardPaths>

namespace platform {

namespace {
QString &dataDirSlot()
{
    static QString dir;
    return dir;
}

const char *const kSubfolders[] = {"Documents", "Caches", "logs", "outbox"};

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

QString Paths::defaultDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Paths::dataDir()
{
    if (dataDirSlot().isEmpty())
        setDataDir(defaultDataDir());
    return dataDirSlot();
}

bool Paths::prepareDataDir(const QString &dir, QString *error)
{
    const QString path = QDir(dir).absolutePath();
    auto fail = [&](const QString &what) {
        *error = QStringLiteral("data folder %1: %2").arg(path, what);
        return false;
    };
    if (dir.isEmpty())
        return fail(QStringLiteral("no folder given"));
    const QFileInfo info(path);
    if (info.exists() && !info.isDir())
        return fail(QStringLiteral("is not a folder"));
    if (!QDir().mkpath(path))
        return fail(QStringLiteral("cannot be created"));
    for (const char *name : kSubfolders) {
        const QString sub = path + QLatin1Char('/') + QLatin1String(name);
        if (!QDir().mkpath(sub) || !QFileInfo(sub).isDir())
            return fail(QStringLiteral("cannot be written (%1)").arg(QLatin1String(name)));
    }
    QTemporaryFile probe(path + QStringLiteral("/.write-check-XXXXXX"));
    if (!probe.open())
        return fail(QStringLiteral("cannot be written"));
    probe.close();
    setDataDir(path);
    return true;
}

QString Paths::documentsDir() { return sub(QStringLiteral("Documents")); }
QString Paths::cachesDir() { return sub(QStringLiteral("Caches")); }
QString Paths::logsDir() { return sub(QStringLiteral("logs")); }
QString Paths::outboxDir() { return sub(QStringLiteral("outbox")); }

} // namespace platform
