// The special-price leg list against the stand-in server, opened from the home page's button;
// and the home page's ticker, which opens a leg's detail.
#include "HomeWorld.h"
#include "LegsKit.h"

#include "AdjustableScreens.h"
#include "Images.h"
#include "VQAdjustablePlaneCell.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQAdjustablePlaneViewController.h"
#include "VQHomePageViewController.h"
#include "VQScreenRoutes.h"

#include <QSet>
#include <QPointer>
#include <QTest>
#include <memory>

using namespace vqtest;

class TestLegList : public QObject
{
    Q_OBJECT

    std::unique_ptr<HomeWorld> world;

    // The list as the home page's button opens it.
    QPointer<VQAdjustablePlaneViewController> openList(const QJsonArray &legs)
    {
        // The leg reply is set before anything is shown or tapped, so the next request for
        // HomeWorld::kLegs finds it waiting.
        world->server.replyOk(HomeWorld::kLegs, legPage(legs));
        VQHomePageViewController *home = world->showHome();
        // The result of settle is ignored here, unlike the ticker tests, which QVERIFY it.
        HomeWorld::settle(home);
        tap(home->tejiaButton);
        // Held from here on: nothing the wait brings may leave the test a dangling screen.
        QPointer<VQAdjustablePlaneViewController> list = qobject_cast<VQAdjustablePlaneViewController *>(top(world->env));
        // Waits up to 3000 ms until the table or the no-data image shows, or the screen is
        // destroyed. The wait's result is discarded, so a timeout still returns the screen and the
        // caller's own checks report what went wrong.
        if (list)
            (void)QTest::qWaitFor([list] { return !list || list->tableView->isVisible() || list->noDataImageView->isVisible(); },
                                  3000);
        return list;
    }

