// The pickers of the charter request: airport search, the month calendar with the time wheel,
// and the legs of earlier orders, each driven as a member would against the stand-in server.
#include "CharterKit.h"

#include "Clock.h"
#include "JsonText.h"
#include "PickerHands.h"
#include "TextRow.h"
#include "VQPeopleNumPickerView.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQDownloadManager.h"
#include "VQSelectAirportViewController.h"
#include "VQSelectedDateViewController.h"
#include "Window.h"
#include "zrPersonalInfomation.h"

#include <QListWidget>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace vqtest;

namespace {

class AirportTaker final : public QObject, public VQSelectAirportDelegate
{
public:
    void didSelectAirportWith(const QJsonObject &a) override { chosen.append(a); }
    QList<QJsonObject> chosen;
};

class DateTaker final : public QObject, public VQSelectedDateDelegate
{
public:
    void didSelectedDateWith(const QString &d) override { answers.append(d); }
    QStringList answers;
};

class PeopleTaker final : public QObject, public VQPeopleNumPickerDelegate
{
public:
    void didSelectedPeopleNumWith(const QString &text) override { answers.append(text); }
    QStringList answers;
};

enum class Hand { Wheel, Drag, Fling, Tap };

class LegsTaker final : public QObject, public VQCharterHistoryLegsViewControllerDelegate
{
public:
    void didAddLegsWithArray(const QJsonValue &details) override { chosen.append(details); }
    QList<QJsonValue> chosen;
};

// Makes the given row of one wheel column chosen by scrolling it into view and clicking its
// centre. The row index is the value itself: rows 14 and 5 give the time 14:05 in withoutADefault.
void turnWheel(platform::PickerView *wheel, int row, int component)
{
    QListWidget *list = wheel->column(component);
    // A failing QVERIFY here returns from this helper only. The calling test is already marked
    // failed but carries on.
    QVERIFY(list && list->item(row));
    list->scrollToItem(list->item(row));
    // The centre comes from the item's rectangle in viewport coordinates. Scrolling first keeps
    // that point inside the visible viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}

// Collects the shown text of every row in section 0. If any row is not a TextRow, or is read out
// differently from what it shows, it returns a single message naming that row instead. A QCOMPARE
// against the expected texts then fails and prints the message.
QStringList rowTexts(const platform::TableView *table)
{
    QStringList texts;
    for (int r = 0; r < rowsIn(table); ++r) {
        // qobject_cast gives null for a cell of another type, which the next check treats as a
        // failure.
        const auto *cell = qobject_cast<platform::TextRow *>(table->cellForRow({0, r}));
        // A screen reader reads what the row shows, also on a row reused for another airport.
        if (!cell || cell->accessibleName() != cell->text())
            return {QStringLiteral("row %1 is read out otherwise than shown").arg(r)};
        texts.append(cell->text());
    }
    return texts;
}

} // namespace

// The taker members live as long as the test object, so they outlast every view that points at
// them as its delegate. init empties them before each test function and each data row.
class TestCharterPickers : public QObject, public ServerFixture
{
    Q_OBJECT

    AirportTaker airportTaker;
    DateTaker dateTaker;
    LegsTaker legsTaker;
    PeopleTaker peopleTaker;

    // The search is presented over the root. Pending events are run before returning, so the first
    // airport test can check that the text field already has focus before anything is typed.
    VQSelectAirportViewController *openSearch()
    {
        auto *search = new VQSelectAirportViewController;
        search->setDelegate(&airportTaker);
        env->root()->presentViewController(search, true);
        QCoreApplication::processEvents();
        return search;
    }

    // A nullopt default means the picker gets no default date. withTime false hides the time
    // wheel, as monthButtonsAndDaysBeforeToday checks. All fields are set before the picker is
    // pushed.
    VQSelectedDateViewController *openDates(const std::optional<QString> &defaultDate, bool withTime = true)
    {
        auto *picker = new VQSelectedDateViewController;
        picker->setTitle(QStringLiteral("选择出发时间"));
        picker->showTimeView = withTime;
        picker->setDelegate(&dateTaker);
        picker->defaultDateString = defaultDate;
        env->push(picker);
        return picker;
    }

