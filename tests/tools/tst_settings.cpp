/*
 * Checks which settings files are accepted and which are refused, both through AppSettings::load
 * directly and through the built application started as a separate process. Each case writes its
 * settings file with writeFile into the test environment's data folder, so every path the
 * assertions look for lies under env->dataDir(). A direct load must either succeed or fail with an
 * error naming the file path and the offending field or limit. A process run must exit with status
 * 2 and print one stderr line naming the settings file or the data folder, while --help exits with
 * 0.
 */
#include "TestEnv.h"

#include "AppSettings.h"
#include "SecureStore.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>

using vqtest::TestEnv;

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The environment is built once and used by init and writeFile, so it must exist before any
    // test slot runs.
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    // QtTest calls init before each test function, so each one starts from env->reset() instead of
    // where the previous test left off.
    void init() { env->reset(); }

    void loading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("errorMentions"); // empty: loads
        QTest::newRow("https") << QByteArray("{\"apiBaseURL\":\"https://api.example.com:8443\"}") << QString();
        QTest::newRow("loopback http") << QByteArray("{\"apiBaseURL\":\"http://127.0.0.1:18080\"}") << QString();
        QTest::newRow("localhost http") << QByteArray("{\"apiBaseURL\":\"http://localhost:18080\"}") << QString();
        QTest::newRow("remote http") << QByteArray("{\"apiBaseURL\":\"http://api.example.com\"}") << QStringLiteral("apiBaseURL");
        QTest::newRow("private-range http") << QByteArray("{\"apiBaseURL\":\"http://192.168.1.2\"}") << QStringLiteral("apiBaseURL");
        QTest::newRow("trailing slash") << QByteArray("{\"apiBaseURL\":\"https://api.example.com/\"}") << QStringLiteral("apiBaseURL");
        QTest::newRow("other scheme") << QByteArray("{\"apiBaseURL\":\"ftp://api.example.com\"}") << QStringLiteral("apiBaseURL");
        // Another field being present does not stand in for the required apiBaseURL.
        QTest::newRow("missing base") << QByteArray("{\"serviceHotline\":\"400\"}") << QStringLiteral("apiBaseURL");
        QTest::newRow("malformed") << QByteArray("{\"apiBaseURL\": ") << QStringLiteral("not valid JSON");
        QTest::newRow("not an object") << QByteArray("[\"x\"]") << QStringLiteral("not a JSON object");
        // Fields are type-checked too: a number where text is expected fails, and the error names
        // that field.
        QTest::newRow("field not text") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"serviceHotline\":400}")
                                        << QStringLiteral("serviceHotline");
        // The signing key is refused inline; secrets come from secretsFile or the secure store, as
        // the next test shows.
        QTest::newRow("secret inline") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"paymentSigningKey\":\"k\"}")
                                       << QStringLiteral("paymentSigningKey");
        // The page addresses are looser than apiBaseURL: storePageURL may use plain http on a
        // remote host, and an empty externalDocumentURL is accepted.
        QTest::newRow("web addresses") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"storePageURL\":\"http://shop.example.com/app\","
                                                     "\"infoPageURL\":\"https://a.example/info\",\"externalDocumentURL\":\"\"}")
                                       << QString();
        // Each page address refuses non-web schemes, and "https:doc" has a scheme but no host, so
        // it fails too.
        QTest::newRow("store page not web") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"storePageURL\":\"javascript:alert(1)\"}")
                                            << QStringLiteral("storePageURL");
        QTest::newRow("info page a file") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"infoPageURL\":\"file:///etc/passwd\"}")
                                          << QStringLiteral("infoPageURL");
        QTest::newRow("document no host") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"externalDocumentURL\":\"https:doc\"}")
                                          << QStringLiteral("externalDocumentURL");
        // The padding alone is 1024 × 1024 bytes, so with the JSON around it the file is just past
        // the limit.
        QTest::newRow("over 1 MB") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"x\":\"" + QByteArray(1024 * 1024, 'a') + "\"}")
                                   << QStringLiteral("larger than 1 MB");
        // The size limit also covers the file named by secretsFile; /dev/zero never ends, so this
        // row finishes only if reading stops at the limit.
        QTest::newRow("secrets file over 1 MB") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"secretsFile\":\"/dev/zero\"}")
                                                << QStringLiteral("larger than 1 MB");
        QTest::newRow("secrets file missing") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"secretsFile\":\"/nonexistent/s.json\"}")
                                              << QStringLiteral("secretsFile");
    }
    // A refused load must return no value and an error holding both the file path and the row's
    // word, so every message says which file was at fault.
    void loading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, errorMentions);
        const QString path = writeFile(QStringLiteral("settings.json"), content);
        QString error;
        const auto s = AppSettings::load(path, &error);
        if (errorMentions.isEmpty()) {
            QVERIFY2(s.has_value(), qPrintable(error));
        } else {
            QVERIFY(!s.has_value());
            QVERIFY2(error.contains(path) && error.contains(errorMentions), qPrintable(error));
        }
    }

    // The first load takes both values from the secrets file; after the signing key is written
    // into the secure store, loading the same file again must return the store's value.
    void secretsComeFromTheStoreBeforeTheFile()
    {
        const QString secrets = writeFile(QStringLiteral("secrets.json"),
                                          QByteArray("{\"paymentPartnerId\":\"2088\",\"paymentSigningKey\":\"file-key\"}"));
        const QString path = writeFile(QStringLiteral("settings.json"),
                                       QString::fromUtf8("{\"apiBaseURL\":\"https://a.example\",\"secretsFile\":\"%1\"}").arg(secrets).toUtf8());
        QString error;
        auto s = AppSettings::load(path, &error);
        QVERIFY2(s, qPrintable(error));
        QCOMPARE(s->paymentSigningKey(), QStringLiteral("file-key"));
        QCOMPARE(s->paymentPartnerId(), QStringLiteral("2088"));
        // Written only after the first load, otherwise that load could not show the file's value.
        platform::SecureStore::instance().write(QStringLiteral("paymentSigningKey"), QStringLiteral("store-key"));
        s = AppSettings::load(path, &error);
        QCOMPARE(s->paymentSigningKey(), QStringLiteral("store-key"));
    }

    // Every row starts the application and expects it to stop. dataDir is a name under the test's
    // data folder; "blocked" and "readonly" get special setup in the test body.
    void theApplicationStopsWithStatus2_data()
    {
        QTest::addColumn<QByteArray>("content"); // of the settings file; empty: none there
        QTest::addColumn<QString>("settingsPath"); // instead of the written file
        QTest::addColumn<QString>("dataDir");      // under the test's folder; "app" works
        QTest::addColumn<QString>("named");        // what the error line must name
        QTest::addColumn<QString>("mentions");
        const QByteArray good("{\"apiBaseURL\":\"https://a.example\"}");
        // With empty content the test still writes an empty settings.json, but it points the
        // application at absent.json, which is never created.
        QTest::newRow("missing file") << QByteArray() << QString() << QStringLiteral("app") << QStringLiteral("settings")
                                      << QStringLiteral("cannot be read");
        QTest::newRow("plain http") << QByteArray("{\"apiBaseURL\":\"http://api.example.com\"}") << QString()
                                    << QStringLiteral("app") << QStringLiteral("settings") << QStringLiteral("apiBaseURL");
        // /dev/zero reads without end, so the application must apply its 1 MB limit to the
        // settings file itself.
        QTest::newRow("endless settings") << QByteArray() << QStringLiteral("/dev/zero") << QStringLiteral("app")
                                          << QStringLiteral("settings") << QStringLiteral("larger than 1 MB");
        // As a data folder, "settings.json" resolves to the settings file just written, so the
        // data folder path names a regular file.
        QTest::newRow("data folder is a file") << good << QString() << QStringLiteral("settings.json")
                                               << QStringLiteral("data") << QStringLiteral("is not a folder");
        // A folder below a regular file cannot be created.
        QTest::newRow("data folder inside a file") << good << QString() << QStringLiteral("settings.json/app")
                                                   << QStringLiteral("data") << QStringLiteral("cannot be created");
        // The test body creates this folder and puts a plain file named logs inside it.
        QTest::newRow("logs is a file") << good << QString() << QStringLiteral("blocked") << QStringLiteral("data")
                                        << QStringLiteral("cannot be written (logs)");
        QTest::newRow("read-only folder") << good << QString() << QStringLiteral("readonly") << QStringLiteral("data")
                                          << QStringLiteral("cannot be written");
    }
    void theApplicationStopsWithStatus2()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, settingsPath);
        QFETCH(QString, dataDir);
        QFETCH(QString, named);
        QFETCH(QString, mentions);
        // Written for every row, even with empty content, because the two rows whose data folder
        // is settings.json need that file to exist.
        const QString settings = writeFile(QStringLiteral("settings.json"), content);
        // An explicit settingsPath wins, so "endless settings" uses /dev/zero despite its empty
        // content; otherwise empty content selects the absent file.
        const QString path = !settingsPath.isEmpty() ? settingsPath
                             : content.isEmpty()     ? env->dataDir() + QStringLiteral("/absent.json")
                                                     : settings;
        const QString data = env->dataDir() + QLatin1Char('/') + dataDir;
        if (dataDir == QLatin1String("blocked")) {
            QVERIFY(QDir().mkpath(data));
            writeFile(QStringLiteral("blocked/logs"), "not a folder");
        } else if (dataDir == QLatin1String("readonly")) {
            QVERIFY(QDir().mkpath(data));
            // The owner may read and enter the folder but not write to it.
            QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner);
            // If a file can still be created here, as it can for root, the read-only setup proves
            // nothing and the row is skipped.
            if (QTemporaryFile probe(data + QStringLiteral("/x")); probe.open())
                QSKIP("this user writes into read-only folders (root)");
        }
        QProcess app;
        app.start(QStringLiteral(VQAPP_BINARY), {QStringLiteral("--settings"), path, QStringLiteral("--data-dir"), data});
        // Waits up to 20 seconds, so a hung application fails here instead of stalling the run.
        QVERIFY(app.waitForFinished(20000));
        // Restored before any comparison, because a failing QCOMPARE returns at once and would
        // otherwise leave the folder without write permission.
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(app.exitCode(), 2);
        // The trailing newline is trimmed first, so only an inner line break fails the one-line
        // check.
        const QString err = QString::fromUtf8(app.readAllStandardError()).trimmed();
        QVERIFY2(!err.contains(u'\n'), qPrintable(err)); // one line
        // For "plain http" the expected text is "settings file " followed by the written
        // settings.json path; for the data rows it is "data folder " followed by the full data
        // path.
        const QString expected = named == QLatin1String("settings") ? QStringLiteral("settings file ") + path
                                                                      : QStringLiteral("data folder ") + data;
        QVERIFY2(err.contains(expected) && err.contains(mentions), qPrintable(err));
    }

    // --help must exit with status 0 and mention the --settings option on standard output.
    void helpExitsWithStatus0()
    {
        QProcess app;
        app.start(QStringLiteral(VQAPP_BINARY), {QStringLiteral("--help")});
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(QString::fromUtf8(app.readAllStandardOutput()).contains(QStringLiteral("--settings")));
    }

private:
    // Returns the path even when the file could not be opened. A name with a folder part, such as
    // "blocked/logs", needs that folder to exist first.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = env->dataDir() + QLatin1Char('/') + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return path;
    }
    std::unique_ptr<TestEnv> env;
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
