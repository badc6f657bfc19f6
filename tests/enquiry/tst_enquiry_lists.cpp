// The hour-card and time-sharing lists against the stand-in server: the cards, their heights
// that follow the long descriptions, empty and malformed catalogues, and buying from a row.
#include "EnquiryKit.h"

#include "HourCardScreens.h"
#include "ProductRecord.h"
#include "TimeSharingScreens.h"
#include "VQBuyConsultationViewController.h"
#include "VQHoueCardCell.h"
#include "VQHourCardViewController.h"
#include "VQScreenRoutes.h"
#include "VQTimeSharingCell.h"
#include "VQTimeSharingViewController.h"
#include "zrAllTools.h"

#include <QPointer>
#include <QTest>

using namespace vqtest;

namespace {
// Drives the hour-card and time-sharing list screens through the fixture's server. Each test
// queues a canned reply for a catalogue path, opens the screen by its route name, waits for the
// request and then inspects the widgets of the pushed controller. ServerFixture supplies server
// and env. initTestCase registers both screen families once, before any test opens a list, and
// init resets the fixture before every test and data row. Row and cell sizes are checked against
// ProductRecord::longDescHeight of the same record, so the expected numbers follow whatever that
// helper measures.
const QString kHourCards = QStringLiteral("hourcard/query_hourcardproduct_list");
// Used both to queue the reply and to look up the recorded request, so it has to equal the path
// the time-sharing screen posts to, or waitForRequests and the tip checks time out.
const QString kShares = QStringLiteral("fractionalownership/query_fractionalownershipproduct_list");
} // namespace

class TestEnquiryLists : public QObject, public ServerFixture
{
    Q_OBJECT

    template<typename T>
    T *openList(const QString &name)
    {
        // qobject_cast yields null when the created object is not a T, and the early return keeps
        // that null away from env->push; callers then fail on QVERIFY(list).
        auto *screen = qobject_cast<T *>(VQScreenRoutes::create(name));
        if (!screen)
            return nullptr;
        // The screen is pushed before it is returned, so callers can wait for its catalogue
        // request and its shown widgets right away.
        env->push(screen);
        return screen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        // Routes must be registered before openList, or VQScreenRoutes::create has nothing to
        // build for these names.
        registerHourCardScreens();
        registerTimeSharingScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    // QtTest calls init before every test function and every data row, so replies queued by one
    // row do not answer the next.
    void init() { resetFixture(); }

    void hourCardsWithTheirDescriptions()
    {
        // The second card gets QJsonValue::Null as its second argument, and the checks below
        // expect that row to show no description and to take only the base height.
        server->replyOk(kHourCards, page(QJsonArray{hourCard(201), hourCard(202, QJsonValue::Null)}));
        auto *list = openList<VQHourCardViewController>(QStringLiteral("VQHourCardViewController"));
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("小时卡"));
        QVERIFY(server->waitForRequests(kHourCards, 1));
        // The whole catalogue is asked for in one request: page 1 with a page size of 200.
        QCOMPARE(server->last(kHourCards).json.value(QStringLiteral("page")), QJsonValue(1));
        QCOMPARE(server->last(kHourCards).json.value(QStringLiteral("pageSize")), QJsonValue(200));
        // The reply arrives asynchronously, so the table's visibility is polled for up to 3000 ms.
        // Table and no-data view are shown as opposites.
        QTRY_VERIFY_WITH_TIMEOUT(list->tableView->isVisible(), 3000);
        QVERIFY(!list->noDataImageView->isVisible());
        QCOMPARE(rowCount(list->tableView), 2);

        // h is measured on the default hourCard(), so it must match the description of record 201.
        // For example, h = 60 gives a row of 146, a label of (kWidth - 40) x 60 and a background
        // of (kWidth - 20) x (kDescriptionTop + 65).
        const int h = ProductRecord::longDescHeight(hourCard());
        // A real height above 40 keeps the h + 86 comparison distinct from the bare 86 of a row
        // without a description.
        QVERIFY(h > 40);
        auto *first = qobject_cast<VQHoueCardCell *>(list->tableView->cellForRow({0, 0}));
        QVERIFY(first);
        QCOMPARE(list->tableView->rowWidget({0, 0})->height(), h + 86);
        QCOMPARE(first->sTitleLabel->text(), QStringLiteral("湾流G450 25小时卡"));
        QCOMPARE(first->timeDurationLabel->text(), QStringLiteral("25"));
        QCOMPARE(first->priceLabel->text(), QStringLiteral("¥1,750,000"));
        QVERIFY(first->indicateLabel->plainText().contains(QStringLiteral("全年通用")));
        // The label's plain text must hold no '<', so any markup in the description is rendered
        // and never shown as text.
        QVERIFY(!first->indicateLabel->plainText().contains(QLatin1Char('<')));
        QCOMPARE(first->indicateLabel->size(), QSize(platform::Window::kWidth - 40, h));
        QCOMPARE(first->superBackgroundView->size(), QSize(platform::Window::kWidth - 20, VQHoueCardCell::kDescriptionTop + h + 5));

        auto *second = qobject_cast<VQHoueCardCell *>(list->tableView->cellForRow({0, 1}));
        // A null description adds nothing, and the row keeps only its base height of 86.
        QCOMPARE(list->tableView->rowWidget({0, 1})->height(), 86);
        QCOMPARE(second->indicateLabel->plainText(), QString());
    }

