#include "UserDefaults.h"

#include "Log.h"
#include "Paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace platform {

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults;
    defaults.ensureLoaded();
    return defaults;
}

QString UserDefaults::filePath() const
{
    return Paths::dataDir() + QStringLiteral("/userdefaults.json");
}

void UserDefaults::ensureLoaded()
{
    if (!m_loaded)
        reload();
}

void UserDefaults::reload()
{
    m_loaded = true;
    m_values = {};
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly))
        return;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcSession) << "user defaults unreadable, starting empty:" << err.errorString();
        return;
    }
    m_values = doc.object();
}

void UserDefaults::setValue(const QString &key, const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

void UserDefaults::remove(const QString &key)
{
    m_values.remove(key);
}

bool UserDefaults::synchronize()
{
    QSaveFile f(filePath());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(m_values).toJson(QJsonDocument::Indented));
    const bool ok = f.commit();
    if (!ok)
        qCWarning(lcSession) << "user defaults not written:" << f.errorString();
    return ok;
}

} // namespace platform
