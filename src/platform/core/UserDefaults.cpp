/*
 * Keeps the preferences as one JSON object loaded lazily from the data folder and written back
 * whole on synchronize(). Changes stay in memory until then. A file that does not parse is renamed
 * aside and the defaults start empty; if the rename fails, every later write is refused so that
 * the file is kept.
 */
#include "UserDefaults.h"

#include "Clock.h"
#include "Log.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

namespace platform {

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults;
    // Each call checks the loaded flag, so only the first call reads the file.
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
    // Marked loaded before reading, so a missing or bad file is not re-read on every standard()
    // call.
    m_loaded = true;
    m_keepFile = false;
    // Values from the previous data folder are dropped before the new file is read.
    m_values = {};
    QFile f(filePath());
    // A missing file just means empty defaults, and writing is allowed.
    if (!f.open(QIODevice::ReadOnly))
        return;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    f.close();
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        // Kept beside, not overwritten by the next write: every key in it may still be read.
        const QString aside = filePath() + QStringLiteral(".unreadable-")
                              + Clock::instance().now().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        const bool moved = QFile::rename(filePath(), aside);
        qCWarning(lcSession).noquote()
            << QStringLiteral("user defaults unreadable (%1); %2, starting empty")
                   .arg(err.error != QJsonParseError::NoError ? err.errorString() : QStringLiteral("not an object"),
                        moved ? QStringLiteral("kept as ") + QFileInfo(aside).fileName()
                              : QStringLiteral("could not be moved aside"));
        // When the rename failed, synchronize() refuses to write, so the unreadable file is never
        // overwritten.
        m_keepFile = !moved;
        return;
    }
    m_values = doc.object();
}

void UserDefaults::removeStaleTempFiles() const
{
    // A write killed between QSaveFile's open and commit leaves its temporary file beside
    // ours ("userdefaults.json." and six letters or digits); nothing else writes them, and
    // nothing writes ours while the defaults are being read, so what is there now is stale.
    static const QRegularExpression ours(QStringLiteral("\\Auserdefaults\\.json\\.[A-Za-z0-9]{6}\\z"));
    const QFileInfo file(filePath());
    // The wildcard only narrows the listing; the expression then demands exactly six letters or
    // digits, and symbolic links are skipped.
    const QFileInfoList found =
        file.dir().entryInfoList({QStringLiteral("userdefaults.json.??????")}, QDir::Files);
    for (const QFileInfo &entry : found) {
        if (!ours.match(entry.fileName()).hasMatch() || entry.isSymLink())
            continue;
        if (QFile::remove(entry.filePath()))
            qCInfo(lcSession).noquote() << QStringLiteral("removed a stale temporary file (%1)").arg(entry.fileName());
    }
}

void UserDefaults::setValue(const QString &key, const QJsonValue &value)
{
    // Null and undefined remove the key, so a null value is never stored.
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
    // Set only by reload() after the rename of a bad file failed.
    if (m_keepFile) {
        qCWarning(lcSession) << "user defaults not written: the unreadable file could not be kept";
        return false;
    }
    // QSaveFile writes to a temporary file and renames it over ours on commit; when anything
    // fails, the old file stays untouched.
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
