#pragma once

#include "AppSettings.h"
#include "NavigationController.h"
#include "StandInServer.h"
#include "TestEnv.h"
#include "VQBaseViewController.h"
#include "VQLoginViewController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QJsonObject>

namespace vqtest {

// A screen that opens the login screen and counts what it is told.
class LoginOpener final : public VQBaseViewController, public VQLoginViewDelegate
{
    Q_OBJECT
public:
    LoginOpener() { setObjectName(QStringLiteral("opener")); }
    void didLoginedWithAccessToken(const QString &accessToken) override { told.append(accessToken); }
    QStringList told;
};

inline void useServer(const StandInServer &server)
{
    AppSettings s = AppSettings::current();
    s.apiBaseURL = server.baseUrl();
    AppSettings::setCurrent(s);
}

inline QJsonObject loginResult(const QJsonValue &token, const QJsonValue &name = QJsonValue::Null,
                               const QJsonValue &email = QJsonValue::Null)
{
    return {{QStringLiteral("accessToken"), token}, {QStringLiteral("name"), name}, {QStringLiteral("email"), email}};
}

// Runs pending deletions (popped screens go with deleteLater).
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Types any text: Latin-1 key by key, anything else committed the way an input method does.
inline void typeText(QLineEdit *field, const QString &text)
{
    const bool latin1 = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (latin1) {
        typeInto(field, text);
        return;
    }
    field->setFocus(Qt::OtherFocusReason);
    field->clear();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(field, &commit);
}

inline platform::ViewController *top(TestEnv &env)
{
    return env.nav()->topViewController();
}

} // namespace vqtest
