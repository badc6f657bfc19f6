// The order list against the stand-in server: sections and rows by kind, paging, deletion,
// one kind reloaded after a change elsewhere, replies that cross, an empty kind, 1,000 orders,
// and the member centre's row that opens it.
#include "OrdersKit.h"
#include "RowDeletion.h"

#include "AlertView.h"
#include "Clock.h"
#include "VQEvaluateViewController.h"
#include "VQMyOrderCell.h"
#include "VQMyOrderViewController.h"
#include "VQOrderCellHeaderView.h"
#include "VQOrderScreens.h"
#include "VQPersonalViewController.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace vqtest;

// The QtTest class run by QTEST_MAIN below, where each private slot is a test. init() runs before
// each one and gives a reset server, a new OrdersHome as the root and a logged-in member. Most
// tests call open() with a canned all-orders reply, wait for loaded(), then queue per-kind replies
// on server before acting. home is kept so that a forced logout can be checked by comparing the
// top screen with it.
class TestOrderList : public QObject, public ServerFixture
{
    Q_OBJECT
    OrdersHome *home = nullptr;

    // Held from its creation: the forced logout of a failed reply may take it away during the wait.
    QPointer<VQMyOrderViewController> open(const QJsonObject &all, VQPersonalCareLegsViewControllerDelegate *centre = nullptr)
    {
        // Queued before the push, because pushing the list is what sends the all-orders request
        // that the lines below wait for.
        server->replyOnce(kAllOrders, all);
        QPointer<VQMyOrderViewController> list = new VQMyOrderViewController;
        list->setTitle(QStringLiteral("我的订单"));
        // centre may be null. Tests that must see the list report a change pass a centre object
        // and read its changed count.
        list->setDelegate(centre);
        env->push(list);
        // On failure QVERIFY returns without a value, which cannot compile in a function returning
        // a QPointer, so it sits in a void lambda. A failure there marks the test failed, and open
        // still returns the list.
        [&] { QVERIFY(server->waitForRequests(kAllOrders, 1)); }();
        // Lets already posted events run once before the caller starts polling.
        QTest::qWait(0);
        return list;
    }

    // Either view becoming visible marks the end of the first load. Tests poll this with QTRY
    // rather than waiting a fixed time.
    static bool loaded(VQMyOrderViewController *l) { return l->tableView->isVisible() || l->noDataImageView->isVisible(); }

    // Section kinds in table order, read from dataArray. For example, {1, 4, 5, 8} when charter,
    // hour-card, aircraft-deal and store orders are present.
    static QList<int> kinds(VQMyOrderViewController *l)
    {
        QList<int> out;
        for (const auto &s : l->dataArray)
            out << s.kind;
        return out;
    }

    // Null when the cell at that index is not a VQMyOrderCell.
    static VQMyOrderCell *row(VQMyOrderViewController *l, int section, int r)
    {
        return qobject_cast<VQMyOrderCell *>(l->tableView->cellForRow({section, r}));
    }

    // Ids of the loaded orders of one kind, read from dataArray and not from built rows. A kind
    // with no section makes sectionOf give a negative value and yields an empty list. toInteger
    // keeps 64-bit ids whole.
    static QList<qint64> ids(VQMyOrderViewController *l, int kind)
    {
        QList<qint64> out;
        const int s = l->sectionOf(kind);
        if (s >= 0) {
            for (const QJsonValue &v : l->dataArray.at(s).list)
                out << v.toObject().value(QStringLiteral("id")).toInteger();
        }
        return out;
    }

    void tapMore(VQMyOrderViewController *l, int kind)
    {
        // The more button lives in the section footer, and footersFollowTheCounts shows the footer
        // is not always a VQMyOrderFooterView. A section whose footer has no button fails the
        // QVERIFY here, which returns from this helper only.
        auto *footer = qobject_cast<VQMyOrderFooterView *>(l->tableView->footerView(l->sectionOf(kind)));
        QVERIFY(footer);
        tap(footer->moreButton);
    }

    // way picks the swipe, Delete key or screen-reader action from RowDeletion; it is Swipe when
    // not given.
    void swipeDelete(VQMyOrderViewController *l, int section, int r, DeleteBy way = DeleteBy::Swipe)
    {
        deleteRow(l->tableView, {section, r}, way);
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        // A new root for each test, so every test starts from a stack holding only home.
        home = new OrdersHome;
        env->setRoot(home);
        logIn();
    }

