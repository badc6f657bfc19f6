// Coupons: the texts of a coupon by its state, paging and switching between valid and
// invalid coupons, and a failed request leaving page and list kind where they were.
#include "ListsKit.h"

#include "Clock.h"
#include "CouponRecord.h"
#include "VQCouponListCell.h"
#include "VQCouponListViewController.h"

#include <QPushButton>
#include <QTest>

using namespace vqtest;

namespace {

// Request path for the coupon list. Every queued reply, request count and last-request lookup in
// these tests is keyed on it.
const QString kList = QStringLiteral("member/query_coupon_list");

// Today's date as the platform clock reports it. Every expiry date below is an offset from it, so
// the expected time texts follow that clock rather than a fixed calendar day.
QDate today()
{
    return platform::Clock::instance().now().date();
}

// Formats today plus offset days as yyyy-MM-dd, the same form the expected time texts are built
// from. For example, day(-1) is yesterday (the expired row) and day(0) is today (the
// last-valid-day rows).
QString day(int offset)
{
    return today().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

// Builds count records with ids from..from+count-1, each name carrying its id, so a row's position
// can be checked by name. For example, coupons(20, 20) gives ids 20 to 39. Every record has
// useState 10 and expires in 30 days, so it shows as a valid coupon.
QJsonArray coupons(int from, int count)
{
    QJsonArray list;
    for (int i = from; i < from + count; ++i)
        list.append(QJsonObject{{QStringLiteral("id"), i},
                                {QStringLiteral("name"), QStringLiteral("优惠券%1").arg(i)},
                                {QStringLiteral("expDate"), day(30)},
                                {QStringLiteral("useState"), 10},
                                {QStringLiteral("discountAmount"), QStringLiteral("100")},
                                {QStringLiteral("unitCode"), QStringLiteral("¥")}});
    return list;
}

// Name label text of the cell at row. It is an empty string when cell() finds no cell there, so a
// comparison fails instead of dereferencing null.
QString name(VQCouponListViewController *screen, int row)
{
    auto *c = cell<VQCouponListCell>(screen->tableView, row);
    return c ? c->tNameLabel->text() : QString();
}

} // namespace

// Each test starts from a reset fixture and a logged-in session, queues replies for kList, opens
// the coupon screen and drives it through its footer buttons.
class TestCoupons : public QObject, public ServerFixture
{
    Q_OBJECT

    void answer(const QJsonArray &list, int totalRecord)
    {
        // Queues a single reply: status 200, a null message and a page of list with totalRecord.
        // Tests queue one reply per request they expect, in the order the requests are sent.
        server->replyOnce(kList, StandInServer::envelope(200, QJsonValue::Null, page(list, totalRecord)));
    }

    VQCouponListViewController *open()
    {
        // Pushing the screen is enough to start the first list request; the paging test waits for
        // request 1 right after open() without tapping anything.
        auto *screen = new VQCouponListViewController;
        screen->setTitle(QStringLiteral("我的优惠券"));
        env->push(screen);
        return screen;
    }

    // Taps a footer button and waits for the request it sends (the n-th of this test).
    void tapFooter(VQCouponListViewController *screen, const QString &button, int n)
    {
        QPushButton *b = shown<QPushButton>(screen, button);
        QVERIFY2(b, qPrintable(button));
        tap(b);
        // n is the running count of kList requests since the fixture reset, not a per-tap count.
        // The first tap after the initial load passes 2, the next tap passes 3.
        QVERIFY(server->waitForRequests(kList, n));
    }

    // JSON body of the most recent kList request. The tests read its page and type fields.
    QJsonObject lastRequest() { return server->last(kList).json; }

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    // QTest runs init before every test function and before every data row, so each row starts
    // logged in on a reset fixture.
    void init()
    {
        resetFixture();
        logIn();
    }

