/*
 * Delivers pictures from web addresses, trying a memory cache, then a file cache on disk, then the
 * network. The memory cache is weighed in kilobytes with a cap of 64 MB. Disk files are named by a
 * SHA-1 of the address, and their modification time marks their last use. A network fetch goes
 * through WebFetch, with a redirect cap and one body size cap over all hops; a good picture is
 * then written to both caches. Every completion arrives from the event loop after load returns,
 * and it is dropped when the context object is gone. m_diskBytes keeps the known disk total, -1
 * when unknown, so eviction rescans the folder only when needed.
 */
#include "ImageLoader.h"

#include "Clock.h"
#include "Images.h"
#include "Log.h"
#include "Paths.h"
#include "WebAddress.h"
#include "WebFetch.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace platform {

void installImageAllocationLimit(int megabytes)
{
    // Qt's decoder then refuses any image whose decoding would need more than this many megabytes.
    QImageReader::setAllocationLimit(megabytes);
}

ImageLoader &ImageLoader::instance()
{
    // Built on first use and shared from then on.
    static ImageLoader loader;
    return loader;
}

ImageLoader::ImageLoader()
    : m_net(new QNetworkAccessManager(this))
    , m_memory(64 * 1024) // in kilobytes
{
}

bool ImageLoader::isLoadableUrl(const QUrl &url)
{
    return isFetchableWebAddress(url);
}

QUrl ImageLoader::pictureUrl(const QJsonValue &value)
{
    if (!value.isString())
        return {};
    // A value that is not a string gives an empty address; surrounding spaces are dropped.
    return webAddress(value.toString().trimmed());
}

void ImageLoader::setDiskCacheLimit(qint64 bytes)
{
    m_diskLimit = bytes;
    // Unknown, so evictDiskCache counts the folder again against the new limit.
    m_diskBytes = -1;
    evictDiskCache();
}

QString ImageLoader::diskCacheDir()
{
    const QString dir = Paths::cachesDir() + QStringLiteral("/images");
    // Made on every call so the folder exists before any read or write.
    QDir().mkpath(dir);
    return dir;
}

QString ImageLoader::diskPath(const QUrl &url)
{
    // The same address always gives the same 40-character hexadecimal file name.
    return diskCacheDir() + QLatin1Char('/')
           + QString::fromLatin1(QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex());
}

namespace {
// The file's time is its last use: eviction removes the files used longest ago.
void markUsed(const QString &path)
{
    QFile f(path);
    // The file is opened only so its time can be set; its contents stay as they are.
    if (f.open(QIODevice::ReadOnly))
        f.setFileTime(Clock::instance().now(), QFileDevice::FileModificationTime);
}
} // namespace

void ImageLoader::load(const QUrl &url, QObject *context, Completion completion)
{
    QPointer<QObject> ctx(context);
    // Holding the context weakly lets a deleted label or button miss its answer instead of being
    // used.
    auto finish = [ctx, completion](const QImage &img, bool ok) {
        if (ctx)
            completion(img, ok);
    };
    if (!isLoadableUrl(url)) {
        // Even a refusal answers through the event loop, so the caller never gets its completion
        // inside load.
        QTimer::singleShot(0, context, [finish] { finish({}, false); });
        return;
    }
    const QString key = url.toString();
    if (QImage *cached = m_memory.object(key)) {
        const QImage img = *cached;
        QTimer::singleShot(0, context, [finish, img] { finish(img, true); });
        return;
    }
    const QString path = diskPath(url);
    QFile disk(path);
    // A file larger than the cap is never read. A missing file fails to open and falls through to
    // the network.
    if (disk.size() <= kMaxBodyBytes && disk.open(QIODevice::ReadOnly)) {
        const QImage img = decodeImage(disk.read(kMaxBodyBytes));
        disk.close();
        // A file that does not decode falls through to the network, and a good download replaces
        // it.
        if (!img.isNull()) {
            markUsed(path);
            // The cost is in kilobytes plus one, so no image weighs 0: 100x100 at 4 bytes a pixel
            // is 40000 bytes, 39 + 1 = 40.
            m_memory.insert(key, new QImage(img), int(img.sizeInBytes() / 1024) + 1);
            QTimer::singleShot(0, context, [finish, img] { finish(img, true); });
            return;
        }
    }
    fetch(url, finish);
}

