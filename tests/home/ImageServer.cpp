/*
 * Runs an httplib server on a free loopback port on its own listener thread, serving byte buffers
 * registered by name and counting every GET per name. The handler runs on the listener thread
 * while the public calls run on the test thread, so State's files and counts are touched only
 * under its mutex. The constructor returns once the server is running; the destructor stops it and
 * joins the thread.
 */
#include "ImageServer.h"

#include <QBuffer>
#include <QHash>
#include <QImage>

#include <httplib.h>

#include <mutex>
#include <thread>

namespace vqtest {

struct ImageServer::State
{
    std::mutex mutex;
    QHash<QString, std::pair<QByteArray, QString>> files;
    QHash<QString, int> counts;
    httplib::Server http;
    std::thread listener;
    int port = 0;
};

ImageServer::ImageServer()
    : d(std::make_unique<State>())
{
    // Each connection carries at most one request.
    d->http.set_keep_alive_max_count(1);
    d->http.Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
        const QString name = QString::fromStdString(req.path).mid(1);
        std::lock_guard lock(d->mutex);
        // Counted before the lookup, so requests that get 404 are counted too.
        ++d->counts[name];
        const auto it = d->files.constFind(name);
        if (it == d->files.cend()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        // A sized copy of the bytes, so zero bytes inside a PNG are kept.
        res.set_content(std::string(it->first.constData(), size_t(it->first.size())), it->second.toStdString());
    });
    // The port the system chose is stored before the listener starts, and url builds addresses
    // from it.
    d->port = d->http.bind_to_any_port("127.0.0.1");
    d->listener = std::thread([this] { d->http.listen_after_bind(); });
    // Spins until listening, so url can be used as soon as the constructor returns.
    while (!d->http.is_running())
        std::this_thread::yield();
}

ImageServer::~ImageServer()
{
    d->http.stop();
    if (d->listener.joinable())
        d->listener.join();
}

QString ImageServer::url(const QString &name) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(d->port).arg(name);
}

void ImageServer::serve(const QString &name, const QByteArray &bytes, const QString &contentType)
{
    std::lock_guard lock(d->mutex);
    d->files.insert(name, {bytes, contentType});
}

int ImageServer::count(const QString &name) const
{
    std::lock_guard lock(d->mutex);
    return d->counts.value(name);
}

int ImageServer::total() const
{
    std::lock_guard lock(d->mutex);
    int n = 0;
    for (int c : std::as_const(d->counts))
        n += c;
    return n;
}

void ImageServer::clear()
{
    std::lock_guard lock(d->mutex);
    d->files.clear();
    d->counts.clear();
}

QByteArray ImageServer::png(const QColor &color, int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

} // namespace vqtest
