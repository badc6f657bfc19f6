#include "Log.h"
#include "Paths.h"
#include "Services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The telephone stand-in: there is no telephone here, so the number a screen dials must
// reach the log and the stand-in's record intact.
class TestTelephone : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // An invalid temporary directory would leave no writable place for the log, so stop here
        // before any path depends on it.
        QVERIFY(dir.isValid());
        // Set before installFileLog, because logText() looks for app.log under logsDir(), which
        // the test expects to lie inside this temporary directory.
        platform::Paths::setDataDir(dir.path());
        // Enables info messages for every category under "vq.", which the "would dial" line must
        // pass to reach the file.
        QLoggingCategory::setFilterRules(QStringLiteral("vq.*.info=true"));
        platform::installFileLog();
    }
    // Without this reset, the second data row would find two numbers in dialled() and fail the
    // single-entry comparison.
    void init() { platform::UrlOpener::instance().reset(); }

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
        // The lambda holds a reference to the local list, so the handler is cleared at the end of
        // the test before that list goes out of scope.
        opener.setHandler([&handed](const QUrl &url) {
            handed.append(url);
            return true;
        });
        QVERIFY(opener.dial(number));
        QCOMPARE(opener.dialled(), QStringList{number});
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.first().scheme(), QStringLiteral("tel"));
        // FullyDecoded returns spaces, "+" and "#" as typed, so "+86 10 6500 1234" compares equal
        // instead of a percent-encoded form.
        QCOMPARE(handed.first().path(QUrl::FullyDecoded), number);
        QCOMPARE(opener.opened(), handed);
        // On failure, the last 300 characters of the log are printed to show what was written
        // instead.
        QVERIFY2(logText().contains(QStringLiteral("would dial ") + number), qPrintable(logText().right(300)));
        opener.setHandler({});
    }

    // A tel: address from elsewhere (a page's link) is the same call.
    void telAddressOpenedDirectlyIsADial()
    {
        auto &opener = platform::UrlOpener::instance();
        // No handler is installed here, because init reset the opener; both addresses are still
        // recorded.
        opener.openURL(QUrl(QStringLiteral("tel:95105888")));
        opener.openURL(QUrl(QStringLiteral("https://example.com/a?token=x")));
        QCOMPARE(opener.dialled(), QStringList{QStringLiteral("95105888")});
        // Both addresses count as opened, but only the tel: one counts as dialled.
        QCOMPARE(opener.opened().size(), 2);
        QVERIFY(logText().contains(QStringLiteral("would dial 95105888")));
        QVERIFY(!logText().contains(QStringLiteral("token=x"))); // other addresses log scheme and host only
    }

private:
    // Reads the whole file on every call; if the file cannot be opened, the empty result makes
    // each contains() check fail instead of erroring.
    QString logText() const
    {
        QFile f(platform::Paths::logsDir() + QStringLiteral("/app.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
};

QTEST_MAIN(TestTelephone)
#include "tst_telephone.moc"
