// The aircraft models and the aircraft of a model against the stand-in server: rows and their
// heights, cards and their comparison entries, the comparison list's add, remove, mark and
// published-id rules as a member taps them, carousels and their timers, buying through the
// member gate to the order detail.
#include "TradingKit.h"
#include "ScreenReader.h"

#include "PlaneContrastList.h"
#include "PlaneRecord.h"
#include "ProductRecord.h"
#include "TradingScreens.h"
#include "UserDefaults.h"
#include "VQBaseViewController.h"
#include "VQBuyConsultationViewController.h"
#include "VQLoginViewController.h"
#include "VQNavigationController.h"
#include "VQOrderScreens.h"
#include "VQOtherOrderDetailViewController.h"
#include "VQPlaneDetailsCell.h"
#include "VQPlaneModelCell.h"
#include "VQPlaneModelController.h"
#include "VQPlaneTradingCell.h"
#include "VQPlaneTradingViewController.h"
#include "VQRichText.h"
#include "VQScreenRoutes.h"
#include "VQViewLargerController.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"
#include "NotificationCenter.h"

#include <QScrollBar>
#include <QSet>
#include <QPointer>
#include <QTest>

using namespace vqtest;

namespace {

// Every expected size and position below is computed from this width rather than written as fixed
// pixels, so the checks follow whatever width the window is built with.
constexpr int kW = platform::Window::kWidth;

// Builds one entry of the models reply with a fixed model name. The id, description and picture
// list are raw JSON values, so a row can pass null to show how a model cell copes with no
// description or no pictures.
QJsonObject model(const QJsonValue &id, const QJsonValue &desc, const QJsonValue &pictures)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("modelName"), QStringLiteral("湾流G450")},
            {QStringLiteral("modelDesc"), desc},
            {QStringLiteral("imgList"), pictures}};
}

// Three picture addresses, which is enough to build a carousel with dots and a timer. The checks
// here look at page counts and at the array handed on to the viewer, never at loaded images.
QJsonArray threePictures()
{
    return {QStringLiteral("http://127.0.0.1:9/a.png"), QStringLiteral("http://127.0.0.1:9/b.png"),
            QStringLiteral("http://127.0.0.1:9/c.png")};
}

// Reads the persisted comparison list and maps each entry to its id in stored order. An entry
// whose id cannot be read becomes -1 rather than being dropped, so a malformed entry still shows
// up in a comparison. The order follows the adds: in addRemoveAndMark, taps on rows 1, 2, 0 and 3
// give {2, 3, 1, 4}.
QList<qint64> storedIds()
{
    QList<qint64> ids;
    for (const QJsonValue &e : PlaneContrast::stored())
        ids.append(PlaneContrast::idOf(e.toArray()).value_or(-1));
    return ids;
}

// The screen that stands in for the comparison list screen: the route records each opening.
int g_listOpened = 0;

} // namespace

// The slots share the fixture's server, window and clock. init resets the fixture and the
// list-opening counter before every slot and every data row, so a stored comparison list or a
// queued reply from one slot does not reach the next.
class TestTradingList : public QObject, public ServerFixture
{
    Q_OBJECT

    // Held from its creation: nothing the waits bring may leave the test a dangling screen.
    QPointer<VQPlaneTradingViewController> openAircraft(const QJsonArray &records, int modelId = 12)
    {
        // The reply is queued before the push because pushing the screen sends the deals request
        // that the wait below counts.
        server->replyOk(kDeals, page(records));
        // If the screen is deleted while the waits below run, the QPointer becomes null. The
        // lambda's !screen check then ends the wait instead of reading a deleted object.
        QPointer<VQPlaneTradingViewController> screen = new VQPlaneTradingViewController;
        screen->setTitle(QStringLiteral("可售飞机"));
        // jixing is the model whose aircraft the screen asks for; modelsAndChoosingOne shows that
        // it goes out as modelId in the request.
        screen->jixing = modelId;
        env->push(screen);
        // A missing request returns null, so the caller's QVERIFY(screen) fails the slot instead
        // of the slot going on with an unloaded screen.
        if (!server->waitForRequests(kDeals, 1))
            return nullptr;
        // An empty reply leaves the table hidden and shows the no-data image (see
        // aircraftEmptyOrRefused), so only a non-empty list waits, for up to 3 s, for the table to
        // appear.
        if (!records.isEmpty() && !QTest::qWaitFor([screen] { return !screen || screen->tableView->isVisible(); }, 3000))
            return nullptr;
        return screen;
    }
    // Returns the cell at section 0 and the given row, or null if that row's cell is not a
    // VQPlaneDetailsCell. Calling it after reloadData is how carouselTimers gets each rebuilt
    // cell.
    static VQPlaneDetailsCell *card(VQPlaneTradingViewController *screen, int row)
    {
        return qobject_cast<VQPlaneDetailsCell *>(screen->tableView->cellForRow({0, row}));
    }
    // The compare button's text is the mark the slots check: "取消对比" while the aircraft is in the
    // stored list and "加入对比" while it is not.
    static QString compareTitle(VQPlaneTradingViewController *screen, int row)
    {
        return card(screen, row)->contrastButton->text();
    }

private Q_SLOTS:
    // Besides the trading and order screens, this registers a route for the comparison list
    // screen's name. The route counts each opening in g_listOpened and returns a plain controller
    // with a known object name, and publishedIdCheck looks for both.
    void initTestCase()
    {
        startFixture();
        registerTradingScreens();
        registerOrderScreens();
        VQScreenRoutes::registerScreen(QStringLiteral("VQPlaneContrastListController"), [] {
            ++g_listOpened;
            auto *list = new VQBaseViewController;
            list->setObjectName(QStringLiteral("contrastListStandIn"));
            return list;
        });
    }
    void cleanupTestCase() { stopFixture(); }
    // Data-driven slots run init once for each row, so the opening counter is back at zero for
    // every row.
    void init()
    {
        resetFixture();
        g_listOpened = 0;
    }

