// Member lists handed a reply of 100,000 records: the first rows show as soon as the reply is
// handled, only the rows near the screen have widgets, and the last record can be scrolled to.
#include "ListsKit.h"

#include "VQCouponListCell.h"
#include "VQCouponListViewController.h"
#include "VQIntegralCell.h"
#include "VQIntegralViewController.h"
#include "VQPersonalCareLegsCell.h"
#include "VQPersonalCareLegsViewController.h"
#include "VQPersonalMessageCell.h"
#include "VQPersonalMessageViewController.h"

#include <QTest>
#include <functional>

using namespace vqtest;

namespace {

constexpr int kRecords = 100000;
// Rows with widgets at any time: a screenful and a margin, whatever the list's length.
constexpr int kMaxBuilt = 60;

struct Case
{
    QString path;
    std::function<QJsonObject(int)> record;
    std::function<platform::ViewController *()> open;
    std::function<QString(QWidget *)> shown; // the record's text in its cell
    std::function<int(QWidget *)> cellsUnder;
};

template<typename T>
int countOf(QWidget *root)
{
    return int(root->findChildren<T *>().size());
}

Case caseFor(const QString &name)
{
    if (name == QLatin1String("coupons"))
        return {QStringLiteral("member/query_coupon_list"),
                [](int i) {
                    return QJsonObject{{QStringLiteral("name"), QStringLiteral("优惠券%1").arg(i)},
                                       {QStringLiteral("useState"), 10},
                                       {QStringLiteral("discountAmount"), QStringLiteral("100")}};
                },
                []() -> platform::ViewController * { return new VQCouponListViewController; },
                [](QWidget *c) { return qobject_cast<VQCouponListCell *>(c)->tNameLabel->text(); },
                countOf<VQCouponListCell>};
    if (name == QLatin1String("points"))
        return {QStringLiteral("member/query_integral_list"),
                [](int i) { return QJsonObject{{QStringLiteral("remark"), QStringLiteral("订单奖励%1").arg(i)}}; },
                []() -> platform::ViewController * { return new VQIntegralViewController; },
                [](QWidget *c) { return qobject_cast<VQIntegralCell *>(c)->tNameLabel->text(); },
                countOf<VQIntegralCell>};
    if (name == QLatin1String("followed legs"))
        return {QStringLiteral("member/query_careLegs_list"),
                [](int i) {
                    return QJsonObject{{QStringLiteral("id"), i},
                                       {QStringLiteral("takeOffCity"), QStringLiteral("北京%1").arg(i)},
                                       {QStringLiteral("destCity"), QStringLiteral("三亚")}};
                },
                []() -> platform::ViewController * { return new VQPersonalCareLegsViewController; },
                [](QWidget *c) { return qobject_cast<VQPersonalCareLegsCell *>(c)->contentLabel->text().section(u'－', 0, 0); },
                countOf<VQPersonalCareLegsCell>};
    return {QStringLiteral("member/query_message"),
            [](int i) {
                return QJsonObject{{QStringLiteral("publishDate"), QStringLiteral("2026-10-01")},
                                   {QStringLiteral("content"), QStringLiteral("第%1条消息").arg(i).repeated(i % 4 + 1)}};
            },
            []() -> platform::ViewController * { return new VQPersonalMessageViewController; },
            [](QWidget *c) {
                const QString text = qobject_cast<VQPersonalMessageCell *>(c)->contentLabel->text();
                return text.left(text.indexOf(u'息') + 1);
            },
            countOf<VQPersonalMessageCell>};
}

QString expected(const QString &name, int i)
{
    if (name == QLatin1String("coupons"))
        return QStringLiteral("优惠券%1").arg(i);
    if (name == QLatin1String("points"))
        return QStringLiteral("订单奖励%1").arg(i);
    if (name == QLatin1String("followed legs"))
        return QStringLiteral("北京%1").arg(i);
    return QStringLiteral("第%1条消息").arg(i);
}

} // namespace

class TestLongLists : public QObject, public ServerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        logIn();
    }

    void aHundredThousandRecords_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"coupons", "points", "followed legs", "messages"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void aHundredThousandRecords()
    {
        QFETCH(QString, name);
        const Case c = caseFor(name);
        QJsonArray list;
        for (int i = 0; i < kRecords; ++i)
            list.append(c.record(i));
        server->replyOk(c.path, page(list, kRecords));

        platform::ViewController *screen = c.open();
        env->push(screen);
        auto *table = screen->findChild<platform::TableView *>();
        QVERIFY(table);
        QTRY_COMPARE_WITH_TIMEOUT(rows(table), kRecords, 30000);

        // No further turn of the event loop: the reply's handling built the first rows.
        const QList<platform::IndexPath> built = table->indexPathsForBuiltRows();
        QVERIFY(!built.isEmpty());
        QCOMPARE(built.first().row, 0);
        QVERIFY2(built.size() <= kMaxBuilt, qPrintable(QString::number(built.size())));
        QVERIFY(table->isVisible());
        QCOMPARE(c.shown(table->cellForRow({0, 0})), expected(name, 0));
        QVERIFY(c.cellsUnder(table) <= kMaxBuilt);

        // The end of the list, and the way there, take no more widgets.
        QCOMPARE(c.shown(table->cellForRow({0, kRecords - 1})), expected(name, kRecords - 1));
        QCOMPARE(c.shown(table->cellForRow({0, kRecords / 2})), expected(name, kRecords / 2));
        flushDeletes();
        QVERIFY2(c.cellsUnder(table) <= kMaxBuilt, qPrintable(QString::number(c.cellsUnder(table))));
        QVERIFY(table->indexPathsForBuiltRows().size() <= kMaxBuilt);
    }
};

QTEST_MAIN(TestLongLists)
#include "tst_longlists.moc"
