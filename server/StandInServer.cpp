/*
 * Runs an HTTP server on a loopback port in its own thread and answers each POST or GET from a
 * per-path script that tests set from their own thread. Each request is recorded first. It is then
 * answered by the next one-shot step, else the standing failure, else the standing body, else an
 * HTML 404. A Hold step parks the worker until a release call supplies an answer, or until
 * destruction cuts the connection. One mutex guards scripts, records and held entries. One
 * condition variable wakes both parked workers and tests waiting while their event loop runs.
 */
#include "StandInServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace vqtest {

namespace {

// Paths under this prefix are recorded and scripted without it; other paths are kept whole.
constexpr auto kPrefix = "/tq.intg.vq.app/";
constexpr auto kJsonType = "application/json; charset=utf-8";
constexpr auto kHtmlType = "text/html; charset=utf-8";

// A reply as sent: serialised once, when it is scripted, and shared by every answer that
// sends it, so a reply of megabytes costs no work per request.
using Bytes = std::shared_ptr<const QByteArray>;

// What a request is answered with: a JSON reply, or a failure (Hold only as a script step).
// The body also serves the failure that sends valid JSON under the wrong content type.
struct Outcome {
    // When false, body is sent as a 200 JSON reply and failure is not looked at.
    bool isFailure = false;
    Failure failure = Failure::Html404;
    Bytes body;
};
using Step = Outcome;

struct Held {
    QJsonObject request; // the request's JSON body, to pick it out among others held
    // Set by a release call. The worker parked in handle wakes on it and sends this.
    std::optional<Outcome> answer;
    bool abandoned = false; // the server is going away
    bool finished = false;  // the reply has been written (or the attempt failed)
};

struct Script {
    Bytes standingBody; // none when null
    // Checked before standingBody, so a standing failure wins over a standing reply until reply()
    // clears it.
    std::optional<Failure> standingFailure;
    int redirectStatus = 302;
    // Read only for a Redirect failure. reply() leaves them as they are.
    std::string redirectLocation;
    std::deque<Step> once;
    // Parked requests, oldest first. releaseOne takes from the front.
    std::deque<std::shared_ptr<Held>> held;
};

QString toPath(const std::string& urlPath)
{
    const QString p = QString::fromUtf8(urlPath.data(), qsizetype(urlPath.size()));
    const QString prefix = QString::fromLatin1(kPrefix);
    // For example, "/tq.intg.vq.app/user/login" becomes "user/login", while "/other" stays
    // "/other".
    return p.startsWith(prefix) ? p.mid(prefix.size()) : p;
}

std::string htmlPage(int status, const char* title)
{
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + std::to_string(status)
        + " " + title + "</title></head><body><h1>" + std::to_string(status) + " " + title
        + "</h1></body></html>";
}

Bytes serialised(const QJsonObject& o)
{
    return std::make_shared<const QByteArray>(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

Bytes serialised(const std::string& text)
{
    return std::make_shared<const QByteArray>(text.data(), qsizetype(text.size()));
}

// Shuts down the accepted socket that carries this request, so the client sees the
// connection end without any answer. The fd itself stays with the HTTP library.
void dropConnection(const httplib::Request& req)
{
    // Finds the socket by scanning this process's open descriptors under Linux's /proc/self/fd and
    // matching both ports of the request.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return;
    while (dirent* e = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        // Skips "." and "..", and any name that is not all digits.
        if (end == e->d_name || *end != '\0')
            continue;
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t len = sizeof(local);
        // Only IPv4 sockets get past here. Other descriptors fail this call or getpeername.
        if (::getsockname(int(fd), reinterpret_cast<sockaddr*>(&local), &len) != 0 || local.sin_family != AF_INET)
            continue;
        len = sizeof(peer);
        if (::getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &len) != 0)
            continue;
        // Both ports must match the request's, so another connection to the same server, with a
        // different remote port, is passed over.
        if (ntohs(local.sin_port) == req.local_port && ntohs(peer.sin_port) == req.remote_port) {
            ::shutdown(int(fd), SHUT_RDWR);
            break;
        }
    }
    ::closedir(dir);
}

} // namespace

// Everything behind d. The mutex guards scripts, recorded, stopping and every Held. http, listener
// and port are set up by the constructor.
struct StandInServer::State {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    QHash<QString, Script> scripts;
    QList<RecordedRequest> recorded;
    // Set once by the destructor. Parked workers check it and stop waiting.
    bool stopping = false;

