/*
 * Keeps JSON arrays between runs in a SQLite file, one table per data set, with the SQLite library
 * loaded at run time through a table of function pointers. Each public operation checks the table
 * name against the closed set, opens the connection, and leaves through a CloseGuard that closes
 * it again. Statements are wrapped so they are finalised on every way out. Writes of more than one
 * step run inside inTransaction, so a failure leaves the earlier rows in place.
 */
#include "QTMDataBase.h"

#include "Log.h"
#include "Paths.h"
#include "SharedLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutex>

#include <sqlite3.h>

#include <functional>

// These three names are the only ones isKnownTable accepts, and they are put straight into SQL
// text.
const QString QTMDataBase::kAdjustTable = QStringLiteral("adjustTable");
const QString QTMDataBase::kFoundListTable = QStringLiteral("FoundListTable");
const QString QTMDataBase::kIconListTable = QStringLiteral("IconListTable");

namespace {

// The SQLite functions the cache calls. The library is opened the first time the cache is,
// after the launch screen's first frame, rather than linked: loading and relocating it would
// lengthen every start for tables the first frame never reads.
struct SqliteFunctions final
{
    // Each pointer takes its type from the sqlite3.h declaration, so every call through the table
    // is type-checked against the header.
    decltype(&::sqlite3_open_v2) sqlite3_open_v2 = nullptr;
    decltype(&::sqlite3_close_v2) sqlite3_close_v2 = nullptr;
    decltype(&::sqlite3_busy_timeout) sqlite3_busy_timeout = nullptr;
    decltype(&::sqlite3_exec) sqlite3_exec = nullptr;
    decltype(&::sqlite3_free) sqlite3_free = nullptr;
    decltype(&::sqlite3_errmsg) sqlite3_errmsg = nullptr;
    decltype(&::sqlite3_prepare_v2) sqlite3_prepare_v2 = nullptr;
    decltype(&::sqlite3_finalize) sqlite3_finalize = nullptr;
    decltype(&::sqlite3_bind_null) sqlite3_bind_null = nullptr;
    decltype(&::sqlite3_bind_text) sqlite3_bind_text = nullptr;
    decltype(&::sqlite3_bind_blob) sqlite3_bind_blob = nullptr;
    decltype(&::sqlite3_step) sqlite3_step = nullptr;
    decltype(&::sqlite3_column_type) sqlite3_column_type = nullptr;
    decltype(&::sqlite3_column_text) sqlite3_column_text = nullptr;
    decltype(&::sqlite3_column_blob) sqlite3_column_blob = nullptr;
    decltype(&::sqlite3_column_bytes) sqlite3_column_bytes = nullptr;
};

// Filled on first use; nullptr when the library or one of its functions is missing, and the
// database then does not open.
const SqliteFunctions *loadSqlite()
{
    // The && chain stops at the first symbol that fails to bind, so the lambda returns false when
    // any of the sixteen is missing.
    return platform::SharedLibrary::functionTable<SqliteFunctions>(
        VQ_SQLITE_SONAME, [](platform::SharedLibrary &lib, SqliteFunctions &f) {
            return lib.bind(f.sqlite3_open_v2, "sqlite3_open_v2") && lib.bind(f.sqlite3_close_v2, "sqlite3_close_v2")
                   && lib.bind(f.sqlite3_busy_timeout, "sqlite3_busy_timeout")
                   && lib.bind(f.sqlite3_exec, "sqlite3_exec") && lib.bind(f.sqlite3_free, "sqlite3_free")
                   && lib.bind(f.sqlite3_errmsg, "sqlite3_errmsg")
                   && lib.bind(f.sqlite3_prepare_v2, "sqlite3_prepare_v2")
                   && lib.bind(f.sqlite3_finalize, "sqlite3_finalize")
                   && lib.bind(f.sqlite3_bind_null, "sqlite3_bind_null")
                   && lib.bind(f.sqlite3_bind_text, "sqlite3_bind_text")
                   && lib.bind(f.sqlite3_bind_blob, "sqlite3_bind_blob") && lib.bind(f.sqlite3_step, "sqlite3_step")
                   && lib.bind(f.sqlite3_column_type, "sqlite3_column_type")
                   && lib.bind(f.sqlite3_column_text, "sqlite3_column_text")
                   && lib.bind(f.sqlite3_column_blob, "sqlite3_column_blob")
                   && lib.bind(f.sqlite3_column_bytes, "sqlite3_column_bytes");
        });
}

// Every call but the open runs on an open connection, so the table is there.
const SqliteFunctions &sqlite()
{
    return *loadSqlite();
}

// A prepared statement that is finalised on every path out of the operation.
class Statement final
{
public:
    // When prepare fails m_stmt is left null and ok() is false; callers check ok() before binding
    // or stepping.
    Statement(sqlite3 *db, const QString &sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite().sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
            qCDebug(lcCache) << "prepare failed:" << sqlite().sqlite3_errmsg(db);
            m_stmt = nullptr;
        }
    }
    // sqlite3_finalize on a null statement does nothing, so a failed prepare needs no separate
    // path here.
    ~Statement() { sqlite().sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }

