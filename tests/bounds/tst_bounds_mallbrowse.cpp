// The mall's replies a hostile server makes long: the mall order detail's items, the mall
// banner's activities, and 100,000 rows for the mall home, a category grid, the cart count and
// a variant reload. Lists keep at most the page they asked for, and what is not a page (an
// order's items, a product's variants) builds only the rows that show. Each case is answered
// under 200 MB.
#include "Cost.h"
#include "ServerEnv.h"

#include "CollectionView.h"
#include "NewGongScreens.h"
#include "PickerView.h"
#include "TableView.h"
#include "VQBannerLoop.h"
#include "VQListOfGoodsController.h"
#include "VQMallHomeViewController.h"
#include "VQMallOrderController.h"
#include "VQMallOtherView.h"
#include "VQOrderKinds.h"
#include "VQOrderScreens.h"
#include "VQProductDetailsController.h"
#include "VQScreenRoutes.h"

#include <QJsonArray>
#include <QScrollBar>
#include <QTest>

using namespace vqtest;

namespace {
// Endpoint paths the fake server answers. Each replyOk below registers a reply under one of them,
// and the checks read the last request body sent to a path to see which page it asked for.
const QString kOrder = QStringLiteral("member/query_storeorder");
const QString kProducts = QStringLiteral("store/query_storeproduct_list");
const QString kCart = QStringLiteral("store/query_shopcart_list");
const QString kActivities = QStringLiteral("common/query_activityinfo");
const QString kIntegral = QStringLiteral("common/check_integral");

// Wraps a list in a paged reply. A negative total, the default, reports the list's own length, so
// page(products(100000)) claims totalRecord 100000 and page({}) claims 0. page({}, 0) states a
// zero total outright.
QJsonObject page(const QJsonArray &list, qint64 total = -1)
{
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), total < 0 ? list.size() : total}};
}

// Each item gets a distinct name with its index and one spec, so a row's name label tells which
// index it shows; the test reads back row 0 as "商品0" and the last row as "商品" plus count - 1.
QJsonArray orderItems(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{QStringLiteral("productName"), QStringLiteral("商品%1").arg(i)},
                             {QStringLiteral("productAttList"), QJsonArray{QStringLiteral("规格%1").arg(i)}},
                             {QStringLiteral("qty"), 1}});
    return a;
}

// Variant publish ids count up from 600, so variant i has id 600 + i. The variants case gives the
// product the id of the last variant, 600 + 99,999, which is why that last row is expected to be
// marked as chosen.
QJsonArray variants(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{QStringLiteral("productPublishInfoId"), 600 + i},
                             {QStringLiteral("attList"), QJsonArray{QStringLiteral("款式%1").arg(i)}}});
    return a;
}

// With no specs passed, a product carries three variants, which gives the variant reload rows 0 to
// 2 to tap. The price label joins sign, price and code, so "¥", "4,280" and "元" read "¥4,280元".
QJsonObject product(qint64 publishId, const QString &price, const QJsonArray &specs = variants(3),
                    const QJsonArray &pictures = {})
{
    return {{QStringLiteral("name"), QStringLiteral("商品%1").arg(publishId)},
            {QStringLiteral("basicPrice"), price},
            {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("元")},
            {QStringLiteral("imgList"), pictures},
            {QStringLiteral("productPublishInfoId"), publishId},
            {QStringLiteral("productGroupRelList"), specs}};
}

// List rows as a grid shows them: no variants.
QJsonArray products(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(product(600 + i, QStringLiteral("%1").arg(100 + i), {}));
    return a;
}

QJsonArray cartRows(int n)
{
    // The rows carry no count field. page() gives them a total equal to n, so the badge is checked
    // against the same 100,000 whether the screen reads the total or counts the rows.
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{QStringLiteral("id"), i}, {QStringLiteral("basicPrice"), QStringLiteral("10")},
                             {QStringLiteral("qty"), 1}});
    return a;
}

// Pictures that are never there: every load fails at once.
QJsonArray pictures(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(refusingBaseUrl() + QStringLiteral("/p%1.png").arg(i));
    return a;
}

QJsonArray activities(int n)
{
    QJsonArray a;
    // The n picture addresses are built once, and activity i takes the i-th one as its home image,
    // so every activity points at a different picture.
    const QJsonArray addresses = pictures(n);
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{QStringLiteral("activityName"), QStringLiteral("活动%1").arg(i)},
                             {QStringLiteral("imgURL"), QStringLiteral("x")},
                             {QStringLiteral("homeImgURL"), addresses.at(i)}});
    return a;
}

