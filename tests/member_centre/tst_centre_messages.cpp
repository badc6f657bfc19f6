/*
 * Drives the personal-message screen against a scripted server and checks what it shows for each
 * kind of reply. Before every test, init resets the fixture, installs a home screen and logs in.
 * Each test then pushes a new VQPersonalMessageViewController, which asks member/query_message for
 * a page. The test scripts that endpoint beforehand with replyOk, replyError or fail, or holds the
 * request and releases the reply later. Assertions read the table's rows and cells, the no-data
 * image, the tip text and the navigation stack, and most of them poll with a 3000 ms timeout
 * because the reply arrives asynchronously.
 */
#include "CentreKit.h"

#include "VQPersonalMessageCell.h"
#include "VQPersonalMessageViewController.h"

#include <QElapsedTimer>
#include <QJsonArray>

using namespace vqtest;

namespace {
// Builds one message record. Both fields take any JSON value, so tests can send nulls, numbers,
// objects or arrays where the screen expects text.
QJsonObject message(const QJsonValue &date, const QJsonValue &content)
{
    return {{QStringLiteral("publishDate"), date}, {QStringLiteral("content"), content}};
}
// Wraps the records in the page shape the screen parses, with totalRecord set to the number of
// entries actually sent.
QJsonObject page(const QJsonArray &list)
{
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), list.size()}};
}
} // namespace