    // Read from platform::Clock, which is also what every expected date string in these tests is
    // built from.
    QDate today() const { return platform::Clock::instance().now().date(); }

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        // Besides resetting the fixture, every taker is emptied so that answers from an earlier
        // test cannot be counted again.
        resetFixture();
        airportTaker.chosen.clear();
        dateTaker.answers.clear();
        legsTaker.chosen.clear();
        peopleTaker.answers.clear();
    }

    // --- airport search ---

    // Two searches are on their way at once; whichever answer comes last, only the rows of the
    // latest keyword show. The held replies are let go in the order each row names, and each
    // is known to be handled (the client says its request ended) before the rows are read.
    void typingSearchesAndOnlyTheLatestKeywordShows_data()
    {
        QTest::addColumn<bool>("latestFirst");
        QTest::newRow("older answer first") << false;
        QTest::newRow("latest answer first") << true;
    }
    void typingSearchesAndOnlyTheLatestKeywordShows()
    {
        QFETCH(bool, latestFirst);
        // Airport requests are held unanswered until a release call lets each one go.
        server->fail(kAirports, Failure::Hold);
        auto *search = openSearch();
        QVERIFY(search->textField->hasFocus());
        VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        // The spy is made before any typing, so it sees the end of both searches.
        QSignalSpy ended(client, &VQDownloadManager::requestEnded);
        QTest::keyClicks(search->textField, QStringLiteral("s"));
        // Two separate single-character clicks give two searches: "s", then "sy".
        QTest::keyClicks(search->textField, QStringLiteral("y"));
        QVERIFY(server->waitForHeld(kAirports, 2));
        // The two searches are taken to be the client's last two request IDs. handled() counts
        // only their ends, ignoring any other request.
        const QSet<quint64> searches{client->lastRequestId() - 1, client->lastRequestId()};
        // Sent side by side, they may reach the server in either order.
        QJsonObject older;
        // The "s" request is found by its keyword, because arrival order is not fixed. If none is
        // found, older stays empty and the next comparison fails.
        for (const RecordedRequest &r : server->requests(kAirports)) {
            if (r.json.value(QStringLiteral("keyword")) == QStringLiteral("s"))
                older = r.json;
        }
        // The search body holds the keyword as typed, page 1 and pageSize 1000.
        QCOMPARE(older, (QJsonObject{{QStringLiteral("keyword"), QStringLiteral("s")},
                                     {QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 1000}}));
        // seacherString already holds the latest text before either answer has arrived.
        QCOMPARE(search->seacherString, QStringLiteral("sy"));

        const QJsonObject olderReply = StandInServer::envelope(
            200, QJsonValue::Null, page(QJsonArray{airport(5, QStringLiteral("广州白云国际机场"), QStringLiteral("广州"))}));
        const QJsonObject latestReply = StandInServer::envelope(
            200, QJsonValue::Null, page(QJsonArray{airport(9, QStringLiteral("三亚凤凰国际机场"), QStringLiteral("三亚"))}));
        // Polls the whole spy for up to 3000 ms and succeeds once at least n of the two search IDs
        // have ended. For example, handled(2) waits for both.
        const auto handled = [&](int n) {
            return QTest::qWaitFor([&] {
                int count = 0;
                for (const QList<QVariant> &args : ended)
                    count += searches.contains(args.at(0).value<quint64>()) ? 1 : 0;
                return count >= n;
            }, 3000);
        };
        const QString keyword = QStringLiteral("keyword");
        // When the latest reply comes first, its row shows at once. The older reply released after
        // it must not replace that row.
        if (latestFirst) {
            QVERIFY(server->releaseWhere(kAirports, keyword, QStringLiteral("sy"), latestReply));
            QVERIFY(handled(1));
            // Each row shows city, name and country joined by commas.
            QCOMPARE(rowTexts(search->tableView), QStringList{QStringLiteral("三亚,三亚凤凰国际机场,中国")});
            QVERIFY(server->releaseWhere(kAirports, keyword, QStringLiteral("s"), olderReply));
        } else {
            QVERIFY(server->releaseWhere(kAirports, keyword, QStringLiteral("s"), olderReply));
            QVERIFY(handled(1));
            QCOMPARE(rowsIn(search->tableView), 0); // an answer to an older keyword is dropped
            QVERIFY(server->releaseWhere(kAirports, keyword, QStringLiteral("sy"), latestReply));
        }
        // Only once both requests have ended is the final row list read, so a late older answer
        // would already have shown here.
        QVERIFY(handled(2));
        QCOMPARE(rowTexts(search->tableView), QStringList{QStringLiteral("三亚,三亚凤凰国际机场,中国")});
    }

