// The experience screens under replies a hostile server makes long: an order's payments are
// all reachable on the page but only the entries near the screen are built, and the product
// list keeps the page it asked for. Each case answered under 200 MB.
#include "Cost.h"
#include "NewGongScreens.h"
#include "ServerEnv.h"
#include "TableView.h"
#include "TestEnv.h"
#include "VQCanceOrderDetailsViewController.h"
#include "VQDealOrderDetailsViewController.h"
#include "VQDownloadManager.h"
#include "VQExperienceOrderCard.h"
#include "VQExperienceViewController.h"
#include "VQOrderKinds.h"
#include "VQOrderScreens.h"
#include "VQScreenRoutes.h"
#include "VQZfxqView.h"

#include <QJsonArray>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace vqtest;

namespace {
const QString kRead = QStringLiteral("member/query_wrtyorder");
const QString kList = QStringLiteral("common/query_orderpaymentdetail_list");
const QString kProducts = QStringLiteral("wrty/query_wrtyproduct_list");

QJsonObject order(qint64 id, int state)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), QStringLiteral("万人体验·三亚湾流G450海岛之旅")},
            {QStringLiteral("channelOrderCode"), QStringLiteral("WR%1").arg(id)},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("RMB")},
            {QStringLiteral("basicPrice"), QStringLiteral("2,999")},
            {QStringLiteral("orderPrice"), QStringLiteral("9,000")},
            {QStringLiteral("qty"), 3},
            {QStringLiteral("state"), state},
            {QStringLiteral("evaluateFlag"), 1},
            {QStringLiteral("longDesc"), QStringLiteral("<p>与旅伴一同乘坐<b>湾流G450</b>从北京飞往三亚。</p>")}};
}

// Payments numbered by their date's seconds, so that an entry tells which payment it shows.
QJsonObject paymentsReply(int n, int paymentState)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{QStringLiteral("paymentAmountUnitCode"), QStringLiteral("RMB")},
                                {QStringLiteral("paymentAmount"), 100},
                                {QStringLiteral("paymentType"), 30},
                                {QStringLiteral("paymentMethod"), 20},
                                {QStringLiteral("paymentDate"), QStringLiteral("第%1笔").arg(i)}});
    return {{QStringLiteral("list"), list}, {QStringLiteral("paymentState"), paymentState}};
}

QJsonArray products(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{QStringLiteral("id"), i},
                             {QStringLiteral("name"), QStringLiteral("万人体验%1").arg(i)},
                             {QStringLiteral("basicPriceUnitCode"), QStringLiteral("RMB")},
                             {QStringLiteral("basicPrice"), QStringLiteral("1,500")},
                             {QStringLiteral("progress"), 0.5},
                             {QStringLiteral("remainingDays"), QStringLiteral("剩余12天")},
                             {QStringLiteral("longDesc"), QStringLiteral("<p>公务机环飞，<b>每份一个座位</b>。</p>")},
                             {QStringLiteral("isStart"), 1},
                             {QStringLiteral("crowdfundingStartDate"), QStringLiteral("20261220")},
                             {QStringLiteral("currentQty"), 100}});
    return a;
}

// The entry views built now, by the payment they show.
QStringList builtDates(VQExperienceOrderCard *card)
{
    QStringList dates;
    for (VQZfxqView *entry : card->builtEntries())
        dates.append(entry->paymentDateLab->text());
    return dates;
}
} // namespace

