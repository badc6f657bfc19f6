// The mall against the stand-in server, as a member uses it: the home with its banner,
// categories and featured grid; a category's grid; the product page with variants,
// points check, add to cart and buy-now; the cart's ticks, quantities, total, deletion, what
// it hands the checkout and what leaving it saves; bad records and a long cart.
#include "ServerEnv.h"

#include "CollectionView.h"
#include "ImageLoader.h"
#include "LogoutCounter.h"
#include "MoneyCases.h"
#include "NavigationController.h"
#include "NewGongScreens.h"
#include "Paths.h"
#include "RawHttpServer.h"
#include "RowDeletion.h"
#include "ScreenReader.h"
#include "TableView.h"
#include "VQCommodityCell.h"
#include "VQDownloadManager.h"
#include "MallProductRecord.h"
#include "VQListOfGoodsController.h"
#include "VQLoginViewController.h"
#include "VQMallConfirmController.h"
#include "VQMallHomeViewController.h"
#include "VQMallOtherView.h"
#include "VQProductDetailsController.h"
#include "VQScreenRoutes.h"
#include "VQShoppingCartCell.h"
#include "VQShoppingCartController.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace vqtest;

namespace {

const QString kProducts = QStringLiteral("store/query_storeproduct_list");
const QString kCart = QStringLiteral("store/query_shopcart_list");
const QString kUpdateCart = QStringLiteral("store/update_shopcart");
const QString kAddOrder = QStringLiteral("store/add_storeorder");
const QString kActivities = QStringLiteral("common/query_activityinfo");
const QString kIntegral = QStringLiteral("common/check_integral");

QJsonObject page(const QJsonArray &list, qint64 total = -1)
{
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), total < 0 ? list.size() : total}};
}

QJsonArray specs()
{
    return {QJsonObject{{QStringLiteral("productPublishInfoId"), 601}, {QStringLiteral("attList"), QJsonArray{QStringLiteral("4人船"), QStringLiteral("半日")}}},
            QJsonObject{{QStringLiteral("productPublishInfoId"), 602}, {QStringLiteral("attList"), QJsonArray{QStringLiteral("8人船"), QStringLiteral("半日")}}},
            QJsonObject{{QStringLiteral("productPublishInfoId"), 603}, {QStringLiteral("attList"), QJsonArray{QStringLiteral("12人船")}}}};
}

QJsonObject product(qint64 publishId, const QString &price, const QJsonValue &pictures = QJsonArray{})
{
    return {{QStringLiteral("name"), QStringLiteral("三亚半日帆船出海体验")},
            {QStringLiteral("basicPrice"), price},
            {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("元")},
            {QStringLiteral("isHot"), 0},
            {QStringLiteral("isNew"), 1},
            {QStringLiteral("imgList"), pictures},
            {QStringLiteral("longDesc"), QStringLiteral("<p>专业船长带队<b>半日</b>出海。</p>")},
            {QStringLiteral("maxUseIntegral"), 200},
            {QStringLiteral("currentQty"), 20},
            {QStringLiteral("productPublishInfoId"), publishId},
            {QStringLiteral("productGroupRelList"), specs()}};
}

QJsonObject cartRow(qint64 id, const QString &price, qint64 qty, qint64 stock = 50)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("productPublishInfoId"), 600 + id},
            {QStringLiteral("name"), QStringLiteral("商品%1").arg(id)},
            {QStringLiteral("basicPrice"), price},
            {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")},
            {QStringLiteral("qty"), qty},
            {QStringLiteral("currentQty"), stock},
            {QStringLiteral("imgList"), QJsonArray{}}};
}

// Stand-ins for the confirmation screens another library owns: they keep what they are given.
QList<QJsonObject> g_handed;

} // namespace

class TestMall : public QObject, public ServerFixture
{
    Q_OBJECT

    template<typename T>
    T *waitTop()
    {
        if (!QTest::qWaitFor([this] { return qobject_cast<T *>(top(*env)) != nullptr; }, 3000))
            return nullptr;
        return qobject_cast<T *>(top(*env));
    }

    VQProductDetailsController *openProduct(const QJsonObject &record, bool isTavon = false)
    {
        server->replyOk(kIntegral, true);
        server->replyOk(kCart, page({}, 2));
        // Held while the replies come in: a screen they take away is never touched or handed on.
        QPointer<VQProductDetailsController> screen = new VQProductDetailsController;
        screen->mdic = record;
        screen->isTavon = isTavon;
        env->push(screen);
        if (!QTest::qWaitFor([screen] { return !screen || screen->baseView->isVisible(); }, 3000))
            return nullptr;
        return screen.data();
    }

    VQShoppingCartController *openCart(const QJsonArray &rows)
    {
        server->replyOk(kCart, page(rows));
        // Held while the replies come in: a screen they take away is never touched or handed on.
        QPointer<VQShoppingCartController> cart = new VQShoppingCartController;
        env->push(cart);
        if (!server->waitForRequests(kCart, 1))
            return nullptr;
        if (!rows.isEmpty() && !QTest::qWaitFor([cart] { return !cart || cart->tableView->isVisible(); }, 3000))
            return nullptr;
        QTest::qWait(1);
        return cart.data();
    }

    static VQAttListView *variantRow(VQProductDetailsController *p, int tag)
    {
        return qobject_cast<VQAttListView *>(p->variantsTable()->cellForRow({0, tag - 1}));
    }