    httplib::Server http;
    std::thread listener;
    // Set when the listen loop returns, so the constructor's wait also ends if listening fails at
    // once.
    std::atomic<bool> listenerDone{false};
    int port = 0;

    // Must be called with the mutex held. Hold steps are returned as failures of kind Hold.
    Step nextStep(const QString& path)
    {
        // An unknown path is a 404. Otherwise one-shot steps come first, then the standing
        // failure, then the standing body, then a 404 for a script with none of these.
        auto it = scripts.find(path);
        if (it == scripts.end())
            return Step{true, Failure::Html404, {}};
        if (!it->once.empty()) {
            Step s = it->once.front();
            it->once.pop_front();
            return s;
        }
        if (it->standingFailure)
            return Step{true, *it->standingFailure, {}};
        if (it->standingBody)
            return Step{false, Failure::Html404, it->standingBody};
        return Step{true, Failure::Html404, {}};
    }

    // Mutex held.
    Outcome failureOutcome(const QString& path, Failure f) const
    {
        // A failure carries the standing body if there is one, else a 200 envelope with a null
        // result built once. Of the failures, WrongContentType sends it.
        static const Bytes nullReply = serialised(envelope(200, QJsonValue::Null, QJsonValue::Null));
        const auto it = scripts.constFind(path);
        return Outcome{true, f, it != scripts.cend() && it->standingBody ? it->standingBody : nullReply};
    }

    // The answer for held requests at release time. Mutex held.
    Outcome standingOutcome(const QString& path) const
    {
        const auto it = scripts.constFind(path);
        if (it == scripts.cend())
            return Outcome{true, Failure::Html404, {}};
        // A standing Hold is not repeated at release. The held requests get the standing body
        // instead, or a 404 if there is none.
        if (it->standingFailure && *it->standingFailure != Failure::Hold)
            return failureOutcome(path, *it->standingFailure);
        if (it->standingBody)
            return Outcome{false, Failure::Html404, it->standingBody};
        return Outcome{true, Failure::Html404, {}};
    }

    void handle(const httplib::Request& req, httplib::Response& res)
    {
        RecordedRequest rec;
        rec.path = toPath(req.path);
        rec.contentType = QString::fromStdString(req.get_header_value("Content-Type"));
        rec.body = QByteArray(req.body.data(), qsizetype(req.body.size()));
        rec.hasBody = !req.body.empty();
        // JSON is parsed only under a JSON content type, matched case-insensitively. A malformed
        // or non-object body leaves rec.json empty.
        if (rec.contentType.startsWith(QLatin1String("application/json"), Qt::CaseInsensitive)) {
            QJsonParseError err{};
            const QJsonDocument doc = QJsonDocument::fromJson(rec.body, &err);
            if (err.error == QJsonParseError::NoError && doc.isObject())
                rec.json = doc.object();
        }

        std::unique_lock lock(mutex);
        // Recorded before the step is chosen, so waitForRequests counts requests that end up held
        // or failed too.
        recorded.append(rec);
        changed.notify_all();
        const Step step = nextStep(rec.path);
        if (!step.isFailure || step.failure != Failure::Hold) {
            const Outcome outcome = step.isFailure ? failureOutcome(rec.path, step.failure) : step;
            // The lock is dropped before writing, so a slow client does not block other workers or
            // the test thread.
            lock.unlock();
            answer(req, res, outcome, nullptr);
            return;
        }

        auto held = std::make_shared<Held>();
        held->request = rec.json;
        scripts[rec.path].held.push_back(held);
        // Wakes waitForHeld.
        changed.notify_all();
        // A request that arrives while the server is going away must not hold up its shutdown.
        changed.wait(lock, [&] { return held->answer.has_value() || held->abandoned || stopping; });
        // With no answer, the entry was abandoned or the server is stopping, so the connection is
        // cut instead of answered.
        if (!held->answer) {
            held->finished = true;
            lock.unlock();
            dropConnection(req);
            return;
        }
        const Outcome outcome = *held->answer;
        lock.unlock();
        answer(req, res, outcome, held);
    }

