// The log stays bounded whatever it is fed: JSON values masked by key and cut, long lines
// cut, and app.log rolling over into one older file.
#include "Log.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

class TestLogging : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    static QString readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    void previewMasksSecretsByKey()
    {
        const QJsonObject body{{QStringLiteral("pwd"), QStringLiteral("n3w-secret")},
                               {QStringLiteral("oldPwd"), QStringLiteral("old-secret")},
                               {QStringLiteral("nested"), QJsonArray{QJsonObject{{QStringLiteral("accessToken"),
                                                                                   QStringLiteral("TOKEN-9")}}}},
                               {QStringLiteral("validateCode"), QStringLiteral("4321")},
                               {QStringLiteral("name"), QStringLiteral("王五")}};
        const QString line = platform::jsonLogPreview(body);
        for (const char *secret : {"n3w-secret", "old-secret", "TOKEN-9", "4321"})
            QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("\"pwd\":\"******\"")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("\"oldPwd\":\"******\"")), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("王五")), qPrintable(line));
    }

    // Personal values are masked by their key, and mobile numbers and e-mail addresses inside
    // any text; what only looks alike stays.
    void previewMasksPersonalValues_data()
    {
        QTest::addColumn<QJsonObject>("value");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const QString &key, const QJsonValue &v, const QString &expected) {
            QTest::newRow(name) << QJsonObject{{key, v}} << expected;
        };
        row("contact name", QStringLiteral("contactName"), QStringLiteral("王五"), QStringLiteral("{\"contactName\":\"******\"}"));
        row("phone by key", QStringLiteral("contactCellPhone"), QStringLiteral("010-1234"), QStringLiteral("{\"contactCellPhone\":\"******\"}"));
        row("number by key", QStringLiteral("cellPhone"), 13800138000.0, QStringLiteral("{\"cellPhone\":\"******\"}"));
        row("certificate", QStringLiteral("certificateNum"), QStringLiteral("110105198001011234"), QStringLiteral("{\"certificateNum\":\"******\"}"));
        row("address", QStringLiteral("detailAddress"), QStringLiteral("朝阳路1号"), QStringLiteral("{\"detailAddress\":\"******\"}"));
        row("consignee", QStringLiteral("consigneeName"), QStringLiteral("李四"), QStringLiteral("{\"consigneeName\":\"******\"}"));
        row("empty stays", QStringLiteral("email"), QString(), QStringLiteral("{\"email\":\"\"}"));
        row("null stays", QStringLiteral("name"), QJsonValue::Null, QStringLiteral("{\"name\":null}"));
        row("mobile in text", QStringLiteral("note"), QStringLiteral("call 13800138000 now"), QStringLiteral("{\"note\":\"call ****** now\"}"));
        row("e-mail in text", QStringLiteral("note"), QStringLiteral("to a.b@mail.example.cn."), QStringLiteral("{\"note\":\"to ******.\"}"));
        row("longer number stays", QStringLiteral("orderCode"), QStringLiteral("BJ201612010000713"), QStringLiteral("{\"orderCode\":\"BJ201612010000713\"}"));
        row("twelve digits stay", QStringLiteral("code"), QStringLiteral("138001380001"), QStringLiteral("{\"code\":\"138001380001\"}"));
        row("business name stays", QStringLiteral("planeMdlName"), QStringLiteral("湾流G450"), QStringLiteral("{\"planeMdlName\":\"湾流G450\"}"));
    }
    void previewMasksPersonalValues()
    {
        QFETCH(QJsonObject, value);
        QFETCH(QString, expected);
        QCOMPARE(platform::jsonLogPreview(value), expected);
    }

    void previewIsCut_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QJsonArray icons; // a home icons array of 20,000 entries
        for (int i = 0; i < 20000; ++i)
            icons.append(QJsonObject{{QStringLiteral("type"), i % 11}, {QStringLiteral("imgURL"), QStringLiteral("https://x/%1.png").arg(i)}});
        QTest::newRow("long array") << QJsonValue(icons);
        QTest::newRow("long text") << QJsonValue(QString(3'000'000, u'字'));
        QTest::newRow("long key") << QJsonValue(QJsonObject{{QString(100'000, u'k'), 1}});
    }
    void previewIsCut()
    {
        QFETCH(QJsonValue, value);
        const QString line = platform::jsonLogPreview(value);
        QVERIFY2(line.size() <= platform::kJsonLogCap + 100, qPrintable(QString::number(line.size())));
        QVERIFY(line.endsWith(QStringLiteral("...(cut)")));
    }

    // Off by default: the arguments of a debug line (a reply's masked preview) are not even
    // evaluated; switched on, every category of the application writes them.
    void debugLinesAreBuiltOnlyWhenSwitchedOn()
    {
        int built = 0;
        const auto line = [&built] {
            ++built;
            return QStringLiteral("a reply");
        };
        QVERIFY(lcApi().isInfoEnabled());
        qCDebug(lcApi) << line();
        qCDebug(lcUi) << line();
        QCOMPARE(built, 0);
        platform::setDebugLinesInFileLog(true);
        qCDebug(lcApi) << line();
        qCDebug(lcUi) << line();
        QCOMPARE(built, 2);
        platform::setDebugLinesInFileLog(false);
        qCDebug(lcApi) << line();
        QCOMPARE(built, 2);
    }

    // Runs last: the file log is installed once per process.
    void fileLogRollsOverKeepingOneOlderFile()
    {
        QVERIFY(dir.isValid());
        platform::Paths::setDataDir(dir.path());
        const QString log = platform::Paths::logsDir() + QStringLiteral("/app.log");
        const QString older = log + QStringLiteral(".1");
        constexpr qint64 kLimit = 16 * 1024;

        // A file left full by an earlier run rolls over before this run writes.
        {
            QFile full(log);
            QVERIFY(full.open(QIODevice::WriteOnly));
            full.write(QByteArray(kLimit, 'x'));
        }
        platform::installFileLog(kLimit);
        qCInfo(lcPlatform) << "first line of this run";
        QCOMPARE(QFileInfo(older).size(), kLimit);
        QVERIFY(readAll(log).contains(QStringLiteral("first line of this run")));

        // A line longer than the limit of a line is cut.
        qCInfo(lcPlatform).noquote() << QString(50'000, u'y');
        QVERIFY(QFileInfo(log).size() < platform::kLogLineLimit + 200);

        // Debug lines stay out of the file until switched on, even where the rules turn them
        // on for stderr; any line is masked.
        QLoggingCategory::installFilter([](QLoggingCategory *category) {
            if (qstrcmp(category->categoryName(), "vq.platform") == 0)
                category->setEnabled(QtDebugMsg, true);
        });
        qCDebug(lcPlatform) << "debug line while off";
        platform::setDebugLinesInFileLog(true);
        qCDebug(lcPlatform).noquote() << "debug line while on, from 13800138000";
        platform::setDebugLinesInFileLog(false);
        QVERIFY(!readAll(log).contains(QStringLiteral("debug line while off")));
        QVERIFY(readAll(log).contains(QStringLiteral("debug line while on, from ******")));

        // Many lines: never more than the current file and one older file, each within the limit.
        for (int i = 0; i < 2000; ++i)
            qCInfo(lcPlatform) << "line" << i;
        QVERIFY(QFileInfo(log).size() <= kLimit);
        QVERIFY(QFileInfo(older).size() <= kLimit);
        QVERIFY(readAll(log).contains(QStringLiteral("line 1999")));
        QVERIFY(!readAll(older).contains(QStringLiteral("first line of this run")));
        QCOMPARE(QDir(platform::Paths::logsDir()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("app.log"), QStringLiteral("app.log.1")}));
    }
};

int main(int argc, char *argv[])
{
    // The application's own default, not the test environment's rules (debug off everywhere).
    qunsetenv("QT_LOGGING_RULES");
    QCoreApplication app(argc, argv);
    TestLogging test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_logging.moc"