    static VQShoppingCartCell *row(VQShoppingCartController *cart, int i)
    {
        return qobject_cast<VQShoppingCartCell *>(cart->tableView->cellForRow({0, i}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerNewGongScreens();
        for (const char *name : {"VQMallConfirmDistributionController", "VQTavonConfirmControlle"}) {
            const QString className = QString::fromLatin1(name);
            VQScreenRoutes::registerRecordScreen(className, [className](const QJsonObject &record) {
                QJsonObject r = record;
                r.insert(QStringLiteral("openedAs"), className);
                g_handed.append(r);
                return new VQBaseViewController;
            });
        }
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        g_handed.clear();
    }

    // The home page's "Lumora": banner, featured grid and cart count; the categories open
    // their grids, a product its page (the transfer line in its own form).
    void homeCategoriesAndProducts()
    {
        logIn();
        RawHttpServer pictures;
        pictures.serve(QStringLiteral("/a.png"), png(Qt::red, 40, 20));
        pictures.serve(QStringLiteral("/b.png"), png(Qt::blue, 40, 20));
        const auto activity = [&](const QString &name, const QString &file) {
            return QJsonObject{{QStringLiteral("activityName"), name},
                               {QStringLiteral("activityShortDesc"), QStringLiteral("简介")},
                               {QStringLiteral("activityURL"), QStringLiteral("https://example.com/a")},
                               {QStringLiteral("imgURL"), QStringLiteral("x")},
                               {QStringLiteral("homeImgURL"), pictures.url(file)}};
        };
        // The home page's own banner file must survive the mall's.
        const QString homeBanner = QDir(platform::Paths::documentsDir()).filePath(QStringLiteral("baner0.png"));
        QVERIFY(QDir().mkpath(platform::Paths::documentsDir()));
        {
            QFile f(homeBanner);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(png(Qt::green));
        }
        server->replyOk(kActivities, page({activity(QStringLiteral("春季活动"), QStringLiteral("/a.png")),
                                           activity(QStringLiteral("夏季活动"), QStringLiteral("/b.png"))}));
        server->replyOk(kProducts, page({product(601, QStringLiteral("2,680")), product(611, QStringLiteral("1,280"))}));
        server->replyOk(kCart, page({}, 3));

        platform::ViewController *mall = VQScreenRoutes::create(QStringLiteral("VQMallHomeViewController"));
        auto *home = qobject_cast<VQMallHomeViewController *>(mall);
        QVERIFY(home);
        QCOMPARE(home->title(), QStringLiteral("Lumora"));
        env->push(home);
        QVERIFY(server->waitForRequests(kActivities, 1));
        QVERIFY(server->waitForRequests(kProducts, 1));
        QVERIFY(server->waitForRequests(kCart, 1));
        const QJsonObject featured = server->last(kProducts).json;
        QCOMPARE(featured.value(QStringLiteral("productFeature")), QJsonValue(3));
        QVERIFY(!featured.contains(QStringLiteral("productAttProductType")));
        QCOMPARE(server->last(kActivities).json.value(QStringLiteral("isHome")), QJsonValue(false));
        QTRY_COMPARE_WITH_TIMEOUT(home->commodityView->numberOfItems(), 2, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(home->rightRedFlagButton->isVisible(), 3000);
        QCOMPARE(home->rightRedFlagButton->text(), QStringLiteral("3"));
        auto *cell = qobject_cast<VQCommodityCell *>(home->commodityView->cellForItem(1));
        QCOMPARE(cell->priceText(), QStringLiteral("¥1,280元"));
        QCOMPARE(cell->featureText(), QStringLiteral("热销")); // isHot 0 still counts

        // Both banner pages are written to the mall's own files; the home page's stays.
        QTRY_VERIFY_WITH_TIMEOUT(home->bannerScrollView, 3000); // built when the activities answer
        const QString mall0 = QDir(platform::Paths::documentsDir()).filePath(QStringLiteral("mallBaner0.png"));
        const QString mall1 = QDir(platform::Paths::documentsDir()).filePath(QStringLiteral("mallBaner1.png"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mall0) && QFile::exists(mall1), 3000);
        QFile kept(homeBanner);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), png(Qt::green));
        // The timer turns the banner, and back to the first after the last.
        env->advance(10000);
        QCOMPARE(home->bannerPageControl->currentPage(), 1);
        env->advance(10000);
        QCOMPARE(home->bannerPageControl->currentPage(), 0);
        // A tap on the second dot turns to the second banner.
        const auto shownColour = [home] {
            const QImage shown = home->bannerView->grab().toImage();
            return shown.pixelColor(shown.width() / 2, shown.height() / 3);
        };
        QCOMPARE(shownColour(), QColor(Qt::red));
        platform::PageControl *dots = home->bannerPageControl;
        const QPoint secondDot((dots->width() - (2 * 14 - 7)) / 2 + 14 + 3, dots->height() / 2);
        QTest::mouseClick(dots, Qt::LeftButton, Qt::NoModifier, secondDot);
        QCOMPARE(dots->currentPage(), 1);
        QCOMPARE(home->bannerScrollView->currentPage(), 1);
        QCOMPARE(shownColour(), QColor(Qt::blue));

        server->replyOk(kProducts, page({product(631, QStringLiteral("880"))}, 25));
        tap(home->transferButton);
        auto *list = waitTop<VQListOfGoodsController>();
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("接送机"));
        QVERIFY(server->waitForRequests(kProducts, 2));
        QCOMPARE(server->last(kProducts).json.value(QStringLiteral("productAttProductType")), QJsonValue(50));
        QTRY_COMPARE_WITH_TIMEOUT(list->commodityQuantityLabel->text(), QStringLiteral("为您提供25个商品"), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(list->commodityView->numberOfItems(), 1, 3000);
        server->replyOk(kIntegral, true);
        tap(list->commodityView->itemWidget(0));
        auto *details = waitTop<VQProductDetailsController>();
        QVERIFY(details);
        QVERIFY(details->isTavon);
        QCOMPARE(details->title(), QStringLiteral("商品详情"));
        QTRY_VERIFY_WITH_TIMEOUT(details->baseView->isVisible(), 3000);
        QVERIFY(details->submitButton->isVisible());
        QVERIFY(!details->addToCartButton->isVisible());
        QVERIFY(!details->rightButton->isVisible());
        QTest::qWait(50);
        QCOMPARE(server->count(kCart), 2); // the transfer line asks for no cart count
    }

    // An empty category shows its count line over an empty grid; a refused one its picture.
    void categoryEmptyOrRefused()
    {
        logIn();
        server->replyOk(kCart, page({}, 0));
        server->replyOk(kProducts, page({}, 0));
        auto *list = new VQListOfGoodsController;
        list->productAttProductType = 10;
        env->push(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->commodityQuantityLabel->text(), QStringLiteral("为您提供0个商品"), 3000);
        QVERIFY(list->listOfGoodsView->isVisible());
        QVERIFY(!list->noDataImageView->isVisible());
        QVERIFY(!list->rightRedFlagButton->isVisible());

        server->replyError(kProducts, 400, QStringLiteral("分类不存在"));
        auto *refused = new VQListOfGoodsController;
        env->push(refused);
        QTRY_VERIFY_WITH_TIMEOUT(refused->noDataImageView->isVisible(), 3000);
        QVERIFY(!refused->listOfGoodsView->isVisible());
    }

    // Without a session the mall asks for a login; backing out of it leaves the mall instead of
    // asking again.
    void visitorBacksOutOfLogin()
    {
        server->replyOk(kActivities, page({}));
        server->replyOk(kProducts, page({}));
        env->push(VQScreenRoutes::create(QStringLiteral("VQMallHomeViewController")));
        auto *login = waitTop<VQLoginViewController>();
        QVERIFY(login);
        env->nav()->popViewController(true);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), env->root(), 3000);
        QCOMPARE(server->count(kCart), 0);
    }

    // Variants: the record's own is marked; another is loaded when the server gives it,
    // and a failed or empty reload leaves the chosen one and its price.
    void variantsAndReloads()
    {
        logIn();
        auto *page1 = openProduct(product(601, QStringLiteral("2,680")));
        QVERIFY(page1);
        QCOMPARE(server->last(kIntegral).json.value(QStringLiteral("productType")), QJsonValue(8));
        QCOMPARE(page1->nameLabel->text(), QStringLiteral("商品名称 三亚半日帆船出海体验"));
        QCOMPARE(page1->basicPriceLabel->text(), QStringLiteral("¥2,680元"));
        QCOMPARE(page1->integralLabel->text(), QStringLiteral("可使用200积分"));
        QCOMPARE(page1->specificationClassificationView->height(), 90);
        auto *second = page1->findChild<VQAttListView *>(QStringLiteral("attListView2"));
        QVERIFY(second);
        QCOMPARE(second->lab->text(), QStringLiteral(" 8人船 半日"));
        QVERIFY(page1->findChild<VQAttListView *>(QStringLiteral("attListView1"))->isChosen());
        QCOMPARE(page1->mdic.value(QStringLiteral("type")), QJsonValue(1));

        for (const QJsonObject &bad : {StandInServer::envelope(400, QStringLiteral("规格已下架"), QJsonValue::Null),
                                       StandInServer::envelope(200, QJsonValue::Null, page({}))}) {
            server->replyOnce(kProducts, bad);
            const int before = server->count(kProducts);
            tap(second);
            QVERIFY(server->waitForRequests(kProducts, before + 1));
            QCOMPARE(server->last(kProducts).json.value(QStringLiteral("productPublishInfoId")), QJsonValue(602));
            QTest::qWait(50);
            QCOMPARE(page1->mdic.value(QStringLiteral("type")), QJsonValue(1));
            QCOMPARE(page1->basicPriceLabel->text(), QStringLiteral("¥2,680元"));
            QVERIFY(page1->findChild<VQAttListView *>(QStringLiteral("attListView1"))->isChosen());
        }

        server->replyOk(kProducts, page({product(602, QStringLiteral("4,280.50"))}));
        tap(page1->findChild<VQAttListView *>(QStringLiteral("attListView2")));
        QTRY_COMPARE_WITH_TIMEOUT(page1->basicPriceLabel->text(), QStringLiteral("¥4,280.50元"), 3000);
        QCOMPARE(page1->mdic.value(QStringLiteral("type")), QJsonValue(2));
        QVERIFY(page1->findChild<VQAttListView *>(QStringLiteral("attListView2"))->isChosen());

        // Buy-now hands over the record shown, its chosen variant with it.
        tap(page1->buyImmediatelyButton);
        QCOMPARE(g_handed.size(), 1);
        QCOMPARE(g_handed.first().value(QStringLiteral("openedAs")), QJsonValue(QStringLiteral("VQMallConfirmDistributionController")));
        QCOMPARE(g_handed.first().value(QStringLiteral("type")), QJsonValue(2));
        QCOMPARE(g_handed.first().value(QStringLiteral("productPublishInfoId")), QJsonValue(602));
    }

    // Chosen from the keyboard, a variant keeps the focus once the page shows it: its row is
    // built anew, and the focus goes to the variant standing there, not to the window.
    void aVariantChosenByKeyKeepsTheFocus()
    {
        logIn();
        auto *shown = openProduct(product(601, QStringLiteral("2,680")));
        QVERIFY(shown);
        QWidget *second = shown->findChild<VQAttListView *>(QStringLiteral("attListView2"));
        // The variants are one Tab stop, on the chosen one; Down moves to the next.
        tabTo(shown->findChild<VQAttListView *>(QStringLiteral("attListView1")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), second);
        server->replyOk(kProducts, page({product(602, QStringLiteral("4,280.50"))}));
        QTest::keyClick(second, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(shown->basicPriceLabel->text(), QStringLiteral("¥4,280.50元"), 3000);
        env->advance(500);
        auto *chosen = shown->findChild<VQAttListView *>(QStringLiteral("attListView2"));
        QVERIFY(chosen->isChosen());
        QCOMPARE(QApplication::focusWidget(), chosen);
    }

    // Quick taps on variants: the last tapped is the one shown, whichever reply comes first.
    void quickVariantTaps_data()
    {
        QTest::addColumn<bool>("lastAnsweredFirst");
        QTest::newRow("replies in order") << false;
        QTest::newRow("last tap answered first") << true;
    }
    void quickVariantTaps()
    {
        QFETCH(bool, lastAnsweredFirst);
        logIn();
        auto *p = openProduct(product(601, QStringLiteral("2,680")));
        QVERIFY(p);
        server->fail(kProducts, Failure::Hold);
        tap(variantRow(p, 2));
        tap(variantRow(p, 3));
        QVERIFY(server->waitForHeld(kProducts, 2));
        const auto answer = [this](qint64 id, const QString &price) {
            return server->releaseWhere(kProducts, QStringLiteral("productPublishInfoId"), id,
                                        StandInServer::envelope(200, QJsonValue::Null, page({product(id, price)})));
        };
        if (lastAnsweredFirst) {
            QVERIFY(answer(603, QStringLiteral("9,999")));
            QTRY_COMPARE_WITH_TIMEOUT(p->basicPriceLabel->text(), QStringLiteral("¥9,999元"), 3000);
            QVERIFY(answer(602, QStringLiteral("4,280.50")));
        } else {
            QVERIFY(answer(602, QStringLiteral("4,280.50")));
            QVERIFY(answer(603, QStringLiteral("9,999")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(p->basicPriceLabel->text(), QStringLiteral("¥9,999元"), 3000);
        QTest::qWait(50);
        QCOMPARE(p->basicPriceLabel->text(), QStringLiteral("¥9,999元"));
        QCOMPARE(p->mdic.value(QStringLiteral("productPublishInfoId")), QJsonValue(603));
        QCOMPARE(p->mdic.value(QStringLiteral("type")), QJsonValue(3));
        QVERIFY(variantRow(p, 3)->isChosen());
        QVERIFY(!variantRow(p, 2)->isChosen());
    }

    // A product's pictures survive its variants: a variant without pictures keeps them, one with
    // pictures of its own shows those, and going back shows the first again, the carousel turning
    // as before. Never the placeholder in between.
    void picturesSurviveVariants()
    {
        logIn();
        RawHttpServer pictures;
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
        QJsonArray urls;
        for (int i = 0; i < colours.size(); ++i) {
            const QString file = QStringLiteral("/%1.png").arg(i);
            pictures.serve(file, png(colours.at(i), 40, 20));
            urls.append(pictures.url(file));
        }
        const QJsonArray own{urls.at(0), urls.at(1), urls.at(2)};
        auto *p = openProduct(product(601, QStringLiteral("2,680"), own));
        QVERIFY(p);
        const auto shown = [p] {
            const QImage image = p->commodityImageView->grab().toImage();
            return image.pixelColor(image.width() / 2, image.height() / 2);
        };
        // Each reply has a price of its own: the page shows it once the reply is taken.
        const auto choose = [&](int tag, const QJsonObject &variant) {
            server->replyOnce(kProducts, StandInServer::envelope(200, QJsonValue::Null, page({variant})));
            tap(variantRow(p, tag));
            const QString price = QStringLiteral("¥%1元").arg(variant.value(QStringLiteral("basicPrice")).toString());
            return QTest::qWaitFor([p, price] { return p->basicPriceLabel->text() == price; }, 3000);
        };
        QTRY_COMPARE_WITH_TIMEOUT(shown(), QColor(Qt::red), 3000);

        QJsonObject missing = product(602, QStringLiteral("4,282"));
        missing.remove(QStringLiteral("imgList"));
        for (const QJsonObject &none : {product(602, QStringLiteral("4,280"), QJsonValue::Null),
                                        product(602, QStringLiteral("4,281"), QJsonArray{}), missing}) {
            QVERIFY(choose(2, none));
            QCOMPARE(p->carousel()->imageScrollView()->numberOfPages(), 3);
            QVERIFY(p->carousel()->imageScrollView()->isVisible());
            QCOMPARE(shown(), QColor(Qt::red));
            QCOMPARE(p->mdic.value(QStringLiteral("imgList")), QJsonValue(own));
        }
        QVERIFY(choose(3, product(603, QStringLiteral("9,999"), QJsonArray{urls.at(3), urls.at(2)})));
        QVERIFY(p->carousel()->imageScrollView()->isVisible());
        QCOMPARE(p->carousel()->imageScrollView()->numberOfPages(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(shown(), QColor(Qt::yellow), 3000);
        QVERIFY(choose(1, product(601, QStringLiteral("2,680"), own)));
        QVERIFY(p->carousel()->imageScrollView()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(shown(), QColor(Qt::red), 3000);
        env->advance(VQPictureCarousel::kIntervalMs);
        QCOMPARE(p->carousel()->imagePageControl()->currentPage(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(shown(), QColor(Qt::green), 3000);
    }

    // On a category grid a tap on the pictures of a product opens it, as a tap on the rest of
    // its cell does, with several pictures or one.
    void gridPictureTapOpensTheProduct()
    {
        logIn();
        const QString away = refusingBaseUrl();
        server->replyOk(kCart, page({}, 0));
        server->replyOk(kProducts, page({product(601, QStringLiteral("2,680"), QJsonArray{away + QStringLiteral("/a.png"), away + QStringLiteral("/b.png")}),
                                         product(611, QStringLiteral("1,280"), QJsonArray{away + QStringLiteral("/c.png")})}));
        server->replyOk(kIntegral, true);
        auto *list = new VQListOfGoodsController;
        list->productAttProductType = 10;
        env->push(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->commodityView->numberOfItems(), 2, 3000);
        for (int item : {0, 1}) {
            auto *cell = qobject_cast<VQCommodityCell *>(list->commodityView->cellForItem(item));
            QVERIFY(cell);
            QWidget *pictureArea = cell->commodityImageView;
            if (item == 0) {
                QVERIFY(cell->carousel() && cell->carousel()->imageScrollView()->isVisible());
                pictureArea = cell->carousel()->imageScrollView();
            }
            QTest::mouseClick(pictureArea, Qt::LeftButton, Qt::NoModifier, pictureArea->rect().center());
            auto *details = waitTop<VQProductDetailsController>();
            QVERIFY(details);
            QCOMPARE(details->mdic.value(QStringLiteral("productPublishInfoId")), QJsonValue(item == 0 ? 601 : 611));
            env->nav()->popViewController(false);
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), list, 3000);
        }
    }

    // Every reply of the mall's browsing screens refused: 501 logs the member out and leaves
    // the screen, another code shows its message and leaves the screen as it was.
    void refusedReplies_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        for (int code : {501, 400}) {
            const QByteArray c = QByteArray::number(code);
            QTest::newRow("home, featured products " + c) << QStringLiteral("home") << kProducts << code;
            QTest::newRow("home, cart count " + c) << QStringLiteral("home") << kCart << code;
            QTest::newRow("category, cart count " + c) << QStringLiteral("category") << kCart << code;
            QTest::newRow("product, points check " + c) << QStringLiteral("product") << kIntegral << code;
            QTest::newRow("product, cart count " + c) << QStringLiteral("product") << kCart << code;
            QTest::newRow("product, variant reload " + c) << QStringLiteral("variant") << kProducts << code;
            QTest::newRow("product, add to cart " + c) << QStringLiteral("add") << kAddOrder << code;
        }
        QTest::newRow("category, products 501") << QStringLiteral("category") << kProducts << 501;
    }
    void refusedReplies()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(int, code);
        logIn();
        server->replyOk(kActivities, page({}));
        server->replyOk(kProducts, page({product(601, QStringLiteral("2,680"))}));
        server->replyOk(kCart, page({}, 3));
        server->replyOk(kIntegral, true);
        const bool onOpen = screen == QLatin1String("home") || screen == QLatin1String("category")
                            || screen == QLatin1String("product");
        if (onOpen)
            server->replyError(path, code, QStringLiteral("服务暂不可用"));
        LogoutCounter logouts;
        QPointer<platform::ViewController> shown;
        QPointer<VQProductDetailsController> details;
        if (screen == QLatin1String("home")) {
            shown = new VQMallHomeViewController;
        } else if (screen == QLatin1String("category")) {
            auto *list = new VQListOfGoodsController;
            list->productAttProductType = 10;
            shown = list;
        } else {
            details = new VQProductDetailsController;
            details->mdic = product(601, QStringLiteral("2,680"));
            shown = details;
        }
        env->push(shown);
        if (onOpen)
            QVERIFY(server->waitForRequests(path, 1));
        else {
            QTRY_VERIFY_WITH_TIMEOUT(details && details->baseView->isVisible(), 3000);
            QTRY_COMPARE_WITH_TIMEOUT(details->rightRedFlagButton->text(), QStringLiteral("3"), 3000);
            server->replyError(path, code, QStringLiteral("服务暂不可用"));
            const int before = server->count(path);
            tap(screen == QLatin1String("add") ? static_cast<QWidget *>(details->addToCartButton) : variantRow(details, 2));
            QVERIFY(server->waitForRequests(path, before + 1));
        }
        if (code == 501) {
            QTRY_COMPARE_WITH_TIMEOUT(logouts.count, 1, 3000);
            QTRY_VERIFY_WITH_TIMEOUT(!shown, 3000);
            QCOMPARE(top(*env), env->root());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("服务暂不可用"), 3000);
        QTest::qWait(50);
        QCOMPARE(logouts.count, 0);
        QCOMPARE(top(*env), shown.data());
        if (details) {
            // The content shows only after a points check it passed; the rest keeps what it showed.
            QCOMPARE(details->baseView->isVisible(), path != kIntegral);
            QCOMPARE(details->basicPriceLabel->text(), QStringLiteral("¥2,680元"));
            QCOMPARE(details->mdic.value(QStringLiteral("type")), QJsonValue(1));
            QVERIFY(details->redLayers.isEmpty());
            QCOMPARE(details->rightRedFlagButton->isVisible(), path != kCart);
        }
        if (auto *home = qobject_cast<VQMallHomeViewController *>(shown.data())) {
            QCOMPARE(home->commodityView->numberOfItems(), path == kProducts ? 0 : 1);
            QCOMPARE(home->rightRedFlagButton->isVisible(), path != kCart);
        }
    }

    // Add to cart sends one line of the chosen variant; each landing dot counts one more.
    void addToCart()
    {
        logIn();
        auto *screen = openProduct(product(602, QStringLiteral("4,280")));
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->rightRedFlagButton->text(), QStringLiteral("2"), 3000);
        server->replyOk(kAddOrder, QJsonValue::Null);
        tap(screen->addToCartButton);
        QVERIFY(server->waitForRequests(kAddOrder, 1));
        tap(screen->addToCartButton);
        QVERIFY(server->waitForRequests(kAddOrder, 2));
        const QJsonObject body = server->last(kAddOrder).json;
        QCOMPARE(body.value(QStringLiteral("type")), QJsonValue(2));
        QVERIFY(!body.contains(QStringLiteral("addressId")));
        QCOMPARE(body.value(QStringLiteral("storeOrderDetail")),
                 QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("qty"), 1}, {QStringLiteral("productPublishInfoId"), 602}}}));
        QTRY_COMPARE_WITH_TIMEOUT(screen->redLayers.size(), 2, 3000);
        env->advance(600);
        QTRY_COMPARE_WITH_TIMEOUT(screen->rightRedFlagButton->text(), QStringLiteral("4"), 3000);
        QVERIFY(screen->redLayers.isEmpty());

        // Without variants the line names the product itself; a record that names no product
        // at all sends nothing.
        QJsonObject plain = product(700, QStringLiteral("99.90"));
        plain.insert(QStringLiteral("productGroupRelList"), QJsonValue::Null);
        auto *other = openProduct(plain);
        QVERIFY(other);
        tap(other->addToCartButton);
        QVERIFY(server->waitForRequests(kAddOrder, 3));
        QCOMPARE(server->last(kAddOrder).json.value(QStringLiteral("storeOrderDetail")),
                 QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("qty"), 1}, {QStringLiteral("productPublishInfoId"), 700}}}));
        plain.insert(QStringLiteral("productPublishInfoId"), QJsonValue::Null);
        auto *nameless = openProduct(plain);
        QVERIFY(nameless);
        env->advance(1500);
        tap(nameless->addToCartButton);
        QCOMPARE(env->tipText(), MallProductRecord::noProductTip());
        QTest::qWait(50);
        QCOMPARE(server->count(kAddOrder), 3);
    }

    // Products with null or wrong-typed fields show what they can; nothing breaks.
    void badProductRecords()
    {
        logIn();
        QJsonObject nulls;
        for (const QString &k : product(1, QString()).keys())
            nulls.insert(k, QJsonValue::Null);
        QJsonObject wrong{{QStringLiteral("name"), QJsonArray{1}},
                          {QStringLiteral("basicPrice"), QJsonObject{}},
                          {QStringLiteral("basicPriceUnitSign"), 5},
                          {QStringLiteral("imgList"), QStringLiteral("not a list")},
                          {QStringLiteral("productGroupRelList"), QJsonArray{5, QStringLiteral("x"), QJsonObject{}}},
                          {QStringLiteral("longDesc"), 12}};
        server->replyOk(kCart, page({}, 0));
        // A name is text as written: markup in it is not carried out (it would show nothing).
        const QJsonObject markup{{QStringLiteral("name"), QStringLiteral("<b></b>")}};
        server->replyOk(kProducts, page({nulls, wrong, QJsonObject{}, markup}));
        auto *list = new VQListOfGoodsController;
        env->push(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->commodityView->numberOfItems(), 4, 3000);
        auto *cell = qobject_cast<VQCommodityCell *>(list->commodityView->cellForItem(0));
        QVERIFY(cell->nameText().isEmpty());
        QVERIFY(cell->featureText().isEmpty());
        const QImage nameless = list->commodityView->cellForItem(2)->grab().toImage();
        QVERIFY(list->commodityView->cellForItem(3)->grab().toImage() != nameless);
        for (const QJsonObject &record : {nulls, wrong}) {
            auto *screen = openProduct(record);
            QVERIFY(screen);
            QCOMPARE(screen->integralLabel->text(), QStringLiteral("可使用0积分"));
        }
    }

    // Ticks and quantities change only the total, exact to the cent.
    void cartTicksQuantitiesAndTotal()
    {
        logIn();
        auto *cart = openCart({cartRow(7, QStringLiteral("1,280"), 3, 4), cartRow(9, QStringLiteral("99.90"), 2)});
        QVERIFY(cart);
        QCOMPARE(server->last(kCart).json.value(QStringLiteral("pageSize")), QJsonValue(20));
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 4,039.80"));
        QVERIFY(cart->quanXuanImageView->isChecked());

        tap(row(cart, 1)->xuanZeImageView);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 3,840"));
        QVERIFY(!cart->quanXuanImageView->isChecked());
        tap(row(cart, 1)->xuanZeImageView); // every row ticked again, one by one
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 4,039.80"));
        QVERIFY(!cart->quanXuanImageView->isChecked());
        tap(cart->quanXuanImageView);
        QVERIFY(cart->quanXuanImageView->isChecked());
        tap(cart->quanXuanImageView);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 0"));
        QVERIFY(!row(cart, 0)->isTicked());
        tap(cart->quanXuanImageView);

        // Plus stops at the stock (4), minus at 1; typed text is held to the same bounds.
        VQShoppingCartCell *first = row(cart, 0);
        const QList<QWidget *> built = {cart->tableView->rowWidget({0, 0}), cart->tableView->rowWidget({0, 1})};
        tap(first->addButton);
        tap(first->addButton);
        QCOMPARE(first->quantityTextView->text(), QStringLiteral("4"));
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 5,319.80"));
        struct Typed { const char *text; const char *shown; };
        for (const Typed &t : {Typed{"-5", "1"}, Typed{"12a", "4"}, Typed{"abc", "4"}, Typed{"2", "2"},
                               Typed{"99999999999999999999", "4"}}) {
            first->quantityTextView->setFocus();
            typeInto(first->quantityTextView, QString::fromUtf8(t.text));
            QTest::keyClick(first->quantityTextView, Qt::Key_Return);
            QCOMPARE(first->quantityTextView->text(), QString::fromUtf8(t.shown));
        }
        for (int i = 0; i < 3; ++i)
            tap(first->reduceButton);
        QCOMPARE(first->quantityTextView->text(), QStringLiteral("1"));
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 1,479.80"));
        // No row was rebuilt for it, and nothing was sent.
        QCOMPARE(cart->tableView->rowWidget({0, 0}), built.at(0));
        QCOMPARE(cart->tableView->rowWidget({0, 1}), built.at(1));
        QCOMPARE(server->count(kUpdateCart), 0);

        // The checkout gets the ticked rows at the quantities shown, one still being typed too,
        // and shows the cart's total of them.
        tap(row(cart, 1)->xuanZeImageView);
        first->quantityTextView->setFocus();
        typeInto(first->quantityTextView, QStringLiteral("3"));
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 1,280")); // not yet edited
        tap(cart->payImmediatelyButton);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 3,840"));
        auto *checkout = waitTop<VQMallConfirmController>();
        QVERIFY(checkout);
        QCOMPARE(checkout->title(), QStringLiteral("确认订单"));
        QCOMPARE(checkout->cartRows.size(), 1);
        QCOMPARE(checkout->cartRows.first().toObject().value(QStringLiteral("id")), QJsonValue(7));
        QCOMPARE(checkout->cartRows.first().toObject().value(QStringLiteral("qty")), QJsonValue(3));
        QCOMPARE(checkout->suoxuanView->findChildren<VQMallOtherView *>().size(), 1);
        QCOMPARE(checkout->totalLabel->text(), QStringLiteral("合计 ¥3,840"));
        QCOMPARE(server->count(kCart), 1); // the checkout reads no cart of its own
    }

    // A quantity typed without Enter counts once the next tap lands elsewhere, held to the stock
    // as Enter holds it, before that tap does its own work: the total then counts both. The
    // same for a tap whose finger moved a little on what it clicks (no scroll took it), and
    // for a screen reader's press or toggle, which is a tap.
    void cartCountsATypedQuantityBeforeTheNextTap_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("total");
        // 625.20 x 1 + 99.90 x 2 + 1,324.50 x 1 = 2,149.50 before; the first row then counts 3.
        QTest::newRow("another row's tick") << "3" << "tick" << "tap" << "3" << "合计: 3,200.10";
        QTest::newRow("plus on another row") << "3" << "plus" << "tap" << "3" << "合计: 3,499.80";
        QTest::newRow("minus on another row") << "3" << "minus" << "tap" << "3" << "合计: 3,300";
        QTest::newRow("past the stock of 5") << "9" << "plus" << "tap" << "5" << "合计: 4,750.20";
        QTest::newRow("plus, the finger moved 9 px across") << "3" << "plus" << "9 px across" << "3" << "合计: 3,499.80";
        QTest::newRow("plus, the finger moved 9 px down") << "3" << "plus" << "9 px down" << "3" << "合计: 3,499.80";
        QTest::newRow("plus pressed by a screen reader") << "3" << "plus" << "reader" << "3" << "合计: 3,499.80";
        QTest::newRow("tick toggled by a screen reader") << "3" << "tick" << "reader" << "3" << "合计: 3,200.10";
    }
    void cartCountsATypedQuantityBeforeTheNextTap()
    {
        QFETCH(QString, typed);
        QFETCH(QString, tapped);
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QFETCH(QString, total);
        logIn();
        auto *cart = openCart({cartRow(7, QStringLiteral("625.20"), 1, 5), cartRow(9, QStringLiteral("99.90"), 2),
                               cartRow(11, QStringLiteral("1,324.50"), 1)});
        QVERIFY(cart);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 2,149.50"));
        QLineEdit *field = row(cart, 0)->quantityTextView;
        tap(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); // the 1 it shows gives way to the new count
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 2,149.50")); // still being typed

        VQShoppingCartCell *other = row(cart, 1);
        QWidget *target = tapped == QLatin1String("tick") ? static_cast<QWidget *>(other->xuanZeImageView)
                          : tapped == QLatin1String("plus") ? other->addButton
                                                            : other->reduceButton;
        if (how == QLatin1String("reader")) {
            QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(target)->actionInterface();
            QVERIFY(actions);
            const QString action = tapped == QLatin1String("tick") ? QAccessibleActionInterface::toggleAction()
                                                                   : QAccessibleActionInterface::pressAction();
            QVERIFY(actions->actionNames().contains(action));
            actions->doAction(action);
        } else if (how != QLatin1String("tap")) {
            const QPoint from = target->rect().center() - QPoint(4, 4);
            const QPoint by = how.endsWith(QLatin1String("across")) ? QPoint(9, 0) : QPoint(0, 9);
            QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(target, from + by / 2);
            QTest::mouseMove(target, from + by);
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, from + by);
        } else {
            tap(target);
        }
        QCOMPARE(field->text(), shown);
        QCOMPARE(cart->totalMoneyLabel->text(), total);
        QVERIFY(!field->hasFocus());
    }

    // The category list below asks for the cart too (its count), and its answer may come after
    // the cart's own, to whichever screen then waits: the cart takes only the answer to its own
    // request, so a late one neither ticks every row again nor undoes a quantity.
    void cartIgnoresAnEarlierScreensList()
    {
        logIn();
        server->replyOk(kProducts, page({product(600, QStringLiteral("10"))}));
        server->failOnce(kCart, Failure::Hold);
        auto *list = new VQListOfGoodsController;
        env->push(list);
        QVERIFY(server->waitForHeld(kCart, 1));
        const QJsonArray rows{cartRow(7, QStringLiteral("10"), 1), cartRow(9, QStringLiteral("0.50"), 1)};
        auto *cart = openCart(rows);
        QVERIFY(cart);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 10.50"));
        tap(row(cart, 0)->xuanZeImageView);
        tap(row(cart, 1)->addButton);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 1"));

        QSignalSpy ended(VQDownloadManager::sharedDownloadManager(), &VQDownloadManager::requestEnded);
        server->releaseOne(kCart, StandInServer::envelope(200, QJsonValue::Null, page(rows)));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 3000);
        QVERIFY(!row(cart, 0)->isTicked());
        QCOMPARE(row(cart, 1)->quantityTextView->text(), QStringLiteral("2"));
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 1"));
    }

    // Deletion names the row by id and removes that row whatever moved meanwhile; leaving saves
    // only the quantities changed.
    // A row deleted by a swipe, by the Delete key or by a screen reader alike.
    void cartDeletionAndLeaving_data() { addDeleteWays(); }
    void cartDeletionAndLeaving()
    {
        QFETCH(DeleteBy, way);
        logIn();
        auto *cart = openCart({cartRow(7, QStringLiteral("1,280"), 3), cartRow(9, QStringLiteral("99.90"), 2),
                               cartRow(11, QStringLiteral("10"), 1)});
        QVERIFY(cart);
        deleteRow(cart->tableView, {0, 1}, way);
        QVERIFY(env->alert());
        QCOMPARE(env->alert()->message(), QStringLiteral("是否删除商品？"));
        env->alert()->tapButton(0); // 返回
        QCOMPARE(cart->dataArray.size(), 3);
        QCOMPARE(server->count(kUpdateCart), 0);

        server->replyOk(kUpdateCart, QJsonValue::Null);
        deleteRow(cart->tableView, {0, 1}, way);
        env->alert()->tapButton(1);
        QVERIFY(server->waitForRequests(kUpdateCart, 1));
        const QJsonObject body = server->last(kUpdateCart).json;
        QCOMPARE(body.value(QStringLiteral("shopCardId")), QJsonValue(9));
        QCOMPARE(body.value(QStringLiteral("qty")), QJsonValue(0));
        QCOMPARE(body.value(QStringLiteral("type")), QJsonValue(2));
        QTRY_COMPARE_WITH_TIMEOUT(cart->dataArray.size(), 2, 3000);
        QCOMPARE(cart->dataArray.at(0).toObject().value(QStringLiteral("id")), QJsonValue(7));
        QCOMPARE(cart->dataArray.at(1).toObject().value(QStringLiteral("id")), QJsonValue(11));
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 3,850"));

        tap(row(cart, 1)->addButton); // id 11: 1 -> 2
        tap(row(cart, 0)->addButton); // id 7: 3 -> 4 -> 3, back to what the server has
        tap(row(cart, 0)->reduceButton);
        tap(cart->leftButton);
        QVERIFY(server->waitForRequests(kUpdateCart, 2));
        QTest::qWait(50);
        QCOMPARE(server->count(kUpdateCart), 2);
        const QJsonObject saved = server->last(kUpdateCart).json;
        QCOMPARE(saved.value(QStringLiteral("shopCardId")), QJsonValue(11));
        QCOMPARE(saved.value(QStringLiteral("qty")), QJsonValue(2));
        QCOMPARE(saved.value(QStringLiteral("type")), QJsonValue(1));
    }

    // Rows with undecodable pictures and null fields, and more than the page asked for: the
    // page is listed and totalled exactly (a row without price or quantity counts 0), the rest
    // is not kept.
    void longCartAndBadRows()
    {
        logIn();
        RawHttpServer pictures;
        pictures.serve(QStringLiteral("/bad.png"), QByteArrayLiteral("not a picture"));
        QJsonArray rows;
        for (int i = 0; i < 200; ++i) {
            QJsonObject r = cartRow(1000 + i, QStringLiteral("1,000.01"), 1);
            r.insert(QStringLiteral("imgList"), QJsonArray{pictures.url(QStringLiteral("/bad.png")), pictures.url(QStringLiteral("/bad.png"))});
            rows.append(r);
            if (i == 18) {
                QJsonObject nulls;
                for (const QString &k : cartRow(0, QString(), 0).keys())
                    nulls.insert(k, QJsonValue::Null);
                rows.append(nulls);
            }
        }
        auto *cart = openCart(rows);
        QVERIFY(cart);
        QCOMPARE(cart->tableView->numberOfRows(0), VQShoppingCartController::kPageSize);
        QCOMPARE(cart->dataArray.size(), 20);
        // The row of nulls, ticked as every row is, has no price or quantity: it counts 0.
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 19,000.19"));
        QVERIFY(row(cart, 19)->nameLabel->text().isEmpty());
        QVERIFY(row(cart, 19)->isTicked());
        QTRY_COMPARE_WITH_TIMEOUT(pictures.count(QStringLiteral("/bad.png")) > 0, true, 3000);
        tap(row(cart, 15)->addButton);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 20,000.20"));
    }

    // A reply that repeats a row's id lists the row once, as it first came: a tick acts on
    // what is shown, and the checkout gets exactly the rows shown ticked. An id of true is no
    // id (it is not row 1).
    void cartRowsRepeatedById()
    {
        logIn();
        QJsonArray rows;
        for (const int id : {1, 2, 3, 2, 4, 1, 5, 3})
            rows.append(cartRow(id, QStringLiteral("10"), 1));
        QJsonObject trueId = cartRow(6, QStringLiteral("100"), 1);
        trueId.insert(QStringLiteral("id"), true);
        rows.append(trueId);
        auto *cart = openCart(rows);
        QVERIFY(cart);
        QList<QJsonValue> shown;
        for (const QJsonValue &v : std::as_const(cart->dataArray))
            shown.append(v.toObject().value(QStringLiteral("id")));
        QCOMPARE(shown, (QList<QJsonValue>{1, 2, 3, 4, 5, true}));
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 150"));
        tap(row(cart, 1)->xuanZeImageView); // id 2
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 140"));
        QList<QJsonValue> ticked;
        for (int i = 0; i < cart->tableView->numberOfRows(0); ++i) {
            if (row(cart, i)->isTicked())
                ticked.append(row(cart, i)->mdic.value(QStringLiteral("id")));
        }
        QCOMPARE(ticked, (QList<QJsonValue>{1, 3, 4, 5, true}));
        tap(cart->payImmediatelyButton);
        auto *checkout = waitTop<VQMallConfirmController>();
        QVERIFY(checkout);
        QList<QJsonValue> ordered;
        for (const QJsonValue &v : std::as_const(checkout->cartRows))
            ordered.append(v.toObject().value(QStringLiteral("id")));
        QCOMPARE(ordered, ticked);
    }

    // A sold-out row (stock 0) holds 0 as the order forms do: it counts nothing, and the
    // checkout names it rather than ordering it.
    void soldOutRow()
    {
        logIn();
        auto *cart = openCart({cartRow(5, QStringLiteral("10"), 1, 0), cartRow(6, QStringLiteral("20"), 1)});
        QVERIFY(cart);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 30"));
        tap(row(cart, 0)->addButton);
        QCOMPARE(row(cart, 0)->quantityTextView->text(), QStringLiteral("0"));
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 20"));
        tap(cart->payImmediatelyButton);
        auto *checkout = waitTop<VQMallConfirmController>();
        QVERIFY(checkout);
        tap(checkout->submitButton);
        QCOMPARE(env->tipText(), QStringLiteral("「商品5」库存不足，无法下单"));
        QTest::qWait(50);
        QCOMPARE(server->count(kAddOrder), 0);
    }

    // Each price on the product page, the grid and the cart row shows as sent; the cart's total
    // of two goes through the money reader, and a refused price leaves it blank.
    void moneyTable_data() { addMoneyRows(); }
    void moneyTable()
    {
        QFETCH(QJsonValue, price);
        QFETCH(QString, sent);
        QFETCH(QString, twice);
        logIn();
        QJsonObject record = product(600, QString());
        record.insert(QStringLiteral("basicPrice"), price);
        auto *screen = openProduct(record);
        QVERIFY(screen);
        QCOMPARE(screen->basicPriceLabel->text(), sent.isEmpty() ? QString() : QStringLiteral("¥%1元").arg(sent));

        server->replyOk(kProducts, page({record}));
        auto *list = new VQListOfGoodsController;
        env->push(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->commodityView->numberOfItems(), 1, 3000);
        auto *cell = qobject_cast<VQCommodityCell *>(list->commodityView->cellForItem(0));
        QCOMPARE(cell->priceText(), sent.isEmpty() ? QString() : QStringLiteral("¥%1元").arg(sent));

        QJsonObject line = cartRow(7, QString(), 2);
        line.insert(QStringLiteral("basicPrice"), price);
        auto *cart = openCart({line, cartRow(9, QStringLiteral("0"), 1)});
        QVERIFY(cart);
        QCOMPARE(row(cart, 0)->totalLabel->text(), sent.isEmpty() ? QString() : QStringLiteral("¥") + sent);
        QCOMPARE(cart->totalMoneyLabel->text(), twice.isEmpty() ? QStringLiteral("合计:") : QStringLiteral("合计: ") + twice);
        // Without the refused row the total is exact again.
        tap(row(cart, 0)->xuanZeImageView);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 0"));
    }

    // A quantity whose total cannot be shown exactly leaves the total blank, never saturated.
    void cartTotalPastTheRangeIsRefused()
    {
        logIn();
        QJsonObject huge = cartRow(7, QStringLiteral("4,999.50"), 0);
        huge.insert(QStringLiteral("qty"), 1e15);
        QJsonObject cent = cartRow(9, QStringLiteral("0.01"), 0);
        cent.insert(QStringLiteral("qty"), 1e15);
        auto *cart = openCart({huge, cent});
        QVERIFY(cart);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计:"));
        tap(row(cart, 0)->xuanZeImageView);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 10,000,000,000,000"));
    }

    void emptyCart()
    {
        logIn();
        auto *cart = openCart({});
        QVERIFY(cart);
        QTest::qWait(50);
        QVERIFY(!cart->tableView->isVisible());
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 0"));
        tap(cart->payImmediatelyButton); // an empty cart still opens the checkout, which says so
        auto *checkout = waitTop<VQMallConfirmController>();
        QVERIFY(checkout);
        QVERIFY(checkout->emptyLabel->isVisible());
        QVERIFY(checkout->cartRows.isEmpty());
    }

    // What a screen reader gets of what the mall draws as pictures or tints: a banner page and
    // a tile's picture take their record's name, a variant is a button checked while chosen,
    // a cart row's tick names its product and says whether it is ticked.
    void readOutAsShown()
    {
        logIn();
        const QString away = refusingBaseUrl();
        const auto activity = [&away](const QString &name) {
            return QJsonObject{{QStringLiteral("activityName"), name}, {QStringLiteral("homeImgURL"), away + QStringLiteral("/a.png")}};
        };
        server->replyOk(kActivities, page({activity(QStringLiteral("春季活动")), activity(QStringLiteral("夏季活动"))}));
        server->replyOk(kProducts, page({product(601, QStringLiteral("2,680"), QJsonArray{away + QStringLiteral("/a.png"), away + QStringLiteral("/b.png")})}));
        server->replyOk(kCart, page({}, 0));
        auto *home = new VQMallHomeViewController;
        env->push(home);
        QTRY_VERIFY_WITH_TIMEOUT(home->bannerScrollView, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(home->commodityView->numberOfItems(), 1, 3000);
        auto *tile = qobject_cast<VQCommodityCell *>(home->commodityView->cellForItem(0));
        QVERIFY(tile && tile->carousel());
        QList<std::pair<QObject *, QString>> expected = {
            {home->bannerScrollView->page(0), QStringLiteral("Button \"春季活动\"")},
            {home->bannerScrollView->page(1), QStringLiteral("Button \"夏季活动\"")},
            {tile->carousel()->imageScrollView()->page(1), QStringLiteral("Graphic \"三亚半日帆船出海体验\"")},
        };

        auto *details = openProduct(product(601, QStringLiteral("2,680")));
        QVERIFY(details);
        expected += {{variantRow(details, 1), QStringLiteral("RadioButton \"4人船 半日\" checked")},
                     {variantRow(details, 2), QStringLiteral("RadioButton \"8人船 半日\" unchecked")}};

        auto *cart = openCart({cartRow(7, QStringLiteral("1,280"), 1), cartRow(9, QStringLiteral("99.90"), 2)});
        QVERIFY(cart);
        tap(row(cart, 1)->xuanZeImageView);
        expected += {{row(cart, 0)->xuanZeImageView, QStringLiteral("CheckBox \"选择商品7\" checked")},
                     {row(cart, 1)->xuanZeImageView, QStringLiteral("CheckBox \"选择商品9\" unchecked")}};
        for (const auto &[object, reading] : std::as_const(expected))
            QCOMPARE(readOut(object), reading);

        // Another variant chosen: the check moves with it.
        server->replyOk(kProducts, page({product(602, QStringLiteral("4,280.50"))}));
        env->nav()->popViewController(false);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), details, 3000);
        tap(variantRow(details, 2));
        QTRY_COMPARE_WITH_TIMEOUT(details->basicPriceLabel->text(), QStringLiteral("¥4,280.50元"), 3000);
        QCOMPARE(readOut(variantRow(details, 1)), QStringLiteral("RadioButton \"4人船 半日\" unchecked"));
        QCOMPARE(readOut(variantRow(details, 2)), QStringLiteral("RadioButton \"8人船 半日\" checked"));
    }
};

QTEST_MAIN(TestMall)
#include "tst_mall.moc"