    // Writes the outcome into the response, from shared bytes without a copy. For a held
    // request, `held` is marked finished once the library has written (or failed to write) the
    // reply, which lets release() keep order.
    void answer(const httplib::Request& req, httplib::Response& res, const Outcome& outcome,
                const std::shared_ptr<Held>& held)
    {
        // Fixed bodies are built on first use and shared by every later answer.
        static const Bytes notFound = serialised(htmlPage(404, "Not Found"));
        static const Bytes serverError = serialised(htmlPage(500, "Internal Server Error"));
        static const Bytes errorReply = serialised(envelope(500, QStringLiteral("服务器内部错误"), QJsonValue::Null));
        // A JSON prefix that stops after "result":, so the client's parse fails.
        static const Bytes cutReply = serialised(std::string("{\"resultCode\":200,\"errorMsg\":null,\"result\":"));
        Bytes body = outcome.body;
        const char* type = kJsonType;
        if (!outcome.isFailure) {
            res.status = 200;
        } else {
            switch (outcome.failure) {
            case Failure::Hold:
            case Failure::Html404:
                res.status = 404;
                body = notFound;
                type = kHtmlType;
                break;
            case Failure::Html500:
                res.status = 500;
                body = serverError;
                type = kHtmlType;
                break;
            case Failure::Status500Json:
                res.status = 500;
                body = errorReply;
                break;
            case Failure::InvalidJson:
                res.status = 200;
                body = cutReply;
                break;
            // Keeps outcome.body, which is the standing reply or the null envelope from
            // failureOutcome, and only changes its type.
            case Failure::WrongContentType:
                res.status = 200;
                type = "text/plain; charset=utf-8";
                break;
            case Failure::Redirect: {
                // answer always runs with the mutex released in handle, so this lock does not
                // self-deadlock.
                std::lock_guard lock(mutex);
                const auto it = scripts.constFind(toPath(req.path));
                res.status = it != scripts.cend() ? it->redirectStatus : 302;
                res.set_header("Location", it != scripts.cend() ? it->redirectLocation : std::string("/"));
                // For example, a script with status 301 gets a page titled "301 Moved".
                body = serialised(htmlPage(res.status, "Moved"));
                type = kHtmlType;
                break;
            }
            case Failure::Close:
                // No content provider runs for Close, so the held entry is marked finished here
                // before the cut.
                if (held)
                    markFinished(held);
                dropConnection(req);
                return;
            }
        }
        httplib::ContentProviderResourceReleaser done;
        if (held)
            done = [this, held](bool) { markFinished(held); };
        res.set_content_provider(
            size_t(body->size()), type,
            [body](size_t offset, size_t length, httplib::DataSink& sink) {
                return sink.write(body->constData() + offset, length);
            },
            std::move(done));
    }

    void markFinished(const std::shared_ptr<Held>& held)
    {
        std::lock_guard lock(mutex);
        held->finished = true;
        changed.notify_all();
    }
};

StandInServer::StandInServer()
    : d(std::make_unique<State>())
{
    // A client that goes away must not kill the test process through a write.
    std::signal(SIGPIPE, SIG_IGN);

    auto& http = d->http;
    // Held requests each occupy a worker; leave room for a client's parallel connections.
    http.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // One request per connection: no idle keep-alive connection can delay shutdown.
    http.set_keep_alive_max_count(1);
    // A one-second idle limit and two-second read and write limits bound how long a stalled client
    // keeps a worker.
    http.set_keep_alive_timeout(1);
    http.set_read_timeout(2, 0);
    http.set_write_timeout(2, 0);
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->handle(req, res); };
    // One handler for every path and both methods. Routing happens through the script lookup.
    http.Post(".*", handler);
    http.Get(".*", handler);

    // Returns the chosen port on loopback. A non-positive result aborts the process through
    // qFatal.
    d->port = http.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        qFatal("StandInServer: cannot bind 127.0.0.1");
    d->listener = std::thread([this] {
        d->http.listen_after_bind();
        d->listenerDone = true;
    });
    // stop() only works once the loop runs; wait for it so a quick destruction cannot hang.
    while (!d->http.is_running() && !d->listenerDone)
        std::this_thread::yield();
}

