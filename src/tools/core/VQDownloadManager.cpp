#include "VQDownloadManager.h"

#include "AppSettings.h"
#include "Clock.h"
#include "JsonText.h"
#include "Log.h"
#include "Services.h"
#include "Tips.h"
#include "VQDownloadManagerOperation.h"
#include "zrPersonalInfomation.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace {

constexpr int kTimeoutMs = 15000;
const QString kNotLoggedInTip = QStringLiteral("您还没有登录，请先登录！");
// The avatar comes as Base64 text of a picture: no text a screen cuts, so it is kept whole.
const QList<QByteArray> kPictureKeys{QByteArrayLiteral("imgCode")};

enum class FailureKind { TimedOut, NoConnection, Other };

QNetworkAccessManager *network()
{
    // One manager for the main thread, owned by the application so it goes before Qt does.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Redirects are never followed: a 307 would resend the body with the access token to
        // wherever the server points, and a 303 would turn the post into a get.
        manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return manager;
}

} // namespace

// --- Creation and the delegate ---

void VQDownloadManager::openConnectionAhead()
{
    const QUrl base(AppSettings::current().apiBaseURL);
    if (base.scheme() == QLatin1String("https"))
        network()->connectToHostEncrypted(base.host(), quint16(base.port(443)));
    else if (base.scheme() == QLatin1String("http"))
        network()->connectToHost(base.host(), quint16(base.port(80)));
}

VQDownloadManager::VQDownloadManager(bool isPrivate)
    : m_isPrivate(isPrivate)
{
}

VQDownloadManager::~VQDownloadManager()
{
    // A client that goes with requests still out (a private client whose page has gone) ends
    // them: nobody waits for their replies any more.
    for (QNetworkReply *reply : findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
}

VQDownloadManager *VQDownloadManager::sharedDownloadManager()
{
    static QMutex mutex;
    static VQDownloadManager *shared = nullptr;
    QMutexLocker lock(&mutex);
    if (!shared)
        shared = new VQDownloadManager(false); // lives for the rest of the process
    return shared;
}

VQDownloadManager *VQDownloadManager::newPrivateClient()
{
    return new VQDownloadManager(true);
}

void VQDownloadManager::setDelegate(VQDownloadManagerDelegate *delegate)
{
    const bool hadOne = m_delegate.get() != nullptr;
    disconnect(m_delegateGone);
    if (!m_delegate.set(delegate))
        qCWarning(lcApi) << "A delegate that is not a QObject cannot be tracked; ignored";
    // A delegate that goes (or is cleared) leaves the replies under way to nobody.
    if (QObject *object = m_delegate.object())
        m_delegateGone = connect(object, &QObject::destroyed, this, [this] { abandon(m_open); });
    else if (hadOne)
        abandon(m_open);
}

VQDownloadManagerDelegate *VQDownloadManager::delegate() const
{
    return m_delegate.get();
}

void VQDownloadManager::abandon(const QSet<quint64> &requestIds)
{
    bool more = false;
    for (quint64 id : requestIds) {
        if (m_open.contains(id) && !m_unwaited.contains(id)) {
            m_unwaited.insert(id);
            more = true;
        }
    }
    if (more && m_unwaited.size() == m_open.size())
        platform::Tips::endLoading();
}

namespace {

// What arrived of a reply; the first piece makes room for the length the reply announces.
void readArrived(QNetworkReply *reply, JsonStringBound &received, bool &first)
{
    if (first) {
        first = false;
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known)
            received.reserve(length);
    }
    received.read(*reply);
}

} // namespace

// --- The shared send path ---

