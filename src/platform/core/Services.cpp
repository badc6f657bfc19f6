/*
 * Process-wide singletons that record what they are asked and keep the rest of the application
 * away from the phone's services. Each is a function-local static reached through instance() or
 * general(), so all callers share one object and its state until its reset(), where it has one.
 * The push service turns JSON files dropped into the inbox folder into notificationReceived
 * signals. The messaging app writes each message into the outbox folder and answers through
 * sendFinished on a later event-loop turn, asking the installed confirmer first when there is one.
 */
#include "Services.h"

#include "Clock.h"
#include "Log.h"
#include "Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileSystemWatcher>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrlQuery>

namespace platform {

Analytics &Analytics::instance()
{
    // Function-local static: built once on first call, and that first construction is thread-safe
    // by the language rules.
    static Analytics a;
    return a;
}

void Analytics::start(const QString &appKey, int reportPolicy)
{
    m_appKey = appKey;
    // Only the key is kept; the report policy is logged and nothing else.
    qCDebug(lcPlatform) << "analytics started, policy" << reportPolicy;
}

void Analytics::setAppVersion(const QString &version)
{
    m_version = version;
}

void Analytics::event(const QString &name)
{
    m_events.append(name);
    // The file is opened anew for every event; when it cannot be opened the event is still counted
    // in m_events but no line is written.
    QFile f(Paths::dataDir() + QStringLiteral("/analytics.jsonl"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        const QJsonObject line{{QStringLiteral("event"), name},
                               {QStringLiteral("time"), Clock::instance().now().toString(Qt::ISODate)},
                               {QStringLiteral("version"), m_version}};
        // Compact form plus a newline keeps exactly one JSON object per line.
        f.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    }
}

// Assigning a fresh object clears the key, version and event list together; the file on disk is
// left as it is.
void Analytics::reset()
{
    *this = Analytics();
}

PushService &PushService::instance()
{
    static PushService p;
    return p;
}

void PushService::registerForRemoteNotificationTypes(int types)
{
    qCDebug(lcPlatform) << "push: registered types" << types;
}

void PushService::startWithLaunchOptions(const QVariantMap &launchOptions)
{
    m_started = true;
    qCDebug(lcPlatform) << "push: started" << launchOptions.keys();
    // A second start creates no second watcher, but still marks the service started.
    if (m_inbox)
        return;
    const QString dir = inboxDir();
    // The folder is created first so that the watcher has an existing folder to watch.
    QDir().mkpath(dir);
    m_inbox = new QFileSystemWatcher({dir}, this);
    // The removals made by deliverInbox change the folder too and trigger another pass, which then
    // lists only the files still there.
    connect(m_inbox, &QFileSystemWatcher::directoryChanged, this, &PushService::deliverInbox);
    // What arrived while the application was closed comes once the caller has connected.
    QTimer::singleShot(0, this, &PushService::deliverInbox);
}

QString PushService::inboxDir()
{
    return Paths::dataDir() + QStringLiteral("/push");
}

void PushService::deliverInbox()
{
    // After reset() the watcher is gone, so a pass already queued or signalled delivers nothing.
    if (!m_inbox)
        return;
    const QDir dir(inboxDir());
    // Only whole files: a writer puts a file under another name first, then renames it.
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // At most 64 KiB is read; the rest of a longer file is never looked at.
        const QByteArray bytes = file.read(64 * 1024);
        file.close();
        // The file is removed before parsing, so one that does not parse is dropped as well and
        // never retried.
        file.remove();
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        if (!doc.isObject()) {
            qCWarning(lcPlatform) << "push stand-in: not a JSON object, dropped:" << name;
            continue;
        }
        qCInfo(lcPlatform) << "push stand-in: delivering" << name;
        // Emitted synchronously, so slots run inside this loop before the next file is read.
        handleRemoteNotification(doc.object().toVariantMap());
    }
}

void PushService::registerDeviceToken(const QByteArray &token)
{
    qCDebug(lcPlatform) << "push: device token of" << token.size() << "bytes";
}

void PushService::handleRemoteNotification(const QVariantMap &userInfo)
{
    Q_EMIT notificationReceived(userInfo);
}

void PushService::setAlias(const QString &alias)
{
    m_alias = alias;
    // The history keeps every call in order, repeats and empty aliases included.
    m_aliasHistory.append(alias);
}

void PushService::reset()
{
    // Deleting the watcher stops delivery; the next start creates a new one.
    delete m_inbox;
    m_inbox = nullptr;
    m_alias.clear();
    m_aliasHistory.clear();
    m_started = false;
    m_badge = 0;
}

MessagingApp &MessagingApp::instance()
{
    static MessagingApp m;
    return m;
}

void MessagingApp::registerApp(const QString &appId)
{
    m_appId = appId;
}

bool MessagingApp::deliver(QJsonObject message, const QByteArray &image, const QByteArray &thumb)
{
    // Without a confirmer the message is written at once.
    if (!m_confirmer)
        return write(std::move(message), image, thumb);
    Outgoing out;
    out.kind = message.value(QStringLiteral("kind")).toString();
    out.title = message.value(QStringLiteral("title")).toString();
    out.description = message.value(QStringLiteral("description")).toString();
    // The image wins over the thumbnail; sendWebPage passes its thumbnail as the image, so a web
    // page card shows that thumbnail.
    out.picture = image.isEmpty() ? thumb : image;
    // Any scene value other than Timeline (1) is treated as Session.
    out.scene = message.value(QStringLiteral("scene")).toInt() == Timeline ? Timeline : Session;
    // A newer message replaces one still waiting for its answer, which then counts for nothing.
    const quint64 asking = ++m_asking;
    // The answer callback holds its own copies of the message and pictures, so it may be called at
    // any later time.
    m_confirmer(out, [this, asking, message, image, thumb](bool send) {
        // With message 1 still shown and message 2 asked, m_asking is 2, so an answer for 1 is
        // ignored.
        if (asking != m_asking)
            return;
        // Cleared so that a second answer for the same message is ignored.
        m_asking = 0;
        if (send && write(message, image, thumb))
            return;
        // A cancel and a failed write both answer kUserCancel, and a result set by setNextResult
        // is not carried over to the next message.
        m_nextError = 0;
        // Queued, so the signal arrives after the confirmer's answer call has returned.
        QTimer::singleShot(0, this, [this] { Q_EMIT sendFinished(kUserCancel); });
    });
    // True here only means the message reached the confirmer; the outcome comes through
    // sendFinished.
    return true;
}

bool MessagingApp::write(QJsonObject message, const QByteArray &image, const QByteArray &thumb)
{
    static quint64 serial = 0; // never reset, so files of one clock instant stay apart
    // The name is milliseconds, a dash and the serial, such as "12345-7", so two writes in the
    // same millisecond still differ.
    const QString stamp = QString::number(Clock::instance().nowMs()) + QLatin1Char('-') + QString::number(++serial);
    const QString base = Paths::outboxDir() + QLatin1Char('/') + stamp;
    if (!image.isEmpty()) {
        QFile img(base + QStringLiteral(".jpg"));
        if (img.open(QIODevice::WriteOnly))
            img.write(image);
        message.insert(QStringLiteral("imageFile"), img.fileName());
        message.insert(QStringLiteral("imageBytes"), int(image.size()));
    }
    if (!thumb.isEmpty()) {
        QFile small(base + QStringLiteral("-thumb.jpg"));
        if (small.open(QIODevice::WriteOnly))
            small.write(thumb);
        message.insert(QStringLiteral("thumbFile"), small.fileName());
        message.insert(QStringLiteral("thumbBytes"), int(thumb.size()));
    }
    QFile f(base + QStringLiteral(".json"));
    // Only failing to create the .json file makes the send fail.
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(message).toJson());
    // The recorded message carries the file names and sizes added above.
    m_sent.append(message);
    // The preset result is used once: setNextResult affects only the next written message.
    const int result = m_nextError;
    m_nextError = 0;
    // The real app answers later, when the member comes back to this application.
    QTimer::singleShot(0, this, [this, result] { Q_EMIT sendFinished(result); });
    return true;
}

