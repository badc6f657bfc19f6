#include "VQHomeRequest.h"

#include "VQDownloadManager.h"

VQHomeRequest::VQHomeRequest(QObject *owner, Handler handler)
    : QObject(owner)
    , m_handler(std::move(handler))
{
    setObjectName(QStringLiteral("homeRequest"));
}

VQDownloadManager *VQHomeRequest::start(QObject *owner, Handler handler)
{
    auto *relay = new VQHomeRequest(owner, std::move(handler));
    VQDownloadManager *client = VQDownloadManager::newPrivateClient();
    // The client goes with the relay at the latest, so a request still in flight when the page
    // goes (nothing times it out once the page is gone) leaves nothing behind.
    client->setParent(relay);
    client->setDelegate(relay);
    // A request that ends without a reply (a network failure) ends the relay too.
    connect(client, &QObject::destroyed, relay, &QObject::deleteLater);
    return client;
}

void VQHomeRequest::deliver(const QJsonObject &reply)
{
    const Handler handler = std::move(m_handler);
    m_handler = nullptr;
    deleteLater();
    if (handler)
        handler(reply);
}
