/*
 * Keeps the home page's images as files in flat folders. Saving encodes a QImage in memory first
 * and then replaces the target atomically. Loading reads back one file, and deleting removes one
 * regular file lying directly in the Documents folder. Each of these first checks the name through
 * isCacheName, which accepts the fixed names or a banner name with a decimal index, so no other
 * file is written, read or removed. Separately, two helpers build and create subfolders of the
 * Caches folder from a single path component.
 */
#include "VQImageDownloadManager.h"

#include "Log.h"
#include "Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Built once on first call. These are the accepted names besides banners; homeIconFiles lists nine
// of these eleven with ".png" added.
const QStringList &fixedNames()
{
    static const QStringList names{QStringLiteral("biao1"), QStringLiteral("biao2"), QStringLiteral("biao3"),
                                   QStringLiteral("biao4"), QStringLiteral("biao5"), QStringLiteral("biao6"),
                                   QStringLiteral("biao7"), QStringLiteral("biao8"), QStringLiteral("log"),
                                   QStringLiteral("qidong"), QStringLiteral("SHFSbiao1")};
    return names;
}

// A cache file name with its extension: NAME.png or NAME.jpg.
bool isCacheFileName(const QString &fileName)
{
    // A missing dot and a leading dot both fail: ".png" gives dot 0. The extension test is
    // case-sensitive, so "biao1.PNG" is refused.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QString ext = fileName.mid(dot + 1);
    return (ext == QLatin1String("png") || ext == QLatin1String("jpg"))
           && VQImageDownloadManager::isCacheName(fileName.left(dot));
}

bool isExistingDir(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString VQImageDownloadManager::bannerName(int index)
{
    return QStringLiteral("baner%1").arg(index);
}

QString VQImageDownloadManager::mallBannerName(int index)
{
    return QStringLiteral("mallBaner%1").arg(index);
}

bool VQImageDownloadManager::isCacheName(const QString &name)
{
    // The anchors force a whole-string match, and the index is 0 or up to nine digits with no
    // leading zero. "baner0" and "mallBaner123456789" pass; "baner01", ten-digit indices and
    // "baner-1", which bannerName(-1) yields, fail.
    static const QRegularExpression banner(QStringLiteral("\\A(?:baner|mallBaner)(0|[1-9][0-9]{0,8})\\z"));
    return fixedNames().contains(name) || banner.match(name).hasMatch();
}

QStringList VQImageDownloadManager::homeIconFiles()
{
    return {QStringLiteral("biao1.png"), QStringLiteral("biao2.png"), QStringLiteral("biao3.png"),
            QStringLiteral("biao4.png"), QStringLiteral("biao5.png"), QStringLiteral("biao6.png"),
            QStringLiteral("biao7.png"), QStringLiteral("biao8.png"), QStringLiteral("SHFSbiao1.png")};
}

QString VQImageDownloadManager::documentsPath(const QString &fileName)
{
    return platform::Paths::documentsDir() + QLatin1Char('/') + fileName;
}

bool VQImageDownloadManager::saveImageToCacheDir(const QString &directoryPath, const QImage &image,
                                                 const QString &imageName, const QString &extension) const
{
    if (!isExistingDir(directoryPath))
        return false;
    // Case is ignored here but not when loading or deleting, so "JPEG" is written as ".jpg" to
    // keep the file findable by the other two methods.
    const QString lower = extension.toLower();
    const char *format = nullptr;
    QString ext;
    if (lower == QLatin1String("png")) {
        format = "PNG";
        ext = QStringLiteral("png");
    } else if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg")) {
        format = "JPG";
        ext = QStringLiteral("jpg");
    } else {
        qCDebug(lcCache).noquote()
            << QStringLiteral("Image Save Failed\nExtension: (%1) is not recognized, use (PNG/JPG)").arg(extension);
        return false;
    }
    if (!isCacheName(imageName)) {
        qCWarning(lcCache) << "refused to save an image under a name outside the home image cache";
        return false;
    }
    if (image.isNull())
        return false;

    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // JPG is written at quality 100, PNG at the default. Encoding finishes before any file is
    // opened, so a failed encode leaves an older file untouched.
    if (!image.save(&buffer, format, format[0] == 'J' ? 100 : -1))
        return false;

    const QString path = directoryPath + QLatin1Char('/') + imageName + QLatin1Char('.') + ext;
    const QFileInfo target(path);
    // An atomic save would write through a link; only plain files are replaced.
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit; cancelWriting
    // drops the partial data and keeps the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray VQImageDownloadManager::loadImageData(const QString &directoryPath, const QString &imageName) const
{
    // Every refusal and an empty file alike give an empty array, so callers cannot tell them
    // apart.
    if (!isExistingDir(directoryPath))
        return {};
    // The name is glued to the folder as it is, so it must begin with "/".
    if (!imageName.startsWith(QLatin1Char('/')) || !isCacheFileName(imageName.mid(1)))
        return {};
    QFile file(directoryPath + imageName);
    const QFileInfo info(file.fileName());
    if (!info.isFile() || info.isSymLink() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool VQImageDownloadManager::deleteDirInCache(const QString &path) const
{
    // A ".." component is refused before anything is resolved.
    if (path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return false;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    if (info.isSymLink() || !info.isFile() || !isCacheFileName(info.fileName()))
        return false;
    // Canonical paths resolve links on both sides, so the file's folder must be Documents itself,
    // not a subfolder. A missing Documents folder canonicalises to empty and refuses everything.
    const QString documents = QFileInfo(platform::Paths::documentsDir()).canonicalFilePath();
    if (documents.isEmpty() || QFileInfo(info.absolutePath()).canonicalFilePath() != documents)
        return false;
    return QFile::remove(info.absoluteFilePath());
}

QString VQImageDownloadManager::pathInCacheDirectory(const QString &name) const
{
    // An empty result is the failure signal that createDirInCache checks.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        return {};
    return platform::Paths::cachesDir() + QLatin1Char('/') + name;
}

bool VQImageDownloadManager::createDirInCache(const QString &name) const
{
    const QString path = pathInCacheDirectory(name);
    // False covers a refused name, a folder that already exists, and a failed mkpath. mkpath also
    // creates any missing parent folders.
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    return QDir().mkpath(path);
}
