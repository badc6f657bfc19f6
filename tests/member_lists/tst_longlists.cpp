// Member lists handed a reply of 100,000 records: the page of 200 they asked for is kept, the
// first rows show as soon as the reply is handled, only the rows near the screen have widgets,
// and the last record kept can be scrolled to. (Coupons and points: tests/bounds.)
#include "ListsKit.h"

#include "VQPersonalCareLegsCell.h"
#include "VQPersonalCareLegsViewController.h"
#include "VQPersonalMessageCell.h"
#include "VQPersonalMessageViewController.h"

#include <QTest>
#include <functional>

using namespace vqtest;

namespace {

constexpr int kRecords = 100000;
constexpr int kPage = 200; // asked for, and kept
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
        for (const char *name : {"followed legs", "messages"})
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
        QTRY_COMPARE_WITH_TIMEOUT(rows(table), kPage, 30000);

        // No further turn of the event loop: the reply's handling built the first rows.
        const QList<platform::IndexPath> built = table->indexPathsForBuiltRows();
        QVERIFY(!built.isEmpty());
        QCOMPARE(built.first().row, 0);
        QVERIFY2(built.size() <= kMaxBuilt, qPrintable(QString::number(built.size())));
        QVERIFY(table->isVisible());
        QCOMPARE(c.shown(table->cellForRow({0, 0})), expected(name, 0));
        QVERIFY(c.cellsUnder(table) <= kMaxBuilt);

        // The end of the list, and the way there, take no more widgets.
        QCOMPARE(c.shown(table->cellForRow({0, kPage - 1})), expected(name, kPage - 1));
        QCOMPARE(c.shown(table->cellForRow({0, kPage / 2})), expected(name, kPage / 2));
        flushDeletes();
        QVERIFY2(c.cellsUnder(table) <= kMaxBuilt, qPrintable(QString::number(c.cellsUnder(table))));
        QVERIFY(table->indexPathsForBuiltRows().size() <= kMaxBuilt);
    }
};

QTEST_MAIN(TestLongLists)
#include "tst_longlists.moc"
