/*
 * Wraps one SQLite connection. run prepares each statement, binds its DbValue parameters, steps it
 * to completion and finalises it in a single call. exec, insert, rows, row and scalar are thin
 * views over run that differ only in what they return. Every SQLite failure becomes a DbError
 * carrying the library's message, and open must succeed before any statement runs.
 */
#include "DemoDb.h"

#include <sqlite3.h>

namespace vqdemo {

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what)
{
    // The message is read from the connection, so it describes the call that just failed. A null
    // handle gets a fixed text instead.
    throw DbError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

} // namespace

Db::~Db()
{
    if (m_db)
        sqlite3_close(m_db);
}

void Db::open(const QString& file)
{
    const QByteArray name = file.toUtf8();
    // sqlite3_open_v2 usually returns a handle even on failure. The error text is read from that
    // handle, and the destructor closes it later.
    if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        fail(m_db, "open");
    // A statement on a locked database waits up to 2 seconds before failing.
    sqlite3_busy_timeout(m_db, 2000);
    // SQLite enforces foreign keys per connection and leaves them off by default, so they are
    // switched on for each open.
    exec("PRAGMA foreign_keys = ON");
    exec("PRAGMA journal_mode = WAL");
}

QList<DbRow> Db::run(const char* sql, std::initializer_list<DbValue> args)
{
    if (!m_db)
        throw DbError("database not open");
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        fail(m_db, "prepare");
    // The guard finalises the statement on every exit, including the DbError thrown by a failed
    // bind or step.
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{stmt};

    // Arguments bind in list order to ?1, ?2 and so on. SQLITE_TRANSIENT makes SQLite copy the
    // text before the local utf8 buffer is destroyed.
    int index = 1;
    for (const DbValue& v : args) {
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case DbValue::Kind::Null:
            rc = sqlite3_bind_null(stmt, index);
            break;
        case DbValue::Kind::Integer:
            rc = sqlite3_bind_int64(stmt, index, v.integer());
            break;
        case DbValue::Kind::Real:
            rc = sqlite3_bind_double(stmt, index, v.real());
            break;
        case DbValue::Kind::Text: {
            const QByteArray utf8 = v.text().toUtf8();
            rc = sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail(m_db, "bind");
        ++index;
    }

    QList<DbRow> out;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(m_db, "step");
        DbRow row;
        const int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            // Each cell keeps SQLite's storage type: integers as qint64, NULL as an invalid
            // QVariant, and text and blobs decoded as UTF-8.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                row.append(QVariant(qint64(sqlite3_column_int64(stmt, c))));
                break;
            case SQLITE_FLOAT:
                row.append(QVariant(sqlite3_column_double(stmt, c)));
                break;
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row.append(QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, c))));
                break;
            }
            }
        }
        out.append(row);
    }
    return out;
}

void Db::exec(const char* sql, std::initializer_list<DbValue> args)
{
    run(sql, args);
}

qint64 Db::insert(const char* sql, std::initializer_list<DbValue> args)
{
    run(sql, args);
    return sqlite3_last_insert_rowid(m_db);
}

QList<DbRow> Db::rows(const char* sql, std::initializer_list<DbValue> args)
{
    return run(sql, args);
}

std::optional<DbRow> Db::row(const char* sql, std::initializer_list<DbValue> args)
{
    const QList<DbRow> r = run(sql, args);
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

qint64 Db::scalar(const char* sql, std::initializer_list<DbValue> args)
{
    const auto r = row(sql, args);
    // No row, an empty row, or a NULL first column all give 0.
    return r && !r->isEmpty() ? r->first().toLongLong() : 0;
}

} // namespace vqdemo
