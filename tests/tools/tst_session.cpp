/*
 * Tests the shared session object and how it remembers a member between starts. The login name
 * goes in the defaults under loginInfo, the password goes in the secure-store item
 * rememberedPassword, and a passwordRemembered flag in the defaults lets a start choose its first
 * page without asking the store. One TestEnv serves the whole program, and reset() before each
 * test empties the session, defaults and store items, so each test starts logged out. Two tests
 * depend on whether the secure store is persistent, and each skips in the run that does not match
 * it.
 */
#include "TestEnv.h"

#include "SecureStore.h"
#include "UserDefaults.h"
#include "zrPersonalInfomation.h"

#include <QTimer>

using vqtest::TestEnv;

namespace {
zrPersonalInfomation *session() { return zrPersonalInfomation::sharedPersonalInfomation(); }
platform::UserDefaults &defaults() { return platform::UserDefaults::standard(); }
// Reads the store item directly, past the session; nullopt when the item is absent.
std::optional<QString> storedPassword() { return platform::SecureStore::instance().read(QStringLiteral("rememberedPassword")); }
} // namespace

class TestSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    // Each test starts with no session, empty defaults and no remembered password.
    void init() { env->reset(); }

    void oneSharedObjectStartingLoggedOut()
    {
        QCOMPARE(zrPersonalInfomation::sharedPersonalInfomation(), session());
        QVERIFY(!session()->isLoggedIn());
        QVERIFY(!session()->isShowRedFlag);
        QVERIFY(!session()->planeContrastArray.has_value());
    }

    void readingTheRememberedMember_data()
    {
        QTest::addColumn<QJsonValue>("loginInfo");
        QTest::addColumn<QString>("storedBefore");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QJsonValue>("loginInfoAfter");
        // Each row gives what the defaults hold under loginInfo, a password already in the store,
        // what readRememberedMember() must return, and what loginInfo holds on disk afterwards.
        const QJsonObject nameOnly{{QStringLiteral("loginName"), QStringLiteral("13800138000")}};
        QTest::newRow("first installation") << QJsonValue(QJsonValue::Undefined) << QString() << QString() << QString()
                                            << QJsonValue(QJsonValue::Undefined);
        // A loginInfo that is not an object yields no member and is left as it was.
        QTest::newRow("not a dictionary") << QJsonValue(QStringLiteral("x")) << QString() << QString() << QString()
                                          << QJsonValue(QStringLiteral("x"));
        QTest::newRow("name, no password") << QJsonValue(nameOnly) << QString() << QStringLiteral("13800138000")
                                           << QString() << QJsonValue(nameOnly);
        QTest::newRow("name and stored password") << QJsonValue(nameOnly) << QStringLiteral("pw1234")
                                                  << QStringLiteral("13800138000") << QStringLiteral("pw1234")
                                                  << QJsonValue(nameOnly);
        QJsonObject legacy = nameOnly;
        legacy.insert(QStringLiteral("password"), QStringLiteral("old-pass"));
        // A password kept inside loginInfo moves to the store and its key leaves loginInfo; a
        // password already stored wins over it.
        QTest::newRow("legacy password moves") << QJsonValue(legacy) << QString() << QStringLiteral("13800138000")
                                               << QStringLiteral("old-pass") << QJsonValue(nameOnly);
        QTest::newRow("legacy does not replace a stored one") << QJsonValue(legacy) << QStringLiteral("newer")
                                                              << QStringLiteral("13800138000") << QStringLiteral("newer")
                                                              << QJsonValue(nameOnly);
        // An empty legacy password is removed from loginInfo without being stored.
        legacy.insert(QStringLiteral("password"), QString());
        QTest::newRow("empty legacy password dropped") << QJsonValue(legacy) << QString() << QStringLiteral("13800138000")
                                                       << QString() << QJsonValue(nameOnly);
    }
    void readingTheRememberedMember()
    {
        QFETCH(QJsonValue, loginInfo);
        QFETCH(QString, storedBefore);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QJsonValue, loginInfoAfter);
        // Undefined stands for a first installation, so nothing is written.
        if (!loginInfo.isUndefined()) {
            defaults().setValue(QStringLiteral("loginInfo"), loginInfo);
            defaults().synchronize();
        }
        if (!storedBefore.isEmpty())
            platform::SecureStore::instance().write(QStringLiteral("rememberedPassword"), storedBefore);

        const auto r = zrPersonalInfomation::readRememberedMember();
        QCOMPARE(r.loginName, name);
        QCOMPARE(r.password, password);
        QCOMPARE(r.hasPassword(), !password.isEmpty());
        defaults().reload(); // what is on disk now
        QCOMPARE(defaults().value(QStringLiteral("loginInfo")), loginInfoAfter);
        // A second start changes nothing further.
        const auto again = zrPersonalInfomation::readRememberedMember();
        // The moved password is still found on the second read, so the move holds.
        QCOMPARE(again.password, password);
    }

    void loginFillsAndRemembers()
    {
        session()->hostName = QStringLiteral("旧名字");
        // accessToken arrives as the number 12345 and is kept as the text "12345".
        session()->fillFromLogin(QStringLiteral("13800138000"), QStringLiteral("secret1"),
                                 {{QStringLiteral("accessToken"), 12345},
                                  {QStringLiteral("name"), QJsonValue::Null},
                                  {QStringLiteral("email"), QStringLiteral("wang@example.com")}});
        QCOMPARE(session()->accessToken, QStringLiteral("12345"));
        QCOMPARE(session()->hostName, QStringLiteral("旧名字")); // null name leaves it
        QCOMPARE(session()->email, QStringLiteral("wang@example.com"));
        session()->rememberMember();
        defaults().reload();
        // Only the login name is written into loginInfo; the password goes to the store alone.
        QCOMPARE(defaults().value(QStringLiteral("loginInfo")).toObject(),
                 (QJsonObject{{QStringLiteral("loginName"), QStringLiteral("13800138000")}}));
        QCOMPARE(storedPassword().value_or(QString()), QStringLiteral("secret1"));
    }

    void logoutForgetsAllButTheLoginName()
    {
        session()->fillFromLogin(QStringLiteral("13800138000"), QStringLiteral("secret1"),
                                 {{QStringLiteral("accessToken"), QStringLiteral("t")},
                                  {QStringLiteral("name"), QStringLiteral("王先生")}});
        session()->rememberMember();
        session()->forgetAfterLogout();
        QVERIFY(!session()->isLoggedIn());
        QVERIFY(session()->password.isEmpty());
        QVERIFY(session()->hostName.isEmpty());
        QCOMPARE(session()->loginName, QStringLiteral("13800138000"));
        // Logout also removes the stored password item.
        QVERIFY(!storedPassword().has_value());
        const auto r = zrPersonalInfomation::readRememberedMember();
        QCOMPARE(r.loginName, QStringLiteral("13800138000"));
        QVERIFY(!r.hasPassword());
    }

    void launchChoiceComesFromTheFlagWithoutTheStore()
    {
        QVERIFY(!zrPersonalInfomation::hasRememberedPassword());
        session()->fillFromLogin(QStringLiteral("13800138000"), QStringLiteral("secret1"),
                                 {{QStringLiteral("accessToken"), QStringLiteral("t")}});
        session()->rememberMember();
        // The flag answers: even with the item gone behind the application's back.
        platform::SecureStore::instance().remove(QStringLiteral("rememberedPassword"));
        // hasRememberedPassword() answers from the flag alone, so it still says yes with the item
        // gone.
        QVERIFY(zrPersonalInfomation::hasRememberedPassword());
        // The read finds no password and clears the flag, after which the check says no.
        QVERIFY(!zrPersonalInfomation::readRememberedMember().hasPassword()); // the real read corrects it
        QVERIFY(!zrPersonalInfomation::hasRememberedPassword());
        QVERIFY(!defaults().value(QStringLiteral("passwordRemembered")).toBool());

        // An installation from before the flag: the secure store is asked once.
        defaults().remove(QStringLiteral("passwordRemembered"));
        platform::SecureStore::instance().write(QStringLiteral("rememberedPassword"), QStringLiteral("pw"));
        // With no flag, the store is asked once and the answer is written as the flag, so later
        // checks need no store.
        QVERIFY(zrPersonalInfomation::hasRememberedPassword());
        QCOMPARE(defaults().value(QStringLiteral("passwordRemembered")), QJsonValue(true));

        // A legacy password answers without the store; the read that follows moves it.
        defaults().setValue(QStringLiteral("loginInfo"), QJsonObject{{QStringLiteral("loginName"), QStringLiteral("1")},
                                                                     {QStringLiteral("password"), QStringLiteral("old")}});
        platform::SecureStore::instance().remove(QStringLiteral("rememberedPassword"));
        // A legacy password in loginInfo counts without the store, which stays empty until
        // readRememberedMember() moves the password there.
        QVERIFY(zrPersonalInfomation::hasRememberedPassword());
        QVERIFY(!storedPassword().has_value());
        QCOMPARE(zrPersonalInfomation::readRememberedMember().password, QStringLiteral("old"));
        QCOMPARE(storedPassword().value_or(QString()), QStringLiteral("old"));
        QVERIFY(zrPersonalInfomation::hasRememberedPassword());

        session()->forgetAfterLogout();
        // Logout clears what each of the paths above reports.
        QVERIFY(!zrPersonalInfomation::hasRememberedPassword());
    }

    void passwordAndNumberChangesUpdateTheRememberedMember()
    {
        // With no remembered member, updating the password writes nothing to the store.
        zrPersonalInfomation::sharedPersonalInfomation()->updateRememberedPassword(QStringLiteral("nothing"));
        QVERIFY2(!storedPassword().has_value(), "no remembered member, nothing to update");
        session()->fillFromLogin(QStringLiteral("13800138000"), QStringLiteral("secret1"),
                                 {{QStringLiteral("accessToken"), QStringLiteral("t")}});
        session()->rememberMember();
        session()->updateRememberedPassword(QStringLiteral("secret2"));
        // The login name is updated statically and the password through the session; both reach
        // what the next read returns.
        zrPersonalInfomation::updateRememberedLoginName(QStringLiteral("13900139000"));
        const auto r = zrPersonalInfomation::readRememberedMember();
        QCOMPARE(r.loginName, QStringLiteral("13900139000"));
        QCOMPARE(r.password, QStringLiteral("secret2"));
    }

    // The person closes the application while the start-up read waits for the secret service.
    // That read had no answer: the next start still shows the launch page and logs in.
    void quittingDuringTheStartUpReadKeepsTheMemberRemembered()
    {
        session()->fillFromLogin(QStringLiteral("13800138000"), QStringLiteral("secret1"),
                                 {{QStringLiteral("accessToken"), QStringLiteral("t")}});
        session()->rememberMember();
        // Only meaningful with a store that keeps items, that is, with a secret service on the
        // session bus.
        if (!platform::SecureStore::instance().isPersistent())
            QSKIP("needs a secret service (scripts/test)");
        bool readDone = false;
        // Runs once exec() starts. The quit is queued before the read, so it is pending while the
        // read waits on the store; readDone shows that the read still returned.
        QTimer::singleShot(0, qApp, [&] {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit); // comes while the read waits
            zrPersonalInfomation::readRememberedMember();
            readDone = true;
        });
        // Returns when the queued quit is handled.
        QCoreApplication::exec();
        QVERIFY(readDone);
        defaults().reload(); // what the next start finds
        // The flag on disk is still true after the read that got no answer.
        QCOMPARE(defaults().value(QStringLiteral("passwordRemembered")), QJsonValue(true));
        QVERIFY(zrPersonalInfomation::hasRememberedPassword());
        // Nor was the store given up for it: the next read answers from it.
        QVERIFY(platform::SecureStore::instance().isPersistent());
        // A later read gets the password from the store and keeps the flag.
        QCOMPARE(zrPersonalInfomation::readRememberedMember().password, QStringLiteral("secret1"));
        QCOMPARE(defaults().value(QStringLiteral("passwordRemembered")), QJsonValue(true));
    }

    // tst_session_nostore runs this without a session bus, so without a secret service.
    void withoutASecureStoreNothingIsRememberedForTheNextStart()
    {
        // Runs only where the store keeps nothing between starts.
        if (platform::SecureStore::instance().isPersistent())
            QSKIP("needs a run without a secret service (tst_session_nostore)");
        session()->fillFromLogin(QStringLiteral("13800138000"), QStringLiteral("secret1"),
                                 {{QStringLiteral("accessToken"), QStringLiteral("t")}});
        session()->rememberMember();
        defaults().reload();
        // rememberMember() does not raise the flag when the store cannot keep the item.
        QVERIFY(!defaults().value(QStringLiteral("passwordRemembered")).toBool());
        QVERIFY(!zrPersonalInfomation::hasRememberedPassword());
        // This run still has it in memory; reading it at start does not raise the flag either.
        defaults().remove(QStringLiteral("passwordRemembered"));
        // The password read back from memory in this run does not raise the flag either.
        QCOMPARE(zrPersonalInfomation::readRememberedMember().password, QStringLiteral("secret1"));
        defaults().reload();
        QVERIFY(!defaults().value(QStringLiteral("passwordRemembered")).toBool());
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