    VQAdjustablePlaneCell *cellAt(VQAdjustablePlaneViewController *list, int row)
    {
        // Only section 0 is used; the cast gives null if the row holds no card of this type.
        return qobject_cast<VQAdjustablePlaneCell *>(list->tableView->cellForRow({0, row}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        world = std::make_unique<HomeWorld>();
        // Done once for the whole run, before any slot opens a screen.
        registerAdjustableScreens();
    }
    void cleanupTestCase() { world.reset(); }
    void init() { world->reset(); }

    void listsLegsFromTheHomeButton()
    {
        // This record has 12 seats sold and its own take-off city; its row is expected to show the
        // sold-out Seats text.
        QJsonObject soldOut = with(with(legRecord(3), QStringLiteral("soldSeatCount"), 12), QStringLiteral("takeOffCity"),
                                   QStringLiteral("广州"));
        // The string entry is not an object, so the list must skip it: four entries go in and
        // three rows come out, as the row count below asserts.
        auto list = openList({legRecord(1), QStringLiteral("junk"), with(legRecord(2), QStringLiteral("soldSeatCount"), 0),
                               soldOut});
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("特价航段"));
        // The request must ask for page 1 with pageSize 200 and must not carry an accessToken.
        const RecordedRequest sent = world->server.last(HomeWorld::kLegs);
        QCOMPARE(sent.json.value(QStringLiteral("page")).toInt(), 1);
        QCOMPARE(sent.json.value(QStringLiteral("pageSize")).toInt(), 200);
        QVERIFY(!sent.json.contains(QStringLiteral("accessToken")));
        QVERIFY(list->tableView->isVisible());
        QVERIFY(!list->noDataImageView->isVisible());
        QCOMPARE(rowCount(list->tableView), 3);
        // Each card row is expected to be 290 high.
        QCOMPARE(list->tableView->rowWidget({0, 0})->height(), 290);
        VQAdjustablePlaneCell *first = cellAt(list, 0);
        QCOMPARE(first->text(VQAdjustablePlaneCell::StartCity), QStringLiteral("北京"));
        QCOMPARE(first->text(VQAdjustablePlaneCell::PlaneType), QStringLiteral("机型：湾流G450"));
        QCOMPARE(first->text(VQAdjustablePlaneCell::UpperPrice), QStringLiteral("¥180,000/整机"));
        // With the default record only the per-seat button is enabled; row 1, whose soldSeatCount
        // is 0, enables the whole-plane button instead.
        QVERIFY(first->buyButton->isEnabled() && !first->buyAllButton->isEnabled());
        QVERIFY(cellAt(list, 1)->buyAllButton->isEnabled());
        QCOMPARE(cellAt(list, 2)->text(VQAdjustablePlaneCell::Seats), QStringLiteral("已售罄"));
        // No overlay may still be showing once the list has loaded.
        QVERIFY(!world->env.overlayVisible());
    }

    void emptyOrFailedList_data()
    {
        // Each row pairs a reply body with the tip expected afterwards; an empty QString means no
        // tip is left showing.
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("tip");
        QTest::newRow("empty") << ok(legPage({})) << QString();
        // A null list or a list that is not an array must be handled exactly like an empty one.
        QTest::newRow("null list") << ok(QJsonObject{{QStringLiteral("list"), QJsonValue::Null}}) << QString();
        QTest::newRow("list not an array") << ok(QJsonObject{{QStringLiteral("list"), QStringLiteral("x")}}) << QString();
        QTest::newRow("server error") << StandInServer::envelope(300, QStringLiteral("查询失败"), QJsonValue::Null)
                                      << QStringLiteral("查询失败");
        // With a null message, the screen falls back to its own generic text.
        QTest::newRow("error without text") << StandInServer::envelope(300, QJsonValue::Null, QJsonValue::Null)
                                            << QStringLiteral("未知错误");
    }
    void emptyOrFailedList()
    {
        QFETCH(QJsonObject, body);
        QFETCH(QString, tip);
        // A plain root lets the list be pushed directly, without the home page, so only the list's
        // own request reaches kLegs.
        world->env.setRoot(new platform::ViewController);
        world->server.reply(HomeWorld::kLegs, body);
        platform::ViewController *screen = VQScreenRoutes::create(QStringLiteral("VQAdjustablePlaneViewController"));
        auto *list = qobject_cast<VQAdjustablePlaneViewController *>(screen);
        QVERIFY(list);
        world->env.push(list);
        // The loading tip must show as soon as the screen is pushed, before the reply is handled.
        QCOMPARE(world->env.tipText(), QStringLiteral("加载中..."));
        // In every row the no-data image appears and the table stays hidden, so an empty success
        // and a server error differ only in the tip.
        QTRY_VERIFY_WITH_TIMEOUT(list->noDataImageView->isVisible(), 3000);
        QVERIFY(!list->tableView->isVisible());
        QCOMPARE(world->env.tipText(), tip);
    }

    void forcedLogoutOn501()
    {
        world->env.setRoot(new platform::ViewController);
        // Code 501 counts as an expired login: the tip shows and the list is popped back to the
        // root.
        world->server.replyError(HomeWorld::kLegs, 501, QJsonValue::Null);
        world->env.push(VQScreenRoutes::create(QStringLiteral("VQAdjustablePlaneViewController")));
        QTRY_COMPARE_WITH_TIMEOUT(world->env.tipText(), QStringLiteral("登录失效，请重新登录"), 3000);
        QCOMPARE(top(world->env), world->env.root());
    }

    void networkFailureLeavesBothHidden()
    {
        world->env.setRoot(new platform::ViewController);
        // A transport failure shows the network tip but, unlike an empty or error reply, shows
        // neither the table nor the no-data image.
        world->server.fail(HomeWorld::kLegs, Failure::Html500);
        auto *list = qobject_cast<VQAdjustablePlaneViewController *>(
            VQScreenRoutes::create(QStringLiteral("VQAdjustablePlaneViewController")));
        world->env.push(list);
        QTRY_COMPARE_WITH_TIMEOUT(world->env.tipText(), QStringLiteral("网络错误，请重试"), 3000);
        QVERIFY(!list->tableView->isVisible() && !list->noDataImageView->isVisible());
    }

    void buttonsOpenTheDetailRowsDoNot()
    {
        auto list = openList({with(legRecord(7), QStringLiteral("soldSeatCount"), 0), legRecord(8)});
        QVERIFY(list);
        // Selecting a row must not open anything; only the card buttons open the detail.
        list->tableView->selectRow({0, 0});
        QCOMPARE(top(world->env), list);

        // Row 1 is legRecord(8); its buy button opens the detail in per-seat mode, carrying that
        // record's id.
        tap(cellAt(list, 1)->buyButton);
        auto *detail = qobject_cast<VQAdjustablePlaneDetailViewController *>(top(world->env));
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("购买咨询"));
        QVERIFY(!detail->isBuyAll);
        QCOMPARE(detail->dataDictionary.value(QStringLiteral("id")).toInt(), 8);
        // Leaves the detail through its left button, then calls flushDeletes before the next tap
        // reads the top screen.
        tap(detail->leftButton);
        flushDeletes();

        tap(cellAt(list, 0)->buyAllButton);
        detail = qobject_cast<VQAdjustablePlaneDetailViewController *>(top(world->env));
        QVERIFY(detail);
        QVERIFY(detail->isBuyAll);
        // In whole-plane mode the contact-count field is expected to be prefilled with the text
        // shown.
        QCOMPARE(detail->contactNumTextField->text(), QStringLiteral("12人"));
    }

