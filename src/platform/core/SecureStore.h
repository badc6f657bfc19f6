#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace platform {

// Secrets (the remembered password, the payment signing key) in the desktop's secret
// service through QtKeychain. Without a secret service they live in memory for this run
// only, with one warning in the log; they are never written to a plain file.
class SecureStore final
{
public:
    static SecureStore &instance();

    // *answered (when given) is false for a read cut short before the store answered, as when
    // the application quits meanwhile: no value, and nothing learnt about the store.
    std::optional<QString> read(const QString &key, bool *answered = nullptr);
    bool write(const QString &key, const QString &value);
    bool remove(const QString &key);
    // false once the secret service has been found missing: values last for this run only.
    bool isPersistent() const { return !m_memoryOnly; }
    // The service name separates data folders (each test run, each demo folder).
    void setServiceName(const QString &name);
    QString serviceName() const { return m_service; }

private:
    SecureStore();
    void fallBackToMemory(const QString &why);
    QString m_service;
    bool m_memoryOnly = false;
    QHash<QString, QString> m_memory;
};

} // namespace platform
