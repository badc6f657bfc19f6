#include "Log.h"
#include "Paths.h"
#include "Services.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The stand-ins a person drives by hand in the demo: the telephone, whose dialled number must
// reach the log and the stand-in's record intact, and the push service's inbox folder.
class TestStandIns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        platform::Paths::setDataDir(dir.path());
        QLoggingCategory::setFilterRules(QStringLiteral("vq.*.info=true"));
        platform::installFileLog();
    }
    void init()
    {
        platform::UrlOpener::instance().reset();
        platform::PushService::instance().reset();
    }

    void dialledNumberIsLoggedAndRecorded_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("hotline") << QStringLiteral("400-600-8888");
        QTest::newRow("digits only") << QStringLiteral("4008208820"); // never read as a host address
        QTest::newRow("spaces") << QStringLiteral("010 6500 1234");
        QTest::newRow("country code") << QStringLiteral("+86 10 6500 1234");
        QTest::newRow("extension") << QStringLiteral("400-820-8820#2");
    }
    void dialledNumberIsLoggedAndRecorded()
    {
        QFETCH(QString, number);
        auto &opener = platform::UrlOpener::instance();
        QList<QUrl> handed;
        opener.setHandler([&handed](const QUrl &url) {
            handed.append(url);
            return true;
        });
        QVERIFY(opener.dial(number));
        QCOMPARE(opener.dialled(), QStringList{number});
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.first().scheme(), QStringLiteral("tel"));
        QCOMPARE(handed.first().path(QUrl::FullyDecoded), number);
        QCOMPARE(opener.opened(), handed);
        QVERIFY2(logText().contains(QStringLiteral("would dial ") + number), qPrintable(logText().right(300)));
        opener.setHandler({});
    }

    // A tel: address from elsewhere (a page's link) is the same call.
    void telAddressOpenedDirectlyIsADial()
    {
        auto &opener = platform::UrlOpener::instance();
        opener.openURL(QUrl(QStringLiteral("tel:95105888")));
        opener.openURL(QUrl(QStringLiteral("https://example.com/a?token=x")));
        QCOMPARE(opener.dialled(), QStringList{QStringLiteral("95105888")});
        QCOMPARE(opener.opened().size(), 2);
        QVERIFY(logText().contains(QStringLiteral("would dial 95105888")));
        QVERIFY(!logText().contains(QStringLiteral("token=x"))); // other addresses log scheme and host only
    }

    // A payload dropped into the inbox is delivered once and the file goes; a file that is no
    // JSON object is dropped without a delivery; files waiting before the start come too.
    void pushDroppedIntoTheInboxIsDelivered()
    {
        auto &push = platform::PushService::instance();
        QDir().mkpath(platform::PushService::inboxDir());
        write(QStringLiteral("0-waiting.json"), R"({"aps":{"alert":"earlier"}})");
        QSignalSpy received(&push, &platform::PushService::notificationReceived);
        push.startWithLaunchOptions({});
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);

        write(QStringLiteral("1-bad.json"), "not json");
        write(QStringLiteral("2-alert.json"), R"({"aps":{"alert":"您有一条新消息","badge":1},"type":3})");
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 5000);
        const QVariantMap payload = received.last().first().toMap();
        QCOMPARE(payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")).toString(),
                 QStringLiteral("您有一条新消息"));
        QCOMPARE(payload.value(QStringLiteral("type")).toInt(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(QDir(platform::PushService::inboxDir()).isEmpty(), 5000);
        QTest::qWait(50);
        QCOMPARE(received.size(), 2);
    }

private:
    static void write(const QString &name, const char *text)
    {
        // As scripts/push does: a whole file under its final name.
        const QString dir = platform::PushService::inboxDir();
        QFile f(dir + QStringLiteral("/.incoming"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QVERIFY(f.rename(dir + QLatin1Char('/') + name));
    }
    QString logText() const
    {
        QFile f(platform::Paths::logsDir() + QStringLiteral("/app.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
};

QTEST_MAIN(TestStandIns)
#include "tst_standins.moc"
