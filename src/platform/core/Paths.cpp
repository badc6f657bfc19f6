#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QStandardPaths>

#include <cerrno>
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

enum class Folder { Ready, NotAFolder, Failed };

// A folder that is there already costs one look, the usual case at every start; a missing one
// is made with its parents.
Folder ensureFolder(const QString &path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? Folder::Ready : Folder::NotAFolder;
    return QDir().mkpath(path) ? Folder::Ready : Folder::Failed;
}

// Whether a file can be made in dir: an unnamed one that vanishes when closed where the file
// system offers it, else a named temporary file.
bool canWriteIn(const QString &dir)
{
#ifdef O_TMPFILE
    const int fd = ::open(QFile::encodeName(dir).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return false;
#endif
    QTemporaryFile probe(dir + QStringLiteral("/.write-check-XXXXXX"));
    return probe.open();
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
    case Folder::Failed:
        return fail(QStringLiteral("cannot be created"));
    }
    for (const char *name : kSubfolders) {
        if (ensureFolder(path + QLatin1Char('/') + QLatin1String(name)) != Folder::Ready)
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