StandInServer::~StandInServer()
{
    {
        // Every parked request is abandoned under the mutex before stop(), so workers blocked in
        // handle wake and return.
        std::lock_guard lock(d->mutex);
        d->stopping = true;
        for (auto& script : d->scripts) {
            for (auto& held : script.held)
                held->abandoned = true;
            script.held.clear();
        }
        d->changed.notify_all();
    }
    d->http.stop();
    if (d->listener.joinable())
        d->listener.join();
}

QString StandInServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

int StandInServer::port() const
{
    return d->port;
}

QString StandInServer::apiPrefix()
{
    return QString::fromLatin1(kPrefix);
}

// The shape of every scripted JSON reply: resultCode, errorMsg and result.
QJsonObject StandInServer::envelope(int resultCode, const QJsonValue& errorMsg, const QJsonValue& result)
{
    return QJsonObject{{QStringLiteral("resultCode"), resultCode},
                       {QStringLiteral("errorMsg"), errorMsg},
                       {QStringLiteral("result"), result}};
}

void StandInServer::reply(const QString& path, const QJsonObject& body)
{
    // Serialised before the lock is taken, keeping the time under the mutex short.
    Bytes bytes = serialised(body);
    std::lock_guard lock(d->mutex);
    Script& s = d->scripts[path];
    // Replaces the standing body and clears any standing failure, so it undoes fail() or
    // redirect(). Queued one-shot steps still come first.
    s.standingBody = std::move(bytes);
    s.standingFailure.reset();
}

void StandInServer::replyOk(const QString& path, const QJsonValue& result)
{
    reply(path, envelope(200, QJsonValue::Null, result));
}

void StandInServer::replyError(const QString& path, int resultCode, const QJsonValue& errorMsg)
{
    reply(path, envelope(resultCode, errorMsg, QJsonValue::Null));
}

void StandInServer::replyOnce(const QString& path, const QJsonObject& body)
{
    Bytes bytes = serialised(body);
    std::lock_guard lock(d->mutex);
    // Queued behind earlier one-shot steps, and each request consumes one.
    d->scripts[path].once.push_back(Step{false, Failure::Html404, std::move(bytes)});
}

void StandInServer::fail(const QString& path, Failure f)
{
    std::lock_guard lock(d->mutex);
    // The standing body stays, so WrongContentType can still send it.
    d->scripts[path].standingFailure = f;
}

void StandInServer::failOnce(const QString& path, Failure f)
{
    std::lock_guard lock(d->mutex);
    // A Hold queued here parks just one request.
    d->scripts[path].once.push_back(Step{true, f, {}});
}

void StandInServer::redirect(const QString& path, int status, const QString& location)
{
    std::lock_guard lock(d->mutex);
    Script& s = d->scripts[path];
    // Redirect is a standing failure, so it wins over a standing body until reply() or clear().
    s.standingFailure = Failure::Redirect;
    s.redirectStatus = status;
    s.redirectLocation = location.toStdString();
}

void StandInServer::release(const QString& path)
{
    std::unique_lock lock(d->mutex);
    auto it = d->scripts.find(path);
    if (it == d->scripts.end())
        return;
    // Every request held on the path gets the same answer, computed once from the standing script.
    const Outcome outcome = d->standingOutcome(path);
    std::deque<std::shared_ptr<Held>> held;
    // Swapped out under the lock, so requests held after this point wait for a later release.
    held.swap(it->held);
    // One at a time, each written before the next is let go. A client reading several
    // connections may still take them in either order; tests that need an order use releaseOne.
    for (const auto& h : held) {
        h->answer = outcome;
        d->changed.notify_all();
        // wait_for releases the mutex so the worker can write. After one second it moves on even
        // if the entry is not finished.
        d->changed.wait_for(lock, std::chrono::seconds(1), [&] { return h->finished; });
    }
}

void StandInServer::releaseOne(const QString& path, const QJsonObject& body)
{
    Bytes bytes = serialised(body);
    std::unique_lock lock(d->mutex);
    auto it = d->scripts.find(path);
    // With nothing held this does nothing, and the serialised body is dropped.
    if (it == d->scripts.end() || it->held.empty())
        return;
    const std::shared_ptr<Held> h = it->held.front();
    it->held.pop_front();
    // The given body overrides the script for this one request only.
    h->answer = Outcome{false, Failure::Html404, std::move(bytes)};
    d->changed.notify_all();
    d->changed.wait_for(lock, std::chrono::seconds(1), [&] { return h->finished; });
}