    // The home page's "可售飞机" opens the models; a model's row opens its aircraft.
    void modelsAndChoosingOne()
    {
        // The description is rich text. Its measured height T, worked out below with the same font
        // and width that the cell uses, decides the first row's height.
        const QString desc = QStringLiteral("<p><b>湾流G450</b>是大型远程公务机，最多可载 14 名乘客，航程 7,800 公里。</p>");
        // Model 12 has one picture and a description. Model 13 has neither, which shows how a row
        // without a description is sized and laid out.
        server->replyOk(kModels, page({model(12, desc, QJsonArray{threePictures().at(0)}),
                                       model(13, QJsonValue::Null, QJsonValue::Null)}));
        // The screen is created by its route name, the way the home page opens it, so the title
        // set through the route is checked as well.
        auto *models = qobject_cast<VQPlaneModelController *>(VQScreenRoutes::create(QStringLiteral("VQPlaneModelController")));
        QVERIFY(models);
        QCOMPARE(models->title(), QStringLiteral("可售飞机"));
        env->push(models);
        // The loading tip is already up straight after the push, before any reply arrives.
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        QVERIFY(server->waitForRequests(kModels, 1));
        // The models request asks for page 1 with 200 per page and carries no accessToken field.
        QCOMPARE(server->last(kModels).json.value(QStringLiteral("page")), QJsonValue(1));
        QCOMPARE(server->last(kModels).json.value(QStringLiteral("pageSize")), QJsonValue(200));
        QVERIFY(!server->last(kModels).json.contains(QStringLiteral("accessToken")));
        QTRY_VERIFY_WITH_TIMEOUT(models->tableView->isVisible(), 3000);
        QVERIFY(!models->noDataImageView->isVisible());
        QCOMPARE(rowCount(models->tableView), 2);

        // Picture height is two fifths of the content width, using integer division. With kW 375,
        // P = (335 * 2) / 5 = 134.
        const int P = (kW - 40) * 2 / 5;
        const int T = VQRichText::heightFor(desc, ProductRecord::descriptionFont(), kW - 40);
        // The description must take real space here, or the two row heights below would not tell
        // the cases apart.
        QVERIFY(T > 20);
        // A row with a description is P + T + 65 high and a row without one is P + 60, so a
        // description adds T + 5. With P 134 and T 40 that is 239 against 194.
        QCOMPARE(models->tableView->rowWidget({0, 0})->height(), P + T + 65);
        QCOMPARE(models->tableView->rowWidget({0, 1})->height(), P + 60);
        auto *first = qobject_cast<VQPlaneModelCell *>(models->tableView->cellForRow({0, 0}));
        QCOMPARE(first->modelNameLab->text(), QStringLiteral("湾流G450"));
        QVERIFY(first->modelDescLab->toPlainText().contains(QStringLiteral("最多可载")));
        // The description sits 10 in from the edge and 35 below the top of the picture, and the
        // introduction block runs to 20 below it: its width is kW - 20 and its height P + 35 + T +
        // 20.
        QCOMPARE(first->modelDescLab->geometry(), QRect(10, P + 35, kW - 40, T));
        QCOMPARE(first->introduceView->size(), QSize(kW - 20, P + 35 + T + 20));
        // Only a list of several pictures builds the scrolling carousel and its rotation timer.
        QVERIFY(!first->carousel()->imageScrollView()); // one picture: no carousel, no timer
        QVERIFY(!first->carousel()->timer());
        auto *second = qobject_cast<VQPlaneModelCell *>(models->tableView->cellForRow({0, 1}));
        QVERIFY(!second->modelDescLab->isVisible());

        // The empty reply is queued before the tap, since the tap pushes the aircraft screen and
        // that screen sends its request straight away.
        server->replyOk(kDeals, page({}));
        tap(models->tableView->rowWidget({0, 1}));
        // Tapping row 1 passes model 13's id on as jixing. The slot ends only after the empty
        // reply has been shown.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQPlaneTradingViewController *>(top(*env)), 3000);
        auto *aircraft = qobject_cast<VQPlaneTradingViewController *>(top(*env));
        QCOMPARE(aircraft->jixing, 13);
        QCOMPARE(aircraft->title(), QStringLiteral("可售飞机"));
        QVERIFY(server->waitForRequests(kDeals, 1));
        QCOMPARE(server->last(kDeals).json.value(QStringLiteral("modelId")), QJsonValue(13));
        QCOMPARE(server->last(kDeals).json.value(QStringLiteral("pageSize")), QJsonValue(200));
        // Answered before the test ends, so no late reply reaches the next one.
        QTRY_VERIFY_WITH_TIMEOUT(aircraft->noDataImageView->isVisible(), 3000);
    }

