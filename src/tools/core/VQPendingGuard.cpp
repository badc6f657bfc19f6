/*
 * Tracks the ids of requests a screen sent through the client. send records the ids the client's
 * counter advanced by, and the client's requestEnded signal removes them. When the set empties,
 * ended is emitted. The destructor abandons any ids still waiting.
 */
#include "VQPendingGuard.h"

#include "VQDownloadManager.h"

VQPendingGuard::VQPendingGuard(QObject *owner, VQDownloadManager *client)
    : QObject(owner)
    , m_client(client ? client : VQDownloadManager::sharedDownloadManager())
{
    connect(m_client.data(), &VQDownloadManager::requestEnded, this, &VQPendingGuard::requestEnded);
}

VQPendingGuard::~VQPendingGuard()
{
    if (m_client && !m_waiting.isEmpty())
        m_client->abandon(m_waiting);
}

bool VQPendingGuard::send(VQDownloadManagerDelegate *receiver,
                          const std::function<void(VQDownloadManager &)> &request)
{
    // Refused while waiting, unless called inside the callback for one of this guard's own
    // requests.
    if (!m_client || (isPending() && !isAnswering()))
        return false;
    const quint64 before = m_client->lastRequestId();
    if (receiver)
        m_client->setDelegate(receiver);
    request(*m_client);
    const quint64 after = m_client->lastRequestId();
    // With before 41 and after 43, ids 42 and 43 are recorded.
    if (after == before)
        return false;
    // The client numbers its requests one by one as they go out: all since "before" are ours.
    for (quint64 id = before + 1; id <= after; ++id)
        m_waiting.insert(id);
    return true;
}

bool VQPendingGuard::isAnswering() const
{
    return m_client && m_waiting.contains(m_client->currentRequestId());
}

void VQPendingGuard::requestEnded(quint64 requestId)
{
    // Ids of other senders are ignored; ended fires only when the last of several recorded ids
    // ends.
    if (!m_waiting.remove(requestId))
        return;
    if (m_waiting.isEmpty())
        Q_EMIT ended();
}
