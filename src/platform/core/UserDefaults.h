#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace platform {

// Small typed preferences kept as one JSON file in the data folder, so numbers stay
// numbers and dictionaries stay dictionaries across restarts. A file that does not read as a
// JSON object (cut short, binary, another top level) is moved aside under a time-stamped name
// ("userdefaults.json.unreadable-<UTC time>") with one log line, and the defaults start empty.
class UserDefaults final
{
public:
    static UserDefaults &standard();

    QJsonValue value(const QString &key) const { return m_values.value(key); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    void setValue(const QString &key, const QJsonValue &value);
    void remove(const QString &key);
    // Writes to disk; the file is replaced atomically.
    bool synchronize();
    // Re-reads the file of the current data folder (after the data folder changed).
    void reload();
    QString filePath() const;
    // Removes the temporary files a write left beside the file when it was killed half-way.
    // Housekeeping for the start, which does it once its first frame is up.
    void removeStaleTempFiles() const;

private:
    UserDefaults() = default;
    QJsonObject m_values;
    bool m_loaded = false;
    bool m_keepFile = false; // an unreadable file that could not be moved aside is never replaced
    void ensureLoaded();
};

} // namespace platform
