#pragma once

#include <QJsonValue>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApi)
Q_DECLARE_LOGGING_CATEGORY(lcCache)
Q_DECLARE_LOGGING_CATEGORY(lcSession)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace platform {

// Copies the value with every secret member (access tokens, passwords, SMS codes, keys)
// replaced by a mask, at any depth, so it can be logged.
QJsonValue maskSecrets(const QJsonValue &value);

// Whether a member of this name holds a secret that maskSecrets replaces.
bool isSecretKey(const QString &key);

// Sends every log line to logs/app.log in the data folder as well as to stderr.
void installFileLog();

} // namespace platform
