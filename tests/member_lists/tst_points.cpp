// Points: the total, paging through the history, the rules page, and a failed request
// keeping the last total the server gave.
#include "ListsKit.h"

#include "VQIntegralCell.h"
#include "VQIntegralViewController.h"
#include "VQRegisterDelegateViewController.h"

#include <QPushButton>
#include <QTest>

using namespace vqtest;

namespace {

// Request path for the points history; replies, request counts and last-request lookups are keyed
// on it.
const QString kList = QStringLiteral("member/query_integral_list");

// Records whose remark carries the index and whose integral is 10+i. Record 44 therefore shows 54,
// as checked after the third page.
QJsonArray history(int from, int count)
{
    QJsonArray list;
    for (int i = from; i < from + count; ++i)
        list.append(QJsonObject{{QStringLiteral("remark"), QStringLiteral("订单奖励%1").arg(i)},
                                {QStringLiteral("integral"), 10 + i},
                                {QStringLiteral("integralDate"), QStringLiteral("2016-12-01")}});
    return list;
}

// A 200 envelope whose result holds list, totalRecord and integralCount. integralCount is the
// total shown at the top of the screen. aTotalPastTheIntegerRangeCountsAsNone edits the result key
// to change totalRecord.
QJsonObject points(const QJsonArray &list, int totalRecord, const QJsonValue &integralCount)
{
    return StandInServer::envelope(200, QJsonValue::Null,
                                   QJsonObject{{QStringLiteral("list"), list},
                                               {QStringLiteral("totalRecord"), totalRecord},
                                               {QStringLiteral("integralCount"), integralCount}});
}

} // namespace

class TestPoints : public QObject, public ServerFixture
{
    Q_OBJECT

    VQIntegralViewController *open()
    {
        auto *screen = new VQIntegralViewController;
        screen->setTitle(QStringLiteral("我的积分"));
        env->push(screen);
        return screen;
    }

    // Checks that the more button shows with its text, then taps it. n is the running count of
    // kList requests since the reset: 2 after the first load, 3 after that.
    void tapMore(VQIntegralViewController *screen, int n)
    {
        QPushButton *more = shown<QPushButton>(screen, QStringLiteral("moreButton"));
        QVERIFY(more);
        QCOMPARE(more->text(), QStringLiteral("查看更多"));
        tap(more);
        QVERIFY(server->waitForRequests(kList, n));
    }