QString nameOf(QWidget *row)
{
    // Returns an empty string when the row is null or has no "mallNameLabel", so a name comparison
    // on a missing row fails instead of dereferencing null.
    auto *l = row ? row->findChild<QLabel *>(QStringLiteral("mallNameLabel")) : nullptr;
    return l ? l->text() : QString();
}
} // namespace

class TestBoundsMallBrowse : public QObject, public ServerFixture
{
    Q_OBJECT

    VQProductDetailsController *openProduct(const QJsonObject &record)
    {
        // The product screen asks for the points check and the cart when it opens, so both are
        // answered before it is pushed. The cart reply is an empty page with a zero total.
        server->replyOk(kIntegral, true);
        server->replyOk(kCart, page({}, 0));
        auto *screen = new VQProductDetailsController;
        // The record is set before the push, so the screen already holds it when it is shown.
        screen->mdic = record;
        env->push(screen);
        // Returns null if the base view is not visible within 20 seconds; the caller turns that
        // into a failed QVERIFY.
        if (!QTest::qWaitFor([screen] { return screen->baseView->isVisible(); }, 20000))
            return nullptr;
        return screen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The fixture and the screen registrations are set up once for the whole run, before any
        // test function.
        startFixture();
        registerNewGongScreens();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        // Every test function starts from a reset fixture and a logged-in session, so replies and
        // requests do not leak between cases.
        resetFixture();
        logIn();
    }