    void loadsEveryKindInItsSection()
    {
        QJsonArray charter = orders(OrderKind::Charter, 100, 2);
        // The second charter is replaced with one of another state and evaluation flag. Section 0
        // then holds one submitted row and one cancelled row with the evaluate icon.
        charter[1] = order(OrderKind::Charter, 101, 30, 1);
        QJsonObject noCode = order(OrderKind::AircraftDeal, 500, 40);
        // With both fields null, the deal row must show empty leg and order-number labels rather
        // than fail.
        noCode.insert(QStringLiteral("channelOrderCode"), QJsonValue::Null);
        noCode.insert(QStringLiteral("planeMdl"), QJsonValue::Null);
        auto l = open(allOrders({{OrderKind::Store, block(orders(8, 800, 1, 20, 1), 1)},
                                  {OrderKind::AircraftDeal, block(QJsonArray{noCode}, 1)},
                                  {OrderKind::HourCard, block(orders(4, 400, 1, 30, 2), 1)},
                                  {OrderKind::Charter, block(charter, 2)},
                                  {OrderKind::Ferry, block(QJsonArray(), 0)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        // The first load asks for page 1 with 20 orders per kind.
        QCOMPARE(server->last(kAllOrders).json.value(QStringLiteral("page")).toInt(), 1);
        QCOMPARE(server->last(kAllOrders).json.value(QStringLiteral("pageSize")).toInt(), 20);
        QVERIFY(!env->overlayVisible());
        // Ferry's empty block gets no section. The rest come out ordered by kind although the
        // reply lists Store first, so sections 0 to 3 are charter, hour card, aircraft deal and
        // store.
        QCOMPARE(kinds(l), (QList<int>{1, 4, 5, 8}));

        // Section 3 is the store kind; its count text follows the block's total of 1.
        auto *header = qobject_cast<VQOrderCellHeaderView *>(l->tableView->headerView(3));
        QCOMPARE(header->sectionName->text(), QStringLiteral("Lumora订单"));
        QCOMPARE(header->numLabel->text(), QStringLiteral("1条"));
        QCOMPARE(l->tableView->rowWidget({0, 0})->height(), 70);

        VQMyOrderCell *c = row(l, 0, 0);
        QCOMPARE(c->objectName(), QStringLiteral("VQMyOrderCell"));
        QCOMPARE(c->legLabel->text(), QStringLiteral("北京-三亚"));
        QCOMPARE(c->numLabel->text(), QStringLiteral("2026-12-20"));
        // Charter numbers carry a '#' prefix; the store row below shows "NO800" without it.
        QCOMPARE(c->orderNumLabel->text(), QStringLiteral("#NO100"));
        QCOMPARE(c->stateLabel->text(), QStringLiteral("已提交"));
        // Colour and background image follow the state: _a for the submitted row here, _b for the
        // cancelled row below.
        QCOMPARE(c->stateLabel->palette().color(QPalette::WindowText), OrderState::green());
        QCOMPARE(c->imBackgroundImageView->property("imageName").toString(), QStringLiteral("baojidingdanbei_a.png"));
        QVERIFY(!c->evaluateButton);
        VQMyOrderCell *cancelled = row(l, 0, 1);
        QCOMPARE(cancelled->stateLabel->text(), QStringLiteral("已取消"));
        QCOMPARE(cancelled->imBackgroundImageView->property("imageName").toString(),
                 QStringLiteral("baojidingdanbei_b.png"));
        QVERIFY(cancelled->evaluateButton && cancelled->starView->isVisibleTo(cancelled));
        // 375 / 2 - 92 is 95 in integer arithmetic, so the icon must start within the left 95 px
        // of the row.
        QVERIFY(cancelled->evaluateButton->x() >= 0 && cancelled->evaluateButton->x() <= 375 / 2 - 92);

        VQMyOrderCell *hour = row(l, 1, 0);
        // The hour-card row has another object name yet still casts to VQMyOrderCell. It has no
        // numLabel and hides its time label.
        QCOMPARE(hour->objectName(), QStringLiteral("VQMyOtherOrderCell"));
        QVERIFY(!hour->numLabel);
        QVERIFY(!hour->timeLabel->isVisibleTo(hour));
        QCOMPARE(hour->stateLabel->text(), QStringLiteral("已成交"));
        QVERIFY(!hour->evaluateButton); // already evaluated

        VQMyOrderCell *deal = row(l, 2, 0);
        QCOMPARE(deal->legLabel->text(), QString());
        QCOMPARE(deal->timeLabel->text(), QStringLiteral("B-8101"));
        QCOMPARE(deal->orderNumLabel->text(), QString());
        QCOMPARE(deal->imBackgroundImageView->property("imageName").toString(), QStringLiteral("qitadingdanbei_b.png"));

        VQMyOrderCell *mall = row(l, 3, 0);
        // Store rows put the purchase quantity where charters show the date.
        QCOMPARE(mall->timeLabel->text(), QStringLiteral("购买数量 : 2"));
        QCOMPARE(mall->orderNumLabel->text(), QStringLiteral("NO800"));
        QCOMPARE(mall->stateLabel->text(), QStringLiteral("已提交"));
        QVERIFY(mall->evaluateButton);
    }

    void emptyReplyShowsTheNoDataView()
    {
        // A reply with no kind blocks at all.
        auto l = open(allOrders({}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        QVERIFY(l->noDataImageView->isVisible());
        QVERIFY(!l->tableView->isVisible());
    }

    // The all-orders reply: the tip first; 500 and 501 then end the session, any other code
    // leaves the no-data view.
    void allOrdersFailures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("logout");
        // Both session-ending codes show this tip, whatever message the reply carries.
        const QString expired = QStringLiteral("登录失效，请重新登录");
        QTest::newRow("500") << 500 << QJsonValue(QStringLiteral("服务器错误")) << expired << true;
        QTest::newRow("501") << 501 << QJsonValue(QJsonValue::Null) << expired << true;
        QTest::newRow("other") << 300 << QJsonValue(QStringLiteral("查询失败")) << QStringLiteral("查询失败") << false;
        // With a null message and a code other than 500 or 501, the tip falls back to this text.
        QTest::newRow("other, no message") << 300 << QJsonValue(QJsonValue::Null) << QStringLiteral("未知错误") << false;
    }
    void allOrdersFailures()
    {
        QFETCH(int, code);
        QFETCH(QJsonValue, message);
        QFETCH(QString, tip);
        QFETCH(bool, logout);
        LogoutCounter logouts;
        // A failed envelope with a null result; open still waits for the request.
        auto l = open(StandInServer::envelope(code, message, QJsonValue::Null));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        // Exactly one logout for 500 and 501, and none otherwise.
        QCOMPARE(logouts.count, logout ? 1 : 0);
        if (logout) {
            // After the logout the stack is back to home. l may already be gone, so the test stops
            // here instead of touching it.
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(home), 3000);
            return;
        }
        // Without a logout the list stays on top and shows the no-data view instead of an empty
        // table.
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(l.data()));
        QVERIFY(l->noDataImageView->isVisible());
        QVERIFY(!l->tableView->isVisible());
    }

    // A long title ends, cut short, before the evaluate icon, and the icon stays inside the
    // row's card wherever it lands.
    void theEvaluateIconKeepsClearOfALongTitle()
    {
        QJsonArray list;
        for (int i = 0; i < 8; ++i) {
            // Eight rows share a long name and evaluation flag 1, which gives them the icon. The
            // ninth order has flag 0 and no icon.
            QJsonObject o = order(OrderKind::HourCard, 400 + i, 20, 1);
            o.insert(QStringLiteral("name"), QStringLiteral("湾流G650ER远程公务机小时卡尊享套餐一百小时版"));
            list.append(o);
        }
        list.append(order(OrderKind::HourCard, 420, 20, 0));
        auto l = open(allOrders({{OrderKind::HourCard, block(list, 9)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        for (int r = 0; r < 8; ++r) {
            VQMyOrderCell *c = row(l, 0, r);
            QVERIFY(c && c->evaluateButton);
            // The icon rectangle in the cell's own coordinates, so it can be compared with the
            // card's geometry.
            const QRect icon(c->evaluateButton->mapTo(c, QPoint(0, 0)), c->evaluateButton->size());
            QVERIFY2(c->imBackgroundImageView->geometry().contains(icon), qPrintable(QStringLiteral("row %1").arg(r)));
            // Uses the width of the drawn text rather than of the label, so only visible glyphs
            // can collide with the icon.
            const QRect title(c->legLabel->pos(),
                              QSize(c->legLabel->fontMetrics().horizontalAdvance(c->legLabel->text()), c->legLabel->height()));
            QVERIFY2(!title.intersects(icon), qPrintable(QStringLiteral("row %1").arg(r)));
            // U+2026 is the ellipsis the label ends with when its text was shortened.
            QVERIFY(c->legLabel->text().endsWith(QChar(0x2026)));
        }
        // A row without the icon keeps its full-width title.
        QCOMPARE(row(l, 0, 8)->legLabel->text(), QStringLiteral("产品420"));
        // Back to the top before the screenshot, which is saved only when VQ_SHOTS_DIR is set.
        l->tableView->scrollToRow({0, 0});
        if (const QString shots = qEnvironmentVariable("VQ_SHOTS_DIR"); !shots.isEmpty()) {
            QDir().mkpath(shots);
            env->window()->grab().save(QDir(shots).filePath(QStringLiteral("order_list_long_titles.png")));
        }
    }

    void footersFollowTheCounts_data()
    {
        // When given is true, list is used as the block's raw list value; otherwise count
        // hour-card orders are built. footer is the expected footer height, and button says
        // whether the footer is a VQMyOrderFooterView.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QJsonValue>("list");
        QTest::addColumn<int>("footer");
        QTest::addColumn<bool>("button");
        // 5 of 5 leaves no footer. 20 of 25 gets a 40 px footer with the button, while 10 of 12
        // keeps the 40 px footer without one. A null list shows 0 rows of 3 and no button; a
        // string list shows 0 rows of 30 with the button.
        QTest::newRow("all shown") << 5 << 5 << false << QJsonValue() << 0 << false;
        QTest::newRow("more to load") << 20 << 25 << false << QJsonValue() << 40 << true;
        QTest::newRow("short page, few orders") << 10 << 12 << false << QJsonValue() << 40 << false;
        QTest::newRow("null list") << 0 << 3 << true << QJsonValue(QJsonValue::Null) << 40 << false;
        QTest::newRow("list not an array") << 0 << 30 << true << QJsonValue(QStringLiteral("none")) << 40 << true;
    }
    void footersFollowTheCounts()
    {
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(bool, given);
        QFETCH(QJsonValue, list);
        QFETCH(int, footer);
        QFETCH(bool, button);
        // When built, the orders' ids start at 1.
        const QJsonValue rows = given ? list : QJsonValue(orders(4, 1, count));
        auto l = open(allOrders({{OrderKind::HourCard, block(rows, total)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        QCOMPARE(sectionRows(l->tableView, 0), count);
        QCOMPARE(l->heightForFooter(l->tableView, 0), footer);
        QCOMPARE(qobject_cast<VQMyOrderFooterView *>(l->tableView->footerView(0)) != nullptr, button);
    }

    void loadsMorePageByPage()
    {
        const QString path = listPath(OrderKind::Ferry);
        // The first page holds 20 of 45 ferry orders.
        auto l = open(allOrders({{OrderKind::Ferry, block(orders(2, 1, 20), 45)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        // A failed load-more leaves the page where it was.
        server->replyOnce(path, StandInServer::envelope(400, QStringLiteral("系统繁忙"), QJsonValue::Null));
        tapMore(l, OrderKind::Ferry);
        // The loading tip is up at once, before the reply arrives.
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("系统繁忙"), 3000);
        QCOMPARE(server->last(path).json.value(QStringLiteral("page")).toInt(), 2);
        // pageCounter is the next page to ask for. The failed page 2 leaves it at 2, so the next
        // tap asks for page 2 again.
        QCOMPARE(l->pageCounter(OrderKind::Ferry), 2);

        // 45 orders in pages of 20 take three pages, reaching 20, then 40, then 45 with the last
        // 5.
        server->replyOnce(path, ok(block(orders(2, 21, 20), 45)));
        tapMore(l, OrderKind::Ferry);
        QTRY_COMPARE_WITH_TIMEOUT(sectionRows(l->tableView, 0), 40, 3000);
        QCOMPARE(server->last(path).json.value(QStringLiteral("page")).toInt(), 2);
        QCOMPARE(server->last(path).json.value(QStringLiteral("pageSize")).toInt(), 20);

        // The reply's own count does not change the header.
        server->replyOnce(path, ok(block(orders(2, 41, 5), 99)));
        tapMore(l, OrderKind::Ferry);
        QTRY_COMPARE_WITH_TIMEOUT(sectionRows(l->tableView, 0), 45, 3000);
        QCOMPARE(server->last(path).json.value(QStringLiteral("page")).toInt(), 3);
        // Once all 45 rows are loaded, the footer goes.
        QCOMPARE(l->heightForFooter(l->tableView, 0), 0);
        auto *header = qobject_cast<VQOrderCellHeaderView *>(l->tableView->headerView(0));
        QCOMPARE(header->numLabel->text(), QStringLiteral("45条"));
        QCOMPARE(ids(l, OrderKind::Ferry).last(), 45);
        // Ferry rows join route and flight, and date and times, with three spaces between.
        QCOMPARE(row(l, 0, 44)->legLabel->text(), QStringLiteral("上海-成都   VQ8801"));
        QCOMPARE(row(l, 0, 44)->timeLabel->text(), QStringLiteral("2026-12-21   09:30-12:10"));
    }

    // From the keyboard after a load-more: Tab from the last row shown goes through every new
    // row in order, none skipped (the list scrolls to each and builds it), then on past the list.
    void tabReachesEveryRowAfterALoadMore()
    {
        const QString path = listPath(OrderKind::Ferry);
        auto l = open(allOrders({{OrderKind::Ferry, block(orders(2, 1, 20), 45)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        // Key clicks only move focus in an active window.
        env->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env->window()));
        server->replyOnce(path, ok(block(orders(2, 21, 20), 45)));
        tapMore(l, OrderKind::Ferry);
        QTRY_COMPARE_WITH_TIMEOUT(sectionRows(l->tableView, 0), 40, 3000);
        // Waits for the loading overlay to close before working with focus.
        QTRY_VERIFY_WITH_TIMEOUT(!env->overlayVisible(), 3000);
        // The row a widget stands in, or -1.
        const auto rowOf = [](const QWidget *w) {
            for (; w; w = w->parentWidget()) {
                if (w->objectName().startsWith(QLatin1String("tableRow_0_")))
                    return w->objectName().mid(11).toInt();
            }
            return -1;
        };
        QWidget *viewport = l->tableView->viewport();
        // Finds the highest built row lying wholly inside the viewport.
        int lastShown = -1;
        for (const platform::IndexPath &ip : l->tableView->indexPathsForBuiltRows()) {
            QWidget *r = viewport->findChild<QWidget *>(QStringLiteral("tableRow_0_%1").arg(ip.row));
            if (r && r->isVisible() && viewport->rect().contains(QRect(r->mapTo(viewport, QPoint()), r->size())))
                lastShown = std::max(lastShown, ip.row);
        }
        QVERIFY(lastShown >= 0 && lastShown < 38); // new rows below the screen
        // Row 39 is not built yet, so reaching it shows that Tab makes the list build rows.
        QVERIFY(!l->tableView->indexPathsForBuiltRows().contains(platform::IndexPath{0, 39}));
        QWidget *start = viewport->findChild<QWidget *>(QStringLiteral("tableRow_0_%1").arg(lastShown));
        start->setFocus(Qt::TabFocusReason);
        QList<int> reached{lastShown};
        // 200 presses bound the loop, which stops as soon as focus leaves section 0's rows.
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const int at = rowOf(QApplication::focusWidget());
            if (at < 0)
                break;
            // Several Tabs can stay among one row's child widgets; they count as one visit.
            if (at != reached.last())
                reached << at;
        }
        // Every row from lastShown to 39, in order. For example, with lastShown 9 that is rows 9
        // through 39.
        QList<int> expected;
        for (int r = lastShown; r < 40; ++r)
            expected << r;
        QCOMPARE(reached, expected);
        QWidget *after = QApplication::focusWidget();
        // Focus moves on to a widget outside the list and not back to the bare window.
        QVERIFY(after && after != env->window());
    }

    void lostLoadMoreIsAskedAgain()
    {
        const QString path = listPath(OrderKind::Ferry);
        auto l = open(allOrders({{OrderKind::Ferry, block(orders(2, 1, 20), 45)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        // The connection is closed without a reply.
        server->fail(path, Failure::Close);
        tapMore(l, OrderKind::Ferry);
        QTRY_VERIFY_WITH_TIMEOUT(env->tipText().startsWith(QStringLiteral("网络")), 3000);
        // The request still counts as under way after the network tip, until kGiveUpMs passes on
        // the environment's clock.
        QVERIFY(l->isRequestUnderWay(OrderKind::Ferry));
        env->advance(VQMyOrderViewController::kGiveUpMs);
        QVERIFY(!l->isRequestUnderWay(OrderKind::Ferry));
        // reply rather than replyOnce, so any further request on this path gets this page too.
        server->reply(path, ok(block(orders(2, 21, 20), 45)));
        tapMore(l, OrderKind::Ferry);
        QTRY_COMPARE_WITH_TIMEOUT(sectionRows(l->tableView, 0), 40, 3000);
        // The new tap asks for page 2 again, because the lost page never moved the counter.
        QCOMPARE(server->last(path).json.value(QStringLiteral("page")).toInt(), 2);
    }

    // By a swipe, by the Delete key and by a screen reader alike.
    void deletesOnlyCancelledOrders_data() { addDeleteWays(); }
    void deletesOnlyCancelledOrders()
    {
        // The whole test runs once for each deletion way from addDeleteWays.
        QFETCH(DeleteBy, way);
        CentreStandIn centre;
        const QString del = QStringLiteral("member/del_order");
        // Two hour-card orders, ids 40 and 41, in a state the list lets be deleted.
        QJsonArray hours = orders(4, 40, 2, 40);
        auto l = open(allOrders({{OrderKind::Charter, block(orders(1, 10, 1, 20), 1)},
                                  {OrderKind::HourCard, block(hours, 2)}}),
                       &centre);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);

        swipeDelete(l, 0, 0, way); // a concluded charter
        // Refused with a tip alone; no confirmation alert opens.
        QCOMPARE(env->tipText(), QStringLiteral("未取消订单不可删除!"));
        QVERIFY(!env->alert());

        swipeDelete(l, 1, 0, way);
        QVERIFY(env->alert());
        QCOMPARE(env->alert()->message(), QStringLiteral("是否删除订单？"));
        env->alert()->tapButton(0); // 返回
        // Gives a delete request time to appear; none must.
        QTest::qWait(50);
        QCOMPARE(server->count(del), 0);
        if (way == DeleteBy::DeleteKey) // back on the row the key was pressed on
            QCOMPARE(QApplication::focusWidget(), l->tableView->rowWidget({1, 0}));

        // The deletion succeeds, then the hour-card kind is read again. The canned refresh holds
        // only order 41.
        server->replyOnce(del, ok());
        server->replyOnce(listPath(4), ok(block(QJsonArray{hours.at(1)}, 1)));
        swipeDelete(l, 1, 0, way);
        env->alert()->tapButton(1);
        QCOMPARE(env->tipText(), QStringLiteral("删除中..."));
        QVERIFY(server->waitForRequests(del, 1));
        // The delete request carries the order id, and the kind as type.
        QCOMPARE(server->last(del).json.value(QStringLiteral("id")).toInteger(), 40);
        QCOMPARE(server->last(del).json.value(QStringLiteral("type")).toInt(), 4);
        QVERIFY(server->waitForRequests(listPath(4), 1));
        // The refresh asks from page 1 for the rows already loaded. That is 20 here, with two rows
        // on one page, and 40 and 1000 in later tests.
        QCOMPARE(server->last(listPath(4)).json.value(QStringLiteral("page")).toInt(), 1);
        QCOMPARE(server->last(listPath(4)).json.value(QStringLiteral("pageSize")).toInt(), 20);
        QTRY_COMPARE_WITH_TIMEOUT(ids(l, 4), QList<qint64>{41}, 3000);
        QVERIFY(!env->overlayVisible());

        // The last order of the kind takes its section with it; the list stays.
        server->replyOnce(del, ok());
        server->replyOnce(listPath(4), ok(block(QJsonArray(), 0)));
        swipeDelete(l, 1, 0, way);
        env->alert()->tapButton(1);
        // The emptied hour-card section goes and charter stays, so the table is shown and not the
        // no-data view.
        QTRY_COMPARE_WITH_TIMEOUT(kinds(l), QList<int>{1}, 3000);
        QVERIFY(l->tableView->isVisible());
        QVERIFY(!l->noDataImageView->isVisible());

        tap(l->leftButton);
        // Leaving after two deletions reports to the centre once: changed is 1, not one per
        // deletion.
        QCOMPARE(centre.changed, 1);
    }

    void deleteFailures()
    {
        const QString del = QStringLiteral("member/del_order");
        LogoutCounter logouts;
        auto l = open(allOrders({{OrderKind::Manage, block(orders(3, 30, 1, 30), 1)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        // On the delete call a 500 only shows the server's message and does not log out, unlike
        // the all-orders and per-kind replies.
        server->replyOnce(del, StandInServer::envelope(500, QStringLiteral("服务器错误"), QJsonValue::Null));
        swipeDelete(l, 0, 0);
        env->alert()->tapButton(1);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("服务器错误"), 3000);
        QCOMPARE(logouts.count, 0);
        // The failed delete leaves order 30 in place.
        QCOMPARE(ids(l, 3), QList<qint64>{30});

        // A 501 on delete does end the session, and the expiry tip replaces the message.
        server->replyOnce(del, StandInServer::envelope(501, QStringLiteral("过期"), QJsonValue::Null));
        swipeDelete(l, 0, 0);
        env->alert()->tapButton(1);
        QTRY_COMPARE_WITH_TIMEOUT(logouts.count, 1, 3000);
        QCOMPARE(env->tipText(), QStringLiteral("登录失效，请重新登录"));
    }

    void perKindFiveHundredForcesTheLogout()
    {
        LogoutCounter logouts;
        auto l = open(allOrders({{OrderKind::TimeShare, block(orders(6, 1, 20), 30)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        // A 500 on a per-kind load-more also ends the session.
        server->replyOnce(listPath(6), StandInServer::envelope(500, QStringLiteral("服务器错误"), QJsonValue::Null));
        tapMore(l, 6);
        QTRY_COMPARE_WITH_TIMEOUT(logouts.count, 1, 3000);
    }

    // A load-more under way when a deletion asks for the kind again: the page is appended
    // once, then the refresh goes out for every row loaded and replaces the section.
    void loadMoreUnderWayDuringADelete()
    {
        const QString path = listPath(OrderKind::HourCard);
        // 20 hour-card orders from id 1, out of 45 in total.
        QJsonArray first = orders(4, 1, 20, 40);
        auto l = open(allOrders({{OrderKind::HourCard, block(first, 45)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        // Hold leaves the load-more unanswered until releaseOne.
        server->fail(path, Failure::Hold);
        tapMore(l, 4);
        QVERIFY(server->waitForHeld(path, 1));

        server->replyOnce(QStringLiteral("member/del_order"), ok());
        swipeDelete(l, 0, 0);
        env->alert()->tapButton(1);
        QVERIFY(server->waitForRequests(QStringLiteral("member/del_order"), 1));
        // Gives a refresh sent too early 100 ms to show up.
        QTest::qWait(100);
        QCOMPARE(server->count(path), 1); // the refresh waits for the load-more

        // Releasing the load-more appends ids 21 to 40, making 40 rows, and lets the deferred
        // refresh go.
        server->releaseOne(path, ok(block(orders(4, 21, 20, 40), 45)));
        QVERIFY(server->waitForHeld(path, 1)); // the refresh, now
        QCOMPARE(server->count(path), 2);
        QCOMPARE(server->last(path).json.value(QStringLiteral("page")).toInt(), 1);
        // The refresh covers both loaded pages in one request of 40.
        QCOMPARE(server->last(path).json.value(QStringLiteral("pageSize")).toInt(), 40);
        // The appended page moved the counter on to 3.
        QCOMPARE(l->pageCounter(4), 3);
        QCOMPARE(sectionRows(l->tableView, 0), 40);
        // The refresh's answer: 39 orders, the deleted one gone.
        server->releaseOne(path, ok(block(orders(4, 2, 39, 40), 44)));
        QTRY_COMPARE_WITH_TIMEOUT(sectionRows(l->tableView, 0), 39, 3000);
        QCOMPARE(ids(l, 4).first(), 2);
        // Unlike a load-more reply, the refresh's total does update the section: 44 after the
        // deletion.
        QCOMPARE(l->dataArray.first().totalRecord, 44);
    }

    // Two kinds under way at once, answered in the opposite order: each reply is handled in
    // its own request's mode.
    void repliesOfTwoKindsCross()
    {
        const QString ferry = listPath(OrderKind::Ferry), charter = listPath(OrderKind::Charter);
        // One charter with evaluation flag 1, so its evaluate button exists, and 20 of 30 ferry
        // orders.
        auto l = open(allOrders({{OrderKind::Charter, block(orders(1, 1, 1, 10, 1), 1)},
                                  {OrderKind::Ferry, block(orders(2, 100, 20), 30)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        server->fail(ferry, Failure::Hold);
        server->fail(charter, Failure::Hold);
        tapMore(l, OrderKind::Ferry);
        QVERIFY(server->waitForHeld(ferry, 1));

        // The evaluation of the charter asks the charter kind again (a refresh).
        server->replyOnce(QStringLiteral("member/query_evaluationitem_list"), ok(QJsonArray()));
        server->replyOnce(QStringLiteral("member/add_orderevaluation"), ok());
        tap(row(l, 0, 0)->evaluateButton);
        auto *evaluation = qobject_cast<VQEvaluateViewController *>(top(*env));
        QVERIFY(evaluation);
        // The commit button shows once the evaluation screen has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(evaluation->commitButton->isVisible(), 3000);
        typeInto(evaluation->nodeTextView, QStringLiteral("很好"));
        tap(evaluation->commitButton);
        QVERIFY(server->waitForHeld(charter, 1));
        QCOMPARE(server->last(charter).json.value(QStringLiteral("pageSize")).toInt(), 20);

        // The refresh answers with the same charter at flag 2, which must replace the section's
        // data.
        server->releaseOne(charter, ok(block(QJsonArray{order(1, 1, 10, 2)}, 1)));
        QTRY_VERIFY_WITH_TIMEOUT(!l->isRequestUnderWay(OrderKind::Charter), 3000);
        QCOMPARE(l->dataArray.at(l->sectionOf(1)).list.first().toObject().value(QStringLiteral("evaluateFlag")).toInt(), 2);
        QCOMPARE(sectionRows(l->tableView, l->sectionOf(2)), 20); // the ferry page is still on its way
        // The held ferry page arrives last and is appended, giving 20 + 10 = 30 rows.
        server->releaseOne(ferry, ok(block(orders(2, 120, 10), 30)));
        QTRY_COMPARE_WITH_TIMEOUT(sectionRows(l->tableView, l->sectionOf(2)), 30, 3000);
        // The late ferry reply leaves the charter section at one row.
        QCOMPARE(sectionRows(l->tableView, l->sectionOf(1)), 1);
    }

    // A reply this screen did not ask for (a detail screen's read of the same action) is dropped.
    void unaskedReplyIsDropped()
    {
        auto l = open(allOrders({{OrderKind::Manage, block(orders(3, 1, 2), 2)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        // The reply handler is called directly with an empty block. Had it been taken, the section
        // would empty; it keeps its 2 rows.
        l->selectedTuoguanLiebiaoDelegate(ok(block(QJsonArray(), 0)));
        QCOMPARE(sectionRows(l->tableView, 0), 2);
    }

    void aKindWithAThousandOrders()
    {
        const QString path = listPath(OrderKind::Store);
        // 1000 store orders at 20 a page make 50 pages, the first of them loaded by open.
        auto l = open(allOrders({{OrderKind::Store, block(orders(8, 1, 20), 1000)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        for (int page = 2; page <= 50; ++page) {
            // Page p holds ids from (p - 1) * 20 + 1, so page 50 starts at 981.
            server->replyOnce(path, ok(block(orders(8, (page - 1) * 20 + 1, 20), 1000)));
            tapMore(l, 8);
            QTRY_COMPARE_WITH_TIMEOUT(sectionRows(l->tableView, 0), page * 20, 5000);
        }
        QCOMPARE(l->heightForFooter(l->tableView, 0), 0);
        // 49 load-mores after page 1 leave the next page at 51.
        QCOMPARE(l->pageCounter(8), 51);
        const QList<qint64> got = ids(l, 8);
        QCOMPARE(got.size(), 1000);
        // All 1000 ids are distinct, so no page was appended twice.
        QCOMPARE(QSet<qint64>(got.begin(), got.end()).size(), 1000);
        // A refresh then asks for all 1,000 at once.
        server->replyOnce(path, ok(block(orders(8, 1, 1000), 1000)));
        // cancelType names the kind that the cancel callback reloads. Selecting a row sets it, as
        // rowsOpenTheirDetailScreen shows.
        l->cancelType = 8;
        l->didCanceledOrderDelegate();
        // 49 load-mores plus this refresh make the 50th request on this path.
        QVERIFY(server->waitForRequests(path, 50));
        QCOMPARE(server->last(path).json.value(QStringLiteral("pageSize")).toInt(), 1000);
    }

    void rowsOpenTheirDetailScreen()
    {
        const qint64 bigId = 9007199254740993LL; // 2^53 + 1: not a double
        // Held so that the charter detail keeps waiting on its read, which lets its request be
        // checked.
        server->fail(QStringLiteral("member/query_charterorder"), Failure::Hold);
        auto l = open(allOrders({{OrderKind::Charter, block(QJsonArray{order(1, bigId, 10)}, 1)},
                                  {OrderKind::Store, block(orders(8, 7, 1), 1)}}));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        // A mall row opens the mall order's detail.
        l->tableView->selectRow({1, 0});
        QTRY_VERIFY_WITH_TIMEOUT(top(*env) != l, 3000);
        QCOMPARE(top(*env)->title(), QStringLiteral("Lumora订单详情"));
        QCOMPARE(l->cancelType, 8);
        // Popped without animation, so the list is on top again at once.
        env->nav()->popViewController(false);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(l), 3000);

        l->tableView->selectRow({0, 0});
        QTRY_VERIFY_WITH_TIMEOUT(top(*env) != l, 3000);
        QCOMPARE(top(*env)->title(), QStringLiteral("包机订单详情"));
        QVERIFY(server->waitForHeld(QStringLiteral("member/query_charterorder"), 1));
        // The 64-bit id reaches the request unchanged.
        QCOMPARE(server->last(QStringLiteral("member/query_charterorder")).json.value(QStringLiteral("id")).toInteger(),
                 bigId);
        QCOMPARE(l->cancelType, 1);
        // Lets the held read finish before the test ends.
        server->release(QStringLiteral("member/query_charterorder"));
    }

    void memberCentreOpensTheList()
    {
        // reply rather than replyOnce: each of these paths answers every request the same way.
        server->reply(QStringLiteral("member/query_member_overview"), ok(QJsonObject{{QStringLiteral("orderCount"), 1}}));
        server->reply(kAllOrders, allOrders({{OrderKind::Charter, block(orders(1, 1, 1, 30), 1)}}));
        server->reply(QStringLiteral("member/del_order"), ok());
        server->reply(listPath(1), ok(block(QJsonArray(), 0)));
        auto *centre = new VQPersonalViewController;
        env->push(centre);
        // Three sections show the centre has loaded.
        QTRY_COMPARE_WITH_TIMEOUT(centre->tableView->numberOfSections(), 3, 3000);
        // Counts the overview reads so far, for comparison after returning.
        const int overviews = server->count(QStringLiteral("member/query_member_overview"));
        centre->tableView->selectRow({0, 0});
        auto *l = qobject_cast<VQMyOrderViewController *>(top(*env));
        QVERIFY(l);
        QCOMPARE(l->title(), QStringLiteral("我的订单"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(l), 3000);
        // The only charter is deleted and the refresh returns none, so dataArray empties.
        swipeDelete(l, 0, 0);
        env->alert()->tapButton(1);
        QTRY_VERIFY_WITH_TIMEOUT(l->dataArray.isEmpty(), 3000);
        // Leaving the list is what passes the change on to the centre.
        tap(l->leftButton);
        // Told of the deletion, the centre asks for its counts again.
        QVERIFY(server->waitForRequests(QStringLiteral("member/query_member_overview"), overviews + 1));
    }
};

QTEST_MAIN(TestOrderList)
#include "tst_orderlist.moc"
