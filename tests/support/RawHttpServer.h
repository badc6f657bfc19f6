#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>

#include <functional>

namespace vqtest {

// A bare HTTP server on 127.0.0.1 for what the scripted operator server does not serve:
// fixed files by path (pictures, web pages), or any status, content type and bytes from a
// responder. Runs on the caller's event loop; counts requests. Its own answers close their
// connection; a raw answer closes it only as a real server would (see serveRaw).
class RawHttpServer final : public QObject
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType = QByteArrayLiteral("application/json"); // empty: no Content-Type header
        QByteArray body;
    };
    using Responder = std::function<Answer(const QByteArray &requestBody)>;

    // Serves the files given to serve(); any other path answers 404.
    RawHttpServer();
    // Answers every request with what the responder returns.
    explicit RawHttpServer(Responder responder);

    QString baseUrl() const; // "http://127.0.0.1:PORT"
    // baseUrl() + "/" + path; path may carry its leading slash and a query.
    QString url(const QString &path) const;

    // path with or without its leading slash, without a query.
    void serve(const QString &path, const QByteArray &bytes, const QByteArray &contentType = QByteArrayLiteral("image/png"));
    // Answers that path with these bytes as they stand: status line, headers and body (a
    // redirect, a body without Content-Length that ends with the connection). The connection
    // stays open for further requests unless the answer says "Connection: close" or has no
    // Content-Length.
    void serveRaw(const QString &path, const QByteArray &response);
    // Requests for that path (whatever their query), and for any path.
    int count(const QString &path) const;
    int requestCount() const { return m_requests; }
    // Forgets the files and the counts.
    void clear();

private:
    void accept(QTcpSocket *socket);
    Answer answer(const QByteArray &path, const QByteArray &body);

    QTcpServer m_server;
    Responder m_responder;
    QHash<QString, Answer> m_files;
    QHash<QString, QByteArray> m_raw;
    QHash<QString, int> m_counts;
    int m_requests = 0;
};

} // namespace vqtest
