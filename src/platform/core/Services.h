#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class QFileSystemWatcher;

namespace platform {

// Stand-ins for the phone's closed client libraries and system services. Each keeps a
// record of what it was asked, which the tests read; none talks to anything outside.

// Usage analytics: events are appended as JSON lines to analytics.jsonl in the data folder.
class Analytics final
{
public:
    static Analytics &instance();
    void start(const QString &appKey, int reportPolicy);
    void setAppVersion(const QString &version);
    void event(const QString &name);
    QStringList events() const { return m_events; }
    QString appKey() const { return m_appKey; }
    QString appVersion() const { return m_version; }
    void reset();

private:
    QString m_appKey;
    QString m_version;
    QStringList m_events;
};

// Push notifications: registration, the device token and the member's alias. Once started, a
// push arrives as a JSON file (the notification's payload, one object) dropped into the
// "push" folder of the data folder: each file is delivered once, then deleted.
class PushService final : public QObject
{
    Q_OBJECT
public:
    static PushService &instance();
    void registerForRemoteNotificationTypes(int types);
    void startWithLaunchOptions(const QVariantMap &launchOptions);
    static QString inboxDir();
    void registerDeviceToken(const QByteArray &token);
    void handleRemoteNotification(const QVariantMap &userInfo);
    // An empty alias clears it.
    void setAlias(const QString &alias);
    QString alias() const { return m_alias; }
    QStringList aliasHistory() const { return m_aliasHistory; }
    bool isStarted() const { return m_started; }
    int badge() const { return m_badge; }
    void setBadge(int badge) { m_badge = badge; }
    void reset();

Q_SIGNALS:
    void notificationReceived(const QVariantMap &userInfo);

private:
    void deliverInbox();
    QFileSystemWatcher *m_inbox = nullptr;
    QString m_alias;
    QStringList m_aliasHistory;
    bool m_started = false;
    int m_badge = 0;
};

// The messaging app: what is "sent" is written to the outbox folder and answered as sent.
// With a confirmer set (the application sets the window's overlay), the member first sees
// what would be sent and confirms or cancels it, as in the real app; a cancel writes
// nothing and answers kUserCancel.
class MessagingApp final : public QObject
{
    Q_OBJECT
public:
    enum Scene { Session = 0, Timeline = 1 };
    static constexpr int kUserCancel = -2;
    // What the member is asked to confirm: "image" or "webpage", its card texts and picture.
    struct Outgoing
    {
        QString kind;
        QString title;
        QString description;
        QByteArray picture; // the image, or the card's thumbnail; may be empty
        Scene scene = Session;
    };
    // answer(true) sends, answer(false) cancels; only the latest message's answer counts.
    using Confirmer = std::function<void(const Outgoing &, std::function<void(bool send)> answer)>;
    static MessagingApp &instance();
    void setConfirmer(Confirmer confirmer) { m_confirmer = std::move(confirmer); }
    void registerApp(const QString &appId);
    QString appId() const { return m_appId; }
    // Returns whether the message was handed over; the outcome arrives through sendFinished.
    // An image message carries the picture and its small preview (thumbJpeg, may be empty).
    bool sendImage(const QByteArray &jpeg, Scene scene, const QByteArray &thumbJpeg = {});
    bool sendWebPage(const QString &title, const QString &description, const QByteArray &thumbJpeg,
                     const QString &url, Scene scene);
    // A URL that the messaging app opened the application with.
    bool handleOpenURL(const QUrl &url);
    QList<QJsonObject> sent() const { return m_sent; }
    void setNextResult(int errorCode) { m_nextError = errorCode; } // 0 success
    void reset();

Q_SIGNALS:
    void sendFinished(int errorCode); // 0 success, else failure

private:
    bool deliver(QJsonObject message, const QByteArray &image, const QByteArray &thumb = {});
    bool write(QJsonObject message, const QByteArray &image, const QByteArray &thumb);
    QString m_appId;
    QList<QJsonObject> m_sent;
    int m_nextError = 0;
    Confirmer m_confirmer;
    quint64 m_asking = 0; // the message whose answer is awaited
};

// The open-address service (tel:, https:). In the application it hands addresses to the
// desktop; in tests it only records them. There is no telephone here: a tel: address is the
// telephone stand-in, which logs and records the number it would dial.
class UrlOpener final
{
public:
    static UrlOpener &instance();
    bool openURL(const QUrl &url);
    // Offers a call to the number. "tel:NUMBER", not "tel://NUMBER": in the latter form an
    // all-digit number would be read as a host address.
    bool dial(const QString &number);
    void setHandler(std::function<bool(const QUrl &)> handler) { m_handler = std::move(handler); }
    QList<QUrl> opened() const { return m_opened; }
    // The numbers of the tel: addresses opened, as dialled.
    QStringList dialled() const { return m_dialled; }
    void reset()
    {
        m_opened.clear();
        m_dialled.clear();
    }

private:
    std::function<bool(const QUrl &)> m_handler;
    QList<QUrl> m_opened;
    QStringList m_dialled;
};

// The general pasteboard; the window layer mirrors it into the desktop clipboard.
class Pasteboard final
{
public:
    static Pasteboard &general();
    void setString(const QString &text);
    QString string() const { return m_text; }
    void setMirror(std::function<void(const QString &)> mirror) { m_mirror = std::move(mirror); }

private:
    QString m_text;
    std::function<void(const QString &)> m_mirror;
};

} // namespace platform
