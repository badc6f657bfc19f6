#pragma once

#include "ServerEnv.h"
#include "VQBaseViewController.h"
#include "VQLoginViewController.h"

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

inline QJsonObject loginResult(const QJsonValue &token, const QJsonValue &name = QJsonValue::Null,
                               const QJsonValue &email = QJsonValue::Null)
{
    return {{QStringLiteral("accessToken"), token}, {QStringLiteral("name"), name}, {QStringLiteral("email"), email}};
}

} // namespace vqtest
