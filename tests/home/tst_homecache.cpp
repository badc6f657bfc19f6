/*
 * Tests QTMDataBase and VQImageDownloadManager directly, without screens. Every test gets a new
 * temporary data folder, points Paths at it and creates the three cache tables through the shared
 * database object, whose file then lies in Documents. Results are checked both through the public
 * calls and through a separate raw sqlite3 connection to the same file. That connection reads
 * tables, plants odd rows, drops tables and adds triggers that make inserts fail. The image half
 * checks which names and extensions are saved, loaded and deleted, and that nothing outside
 * Documents or behind a link is touched.
 */
#include "Paths.h"
#include "QTMDataBase.h"
#include "VQImageDownloadManager.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

// The local cache database and the home image cache, below the screens.
class TestHomeCache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Replacing the pointer deletes the previous QTemporaryDir, which removes its folder, so
        // no file carries over between tests.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        platform::Paths::setDataDir(m_dir->path());
        // The database object is shared, but its path follows the data folder set just above, as
        // tablesLiveInDocuments checks.
        db = QTMDataBase::sharedDataBase();
        QVERIFY(db->createFoundListTable());
        QVERIFY(db->createTejiaHangduanTable());
        QVERIFY(db->createIconListTable());
    }

    void tablesLiveInDocuments()
    {
        QCOMPARE(db->dataBasePath(), platform::Paths::documentsDir() + QStringLiteral("/database.sqlite"));
        QVERIFY(QFile::exists(db->dataBasePath()));
        // createTejiaHangduanTable's table is adjustTable, the name the raw SQL below uses for it.
        QCOMPARE(rawStrings("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                            "ORDER BY name"),
                 (QStringList{QStringLiteral("FoundListTable"), QStringLiteral("IconListTable"),
                              QStringLiteral("adjustTable")}));
        // Creating again (every start) keeps what is stored.
        QVERIFY(db->addIconListTableDataWithArray(records(2), QStringLiteral("1.0.0")));
        QVERIFY(db->createIconListTable());
        QCOMPARE(db->queryAllIconListTableWithVersion(QStringLiteral("1.0.0")).size(), 2);
    }

    void addAndQueryByVersion()
    {
        // An empty table has no version and an empty query.
        QVERIFY(!db->ifNewTejiaHangduanVersionWith(QStringLiteral("1.0.0")));
        QVERIFY(db->queryAllTejiaHangduanWithVersion(QStringLiteral("1.0.0")).isEmpty());

        // For this table an add appends: two adds under 1.0.0 give three rows, a0, a1, b0, beside
        // three under 2.0.0.
        QVERIFY(db->addTejiaHangduanDataWithArray(records(2, QStringLiteral("a")), QStringLiteral("1.0.0")));
        QVERIFY(db->addTejiaHangduanDataWithArray(records(1, QStringLiteral("b")), QStringLiteral("1.0.0")));
        QVERIFY(db->addTejiaHangduanDataWithArray(records(3, QStringLiteral("c")), QStringLiteral("2.0.0")));
        QVERIFY(db->ifNewTejiaHangduanVersionWith(QStringLiteral("1.0.0")));
        // Same version twice: both rows, in row order.
        const QJsonArray v1 = db->queryAllTejiaHangduanWithVersion(QStringLiteral("1.0.0"));
        QCOMPARE(names(v1), (QStringList{QStringLiteral("a0"), QStringLiteral("a1"), QStringLiteral("b0")}));
        QCOMPARE(db->queryAllTejiaHangduanWithVersion(QStringLiteral("2.0.0")).size(), 3);
        // Versions compare as exact texts; a quote travels as a bound value.
        QVERIFY(!db->ifNewTejiaHangduanVersionWith(QStringLiteral("1.0")));
        const QString quoted = QStringLiteral("1.0' OR '1'='1");
        // The quoted text matches nothing before it is added and exactly its one row after, so it
        // is compared as a value, not run as SQL.
        QVERIFY(!db->ifNewTejiaHangduanVersionWith(quoted));
        QVERIFY(db->addTejiaHangduanDataWithArray(records(1), quoted));
        QVERIFY(db->ifNewTejiaHangduanVersionWith(quoted));
        QCOMPARE(db->queryAllTejiaHangduanWithVersion(quoted).size(), 1);
        // The data set is stored as pretty-printed JSON text.
        QVERIFY(rawStrings("SELECT CAST(dataArray AS TEXT) FROM adjustTable LIMIT 1").value(0).contains(QLatin1Char('\n')));
    }

    void nullAndForeignRowsNeverMatch()
    {
        // Rows planted past the API: one with a null version, and two under 9 whose data is not a
        // JSON array.
        rawExec("INSERT INTO IconListTable(version, dataArray) VALUES (NULL, '[{\"type\":1}]')");
        rawExec("INSERT INTO IconListTable(version, dataArray) VALUES ('9', '{\"not\":\"an array\"}')");
        rawExec("INSERT INTO IconListTable(version, dataArray) VALUES ('9', 'garbage')");
        // A null version never matches a null QString, and version 9 exists though its query is
        // empty, since neither row holds an array.
        QVERIFY(!db->ifNewIconListTableVersionWith(QString()));
        QVERIFY(db->queryAllIconListTableWithVersion(QString()).isEmpty());
        QVERIFY(db->ifNewIconListTableVersionWith(QStringLiteral("9")));
        QVERIFY(db->queryAllIconListTableWithVersion(QStringLiteral("9")).isEmpty());
    }

    void deleteRemovesRowsAndKeepsTheTable()
    {
        QVERIFY(db->addIconListTableDataWithArray(records(2), QStringLiteral("1")));
        // Delete empties the rows but keeps the table, so a later add under 2 works without
        // creating it again.
        QVERIFY(db->deleteIconListTableData());
        QVERIFY(!db->ifNewIconListTableVersionWith(QStringLiteral("1")));
        QCOMPARE(rawStrings("SELECT COUNT(*) FROM IconListTable"), QStringList{QStringLiteral("0")});
        QVERIFY(db->addIconListTableDataWithArray(records(1), QStringLiteral("2")));
        QVERIFY(db->ifNewIconListTableVersionWith(QStringLiteral("2")));
        // Without the table there is nothing to delete.
        rawExec("DROP TABLE adjustTable");
        // With adjustTable dropped, the delete reports false.
        QVERIFY(!db->deleteTejiaHangduanData());
    }

    void activitiesKeepOnlyTheNewestDataSet()
    {
        // On an empty activities table the old version is a null QString, not only an empty one.
        QCOMPARE(db->checkOldVersionNumber(), QString());
        QVERIFY(db->checkOldVersionNumber().isNull());
        QVERIFY(db->addFoundListDataWithArray(records(5), QStringLiteral("1.0.0")));
        QVERIFY(db->addFoundListDataWithArray(records(2), QStringLiteral("1.1.0")));
        // The activities add replaces: after 1.1.0 is added the 1.0.0 data set is gone and 1.1.0
        // is the version read.
        QCOMPARE(db->checkOldVersionNumber(), QStringLiteral("1.1.0"));
        QVERIFY(!db->ifNewFoundListVersionWith(QStringLiteral("1.0.0")));
        QCOMPARE(db->queryAllFoundListWithVersion(QStringLiteral("1.1.0")).size(), 2);
    }

    void replaceIsOneTransaction()
    {
        // replaceData drops the version 1 data set; after the second call only version 2's two
        // rows remain.
        QVERIFY(db->replaceData(QTMDataBase::kAdjustTable, records(3), QStringLiteral("1")));
        QVERIFY(db->replaceData(QTMDataBase::kAdjustTable, records(2), QStringLiteral("2")));
        QVERIFY(!db->ifNewTejiaHangduanVersionWith(QStringLiteral("1")));
        QCOMPARE(db->queryAllTejiaHangduanWithVersion(QStringLiteral("2")).size(), 2);

        // The insert fails after the delete has run: the old data set must survive.
        rawExec("CREATE TRIGGER refuse BEFORE INSERT ON adjustTable WHEN NEW.version = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QVERIFY(!db->replaceData(QTMDataBase::kAdjustTable, records(1), QStringLiteral("boom")));
        // Still two rows under 2, so the delete was rolled back with the failed insert.
        QCOMPARE(db->queryAllTejiaHangduanWithVersion(QStringLiteral("2")).size(), 2);

        // The same holds for the activities' own add, which replaces.
        QVERIFY(db->addFoundListDataWithArray(records(4), QStringLiteral("a")));
        // The same trigger on FoundListTable; the four rows under a survive the failed add.
        rawExec("CREATE TRIGGER refuse2 BEFORE INSERT ON FoundListTable WHEN NEW.version = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QVERIFY(!db->addFoundListDataWithArray(records(1), QStringLiteral("boom")));
        QCOMPARE(db->queryAllFoundListWithVersion(QStringLiteral("a")).size(), 4);

        // Replacing creates a missing table.
        rawExec("DROP TABLE IconListTable");
        // replaceData creates the dropped IconListTable before inserting.
        QVERIFY(db->replaceData(QTMDataBase::kIconListTable, records(1), QStringLiteral("x")));
        QVERIFY(db->ifNewIconListTableVersionWith(QStringLiteral("x")));
    }

    void unknownTableNamesAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("other") << QStringLiteral("members");
        QTest::newRow("case") << QStringLiteral("adjusttable");
        // Rows: another name, the right name in other case, a name carrying a second statement,
        // and empty; all must be refused by the exact-name check.
        QTest::newRow("injection") << QStringLiteral("adjustTable; DROP TABLE FoundListTable");
        QTest::newRow("empty") << QString();
    }
    void unknownTableNamesAreRefused()
    {
        QFETCH(QString, table);
        // A row under 1 is added first so the checks at the end can show nothing was deleted.
        QVERIFY(db->addFoundListDataWithArray(records(1), QStringLiteral("1")));
        QVERIFY(!QTMDataBase::isKnownTable(table));
        QVERIFY(!db->createTable(table));
        QVERIFY(!db->addData(table, records(1), QStringLiteral("1")));
        QVERIFY(!db->replaceData(table, records(1), QStringLiteral("1")));
        QVERIFY(!db->deleteData(table));
        QVERIFY(!db->hasVersion(table, QStringLiteral("1")));
        QVERIFY(db->queryAll(table, QStringLiteral("1")).isEmpty());
        QVERIFY(db->ifNewFoundListVersionWith(QStringLiteral("1")));
        // Still three tables, so the injection row dropped nothing.
        QCOMPARE(rawStrings("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"),
                 QStringList{QStringLiteral("3")});
    }

    void anUnopenableFileAnswersEmpty()
    {
        QFile::remove(db->dataBasePath());
        // A folder at the database path makes every open fail; each call then answers false, empty
        // or an empty text.
        QVERIFY(QDir().mkpath(db->dataBasePath())); // a folder where the file should be
        QVERIFY(!db->createFoundListTable());
        QVERIFY(!db->addIconListTableDataWithArray(records(1), QStringLiteral("1")));
        QVERIFY(!db->ifNewIconListTableVersionWith(QStringLiteral("1")));
        QVERIFY(db->queryAllIconListTableWithVersion(QStringLiteral("1")).isEmpty());
        QCOMPARE(db->checkOldVersionNumber(), QStringLiteral(""));
    }

    // The image file cache.

    void saveImage_data()
    {
        QTest::addColumn<bool>("dirExists");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("file");
        // Extensions match in any case and jpeg is saved as .jpg; the file column is the name a
        // save produces, used to load it back.
        QTest::newRow("png") << true << "biao1" << "png" << true << "biao1.png";
        QTest::newRow("PNG upper case") << true << "biao7" << "PNG" << true << "biao7.png";
        QTest::newRow("jpeg gives jpg") << true << "qidong" << "jpeg" << true << "qidong.jpg";
        QTest::newRow("JPG") << true << "log" << "JPG" << true << "log.jpg";
        QTest::newRow("banner index") << true << "baner12" << "png" << true << "baner12.png";
        QTest::newRow("mall icon") << true << "SHFSbiao1" << "png" << true << "SHFSbiao1.png";
        // Refused: gif, a missing folder, a name holding URL text, a name climbing out with .., a
        // name outside the accepted ones such as avatar, and a negative banner index.
        QTest::newRow("gif refused") << true << "biao2" << "gif" << false << "biao2.gif";
        QTest::newRow("missing dir") << false << "biao1" << "png" << false << "biao1.png";
        QTest::newRow("server text") << true << "http://x/y" << "png" << false << "";
        QTest::newRow("climbs out") << true << "../biao1" << "png" << false << "../biao1.png";
        QTest::newRow("unknown name") << true << "avatar" << "png" << false << "avatar.png";
        QTest::newRow("negative banner") << true << "baner-1" << "png" << false << "baner-1.png";
    }
    void saveImage()
    {
        QFETCH(bool, dirExists);
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(bool, saved);
        QFETCH(QString, file);
        // The missing-folder row uses a path under the temporary folder that is never created.
        const QString dir = dirExists ? platform::Paths::documentsDir() : m_dir->path() + QStringLiteral("/nope");
        const int before = int(allFiles().size());
        QCOMPARE(VQImageDownloadManager().saveImageToCacheDir(dir, sampleImage(), name, extension), saved);
        if (saved) {
            QImage back;
            // Loading needs a leading slash before the file name, so it is added here; the image
            // must come back 8 x 6, with exactly one new file.
            QVERIFY(back.loadFromData(VQImageDownloadManager().loadImageData(dir, QLatin1Char('/') + file)));
            QCOMPARE(back.size(), sampleImage().size());
            QCOMPARE(allFiles().size(), before + 1);
        } else {
            // A refused save leaves the file count as it was, so nothing partial is left behind.
            QCOMPARE(allFiles().size(), before);
        }
    }

    void saveReplacesAndNeverWritesThroughALink()
    {
        VQImageDownloadManager m;
        const QString docs = platform::Paths::documentsDir();
        QVERIFY(m.saveImageToCacheDir(docs, sampleImage(Qt::red), QStringLiteral("biao3"), QStringLiteral("png")));
        // Saving the same name again replaces the file: the red image gives way to the blue one.
        QVERIFY(m.saveImageToCacheDir(docs, sampleImage(Qt::blue), QStringLiteral("biao3"), QStringLiteral("png")));
        QImage back;
        QVERIFY(back.loadFromData(m.loadImageData(docs, QStringLiteral("/biao3.png"))));
        QCOMPARE(back.pixelColor(0, 0), QColor(Qt::blue));

        const QString outside = writeOutsideFile();
        // A link named biao4.png in Documents points at the outside file; saving through it is
        // refused and the file keeps its text.
        QVERIFY(QFile::link(outside, docs + QStringLiteral("/biao4.png")));
        QVERIFY(!m.saveImageToCacheDir(docs, sampleImage(), QStringLiteral("biao4"), QStringLiteral("png")));
        QCOMPARE(readAll(outside), QByteArray("keep me"));
    }

    void loadImage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        // Only a leading-slash name of a cached file loads; no slash, a missing file, a path with
        // .. and the database file all give null data.
        QTest::newRow("leading slash") << "/qidong.png" << true;
        QTest::newRow("no leading slash") << "qidong.png" << false;
        QTest::newRow("missing file") << "/log.png" << false;
        QTest::newRow("climbs out") << "/../Documents/qidong.png" << false;
        QTest::newRow("other file") << "/database.sqlite" << false;
    }
    void loadImage()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        VQImageDownloadManager m;
        const QString docs = platform::Paths::documentsDir();
        QVERIFY(m.saveImageToCacheDir(docs, sampleImage(), QStringLiteral("qidong"), QStringLiteral("png")));
        QCOMPARE(!m.loadImageData(docs, name).isNull(), found);
        // A folder that does not exist gives null data too.
        QVERIFY(m.loadImageData(m_dir->path() + QStringLiteral("/nope"), QStringLiteral("/qidong.png")).isNull());
    }

    void deleteTouchesOnlyCacheFilesInDocuments()
    {
        VQImageDownloadManager m;
        const QString docs = platform::Paths::documentsDir();
        QVERIFY(m.saveImageToCacheDir(docs, sampleImage(), QStringLiteral("baner0"), QStringLiteral("png")));
        // A cached file is deleted once; a second delete of the same path reports false.
        QVERIFY(m.deleteDirInCache(docs + QStringLiteral("/baner0.png")));
        QVERIFY(!QFile::exists(docs + QStringLiteral("/baner0.png")));
        QVERIFY(!m.deleteDirInCache(docs + QStringLiteral("/baner0.png"))); // already gone

        // A folder, a link to a file elsewhere, a path that climbs out, a file elsewhere, the database.
        QVERIFY(QDir().mkpath(docs + QStringLiteral("/biao1.png")));
        QVERIFY(!m.deleteDirInCache(docs + QStringLiteral("/biao1.png")));
        QVERIFY(QFileInfo(docs + QStringLiteral("/biao1.png")).isDir());
        const QString outside = writeOutsideFile();
        QVERIFY(QFile::link(outside, docs + QStringLiteral("/biao2.png")));
        QVERIFY(!m.deleteDirInCache(docs + QStringLiteral("/biao2.png")));
        QVERIFY(!m.deleteDirInCache(docs + QStringLiteral("/../outside/biao5.png")));
        QVERIFY(!m.deleteDirInCache(outside));
        QCOMPARE(readAll(outside), QByteArray("keep me"));
        // The database file in Documents is not a cache file, so its delete is refused and the
        // file stays.
        QVERIFY(!m.deleteDirInCache(db->dataBasePath()));
        QVERIFY(QFile::exists(db->dataBasePath()));
    }

