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

// Whether a member of this name holds personal data (names, phone numbers, e-mail, certificate
// numbers, addresses, consignees, remarks), masked in logged values like a secret.
bool isPersonalKey(const QString &key);

// The text with every 11-digit mobile number and every e-mail address in it masked. Applied to
// every logged line, so personal values that travel outside a keyed member are hidden too.
QString maskPersonalText(const QString &text);

// The mask that replaces a secret or personal value in the log.
inline constexpr char kLogMask[] = "******";

// Compact JSON of a value for a log line, every secret and personal member masked by its key
// and mobile numbers and e-mail addresses masked inside any text, cut short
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
// Debug lines are off unless switched on (the application's --debug-log option), which sends
// them to stderr and the file; logging rules (QT_LOGGING_RULES) may still turn a category's
// debug lines on for stderr. A debug line that is off is never built. Every line is masked.
void installFileLog(qint64 maxBytes = kLogFileLimit);
void setDebugLinesInFileLog(bool on);
bool debugLinesInFileLog();

} // namespace platform
