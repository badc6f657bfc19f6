// A library opened on first use: what it exports is bound and callable, and a missing library
// or function is a failure with one warning, never a crash or a stale pointer.
#include "SharedLibrary.h"

#include <QByteArrayList>
#include <QTest>

namespace {

QByteArrayList platformWarnings;
QtMessageHandler previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && qstrcmp(context.category, "vq.platform") == 0)
        platformWarnings.append(message.toUtf8());
    else
        previousHandler(type, context, message);
}

int neverCalled()
{
    return -1;
}

} // namespace

class TestSharedLibrary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        platformWarnings.clear();
        previousHandler = qInstallMessageHandler(collectWarnings);
    }
    void cleanup() { qInstallMessageHandler(previousHandler); }

    void exportedFunctionIsBoundAndCalled()
    {
        platform::SharedLibrary lib(VQ_SQLITE_SONAME);
        QVERIFY(lib.load());
        int (*version)() = nullptr;
        QVERIFY(lib.bind(version, "sqlite3_libversion_number"));
        QVERIFY2(version() >= 3000000, QByteArray::number(version()).constData());
        QVERIFY(platformWarnings.isEmpty());
    }

    // A missing function fails with one warning naming it and leaves the slot empty; the
    // library stays usable for the functions it has.
    void missingFunctionFailsAndSaysWhich()
    {
        platform::SharedLibrary lib(VQ_SQLITE_SONAME);
        int (*slot)() = &neverCalled;
        QVERIFY(!lib.bind(slot, "sqlite3_no_such_function"));
        QVERIFY(!slot);
        QCOMPARE(platformWarnings.size(), 1);
        QVERIFY2(platformWarnings.first().contains("sqlite3_no_such_function"), platformWarnings.first());
        QVERIFY(lib.bind(slot, "sqlite3_libversion_number"));
        QCOMPARE(platformWarnings.size(), 1);
    }

    // A library that is not there is tried once and said once, however often it is asked for.
    void missingLibraryFailsOnceWithoutACrash()
    {
        platform::SharedLibrary lib("libvq-not-installed.so.7");
        int (*slot)() = &neverCalled;
        QVERIFY(!lib.bind(slot, "anything"));
        QVERIFY(!slot);
        QVERIFY(!lib.load());
        void (*other)(int) = nullptr;
        QVERIFY(!lib.bind(other, "somethingElse"));
        QCOMPARE(platformWarnings.size(), 1);
        QVERIFY2(platformWarnings.first().contains("libvq-not-installed.so.7"), platformWarnings.first());
    }
};

QTEST_GUILESS_MAIN(TestSharedLibrary)
#include "tst_sharedlibrary.moc"
