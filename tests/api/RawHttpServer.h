/*
 * Accepts loopback connections on a system-chosen port and collects each socket's bytes until the
 * headers and a Content-Length body have arrived. It then passes that body to the responder and
 * writes back exactly the status, content type and bytes the responder chose, with Connection:
 * close, and disconnects. The request count goes up once per complete request, before the
 * responder runs.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace vqtest {

// A bare HTTP responder on 127.0.0.1 for answers the scripted server cannot give: any status,
// any content type, any bytes. Runs on the caller's event loop; one answer per connection.
class RawHttpServer final : public QObject
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType = QByteArrayLiteral("application/json");
        QByteArray body;
    };
    using Responder = std::function<Answer(const QByteArray &requestBody)>;

    explicit RawHttpServer(Responder responder)
        : m_responder(std::move(responder))
    {
        // Port 0 lets the system pick a free port, which baseUrl reads back through serverPort().
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int requestCount() const { return m_requests; }

private:
    void serve(QTcpSocket *socket)
    {
        // The buffer belongs to one connection. It gathers bytes over several readyRead signals
        // and is freed together with the socket on disconnect.
        auto *buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            qsizetype length = 0;
            for (const QByteArray &line : buffer->left(headerEnd).split('\n')) {
                // The header name is matched without regard to case. 15 is the length of
                // "content-length:", so mid(15) leaves only the value. Without this header the
                // body length stays 0.
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // If the headers end at offset 100 and the length is 20, nothing is answered until 124
            // bytes are buffered.
            if (buffer->size() < headerEnd + 4 + length)
                return;
            ++m_requests;
            const Answer a = m_responder(buffer->mid(headerEnd + 4, length));
            buffer->clear();
            // The reason phrase is fixed text; clients only get a meaningful status number.
            QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\n";
            if (!a.contentType.isEmpty())
                out += "Content-Type: " + a.contentType + "\r\n";
            out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body;
            socket->write(out);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    Responder m_responder;
    int m_requests = 0;
};

} // namespace vqtest
