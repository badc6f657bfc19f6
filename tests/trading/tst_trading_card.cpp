// The compact aircraft card: its facts with null fields, its pictures and carousel, and its
// compare button, which adds to the stored comparison list under the list's rules.
#include "TradingKit.h"

#include "PlaneContrastList.h"
#include "TradingScreens.h"
#include "VQHourCardDelegate.h"
#include "VQPlaneTradingCell.h"
#include "VQProductHeaders.h"
#include "Window.h"

#include <QTest>

using namespace vqtest;

namespace {

class Listener final : public QObject, public VQHourCardDelegate
{
public:
    void showPlaneContrastAlertView() override { ++asked; }
    void didTapBuyButtonWithIndexPath(const platform::IndexPath &ip) override { bought = ip.row; }
    int asked = 0;
    int bought = -1;
};

// An aircraft-deal order's record: the order's own id, the aircraft under productPublishInfoId.
QJsonObject order(qint64 orderId, const QJsonValue &aircraft)
{
    QJsonObject r = deal(orderId);
    r.insert(QStringLiteral("productPublishInfoId"), aircraft);
    return r;
}

QList<qint64> storedIds()
{
    QList<qint64> ids;
    for (const QJsonValue &e : PlaneContrast::stored())
        ids.append(PlaneContrast::idOf(e.toArray()).value_or(-1));
    return ids;
}

} // namespace

class TestTradingCard : public QObject, public ServerFixture
{
    Q_OBJECT

    VQPlaneTradingCell *make(const QJsonObject &record)
    {
        auto *screen = new platform::ViewController;
        env->push(screen);
        auto *card = qobject_cast<VQPlaneTradingCell *>(
            VQProductHeaders::create(1, record, VQProductHeaders::height(1, record), screen));
        if (card)
            card->show();
        return card;
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerTradingScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init() { resetFixture(); }

    void factsWithNulls()
    {
        QJsonObject r = deal(5);
        r.insert(QStringLiteral("regNum"), QJsonValue::Null);
        r.remove(QStringLiteral("takeOffDestCount"));
        r.insert(QStringLiteral("flightHours"), 3200);
        r.insert(QStringLiteral("imgList"), QJsonValue::Null);
        VQPlaneTradingCell *card = make(r);
        QVERIFY(card);
        const int W = platform::Window::kWidth;
        QCOMPARE(card->size(), QSize(W, (W - 20) * 31 / 40 + 75));
        QCOMPARE(card->tImageView->size(), QSize(W - 20, (W - 20) * 31 / 40));
        QVERIFY(!card->buyButton->isVisible());
        QCOMPARE(card->planeTypeLabel->text(), QStringLiteral("机型: 湾流G450"));
        QCOMPARE(card->productTimeLabel->text(), QStringLiteral("出厂日期: 2012-06"));
        QCOMPARE(card->registerNumberLabel->text(), QStringLiteral("注册号: "));
        QCOMPARE(card->xulieNumberLabel->text(), QStringLiteral("序列号: 4231"));
        QCOMPARE(card->flyTimeLabel->text(), QStringLiteral("飞行时间: 3200"));
        QCOMPARE(card->qijiangcishuLabel->text(), QStringLiteral("起降次数: "));
        QVERIFY(!card->carousel()->imagePageControl());
        QVERIFY(!card->tImageView->pixmap().isNull()); // the placeholder
    }

    // Two pictures: two dots; after 10 s the second, after 20 s the first; a swipe moves the dots.
    void carousel()
    {
        VQPlaneTradingCell *card = make(deal(5, QStringLiteral("B-1"),
                                             {QStringLiteral("http://127.0.0.1:9/a.png"), QStringLiteral("http://127.0.0.1:9/b.png")}));
        platform::PageControl *dots = card->carousel()->imagePageControl();
        QVERIFY(dots);
        QCOMPARE(dots->numberOfPages(), 2);
        env->advance(10000);
        QCOMPARE(dots->currentPage(), 1);
        env->advance(10000);
        QCOMPARE(dots->currentPage(), 0);
        card->carousel()->scrollViewDidEndDecelerating(1);
        QCOMPARE(dots->currentPage(), 1);
        const int running = env->clock().pendingTimers();
        card->initCell(); // refilled: still one timer
        QCOMPARE(env->clock().pendingTimers(), running);
        delete card;
        QCOMPARE(env->clock().pendingTimers(), running - 1);
    }

    // The compare button reads the stored list and adds under its rules: each aircraft once,
    // four at most; the second aircraft asks the delegate instead of showing the message.
    void compareRule()
    {
        Listener listener;
        const QString added = QStringLiteral("添加成功，可继续添加对比飞机");
        VQPlaneTradingCell *first = make(order(901, 1));
        tap(first->contrastButton);
        QVERIFY(env->alert());
        QCOMPARE(env->alert()->message(), added);
        env->alert()->tapButton(0);
        QCOMPARE(storedIds(), QList<qint64>{1});

        tap(first->contrastButton); // the same aircraft again
        QCOMPARE(env->tipText(), QStringLiteral("该飞机已在对比列表中"));
        QCOMPARE(storedIds(), QList<qint64>{1});

        VQPlaneTradingCell *second = make(order(902, 2));
        second->setDelegate(&listener);
        tap(second->contrastButton);
        QCOMPARE(listener.asked, 1);
        QVERIFY(!env->alert());
        QCOMPARE(storedIds(), (QList<qint64>{1, 2}));

        for (qint64 aircraft : {3, 4}) {
            tap(make(order(900 + aircraft, aircraft))->contrastButton);
            QCOMPARE(env->alert()->message(), added);
            env->alert()->tapButton(0);
        }
        QCOMPARE(storedIds(), (QList<qint64>{1, 2, 3, 4}));

        tap(make(order(905, 5))->contrastButton);
        QCOMPARE(env->tipText(), QStringLiteral("最多可添加4飞机"));
        QVERIFY(!env->alert());
        QCOMPARE(storedIds(), (QList<qint64>{1, 2, 3, 4}));
    }

    // An order that names no aircraft has nothing to compare: the button does not show, and
    // the order's own id never reaches the list (an order 3 beside an aircraft 3 stays apart).
    void orderWithoutAircraft_data()
    {
        QTest::addColumn<QJsonValue>("aircraft");
        QTest::addColumn<bool>("comparable");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("text") << QJsonValue(QStringLiteral("G450")) << false;
        QTest::newRow("fraction") << QJsonValue(2.5) << false;
        QTest::newRow("list") << QJsonValue(QJsonArray{7}) << false;
        QTest::newRow("aircraft 7") << QJsonValue(7) << true;
    }
    void orderWithoutAircraft()
    {
        QFETCH(QJsonValue, aircraft);
        QFETCH(bool, comparable);
        QJsonObject record = deal(3);
        if (!aircraft.isUndefined())
            record.insert(QStringLiteral("productPublishInfoId"), aircraft);
        VQPlaneTradingCell *card = make(record);
        QCOMPARE(card->contrastButton->isVisible(), comparable);
        card->tapContrastButton(); // even when called with no button to tap
        QCOMPARE(storedIds(), comparable ? QList<qint64>{7} : QList<qint64>{});
        QCOMPARE(env->alert() != nullptr, comparable);
    }

    void buyReportsItsRow()
    {
        Listener listener;
        VQPlaneTradingCell *card = make(order(901, 1));
        card->setDelegate(&listener);
        card->indexPath = {0, 4};
        card->buyButton->show();
        tap(card->buyButton);
        QCOMPARE(listener.bought, 4);
    }
};

QTEST_MAIN(TestTradingCard)
#include "tst_trading_card.moc"