    // Each row gives a record and what the cell should show for it: the time, price and content
    // texts, and whether it uses the valid or the invalid look.
    void couponTexts_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("valid");
        const QString yen = QStringLiteral("¥");
        // Common record with the fixed name that couponTexts checks, plus the given useState and
        // dates. It captures yen by reference and is only called while this function runs.
        auto rec = [&](int useState, const QJsonValue &eff, const QJsonValue &exp) {
            return QJsonObject{{QStringLiteral("name"), QStringLiteral("新客券")},
                               {QStringLiteral("useState"), useState},
                               {QStringLiteral("effDate"), eff},
                               {QStringLiteral("expDate"), exp},
                               {QStringLiteral("unitCode"), yen}};
        };
        // When discountRate is present, the price label shows that rate text. The content joins
        // minUseAmount and discountAmount, each with the unit code: minUseAmount 20000 and
        // discountAmount 5,000 give the two-part content expected below.
        QJsonObject rate = rec(10, QStringLiteral("2026-01-01"), day(5));
        rate.insert(QStringLiteral("discountRate"), QStringLiteral("8.5折"));
        rate.insert(QStringLiteral("discountAmount"), QStringLiteral("5,000"));
        rate.insert(QStringLiteral("minUseAmount"), QStringLiteral("20000"));
        QTest::newRow("valid rate coupon") << rate << QStringLiteral("2026-01-01至%1有效").arg(day(5))
                                           << QStringLiteral("8.5折")
                                           << QStringLiteral("满¥20000使用 最高抵扣¥5,000") << true;

        // Expiry today with no effDate still counts as valid. With no rate, the price falls back
        // to the unit code plus discountAmount (¥1,000). With no minUseAmount, the content is only
        // the maximum-deduction part.
        QJsonObject todayLast = rec(10, QJsonValue::Null, day(0));
        todayLast.insert(QStringLiteral("discountAmount"), QStringLiteral("1,000"));
        // Copy of the last-day record that changes only useState. Its expected texts and look are
        // identical to the plain last-day row.
        QJsonObject hugeState = todayLast;
        hugeState.insert(QStringLiteral("useState"), 1e300); // no state: not used
        QTest::newRow("useState 1e300") << hugeState << QStringLiteral("至%1有效").arg(day(0))
                                        << QStringLiteral("¥1,000") << QStringLiteral("最高抵扣¥1,000") << true;
        QTest::newRow("last day, no effDate") << todayLast << QStringLiteral("至%1有效").arg(day(0))
                                              << QStringLiteral("¥1,000") << QStringLiteral("最高抵扣¥1,000") << true;

        // useState 10, but the expiry was yesterday. The time text gains the expired suffix and
        // the price is empty. The content keeps only the minimum-use part, because this record has
        // no discountAmount. The card takes the invalid look.
        QJsonObject expired = rec(10, QStringLiteral("2025-01-01"), day(-1));
        expired.insert(QStringLiteral("minUseAmount"), QStringLiteral("5000"));
        QTest::newRow("expired yesterday") << expired
                                           << QStringLiteral("2025-01-01至%1有效(已失效)").arg(day(-1)) << QString()
                                           << QStringLiteral("满¥5000使用") << false;

        // useState 20 shows as used even though expiry is ninety days away. An effDate given as a
        // number does not reach the time text, which starts the same way as when effDate is null.
        QJsonObject used = rec(20, 20260101, day(90));
        used.insert(QStringLiteral("discountAmount"), 300); // a number counts as absent
        QTest::newRow("used, still in date") << used << QStringLiteral("至%1有效(已使用)").arg(day(90)) << QString()
                                             << QString() << false;

        // The used suffix wins over the expired one when both apply, so the state is checked
        // before the date.
        QTest::newRow("used and expired") << rec(20, QJsonValue::Null, day(-10))
                                          << QStringLiteral("至%1有效(已使用)").arg(day(-10)) << QString() << QString()
                                          << false;

