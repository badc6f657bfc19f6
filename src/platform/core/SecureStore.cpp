#include "SecureStore.h"

#include "Log.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {
// How a keychain job ended. Answered: the store (or the keychain library for it) answered.
// NoAnswer: the service did not answer in time (a locked keyring waiting for a prompt nobody
// can see), which counts as no service. Abandoned: the wait was ended before either, as when
// the application quits (which ends every event loop); that says nothing about the store.
enum class JobEnd { Answered, NoAnswer, Abandoned };

// Runs one keychain job to its end. The secret service answers over D-Bus within moments;
// the local loop only waits for that answer and shows nothing. An answered job is the
// caller's to delete; one left without its answer deletes itself once the answer comes, which
// would otherwise reach a job that is gone.
JobEnd runJob(QKeychain::Job *job)
{
    job->setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    bool timedOut = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    watchdog.start(5000);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (finished)
        return JobEnd::Answered;
    job->setAutoDelete(true);
    return timedOut ? JobEnd::NoAnswer : JobEnd::Abandoned;
}

// Parented to the application, so that an answer that never comes leaks nothing past it.
template <typename J>
J *newJob(const QString &service, const QString &key)
{
    auto *job = new J(service, QCoreApplication::instance());
    job->setKey(key);
    return job;
}

// On a desktop with D-Bus the secret service sits on the session bus. When there is plainly
// no bus to reach (no address, no bus socket in the runtime folder, no display to start one
// on), QtKeychain could only fail, after loading its client libraries: that answer is given
// at once instead.
bool sessionBusConceivable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
#else
    return true;
#endif
}

bool isMissingService(QKeychain::Error e)
{
    return e == QKeychain::NoBackendAvailable || e == QKeychain::NotImplemented || e == QKeychain::OtherError
           || e == QKeychain::AccessDenied || e == QKeychain::AccessDeniedByUser;
}
} // namespace

SecureStore &SecureStore::instance()
{
    static SecureStore store;
    return store;
}

SecureStore::SecureStore()
{
    setServiceName({});
    if (!sessionBusConceivable())
        fallBackToMemory(QStringLiteral("no session bus"));
}

void SecureStore::setServiceName(const QString &name)
{
    if (!name.isEmpty()) {
        m_service = name;
    } else {
        const QByteArray h = QCryptographicHash::hash(Paths::dataDir().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
        m_service = QStringLiteral("vqapp-") + QString::fromLatin1(h);
    }
    m_memory.clear();
}

void SecureStore::fallBackToMemory(const QString &why)
{
    if (!m_memoryOnly)
        qCWarning(lcPlatform) << "no secure store available (" << why << "); secrets are kept in memory for this run only";
    m_memoryOnly = true;
}

std::optional<QString> SecureStore::read(const QString &key, bool *answered)
{
    if (answered)
        *answered = true;
    if (!m_memoryOnly) {
        auto *job = newJob<QKeychain::ReadPasswordJob>(m_service, key);
        switch (runJob(job)) {
        case JobEnd::Abandoned:
            // Not a missing store: nothing is given up for it.
            if (answered)
                *answered = false;
            return std::nullopt;
        case JobEnd::NoAnswer:
            fallBackToMemory(QStringLiteral("the secret service does not answer"));
            return std::nullopt;
        case JobEnd::Answered:
            break;
        }
        const std::unique_ptr<QKeychain::ReadPasswordJob> done(job);
        if (job->error() == QKeychain::NoError)
            return job->textData();
        if (job->error() == QKeychain::EntryNotFound)
            return std::nullopt;
        fallBackToMemory(job->errorString());
    }
    auto it = m_memory.constFind(key);
    return it == m_memory.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

bool SecureStore::write(const QString &key, const QString &value)
{
    if (!m_memoryOnly) {
        auto *job = newJob<QKeychain::WritePasswordJob>(m_service, key);
        job->setTextData(value);
        if (runJob(job) != JobEnd::Answered) {
            fallBackToMemory(QStringLiteral("the secret service does not answer"));
            m_memory.insert(key, value);
            return true;
        }
        const std::unique_ptr<QKeychain::WritePasswordJob> done(job);
        if (job->error() == QKeychain::NoError)
            return true;
        if (!isMissingService(job->error())) {
            qCWarning(lcPlatform) << "secure store refused to store" << key << job->errorString();
            return false;
        }
        fallBackToMemory(job->errorString());
    }
    m_memory.insert(key, value);
    return true;
}

bool SecureStore::remove(const QString &key)
{
    m_memory.remove(key);
    if (m_memoryOnly)
        return true;
    auto *job = newJob<QKeychain::DeletePasswordJob>(m_service, key);
    if (runJob(job) != JobEnd::Answered) {
        fallBackToMemory(QStringLiteral("the secret service does not answer"));
        return true;
    }
    const std::unique_ptr<QKeychain::DeletePasswordJob> done(job);
    if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
        return true;
    if (isMissingService(job->error())) {
        fallBackToMemory(job->errorString());
        return true;
    }
    return false;
}

} // namespace platform
