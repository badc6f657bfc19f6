#include "ImageLoader.h"

#include "Images.h"
#include "Log.h"
#include "Paths.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

namespace platform {

void installImageAllocationLimit(int megabytes)
{
    QImageReader::setAllocationLimit(megabytes);
}

ImageLoader &ImageLoader::instance()
{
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
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
}

QString ImageLoader::diskPath(const QUrl &url) const
{
    const QString dir = Paths::cachesDir() + QStringLiteral("/images");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/')
           + QString::fromLatin1(QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex());
}

void ImageLoader::load(const QUrl &url, QObject *context, Completion completion)
{
    QPointer<QObject> ctx(context);
    auto finish = [ctx, completion](const QImage &img, bool ok) {
        if (ctx)
            completion(img, ok);
    };
    if (!isLoadableUrl(url)) {
        QTimer::singleShot(0, context, [finish] { finish({}, false); });
        return;
    }
    const QString key = url.toString();
    if (QImage *cached = m_memory.object(key)) {
        const QImage img = *cached;
        QTimer::singleShot(0, context, [finish, img] { finish(img, true); });
        return;
    }
    QFile disk(diskPath(url));
    if (disk.open(QIODevice::ReadOnly)) {
        const QImage img = decodeImage(disk.readAll());
        if (!img.isNull()) {
            m_memory.insert(key, new QImage(img), int(img.sizeInBytes() / 1024) + 1);
            QTimer::singleShot(0, context, [finish, img] { finish(img, true); });
            return;
        }
    }
    QNetworkRequest req(url);
    req.setTransferTimeout(15000);
    QNetworkReply *reply = m_net->get(req);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, key, finish] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            qCDebug(lcUi) << "image load failed" << url.host() << reply->error();
            finish({}, false);
            return;
        }
        const QByteArray bytes = reply->readAll();
        const QImage img = decodeImage(bytes);
        if (img.isNull()) {
            finish({}, false);
            return;
        }
        QSaveFile f(diskPath(url));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(bytes);
            f.commit();
        }
        m_memory.insert(key, new QImage(img), int(img.sizeInBytes() / 1024) + 1);
        finish(img, true);
    });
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
        if (ok)
            button->setIcon(QPixmap::fromImage(img));
    });
}

} // namespace platform
