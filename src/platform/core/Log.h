#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApi)
Q_DECLARE_LOGGING_CATEGORY(lcCache)
Q_DECLARE_LOGGING_CATEGORY(lcSession)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace platform {

// Whether a member of this name holds a secret (access token, password, SMS code, key) that
// is masked wherever a value is logged.
bool isSecretKey(const QString &key);

// Sends every log line to logs/app.log in the data folder as well as to stderr.
void installFileLog();

} // namespace platform