    bool bindText(int index, const QString &text)
    {
        // A null QString binds SQL NULL, not a zero-length text; a row stored with a null version
        // can never match "version = ?".
        if (text.isNull())
            return sqlite().sqlite3_bind_null(m_stmt, index) == SQLITE_OK;
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // when this method returns, before the step.
        return sqlite().sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT)
               == SQLITE_OK;
    }
    bool bindBlob(int index, const QByteArray &bytes)
    {
        // SQLite copies the bytes here too, so the caller's array need not outlive the bind.
        return sqlite().sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT)
               == SQLITE_OK;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Closes the connection when the operation ends, whichever way it ends.
class CloseGuard final
{
public:
    explicit CloseGuard(std::function<void()> close)
        : m_close(std::move(close))
    {
    }
    ~CloseGuard() { m_close(); }

private:
    std::function<void()> m_close;
};

// Table names reaching these come only from the closed set (isKnownTable).
QByteArray createTableSql(const QString &table)
{
    // AUTOINCREMENT gives each new row a larger productId, and queryAll and checkOldVersionNumber
    // sort by it to get insertion order.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1(productId INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "version TEXT, dataArray BLOB)")
        .arg(table)
        .toUtf8();
}

QByteArray deleteAllSql(const QString &table)
{
    return QStringLiteral("DELETE FROM %1").arg(table).toUtf8();
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    // A NULL column gives a null QString rather than an empty one, so callers can tell the two
    // apart.
    if (sqlite().sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return {};
    const auto *text = reinterpret_cast<const char *>(sqlite().sqlite3_column_text(stmt, column));
    // The byte count is read after the text, so it measures the UTF-8 form that was just returned.
    return QString::fromUtf8(text, sqlite().sqlite3_column_bytes(stmt, column));
}

} // namespace

QTMDataBase *QTMDataBase::sharedDataBase()
{
    // The mutex makes creating the instance once hold across threads; the instance is never
    // deleted.
    static QMutex lock;
    static QTMDataBase *shared = nullptr;
    QMutexLocker locker(&lock);
    if (!shared)
        shared = new QTMDataBase;
    return shared;
}

QString QTMDataBase::dataBasePath() const
{
    return platform::Paths::documentsDir() + QStringLiteral("/database.sqlite");
}

bool QTMDataBase::isKnownTable(const QString &table)
{
    return table == kAdjustTable || table == kFoundListTable || table == kIconListTable;
}

