#include "TestEnv.h"

#include "SecureStore.h"
#include "UserDefaults.h"

#include <QDirIterator>
#include <QJsonArray>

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
        QVERIFY(d.value(QStringLiteral("n")).isDouble());
        QCOMPARE(d.value(QStringLiteral("n")).toInt(), 42);
        QCOMPARE(d.value(QStringLiteral("b")).toBool(), true);
        QCOMPARE(d.value(QStringLiteral("o")).toObject().value(QStringLiteral("loginName")).toString(),
                 QStringLiteral("13800138000"));
        QCOMPARE(d.value(QStringLiteral("a")).toArray().size(), 2);
    }

    void unsavedChangesAreLostAndACorruptFileStartsEmpty()
    {
        auto &d = platform::UserDefaults::standard();
        d.setValue(QStringLiteral("k"), 1);
        d.reload();
        QVERIFY(!d.contains(QStringLiteral("k")));
        QFile f(d.filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{not json");
        f.close();
        d.reload();
        QVERIFY(!d.contains(QStringLiteral("k")));
        d.setValue(QStringLiteral("k"), 2);
        QVERIFY(d.synchronize());
    }

    void secureStoreRoundTripAndRemove()
    {
        auto &s = platform::SecureStore::instance();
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
