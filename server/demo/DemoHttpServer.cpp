#include "DemoHttpServer.h"

#include "DemoService.h"

#include <QRegularExpression>

#include <httplib.h>

#include <atomic>
#include <thread>

namespace vqdemo {

struct DemoHttpServer::State {
    DemoService& service;
    httplib::Server http;
    std::thread listener;
    std::atomic<bool> done{false};
    int port = 0;

    explicit State(DemoService& s) : service(s) {}

    // Links in replies point back at the address the client used; anything odd falls back to loopback.
    QString baseUrl(const httplib::Request& req) const
    {
        static const QRegularExpression hostRe(QStringLiteral("^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:\\d{1,5})?$"));
        const QString host = QString::fromStdString(req.get_header_value("Host"));
        if (hostRe.match(host).hasMatch())
            return QStringLiteral("http://") + host;
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

    void handle(const httplib::Request& req, httplib::Response& res)
    {
        const HttpReply reply = service.handle(
            QByteArray::fromStdString(req.method), QString::fromStdString(req.path),
            QByteArray(req.body.data(), qsizetype(req.body.size())), !req.body.empty(), baseUrl(req));
        res.status = reply.status;
        res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    }
};

DemoHttpServer::DemoHttpServer(DemoService& service)
    : d(std::make_unique<State>(service))
{
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->handle(req, res); };
    d->http.Get(".*", handler);
    d->http.Post(".*", handler);
    // Short keep-alive so that stopping never waits long on an idle client connection.
    d->http.set_keep_alive_max_count(20);
    d->http.set_keep_alive_timeout(2);
    d->http.set_payload_max_length(4 * 1024 * 1024);
    // A port another server listens on is refused, not shared: the library's default
    // (SO_REUSEPORT) would let two servers of the same user listen on one port, each getting a
    // share of the requests.
    d->http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
}

DemoHttpServer::~DemoHttpServer()
{
    stop();
}

int DemoHttpServer::start(const QString& host, int port)
{
    const std::string h = host.toStdString();
    if (port == 0) {
        d->port = d->http.bind_to_any_port(h);
    } else {
        d->port = d->http.bind_to_port(h, port) ? port : -1;
    }
    if (d->port <= 0)
        return -1;
    d->listener = std::thread([this] {
        d->http.listen_after_bind();
        d->done = true;
    });
    while (!d->http.is_running() && !d->done)
        std::this_thread::yield();
    return d->port;
}

void DemoHttpServer::wait()
{
    if (d->listener.joinable())
        d->listener.join();
}

void DemoHttpServer::stop()
{
    d->http.stop();
    wait();
}

} // namespace vqdemo
