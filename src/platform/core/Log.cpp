/*
 * Masks logged data in two ways: by member name (secret or personal keys) and by content (mobile
 * numbers and e-mail addresses in any text). JsonPreview applies both while writing compact JSON
 * up to a cap. fileHandler is the installed Qt message handler: it cuts and masks every line,
 * appends it to a file that rolls over at a size limit, and passes the masked line on to the
 * handler it replaced. The file, the limit and the previous handler are shared under logMutex; the
 * debug flag is atomic.
 */
#include "Log.h"

#include "Paths.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <atomic>

// Debug lines are off unless switched on (setDebugLinesInFileLog) or turned on by the logging
// rules: a line that is not shown is then never built, its masking included.
Q_LOGGING_CATEGORY(lcApi, "vq.api", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCache, "vq.cache", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSession, "vq.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "vq.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "vq.platform", QtInfoMsg)

namespace platform {

bool isSecretKey(const QString &key)
{
    // pwd and oldPwd are the keys the API client sends passwords under.
    static const QSet<QString> secrets = {
        QStringLiteral("accessToken"), QStringLiteral("password"),     QStringLiteral("newPassword"),
        QStringLiteral("oldPassword"), QStringLiteral("pwd"),          QStringLiteral("oldPwd"),
        QStringLiteral("validateCode"), QStringLiteral("paymentSigningKey"), QStringLiteral("sign"),
    };
    // Exact, case-sensitive match, unlike isPersonalKey.
    return secrets.contains(key);
}

bool isPersonalKey(const QString &key)
{
    static const QSet<QString> exact = {
        QStringLiteral("name"),          QStringLiteral("loginname"),     QStringLiteral("hostname"),
        QStringLiteral("membername"),    QStringLiteral("custname"),      QStringLiteral("custormname"),
        QStringLiteral("contactname"),   QStringLiteral("legcontactname"), QStringLiteral("realname"),
        QStringLiteral("nickname"),      QStringLiteral("username"),      QStringLiteral("passengername"),
        QStringLiteral("remark"),        QStringLiteral("legremark"),     QStringLiteral("content"),
    };
    // Lowercased first, so "contactPhone" matches the "phone" suffix and "EmailAddress" matches
    // both "mail" and "address".
    const QString k = key.toLower();
    if (exact.contains(k))
        return true;
    static const char *const suffixes[] = {"phone", "mobile", "mail"};
    for (const char *s : suffixes) {
        if (k.endsWith(QLatin1String(s)))
            return true;
    }
    static const char *const parts[] = {"address", "consignee", "certificate", "credential",
                                        "idcard",  "passport",  "idno"};
    for (const char *s : parts) {
        if (k.contains(QLatin1String(s)))
            return true;
    }
    return false;
}

QString maskPersonalText(const QString &text)
{
    // Cheap test first: most lines hold neither an '@' nor a run of eleven digits.
    bool maybe = text.contains(u'@');
    // run counts consecutive digits and resets on any other character: "13812345678" reaches 11 at
    // its last digit. The loop ends as soon as either test has passed.
    for (qsizetype i = 0, run = 0; !maybe && i < text.size(); ++i) {
        run = text.at(i).isDigit() ? run + 1 : 0;
        maybe = run >= 11;
    }
    if (!maybe)
        return text;
    // Matches only eleven digits starting with 1 that no other digit borders on either side, so a
    // twelve-digit run passes the prescan but is left as it is.
    static const QRegularExpression mobile(QStringLiteral("(?<![0-9])1[0-9]{10}(?![0-9])"));
    static const QRegularExpression email(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+"));
    QString out = text;
    out.replace(mobile, QLatin1String(kLogMask));
    out.replace(email, QLatin1String(kLogMask));
    return out;
}

namespace {

class JsonPreview
{
public:
    // A negative cap is treated as 0.
    explicit JsonPreview(qsizetype cap)
        : m_cap(qMax<qsizetype>(0, cap))
    {
    }

    QString of(const QJsonValue &value)
    {
        write(value);
        if (m_cut)
            m_out += QStringLiteral("...(cut)");
        return m_out;
    }

private:
    void write(const QJsonValue &value)
    {
        // The cap is checked only on entering a value, so a short number, a mask or closing
        // brackets may still run a little past it; strings are trimmed exactly by writeString.
        if (m_out.size() > m_cap) {
            m_cut = true;
            return;
        }
        switch (value.type()) {
        case QJsonValue::Object: {
            const QJsonObject o = value.toObject();
            m_out += u'{';
            // Once cut, the remaining members are skipped but the brace still closes, so the
            // preview stays bracket-balanced.
            for (auto it = o.begin(); it != o.end() && !m_cut; ++it) {
                if (it != o.begin())
                    m_out += u',';
                writeString(it.key());
                m_out += u':';
                // A secret is masked whatever its value. A personal value is masked only when
                // non-empty, and an object or array under a personal key is masked whole.
                if (isSecretKey(it.key()) || (isPersonalKey(it.key()) && !isEmptyValue(it.value())))
                    m_out += QLatin1Char('"') + QLatin1String(kLogMask) + QLatin1Char('"');
                else
                    write(it.value());
            }
            m_out += u'}';
            break;
        }
        case QJsonValue::Array: {
            const QJsonArray a = value.toArray();
            m_out += u'[';
            for (qsizetype i = 0; i < a.size() && !m_cut; ++i) {
                if (i)
                    m_out += u',';
                write(a.at(i));
            }
            m_out += u']';
            break;
        }
        case QJsonValue::String:
            // Masked before writeString trims it, so a number that straddles the cap is replaced
            // whole rather than shown in part.
            writeString(maskPersonalText(value.toString()));
            break;
        case QJsonValue::Double:
            // Shortest round-trip form: 0.1 prints as "0.1".
            m_out += QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
            break;
        case QJsonValue::Bool:
            m_out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
            break;
        default:
            // Null and undefined both print as null.
            m_out += QLatin1String("null");
            break;
        }
    }

    // An empty or null personal value stays visible: it tells that nothing was there.
    static bool isEmptyValue(const QJsonValue &v)
    {
        return v.isNull() || v.isUndefined() || (v.isString() && v.toString().isEmpty());
    }

    void writeString(const QString &text)
    {
        // Room left is cap minus what is written so far. With cap 10 and "{\"k\":" (5 characters)
        // already written, "abcdefgh" shows as "abcde" and sets the cut flag. Keys go through here
        // too.
        const QStringView shown = QStringView(text).left(qMax<qsizetype>(0, m_cap - m_out.size()));
        if (shown.size() < text.size())
            m_cut = true;
        m_out += u'"';
        for (const QChar c : shown) {
            if (c == u'"' || c == u'\\')
                m_out += u'\\';
            if (c.unicode() < 0x20)
                m_out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                m_out += c;
        }
        m_out += u'"';
    }

    const qsizetype m_cap;
    QString m_out;
    bool m_cut = false;
};

QtMessageHandler previousHandler = nullptr;
QFile *logFile = nullptr;
qint64 logLimit = kLogFileLimit;
QMutex logMutex;
// Atomic so setDebugLinesInFileLog and debugLinesInFileLog need not take logMutex.
std::atomic<bool> debugInFile{false};

QString logPath()
{
    return Paths::logsDir() + QStringLiteral("/app.log");
}

// The current file becomes the one older file; a fresh one starts. Mutex held.
void rollOver()
{
    // If the reopen fails, the file stays closed and the handler's isOpen check skips every later
    // line.
    logFile->close();
    const QString older = logPath() + QStringLiteral(".1");
    QFile::remove(older);
    QFile::rename(logPath(), older);
    logFile->setFileName(logPath());
    logFile->open(QIODevice::WriteOnly | QIODevice::Append);
}

void fileHandler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    const QString cut = msg.size() > kLogLineLimit ? msg.left(kLogLineLimit) + QStringLiteral("...(cut)") : msg;
    const QString shown = maskPersonalText(cut);
    {
        QMutexLocker lock(&logMutex);
        // Debug lines reach the file only with the flag on; every other type goes to the file
        // whenever installFileLog has run.
        const bool toFile = logFile && (type != QtDebugMsg || debugInFile.load());
        // An empty file name marks a file not opened yet.
        if (toFile && logFile->fileName().isEmpty()) { // the first line for the file: opened once
            logFile->setFileName(logPath());
            logFile->open(QIODevice::WriteOnly | QIODevice::Append);
            // A file left full by the last run rolls over before this run writes to it.
            if (logFile->isOpen() && logFile->size() >= logLimit)
                rollOver();
        }
        if (toFile && logFile->isOpen()) {
            const QByteArray line = QStringLiteral("%1 %2 %3\n")
                                        .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                                             QString::fromLatin1(ctx.category ? ctx.category : "default"), shown)
                                        .toUtf8();
            // Rolls over before a line that would pass the limit, but never for an empty file, so
            // a single line larger than the limit is still written. With a 1 MiB limit
            // (1,048,576), a file at 1,048,000 and a 600-byte line make 1,048,600, which rolls
            // over first.
            if (logFile->size() > 0 && logFile->size() + line.size() > logLimit)
                rollOver();
            logFile->write(line);
            logFile->flush();
        }
    }
    // Called outside the mutex with the cut, masked text, so stderr never shows more than the file
    // does.
    if (previousHandler)
        previousHandler(type, ctx, shown);
}

} // namespace

QString jsonLogPreview(const QJsonValue &value, qsizetype cap)
{
    return JsonPreview(cap).of(value);
}

void setDebugLinesInFileLog(bool on)
{
    // Setting the value it already has leaves the filter rules untouched.
    const bool was = debugInFile.exchange(on);
    if (was == on)
        return;
    // The rules of the environment (QT_LOGGING_RULES) are applied after these and still win.
    QLoggingCategory::setFilterRules(on ? QStringLiteral("vq.*.debug=true") : QString());
}

bool debugLinesInFileLog()
{
    return debugInFile.load();
}

void installFileLog(qint64 maxBytes)
{
    QMutexLocker lock(&logMutex);
    // A second call changes nothing, including the limit.
    if (logFile)
        return;
    logLimit = qMax<qint64>(1, maxBytes);
    // Opened by the first line written: a start makes no file (nor, the first time, the logs
    // folder) before its first frame unless it has something to say.
    logFile = new QFile;
    // The handler replaced here is kept and called after each line.
    previousHandler = qInstallMessageHandler(fileHandler);
}

} // namespace platform
