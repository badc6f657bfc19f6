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