void ImageLoader::fetch(const QUrl &url, const std::function<void(const QImage &, bool)> &finish)
{
    QNetworkRequest req(url);
    // A transfer that stalls for 15 seconds ends as a failure.
    req.setTransferTimeout(15000);
    auto *web = new WebFetch(m_net, req, kMaxRedirects);
    // The size cap counts every hop: what earlier hops announced or sent, plus this one.
    struct Budget
    {
        qint64 earlierHops = 0;
        qint64 thisHop = 0;
        bool tooLarge = false;
    };
    // Shared by the hop handlers and the finish handler, so all of them see one count across
    // redirects.
    auto budget = std::make_shared<Budget>();
    connect(web, &WebFetch::hopStarted, this, [budget](QNetworkReply *reply) {
        // A new hop moves what the last one counted into the earlier total.
        budget->earlierHops += budget->thisHop;
        budget->thisHop = 0;
        auto refuseIfOver = [reply, budget] {
            if (budget->earlierHops + budget->thisHop > kMaxBodyBytes) {
                budget->tooLarge = true;
                // The finished handler checks tooLarge before anything else, so an aborted
                // transfer is reported as too large, not as a network error.
                reply->abort();
            }
        };
        // Refused before it is read whole: by its announced size, else by what has arrived.
        connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, budget, refuseIfOver] {
            // A missing or negative Content-Length counts as 0 until data arrives.
            budget->thisHop = qMax<qint64>(0, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
            refuseIfOver();
        });
        connect(reply, &QNetworkReply::downloadProgress, reply, [budget, refuseIfOver](qint64 received, qint64) {
            // Keeps the larger of the announced and the received size, so progress never lowers an
            // announced size.
            budget->thisHop = qMax(budget->thisHop, received);
            refuseIfOver();
        });
    });
    connect(web, &WebFetch::finished, this, [this, url, finish, budget](QNetworkReply *reply, bool ok) {
        if (budget->tooLarge) {
            qCDebug(lcUi) << "picture refused: larger than" << kMaxBodyBytes << "bytes from" << url.host();
            finish({}, false);
            return;
        }
        if (!ok) {
            qCDebug(lcUi) << "image load failed" << url.host() << reply->error();
            finish({}, false);
            return;
        }
        // room is what the cap leaves after earlier hops; reading one byte more than room shows
        // the body is too large without reading all of it.
        const qint64 room = kMaxBodyBytes - budget->earlierHops;
        const QByteArray bytes = reply->read(room + 1);
        const QImage img = bytes.size() > room ? QImage() : decodeImage(bytes);
        if (img.isNull()) {
            finish({}, false);
            return;
        }
        // The raw downloaded bytes go to disk, not a re-encoded image.
        store(url, bytes);
        m_memory.insert(url.toString(), new QImage(img), int(img.sizeInBytes() / 1024) + 1);
        // Already called from the event loop, so no deferral is needed.
        finish(img, true);
    });
    web->start();
}

void ImageLoader::store(const QUrl &url, const QByteArray &bytes)
{
    const QString path = diskPath(url);
    // The old size of the file (0 when absent), so an overwrite changes the known total by the
    // difference only.
    const qint64 before = QFileInfo(path).size();
    QSaveFile f(path);
    // QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves
    // any old file whole.
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(bytes);
    if (!f.commit())
        return;
    markUsed(path);
    // Only an already known total is adjusted; an unknown one is counted when evictDiskCache
    // scans.
    if (m_diskBytes >= 0)
        m_diskBytes += bytes.size() - before;
    evictDiskCache();
}

void ImageLoader::evictDiskCache()
{
    // A known total within the limit skips the folder scan.
    if (m_diskBytes >= 0 && m_diskBytes <= m_diskLimit)
        return;
    QDir dir(diskCacheDir());
    QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    qint64 total = 0;
    for (const QFileInfo &f : files)
        total += f.size();
    if (total > m_diskLimit) {
        // Oldest modification time first: the files used longest ago go first.
        std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
            return a.lastModified() < b.lastModified();
        });
        for (const QFileInfo &f : files) {
            if (total <= m_diskLimit)
                break;
            // Only a file actually removed lowers the total.
            if (QFile::remove(f.absoluteFilePath()))
                total -= f.size();
        }
    }
    // The total becomes known even when nothing had to be removed.
    m_diskBytes = total;
}

void ImageLoader::setImage(QLabel *label, const QUrl &url, const QString &placeholderName)
{
    if (!label)
        return;
    // A placeholder drawn larger than the view is shown whole, not as its middle part.
    QPixmap placeholder = imageNamed(placeholderName, label->size());
    if (placeholder.width() > label->width() || placeholder.height() > label->height())
        placeholder = placeholder.scaled(label->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    label->setPixmap(placeholder);
    // The label is the context, so a label deleted during the load gets no pixmap.
    load(url, label, [label](const QImage &img, bool ok) {
        if (ok)
            label->setPixmap(QPixmap::fromImage(img).scaled(label->size(), Qt::KeepAspectRatioByExpanding,
                                                            Qt::SmoothTransformation));
    });
}

void ImageLoader::setImage(QAbstractButton *button, const QUrl &url, const QString &placeholderName)
{
    if (!button)
        return;
    button->setIcon(imageNamed(placeholderName, button->size()));
    load(url, button, [button](const QImage &img, bool ok) {
        // The picture is given to the icon at its own size; the icon decides how it is drawn.
        if (ok)
            button->setIcon(QPixmap::fromImage(img));
    });
}

} // namespace platform
