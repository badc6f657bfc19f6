// The coupon chooser: which row starts ticked, the tick toggle, what confirm and back hand
// the opener, and the row texts by coupon state.
#include "TestEnv.h"

#include "Clock.h"
#include "VQBaseViewController.h"
#include "VQSelectCouponViewController.h"

#include <QJsonArray>
#include <QTest>

using namespace vqtest;

namespace {

// Tests VQSelectCouponViewController pushed over an Opener that serves as its delegate, with the
// chosen id in selectDicId and the records in yuanDataArray set before the push. The tests check
// which row starts ticked and how row taps move or clear the tick. Confirm hands the delegate the
// whole ticked record, or nullopt when none is ticked, while back hands it nothing.
// VQSelectCouponCell row texts and backgrounds are checked against dates taken from
// platform::Clock, so the expiry cases follow today's date.
QString day(int offset)
{
    return platform::Clock::instance().now().date().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

QJsonObject coupon(int id, const QString &name)
{
    // Valid from 10 days before today to 30 days after, with both a fixed amount and a minimum;
    // rowTexts changes single fields from here.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("effDate"), day(-10)},
                       {QStringLiteral("expDate"), day(30)},
                       {QStringLiteral("useState"), 10},
                       {QStringLiteral("discountAmount"), QStringLiteral("5,000")},
                       {QStringLiteral("minUseAmount"), QStringLiteral("100,000")},
                       {QStringLiteral("unitCode"), QStringLiteral("¥")},
                       {QStringLiteral("discountRate"), QJsonValue::Null}};
}

QJsonArray threeCoupons()
{
    return {coupon(11, QStringLiteral("新客券")), coupon(12, QStringLiteral("包机券")), coupon(13, QStringLiteral("会员券"))};
}

// The screen under the chooser: it records every answer.
class Opener final : public VQBaseViewController, public VQSelectCouponViewControllerDelegate
{
public:
    // Holds one entry per delegate call; nullopt means no coupon was chosen.
    QList<std::optional<QJsonObject>> answers;
    void didSelectedCouponWithCouponId(const std::optional<QJsonObject> &c) override { answers.append(c); }
};

} // namespace

class TestCouponChooser : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Owned by the environment once pushed; the test keeps only a pointer to read its answers.
    Opener *opener = nullptr;

    // The opener is pushed first, so when the chooser closes it returns to the opener.
    VQSelectCouponViewController *open(const QJsonValue &selectDicId, const QJsonArray &records = threeCoupons())
    {
        opener = new Opener;
        env->push(opener);
        auto *chooser = new VQSelectCouponViewController;
        chooser->setTitle(QStringLiteral("选择优惠券"));
        chooser->setDelegate(opener);
        chooser->selectDicId = selectDicId;
        chooser->yuanDataArray = records;
        env->push(chooser);
        return chooser;
    }

    static VQSelectCouponCell *row(VQSelectCouponViewController *c, int i)
    {
        return qobject_cast<VQSelectCouponCell *>(c->tableView->cellForRow({0, i}));
    }

    // Reads the tick of every row from the cell's highlighted state, in row order.
    static QList<bool> ticks(VQSelectCouponViewController *c)
    {
        QList<bool> out;
        for (int i = 0; i < c->tableView->numberOfRows(0); ++i)
            out.append(row(c, i)->isHighlighted());
        return out;
    }

    void tapRow(VQSelectCouponViewController *c, int i)
    {
        tap(row(c, i)->cellButton);
        // Flushes deletions the tap may have scheduled before the next row is fetched.
        flushDeletes();
    }