    void picturesLoadOverHttpOnly()
    {
        // Two images are served: a valid 260×188 PNG of a known colour, and bytes that are not an
        // image.
        world->images.serve(QStringLiteral("g450.png"), png(QColor(10, 200, 30), 260, 188));
        world->images.serve(QStringLiteral("broken.png"), QByteArrayLiteral("not a picture"));
        // Row 0 lists a served URL first; row 1 has a file URL, row 2 an undecodable image and row
        // 3 a null list. Only the two served URLs are ever requested, as the final count of 2
        // shows.
        auto list = openList({with(legRecord(1), QStringLiteral("imgList"),
                                    QJsonArray{world->images.url(QStringLiteral("g450.png")), QStringLiteral("x")}),
                               with(legRecord(2), QStringLiteral("imgList"), QJsonArray{QStringLiteral("file:///etc/hosts")}),
                               with(legRecord(3), QStringLiteral("imgList"),
                                    QJsonArray{world->images.url(QStringLiteral("broken.png"))}),
                               with(legRecord(4), QStringLiteral("imgList"), QJsonValue::Null)});
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(labelColour(cellAt(list, 0)->planeTypeImageView), QColor(10, 200, 30), 3000);
        // The test waits until the broken image has been fetched once, then 50 ms more, so its
        // failed decode can finish before any placeholder is compared.
        QTRY_COMPARE_WITH_TIMEOUT(world->images.count(QStringLiteral("broken.png")), 1, 3000);
        QTest::qWait(50);
        const QColor placeholder = labelColour(cellAt(list, 3)->planeTypeImageView);
        // Row 3, with a null imgList, sets the placeholder colour that rows 1 and 2 must match.
        QVERIFY(placeholder.isValid());
        for (int row : {1, 2})
            QCOMPARE(labelColour(cellAt(list, row)->planeTypeImageView), placeholder);
        QCOMPARE(world->images.requestCount(), 2);
    }