// server, env, logIn and the fixture lifecycle calls all come from ServerFixture.
class TestMessages : public QObject, public ServerFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    // Runs before every test function and every data row, so each one starts with fresh server
    // scripts, a home screen and a logged-in session.
    void init()
    {
        resetFixture();
        installHome(*env);
        logIn();
    }

    // Holds the first request so the loading state can be inspected before any reply arrives. It
    // then releases one page of six entries that mix well-formed, null, long, numeric and
    // non-record values.
    void showsCardsInTheServersOrder()
    {
        // Repeated six times so the text wraps over several lines and needs a taller row.
        const QString longText = QStringLiteral("尊敬的会员，您关注的航段北京—三亚今日有特价，").repeated(6);
        // Failure::Hold keeps the request pending until releaseOne, which is what lets the loading
        // tip and the hidden views be checked.
        server->fail(QStringLiteral("member/query_message"), Failure::Hold);
        auto *screen = new VQPersonalMessageViewController;
        env->push(screen);
        QVERIFY(server->waitForHeld(QStringLiteral("member/query_message"), 1));
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        // While loading, neither the table nor the no-data image may be visible.
        QVERIFY(!screen->tableView->isVisible() && !screen->noDataImageView->isVisible());
        // The body must carry page 1, a page size of 200 and the token issued by logIn.
        const QJsonObject body = server->last(QStringLiteral("member/query_message")).json;
        QCOMPARE(body.value(QStringLiteral("page")).toInt(), 1);
        QCOMPARE(body.value(QStringLiteral("pageSize")).toInt(), 200);
        QCOMPARE(body.value(QStringLiteral("accessToken")).toString(), QStringLiteral("token-1"));

        // The fifth entry is a bare string rather than an object; the other odd entries carry
        // null, numeric, object and array values.
        server->releaseOne(QStringLiteral("member/query_message"),
                           StandInServer::envelope(200, QJsonValue::Null,
                                                   page({message(QStringLiteral("2026-12-01"), QStringLiteral("短消息")),
                                                         message(QJsonValue::Null, QJsonValue::Null),
                                                         message(QStringLiteral("2026-11-30"), longText),
                                                         message(20261129, 42), QStringLiteral("not a record"),
                                                         message(QJsonObject{}, QJsonArray{1})})));
        QTRY_VERIFY_WITH_TIMEOUT(screen->tableView->isVisible(), 3000);
        QVERIFY(!env->overlayVisible());
        QVERIFY(!screen->noDataImageView->isVisible());
        // Six rows: the non-object entry is kept as a row rather than dropped, so row indices
        // match the server's order.
        QCOMPARE(screen->tableView->numberOfRows(0), 6);

        // Both helpers read section 0. The cast gives null for any row whose cell is not a
        // VQPersonalMessageCell.
        auto cell = [&](int row) { return qobject_cast<VQPersonalMessageCell *>(screen->tableView->cellForRow({0, row})); };
        auto rowHeight = [&](int row) { return screen->tableView->rowWidget({0, row})->height(); };
        QCOMPARE(cell(0)->timeLabel->text(), QStringLiteral("2026-12-01"));
        QCOMPARE(cell(0)->contentLabel->text(), QStringLiteral("短消息"));
        // A null text is the empty text: 40 points and the card as built.
        QCOMPARE(cell(1)->timeLabel->text(), QString());
        QCOMPARE(cell(1)->contentLabel->text(), QString());
        QCOMPARE(rowHeight(1), 40);
        // A long text gets a row as tall as its lines plus 40, and a card that holds them.
        QVERIFY(rowHeight(2) > rowHeight(0) + 40);
        // contentHeight is the cell's own measure, so the row must equal the measured text height
        // plus the fixed 40, and the label takes the row minus those 40.
        QCOMPARE(rowHeight(2), VQPersonalMessageCell::contentHeight(longText) + 40);
        QCOMPARE(cell(2)->contentLabel->height(), rowHeight(2) - 40);
        // The card's bottom edge must stay inside its row, so it cannot spill over the next one.
        QVERIFY(cell(2)->tContentView->geometry().bottom() <= rowHeight(2));
        // Plain text format means content is never read as rich-text markup.
        QCOMPARE(cell(2)->contentLabel->textFormat(), Qt::PlainText);
        // Numbers show as sent; other kinds of values show nothing.
        QCOMPARE(cell(3)->timeLabel->text(), QStringLiteral("20261129"));
        QCOMPARE(cell(3)->contentLabel->text(), QStringLiteral("42"));
        // Row 4 is the bare string, which has no fields to show.
        QCOMPARE(cell(4)->contentLabel->text(), QString());
        QCOMPARE(cell(5)->timeLabel->text(), QString());
        QCOMPARE(cell(5)->contentLabel->text(), QString());
    }

    // Four results that hold no usable list: an empty page, a null result, a list field that is a
    // string, and a result that is itself an array instead of an object.
    void nothingToListShowsTheNoDataView_data()
    {
        QTest::addColumn<QJsonValue>("result");
        QTest::newRow("empty list") << QJsonValue(page({}));
        QTest::newRow("null result") << QJsonValue(QJsonValue::Null);
        QTest::newRow("list not an array") << QJsonValue(QJsonObject{{QStringLiteral("list"), QStringLiteral("x")}});
        QTest::newRow("result an array") << QJsonValue(QJsonArray{message(QStringLiteral("d"), QStringLiteral("c"))});
    }
    void nothingToListShowsTheNoDataView()
    {
        QFETCH(QJsonValue, result);
        server->replyOk(QStringLiteral("member/query_message"), result);
        auto *screen = new VQPersonalMessageViewController;
        env->push(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->noDataImageView->isVisible(), 3000);
        QVERIFY(!screen->tableView->isVisible());
        QVERIFY(!env->overlayVisible());
    }

    // Code 400 keeps the screen on the stack (home plus messages, 2) and shows the query-failed
    // tip. Code 501 shows the expired-login tip and leaves only the home screen.
    void refusalShowsNoDataThenTheCheck_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("stackSize");
        QTest::newRow("refused") << 400 << QStringLiteral("查询失败") << 2;
        QTest::newRow("expired") << 501 << QStringLiteral("登录失效，请重新登录") << 1;
    }
    void refusalShowsNoDataThenTheCheck()
    {
        QFETCH(int, code);
        QFETCH(QString, tip);
        QFETCH(int, stackSize);
        server->replyError(QStringLiteral("member/query_message"), code, QStringLiteral("查询失败"));
        // This is a QPointer because in the expired case the screen is popped; it is dereferenced
        // only when stackSize is 2.
        QPointer<VQPersonalMessageViewController> screen = new VQPersonalMessageViewController;
        env->push(screen);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(env->nav()->viewControllers().size(), stackSize);
        if (stackSize == 2) {
            QVERIFY(screen->noDataImageView->isVisible());
            QVERIFY(!screen->tableView->isVisible());
        }
    }

    // An HTML 500 page instead of a JSON envelope counts as a network error. The tip asks for a
    // retry, and unlike a refusal, neither the table nor the no-data image appears.
    void networkFailureShowsNeitherListNorNoData()
    {
        server->fail(QStringLiteral("member/query_message"), Failure::Html500);
        auto *screen = new VQPersonalMessageViewController;
        env->push(screen);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("网络错误，请重试"), 3000);
        QVERIFY(!screen->tableView->isVisible());
        QVERIFY(!screen->noDataImageView->isVisible());
    }

    // A thousand sent for the page of 200 asked for: the first 200 are listed.
    void aThousandMessagesListTheFirst200()
    {
        // Every seventh record (i = 0, 7, 14…) has null content, and the rest repeat their text i
        // % 5 + 1 times, so row heights vary. For i = 199, 199 % 7 = 3 and 199 % 5 + 1 = 5, which
        // gives the five repetitions checked below.
        QJsonArray list;
        for (int i = 0; i < 1000; ++i)
            list.append(message(QStringLiteral("2026-10-%1").arg(i % 28 + 1),
                                i % 7 == 0 ? QJsonValue(QJsonValue::Null)
                                           : QJsonValue(QStringLiteral("第%1条消息：").arg(i).repeated(i % 5 + 1))));
        server->replyOk(QStringLiteral("member/query_message"), page(list));
        // Timing starts before the push, so the logged figure covers the request, parsing and
        // first layout.
        QElapsedTimer clock;
        clock.start();
        auto *screen = new VQPersonalMessageViewController;
        env->push(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->tableView->isVisible(), 3000);
        QCOMPARE(server->last(QStringLiteral("member/query_message")).json.value(QStringLiteral("pageSize")).toInt(), 200);
        // The table stops at 200 even though 1000 records came back with a totalRecord of 1000.
        QCOMPARE(screen->tableView->numberOfRows(0), 200);
        const auto *last = qobject_cast<VQPersonalMessageCell *>(screen->tableView->cellForRow({0, 199}));
        QCOMPARE(last->contentLabel->text(), QStringLiteral("第199条消息：").repeated(5));
        QCoreApplication::processEvents(); // lets the list lay its rows out
        screen->tableView->scrollToRow({0, 199});
        QCoreApplication::processEvents();
        // Scrolling to row 199 must reach the bottom, which needs every row above it laid out with
        // its height.
        QVERIFY(screen->tableView->isScrolledToBottom());
        // The elapsed time is only logged; no bound is asserted.
        qInfo() << "200 of 1000 messages listed in" << clock.elapsed() << "ms";
    }

private:
};

// QTEST_MAIN supplies main(). The moc include is needed because a Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestMessages)
#include "tst_centre_messages.moc"