bool StandInServer::releaseWhere(const QString& path, const QString& key, const QJsonValue& value,
                                 const QJsonObject& body)
{
    Bytes bytes = serialised(body);
    std::unique_lock lock(d->mutex);
    auto it = d->scripts.find(path);
    if (it == d->scripts.end())
        return false;
    const auto match = std::find_if(it->held.begin(), it->held.end(),
                                    [&](const std::shared_ptr<Held>& h) { return h->request.value(key) == value; });
    if (match == it->held.end())
        return false;
    const std::shared_ptr<Held> h = *match;
    it->held.erase(match);
    h->answer = Outcome{false, Failure::Html404, std::move(bytes)};
    d->changed.notify_all();
    d->changed.wait_for(lock, std::chrono::seconds(1), [&] { return h->finished; });
    return true;
}

int StandInServer::heldCount(const QString& path) const
{
    std::lock_guard lock(d->mutex);
    const auto it = d->scripts.constFind(path);
    return it == d->scripts.cend() ? 0 : int(it->held.size());
}

int StandInServer::heldCount() const
{
    std::lock_guard lock(d->mutex);
    int n = 0;
    for (const auto& script : d->scripts)
        n += int(script.held.size());
    return n;
}

QList<RecordedRequest> StandInServer::requests(const QString& path) const
{
    std::lock_guard lock(d->mutex);
    // An empty path returns every recorded request in arrival order.
    if (path.isEmpty())
        return d->recorded;
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : d->recorded) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

int StandInServer::count(const QString& path) const
{
    std::lock_guard lock(d->mutex);
    int n = 0;
    for (const RecordedRequest& r : d->recorded) {
        if (r.path == path)
            ++n;
    }
    return n;
}

RecordedRequest StandInServer::last(const QString& path) const
{
    std::lock_guard lock(d->mutex);
    // Searches from the newest. Returns a default RecordedRequest when none matched.
    for (auto it = d->recorded.crbegin(); it != d->recorded.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    return {};
}

namespace {

// Polls `done` while letting the caller's event loop run, for at most timeoutMs.
template <typename Pred>
bool pollWhileProcessingEvents(std::mutex& mutex, std::condition_variable& changed, int timeoutMs, Pred done)
{
    QDeadlineTimer deadline(timeoutMs);
    // Each round sleeps at most 2 ms on the condition variable. It then runs the caller's event
    // loop for up to 5 ms with the mutex released, so a client on the same thread can send its
    // requests meanwhile.
    for (;;) {
        {
            std::unique_lock lock(mutex);
            if (done())
                return true;
            if (deadline.hasExpired())
                return false;
            changed.wait_for(lock, std::chrono::milliseconds(2));
            if (done())
                return true;
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::yield();
    }
}

} // namespace

bool StandInServer::waitForRequests(const QString& path, int n, int timeoutMs) const
{
    return pollWhileProcessingEvents(d->mutex, d->changed, timeoutMs, [&] {
        int c = 0;
        for (const RecordedRequest& r : d->recorded) {
            // An empty path counts requests to every path.
            if (path.isEmpty() || r.path == path)
                ++c;
        }
        return c >= n;
    });
}

bool StandInServer::waitForHeld(const QString& path, int n, int timeoutMs) const
{
    return pollWhileProcessingEvents(d->mutex, d->changed, timeoutMs, [&] {
        const auto it = d->scripts.constFind(path);
        // Released requests leave the deque, so this count can fall again.
        return it != d->scripts.cend() && int(it->held.size()) >= n;
    });
}

void StandInServer::clear()
{
    std::lock_guard lock(d->mutex);
    // Records and scripts are dropped, but a path with held requests keeps its entry so they can
    // still be released. They get a 404 unless a reply is scripted again.
    d->recorded.clear();
    for (auto it = d->scripts.begin(); it != d->scripts.end();) {
        if (it->held.empty()) {
            it = d->scripts.erase(it);
        } else {
            // Held requests stay held; only their script is forgotten.
            it->standingBody.reset();
            it->standingFailure.reset();
            it->once.clear();
            ++it;
        }
    }
}

} // namespace vqtest
