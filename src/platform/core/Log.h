#pragma once

#include <QJsonValue>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcApi)
Q_DECLARE_LOGGING_CATEGORY(lcCache)
Q_DECLARE_LOGGING_CATEGORY(lcSession)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace platform {

// Whether a member of this name holds a secret (access token, password, SMS code, key) that
// is masked wherever a value is logged.
bool isSecretKey(const QString &key);

// Compact JSON of a value for a log line, every secret member masked by its key, cut short
// past cap characters (marked "...(cut)"): a reply of a megabyte costs a couple of kilobytes
// of log rather than a copy of itself. Every JSON value that reaches a log goes through here.
inline constexpr qsizetype kJsonLogCap = 2000;
QString jsonLogPreview(const QJsonValue &value, qsizetype cap = kJsonLogCap);

// The file log never holds a line longer than this (in characters); the rest is cut.
inline constexpr qsizetype kLogLineLimit = 4000;
// The size at which logs/app.log rolls over into app.log.1 (the one older file kept).
inline constexpr qint64 kLogFileLimit = 1024 * 1024;

// Sends every log line to logs/app.log in the data folder as well as to stderr. Once the file
// reaches maxBytes it becomes app.log.1, replacing the older one, and a fresh app.log starts,
// so the logs never take more than about twice maxBytes.
void installFileLog(qint64 maxBytes = kLogFileLimit);

} // namespace platform