bool VQDownloadManager::send(const Operation &op, QJsonObject body, Body kind, const QString &context)
{
    if (op.memberOnly) {
        const QString token = zrPersonalInfomation::sharedPersonalInfomation()->accessToken;
        if (token.isEmpty()) {
            platform::Tips::show(kNotLoggedInTip);
            operationDone();
            return false;
        }
        body.insert(QStringLiteral("accessToken"), token);
    }

    // Parsing the address was a fifth of what the client adds to a small request: once per operation.
    const QString &base = AppSettings::current().apiBaseURL;
    if (base != m_urlsBase) {
        m_urls.clear();
        m_urlsBase = base;
    }
    auto known = m_urls.constFind(op.path);
    if (known == m_urls.constEnd())
        known = m_urls.insert(op.path, QUrl(base + QStringLiteral("/tq.intg.vq.app/") + QLatin1String(op.path)));
    QNetworkRequest request(*known);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = nullptr;
    if (kind == Body::None) {
        reply = network()->post(request, QByteArray());
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const QByteArray data = kind == Body::EmptyObject
            ? QByteArrayLiteral("{}")
            : QJsonDocument(body).toJson(QJsonDocument::Compact);
        reply = network()->post(request, data);
    }
    reply->setParent(this); // ends with this client at the latest
    const quint64 requestId = ++m_lastRequestId;
    m_open.insert(requestId);
    if (!m_delegate)
        m_unwaited.insert(requestId); // sent with nobody to answer

    // The time-out runs on the platform clock so that tests can move it.
    auto timedOut = std::make_shared<bool>(false);
    auto *timer = new platform::Timer(reply);
    timer->setSingleShot(true);
    connect(timer, &platform::Timer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    timer->start(kTimeoutMs);

    // The body is read as it arrives, its long strings cut on the way (see boundJsonStrings):
    // megabytes of text are never held or parsed whole. A request for a page keeps at most that
    // page of the reply's lists: records past it are never parsed.
    const qint64 pageSize = kind == Body::Object ? jsonInt(body.value(QStringLiteral("pageSize")), 0) : 0;
    const qint64 listLimit = pageSize > 0 ? pageSize : op.listLimit;
    auto received = std::make_shared<JsonStringBound>(kReplyStringLimit, kPictureKeys, qMax<qint64>(0, listLimit));
    auto first = std::make_shared<bool>(true);
    connect(reply, &QNetworkReply::readyRead, reply, [reply, received, first] { readArrived(reply, *received, *first); });

    const Operation *opPtr = &op;
    connect(reply, &QNetworkReply::finished, this, [this, reply, opPtr, context, timedOut, requestId, received, first] {
        reply->deleteLater();
        m_open.remove(requestId);
        m_unwaited.remove(requestId);
        readArrived(reply, *received, *first);
        // The callback may start the next request on this client; the number it answers is kept.
        const quint64 outer = m_currentRequestId;
        m_currentRequestId = requestId;
        handleFinished(reply, *opPtr, context, *timedOut, *received);
        m_currentRequestId = outer;
        Q_EMIT requestEnded(requestId);
        operationDone();
    });
    return true;
}

void VQDownloadManager::handleFinished(QNetworkReply *reply, const Operation &op, const QString &context,
                                       bool timedOut, JsonStringBound &received)
{
    FailureKind kind = FailureKind::Other;
    QString error;
    QJsonObject object;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut || reply->error() == QNetworkReply::TimeoutError) {
        kind = FailureKind::TimedOut;
        error = QStringLiteral("the request timed out");
    } else if (reply->error() == QNetworkReply::ConnectionRefusedError
               || reply->error() == QNetworkReply::HostNotFoundError
               || reply->error() == QNetworkReply::NetworkSessionFailedError
               || reply->error() == QNetworkReply::TemporaryNetworkFailureError) {
        kind = FailureKind::NoConnection;
        error = reply->errorString();
    } else if (status >= 300 && status <= 399) {
        // Not followed (see network()); where it pointed is not logged either.
        error = QStringLiteral("HTTP status %1 (redirect not followed)").arg(status);
    } else if (status < 200 || status > 299) {
        error = QStringLiteral("HTTP status %1 %2").arg(status).arg(reply->errorString());
    } else if (reply->error() != QNetworkReply::NoError) {
        error = reply->errorString();
    } else {
        const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        const QString mediaType = contentType.section(u';', 0, 0).trimmed();
        if (mediaType.compare(QLatin1String("application/json"), Qt::CaseInsensitive) != 0) {
            error = QStringLiteral("unacceptable content type \"%1\"").arg(contentType);
        } else {
            QJsonParseError parseError;
            const QJsonDocument doc = QJsonDocument::fromJson(received.finish(), &parseError);
            if (parseError.error != QJsonParseError::NoError)
                error = QStringLiteral("invalid JSON: %1").arg(parseError.errorString());
            else if (!doc.isObject())
                error = QStringLiteral("the reply is not a JSON object");
            else
                object = doc.object();
        }
    }

    if (!error.isNull()) {
        qCDebug(lcApi).noquote() << QStringLiteral("Error: %1 (%2)").arg(error, QLatin1String(op.path));
        if (op.onFailure == VQOnFailure::FoundListFailure) {
            if (VQDownloadManagerDelegate *d = delegate())
                d->selectedFoundListFailure();
            return;
        }
        switch (kind) {
        case FailureKind::TimedOut:
            platform::Tips::show(QStringLiteral("响应超时，请重试"));
            break;
        case FailureKind::NoConnection:
            platform::Tips::show(QStringLiteral("网络请求失败，请检查网络设置"));
            break;
        case FailureKind::Other:
            platform::Tips::show(QStringLiteral("网络错误，请重试"));
            break;
        }
        return;
    }
    deliver(op, object, context);
}

void VQDownloadManager::deliver(const Operation &op, const QJsonObject &reply, const QString &context)
{
    // Replies are logged masked; request bodies never are.
    qCDebug(lcApi).noquote() << QLatin1String(op.path) << platform::jsonLogPreview(reply);

    if (op.after == VQAfterReply::Login) {
        platform::Analytics::instance().event(QStringLiteral("loginSuccess"));
        if (jsonInt(reply.value(QStringLiteral("resultCode")), -1) == 200)
            platform::PushService::instance().setAlias(context);
    } else if (op.after == VQAfterReply::Logout) {
        platform::PushService::instance().setAlias(QString());
    }

    // Whoever is the delegate now gets the reply (the routing rule).
    VQDownloadManagerDelegate *d = delegate();
    if (!d)
        return;
    if (op.callback)
        (d->*op.callback)(reply);
    else
        d->selectAirportInfomationDelagate(reply, context);
}

void VQDownloadManager::operationDone()
{
    if (m_isPrivate && m_open.isEmpty())
        deleteLater();
}
