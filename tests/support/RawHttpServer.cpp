/*
 * Serves HTTP on a loopback port picked by the system, splitting each connection's buffered bytes
 * into requests and answering them in turn. A request path, reduced by key(), is looked up first
 * among the raw answers, which are written as they stand. Any other path goes to answer(), which
 * asks the responder when there is one, else the served files, else gives 404. Both paths add to
 * m_requests and m_counts, which clear() resets together with the files and raw answers.
 */
#include "RawHttpServer.h"

#include <QTcpSocket>

#include <memory>

namespace vqtest {

namespace {

// Paths are kept without their leading slash and query, so "/a.png?x=1" and "a.png" meet.
QString key(QString path)
{
    // E.g. "/a.png?x=1" is cut to "/a.png", then loses its slash to "a.png"; every leading slash
    // goes, so "//a.png" meets it too.
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query >= 0)
        path.truncate(query);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    // Any other status gets this generic phrase; clients read the number.
    default:
        return "Status";
    }
}

// A raw answer ends its connection when it says so, or when only the end of the connection
// can end its body (no Content-Length); otherwise the connection stays open for the next
// request, as a server that keeps connections alive does.
bool closesConnection(const QByteArray &response)
{
    // Headers are matched after "\n", so the status line never matches; with no blank line,
    // indexOf gives -1 and left() keeps the whole response.
    const QByteArray head = response.left(response.indexOf("\r\n\r\n")).toLower();
    return head.contains("\nconnection: close") || !head.contains("\ncontent-length:");
}

} // namespace

RawHttpServer::RawHttpServer()
    : RawHttpServer(Responder())
{
}

RawHttpServer::RawHttpServer(Responder responder)
    : m_responder(std::move(responder))
{
    // Port 0 lets the system choose; baseUrl() reads it back from serverPort().
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several connections, so all pending ones are taken.
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            accept(socket);
    });
}

QString RawHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QString RawHttpServer::url(const QString &path) const
{
    return baseUrl() + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

void RawHttpServer::serve(const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    m_files.insert(key(path), Answer{200, contentType, bytes});
}

void RawHttpServer::serveRaw(const QString &path, const QByteArray &response)
{
    m_raw.insert(key(path), response);
}

int RawHttpServer::count(const QString &path) const
{
    return m_counts.value(key(path));
}

void RawHttpServer::clear()
{
    m_files.clear();
    m_raw.clear();
    m_counts.clear();
    m_requests = 0;
}

RawHttpServer::Answer RawHttpServer::answer(const QByteArray &path, const QByteArray &body)
{
    const QString name = key(QString::fromUtf8(path));
    ++m_requests;
    ++m_counts[name];
    // A responder replaces the served files entirely, though the path is still counted.
    if (m_responder)
        return m_responder(body);
    return m_files.value(name, Answer{404, QByteArrayLiteral("text/plain"), QByteArrayLiteral("not found")});
}

void RawHttpServer::accept(QTcpSocket *socket)
{
    // Shared with the lambda alone, it keeps a partial request across readyRead calls.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        // Handles several requests arriving in one read; stops once an answer has disconnected the
        // socket.
        while (socket->state() == QAbstractSocket::ConnectedState) {
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            qsizetype length = 0;
            for (const QByteArray &line : lines) {
                // "content-length:" is 15 characters, so mid(15) is the value; with no such header
                // the body is empty.
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // E.g. header end at 100 with length 10 needs 114 bytes before the request is taken.
            if (buffer->size() < headerEnd + 4 + length)
                return;
            // Request line: METHOD PATH VERSION.
            const QByteArray path = lines.value(0).split(' ').value(1);
            const QByteArray body = buffer->mid(headerEnd + 4, length);
            // Drops the consumed request so the next pass sees the following one.
            buffer->remove(0, headerEnd + 4 + length);
            if (const auto raw = m_raw.constFind(key(QString::fromUtf8(path))); raw != m_raw.constEnd()) {
                ++m_requests;
                ++m_counts[raw.key()];
                socket->write(*raw);
                if (closesConnection(*raw))
                    socket->disconnectFromHost();
                // The connection may stay open, so the next buffered request is served too.
                continue;
            }
            const Answer a = answer(path, body);
            QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
            if (!a.contentType.isEmpty())
                out += "Content-Type: " + a.contentType + "\r\n";
            out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body;
            socket->write(out);
            // Own answers always say "Connection: close", so the loop ends after one.
            socket->disconnectFromHost();
        }
    });
}

} // namespace vqtest