    // Cards are reused as the list scrolls: a reused card shows its new record whole (texts,
    // buttons, placeholder) and never the picture of the record it showed before.
    void reusedCardsShowTheirOwnLeg()
    {
        world->images.serve(QStringLiteral("g450.png"), png(QColor(10, 200, 30), 260, 188));
        // Only leg 0 has a picture and no seats sold. Legs 1 to 39 have 12 sold, distinct cities
        // and no picture, so any stale text, button state or picture left on a reused card shows
        // up.
        QJsonArray legs{with(with(legRecord(0), QStringLiteral("imgList"), QJsonArray{world->images.url(QStringLiteral("g450.png"))}),
                             QStringLiteral("soldSeatCount"), 0)};
        for (int i = 1; i < 40; ++i)
            legs.append(with(with(legRecord(i), QStringLiteral("takeOffCity"), QStringLiteral("城市%1").arg(i)),
                             QStringLiteral("soldSeatCount"), 12));
        auto list = openList(legs);
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(labelColour(cellAt(list, 0)->planeTypeImageView), QColor(10, 200, 30), 3000);
        QVERIFY(cellAt(list, 0)->buyAllButton->isEnabled());

        QSet<VQAdjustablePlaneCell *> seen;
        // Fetching rows 1 to 39 through cellAt brings each card in turn. Every card must show its
        // own city and the sold-out text, have both buttons disabled, and lack leg 0's colour.
        for (int row = 1; row < 40; ++row) {
            VQAdjustablePlaneCell *cell = cellAt(list, row);
            QVERIFY(cell);
            seen.insert(cell);
            QCOMPARE(cell->text(VQAdjustablePlaneCell::StartCity), QStringLiteral("城市%1").arg(row));
            QCOMPARE(cell->text(VQAdjustablePlaneCell::Seats), QStringLiteral("已售罄"));
            QVERIFY(!cell->buyButton->isEnabled() && !cell->buyAllButton->isEnabled());
            QVERIFY(labelColour(cell->planeTypeImageView) != QColor(10, 200, 30));
        }
        // Fewer than 20 distinct cards across 39 rows shows that cards are recycled.
        QVERIFY2(seen.size() < 20, "cards are reused, not made one per leg");

        // Back at the top, a reused card shows the first leg again, its picture included.
        VQAdjustablePlaneCell *first = cellAt(list, 0);
        QCOMPARE(first->text(VQAdjustablePlaneCell::StartCity), QStringLiteral("北京"));
        // The picture must load again onto the recycled card, so the test waits for it rather than
        // reading it once.
        QTRY_COMPARE_WITH_TIMEOUT(labelColour(first->planeTypeImageView), QColor(10, 200, 30), 3000);
        tap(first->buyAllButton); // the reused card answers for the leg it shows now
        auto *detail = qobject_cast<VQAdjustablePlaneDetailViewController *>(top(world->env));
        QVERIFY(detail);
        QCOMPARE(detail->dataDictionary.value(QStringLiteral("id")).toInt(), 0);
    }

    void tickerOpensTheLegShown()
    {
        // The first ticker leg has no seats sold, yet the ticker opens it in per-seat mode.
        const QJsonObject whole = with(HomeWorld::leg(QStringLiteral("上海"), QStringLiteral("成都")),
                                       QStringLiteral("soldSeatCount"), 0);
        world->server.replyOk(HomeWorld::kLegs,
                              HomeWorld::page({whole, HomeWorld::leg(QStringLiteral("深圳"), QStringLiteral("杭州"))}));
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        // Both legs of the reply must end up in the ticker's data.
        QCOMPARE(home->runloopDataArray.size(), 2);
        // With the ticker as settled, the tap opens the first leg, and the detail shows that leg's
        // take-off city.
        home->tapTeJiaHangDuanView();
        auto *detail = qobject_cast<VQAdjustablePlaneDetailViewController *>(top(world->env));
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("购买咨询"));
        // The ticker always offers seats.
        QVERIFY(!detail->isBuyAll);
        QCOMPARE(detail->startCityLabel->text(), QStringLiteral("上海"));
        // Pops without animation, so the next tap's detail becomes the top screen.
        home->navigationController()->popToRootViewController(false);
        flushDeletes();

        // Past the last leg the first one opens.
        home->loopIndex = 2;
        // loopIndex 2 equals the count of the two legs, so the tap must wrap around to the first
        // leg instead of reading out of range.
        home->tapTeJiaHangDuanView();
        detail = qobject_cast<VQAdjustablePlaneDetailViewController *>(top(world->env));
        QVERIFY(detail);
        QCOMPARE(detail->startCityLabel->text(), QStringLiteral("上海"));
    }

    void tickerWithoutLegsOpensNothing()
    {
        // No leg reply is set in this slot, so the ticker holds no legs and the tap must leave the
        // home page on top.
        VQHomePageViewController *home = world->showHome();
        QVERIFY(HomeWorld::settle(home));
        home->tapTeJiaHangDuanView();
        QCOMPARE(top(world->env), home);
    }
};

// QTEST_MAIN creates the application and runs the private slots, calling init before each one.
QTEST_MAIN(TestLegList)
#include "tst_leg_list.moc"