private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void init() { env->reset(); }
    void cleanupTestCase() { env.reset(); }

    void startingTick_data()
    {
        QTest::addColumn<QJsonValue>("selectDicId");
        QTest::addColumn<int>("ticked");
        QTest::newRow("nothing chosen") << QJsonValue() << -1;
        // An id matching no row ticks nothing, and confirm then answers nullopt.
        QTest::newRow("id of no row") << QJsonValue(99) << -1;
        QTest::newRow("row 2") << QJsonValue(12) << 1;
        // The id given as text "13" still matches the record whose numeric id is 13.
        QTest::newRow("id as text") << QJsonValue(QStringLiteral("13")) << 2;
    }
    void startingTick()
    {
        QFETCH(QJsonValue, selectDicId);
        QFETCH(int, ticked);
        auto *c = open(selectDicId);
        QCOMPARE(c->tableView->numberOfRows(0), 3);
        // Every row is 90 high.
        QCOMPARE(c->tableView->rowWidget({0, 0})->height(), 90);
        QList<bool> expected{false, false, false};
        if (ticked >= 0)
            expected[ticked] = true;
        QCOMPARE(ticks(c), expected);
        tap(c->enterButton);
        QCOMPARE(opener->answers.size(), 1);
        if (ticked < 0)
            QVERIFY(!opener->answers.first().has_value());
        else
            QCOMPARE(*opener->answers.first(), threeCoupons().at(ticked).toObject());
        QTRY_COMPARE(top(*env), static_cast<platform::ViewController *>(opener));
    }

    void untickingTheChosenRowReturnsNone()
    {
        auto *c = open(12);
        // Tapping the row that starts ticked clears it, leaving no row ticked.
        tapRow(c, 1);
        QCOMPARE(ticks(c), (QList<bool>{false, false, false}));
        tap(c->enterButton);
        QCOMPARE(opener->answers.size(), 1);
        QVERIFY(!opener->answers.first().has_value());
    }

    void onlyTheLastTappedRowIsTickedAndItsWholeRecordReturns()
    {
        auto *c = open(QJsonValue());
        tapRow(c, 0);
        tapRow(c, 2);
        QCOMPARE(ticks(c), (QList<bool>{false, false, true}));
        // A tap through the table itself does not tick.
        c->tableView->selectRow({0, 1});
        QCOMPARE(ticks(c), (QList<bool>{false, false, true}));
        tap(c->enterButton);
        QCOMPARE(*opener->answers.first(), threeCoupons().at(2).toObject());
    }

    void backTellsNothing()
    {
        auto *c = open(11);
        tapRow(c, 2);
        // Back after a new tick closes the chooser without calling the delegate.
        tap(c->leftButton);
        QTRY_COMPARE(top(*env), static_cast<platform::ViewController *>(opener));
        QVERIFY(opener->answers.isEmpty());
    }

    void usedCouponCanStillBeTicked()
    {
        QJsonObject used = coupon(21, QStringLiteral("已用券"));
        // useState 20 shows the row as used, with the _b background, yet it can still be ticked
        // and returned.
        used.insert(QStringLiteral("useState"), 20);
        auto *c = open(QJsonValue(), QJsonArray{used});
        VQSelectCouponCell *r = row(c, 0);
        QCOMPARE(r->tTimeLabel->text(), QStringLiteral("%1至%2有效(已使用)").arg(day(-10), day(30)));
        // The whole period, its state included, fits the chooser's narrower card.
        QVERIFY(r->tTimeLabel->fontMetrics().horizontalAdvance(r->tTimeLabel->text()) <= r->tTimeLabel->width());
        QCOMPARE(r->cellBackImage->property("imageName").toString(), QStringLiteral("couponCellBackground_b"));
        tapRow(c, 0);
        tap(c->enterButton);
        QCOMPARE(*opener->answers.first(), used);
    }

    void rowTexts_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("image");
        // A coupon without effDate shows only its end day, and one that ends today is not yet
        // expired.
        QJsonObject lastDay = coupon(1, QStringLiteral("a"));
        lastDay.insert(QStringLiteral("expDate"), day(0));
        lastDay.remove(QStringLiteral("effDate"));
        QTest::newRow("expires today") << lastDay << QStringLiteral("至%1有效").arg(day(0)) << QStringLiteral("¥5,000")
                                       << QStringLiteral("满¥100,000使用 最高抵扣¥5,000")
                                       << QStringLiteral("couponCellBackground");
        QJsonObject yesterday = coupon(2, QStringLiteral("b"));
        // Ending yesterday marks the coupon 已失效 and switches to the _b background.
        yesterday.insert(QStringLiteral("expDate"), day(-1));
        QTest::newRow("expired yesterday") << yesterday << QStringLiteral("%1至%2有效(已失效)").arg(day(-10), day(-1))
                                           << QStringLiteral("¥5,000") << QStringLiteral("满¥100,000使用 最高抵扣¥5,000")
                                           << QStringLiteral("couponCellBackground_b");
        QJsonObject rate = coupon(3, QStringLiteral("c"));
        // With a rate and no amount, the price shows the rate and the content loses its 最高抵扣 part.
        rate.insert(QStringLiteral("discountRate"), QStringLiteral("8折"));
        rate.insert(QStringLiteral("discountAmount"), QJsonValue::Null);
        QTest::newRow("rate and minimum") << rate << QStringLiteral("%1至%2有效").arg(day(-10), day(30))
                                          << QStringLiteral("8折") << QStringLiteral("满¥100,000使用")
                                          << QStringLiteral("couponCellBackground");
        QJsonObject amount = coupon(4, QStringLiteral("d"));
        // Without a minimum, the content shows only the cap.
        amount.remove(QStringLiteral("minUseAmount"));
        QTest::newRow("amount only") << amount << QStringLiteral("%1至%2有效").arg(day(-10), day(30))
                                     << QStringLiteral("¥5,000") << QStringLiteral("最高抵扣¥5,000")
                                     << QStringLiteral("couponCellBackground");
    }
    void rowTexts()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, time);
        QFETCH(QString, price);
        QFETCH(QString, content);
        QFETCH(QString, image);
        // The cell is built alone, with no chooser or table around it.
        VQSelectCouponCell c;
        c.initViewWith(record);
        QCOMPARE(c.tTimeLabel->text(), time);
        QCOMPARE(c.tPriceLabel->text(), price);
        QCOMPARE(c.tContentLabel->text(), content);
        QCOMPARE(c.cellBackImage->property("imageName").toString(), image);
    }
};

QTEST_MAIN(TestCouponChooser)
#include "tst_couponchooser.moc"