    void timeSharingWithTheirDescriptions()
    {
        server->replyOk(kShares, page(QJsonArray{timeShare(301), timeShare(302, QJsonValue::Null)}));
        auto *list = openList<VQTimeSharingViewController>(QStringLiteral("VQTimeSharingViewController"));
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("分时共享"));
        QTRY_VERIFY_WITH_TIMEOUT(list->tableView->isVisible(), 3000);
        // Time-sharing rows use a base of 120 and a background of h + 110. With h = 60, the row is
        // 180 and the background 170.
        const int h = ProductRecord::longDescHeight(timeShare());
        auto *first = qobject_cast<VQTimeSharingCell *>(list->tableView->cellForRow({0, 0}));
        QCOMPARE(list->tableView->rowWidget({0, 0})->height(), h + 120);
        QCOMPARE(first->superBackgroundView->height(), h + 110);
        QCOMPARE(first->tNameLabel->text(), QStringLiteral("湾流G550 1/8份额"));
        QCOMPARE(first->priceLabel->text(), QStringLiteral("¥1,280,000/年"));
        QVERIFY(first->buyButton->isVisible());
        QCOMPARE(list->tableView->rowWidget({0, 1})->height(), 120);
    }

    // Whatever the catalogue holds, the list shows what it can and never fails.
    void emptyAndMalformedCatalogues_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("rows");
        // Every row is a success envelope (code 200, null message), so only the shape of result
        // varies and any empty list comes from parsing, not from an error path.
        const auto ok = [](const QJsonValue &result) { return StandInServer::envelope(200, QJsonValue::Null, result); };
        QTest::newRow("empty list") << ok(page(QJsonArray())) << 0;
        QTest::newRow("null list") << ok(QJsonObject{{QStringLiteral("list"), QJsonValue::Null}}) << 0;
        QTest::newRow("list is a text") << ok(QJsonObject{{QStringLiteral("list"), QStringLiteral("none")}}) << 0;
        QTest::newRow("no result") << ok(QJsonValue::Null) << 0;
        // Only the object element becomes a row, and the number 7 and the string "x" are dropped,
        // hence 1. Its null name and wrongly typed count, price and description each show as empty
        // text.
        QTest::newRow("stray entries and wrong types")
            << ok(page(QJsonArray{7, QStringLiteral("x"),
                                  QJsonObject{{QStringLiteral("id"), 9},
                                              {QStringLiteral("name"), QJsonValue::Null},
                                              {QStringLiteral("hourCount"), QJsonObject{{QStringLiteral("a"), 1}}},
                                              {QStringLiteral("basicPrice"), QJsonArray{1}},
                                              {QStringLiteral("longDesc"), 5}}}))
            << 1;
    }
    void emptyAndMalformedCatalogues()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, rows);
        // The row's whole envelope is served as given, which lets result be null or a list of any
        // type.
        server->reply(kHourCards, reply);
        auto *list = openList<VQHourCardViewController>(QStringLiteral("VQHourCardViewController"));
        QVERIFY(server->waitForRequests(kHourCards, 1));
        // With zero rows, the no-data view replaces the table, and the test ends without looking
        // for cells.
        if (rows == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(list->noDataImageView->isVisible(), 3000);
            QVERIFY(!list->tableView->isVisible());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(list->tableView->isVisible(), 3000);
        QCOMPARE(rowCount(list->tableView), rows);
        auto *cell = qobject_cast<VQHoueCardCell *>(list->tableView->cellForRow({0, 0}));
        QCOMPARE(cell->sTitleLabel->text(), QString());
        QCOMPARE(cell->timeDurationLabel->text(), QString());
        QCOMPARE(cell->priceLabel->text(), QString());
        // A longDesc of 5 is not text, so the row gets only the base height of 86.
        QCOMPARE(list->tableView->rowWidget({0, 0})->height(), 86);
    }

    void refusedCatalogueShowsTheNoDataView()
    {
        server->replyError(kShares, 400, QStringLiteral("服务繁忙"));
        auto *list = openList<VQTimeSharingViewController>(QStringLiteral("VQTimeSharingViewController"));
        // The tip shows the server's message unchanged for code 400.
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("服务繁忙"), 3000);
        QVERIFY(list->noDataImageView->isVisible());
        QVERIFY(!list->tableView->isVisible());
    }

    // A refused catalogue, for both lists: the no-data view in every case; 501 ends the session,
    // any other code, 500 included, is a tip.
    void catalogueFailures_data()
    {
        QTest::addColumn<bool>("hourCards");
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("logout");
        // Each of the three cases is added for both lists, giving six rows named by addRow through
        // "%s".
        for (bool hourCards : {true, false}) {
            const char *name = hourCards ? "hour cards" : "time sharing";
            QTest::addRow("%s 500", name) << hourCards << 500 << QJsonValue(QStringLiteral("服务器错误"))
                                          << QStringLiteral("服务器错误") << false;
            // For 501 the server's own message is not shown; a fixed login-expired tip replaces
            // it.
            QTest::addRow("%s 501", name) << hourCards << 501 << QJsonValue(QStringLiteral("登录超时"))
                                          << QStringLiteral("登录失效，请重新登录") << true;
            // Code 300 with a null message falls back to a generic tip.
            QTest::addRow("%s other, no message", name) << hourCards << 300 << QJsonValue(QJsonValue::Null)
                                                        << QStringLiteral("未知错误") << false;
        }
    }
    void catalogueFailures()
    {
        QFETCH(bool, hourCards);
        QFETCH(int, code);
        QFETCH(QJsonValue, message);
        QFETCH(QString, tip);
        QFETCH(bool, logout);
        // Constructed inside the test, so it counts only the logouts this row causes.
        LogoutCounter logouts;
        server->replyError(hourCards ? kHourCards : kShares, code, message);
        // If the logout unwinds the stack and deletes the list, QPointer turns null instead of
        // dangling. The check at the end runs only when no logout happened.
        QPointer<VQBaseViewController> list;
        QWidget *noData = nullptr;
        if (hourCards) {
            auto *l = openList<VQHourCardViewController>(QStringLiteral("VQHourCardViewController"));
            list = l;
            noData = l->noDataImageView;
        } else {
            auto *l = openList<VQTimeSharingViewController>(QStringLiteral("VQTimeSharingViewController"));
            list = l;
            noData = l->noDataImageView;
        }
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(logouts.count, logout ? 1 : 0);
        if (logout) {
            // After a logout the stack returns to env->root(); the no-data view is not checked
            // then.
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), env->root(), 3000);
            return;
        }
        // Without a logout the list stays on top and shows the no-data view.
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(list.data()));
        QVERIFY(noData->isVisible());
    }

    // The buy button opens the enquiry for that row's product, with a copy of its record.
    void buyingOpensTheEnquiry_data()
    {
        QTest::addColumn<bool>("hourCards");
        QTest::newRow("hour card") << true;
        QTest::newRow("time sharing") << false;
    }
    void buyingOpensTheEnquiry()
    {
        QFETCH(bool, hourCards);
        QPushButton *buy = nullptr;
        QJsonArray *rows = nullptr;
        if (hourCards) {
            server->replyOk(kHourCards, page(QJsonArray{hourCard(201), hourCard(202)}));
            auto *list = openList<VQHourCardViewController>(QStringLiteral("VQHourCardViewController"));
            QTRY_VERIFY_WITH_TIMEOUT(list->tableView->isVisible(), 3000);
            // Row 1 is tapped, so the id check (202 or 302) proves the form got that row's product
            // and not the first one.
            buy = qobject_cast<VQHoueCardCell *>(list->tableView->cellForRow({0, 1}))->buyButton;
            // Keeps the controller's own rows so the copy check below can read them after the form
            // is on top.
            rows = &list->dataArray;
        } else {
            server->replyOk(kShares, page(QJsonArray{timeShare(301), timeShare(302)}));
            auto *list = openList<VQTimeSharingViewController>(QStringLiteral("VQTimeSharingViewController"));
            QTRY_VERIFY_WITH_TIMEOUT(list->tableView->isVisible(), 3000);
            buy = qobject_cast<VQTimeSharingCell *>(list->tableView->cellForRow({0, 1}))->buyButton;
            rows = &list->dataArray;
        }
        tap(buy);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQBuyConsultationViewController *>(top(*env)), 3000);
        auto *form = qobject_cast<VQBuyConsultationViewController *>(top(*env));
        QCOMPARE(form->title(), QStringLiteral("购买咨询"));
        // The form's consultation type is 0 for hour cards and 2 for time sharing.
        QCOMPARE(form->consulationType, hourCards ? 0 : 2);
        QCOMPARE(form->dataDic.value(QStringLiteral("id")), QJsonValue(hourCards ? 202 : 302));
        // QJsonObject copies detach on write, so changing the form's record must leave row 1 of
        // the list unchanged if the form holds a copy.
        form->dataDic.insert(QStringLiteral("name"), QStringLiteral("改"));
        QVERIFY(rows->at(1).toObject().value(QStringLiteral("name")).toString() != QStringLiteral("改"));
    }
};

// QTEST_MAIN supplies main and runs every private slot. The moc include is needed because Q_OBJECT
// sits in a .cpp file.
QTEST_MAIN(TestEnquiryLists)
#include "tst_enquiry_lists.moc"
