/*
 * Exercises the storage layer: user defaults that keep JSON types through a save and reload, an
 * unreadable defaults file set aside with one warning line, cleanup of stray save temporaries, and
 * a secure store that round-trips a value without leaving it readable on disk. Qt Test runs
 * initTestCase once before any init, so the environment exists whenever init calls env->reset()
 * ahead of each test function and data row.
 */
#include "TestEnv.h"

#include "SecureStore.h"
#include "UserDefaults.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryFile>

class TestStorage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { env->reset(); }
    void initTestCase() { env = std::make_unique<vqtest::TestEnv>(); }
    void cleanupTestCase() { env.reset(); }

    void userDefaultsKeepJsonTypesAcrossReload()
    {
        auto &d = platform::UserDefaults::standard();
        d.setValue(QStringLiteral("n"), 42);
        d.setValue(QStringLiteral("b"), true);
        d.setValue(QStringLiteral("o"), QJsonObject{{QStringLiteral("loginName"), QStringLiteral("13800138000")}});
        d.setValue(QStringLiteral("a"), QJsonArray{1, QStringLiteral("x")});
        QVERIFY(d.synchronize());
        d.reload();
        // A JSON number comes back as a double, so the type is checked with isDouble and only then
        // read as 42 with toInt.
        QVERIFY(d.value(QStringLiteral("n")).isDouble());
        QCOMPARE(d.value(QStringLiteral("n")).toInt(), 42);
        QCOMPARE(d.value(QStringLiteral("b")).toBool(), true);
        QCOMPARE(d.value(QStringLiteral("o")).toObject().value(QStringLiteral("loginName")).toString(),
                 QStringLiteral("13800138000"));
        QCOMPARE(d.value(QStringLiteral("a")).toArray().size(), 2);
    }

    void unsavedChangesAreLost()
    {
        auto &d = platform::UserDefaults::standard();
        d.setValue(QStringLiteral("k"), 1);
        // No synchronize comes before this reload, so the in-memory change is dropped and the key
        // set just above is absent.
        d.reload();
        QVERIFY(!d.contains(QStringLiteral("k")));
    }

    // A file that does not read as an object is kept under a time-stamped name, reported in
    // one line, and the defaults start empty; the next write makes a new file beside it.
    void unreadableFileIsMovedAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cut short") << QByteArray("{\"loginInfo\":{\"loginName\":\"13800138000\"},\"planeCon");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18);
        QTest::newRow("an array") << QByteArray("[{\"loginInfo\":{\"loginName\":\"13800138000\"}}]");
        QTest::newRow("a text") << QByteArray("\"loginInfo\"");
        QTest::newRow("empty") << QByteArray();
    }
    void unreadableFileIsMovedAside()
    {
        QFETCH(QByteArray, bytes);
        auto &d = platform::UserDefaults::standard();
        // The set-aside files are looked for in the folder of the defaults file itself.
        const QDir folder = QFileInfo(d.filePath()).dir();
        for (const QString &name : folder.entryList({QStringLiteral("userdefaults.json.unreadable-*")}))
            QFile::remove(folder.filePath(name)); // an earlier row's
        // A good file holding k is saved first, so the check after the reload shows that k was
        // dropped rather than kept from memory.
        d.setValue(QStringLiteral("k"), 1);
        QVERIFY(d.synchronize());
        QFile f(d.filePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        env->clock().advance(1000); // another second, another name

        // One line, naming the kept file and nothing of its content.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^user defaults unreadable \\([^)]*\\); kept as "
                                                               "userdefaults\\.json\\.unreadable-[0-9-]+, starting empty$")));
        // The ignoreMessage above must be registered before this reload; its regex is anchored at
        // both ends, so a warning that quoted the file's bytes would not match.
        d.reload();
        QVERIFY(!d.contains(QStringLiteral("k")));
        QVERIFY(!QFile::exists(d.filePath()));
        const QFileInfoList aside = folder.entryInfoList({QStringLiteral("userdefaults.json.unreadable-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(aside.first().absoluteFilePath());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The kept file holds exactly the bytes written, which is zero bytes for the empty row.
        QCOMPARE(kept.readAll(), bytes);

        d.setValue(QStringLiteral("k"), 2);
        QVERIFY(d.synchronize());
        d.reload();
        QCOMPARE(d.value(QStringLiteral("k")).toInt(), 2);
        // Writing a new defaults file left the set-aside copy in place.
        QVERIFY(kept.exists());
    }

    // A write killed before its commit leaves QSaveFile's temporary file beside the defaults;
    // the start's housekeeping removes those, and only those.
    void staleTempFilesOfOursAreRemoved()
    {
        auto &d = platform::UserDefaults::standard();
        d.setValue(QStringLiteral("k"), 1);
        QVERIFY(d.synchronize());
        const QDir folder = QFileInfo(d.filePath()).dir();
        QStringList stale;
        for (int i = 0; i < 2; ++i) { // named as Qt names them
            // A template ending in six X characters gives names of the form userdefaults.json plus
            // a dot and six characters; autoRemove is off so the files outlive the QTemporaryFile
            // objects.
            QTemporaryFile t(d.filePath() + QStringLiteral(".XXXXXX"));
            t.setAutoRemove(false);
            QVERIFY(t.open());
            t.write("{\"k\":");
            stale << QFileInfo(t.fileName()).fileName();
        }
        // Near misses that must survive: five or seven characters, a dash in six, no dot, another
        // base name, and the right name inside a subfolder.
        const QStringList others{QStringLiteral("userdefaults.json.unreadable-20240101-000000-000"),
                                 QStringLiteral("userdefaults.json.abc12"), QStringLiteral("userdefaults.json.abc1234"),
                                 QStringLiteral("userdefaults.json.ab-c12"), QStringLiteral("userdefaults.jsonXabc123"),
                                 QStringLiteral("analytics.jsonl.abc123"), QStringLiteral("Documents/userdefaults.json.abc123")};
        QVERIFY(folder.mkpath(QStringLiteral("Documents")));
        for (const QString &name : others) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        d.reload();
        // The value read back as 1 afterwards shows the committed defaults file was not taken for
        // a temporary.
        d.removeStaleTempFiles();
        QCOMPARE(d.value(QStringLiteral("k")).toInt(), 1);
        for (const QString &name : std::as_const(stale))
            QVERIFY2(!folder.exists(name), qPrintable(name));
        for (const QString &name : others)
            QVERIFY2(folder.exists(name), qPrintable(name));
        QVERIFY(QFile::exists(d.filePath()));
        for (const QString &name : others)
            QFile::remove(folder.filePath(name));
    }

    void secureStoreRoundTripAndRemove()
    {
        auto &s = platform::SecureStore::instance();
        // read returns an optional, empty for a key never written.
        QVERIFY(!s.read(QStringLiteral("rememberedPassword")).has_value());
        QVERIFY(s.write(QStringLiteral("rememberedPassword"), QStringLiteral("s3cret-密码")));
        QCOMPARE(s.read(QStringLiteral("rememberedPassword")).value_or(QString()), QStringLiteral("s3cret-密码"));
        QVERIFY(s.remove(QStringLiteral("rememberedPassword")));
        QVERIFY(!s.read(QStringLiteral("rememberedPassword")).has_value());
        // Never on disk in the clear, whichever backend held it.
        QDirIterator it(env->dataDir(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("s3cret"), qPrintable(f.fileName()));
        }
    }

private:
    std::unique_ptr<vqtest::TestEnv> env;
};

QTEST_MAIN(TestStorage)
#include "tst_storage.moc"