bool QTMDataBase::openDataBase()
{
    // Any earlier connection is closed first, so a repeated open does not leave the old handle
    // open.
    closeDataBase();
    const QByteArray path = QFile::encodeName(dataBasePath());
    // Without the library the cache goes without its tables, as when the file cannot be opened.
    const SqliteFunctions *api = loadSqlite();
    if (!api
        || api->sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
               != SQLITE_OK) {
        // SQLite can return a handle even when opening fails; closing it here frees it and resets
        // m_db to null.
        closeDataBase();
        qCDebug(lcCache) << "failed to open the database.";
        return false;
    }
    // A locked file is retried for up to 1000 ms before a statement fails with SQLITE_BUSY.
    api->sqlite3_busy_timeout(m_db, 1000);
    qCDebug(lcCache) << "open the database successfully.";
    return true;
}

void QTMDataBase::closeDataBase()
{
    if (m_db) {
        sqlite().sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool QTMDataBase::exec(const char *sql)
{
    char *error = nullptr;
    // The message is allocated by SQLite and must be freed with sqlite3_free; a null error is
    // passed through as well.
    if (sqlite().sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        qCDebug(lcCache) << "statement failed:" << (error ? error : "");
        sqlite().sqlite3_free(error);
        return false;
    }
    return true;
}

bool QTMDataBase::openFor(const QString &table)
{
    if (!isKnownTable(table)) {
        qCWarning(lcCache) << "refused an unknown table name";
        return false;
    }
    return openDataBase();
}

bool QTMDataBase::inTransaction(const std::function<bool()> &work)
{
    // IMMEDIATE takes the write lock at the start, so no other writer can come between the delete
    // and the inserts.
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    if (!work()) {
        // The result of the rollback is not checked; the work has failed whatever it returns.
        exec("ROLLBACK");
        return false;
    }
    return exec("COMMIT");
}

bool QTMDataBase::createTable(const QString &table)
{
    if (!openFor(table))
        return false;
    // The guard closes the connection on every return below, the early failure included.
    CloseGuard guard([this] { closeDataBase(); });
    if (!exec(createTableSql(table).constData())) {
        qCDebug(lcCache) << "create table failed.";
        return false;
    }
    qCDebug(lcCache) << "table was created.";
    return true;
}

bool QTMDataBase::insertRow(const QString &table, const QByteArray &json, const QString &version)
{
    // productId is not given, so every call adds a new row with a larger id rather than replacing
    // an old one.
    Statement stmt(m_db, QStringLiteral("INSERT OR REPLACE INTO %1(dataArray,version)VALUES(?,?);").arg(table));
    // Parameter 1 is dataArray and 2 is version, in the order the columns are listed in the SQL.
    if (!stmt.ok() || !stmt.bindBlob(1, json) || !stmt.bindText(2, version)) {
        qCDebug(lcCache) << "数据更新失败";
        return false;
    }
    // A single step is enough for an INSERT; SQLITE_DONE is its success code.
    if (sqlite().sqlite3_step(stmt.get()) != SQLITE_DONE) {
        qCDebug(lcCache) << "数据更新失败";
        if (table == kFoundListTable)
            qCDebug(lcCache, "error updating :%s", sqlite().sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

bool QTMDataBase::addData(const QString &table, const QJsonArray &array, const QString &version)
{
    if (!openFor(table))
        return false;
    CloseGuard guard([this] { closeDataBase(); });
    const QByteArray json = QJsonDocument(array).toJson(QJsonDocument::Indented);
    // The other tables only append, so several rows can share a version, and queryAll joins their
    // arrays.
    if (table != kFoundListTable)
        return insertRow(table, json, version);

    // The activities table holds one data set: the old rows go in the same transaction.
    return inTransaction([&] { return exec(deleteAllSql(table).constData()) && insertRow(table, json, version); });
}

bool QTMDataBase::deleteData(const QString &table)
{
    if (!openFor(table))
        return false;
    CloseGuard guard([this] { closeDataBase(); });
    return exec(deleteAllSql(table).constData());
}

bool QTMDataBase::replaceData(const QString &table, const QJsonArray &array, const QStringList &versions)
{
    if (!openFor(table))
        return false;
    CloseGuard guard([this] { closeDataBase(); });
    const QByteArray json = QJsonDocument(array).toJson(QJsonDocument::Indented);
    // Creating the table inside the transaction lets this work on a first run. If any insert
    // fails, everything rolls back and the old rows stay. Versions {"a","b"} store the same JSON
    // twice; an empty list only empties the table.
    return inTransaction([&] {
        bool ok = exec(createTableSql(table).constData()) && exec(deleteAllSql(table).constData());
        // Once ok is false the && skips the remaining inserts.
        for (const QString &version : versions)
            ok = ok && insertRow(table, json, version);
        return ok;
    });
}

bool QTMDataBase::hasVersion(const QString &table, const QString &version)
{
    // A null version is refused before the file is opened; an empty but non-null version is still
    // searched.
    if (!isKnownTable(table) || version.isNull())
        return false;
    if (!openDataBase())
        return false;
    // The guard is declared before the Statement, so the statement is destroyed and finalised
    // first and the connection is closed after it.
    CloseGuard guard([this] { closeDataBase(); });
    Statement stmt(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE version = ?1 LIMIT 1").arg(table));
    if (!stmt.ok() || !stmt.bindText(1, version))
        return false;
    // One step answers the question: SQLITE_ROW means a match, and SQLITE_DONE means none.
    return sqlite().sqlite3_step(stmt.get()) == SQLITE_ROW;
}

QJsonArray QTMDataBase::queryAll(const QString &table, const QString &version)
{
    QJsonArray out;
    if (!isKnownTable(table) || version.isNull())
        return out;
    if (!openDataBase())
        return out;
    CloseGuard guard([this] { closeDataBase(); });
    Statement stmt(m_db, QStringLiteral("SELECT dataArray FROM %1 WHERE version = ?1 ORDER BY productId").arg(table));
    if (!stmt.ok() || !stmt.bindText(1, version))
        return out;
    int rc;
    while ((rc = sqlite().sqlite3_step(stmt.get())) == SQLITE_ROW) {
        // The blob pointer is only valid until the next step, so it is copied into bytes at once.
        const auto *data = static_cast<const char *>(sqlite().sqlite3_column_blob(stmt.get(), 0));
        const QByteArray bytes(data, sqlite().sqlite3_column_bytes(stmt.get(), 0));
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        // A row whose data is not a JSON array, empty data included, is skipped instead of failing
        // the whole query.
        if (!doc.isArray())
            continue;
        // Rows are flattened: rows [a,b] and [c] give [a,b,c].
        for (const QJsonValue &element : doc.array())
            out.append(element);
    }
    // When the loop ends on an error, the elements read so far are still returned.
    if (rc != SQLITE_DONE)
        qCDebug(lcCache) << "query stopped:" << sqlite().sqlite3_errmsg(m_db);
    return out;
}

QString QTMDataBase::checkOldVersionNumber()
{
    if (!openDataBase())
        return QStringLiteral("");
    CloseGuard guard([this] { closeDataBase(); });
    Statement stmt(m_db, QStringLiteral("SELECT version FROM %1 ORDER BY productId").arg(kFoundListTable));
    // A failed prepare, such as when the table does not exist, gives the null text, the same as a
    // table with no rows.
    if (!stmt.ok())
        return {};
    QString last;
    // Every row is read and only the last one kept; sorted by productId, that is the one inserted
    // last.
    while (sqlite().sqlite3_step(stmt.get()) == SQLITE_ROW)
        last = columnText(stmt.get(), 0);
    return last;
}

bool QTMDataBase::deleteSqlite()
{
    // The connection is closed first so the database file is not held open while it is removed.
    closeDataBase();
    QDir documents(platform::Paths::documentsDir());
    bool ok = true;
    const QFileInfoList entries =
        documents.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Each removal runs before it is combined with ok, so a failure does not stop the remaining
    // entries from being tried.
    for (const QFileInfo &entry : entries) {
        // A link is removed as a link; nothing outside Documents is followed.
        if (entry.isDir() && !entry.isSymLink())
            ok = QDir(entry.filePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(entry.filePath()) && ok;
    }
    // True only when every entry was removed; an empty folder gives true.
    return ok;
}
