// A member session (login, member details, an order with its contacts and passengers) leaves
// no personal value in logs/app.log: debug lines stay out of the file unless switched on, and
// when they are on, names, numbers, e-mail addresses and certificate numbers are masked.
#include "OrdersKit.h"

#include "Log.h"
#include "Paths.h"
#include "VQBaojiOrderDetailViewController.h"
#include "VQLoginViewController.h"
#include "VQOrderScreens.h"
#include "VQPersonalDetailViewController.h"
#include "VQScreenRoutes.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QJsonArray>

using namespace vqtest;

namespace {
const QString kPhone = QStringLiteral("13912345678");
const QString kName = QStringLiteral("欧阳思远");
const QString kEmail = QStringLiteral("siyuan.ouyang@example.com");
const QString kContact = QStringLiteral("司马慧");
const QString kContactPhone = QStringLiteral("13698765432");
const QString kCertificate = QStringLiteral("110105198001011234");
const QString kRemark = QStringLiteral("请联系我的秘书");

QJsonObject charterRecord()
{
    const QJsonObject passenger{{QStringLiteral("name"), kName},
                                {QStringLiteral("cellPhone"), kPhone},
                                {QStringLiteral("certificateNum"), kCertificate}};
    return {{QStringLiteral("id"), 71},
            {QStringLiteral("contactName"), kContact},
            {QStringLiteral("contactCellPhone"), kContactPhone},
            {QStringLiteral("orderDate"), QStringLiteral("2026-12-01 10:20:00")},
            {QStringLiteral("channelOrderCode"), QStringLiteral("BJ20261201000071")},
            {QStringLiteral("state"), 10},
            {QStringLiteral("orderDetailList"), QJsonArray{}},
            {QStringLiteral("salesPlaneMdlList"), QJsonArray{}},
            {QStringLiteral("passengerList"), QJsonArray{passenger}},
            // A value outside any personal member still hides the numbers and addresses in it.
            {QStringLiteral("note"), QStringLiteral("备用联系 13512340000 或 ") + kEmail},
            {QStringLiteral("remark"), kRemark}};
}

QString logPath()
{
    return platform::Paths::logsDir() + QStringLiteral("/app.log");
}

// What the log got since offset.
QString readLog(qint64 offset)
{
    QFile f(logPath());
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset))
        return {};
    return QString::fromUtf8(f.readAll());
}

QLoggingCategory::CategoryFilter previousFilter = nullptr;
} // namespace

class TestPrivateLog : public QObject, public ServerFixture
{
    Q_OBJECT

    qint64 logStart = 0;

    // Logs in on the login screen, opens the member details and a charter order.
    void runMemberSession()
    {
        server->replyOk(QStringLiteral("member/login"),
                        QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("tok-42")},
                                    {QStringLiteral("name"), kName},
                                    {QStringLiteral("email"), kEmail}});
        auto *login = new VQLoginViewController;
        login->setTitle(QStringLiteral("登录"));
        env->push(login);
        typeInto(login->loginNameTextField, kPhone);
        typeInto(login->passwordTextField, QStringLiteral("secret1"));
        tap(login->loginButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        env->advance(1000);

        server->replyOk(QStringLiteral("member/query_member_basic"),
                        QJsonObject{{QStringLiteral("name"), kName},
                                    {QStringLiteral("cellPhone"), kPhone},
                                    {QStringLiteral("email"), kEmail},
                                    {QStringLiteral("imgCode"), QJsonValue::Null}});
        auto *details = new VQPersonalDetailViewController;
        details->setTitle(QStringLiteral("会员信息"));
        env->push(details);
        QTRY_COMPARE_WITH_TIMEOUT(details->tableView->numberOfRows(0), 5, 3000);

        server->replyOk(QStringLiteral("member/query_charterorder"), charterRecord());
        VQOrderDetailRequest r;
        r.orderKind = OrderKind::Charter;
        r.orderID = 71;
        r.title = QStringLiteral("包机订单详情");
        auto *order = qobject_cast<VQBaojiOrderDetailViewController *>(VQScreenRoutes::createOrderDetail(r));
        QVERIFY(order);
        env->push(order);
        QTRY_VERIFY_WITH_TIMEOUT(order->superScrollView->isVisible(), 3000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerOrderScreens();
        platform::installFileLog();
        // Debug lines are emitted, as in the application (the test environment's rules switch
        // them off): whether they reach the file is the log's own choice.
        previousFilter = QLoggingCategory::installFilter([](QLoggingCategory *category) {
            if (previousFilter)
                previousFilter(category);
            if (qstrncmp(category->categoryName(), "vq.", 3) == 0)
                category->setEnabled(QtDebugMsg, true);
        });
    }
    void init()
    {
        resetFixture();
        logStart = QFileInfo(logPath()).size();
    }
    void cleanup() { platform::setDebugLinesInFileLog(false); }
    void cleanupTestCase() { stopFixture(); }

    void noPersonalValueReachesTheLog_data()
    {
        QTest::addColumn<bool>("debugLines");
        QTest::newRow("debug lines off") << false;
        QTest::newRow("debug lines on") << true;
    }
    void noPersonalValueReachesTheLog()
    {
        QFETCH(bool, debugLines);
        platform::setDebugLinesInFileLog(debugLines);
        qCInfo(lcPlatform) << "session starts";
        runMemberSession();
        const QString log = readLog(logStart);
        QVERIFY2(log.contains(QStringLiteral("session starts")), qPrintable(log));
        for (const QString &personal : {kPhone, kName, kEmail, kContact, kContactPhone, kCertificate, kRemark,
                                        QStringLiteral("13512340000"), QStringLiteral("tok-42")})
            QVERIFY2(!log.contains(personal), qPrintable(personal + QStringLiteral(" in:\n") + log));
        // The replies are in the file only when debug lines are switched on, and then masked.
        QCOMPARE(log.contains(QStringLiteral("member/query_member_basic")), debugLines);
        if (debugLines) {
            QVERIFY2(log.contains(QStringLiteral("\"contactCellPhone\":\"******\"")), qPrintable(log));
            QVERIFY2(log.contains(QStringLiteral("\"certificateNum\":\"******\"")), qPrintable(log));
            // What is not personal stays readable.
            QVERIFY2(log.contains(QStringLiteral("BJ20261201000071")), qPrintable(log));
        }
    }
};

QTEST_MAIN(TestPrivateLog)
#include "tst_private_log.moc"
