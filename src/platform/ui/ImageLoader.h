#pragma once

#include <QCache>
#include <QImage>
#include <QJsonValue>
#include <QObject>
#include <QUrl>
#include <functional>

class QLabel;
class QAbstractButton;
class QNetworkAccessManager;

namespace platform {

// Loads pictures by address with a memory and a disk cache (the Caches folder, under a
// hash of the address). Addresses follow the rule of pages (https; http only to this
// machine), redirects included. A body past kMaxBodyBytes is refused as soon as its size is
// announced or reached; a picture that does not decode within the allocation limit counts as
// failed. The disk cache stays under its size cap by removing the least recently used files.
// Redirects (followed by WebFetch, one request per hop): at most kMaxRedirects, each under
// the address rule, and the size cap counts the bodies of every hop together. Both caches
// keep a picture under the address first asked for.
//
// A picture address from a server value goes through pictureUrl (or EmptyLeg::pictureUrl,
// which also escapes what a URL cannot hold): an over-long text gives an empty address.
class ImageLoader final : public QObject
{
    Q_OBJECT
public:
    static ImageLoader &instance();
    static constexpr qint64 kMaxBodyBytes = 20 * 1024 * 1024;
    static constexpr qint64 kDefaultDiskCacheBytes = 64 * 1024 * 1024;
    static constexpr int kMaxRedirects = 3;
    using Completion = std::function<void(const QImage &image, bool ok)>;

    // The completion runs later (never inside this call), and not at all once context is gone.
    void load(const QUrl &url, QObject *context, Completion completion);
    // Shows the placeholder now and the picture when it arrives.
    void setImage(QLabel *label, const QUrl &url, const QString &placeholderName);
    void setImage(QAbstractButton *button, const QUrl &url, const QString &placeholderName);
    void clearMemoryCache() { m_memory.clear(); }
    void setDiskCacheLimit(qint64 bytes);
    static bool isLoadableUrl(const QUrl &url);
    // The address of a picture as a server gives it (a JSON text); anything else, or a text
    // past platform::kMaxAddressLength, gives an empty address, which loads nothing.
    static QUrl pictureUrl(const QJsonValue &value);
    // The disk cache's folder and the file of one address in it.
    static QString diskCacheDir();
    static QString diskPath(const QUrl &url);

private:
    ImageLoader();
    void fetch(const QUrl &url, const std::function<void(const QImage &, bool)> &finish);
    void store(const QUrl &url, const QByteArray &bytes);
    void evictDiskCache();
    QNetworkAccessManager *m_net;
    QCache<QString, QImage> m_memory;
    qint64 m_diskLimit = kDefaultDiskCacheBytes;
    qint64 m_diskBytes = -1; // what the cache folder holds; -1 until first counted
};

// The decoding allocation limit for every image of the application, in megabytes.
void installImageAllocationLimit(int megabytes = 64);

} // namespace platform
