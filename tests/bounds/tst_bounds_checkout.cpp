// The mall cart and its checkout under long replies: the cart keeps the one page it asks for
// and builds rows only for what shows; the checkout shows and orders what the cart hands it; the
// address reads of buy-now and the checkout find the default in a reply of 100,000 addresses. Each
// answered under 200 MB.
#include "Cost.h"
#include "MallOrderScreens.h"
#include "ServerEnv.h"
#include "TableView.h"
#include "TestEnv.h"
#include "VQMallConfirmController.h"
#include "VQMallConfirmDistributionController.h"
#include "VQDownloadManager.h"
#include "VQMallOtherView.h"
#include "VQScreenRoutes.h"
#include "VQShoppingCartController.h"

#include <QJsonArray>
#include <QTest>

using namespace vqtest;

namespace {
const QString kCart = QStringLiteral("store/query_shopcart_list");
const QString kAddresses = QStringLiteral("member/query_address");
const QString kOrder = QStringLiteral("store/add_storeorder");

QJsonArray cartRows(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{QStringLiteral("id"), i + 1},
                             {QStringLiteral("productPublishInfoId"), 611},
                             {QStringLiteral("name"), QStringLiteral("商品%1").arg(i)},
                             {QStringLiteral("attList"), QJsonArray{QStringLiteral("1:100"), QStringLiteral("合金")}},
                             {QStringLiteral("basicPrice"), QStringLiteral("1,280.50")},
                             {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")},
                             {QStringLiteral("qty"), 1},
                             {QStringLiteral("currentQty"), 50},
                             {QStringLiteral("imgList"), QJsonArray{}}});
    return a;
}

// The default address is the last one the client keeps of the reply, so all of those are looked
// through.
QJsonArray addresses(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{QStringLiteral("id"), i + 1},
                             {QStringLiteral("provinceName"), QStringLiteral("北京市")},
                             {QStringLiteral("cityName"), QStringLiteral("北京市")},
                             {QStringLiteral("countyName"), QStringLiteral("朝阳区")},
                             {QStringLiteral("detailAddress"), QStringLiteral("建国路%1号").arg(i + 1)},
                             {QStringLiteral("contactName"), QStringLiteral("王先生")},
                             {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")},
                             {QStringLiteral("isDefault"), i == std::min(n, VQDownloadManager::kAddressesKept) - 1}});
    return a;
}
} // namespace

class TestBoundsCheckout : public QObject, public ServerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerMallOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        logIn();
    }

    // The cart asks for one page of 20 and keeps that many rows whatever the server sends; the
    // checkout it opens shows those rows and orders exactly them.
    void cartAndCheckoutKeepOnePage_data()
    {
        QTest::addColumn<int>("sent");
        QTest::newRow("one past the page") << 21;
        QTest::newRow("10,000 rows") << 10000;
        QTest::newRow("100,000 rows") << 100000;
    }
    void cartAndCheckoutKeepOnePage()
    {
        QFETCH(int, sent);
        const int kept = VQShoppingCartController::kPageSize;
        server->replyOk(kCart, QJsonObject{{QStringLiteral("list"), cartRows(sent)}, {QStringLiteral("totalRecord"), sent}});
        server->replyOk(kAddresses, addresses(1));
        CostMeter cost;
        auto *cart = new VQShoppingCartController;
        env->push(cart);
        QTRY_VERIFY_WITH_TIMEOUT(cart->tableView->isVisible(), 20000);
        VQ_VERIFY_CHEAP(cost, 200);
        QCOMPARE(server->last(kCart).json.value(QStringLiteral("page")).toInt(), 1);
        QCOMPARE(server->last(kCart).json.value(QStringLiteral("pageSize")).toInt(), kept);
        QCOMPARE(cart->tableView->numberOfRows(0), kept);
        QVERIFY(cart->tableView->indexPathsForBuiltRows().size() < kept);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 25,610"));

        cost.start();
        tap(cart->payImmediatelyButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQMallConfirmController *>(top(*env)), 20000);
        auto *checkout = qobject_cast<VQMallConfirmController *>(top(*env));
        QCOMPARE(checkout->suoxuanView->findChildren<VQMallOtherView *>().size(), kept);
        QCOMPARE(checkout->totalLabel->text(), QStringLiteral("合计 ¥25,610"));
        VQ_VERIFY_CHEAP(cost, 200);
        QCOMPARE(server->count(kCart), 1);

        QTRY_VERIFY_WITH_TIMEOUT(!checkout->chosenAddress.isEmpty(), 3000);
        server->replyError(kOrder, 400, QStringLiteral("购买数量超出库存"));
        tap(checkout->submitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        QCOMPARE(server->last(kOrder).json.value(QStringLiteral("storeOrderDetail")).toArray().size(), kept);
    }

    // Buy-now and the checkout read the member's addresses without a page and keep only the
    // default one (of the first addresses the client keeps).
    void addressReadsFindTheDefault_data()
    {
        QTest::addColumn<bool>("checkout");
        QTest::newRow("buy-now, 100,000 addresses") << false;
        QTest::newRow("checkout, 100,000 addresses") << true;
    }
    void addressReadsFindTheDefault()
    {
        QFETCH(bool, checkout);
        const int n = 100000;
        server->replyOk(kAddresses, addresses(n));
        CostMeter cost;
        QLabel *shown = nullptr;
        if (checkout) {
            auto *page = qobject_cast<VQMallConfirmController *>(VQScreenRoutes::create(QStringLiteral("VQMallConfirmController")));
            page->cartRows = cartRows(1);
            env->push(page);
            shown = page->detailAddressLabel;
        } else {
            QJsonObject product = cartRows(1).first().toObject();
            product.insert(QStringLiteral("currentQty"), 5);
            auto *form = qobject_cast<VQMallConfirmDistributionController *>(
                VQScreenRoutes::create(QStringLiteral("VQMallConfirmDistributionController"), product));
            env->push(form);
            shown = form->addressLabel;
        }
        const QString expected = QStringLiteral("北京市 北京市 朝阳区 建国路%1号").arg(VQDownloadManager::kAddressesKept);
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), expected, 20000);
        VQ_VERIFY_CHEAP(cost, 200);
    }
};

QTEST_MAIN(TestBoundsCheckout)
#include "tst_bounds_checkout.moc"