bool MessagingApp::sendImage(const QByteArray &jpeg, Scene scene, const QByteArray &thumbJpeg)
{
    // The JPEG goes in as the image and its preview as the thumbnail.
    return deliver({{QStringLiteral("kind"), QStringLiteral("image")},
                    {QStringLiteral("bText"), false},
                    {QStringLiteral("scene"), int(scene)}},
                   jpeg, thumbJpeg);
}

bool MessagingApp::sendWebPage(const QString &title, const QString &description, const QByteArray &thumbJpeg,
                               const QString &url, Scene scene)
{
    // The thumbnail is passed as the image, so it is written as the .jpg file.
    return deliver({{QStringLiteral("kind"), QStringLiteral("webpage")},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("description"), description},
                    {QStringLiteral("url"), url},
                    {QStringLiteral("scene"), int(scene)}},
                   thumbJpeg);
}

bool MessagingApp::handleOpenURL(const QUrl &url)
{
    // A return from the messaging app carries the send result in its query.
    if (m_appId.isEmpty() || url.scheme() != m_appId)
        return false;
    const QString code = QUrlQuery(url).queryItemValue(QStringLiteral("errCode"));
    // A missing errCode counts as success (0), and text that is not a number also gives 0 through
    // toInt.
    Q_EMIT sendFinished(code.isEmpty() ? 0 : code.toInt());
    return true;
}

void MessagingApp::reset()
{
    m_sent.clear();
    m_nextError = 0;
    // The app id survives reset; the confirmer does not.
    m_confirmer = nullptr;
    // Zero makes an answer still pending for an earlier message count for nothing.
    m_asking = 0;
}

UrlOpener &UrlOpener::instance()
{
    static UrlOpener o;
    return o;
}

bool UrlOpener::openURL(const QUrl &url)
{
    m_opened.append(url);
    if (url.scheme() == QLatin1String("tel")) {
        // The path is taken fully decoded, so percent escapes in the number come back as
        // characters.
        const QString number = url.path(QUrl::FullyDecoded);
        m_dialled.append(number);
        qCInfo(lcPlatform).noquote() << "telephone stand-in: would dial" << number << "(no call is placed here)";
    } else {
        qCInfo(lcPlatform) << "open URL" << url.scheme() << url.host();
    }
    // Without a handler every address is reported as opened.
    return m_handler ? m_handler(url) : true;
}

bool UrlOpener::dial(const QString &number)
{
    // Set as the path, so that a "#" or a space stays part of the number.
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    // Whitespace around the number is trimmed, so " 123 " becomes "tel:123".
    url.setPath(number.trimmed());
    return openURL(url);
}

Pasteboard &Pasteboard::general()
{
    static Pasteboard p;
    return p;
}

void Pasteboard::setString(const QString &text)
{
    m_text = text;
    // The mirror is called synchronously on every set, even when the text has not changed.
    if (m_mirror)
        m_mirror(text);
}

} // namespace platform