    // geLabel must start exactly at integralLabel's right edge, so it moves with the width of the
    // total.
    static void verifyTotal(VQIntegralViewController *screen, const QString &total)
    {
        QCOMPARE(screen->integralLabel->text(), total);
        QCOMPARE(screen->geLabel->text(), QStringLiteral("个"));
        QCOMPARE(screen->miaoshuLabel->text(), QStringLiteral("积分"));
        QCOMPARE(screen->geLabel->x(), screen->integralLabel->x() + screen->integralLabel->width());
    }

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        logIn();
    }

    void pagesThroughTheHistory()
    {
        // Three replies for 45 records at 20 per page, queued in request order; each carries the
        // same total of 1234.
        server->replyOnce(kList, points(history(0, 20), 45, 1234));
        server->replyOnce(kList, points(history(20, 20), 45, 1234));
        server->replyOnce(kList, points(history(40, 5), 45, 1234));
        auto *screen = open();
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        QVERIFY(server->waitForRequests(kList, 1));
        QCOMPARE(server->last(kList).json.value(QStringLiteral("page")), QJsonValue(1));
        QCOMPARE(server->last(kList).json.value(QStringLiteral("pageSize")), QJsonValue(20));
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 20, 3000);
        verifyTotal(screen, QStringLiteral("1234"));
        // Section 0's footer is 20 tall while more pages remain. It is gone once all 45 rows are
        // in.
        QCOMPARE(screen->tableView->footerView(0)->height(), 20);

        tapMore(screen, 2);
        QCOMPARE(server->last(kList).json.value(QStringLiteral("page")), QJsonValue(2));
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 40, 3000);
        tapMore(screen, 3);
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 45, 3000);
        QCOMPARE(cell<VQIntegralCell>(screen->tableView, 0)->tNameLabel->text(), QStringLiteral("订单奖励0"));
        // Row 44 comes from history(40, 5): integral 10+44 = 54.
        QCOMPARE(cell<VQIntegralCell>(screen->tableView, 44)->tIntegralLabel->text(), QStringLiteral("54"));
        QVERIFY(!screen->tableView->footerView(0));
        QVERIFY(!shown<QPushButton>(screen, QStringLiteral("moreButton")));
    }

    void exactlyOnePageHasNoFooter()
    {
        // A total equal to the rows loaded (20 of 20) leaves no footer.
        server->reply(kList, points(history(0, 20), 20, 7));
        auto *screen = open();
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 20, 3000);
        QVERIFY(!screen->tableView->footerView(0));
    }

    // totalRecord becomes 1e300 inside result. The 20 rows still show, but totalCount reads 0 and
    // no footer appears.
    void aTotalPastTheIntegerRangeCountsAsNone()
    {
        QJsonObject reply = points(history(0, 20), 0, 7);
        QJsonObject result = reply.value(QStringLiteral("result")).toObject();
        result.insert(QStringLiteral("totalRecord"), 1e300);
        reply.insert(QStringLiteral("result"), result);
        server->reply(kList, reply);
        auto *screen = open();
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 20, 3000);
        QCOMPARE(screen->totalCount(), 0);
        QVERIFY(!screen->tableView->footerView(0));
    }

    void emptyHistoryShowsZero()
    {
        // With no history rows, the total shows 0 even though integralCount is 50, and the table
        // stays hidden.
        server->reply(kList, points({}, 0, 50));
        auto *screen = open();
        QTRY_VERIFY_WITH_TIMEOUT(!env->overlayVisible(), 3000);
        verifyTotal(screen, QStringLiteral("0"));
        QVERIFY(!screen->tableView->isVisible());
    }

    // One digit gives a 40-tall label. The second screen shows nine digits, and its label must be
    // more than five times as wide, so the width follows the text.
    void longerTotalWidensTheLabel()
    {
        server->reply(kList, points(history(0, 1), 1, 8));
        auto *screen = open();
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 1, 3000);
        const int narrow = screen->integralLabel->width();
        QCOMPARE(screen->integralLabel->height(), 40);

        // reply() swaps the standing answer before a second screen is pushed on top of the first.
        server->reply(kList, points(history(0, 1), 1, 123456789));
        auto *again = open();
        QTRY_COMPARE_WITH_TIMEOUT(again->integralLabel->text(), QStringLiteral("123456789"), 3000);
        QVERIFY(again->integralLabel->width() > narrow * 5);
        verifyTotal(again, QStringLiteral("123456789"));
    }

    // Wrong-typed or missing fields show as empty text. An integral of -50 shows as "-50", and the
    // text "+100" is shown as given.
    void recordFields_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        QTest::newRow("null remark and date")
            << QJsonObject{{QStringLiteral("remark"), QJsonValue::Null},
                           {QStringLiteral("integral"), -50},
                           {QStringLiteral("integralDate"), QJsonValue::Null}}
            << QString() << QStringLiteral("-50") << QString();
        QTest::newRow("remark not text, amount as text")
            << QJsonObject{{QStringLiteral("remark"), 5},
                           {QStringLiteral("integral"), QStringLiteral("+100")},
                           {QStringLiteral("integralDate"), QStringLiteral("2016-12-24")}}
            << QString() << QStringLiteral("+100") << QStringLiteral("2016-12-24");
        QTest::newRow("missing keys") << QJsonObject{} << QString() << QString() << QString();
    }
    void recordFields()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, date);
        // The second list entry is a string, not an object. Only 1 row appears, so entries that
        // are not records are skipped.
        server->reply(kList, points({record, QStringLiteral("not a record")}, 1, 10));
        auto *screen = open();
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 1, 3000);
        auto *c = cell<VQIntegralCell>(screen->tableView, 0);
        QCOMPARE(c->tNameLabel->text(), name);
        QCOMPARE(c->tIntegralLabel->text(), amount);
        QCOMPARE(c->tTimeLabel->text(), date);
    }

    // Total 880 from the first page. A failed second page keeps 880, pageNo 1 and the 20 rows. The
    // retry asks for page 2 again, and its reply's 900 replaces the total.
    void failureKeepsTheLastKnownTotal()
    {
        server->replyOnce(kList, points(history(0, 20), 45, 880));
        auto *screen = open();
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 20, 3000);

        server->replyOnce(kList, StandInServer::envelope(300, QStringLiteral("系统繁忙"), QJsonValue::Null));
        tapMore(screen, 2);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("系统繁忙"), 3000);
        verifyTotal(screen, QStringLiteral("880"));
        QCOMPARE(screen->pageNo(), 1);
        QCOMPARE(rows(screen->tableView), 20);

        // The page that failed is asked for again, not skipped.
        server->replyOnce(kList, points(history(20, 20), 45, 900));
        tapMore(screen, 3);
        QCOMPARE(server->last(kList).json.value(QStringLiteral("page")), QJsonValue(2));
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 40, 3000);
        verifyTotal(screen, QStringLiteral("900"));
    }

    // A failure before any success, with a null message, shows the unknown-error tip, a total of 0
    // and a hidden table.
    void failureBeforeAnyTotalShowsZero()
    {
        server->replyError(kList, 300, QJsonValue::Null);
        auto *screen = open();
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("未知错误"), 3000);
        verifyTotal(screen, QStringLiteral("0"));
        QVERIFY(!screen->tableView->isVisible());
    }

    // Status 501 shows the log-in-again tip and returns to the root screen.
    void forcedLogout()
    {
        server->replyError(kList, 501, QJsonValue::Null);
        open();
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录失效，请重新登录"), 3000);
        QCOMPARE(top(*env), env->root());
    }

    // The rules button is underlined. Tapping it pushes the rules viewer immediately, with no
    // request to wait for, titled and typed as the points rules.
    void rulesOpenTheRulesPage()
    {
        server->reply(kList, points({}, 0, 0));
        auto *screen = open();
        QCOMPARE(screen->integralButton->text(), QStringLiteral("积分规则"));
        QVERIFY(screen->integralButton->font().underline());
        tap(screen->integralButton);
        auto *viewer = qobject_cast<VQRegisterDelegateViewController *>(top(*env));
        QVERIFY(viewer);
        QCOMPARE(viewer->title(), QStringLiteral("积分规则"));
        QCOMPARE(viewer->type, int(VQRegisterDelegateViewController::PointsRules));
    }
};

QTEST_MAIN(TestPoints)
#include "tst_points.moc"