    // The items of a mall order are no page: all are rows, and only those on screen are built,
    // before or after an order. The last is reached by scrolling the page, lines below it.
    void orderItemsBuildOnlyWhatShows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("afterOrder");
        QTest::newRow("10,000 items") << 10000 << false;
        QTest::newRow("100,000 items") << 100000 << false;
        QTest::newRow("100,000 items, after an order") << 100000 << true;
    }
    void orderItemsBuildOnlyWhatShows()
    {
        QFETCH(int, count);
        QFETCH(bool, afterOrder);
        // The order detail reply is not paged: it sends every item in one object, with no total or
        // page fields.
        server->replyOk(kOrder, QJsonObject{{QStringLiteral("storeOrderDetailList"), orderItems(count)},
                                            {QStringLiteral("channelOrderCode"), QStringLiteral("SC1")},
                                            {QStringLiteral("state"), 10}});
        // The meter starts after orderItems(count) has been built, so only the screen's own work
        // counts toward the 200 MB bound.
        CostMeter cost;
        VQOrderDetailRequest r;
        r.orderKind = OrderKind::Store;
        r.orderID = 7;
        // The bottom view is shown only in the "after an order" row; the other two rows run
        // without it.
        r.showBottomView = afterOrder;
        auto *d = qobject_cast<VQMallOrderController *>(VQScreenRoutes::createOrderDetail(r));
        QVERIFY(d);
        env->push(d);
        QTRY_VERIFY_WITH_TIMEOUT(d->superScrollView->isVisible(), 20000);
        VQ_VERIFY_CHEAP(cost, 200);
        platform::TableView *items = d->itemsTable();
        // Every item counts as a row, so 100,000 items give 100,000 rows even though only a few
        // are built.
        QCOMPARE(items->numberOfRows(0), count);
        // The item area is sized for all rows at kHeight each, so for 100,000 items its height is
        // 100,000 × kHeight. The table itself stays no taller than the viewport, and the page
        // scrolls over the full height.
        QCOMPARE(d->suoxuanView->height(), VQMallOtherView::kHeight * count);
        QVERIFY(items->height() <= d->superScrollView->viewport()->height());
        QVERIFY(items->indexPathsForBuiltRows().size() < 40);
        QCOMPARE(nameOf(items->cellForRow({0, 0})), QStringLiteral("商品0"));

        // Asking for the last cell builds it and scrolls the page to it. The built count must
        // still stay under 40, so reaching the end must not build the rows in between.
        QWidget *last = items->cellForRow({0, count - 1});
        QCOMPARE(nameOf(last), QStringLiteral("商品%1").arg(count - 1));
        QVERIFY(items->indexPathsForBuiltRows().size() < 40);
        // The page scrolled with the rows: the last item shows inside it, at its place.
        const int scrolled = d->superScrollView->verticalScrollBar()->value();
        // The top of the last row, in orderView coordinates, must equal kHeight × (count - 1), for
        // example kHeight × 99,999 with 100,000 items. It must also fall between the scroll
        // position and the scroll position plus the viewport height.
        const int lastTop = last->mapTo(d->orderView, QPoint(0, 0)).y();
        QCOMPARE(lastTop, VQMallOtherView::kHeight * (count - 1));
        QVERIFY(lastTop >= scrolled && lastTop < scrolled + d->superScrollView->viewport()->height());
        QVERIFY(d->channelOrderCodeLabel->mapTo(d->orderView, QPoint(0, 0)).y() > lastTop);
        QCOMPARE(d->stateLabel->text(), QStringLiteral("订单状态: 未确认"));
    }

    // The banner asked for one page of 20 activities: that many pages and picture loads,
    // however many come, also while its timer turns them.
    void bannerTakesOnePage()
    {
        // Only the activities are long here. Products and cart answer empty, so any cost above the
        // bound comes from the banner.
        server->replyOk(kActivities, page(activities(100000)));
        server->replyOk(kProducts, page({}));
        server->replyOk(kCart, page({}, 0));
        CostMeter cost;
        auto *home = new VQMallHomeViewController;
        env->push(home);
        // Waits for the banner view to exist, which happens only after the activities reply has
        // been handled.
        QTRY_VERIFY_WITH_TIMEOUT(home->bannerScrollView, 20000);
        // Three timer intervals move the banner from page 0 to page 3. The page limit must also
        // hold while the timer turns the pages.
        for (int i = 0; i < 3; ++i)
            env->advance(VQBannerLoop::kIntervalMs);
        QCOMPARE(home->bannerPageControl->currentPage(), 3);
        VQ_VERIFY_CHEAP(cost, 200);
        // The request asked for kPageSize activities, and both kept arrays and the banner's page
        // count match it, whatever the reply sent.
        QCOMPARE(server->last(kActivities).json.value(QStringLiteral("pageSize")).toInt(), VQMallHomeViewController::kPageSize);
        QCOMPARE(home->activityXinxiArray.size(), VQMallHomeViewController::kPageSize);
        QCOMPARE(home->activityArray.size(), VQMallHomeViewController::kPageSize);
        QCOMPARE(home->bannerScrollView->numberOfPages(), VQMallHomeViewController::kPageSize);
    }

    // 100,000 rows where a page of 20 was asked for: the grids take that page, the badge reads
    // the count, the variant reload shows the first row; a product of 100,000 variants and
    // pictures builds the variant rows that show and at most 20 pictures. The cart counts ask
    // for the cart's page, 1 of 20, as the cart does.
    void mallListsTakeOnePage_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("mall home, 100,000 products") << QStringLiteral("home");
        QTest::newRow("category grid, 100,000 products") << QStringLiteral("category");
        QTest::newRow("cart count, 100,000 rows") << QStringLiteral("cart count");
        QTest::newRow("variant reload, 100,000 rows") << QStringLiteral("variant reload");
        QTest::newRow("100,000 variants and pictures") << QStringLiteral("variants");
    }
    void mallListsTakeOnePage()
    {
        QFETCH(QString, screen);
        constexpr int kRows = 100000;
        constexpr int kPage = 20;
        // Home and category share the same replies; they differ only in the screen that is pushed
        // and the grid that is read.
        if (screen == QLatin1String("home") || screen == QLatin1String("category")) {
            server->replyOk(kActivities, page({}));
            server->replyOk(kCart, page({}, 0));
            server->replyOk(kProducts, page(products(kRows)));
            CostMeter cost;
            platform::CollectionView *grid = nullptr;
            if (screen == QLatin1String("home")) {
                auto *home = new VQMallHomeViewController;
                env->push(home);
                grid = home->commodityView;
            } else {
                auto *list = new VQListOfGoodsController;
                list->productAttProductType = 10;
                env->push(list);
                grid = list->commodityView;
            }
            // Waits until the grid reports exactly one page of 20 items from the 100,000 sent.
            QTRY_COMPARE_WITH_TIMEOUT(grid->numberOfItems(), kPage, 20000);
            VQ_VERIFY_CHEAP(cost, 200);
            QCOMPARE(server->last(kProducts).json.value(QStringLiteral("pageSize")).toInt(), kPage);
            // The cart request may arrive after the grid fills, so the test waits for it before
            // checking that it asked for page 1 of 20.
            QVERIFY(server->waitForRequests(kCart, 1));
            QVERIFY(askedForTheCartPage());
            // At most one page of cells is built, and the last item of the page, index 19, has a
            // cell.
            QVERIFY(grid->indexesForBuiltItems().size() <= kPage);
            QVERIFY(grid->cellForItem(kPage - 1));
        } else if (screen == QLatin1String("cart count")) {
            server->replyOk(kActivities, page({}));
            server->replyOk(kProducts, page({}));
            server->replyOk(kCart, page(cartRows(kRows)));
            CostMeter cost;
            auto *home = new VQMallHomeViewController;
            env->push(home);
            // The badge becomes visible only once the cart reply has been handled. It must then
            // read the full 100,000 while the request asked for a single page.
            QTRY_VERIFY_WITH_TIMEOUT(home->rightRedFlagButton->isVisible(), 20000);
            VQ_VERIFY_CHEAP(cost, 200);
            QCOMPARE(home->rightRedFlagButton->text(), QStringLiteral("100000"));
            QCOMPARE(home->carNum, kRows);
            QVERIFY(askedForTheCartPage());
        } else if (screen == QLatin1String("variant reload")) {
            // The product opens with the default three variants, priced "2,680", so row 1 is there
            // to tap.
            auto *p = openProduct(product(600, QStringLiteral("2,680")));
            QVERIFY(p);
            {
                QJsonArray rows = products(kRows);
                rows.replace(0, product(601, QStringLiteral("4,280")));
                server->replyOk(kProducts, page(rows));
            }
            CostMeter cost;
            // Tapping variant row 1 triggers the reload. The price label turning into "¥4,280元"
            // shows that the screen took row 0 of the reply.
            tap(p->variantsTable()->cellForRow({0, 1}));
            QTRY_COMPARE_WITH_TIMEOUT(p->basicPriceLabel->text(), QStringLiteral("¥4,280元"), 20000);
            VQ_VERIFY_CHEAP(cost, 200);
            QCOMPARE(server->last(kProducts).json.value(QStringLiteral("pageSize")).toInt(), kPage);
            QCOMPARE(p->dataArray.size(), kPage);
            // The type is checked at 2 after row 1 is tapped, and at 100,000 after the last of
            // 100,000 rows is reached in the variants case.
            QCOMPARE(p->mdic.value(QStringLiteral("type")), QJsonValue(2));
        } else {
            server->replyOk(kIntegral, true);
            server->replyOk(kCart, page({}, 0));
            // The product's id, 600 + 99,999, equals the id of the last variant, so the screen's
            // own variant is the last row. The whole record is built before the meter starts.
            const QJsonObject record = product(600 + kRows - 1, QStringLiteral("10"), variants(kRows), pictures(kRows));
            CostMeter cost;
            auto *p = new VQProductDetailsController;
            p->mdic = record;
            env->push(p);
            QTRY_VERIFY_WITH_TIMEOUT(p->baseView->isVisible(), 20000);
            VQ_VERIFY_CHEAP(cost, 200);
            QVERIFY(server->waitForRequests(kCart, 1));
            QVERIFY(askedForTheCartPage());
            platform::TableView *rows = p->variantsTable();
            QCOMPARE(rows->numberOfRows(0), kRows);
            // All 100,000 variants count as rows, but fewer than 60 of them are built.
            QVERIFY(rows->indexPathsForBuiltRows().size() < 60);
            // The carousel holds only kMaxPictures pages even though 100,000 picture addresses
            // were sent.
            QCOMPARE(p->carousel()->imageScrollView()->numberOfPages(), VQPictureCarousel::kMaxPictures);
            // The record's own variant, the last, is marked when it is reached.
            auto *last = qobject_cast<VQAttListView *>(rows->cellForRow({0, kRows - 1}));
            QVERIFY(last && last->isChosen());
            QCOMPARE(last->lab->text(), QStringLiteral(" 款式%1").arg(kRows - 1));
            QCOMPARE(p->mdic.value(QStringLiteral("type")), QJsonValue(kRows));
            // Reaching the last variant must still leave fewer than 60 rows built.
            QVERIFY(rows->indexPathsForBuiltRows().size() < 60);
        }
    }

private:
    bool askedForTheCartPage() const
    {
        // Compares the JSON values directly, so a missing page or pageSize field fails the check
        // instead of being read as zero.
        const QJsonObject body = server->last(kCart).json;
        return body.value(QStringLiteral("page")) == QJsonValue(1) && body.value(QStringLiteral("pageSize")) == QJsonValue(20);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output has to be included here
// for the slots to run.
QTEST_MAIN(TestBoundsMallBrowse)
#include "tst_bounds_mallbrowse.moc"
