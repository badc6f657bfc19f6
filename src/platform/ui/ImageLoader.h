#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QUrl>
#include <functional>

class QLabel;
class QAbstractButton;
class QNetworkAccessManager;

namespace platform {

// Loads pictures by address with a memory and a disk cache (the Caches folder, under a
// hash of the address). Only http and https addresses load; a picture that does not
// decode within the allocation limit counts as failed.
class ImageLoader final : public QObject
{
    Q_OBJECT
public:
    static ImageLoader &instance();
    using Completion = std::function<void(const QImage &image, bool ok)>;

    // The completion runs later (never inside this call), and not at all once context is gone.
    void load(const QUrl &url, QObject *context, Completion completion);
    // Shows the placeholder now and the picture when it arrives.
    void setImage(QLabel *label, const QUrl &url, const QString &placeholderName);
    void setImage(QAbstractButton *button, const QUrl &url, const QString &placeholderName);
    void clearMemoryCache() { m_memory.clear(); }
    static bool isLoadableUrl(const QUrl &url);

private:
    ImageLoader();
    QString diskPath(const QUrl &url) const;
    QNetworkAccessManager *m_net;
    QCache<QString, QImage> m_memory;
};

// The decoding allocation limit for every image of the application, in megabytes.
void installImageAllocationLimit(int megabytes = 64);

} // namespace platform