private:
    // Records are {name: PREFIX + index, n: index}, so records(2, "a") gives a0 and a1; names
    // reads them back.
    static QJsonArray records(int n, const QString &prefix = QStringLiteral("r"))
    {
        QJsonArray a;
        for (int i = 0; i < n; ++i)
            a.append(QJsonObject{{QStringLiteral("name"), prefix + QString::number(i)}, {QStringLiteral("n"), i}});
        return a;
    }
    static QStringList names(const QJsonArray &a)
    {
        QStringList out;
        for (const QJsonValue &v : a)
            out << v.toObject().value(QStringLiteral("name")).toString();
        return out;
    }
    // Its sides differ, so a size check also catches swapped width and height.
    static QImage sampleImage(Qt::GlobalColor color = Qt::green)
    {
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(color);
        return img;
    }
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A file outside Documents, named like a cache file, that nothing may touch.
    QString writeOutsideFile()
    {
        const QString dir = m_dir->path() + QStringLiteral("/outside");
        QDir().mkpath(dir);
        // The same name the climbing delete above aims at, so a delete that walked out of
        // Documents would hit this file.
        const QString path = dir + QStringLiteral("/biao5.png");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("keep me");
        return path;
    }
    // Files at the top of the temporary folder and one level down, which covers Documents and the
    // outside folder.
    QStringList allFiles() const
    {
        QStringList out;
        QDir d(m_dir->path());
        const auto list = d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QFileInfo &fi : list) {
            if (fi.isDir()) {
                for (const QString &f : QDir(fi.filePath()).entryList(QDir::Files))
                    out << fi.fileName() + QLatin1Char('/') + f;
            } else {
                out << fi.fileName();
            }
        }
        return out;
    }
    // Opens its own sqlite3 connection to the database file and copies the error text before
    // sqlite3_free. QVERIFY2 comes last because a failing check returns from the function and
    // would otherwise skip closing the connection.
    void rawExec(const char *sql)
    {
        sqlite3 *raw = nullptr;
        QVERIFY(sqlite3_open(QFile::encodeName(db->dataBasePath()).constData(), &raw) == SQLITE_OK);
        char *err = nullptr;
        const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &err);
        const QByteArray message = err ? QByteArray(err) : QByteArray();
        sqlite3_free(err);
        sqlite3_close(raw);
        QVERIFY2(rc == SQLITE_OK, message.constData());
    }
    // Returns the first column of each row as text, or an empty list if the file cannot be opened
    // or the statement does not prepare.
    QStringList rawStrings(const char *sql)
    {
        QStringList out;
        sqlite3 *raw = nullptr;
        if (sqlite3_open(QFile::encodeName(db->dataBasePath()).constData(), &raw) != SQLITE_OK)
            return out;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(raw, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        }
        // sqlite3_finalize on a null statement is harmless, so this also runs when preparing
        // failed.
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return out;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Not owned; the shared database object outlives each test.
    QTMDataBase *db = nullptr;
};

QTEST_GUILESS_MAIN(TestHomeCache)
#include "tst_homecache.moc"
