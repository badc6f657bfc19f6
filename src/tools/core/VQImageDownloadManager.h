#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// The home image cache: PNG files directly in the Documents folder (product icons, launch
// picture and logo, banners). File names never come from server text: only the fixed names
// below and "baner" or "mallBaner" followed by a banner index are accepted, and deletion removes only
// regular files lying directly in the Documents folder.
class VQImageDownloadManager final
{
public:
    VQImageDownloadManager() = default;

    // Writes NAME.png (extension "png", any case) or NAME.jpg ("jpg"/"jpeg") into an existing
    // directory, replacing an older file. Any other extension, or a name outside the cache's
    // names, writes nothing.
    bool saveImageToCacheDir(const QString &directoryPath, const QImage &image, const QString &imageName,
                             const QString &extension) const;
    // The bytes of directory + name, where name is "/" followed by a cache file name; a null
    // array when there is no such file.
    QByteArray loadImageData(const QString &directoryPath, const QString &imageName) const;
    // Removes one cache file in the Documents folder; false when there is none or the path is
    // anything else (a folder, a link, a path leading elsewhere).
    bool deleteDirInCache(const QString &path) const;
    // A folder of the Caches folder, by a plain name (one path component).
    QString pathInCacheDirectory(const QString &name) const;
    bool createDirInCache(const QString &name) const;

    // The cache's file names without extension.
    static QString bannerName(int index); // "baner%d"
    // The mall home's banner pages, kept apart from the home page's own banners.
    static QString mallBannerName(int index); // "mallBaner%d"
    static bool isCacheName(const QString &name);
    // The files of the home page's product icons and the mall category icon, with extension.
    static QStringList homeIconFiles();
    // The full path of a cache file (name with extension) in the Documents folder.
    static QString documentsPath(const QString &fileName);
};
