#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;

// The home page's data sets between runs: one SQLite file ("database.sqlite" in Documents)
// with one table per data set, each row a version text and the JSON array stored under it.
// Every operation opens the file, does its work and closes it again. Table names come only
// from the three constants below; any other name is refused before SQL is built.
class QTMDataBase final
{
public:
    static const QString kAdjustTable;    // "adjustTable": special-price legs of the ticker
    static const QString kFoundListTable; // "FoundListTable": activities (home banners)
    static const QString kIconListTable;  // "IconListTable": home icons and launch images

    static QTMDataBase *sharedDataBase();

    QString dataBasePath() const;
    // Opens (creating when missing) into the connection handle; the operations close it.
    bool openDataBase();

    static bool isKnownTable(const QString &table);

    // Generic forms; every one refuses an unknown table name.
    bool createTable(const QString &table);
    // Appends one row; the activities table keeps only the newest data set.
    bool addData(const QString &table, const QJsonArray &array, const QString &version);
    // Deletes every row of the table (the table stays). False when the table does not exist.
    bool deleteData(const QString &table);
    // Creates the table when needed, deletes its rows and stores the array, all in one
    // transaction; with several versions the array is stored once under each of them.
    bool replaceData(const QString &table, const QJsonArray &array, const QStringList &versions);
    bool replaceData(const QString &table, const QJsonArray &array, const QString &version)
    {
        return replaceData(table, array, QStringList{version});
    }
    // Whether a row stored under exactly this version exists; a null version never matches.
    bool hasVersion(const QString &table, const QString &version);
    // Every element of every row of that version, in row order.
    QJsonArray queryAll(const QString &table, const QString &version);

    bool createTejiaHangduanTable() { return createTable(kAdjustTable); }
    bool createFoundListTable() { return createTable(kFoundListTable); }
    bool createIconListTable() { return createTable(kIconListTable); }

    bool addTejiaHangduanDataWithArray(const QJsonArray &array, const QString &version)
    {
        return addData(kAdjustTable, array, version);
    }
    bool addFoundListDataWithArray(const QJsonArray &array, const QString &version)
    {
        return addData(kFoundListTable, array, version);
    }
    bool addIconListTableDataWithArray(const QJsonArray &array, const QString &version)
    {
        return addData(kIconListTable, array, version);
    }

    bool deleteTejiaHangduanData() { return deleteData(kAdjustTable); }
    bool deleteFoundListData() { return deleteData(kFoundListTable); }
    bool deleteIconListTableData() { return deleteData(kIconListTable); }

    // These answer true when the version IS stored.
    bool ifNewTejiaHangduanVersionWith(const QString &version) { return hasVersion(kAdjustTable, version); }
    bool ifNewFoundListVersionWith(const QString &version) { return hasVersion(kFoundListTable, version); }
    bool ifNewIconListTableVersionWith(const QString &version) { return hasVersion(kIconListTable, version); }

    QJsonArray queryAllTejiaHangduanWithVersion(const QString &version) { return queryAll(kAdjustTable, version); }
    QJsonArray queryAllFoundListWithVersion(const QString &version) { return queryAll(kFoundListTable, version); }
    QJsonArray queryAllIconListTableWithVersion(const QString &version) { return queryAll(kIconListTable, version); }

    // The version of the last activities row: a null text when there is none (or it is null),
    // the empty text when the file cannot be opened.
    QString checkOldVersionNumber();

    // Removes everything in the Documents folder (database and image cache). Nothing calls it.
    bool deleteSqlite();

private:
    QTMDataBase() = default;
    void closeDataBase();
    // Refuses a table name outside the closed set, then opens the file.
    bool openFor(const QString &table);
    // Runs work between BEGIN and COMMIT; rolls back when it fails.
    bool inTransaction(const std::function<bool()> &work);
    bool exec(const char *sql);
    bool insertRow(const QString &table, const QByteArray &json, const QString &version);

    sqlite3 *m_db = nullptr;
};