    void clearingTheFieldDropsALateReply()
    {
        server->fail(kAirports, Failure::Hold);
        auto *search = openSearch();
        VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        QSignalSpy ended(client, &VQDownloadManager::requestEnded);
        typeInto(search->textField, QStringLiteral("京"));
        QVERIFY(server->waitForHeld(kAirports, 1));
        // sent is the ID of the single held search.
        const quint64 sent = client->lastRequestId();
        search->textField->clear(); // the field's clear button
        // Clearing the field empties seacherString without sending a new search; the count check
        // at the end confirms only one request went out.
        QCOMPARE(search->seacherString, QString());
        server->releaseOne(kAirports, StandInServer::envelope(200, QJsonValue::Null,
                                                              page(QJsonArray{airport(1, QStringLiteral("北京首都国际机场"),
                                                                                      QStringLiteral("北京"))})));
        // Waiting for that request's end makes sure the reply was handled. Otherwise zero rows
        // could pass only because the reply had not arrived yet.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(ended.begin(), ended.end(),
                                             [sent](const QList<QVariant> &a) { return a.at(0).value<quint64>() == sent; }),
                                 3000);
        QCOMPARE(rowsIn(search->tableView), 0);
        QCOMPARE(server->count(kAirports), 1);
    }

    void blanksAndTheReturnKey()
    {
        // Airport searches in this test are answered with a one-airport page.
        server->replyOk(kAirports, page(QJsonArray{airport(1, QStringLiteral("北京首都国际机场"), QStringLiteral("北京"))}));
        auto *search = openSearch();
        QTest::keyClicks(search->textField, QStringLiteral("  "));
        // The short wait gives any search a chance to be sent before zero requests are confirmed.
        QTest::qWait(20);
        QCOMPARE(server->count(kAirports), 0); // blanks alone send nothing
        QTest::keyClicks(search->textField, QStringLiteral("pek "));
        QVERIFY(server->waitForRequests(kAirports, 4)); // p, pe, pek, pek (trailing blank trimmed)
        QStringList keywords;
        for (const RecordedRequest &r : server->requests(kAirports))
            keywords.append(r.json.value(QStringLiteral("keyword")).toString());
        // Sorted because the requests may reach the server in any order.
        keywords.sort();
        QCOMPARE(keywords, (QStringList{QStringLiteral("p"), QStringLiteral("pe"), QStringLiteral("pek"), QStringLiteral("pek")}));
        QTRY_COMPARE_WITH_TIMEOUT(rowsIn(search->tableView), 1, 3000);

        // Return sends the text as typed; its answer does not match the latest keyword.
        server->replyOk(kAirports, page(QJsonArray{}));
        QTest::keyClick(search->textField, Qt::Key_Return);
        QVERIFY(server->waitForRequests(kAirports, 5));
        // Return sends the raw text, keeping the leading and trailing blanks that typing trimmed
        // away.
        QCOMPARE(server->last(kAirports).json.value(QStringLiteral("keyword")).toString(), QStringLiteral("  pek "));
        // A fixed wait is used because no request ID is tracked here. The empty answer has had
        // time to arrive, yet the earlier row stays.
        QTest::qWait(100);
        QCOMPARE(rowsIn(search->tableView), 1);
    }

    void rowsLeaveOutNullNamesAndChoosingTellsTheDelegate()
    {
        // Four items: an airport with a null city, one with every field null, a plain string, and
        // one whose id is the string "21" with its own country.
        server->replyOk(kAirports, page(QJsonArray{airport(3, QStringLiteral("上海虹桥国际机场"), QJsonValue::Null),
                                                   airport(4, QJsonValue::Null, QJsonValue::Null, QJsonValue::Null),
                                                   QStringLiteral("not an airport"),
                                                   airport(QStringLiteral("21"), QStringLiteral("东京羽田机场"),
                                                           QStringLiteral("东京"), QStringLiteral("日本"))}));
        auto *search = openSearch();
        typeInto(search->textField, QStringLiteral("上"));
        QTRY_COMPARE_WITH_TIMEOUT(rowsIn(search->tableView), 3, 3000);
        // The string item gives no row. A null city leaves name and country only, and an all-null
        // airport shows an empty row.
        QCOMPARE(rowTexts(search->tableView), (QStringList{QStringLiteral("上海虹桥国际机场,中国"), QString(),
                                                           QStringLiteral("东京,东京羽田机场,日本")}));
        QCOMPARE(search->tableView->rowWidget({0, 0})->height(), 44);
        // The QPointer turns null if the controller is deleted, so either deletion or hiding
        // passes the last check.
        QPointer<VQSelectAirportViewController> alive(search);
        search->tableView->selectRow({0, 2});
        QCOMPARE(airportTaker.chosen.size(), 1);
        // The id reaches the delegate as the string "21", unchanged.
        QCOMPARE(airportTaker.chosen.first().value(QStringLiteral("id")).toString(), QStringLiteral("21"));
        flushDeletes();
        QVERIFY(!alive || !alive->isVisible());
    }

    void serverErrorKeepsTheRows()
    {
        server->replyOk(kAirports, page(QJsonArray{airport(1, QStringLiteral("北京首都国际机场"), QStringLiteral("北京"))}));
        auto *search = openSearch();
        QTest::keyClicks(search->textField, QStringLiteral("b"));
        QTRY_COMPARE_WITH_TIMEOUT(rowsIn(search->tableView), 1, 3000);
        // From here on, airport searches fail with code 300 and that message.
        server->replyError(kAirports, 300, QStringLiteral("查询失败"));
        QTest::keyClicks(search->textField, QStringLiteral("j"));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("查询失败"), 3000);
        // After the failed search, the row from the earlier answer is still there.
        QCOMPARE(rowsIn(search->tableView), 1);
        tap(search->cancelButton);
        // Cancelling passes nothing to the delegate.
        QVERIFY(airportTaker.chosen.isEmpty());
    }

    // --- day and time ---

    void withoutADefault()
    {
        auto *picker = openDates(std::nullopt);
        // With no default, the picker opens on the current month and offers no earlier month.
        QVERIFY(!picker->preusButton->isVisible());
        QCOMPARE(picker->textLabel->text(), today().toString(QStringLiteral("yyyy年MM月")));
        QVERIFY(picker->datePicker->isVisible());
        turnWheel(picker->datePicker, 14, 0);
        turnWheel(picker->datePicker, 5, 1);
        tap(picker->rightButton);
        QCOMPARE(dateTaker.answers, QStringList{today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 14:05")});
        // Confirming closes the picker, leaving the root on top.
        QCOMPARE(top(*env), env->root());
    }

    void aDefaultInALaterMonthStartsThere()
    {
        // Day 17 exists in every month, so the default day is always valid two months ahead.
        const QDate later = today().addMonths(2);
        // A default time other than the time now: the wheel does not take it.
        const QString now = platform::Clock::instance().now().time().toString(QStringLiteral("HH:mm"));
        // The current time plus 3 hours 1 minute, i.e. 10860 seconds, wrapping past midnight if
        // needed. It always differs from now in both hour and minute.
        const QString other = platform::Clock::instance().now().time().addSecs(3 * 3600 + 60).toString(QStringLiteral("HH:mm"));
        const QString day = QDate(later.year(), later.month(), 17).toString(QStringLiteral("yyyy-MM-dd"));
        auto *picker = openDates(day + QLatin1Char(' ') + other);
        QCOMPARE(picker->textLabel->text(), later.toString(QStringLiteral("yyyy年MM月")));
        QVERIFY(picker->preusButton->isVisible());
        QCOMPARE(picker->calendar->selectedDate().day(), 17);
        // The wheel keeps the current time and ignores the default's time. The band in the hour
        // column sits on the current hour's row.
        QCOMPARE(picker->wheelTime(), now);
        QCOMPARE(rowInBand(picker->datePicker, 0), now.left(2).toInt());
        tap(picker->rightButton);
        // The answer joins the default day with the wheel's time.
        QCOMPARE(dateTaker.answers, QStringList{day + QLatin1Char(' ') + now});
    }

    // The time saved by "确定" and the count returned by "完成" are the rows the band shows,
    // whatever turned the wheel. The time wheel starts at 15:30, the count at "5人" of 30.
    void theAnswerIsWhatTheBandShows_data()
    {
        QTest::addColumn<bool>("time");
        QTest::addColumn<int>("component");
        QTest::addColumn<Hand>("hand");
        QTest::addColumn<int>("amount"); // notches, points dragged (negative: up), or the row tapped
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("answer");
        // Three notches up from 15 gives 18.
        QTest::newRow("hour, wheel 3 notches") << true << 0 << Hand::Wheel << 3 << 0 << QStringLiteral("18:30");
        // 15 + 12 would be 27, but the wheel does not wrap, so the band stops at the last hour,
        // 23.
        QTest::newRow("hour, wheel past midnight") << true << 0 << Hand::Wheel << 12 << 0 << QStringLiteral("23:30");
        QTest::newRow("hour, drag between rows") << true << 0 << Hand::Drag << -200 << 1200 << QStringLiteral("21:30");
        QTest::newRow("hour, fling back") << true << 0 << Hand::Fling << 100 << 60 << QStringLiteral("05:30");
        QTest::newRow("hour, tap below the band") << true << 0 << Hand::Tap << 17 << 0 << QStringLiteral("17:30");
        QTest::newRow("minute, wheel back 2 notches") << true << 1 << Hand::Wheel << -2 << 0 << QStringLiteral("15:28");
        QTest::newRow("minute, tap above the band") << true << 1 << Hand::Tap << 28 << 0 << QStringLiteral("15:28");
        // One notch from 5人 gives 6人.
        QTest::newRow("count, wheel 1 notch") << false << 0 << Hand::Wheel << 1 << 0 << QStringLiteral("6人");
        // Dragging down 400 points stops at the first row, 1人.
        QTest::newRow("count, drag past the first row") << false << 0 << Hand::Drag << 400 << 1200 << QStringLiteral("1人");
        QTest::newRow("count, fling up") << false << 0 << Hand::Fling << -60 << 30 << QStringLiteral("15人");
        // Row 2 shows 3人, because the count rows start at 1人.
        QTest::newRow("count, tap above the band") << false << 0 << Hand::Tap << 2 << 0 << QStringLiteral("3人");
    }

    void theAnswerIsWhatTheBandShows()
    {
        QFETCH(bool, time);
        QFETCH(int, component);
        QFETCH(Hand, hand);
        QFETCH(int, amount);
        QFETCH(int, ms);
        QFETCH(QString, answer);
        VQSelectedDateViewController *dates = nullptr;
        VQPeopleNumPickerView *people = nullptr;
        platform::PickerView *wheel = nullptr;
        if (time) {
            dates = openDates(std::nullopt);
            dates->setWheelTime(QTime(15, 30));
            wheel = dates->datePicker;
        } else {
            // The count picker covers the whole root. keXuanZuo and defaultString are set before
            // initView, so the wheel starts at 5人 of 30 rows.
            people = new VQPeopleNumPickerView(env->root());
            people->setGeometry(0, 0, env->root()->width(), env->root()->height());
            people->keXuanZuo = 30;
            people->defaultString = QStringLiteral("5人");
            people->initView();
            people->setDelegate(&peopleTaker);
            people->show();
            wheel = people->pickerView;
        }
        switch (hand) {
        case Hand::Wheel:
            turnWheel(*env, wheel, component, amount);
            break;
        case Hand::Drag:
        case Hand::Fling:
            // Fling passes 3 as the last argument and Drag passes 12; with the short ms, this
            // makes the fling.
            dragWheel(*env, wheel, component, amount, ms, hand == Hand::Fling ? 3 : 12);
            break;
        case Hand::Tap:
            tapWheelRow(*env, wheel, component, amount);
            break;
        }
        // The row under the band is read straight from the wheel, so both what the band shows and
        // what the button returns are checked.
        const QString shown = wheel->titleForRow(rowInBand(wheel, component), component);
        if (time) {
            // For "18:30", component 0 compares "18" from mid(0,2), and component 1 compares "30"
            // from mid(3,2).
            QCOMPARE(shown, answer.mid(component * 3, 2));
            tap(dates->rightButton);
            QCOMPARE(dateTaker.answers, QStringList{today().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + answer});
        } else {
            QCOMPARE(shown, answer);
            tap(people->completeButton);
            QCOMPARE(peopleTaker.answers, QStringList{answer});
        }
    }

    void monthButtonsAndDaysBeforeToday()
    {
        auto *picker = openDates(std::nullopt, false);
        // Without the time wheel, only the calendar shows.
        QVERIFY(!picker->datePicker->isVisible());
        // Going one month forward shows the previous-month button; going back to the current month
        // hides it again.
        tap(picker->nextButton);
        QVERIFY(picker->preusButton->isVisible());
        QCOMPARE(picker->textLabel->text(), today().addMonths(1).toString(QStringLiteral("yyyy年MM月")));
        tap(picker->preusButton);
        QVERIFY(!picker->preusButton->isVisible());

        // Days before today refuse; days of the neighbouring months turn nothing.
        if (today().day() > 1) {
            QPushButton *yesterday = picker->calendar->buttonForDay(today().day() - 1);
            QVERIFY(yesterday && !yesterday->isEnabled());
            // selectDate refuses a day before today by returning false.
            QVERIFY(!picker->calendar->selectDate(today().day() - 1));
        }
        const QList<QPushButton *> cells = picker->calendar->dayButtons();
        // The grid always has 42 cells, six weeks of seven days.
        QCOMPARE(cells.size(), 42);
        for (QPushButton *b : cells) {
            // Cells without the inMonth property belong to neighbouring months and must be
            // disabled.
            if (!b->property("inMonth").toBool())
                QVERIFY(!b->isEnabled());
        }
        const QDate month = picker->calendar->currentMonth();
        const int last = today().daysInMonth();
        tap(picker->calendar->buttonForDay(last));
        // Tapping the last day of the month keeps the calendar on the same month.
        QCOMPARE(picker->calendar->currentMonth(), month);
        QCOMPARE(picker->selectedDateString, QDate(today().year(), today().month(), last).toString(Qt::ISODate));
        tap(picker->rightButton);
        QCOMPARE(dateTaker.answers.size(), 1);
        QVERIFY(dateTaker.answers.first().startsWith(picker->selectedDateString + QLatin1Char(' ')));
        // The answer is 10 date characters, a space and 5 time characters, even with the wheel
        // hidden.
        QCOMPARE(dateTaker.answers.first().size(), 16); // "yyyy-MM-dd HH:mm" even without the wheel
    }

    void aDefaultDayBeforeTodayKeepsTheForm()
    {
        // Forty days back is always before today.
        const QString def = today().addDays(-40).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00");
        auto *picker = openDates(def);
        // A default day before today leaves no day selected in the calendar.
        QVERIFY(!picker->calendar->selectedDate().isValid());
        picker->setWheelTime(QTime(9, 15));
        tap(picker->rightButton);
        // The day falls back to today and the time comes from the wheel, so the answer keeps the
        // "yyyy-MM-dd HH:mm" form.
        QCOMPARE(dateTaker.answers, QStringList{today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:15")});
    }

    // --- earlier orders ---

    void earlierOrders_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("tip");
        QJsonArray orders;
        orders.append(QJsonObject{{QStringLiteral("legs"), QStringLiteral("北京—三亚—北京")},
                                  {QStringLiteral("details"), QJsonArray{QJsonObject{{QStringLiteral("takeOffCity"), QStringLiteral("北京")}}}}});
        // An order whose legs and details are both null.
        orders.append(QJsonObject{{QStringLiteral("legs"), QJsonValue::Null}, {QStringLiteral("details"), QJsonValue::Null}});
        QTest::newRow("two orders") << StandInServer::envelope(200, QJsonValue::Null, page(orders)) << 2 << QString();
        QTest::newRow("none") << StandInServer::envelope(200, QJsonValue::Null, page(QJsonArray())) << 0 << QString();
        QTest::newRow("list null") << StandInServer::envelope(200, QJsonValue::Null, page(QJsonValue::Null)) << 0 << QString();
        // A list given as the number 7 instead of an array.
        QTest::newRow("list not an array")
            << StandInServer::envelope(200, QJsonValue::Null, QJsonObject{{QStringLiteral("list"), 7}}) << 0 << QString();
        QTest::newRow("server error") << StandInServer::envelope(300, QStringLiteral("查询失败"), QJsonValue::Null) << 0
                                      << QStringLiteral("查询失败");
    }
    void earlierOrders()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, rows);
        QFETCH(QString, tip);
        // Earlier orders are requested for a logged-in member.
        logIn();
        server->reply(kHistory, body);
        auto *history = new VQCharterHistoryLegsViewController;
        history->setDelegate(&legsTaker);
        env->push(history);
        QVERIFY(server->waitForRequests(kHistory, 1));
        // Orders are fetched in one page of 1000.
        QCOMPARE(server->last(kHistory).json.value(QStringLiteral("pageSize")).toInt(), 1000);
        if (rows > 0) {
            QTRY_COMPARE_WITH_TIMEOUT(rowsIn(history->tableView), rows, 3000);
            QVERIFY(history->tableView->isVisible() && !history->noDataImageView->isVisible());
            QCOMPARE(static_cast<VQCharterHistoryCell *>(history->tableView->cellForRow({0, 0}))->teLabel->text(),
                     QStringLiteral("北京—三亚—北京"));
            // Null legs show as an empty label.
            QCOMPARE(static_cast<VQCharterHistoryCell *>(history->tableView->cellForRow({0, 1}))->teLabel->text(), QString());
            history->tableView->selectRow({0, 0});
            QCOMPARE(legsTaker.chosen.size(), 1);
            // Choosing an order passes its details array to the delegate and then closes the list.
            QVERIFY(legsTaker.chosen.first().isArray());
            QCOMPARE(top(*env), env->root());
            return;
        }
        // With no rows, the no-data image replaces the table. The tip is the server's message, or
        // empty when the server gave no error.
        QTRY_VERIFY_WITH_TIMEOUT(history->noDataImageView->isVisible(), 3000);
        QVERIFY(!history->tableView->isVisible());
        QCOMPARE(env->tipText(), tip);
    }

    void earlierOrdersForcedLogout()
    {
        logIn();
        // Code 501 is followed by the login-expired tip and a return to the root.
        server->replyError(kHistory, 501, QStringLiteral("expired"));
        env->push(new VQCharterHistoryLegsViewController);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录失效，请重新登录"), 3000);
        QCOMPARE(top(*env), env->root());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCharterPickers)
#include "tst_charter_pickers.moc"
