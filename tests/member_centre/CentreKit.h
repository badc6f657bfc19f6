#pragma once

#include "AppSettings.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "StandInServer.h"
#include "TestEnv.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQNavigationController.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vqtest {

// Stands in for the home page at the root of the stack and counts the nudges it gets.
class FakeHome final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    FakeHome() { setObjectName(QStringLiteral("home")); }
    void uploadTejiaDelegate() override { ++uploadTejia; }
    void hideView() override { ++hideViews; }
    int uploadTejia = 0;
    int hideViews = 0;
};

inline FakeHome *installHome(TestEnv &env)
{
    auto *home = new FakeHome;
    env.window()->setRootViewController(new VQNavigationController(home));
    QCoreApplication::processEvents();
    return home;
}

inline void useServer(const StandInServer &server)
{
    AppSettings s = AppSettings::current();
    s.apiBaseURL = server.baseUrl();
    AppSettings::setCurrent(s);
}

inline zrPersonalInfomation *session()
{
    return zrPersonalInfomation::sharedPersonalInfomation();
}

// A logged-in member, remembered as a login would leave it.
inline void logIn(const QString &phone = QStringLiteral("13800138000"), const QString &password = QStringLiteral("secret1"))
{
    auto *s = session();
    s->loginName = phone;
    s->password = password;
    s->accessToken = QStringLiteral("token-1");
    s->hostName = QStringLiteral("老王");
    s->email = QStringLiteral("wang@example.com");
    s->rememberMember();
}

// Counts "logutNotication" posts while it lives.
class LogoutCounter final : public QObject
{
public:
    LogoutCounter()
    {
        platform::NotificationCenter::defaultCenter().addObserver(this, zrAllTools::kLogoutNotification,
                                                                  [this](const QVariantMap &) { ++count; });
    }
    int count = 0;
};

inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

inline platform::ViewController *top(TestEnv &env)
{
    return env.nav()->topViewController();
}

// Types like a person: key by key where keys exist, else as an input method commits text.
inline void enter(QWidget *input, const QString &text)
{
    bool latin = true;
    for (QChar c : text)
        latin = latin && c.unicode() < 0x7f;
    if (latin) {
        typeInto(input, text);
        return;
    }
    input->setFocus(Qt::OtherFocusReason);
    if (auto *le = qobject_cast<QLineEdit *>(input)) {
        le->clear();
        le->insert(text);
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(input)) {
        pe->clear();
        pe->insertPlainText(text);
    }
    QCoreApplication::processEvents();
}

inline QImage solidImage(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

inline QString jpegBase64(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace vqtest
