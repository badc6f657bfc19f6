#pragma once

#include <QNetworkRequest>
#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// A GET that follows redirects itself, one request per hop. Qt's own following (Qt 6.4)
// sends the request after a followed redirect several times over a connection the server
// keeps alive, and ends the reply empty. A 301, 302, 303, 307 or 308 is followed to its
// Location, resolved against the address of that hop, while the count allows one more and
// the address passes isFetchableWebAddress; any other redirect ends the fetch as failed.
// Every hop sends the first request's headers and attributes. The fetch is a child of the
// access manager and deletes itself, with its replies, once it has finished.
class WebFetch final : public QObject
{
    Q_OBJECT
public:
    WebFetch(QNetworkAccessManager *net, const QNetworkRequest &request, int maxRedirects);
    // Sends the first request; connect to the signals before.
    void start();
    // Ends the hop under way: finished follows with ok false.
    void abort();

Q_SIGNALS:
    // Each request as it is sent, the first one included: for watching a hop's bytes.
    void hopStarted(QNetworkReply *reply);
    // Once, with the last hop's reply: ok for a 2xx answer that arrived whole.
    void finished(QNetworkReply *reply, bool ok);

private:
    void send(const QUrl &url);
    void hopFinished();

    QNetworkAccessManager *m_net;
    QNetworkRequest m_request;
    QNetworkReply *m_reply = nullptr;
    int m_redirectsLeft;
};

} // namespace platform
