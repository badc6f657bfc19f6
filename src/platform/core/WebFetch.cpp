/*
 * Fetches with a GET and follows redirects itself, one reply per hop, checking every target
 * against the address rule and the redirect limit. hopStarted announces each reply, and finished
 * reports the last one with success only for a 2xx answer without error. Afterwards the object
 * deletes itself, and the reply goes with it.
 */
#include "WebFetch.h"

#include "Log.h"
#include "WebAddress.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace platform {

WebFetch::WebFetch(QNetworkAccessManager *net, const QNetworkRequest &request, int maxRedirects)
    : QObject(net)
    , m_net(net)
    , m_request(request)
    , m_redirectsLeft(maxRedirects)
{
    // Qt must not follow redirects itself, so that each target is checked here.
    m_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
}

void WebFetch::start()
{
    send(m_request.url());
}

void WebFetch::abort()
{
    if (m_reply)
        m_reply->abort();
}

void WebFetch::send(const QUrl &url)
{
    m_request.setUrl(url);
    m_reply = m_net->get(m_request);
    // The reply becomes a child of this object, so it is deleted together with it.
    m_reply->setParent(this);
    connect(m_reply, &QNetworkReply::finished, this, &WebFetch::hopFinished);
    Q_EMIT hopStarted(m_reply);
}

void WebFetch::hopFinished()
{
    QNetworkReply *reply = m_reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (reply->error() == QNetworkReply::NoError && redirect) {
        // An empty or over-long Location would resolve to the hop's own address.
        const QUrl location = webAddress(QString::fromUtf8(reply->rawHeader("Location")));
        // A relative Location is resolved against the address of the hop that sent it.
        const QUrl target = location.isEmpty() ? QUrl() : reply->url().resolved(location);
        // With maxRedirects 2, a third redirect is not followed: that 3xx reply is reported as a
        // failure.
        if (m_redirectsLeft > 0 && isFetchableWebAddress(target)) {
            --m_redirectsLeft;
            // Only the intermediate reply is deleted; the receivers of hopStarted must not keep
            // it.
            reply->deleteLater();
            send(target);
            return;
        }
        qCDebug(lcPlatform) << "redirect not followed from" << reply->url().host()
                            << (m_redirectsLeft > 0 ? "off the address rule" : "past the count");
    }
    m_reply = nullptr;
    // Success needs both no network error and a status from 200 to 299.
    Q_EMIT finished(reply, reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299);
    // The reply is a child of this object, so receivers must finish with it inside their slot.
    deleteLater();
}

} // namespace platform