    // Each row gives the reply envelope, the tip expected after it, and whether the session ends.
    // A 200 reply with an empty, null or non-array list shows the no-data image and no tip. A 400
    // reply shows the server's message, or "未知错误" when it has none. A 501 reply shows the
    // expired-login tip and goes back to the root.
    void modelsEmptyOrRefused_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("loggedOut");
        const auto ok = [](const QJsonValue &result) { return StandInServer::envelope(200, QJsonValue::Null, result); };
        QTest::newRow("empty") << ok(page({})) << QString() << false;
        QTest::newRow("null list") << ok(QJsonObject{{QStringLiteral("list"), QJsonValue::Null}}) << QString() << false;
        QTest::newRow("list not an array") << ok(QJsonObject{{QStringLiteral("list"), 5}}) << QString() << false;
        QTest::newRow("error") << StandInServer::envelope(400, QStringLiteral("服务维护中"), QJsonValue::Null)
                               << QStringLiteral("服务维护中") << false;
        QTest::newRow("error without text") << StandInServer::envelope(400, QJsonValue::Null, QJsonValue::Null)
                                            << QStringLiteral("未知错误") << false;
        QTest::newRow("501") << StandInServer::envelope(501, QJsonValue::Null, QJsonValue::Null)
                             << QStringLiteral("登录失效，请重新登录") << true;
    }
    void modelsEmptyOrRefused()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, tip);
        QFETCH(bool, loggedOut);
        // The slot logs in first, so that the 501 row has a session to end.
        logIn();
        server->reply(kModels, reply);
        // The QPointer guards the case where the 501 row pops the screen. That branch never
        // touches models after the wait.
        QPointer<VQPlaneModelController> models = new VQPlaneModelController;
        env->push(models);
        QVERIFY(server->waitForRequests(kModels, 1));
        if (loggedOut) {
            // An expired session takes navigation back to the window's root controller.
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), env->root(), 3000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(models->noDataImageView->isVisible(), 3000);
            QVERIFY(!models->tableView->isVisible());
        }
        // The tip is checked last and can take up to 3 s. An empty QString means the row expects
        // no tip at all.
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
    }

    // With three pictures the carousel turns every 10 s: pages 1, 2, then back to 0.
    void modelCarouselTurns()
    {
        server->replyOk(kModels, page({model(12, QJsonValue::Null, threePictures())}));
        auto *models = new VQPlaneModelController;
        env->push(models);
        QTRY_VERIFY_WITH_TIMEOUT(models->tableView->isVisible(), 3000);
        auto *cell = qobject_cast<VQPlaneModelCell *>(models->tableView->cellForRow({0, 0}));
        platform::PageControl *dots = cell->carousel()->imagePageControl();
        QVERIFY(dots);
        QCOMPARE(dots->numberOfPages(), 3);
        // The dot strip is 20 high and runs along the bottom of the picture: y is P - 20 and its
        // width is kW - 40, the same as the picture.
        QCOMPARE(dots->geometry(), QRect(0, (kW - 40) * 2 / 5 - 20, kW - 40, 20));
        // At 9999 ms the page has not yet changed, and (expected + 2) % 3 is the previous page: 0
        // before 1, and 2 before 0. One more millisecond turns it. This pins the period at exactly
        // 10000 ms, shows the wrap from page 2 back to 0, and shows that the scroll view keeps
        // pace with the dots.
        for (int expected : {1, 2, 0}) {
            env->advance(9999);
            QCOMPARE(dots->currentPage(), (expected + 2) % 3);
            env->advance(1);
            QCOMPARE(dots->currentPage(), expected);
            QCOMPARE(cell->carousel()->imageScrollView()->currentPage(), expected);
        }
    }

    // Cards: facts, the detail panel's values, chips, and the heights built on the screen's width.
    void aircraftCards()
    {
        // deal(1) carries every field and nullDeal() has every value null. Together they cover the
        // filled and the empty card.
        auto screen = openAircraft({deal(1), nullDeal()});
        QVERIFY(screen);
        QCOMPARE(screen->rightButton->text(), QStringLiteral("对比"));
        QCOMPARE(rowCount(screen->tableView), 2);
        // A closed card's row is rowHeight(width, 360). The cases below fit 0.75 * (w - 20) + h -
        // 120, rounded: for width 320 that gives 225 + 360 - 120 = 465 closed and 225 + 580 - 120
        // = 685 open, so opening adds 220.
        QCOMPARE(screen->tableView->rowWidget({0, 0})->height(), PlaneRecord::rowHeight(kW, 360));
        QCOMPARE(PlaneRecord::rowHeight(kW, 360), int(std::lround(0.75 * (kW - 20) + 240)));
        QCOMPARE(PlaneRecord::rowHeight(320, 360), 465);
        QCOMPARE(PlaneRecord::rowHeight(320, 580), 685);

        VQPlaneDetailsCell *full = card(screen, 0);
        QCOMPARE(full->priceChenLabel->text(), QStringLiteral("¥1.65亿 - 1.80亿"));
        QCOMPARE(full->planeTypeLabel->text(), QStringLiteral("机型: 湾流G450"));
        QCOMPARE(full->registerNumberLabel->text(), QStringLiteral("注册号: B-8129"));
        QCOMPARE(full->qijiangcishuLabel->text(), QStringLiteral("起降次数: 2860"));
        QCOMPARE(full->flyTimeLabel->text(), QStringLiteral("飞行时间: 4,120小时"));
        QCOMPARE(full->luggageHoldSizeLabel->text(), QStringLiteral("4.8"));
        QCOMPARE(full->lastCheckOrgLabel->text(), QStringLiteral("上海飞机维修工程有限公司"));
        QCOMPARE(full->liangdianLabel->text(), QStringLiteral(" 一手机主 客舱翻新"));
        QCOMPARE(full->liangdainView->findChildren<VQCollectionViewCell *>().size(), 2);
        QCOMPARE(full->contrastButton->text(), QStringLiteral("加入对比"));
        QVERIFY(!full->informationView->isVisible());
        // The picture spans the card's inner width kW - 20, and its height comes from
        // PlaneRecord::pictureHeight.
        QCOMPARE(full->tImageView->size(), QSize(kW - 20, PlaneRecord::pictureHeight(kW)));
        QCOMPARE(readOut(full->tImageView), QStringLiteral("Button \"查看大图\"")); // a tap shows them large

        // A record with every value null shows the bare captions and builds 19 x "无".
        VQPlaneDetailsCell *empty = card(screen, 1);
        // With null values the captions show without a trailing space. The compact card in the
        // order detail keeps "注册号: " with its space.
        QCOMPARE(empty->planeTypeLabel->text(), QStringLiteral("机型:"));
        QCOMPARE(empty->registerNumberLabel->text(), QStringLiteral("注册号:"));
        QCOMPARE(empty->xulieNumberLabel->text(), QStringLiteral("序列号:"));
        QCOMPARE(empty->productTimeLabel->text(), QStringLiteral("出厂时间:"));
        QCOMPARE(empty->qijiangcishuLabel->text(), QStringLiteral("起降次数:"));
        QCOMPARE(empty->flyTimeLabel->text(), QStringLiteral("飞行时间:"));
        QCOMPARE(empty->liangdianLabel->text(), QStringLiteral("暂无"));
        QCOMPARE(empty->priceChenLabel->text(), VQPlaneDetailsCell::defaultPriceText());
        QVERIFY(!empty->carousel()->imageScrollView());
        // The comparison entry has 21 slots. An all-null record gives "无" in slots 0 to 18 and in
        // slot 20, and an empty array in slot 19, the picture list.
        QJsonArray expected;
        for (int i = 0; i < 19; ++i)
            expected.append(QStringLiteral("无"));
        expected.append(QJsonArray());
        expected.append(QStringLiteral("无"));
        QCOMPARE(empty->duibiArray, expected);

        // Slots 1-5 keep numbers as numbers; the others hold the text form.
        const QJsonArray entry = full->duibiArray;
        // On the filled record, slot 5 holds the landing count 2860 as a number, slots 8 and 10
        // hold text, and slot 20 holds the record's id, 1.
        QCOMPARE(entry.size(), 21);
        QCOMPARE(entry.at(5), QJsonValue(2860));
        QCOMPARE(entry.at(10), QJsonValue(QStringLiteral("14")));
        QCOMPARE(entry.at(8), QJsonValue(QStringLiteral("4.8")));
        QCOMPARE(entry.at(20), QJsonValue(1));
    }

    // The highlights flow onto as many lines of three chips as they need; each further line
    // makes the card and its row higher, and every chip lies inside the card. A long highlight
    // shows whole, in a smaller font, never cut.
    void chipsFlowOntoLines_data()
    {
        // Chips go three to a line, so the line count is the chip count divided by three, rounded
        // up: 4 chips need 2 lines and 7 need 3. No chips means no lines.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lines");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("three") << 3 << 1;
        QTest::newRow("four") << 4 << 2;
        QTest::newRow("seven") << 7 << 3;
    }
    void chipsFlowOntoLines()
    {
        QFETCH(int, count);
        QFETCH(int, lines);
        // The longest highlight goes at index 1, so each row with two or more chips also checks
        // the shrinking font against the chip at index 0.
        const QString longest = QStringLiteral("全新涂装，内饰由知名设计工作室重新设计并完成翻新");
        QJsonArray highlights;
        for (int i = 0; i < count; ++i)
            highlights.append(i == 1 ? longest : QStringLiteral("亮点%1").arg(i + 1));
        QJsonObject record = deal(1);
        record.insert(QStringLiteral("highlightsList"), highlights);
        auto screen = openAircraft({record, deal(2)});
        QVERIFY(screen);
        // Each line after the first adds 40 to the row, so seven chips on three lines add 80. max
        // keeps "none" at 0 rather than -40.
        const int extra = std::max(0, lines - 1) * 40;
        QCOMPARE(screen->tableView->rowWidget({0, 0})->height(), PlaneRecord::rowHeight(kW, 360) + extra);
        VQPlaneDetailsCell *c = card(screen, 0);
        const QList<VQCollectionViewCell *> chips = c->liangdainView->findChildren<VQCollectionViewCell *>();
        QCOMPARE(chips.size(), count);
        QSet<int> tops;
        for (VQCollectionViewCell *chip : chips) {
            QVERIFY(chip->isVisible());
            // Each chip's rectangle is mapped into the card's background view. It must lie inside
            // that view and end above the open button.
            const QRect inCard(chip->mapTo(c->superBackView, QPoint(0, 0)), chip->size());
            QVERIFY(c->superBackView->rect().contains(inCard));
            QVERIFY(inCard.bottom() < c->openButton->y()); // the buttons come after the chips
            tops.insert(inCard.top());
            // Chip width is a third of kW - 80 and the height is 30; with kW 375 each chip is 98
            // wide.
            QCOMPARE(chip->size(), QSize((kW - 80) / 3, 30));
            const QString shown = chip->contentLabel->text();
            // The check looks for no ellipsis character (U+2026) and for text that fits the chip's
            // width, so a long highlight has to shrink its font rather than be cut.
            QVERIFY(!shown.contains(QChar(0x2026)));
            QVERIFY(QFontMetrics(chip->contentLabel->font()).horizontalAdvance(shown) <= chip->width());
        }
        // The number of distinct chip tops is the number of lines the chips flow onto.
        QCOMPARE(tops.size(), lines);
        if (count > 1) {
            QCOMPARE(chips.at(1)->contentLabel->text(), longest);
            QVERIFY(chips.at(1)->contentLabel->font().pixelSize() < chips.at(0)->contentLabel->font().pixelSize());
        }
        // Opened, the panel still comes after the chips.
        tap(c->openButton);
        c = card(screen, 0);
        // An opened card uses the 580 base and keeps the same extra height for its chips. The
        // information panel has to sit below the open button and inside the card.
        QCOMPARE(screen->tableView->rowWidget({0, 0})->height(), PlaneRecord::rowHeight(kW, 580) + extra);
        QVERIFY(c->informationView->geometry().top() > c->openButton->geometry().bottom());
        QVERIFY(c->informationView->geometry().bottom() < c->superBackView->height());
        // A screenshot is saved only when VQ_LAYOUT_GRABS names a folder, and only for the
        // seven-chip row. The card is closed again first.
        if (const QString dir = qEnvironmentVariable("VQ_LAYOUT_GRABS"); !dir.isEmpty() && count == 7) {
            tap(c->openButton);
            screen->tableView->scrollToRow({0, 0});
            env->window()->grab().save(dir + QStringLiteral("/aircraftCard-chips.png"));
        }
    }

    // Adding or removing an aircraft leaves the tapped card where it was on the screen, also
    // among cards of different heights and when the add is refused.
    void compareTapKeepsTheCardInPlace()
    {
        // (id * 5) % 8 gives aircraft 1 to 8 the chip counts 5, 2, 7, 4, 1, 6, 3 and 0, so the
        // rows have different heights.
        QJsonArray records;
        for (int id = 1; id <= 8; ++id) {
            QJsonObject r = deal(id);
            QJsonArray highlights;
            for (int i = 0; i < (id * 5) % 8; ++i)
                highlights.append(QStringLiteral("亮点%1").arg(i));
            r.insert(QStringLiteral("highlightsList"), highlights);
            records.append(r);
        }
        auto screen = openAircraft(records);
        QVERIFY(screen);
        platform::TableView *table = screen->tableView;
        // The compare button's top-left corner in window coordinates. The same point before and
        // after a tap means the card did not move on screen.
        const auto place = [&](int row) { return card(screen, row)->contrastButton->mapTo(env->window(), QPoint(0, 0)); };
        // Rows 5, 2, 6 and 3 add aircraft 6, 3, 7 and 4. Row 7, aircraft 8, is the fifth and is
        // refused. Each row is scrolled so that its card is 200 past the top of the view.
        for (int row : {5, 2, 6, 3, 7}) {
            // The card partly scrolled past the top, its button in view.
            table->scrollToRow({0, row});
            table->verticalScrollBar()->setValue(table->verticalScrollBar()->value() + 200);
            const QPoint before = place(row);
            const int offset = table->verticalScrollBar()->value();
            tap(card(screen, row)->contrastButton);
            // Pending events are run so that any relayout queued by the tap has happened before
            // the offset is compared.
            QCoreApplication::processEvents();
            QCOMPARE(table->verticalScrollBar()->value(), offset);
            QCOMPARE(place(row), before);
        }
        QCOMPARE(env->tipText(), QStringLiteral("最多可添加4飞机")); // the fifth was refused
        QCOMPARE(storedIds(), (QList<qint64>{6, 3, 7, 4}));
        QCOMPARE(card(screen, 7)->contrastButton->text(), QStringLiteral("加入对比"));
        // Taking one out again.
        table->scrollToRow({0, 2});
        const QPoint before = place(2);
        tap(card(screen, 2)->contrastButton);
        QCOMPARE(place(2), before);
        QCOMPARE(storedIds(), (QList<qint64>{6, 7, 4}));
    }

    // Open and closed are kept in the record: reloads, adds and scrolling keep them.
    void openAndCloseKeepState()
    {
        auto screen = openAircraft({deal(1), deal(2, QStringLiteral("B-8097"))});
        QVERIFY(screen);
        const int P = PlaneRecord::pictureHeight(kW);
        tap(card(screen, 0)->openButton);
        // The open state is written into the screen's record as cellHeight 580.0. Cells rebuilt
        // later read it from there, which is why it survives reloads.
        QCOMPARE(screen->dataArray.at(0).toObject().value(QStringLiteral("cellHeight")), QJsonValue(580.0));
        QCOMPARE(screen->tableView->rowWidget({0, 0})->height(), PlaneRecord::rowHeight(kW, 580));
        VQPlaneDetailsCell *open = card(screen, 0);
        QVERIFY(open->informationView->isVisible());
        // The opened panel is 210 high and kW - 20 wide, and starts at 360 + P - 140.
        QCOMPARE(open->informationView->geometry(), QRect(0, 360 + P - 130 - 10, kW - 20, 210));
        QVERIFY(open->superBackView->geometry().bottom() < screen->tableView->rowWidget({0, 0})->height());

        // Adding aircraft 2 reloads the table, and card 0 is rebuilt still open.
        tap(card(screen, 1)->contrastButton); // an add reloads the list
        QVERIFY(card(screen, 0)->informationView->isVisible());
        screen->tableView->cellForRow({0, 1});
        // After a full reload each card takes its state from its record: row 0 stays open and row
        // 1 stays closed.
        screen->tableView->reloadData();
        QVERIFY(card(screen, 0)->informationView->isVisible());
        QVERIFY(!card(screen, 1)->informationView->isVisible());

        // A second tap closes the card. cellHeight goes back to 360.0 and the row to its closed
        // height.
        tap(card(screen, 0)->openButton);
        QCOMPARE(screen->dataArray.at(0).toObject().value(QStringLiteral("cellHeight")), QJsonValue(360.0));
        QCOMPARE(screen->tableView->rowWidget({0, 0})->height(), PlaneRecord::rowHeight(kW, 360));
        QVERIFY(!card(screen, 0)->informationView->isVisible());
    }

    // The comparison list as a member builds it: ids everywhere, four at most, kept in the store.
    void addRemoveAndMark()
    {
        // Two aircraft without a registration: removing one must not remove the other.
        auto screen = openAircraft({deal(1), deal(2, QJsonValue::Null), deal(3, QJsonValue::Null),
                                     deal(4, QStringLiteral("B-3263")), deal(5, QStringLiteral("B-3912"))});
        QVERIFY(screen);
        // Before the first add the store has no comparison key at all.
        QVERIFY(!platform::UserDefaults::standard().contains(PlaneContrast::storeKey()));
        // Each compare tap turns that card's title straight away, and the ids are stored in tap
        // order.
        for (int row : {1, 2, 0, 3}) {
            tap(card(screen, row)->contrastButton);
            QCOMPARE(compareTitle(screen, row), QStringLiteral("取消对比"));
        }
        QCOMPARE(storedIds(), (QList<qint64>{2, 3, 1, 4}));

        // The fifth add is refused with the tip, and both the title and the list stay as they
        // were.
        tap(card(screen, 4)->contrastButton); // a fifth
        QCOMPARE(env->tipText(), QStringLiteral("最多可添加4飞机"));
        QCOMPARE(compareTitle(screen, 4), QStringLiteral("加入对比"));
        QCOMPARE(storedIds(), (QList<qint64>{2, 3, 1, 4}));

        // Aircraft 2 and 3 both have a null registration. Removing aircraft 3 leaves aircraft 2
        // listed and marked, so removal goes by id.
        tap(card(screen, 2)->contrastButton); // aircraft 3, registration "无" like aircraft 2
        QCOMPARE(compareTitle(screen, 2), QStringLiteral("加入对比"));
        QCOMPARE(storedIds(), (QList<qint64>{2, 1, 4}));
        QCOMPARE(compareTitle(screen, 1), QStringLiteral("取消对比"));

        // An aircraft already listed is never listed twice.
        screen->didTapAddContrastButtonWithDict(deal(2), PlaneContrast::entryFor(deal(2, QJsonValue::Null)), {0, 1});
        QCOMPARE(storedIds(), (QList<qint64>{2, 1, 4}));

        // What another screen changed while this one was covered shows when it comes back.
        env->push(new VQBaseViewController);
        QJsonArray list = PlaneContrast::stored();
        list.removeAt(0);
        PlaneContrast::store(list);
        env->nav()->popViewController(false);
        QCOMPARE(compareTitle(screen, 1), QStringLiteral("加入对比"));
        QCOMPARE(compareTitle(screen, 0), QStringLiteral("取消对比"));
        QCOMPARE(compareTitle(screen, 3), QStringLiteral("取消对比"));
    }

    // The list survives a restart with its JSON types, and marks the aircraft again.
    void storeSurvivesRestart()
    {
        // The registration 42 and the production date 2012 are JSON numbers, and lastCheckItem is
        // null, so the store's round trip has to keep those types.
        QJsonObject withNumbers = deal(7, 42, {QStringLiteral("http://127.0.0.1:9/a.png")});
        withNumbers.insert(QStringLiteral("productionDate"), 2012);
        withNumbers.insert(QStringLiteral("lastCheckItem"), QJsonValue::Null);
        auto screen = openAircraft({withNumbers, nullDeal(8)});
        QVERIFY(screen);
        tap(card(screen, 0)->contrastButton);
        tap(card(screen, 1)->contrastButton);
        const QJsonArray before = PlaneContrast::stored();
        QCOMPARE(before.size(), 2);
        // The screen is popped and its deletion flushed before the store is read back.
        env->nav()->popViewController(false);
        flushDeletes();

        // Reloading the defaults reads the file again. Comparing with the array read before shows
        // that nothing changed on disk.
        platform::UserDefaults::standard().reload(); // a new launch reads the file
        const QJsonArray after = PlaneContrast::stored();
        QCOMPARE(after, before);
        const QJsonArray first = after.at(0).toArray();
        // Slots 2, 4, 5 and 20 stay doubles. The null in slot 15 is stored as "无". Slot 19 holds
        // the picture list, and it is empty for the null record.
        QVERIFY(first.at(2).isDouble()); // a number registration stays a number
        QVERIFY(first.at(4).isDouble());
        QVERIFY(first.at(5).isDouble());
        QVERIFY(first.at(20).isDouble());
        QCOMPARE(first.at(15), QJsonValue(QStringLiteral("无")));
        QCOMPARE(first.at(19), QJsonValue(QJsonArray{QStringLiteral("http://127.0.0.1:9/a.png")}));
        QCOMPARE(after.at(1).toArray().at(19), QJsonValue(QJsonArray()));

        server->clear();
        // The new screen marks aircraft 7 and 8 from the reloaded store and leaves aircraft 9
        // unmarked.
        auto again = openAircraft({withNumbers, nullDeal(8), deal(9)});
        QVERIFY(again);
        QCOMPARE(compareTitle(again, 0), QStringLiteral("取消对比"));
        QCOMPARE(compareTitle(again, 1), QStringLiteral("取消对比"));
        QCOMPARE(compareTitle(again, 2), QStringLiteral("加入对比"));
    }

    // Whatever the store holds, the screen opens; five entries (which no add makes) refuse a sixth.
    void malformedStore_data()
    {
        // Each row sets the raw value under the store key and gives the title expected on aircraft
        // 1. Text, an object or unreadable entries leave aircraft 1 unmarked. Five valid entries
        // mark it.
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("firstTitle");
        // Adds stop at four, so these five entries can only be written into the store directly.
        QJsonArray five;
        for (int id = 1; id <= 5; ++id)
            five.append(PlaneContrast::entryFor(deal(id)));
        QTest::newRow("text") << QJsonValue(QStringLiteral("oops")) << QStringLiteral("加入对比");
        QTest::newRow("object") << QJsonValue(QJsonObject{{QStringLiteral("a"), 1}}) << QStringLiteral("加入对比");
        QTest::newRow("short entries") << QJsonValue(QJsonArray{QJsonArray{1, 2}, 7, QStringLiteral("x")})
                                       << QStringLiteral("加入对比");
        QTest::newRow("five") << QJsonValue(five) << QStringLiteral("取消对比");
    }
    void malformedStore()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QString, firstTitle);
        platform::UserDefaults::standard().setValue(PlaneContrast::storeKey(), stored);
        auto screen = openAircraft({deal(1), deal(6)});
        QVERIFY(screen);
        QCOMPARE(compareTitle(screen, 0), firstTitle);
        // held is the list's size as PlaneContrast reads it. Below four, the add of aircraft 6
        // goes through and the stored ids become {6} alone, so unreadable content is not carried
        // over. Checking for four or more covers five entries read as either four or five.
        const qsizetype held = PlaneContrast::stored().size();
        tap(card(screen, 1)->contrastButton);
        if (held >= 4) {
            QCOMPARE(env->tipText(), QStringLiteral("最多可添加4飞机"));
            QCOMPARE(PlaneContrast::stored().size(), held);
        } else {
            QCOMPARE(storedIds(), QList<qint64>{6});
        }
    }

    // "对比" keeps the listed aircraft still published, saves them and opens the list screen.
    void publishedIdCheck_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QList<qint64>>("kept");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("tip");
        const auto ok = [](const QJsonValue &result) { return StandInServer::envelope(200, QJsonValue::Null, result); };
        const auto rec = [](const QJsonValue &id) { return QJsonObject{{QStringLiteral("id"), id}}; };
        // The stored list is {2, 3, 1}. The reply keeps the listed ids it names, in stored order,
        // so 1, 3 and 99 keep {3, 1} and 99 is ignored. The reply's ids may come as records, as an
        // object holding an id array, or as text. An empty or null result drops everything but
        // still opens the list.
        QTest::newRow("records") << ok(QJsonArray{rec(1), rec(3), rec(99)}) << QList<qint64>{3, 1} << true << QString();
        QTest::newRow("object of ids") << ok(QJsonObject{{QStringLiteral("id"), QJsonArray{3, 2}}})
                                       << QList<qint64>{2, 3} << true << QString();
        QTest::newRow("ids as text") << ok(QJsonArray{rec(QStringLiteral("2"))}) << QList<qint64>{2} << true << QString();
        QTest::newRow("none kept") << ok(QJsonArray{}) << QList<qint64>{} << true << QString();
        QTest::newRow("null result") << ok(QJsonValue::Null) << QList<qint64>{} << true << QString();
        // A refused check (400, 501 or 500) leaves the list untouched, opens nothing and shows no
        // tip.
        QTest::newRow("refused") << StandInServer::envelope(400, QStringLiteral("系统繁忙"), QJsonValue::Null)
                                 << QList<qint64>{2, 3, 1} << false << QString();
        // Not even an expired session ends anything here: no tip, no logout.
        QTest::newRow("501") << StandInServer::envelope(501, QJsonValue::Null, QJsonValue::Null)
                             << QList<qint64>{2, 3, 1} << false << QString();
        QTest::newRow("500") << StandInServer::envelope(500, QStringLiteral("服务器错误"), QJsonValue::Null)
                             << QList<qint64>{2, 3, 1} << false << QString();
    }
    void publishedIdCheck()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QList<qint64>, kept);
        QFETCH(bool, opens);
        QFETCH(QString, tip);
        auto screen = openAircraft({deal(1), deal(2), deal(3)});
        QVERIFY(screen);
        // The observer counts logout notifications, which must stay at zero even for the 501 row.
        int logouts = 0;
        QObject observer;
        platform::NotificationCenter::defaultCenter().addObserver(&observer, zrAllTools::kLogoutNotification,
                                                                  [&logouts](const QVariantMap &) { ++logouts; });
        // Taps on rows 1, 2 and 0 store aircraft 2, 3 and 1 in that order.
        for (int row : {1, 2, 0})
            tap(card(screen, row)->contrastButton);
        server->reply(kPublished, reply);
        tap(screen->rightButton);
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        QVERIFY(server->waitForRequests(kPublished, 1));
        // The published-id request goes out with an empty body.
        QVERIFY(server->last(kPublished).json.isEmpty());
        if (opens) {
            QTRY_COMPARE_WITH_TIMEOUT(g_listOpened, 1, 3000);
            QCOMPARE(top(*env)->objectName(), QStringLiteral("contrastListStandIn"));
            // The route sets no title, so "飞机对比" is set by the aircraft screen after it gets the
            // controller.
            QCOMPARE(top(*env)->title(), QStringLiteral("飞机对比"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
            QCOMPARE(g_listOpened, 0);
            QCOMPARE(top(*env), static_cast<platform::ViewController *>(screen));
            QCOMPARE(logouts, 0);
        }
        // The store can reach the kept ids after the reply has been handled, so this waits up to 3
        // s for it.
        QTRY_COMPARE_WITH_TIMEOUT(storedIds(), kept, 3000);
        if (opens) {
            // Back on the aircraft screen, row r holds aircraft r + 1, and its mark follows the
            // pruned list.
            env->nav()->popViewController(false); // the aircraft screen forgets what was dropped
            for (int row = 0; row < 3; ++row)
                QCOMPARE(compareTitle(screen, row),
                         kept.contains(row + 1) ? QStringLiteral("取消对比") : QStringLiteral("加入对比"));
        }
    }

    // Five stored entries (an older installation) read as the first four: the check keeps
    // those and opens the list, never the tip for more than four.
    void fiveStoredReadAsFour()
    {
        QJsonArray five;
        for (int id = 1; id <= 5; ++id)
            five.append(PlaneContrast::entryFor(deal(id)));
        // The five stored entries are aircraft 1 to 5, and the reply names all five as published.
        platform::UserDefaults::standard().setValue(PlaneContrast::storeKey(), five);
        auto screen = openAircraft({deal(1)});
        QVERIFY(screen);
        server->replyOk(kPublished, QJsonArray{QJsonObject{{QStringLiteral("id"), 1}}, QJsonObject{{QStringLiteral("id"), 2}},
                                               QJsonObject{{QStringLiteral("id"), 3}}, QJsonObject{{QStringLiteral("id"), 4}},
                                               QJsonObject{{QStringLiteral("id"), 5}}});
        tap(screen->rightButton);
        QTRY_COMPARE_WITH_TIMEOUT(g_listOpened, 1, 3000);
        QVERIFY(env->tipText() != QStringLiteral("最多可选择4架飞机"));
        // After the check only the first four entries remain, and the tip for choosing more than
        // four never shows.
        QCOMPARE(PlaneContrast::stored().size(), 4);
    }

    void aircraftEmptyOrRefused_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("tip");
        const auto ok = [](const QJsonValue &result) { return StandInServer::envelope(200, QJsonValue::Null, result); };
        // An empty list, a null list, and a 400 reply with no message, which falls back to "未知错误".
        QTest::newRow("no aircraft") << ok(page({})) << QString();
        QTest::newRow("null list") << ok(QJsonObject{{QStringLiteral("list"), QJsonValue::Null}}) << QString();
        QTest::newRow("error") << StandInServer::envelope(400, QJsonValue::Null, QJsonValue::Null)
                               << QStringLiteral("未知错误");
    }
    void aircraftEmptyOrRefused()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, tip);
        server->reply(kDeals, reply);
        // The screen is built here instead of with openAircraft, because each row needs its own
        // raw reply envelope.
        auto *screen = new VQPlaneTradingViewController;
        screen->jixing = 406;
        env->push(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->noDataImageView->isVisible(), 3000);
        QVERIFY(!screen->tableView->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
    }

    // Each card's carousel turns every 10 s; rebuilding cards never piles timers up, and the
    // timers go with the screen.
    void carouselTimers()
    {
        auto &clock = env->clock();
        // The pending-timer count from before the screen opens is what the count must come back to
        // at the end.
        const int before = clock.pendingTimers();
        auto screen = openAircraft({deal(1, QStringLiteral("B-1"), threePictures())});
        QVERIFY(screen);
        VQPlaneDetailsCell *c = card(screen, 0);
        QVERIFY(c->carousel()->timer());
        platform::PageControl *dots = c->carousel()->imagePageControl();
        // Like the model carousel, the dots are 20 high at the foot of the picture, but here they
        // are kW - 20 wide.
        QCOMPARE(dots->geometry(), QRect(0, PlaneRecord::pictureHeight(kW) - 20, kW - 20, 20));
        env->advance(10000);
        QCOMPARE(dots->currentPage(), 1);
        env->advance(10000);
        QCOMPARE(dots->currentPage(), 2);
        env->advance(10000);
        QCOMPARE(dots->currentPage(), 0);
        // Waiting out the tips keeps their timers from changing the count between the two reads
        // below.
        env->advance(2000); // tips run out
        const int running = clock.pendingTimers();
        // The table is reloaded, the cell rebuilt and deletions flushed five times. The count
        // stays the same, so each replaced cell takes its timer with it.
        for (int i = 0; i < 5; ++i) {
            screen->tableView->reloadData();
            card(screen, 0);
            flushDeletes();
        }
        QCOMPARE(clock.pendingTimers(), running);
        // After the pop, the flush and one more second, the count is back to its starting value:
        // the carousel timers went with the screen.
        env->nav()->popViewController(false);
        flushDeletes();
        env->advance(1000);
        QCOMPARE(clock.pendingTimers(), before);
    }

    // A tap on a card's pictures opens the viewer with them; an empty list opens it too.
    void picturesOpenTheViewer()
    {
        auto screen = openAircraft({deal(1, QStringLiteral("B-1"), threePictures()), nullDeal(2)});
        QVERIFY(screen);
        // Tapping the carousel presents a navigation controller whose top is the viewer. The
        // viewer gets the card's picture array and the card's image view.
        tap(card(screen, 0)->carousel()->imageScrollView());
        auto *nav = qobject_cast<VQTESHUNavigationController *>(env->window()->topPresented());
        QVERIFY(nav);
        auto *viewer = qobject_cast<VQViewLargerController *>(nav->topViewController());
        QVERIFY(viewer);
        QCOMPARE(viewer->array, threePictures());
        QCOMPARE(viewer->imgVIew.data(), card(screen, 0)->tImageView);
        // Tapping the viewer's background dismisses it, leaving nothing presented.
        tap(viewer->backView);
        QVERIFY(!env->window()->topPresented());

        // The null record has no carousel, so the tap goes to the plain picture. The viewer still
        // opens, with an empty array.
        tap(card(screen, 1)->tImageView);
        nav = qobject_cast<VQTESHUNavigationController *>(env->window()->topPresented());
        QVERIFY(nav);
        QCOMPARE(qobject_cast<VQViewLargerController *>(nav->topViewController())->array, QJsonArray());
    }

    // Buying: the purchase enquiry with the aircraft, the member gate, and the new order's detail
    // with the aircraft as its compact card.
    void buyThroughTheGate()
    {
        const QString check = QStringLiteral("member/check_register");
        const QString submit = QStringLiteral("aircraftdeal/add_aircraftdealorder");
        const QString read = QStringLiteral("member/query_aircraftdealorder");
        // Aircraft 31 has no registration and three pictures. It is added to the comparison list
        // first, so that the order's card later finds it already listed.
        auto screen = openAircraft({deal(1), deal(31, QJsonValue::Null, threePictures())});
        QVERIFY(screen);
        tap(card(screen, 1)->contrastButton);
        tap(card(screen, 1)->buyButton);
        auto *form = qobject_cast<VQBuyConsultationViewController *>(top(*env));
        QVERIFY(form);
        QCOMPARE(form->title(), QStringLiteral("购买咨询"));
        // The enquiry form gets type 1 and the aircraft's record with flag set to true.
        QCOMPARE(form->consulationType, 1);
        QCOMPARE(form->dataDic.value(QStringLiteral("id")), QJsonValue(31));
        QCOMPARE(form->dataDic.value(QStringLiteral("flag")), QJsonValue(true));

        // Replies for the whole flow are queued up front. The registration check answers true, and
        // the commit then lands on the login screen. The login answer carries a token with null
        // name and email. The submit returns order 77, and the read returns an order whose
        // productPublishInfoId is 31.
        server->replyOk(check, true);
        server->replyOk(QStringLiteral("member/login"), QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("tok-9")},
                                                                    {QStringLiteral("name"), QJsonValue::Null},
                                                                    {QStringLiteral("email"), QJsonValue::Null}});
        server->replyOk(submit, 77);
        QJsonObject order = deal(31, QJsonValue::Null, threePictures());
        order.insert(QStringLiteral("productPublishInfoId"), 31);
        order.insert(QStringLiteral("id"), 77);
        order.insert(QStringLiteral("state"), 10);
        order.insert(QStringLiteral("isCanCancel"), 1);
        server->replyOk(read, order);
        typeInto(form->contactPeopleTextField, QStringLiteral("张三"));
        typeInto(form->contactPhoneTextField, QStringLiteral("13800138000"));
        tap(form->commitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        auto *login = qobject_cast<VQLoginViewController *>(top(*env));
        typeInto(login->passwordTextField, QStringLiteral("secret1"));
        tap(login->loginButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        // After the login success tip, the one-second advance lets the login screen's timers run
        // so that the form comes back on top.
        env->advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(form), 3000);
        // The second commit, now logged in, sends the submit, which names the aircraft by
        // productPublishInfoId 31.
        tap(form->commitButton);
        QVERIFY(server->waitForRequests(submit, 1));
        QCOMPARE(server->last(submit).json.value(QStringLiteral("productPublishInfoId")), QJsonValue(31));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQOtherOrderDetailViewController *>(top(*env)), 3000);
        auto *detail = qobject_cast<VQOtherOrderDetailViewController *>(top(*env));
        QCOMPARE(detail->title(), QStringLiteral("可售飞机订单详情"));
        QTRY_VERIFY_WITH_TIMEOUT(detail->superScrollView->isVisible(), 3000);
        // The order detail's product card is the compact card at its computed height. A null
        // registration keeps the captioned "注册号: " with its space, the buy button is hidden, and
        // there are three dots for three pictures.
        auto *header = qobject_cast<VQPlaneTradingCell *>(detail->productCard);
        QVERIFY(header);
        QCOMPARE(header->height(), VQPlaneTradingCell::heightFor(kW));
        QCOMPARE(header->registerNumberLabel->text(), QStringLiteral("注册号: "));
        QVERIFY(!header->buyButton->isVisible());
        QCOMPARE(header->carousel()->imagePageControl()->numberOfPages(), 3);

        // The order's card knows the aircraft by productPublishInfoId, which is listed already.
        tap(header->contrastButton);
        // The card compares by productPublishInfoId 31, not by the order id 77. Since 31 is
        // already listed, the tip shows and the list stays {31}.
        QCOMPARE(env->tipText(), QStringLiteral("该飞机已在对比列表中"));
        QCOMPARE(storedIds(), QList<qint64>{31});
    }
};

// QTEST_MAIN builds the application and runs the private slots in the order they are declared,
// calling init before each one.
QTEST_MAIN(TestTradingList)
#include "tst_trading_list.moc"
