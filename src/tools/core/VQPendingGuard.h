#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class VQDownloadManager;
class VQDownloadManagerDelegate;

// "One request at a time" for a screen, a form or a gate: while its request waits, the
// screen ignores the taps that would send another one. The guard is taken when the request
// goes out and given back when the API client reports that the request ended: right after
// its reply reached the delegate's callback, or right after a network failure's tip, so a
// failure frees the screen as soon as its tip shows. Where replies go does not change.
//
//     m_guard = new VQPendingGuard(this);                 // a child of the screen
//     connect(m_guard, &VQPendingGuard::ended, this, [this] { ... });   // optional
//
//     void Form::tapSubmit() {
//         if (m_guard->isPending()) return;                 // a second tap while waiting
//         ... validate ...
//         m_guard->send(this, [&](VQDownloadManager &c) { c.addXiaoshikaWithContactName(...); });
//     }
//     void Form::addXiaoshikaDelegate(const QJsonObject &reply) {
//         if (!m_guard->isAnswering()) return;              // not the answer to this form's request
//         ...
//     }
class VQPendingGuard final : public QObject
{
    Q_OBJECT
public:
    // owner: the screen (parent of the guard). client: the client the requests go through;
    // nullptr means the shared client.
    explicit VQPendingGuard(QObject *owner, VQDownloadManager *client = nullptr);
    // A guard that goes while its request waits tells the client that nobody waits for that
    // answer any more: a loading display shown for it comes down (VQDownloadManager::abandon).
    ~VQPendingGuard() override;

    // Whether a request sent through this guard has not ended yet.
    bool isPending() const { return !m_waiting.isEmpty(); }

    // Unless a request is pending, makes receiver the client's delegate (when not nullptr)
    // and calls request with the client. Returns whether a request went out; a request the
    // client refused before sending (no access token) leaves the guard free. Inside the
    // callback of the guard's own reply the guard counts as free, so a screen may send its
    // next request from there.
    bool send(VQDownloadManagerDelegate *receiver, const std::function<void(VQDownloadManager &)> &request);

    // Inside a reply callback: true when the reply being delivered answers a request of this
    // guard (and not one that another screen or row sent before).
    bool isAnswering() const;

Q_SIGNALS:
    // The guard became free because its request ended: after its reply was delivered (or
    // dropped), or after its failure was shown. Comes after the callback, so a screen that
    // moved on in its callback can tell from its own state whether anything answered.
    void ended();

private:
    void requestEnded(quint64 requestId);

    QPointer<VQDownloadManager> m_client;
    QSet<quint64> m_waiting;
};
