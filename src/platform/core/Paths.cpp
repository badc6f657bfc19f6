#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
QString &dataDirSlot()
{
    static QString dir;
    return dir;
}

const char *const kSubfolders[] = {"Documents", "Caches", "logs", "outbox"};

enum class Folder { Ready, NotAFolder, Missing, Failed };

// One look at path, the usual cost at every start.
Folder lookAt(const QString &path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Folder::Missing;
    return S_ISDIR(st.st_mode) ? Folder::Ready : Folder::NotAFolder;
}

// A folder that is there already costs one look; a missing one is made with its parents.
Folder ensureFolder(const QString &path)
{
    const Folder seen = lookAt(path);
    if (seen != Folder::Missing)
        return seen;
    return QDir().mkpath(path) ? Folder::Ready : Folder::Failed;
}

// Whether files can be made in dir, asked of the permissions and the mount rather than by
// making one: a start writes nothing to the disk before its first frame.
bool canWriteIn(const QString &dir)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(dir).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

QString sub(const QString &name)
{
    const QString path = Paths::dataDir() + QLatin1Char('/') + name;
    ensureFolder(path);
    return path;
}
} // namespace

void Paths::setDataDir(const QString &dir)
{
    dataDirSlot() = QDir(dir).absolutePath();
    ensureFolder(dataDirSlot());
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
    switch (ensureFolder(path)) {
    case Folder::Ready:
        break;
    case Folder::NotAFolder:
        return fail(QStringLiteral("is not a folder"));
    case Folder::Missing:
    case Folder::Failed:
        return fail(QStringLiteral("cannot be created"));
    }
    // A subfolder is made when first used; one that is in the way (a file of its name) is
    // told now.
    for (const char *name : kSubfolders) {
        if (lookAt(path + QLatin1Char('/') + QLatin1String(name)) == Folder::NotAFolder)
            return fail(QStringLiteral("cannot be written (%1)").arg(QLatin1String(name)));
    }
    if (!canWriteIn(path))
        return fail(QStringLiteral("cannot be written"));
    dataDirSlot() = path;
    return true;
}

QString Paths::documentsDir() { return sub(QStringLiteral("Documents")); }
QString Paths::cachesDir() { return sub(QStringLiteral("Caches")); }
QString Paths::logsDir() { return sub(QStringLiteral("logs")); }
QString Paths::outboxDir() { return sub(QStringLiteral("outbox")); }

} // namespace platform
