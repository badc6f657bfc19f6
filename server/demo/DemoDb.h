#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <stdexcept>

struct sqlite3;

namespace vqdemo {

// A failed prepare or step; the service turns it into a "busy" reply and logs it.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value bound to a statement parameter; nothing from a request ever becomes SQL text.
class DbValue {
public:
    enum class Kind { Null, Integer, Real, Text };
    DbValue(std::nullptr_t) {}
    DbValue(int v) : m_kind(Kind::Integer), m_int(v) {}
    DbValue(qint64 v) : m_kind(Kind::Integer), m_int(v) {}
    DbValue(bool v) : m_kind(Kind::Integer), m_int(v ? 1 : 0) {}
    DbValue(double v) : m_kind(Kind::Real), m_real(v) {}
    DbValue(const QString& v) : m_kind(Kind::Text), m_text(v) {}

    Kind kind() const { return m_kind; }
    qint64 integer() const { return m_int; }
    double real() const { return m_real; }
    const QString& text() const { return m_text; }

private:
    Kind m_kind = Kind::Null;
    qint64 m_int = 0;
    double m_real = 0;
    QString m_text;
};

using DbRow = QVariantList;

// The demo's SQLite file, used from one thread at a time (the service holds a lock).
class Db final {
public:
    Db() = default;
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void open(const QString& file);

    // Statements are constant SQL text with numbered parameters.
    void exec(const char* sql, std::initializer_list<DbValue> args = {});
    qint64 insert(const char* sql, std::initializer_list<DbValue> args);
    QList<DbRow> rows(const char* sql, std::initializer_list<DbValue> args = {});
    std::optional<DbRow> row(const char* sql, std::initializer_list<DbValue> args = {});
    qint64 scalar(const char* sql, std::initializer_list<DbValue> args = {}); // 0 when no row

    // Related writes commit together; a transaction inside another one joins it.
    template <typename F>
    void transaction(F&& work)
    {
        if (m_depth > 0) {
            ++m_depth;
            try {
                work();
            } catch (...) {
                --m_depth;
                throw;
            }
            --m_depth;
            return;
        }
        exec("BEGIN IMMEDIATE");
        m_depth = 1;
        try {
            work();
        } catch (...) {
            m_depth = 0;
            exec("ROLLBACK");
            throw;
        }
        m_depth = 0;
        exec("COMMIT");
    }

private:
    QList<DbRow> run(const char* sql, std::initializer_list<DbValue> args);
    sqlite3* m_db = nullptr;
    int m_depth = 0;
};

} // namespace vqdemo
