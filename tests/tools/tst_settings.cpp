#include "TestEnv.h"

#include "AppSettings.h"
#include "SecureStore.h"

#include <QProcess>

using vqtest::TestEnv;

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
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
        QTest::newRow("missing base") << QByteArray("{\"serviceHotline\":\"400\"}") << QStringLiteral("apiBaseURL");
        QTest::newRow("malformed") << QByteArray("{\"apiBaseURL\": ") << QStringLiteral("not valid JSON");
        QTest::newRow("not an object") << QByteArray("[\"x\"]") << QStringLiteral("not a JSON object");
        QTest::newRow("field not text") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"serviceHotline\":400}")
                                        << QStringLiteral("serviceHotline");
        QTest::newRow("secret inline") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"paymentSigningKey\":\"k\"}")
                                       << QStringLiteral("paymentSigningKey");
        QTest::newRow("secrets file missing") << QByteArray("{\"apiBaseURL\":\"https://a.example\",\"secretsFile\":\"/nonexistent/s.json\"}")
                                              << QStringLiteral("secretsFile");
    }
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
        platform::SecureStore::instance().write(QStringLiteral("paymentSigningKey"), QStringLiteral("store-key"));
        s = AppSettings::load(path, &error);
        QCOMPARE(s->paymentSigningKey(), QStringLiteral("store-key"));
    }

    void theApplicationStopsWithStatus2_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("missing file") << QByteArray() << QStringLiteral("cannot be read");
        QTest::newRow("plain http") << QByteArray("{\"apiBaseURL\":\"http://api.example.com\"}") << QStringLiteral("apiBaseURL");
    }
    void theApplicationStopsWithStatus2()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, mentions);
        const QString path = content.isEmpty() ? env->dataDir() + QStringLiteral("/absent.json")
                                               : writeFile(QStringLiteral("bad.json"), content);
        QProcess app;
        app.start(QStringLiteral(VQAPP_BINARY), {QStringLiteral("--settings"), path, QStringLiteral("--data-dir"),
                                                 env->dataDir() + QStringLiteral("/app")});
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitCode(), 2);
        const QString err = QString::fromUtf8(app.readAllStandardError());
        QVERIFY2(err.contains(path) && err.contains(mentions), qPrintable(err));
    }

private:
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

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