class TestBoundsExperience : public QObject, public ServerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerNewGongScreens();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        logIn();
    }

    // The open order shows its payments unfolded, the concluded one folded under the arrow;
    // either way the page is as long as every payment, and the last one is reached by
    // scrolling, while at most a screen and a half of entries are ever built.
    void paymentEntriesBuildOnlyWhatShows_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("count"); // shown: the page stays within what a widget can be high
        QTest::newRow("open, 10,000 payments") << 20 << 10000 << 10000;
        QTest::newRow("open, 100,000 payments") << 20 << 100000 << 100000;
        QTest::newRow("open, one past the most shown") << 20 << 100001 << VQExperienceOrderCard::kMaxPayments;
        QTest::newRow("completed, 10,000 payments") << 30 << 10000 << 10000;
        QTest::newRow("completed, 100,000 payments") << 30 << 100000 << 100000;
    }
    void paymentEntriesBuildOnlyWhatShows()
    {
        QFETCH(int, state);
        QFETCH(int, sent);
        QFETCH(int, count);
        server->replyOk(kRead, order(90, state));
        server->replyOk(kList, paymentsReply(sent, state == 30 ? 3 : 2));
        CostMeter cost;
        VQOrderDetailRequest r;
        r.orderKind = OrderKind::Experience;
        r.orderID = 90;
        r.state = state;
        r.title = OrderKind::detailTitle(OrderKind::Experience);
        QPointer<platform::ViewController> screen = VQScreenRoutes::createOrderDetail(r);
        env->push(screen);
        VQExperienceOrderCard *card = nullptr;
        QScrollArea *page = nullptr;
        if (auto *open = qobject_cast<VQCanceOrderDetailsViewController *>(screen)) {
            card = open->card;
            page = open->orderScroll;
        } else if (auto *done = qobject_cast<VQDealOrderDetailsViewController *>(screen)) {
            card = done->card;
            page = done->superScrollView;
        }
        QVERIFY(card && page);
        QTRY_COMPARE_WITH_TIMEOUT(card->paymentCount(), count, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 30000);
        VQ_VERIFY_CHEAP(cost, 200);
        QVERIFY(card->builtEntries().size() < 20);
        QCOMPARE(card->paymentDateLab->text(), QStringLiteral("支付时间 : 第0笔"));

        if (state == 30) {
            QVERIFY(!card->zfmxView->isVisible());
            tap(card->openButton);
        }
        QVERIFY(card->zfmxView->isVisible());
        QCOMPARE(card->zfmxView->height(), card->paymentAreaHeight());
        QCOMPARE(card->paymentAreaHeight() - VQZfxqView::kHeight * count, state == 30 ? 0 : 24);

        // To the end of the page, as a drag would take it.
        cost.start();
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        QVERIFY(builtDates(card).contains(QStringLiteral("支付时间 : 第%1笔").arg(count - 1)));
        QVERIFY(card->builtEntries().size() < 20);
        VQZfxqView *last = card->builtEntries().last();
        QCOMPARE(last->y(), card->paymentAreaHeight() - VQZfxqView::kHeight);
        QCOMPARE(last->paymentMethodLab->text(), QStringLiteral("支付方式：银行转账"));
        // Half way back: the entries there, and only those.
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum() / 2);
        const QStringList middle = builtDates(card);
        QVERIFY(card->builtEntries().size() < 20);
        QVERIFY(!middle.contains(QStringLiteral("支付时间 : 第%1笔").arg(count - 1)));
        QVERIFY(middle.contains(QStringLiteral("支付时间 : 第%1笔").arg(count / 2)));
        VQ_VERIFY_CHEAP(cost, 50);
    }

    // The product list asked for one page of 200: at most that many rows, built as they show.
    void experienceListTakesOnePage_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("shown");
        QTest::newRow("one past the page") << 201 << 200;
        QTest::newRow("100,000 products") << 100000 << 200;
    }
    void experienceListTakesOnePage()
    {
        QFETCH(int, sent);
        QFETCH(int, shown);
        server->replyOk(kProducts, QJsonObject{{QStringLiteral("list"), products(sent)},
                                               {QStringLiteral("totalRecord"), sent}});
        CostMeter cost;
        QPointer<VQExperienceViewController> list = new VQExperienceViewController;
        env->push(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->tableView->isVisible(), 30000);
        QCOMPARE(list->tableView->numberOfRows(0), shown);
        VQ_VERIFY_CHEAP(cost, 200);
        QCOMPARE(server->last(kProducts).json.value(QStringLiteral("pageSize")).toInt(), 200);
        QVERIFY(list->tableView->indexPathsForBuiltRows().size() < 20);
        auto *last = qobject_cast<VQVQExperienceBaseCell *>(list->tableView->cellForRow({0, shown - 1}));
        QVERIFY(last);
        QCOMPARE(last->nameLab->text(), QStringLiteral("万人体验%1").arg(shown - 1));
        QVERIFY(list->tableView->indexPathsForBuiltRows().size() < 20);
    }
};

QTEST_MAIN(TestBoundsExperience)
#include "tst_bounds_experience.moc"