        // With a null expDate, the time text keeps only its fixed prefix and suffix. A null
        // discountRate falls back to ¥ plus discountAmount (¥50). A numeric minUseAmount is
        // ignored, so the content has no minimum part.
        QJsonObject noExp = rec(10, QJsonValue::Null, QJsonValue::Null);
        noExp.insert(QStringLiteral("discountRate"), QJsonValue::Null);
        noExp.insert(QStringLiteral("discountAmount"), QStringLiteral("50"));
        noExp.insert(QStringLiteral("minUseAmount"), 100);
        QTest::newRow("no expDate, wrong-typed fields") << noExp << QStringLiteral("至有效") << QStringLiteral("¥50")
                                                        << QStringLiteral("最高抵扣¥50") << true;
    }
    // Builds a stand-alone cell outside any table and calls initViewWith directly, so the texts
    // are checked without the server or the screen.
    void couponTexts()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, time);
        QFETCH(QString, price);
        QFETCH(QString, content);
        QFETCH(bool, valid);
        VQCouponListCell c;
        c.initViewWith(record);
        QCOMPARE(c.tNameLabel->text(), QStringLiteral("新客券"));
        QCOMPARE(c.tTimeLabel->text(), time);
        QCOMPARE(c.tPriceLabel->text(), price);
        QCOMPARE(c.tContentLabel->text(), content);
        // The background is read from the imageName property the cell sets; the invalid look uses
        // the _b image.
        QCOMPARE(c.cellBackImage->property("imageName").toString(),
                 valid ? QStringLiteral("couponCellBackground") : QStringLiteral("couponCellBackground_b"));
        // Name and price turn light grey only on the invalid look. The time label is never grey in
        // any row.
        const QColor grey(Qt::lightGray);
        QCOMPARE(c.tNameLabel->palette().color(QPalette::WindowText) == grey, !valid);
        QCOMPARE(c.tPriceLabel->palette().color(QPalette::WindowText) == grey, !valid);
        // The value stands on the valid card's purple stub: white, not the stub's purple.
        if (valid)
            QCOMPARE(c.tPriceLabel->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(c.tTimeLabel->palette().color(QPalette::WindowText) != grey);
    }

    // 45 records at a page size of 20 take three requests, returning 20, 20 and then 5 rows. All
    // three replies are queued before the screen opens.
    void pagesThroughFortyFiveCoupons()
    {
        answer(coupons(0, 20), 45);
        answer(coupons(20, 20), 45);
        answer(coupons(40, 5), 45);
        auto *screen = open();
        // The loading tip is already showing when open() returns, before any reply is handled.
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        QVERIFY(server->waitForRequests(kList, 1));
        const QJsonObject first = lastRequest();
        // First request: page 1, type 1 (the valid list), page size 20, and none of the filter
        // keys listed below.
        QCOMPARE(first.value(QStringLiteral("page")), QJsonValue(1));
        QCOMPARE(first.value(QStringLiteral("type")), QJsonValue(1));
        QCOMPARE(first.value(QStringLiteral("pageSize")), QJsonValue(20));
        for (const char *key : {"couponType", "minUseAmount", "currencyUnitId", "couponDetailId"})
            QVERIFY2(!first.contains(QLatin1String(key)), key);
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 20, 3000);
        QVERIFY(!env->overlayVisible());
        // Rows are 90 tall. While the more button also shows, the switch button sits at width-220.
        // Once the more button is gone it moves to width-110, as checked after the last page.
        QCOMPARE(screen->tableView->rowWidget({0, 0})->height(), 90);
        QCOMPARE(shown<QPushButton>(screen, QStringLiteral("switchButton"))->x(), screen->width() - 220);

        tapFooter(screen, QStringLiteral("moreButton"), 2);
        QCOMPARE(lastRequest().value(QStringLiteral("page")), QJsonValue(2));
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 40, 3000);
        // Rows from each page are appended, not replaced: row 0 comes from page 1 and row 39 from
        // page 2.
        QCOMPARE(name(screen, 0), QStringLiteral("优惠券0"));
        QCOMPARE(name(screen, 39), QStringLiteral("优惠券39"));

        tapFooter(screen, QStringLiteral("moreButton"), 3);
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 45, 3000);
        // 20+20+5 = 45 reaches totalRecord, so after page 3 the more button is hidden and only the
        // switch button remains.
        QCOMPARE(screen->pageNo(), 3);
        QVERIFY(!shown<QPushButton>(screen, QStringLiteral("moreButton")));
        QPushButton *sw = shown<QPushButton>(screen, QStringLiteral("switchButton"));
        QCOMPARE(sw->text(), QStringLiteral("点此查看失效券"));
        QCOMPARE(sw->x(), screen->width() - 110);
    }

    // How totalRecord decides whether the more button shows after the first page. 20 of 20 gives
    // no more rows. "21" as text is parsed, and 21 > 20 means more. A null total means none. 300
    // rows against 100000 means more.
    void footerByTotal_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QJsonValue>("totalRecord");
        QTest::addColumn<bool>("more");
        QTest::newRow("exactly one page") << 20 << QJsonValue(20) << false;
        QTest::newRow("total as text") << 20 << QJsonValue(QStringLiteral("21")) << true;
        QTest::newRow("total missing") << 20 << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("huge page") << 300 << QJsonValue(100000) << true;
        // Numbers past the integer range count as no total.
        QTest::newRow("total 1e300") << 20 << QJsonValue(1e300) << false;
        QTest::newRow("total -1e300") << 20 << QJsonValue(-1e300) << false;
        // 3e9 is above the 32-bit int maximum of 2147483647; the 20-digit text is above even the
        // 64-bit range.
        QTest::newRow("total past int") << 20 << QJsonValue(3e9) << false;
        QTest::newRow("total past 64 bits as text") << 20 << QJsonValue(QStringLiteral("99999999999999999999")) << false;
    }
    void footerByTotal()
    {
        QFETCH(int, count);
        QFETCH(QJsonValue, totalRecord);
        QFETCH(bool, more);
        // reply() rather than replyOnce(), so every request to kList gets this answer; only the
        // first load is examined here.
        server->reply(kList, StandInServer::envelope(200, QJsonValue::Null, page(coupons(0, count), totalRecord)));
        auto *screen = open();
        // A page longer than asked for is cut to the page.
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), qMin(count, VQCouponListViewController::kPageSize), 3000);
        QCOMPARE(shown<QPushButton>(screen, QStringLiteral("moreButton")) != nullptr, more);
    }

    // An empty reply for the invalid list only shows a tip. The 2 valid rows, type 1 and the
    // switch button's text all stay as they were.
    void noInvalidCouponsKeepsTheValidList()
    {
        answer(coupons(0, 2), 2);
        auto *screen = open();
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 2, 3000);
        answer({}, 0);
        tapFooter(screen, QStringLiteral("switchButton"), 2);
        // Switching to invalid coupons starts at page 1 with type 2, whatever page the valid list
        // had reached.
        QCOMPARE(lastRequest().value(QStringLiteral("type")), QJsonValue(2));
        QCOMPARE(lastRequest().value(QStringLiteral("page")), QJsonValue(1));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("无失效优惠券"), 3000);
        QCOMPARE(rows(screen->tableView), 2);
        QCOMPARE(screen->type(), 1);
        QCOMPARE(shown<QPushButton>(screen, QStringLiteral("switchButton"))->text(), QStringLiteral("点此查看失效券"));
    }

    // An empty valid list hides the table and shows the no-data image. That image's
    // lookUnUsedButton asks for type 2, and 3 rows coming back swap the image for the table and
    // set type to 2.
    void emptyValidListLeadsToInvalidCoupons()
    {
        answer({}, 0);
        auto *screen = open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->noDataImageView->isVisible(), 3000);
        QVERIFY(!screen->tableView->isVisible());

        QJsonArray invalid = coupons(0, 3);
        answer(invalid, 3);
        tap(screen->lookUnUsedButton);
        QVERIFY(server->waitForRequests(kList, 2));
        QCOMPARE(lastRequest().value(QStringLiteral("type")), QJsonValue(2));
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 3, 3000);
        QVERIFY(screen->tableView->isVisible());
        QVERIFY(!screen->noDataImageView->isVisible());
        QCOMPARE(screen->type(), 2);
        QCOMPARE(shown<QPushButton>(screen, QStringLiteral("switchButton"))->text(), QStringLiteral("点此查看有效券"));
    }

    // Two valid pages (40 rows), then the switch: the 3 invalid rows replace the list instead of
    // being appended. Switching back asks for type 1, page 1, resets pageNo to 1, and row 0 is
    // coupon 0 again.
    void switchingBackStartsAgainAtPageOne()
    {
        answer(coupons(0, 20), 45);
        answer(coupons(20, 20), 45);
        auto *screen = open();
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 20, 3000);
        tapFooter(screen, QStringLiteral("moreButton"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 40, 3000);

        answer(coupons(100, 3), 3);
        tapFooter(screen, QStringLiteral("switchButton"), 3);
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 3, 3000);
        QCOMPARE(name(screen, 0), QStringLiteral("优惠券100"));

        answer(coupons(0, 20), 45);
        tapFooter(screen, QStringLiteral("switchButton"), 4);
        QCOMPARE(lastRequest().value(QStringLiteral("type")), QJsonValue(1));
        QCOMPARE(lastRequest().value(QStringLiteral("page")), QJsonValue(1));
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 20, 3000);
        QCOMPARE(name(screen, 0), QStringLiteral("优惠券0"));
        QCOMPARE(screen->pageNo(), 1);
    }

    // Each footer button against two kinds of failure: a server reply with status 300 and a
    // message, and a failed transport.
    void failedRequestKeepsPageAndKind_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("networkFailure");
        QTest::newRow("more, server error") << QStringLiteral("moreButton") << false;
        QTest::newRow("more, network failure") << QStringLiteral("moreButton") << true;
        QTest::newRow("switch, server error") << QStringLiteral("switchButton") << false;
        QTest::newRow("switch, network failure") << QStringLiteral("switchButton") << true;
    }
    void failedRequestKeepsPageAndKind()
    {
        QFETCH(QString, button);
        QFETCH(bool, networkFailure);
        answer(coupons(0, 20), 45);
        auto *screen = open();
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 20, 3000);

        // failOnce makes only the next kList request fail; the retry at the end gets a normal
        // reply.
        if (networkFailure)
            server->failOnce(kList, Failure::Html500);
        else
            server->replyOnce(kList, StandInServer::envelope(300, QStringLiteral("查询失败"), QJsonValue::Null));
        // Keeps the body of the request the failed tap sent: page 2, type 1 for the more button,
        // or page 1, type 2 for the switch. The retry is compared against it.
        const QJsonObject wanted = [&] {
            tapFooter(screen, button, 2);
            return lastRequest();
        }();
        // Some tip shows in both failure kinds. Only the server-error case is checked for its
        // message and for the no-data image.
        QTRY_VERIFY_WITH_TIMEOUT(!env->tipText().isEmpty(), 3000);
        if (!networkFailure) {
            QCOMPARE(env->tipText(), QStringLiteral("查询失败"));
            QVERIFY(screen->noDataImageView->isVisible());
        }
        // After the failure, pageNo, type and the 20 loaded rows are unchanged, so the failed
        // request advanced nothing.
        QCOMPARE(screen->pageNo(), 1);
        QCOMPARE(screen->type(), 1);
        QCOMPARE(rows(screen->tableView), 20);

        // Trying again asks for the same page of the same kind.
        answer(coupons(20, 20), 45);
        // Request 3 counts the initial load, the failed request and this retry.
        tapFooter(screen, button, 3);
        QCOMPARE(lastRequest().value(QStringLiteral("page")), wanted.value(QStringLiteral("page")));
        QCOMPARE(lastRequest().value(QStringLiteral("type")), wanted.value(QStringLiteral("type")));
        // A successful retry brings the table back and hides the no-data image the server error
        // showed.
        QTRY_VERIFY_WITH_TIMEOUT(screen->tableView->isVisible() && !screen->noDataImageView->isVisible(), 3000);
    }

    // Status 501 on the list shows the log-in-again tip and returns the navigation to its root
    // screen.
    void forcedLogout()
    {
        server->replyError(kList, 501, QJsonValue::Null);
        open();
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录失效，请重新登录"), 3000);
        QCOMPARE(top(*env), env->root());
    }
};

QTEST_MAIN(TestCoupons)
#include "tst_coupons.moc"
