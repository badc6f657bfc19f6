#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>

namespace vqtest {

// One request as it reached the server.
struct RecordedRequest {
    QString path;        // "member/login" under the API prefix, else the raw URL path
    QString contentType;
    QByteArray body;
    QJsonObject json;    // the body when it was an application/json object
    bool hasBody = false;
};

enum class Failure {
    Hold,             // never answers until release()/destruction: time-outs and out-of-order replies
    Html404,
    Html500,
    Status500Json,
    InvalidJson,
    WrongContentType, // valid JSON sent as text/plain
    Close,            // drop the connection without an answer
    Redirect,         // the redirect set with redirect()
};

// A scripted operator server on 127.0.0.1 and a free port, for tests. Every request is
// recorded; each path answers from its script: one-shot entries first, then the standing
// reply or failure; unscripted paths answer 404 with a small HTML page. A reply is
// serialised once, when it is scripted, and sent from shared bytes: a reply of megabytes
// costs no work per request.
// Thread-safe: the listener runs on threads of its own.
class StandInServer final {
public:
    StandInServer();
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    QString baseUrl() const; // "http://127.0.0.1:PORT"
    int port() const;

    // path is module/action, as "member/login"; the "/tq.intg.vq.app/" prefix is implied.
    // reply() sets the standing reply and ends a standing failure; fail() sets a standing
    // failure and keeps the standing reply, which release() and WrongContentType then send.
    void reply(const QString& path, const QJsonObject& body);
    void replyOk(const QString& path, const QJsonValue& result);          // {resultCode:200, errorMsg:null, result}
    void replyError(const QString& path, int resultCode, const QJsonValue& errorMsg);
    void replyOnce(const QString& path, const QJsonObject& body);         // queued, used before the standing script
    void fail(const QString& path, Failure f);
    // Note: Qt resends a request whose fresh connection closes before any answer, so a one-shot
    // Close is usually hidden by the retry; use fail(path, Failure::Close) to test lost connections.
    void failOnce(const QString& path, Failure f);
    // Answers path with an HTTP redirect (status 301, 302, 303, 307 or 308) to location, as a
    // standing failure of kind Redirect.
    void redirect(const QString& path, int status, const QString& location);

    // Answers held requests on path in arrival order, each written before the next is let go.
    void release(const QString& path);
    void releaseOne(const QString& path, const QJsonObject& body); // the oldest held request
    // Answers the oldest held request on path whose JSON body has key equal to value; false
    // when none is held. Replies to requests sent side by side can then be let go in a chosen order.
    bool releaseWhere(const QString& path, const QString& key, const QJsonValue& value, const QJsonObject& body);
    int heldCount(const QString& path) const;
    int heldCount() const; // on every path

    QList<RecordedRequest> requests(const QString& path = {}) const;
    int count(const QString& path) const;
    RecordedRequest last(const QString& path) const;
    // Keeps the caller's event loop running while it waits, so Qt clients make progress.
    bool waitForRequests(const QString& path, int n, int timeoutMs = 3000) const;
    // Same, for held requests.
    bool waitForHeld(const QString& path, int n, int timeoutMs = 3000) const;

    void clear();

    static QString apiPrefix(); // "/tq.intg.vq.app/"
    static QJsonObject envelope(int resultCode, const QJsonValue& errorMsg, const QJsonValue& result);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace vqtest
