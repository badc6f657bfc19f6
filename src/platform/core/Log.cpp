#include "Log.h"

#include "Paths.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QSet>

Q_LOGGING_CATEGORY(lcApi, "vq.api")
Q_LOGGING_CATEGORY(lcCache, "vq.cache")
Q_LOGGING_CATEGORY(lcSession, "vq.session")
Q_LOGGING_CATEGORY(lcUi, "vq.ui")
Q_LOGGING_CATEGORY(lcPlatform, "vq.platform")

namespace platform {

bool isSecretKey(const QString &key)
{
    static const QSet<QString> secrets = {
        QStringLiteral("accessToken"), QStringLiteral("password"), QStringLiteral("newPassword"),
        QStringLiteral("oldPassword"), QStringLiteral("validateCode"), QStringLiteral("paymentSigningKey"),
        QStringLiteral("sign"),
    };
    return secrets.contains(key);
}

namespace {

QtMessageHandler previousHandler = nullptr;
QFile *logFile = nullptr;
QMutex logMutex;

void fileHandler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    {
        QMutexLocker lock(&logMutex);
        if (logFile && logFile->isOpen()) {
            const QString line = QStringLiteral("%1 %2 %3\n")
                                     .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                                          QString::fromLatin1(ctx.category ? ctx.category : "default"), msg);
            logFile->write(line.toUtf8());
            logFile->flush();
        }
    }
    if (previousHandler)
        previousHandler(type, ctx, msg);
}
} // namespace

void installFileLog()
{
    QMutexLocker lock(&logMutex);
    if (logFile)
        return;
    logFile = new QFile(Paths::logsDir() + QStringLiteral("/app.log"));
    logFile->open(QIODevice::WriteOnly | QIODevice::Append);
    previousHandler = qInstallMessageHandler(fileHandler);
}

} // namespace platform
