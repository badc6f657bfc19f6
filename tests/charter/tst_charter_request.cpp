// The charter request screen: legs row by row, the aircraft-type chooser, the pickers it opens,
// submitting through the leg checks and the login gate, and copying an earlier order's legs.
#include "CharterKit.h"

#include "CharterScreens.h"
#include "Clock.h"
#include "ScreenReader.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQCharterPlaneCommitViewController.h"
#include "VQCharterPlaneViewController.h"
#include "VQLoginViewController.h"
#include "VQScreenRoutes.h"
#include "Window.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>

using namespace vqtest;

namespace {

// Selects one row of one picker column the way a user would. The item is scrolled into view first,
// because its visual rectangle is only inside the viewport once it is visible; otherwise the click
// at its centre would miss. The QVERIFY returns from this helper when the column or the row is
// absent, so the test records the failure and no click is made.
void turnWheel(platform::PickerView *wheel, int row, int component = 0)
{
    QListWidget *list = wheel->column(component);
    QVERIFY(list && list->item(row));
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}

// Five type records served as the types reply. The seat counts are 14, 6, 5, none and 8. G450
// alone carries a range text, and ACJ has a null seat count, which the filter test expects never
// to disable it.
QJsonArray fiveTypes()
{
    return {planeType(1, QStringLiteral("G450"), 14, QStringLiteral("续航7,800公里")),
            planeType(2, QStringLiteral("G4"), 6), planeType(3, QStringLiteral("X50"), 5),
            planeType(4, QStringLiteral("ACJ"), QJsonValue::Null), planeType(5, QStringLiteral("XLS"), 8)};
}

} // namespace

// Drives the real request screen against the fixture's canned server replies. Every test starts
// from init(), so each one opens a fresh screen and a fresh set of replies.
class TestCharterRequest : public QObject, public ServerFixture
{
    Q_OBJECT

    // Held from its creation: nothing the wait brings may leave the test a dangling screen.
    QPointer<VQCharterPlaneViewController> open()
    {
        // init() clears the routes before every test, so the charter screens must be registered
        // again before the route name can create one.
        registerCharterScreens();
        QPointer<VQCharterPlaneViewController> screen = qobject_cast<VQCharterPlaneViewController *>(
            VQScreenRoutes::create(QStringLiteral("VQCharterPlaneViewController")));
        // The screen is pushed before waiting, because the types request answered by init() only
        // runs once it is on screen.
        env->push(screen);
        // Waits up to 3000 ms for all five option views, or for the screen to be deleted, which
        // the QPointer reports as null. On a timeout it only warns and still returns the pointer,
        // so the calling test fails at its own checks.
        if (!QTest::qWaitFor([screen] { return !screen || screen->tableViewFooterView->optionViews().size() == 5; }, 3000)
            || !screen)
            qWarning("the aircraft types did not arrive");
        return screen;
    }

    // Linear search of the footer's option views by salesPlaneMdlName; returns nullptr for an
    // unknown name, and callers tap the result without checking.
    VQPlaneTypeOptionView *entry(VQCharterPlaneViewController *s, const QString &name)
    {
        for (VQPlaneTypeOptionView *e : s->tableViewFooterView->optionViews()) {
            if (e->dataDictionary.value(QStringLiteral("salesPlaneMdlName")).toString() == name)
                return e;
        }
        return nullptr;
    }

    // Picks an airport for one side of a row through the search screen.
    void pickAirport(VQCharterPlaneViewController *s, int row, bool start, const QJsonObject &airport)
    {
        // The airport reply is queued before the search screen opens, since typing starts the
        // request; the one-record page yields exactly one result row.
        server->replyOk(kAirports, page(QJsonArray{airport}));
        VQCharterPlaneCell *cell = s->legCell(row);
        QVERIFY(cell);
        // The static_cast gives both arms of the conditional one type; start picks the departure
        // field, otherwise the destination.
        tap(start ? static_cast<QWidget *>(cell->startCityTextField) : cell->desCityTextField);
        auto *search = qobject_cast<VQSelectAirportViewController *>(env->window()->topPresented());
        QVERIFY(search);
        // Any text starts a search; the reply is fixed, so the typed character does not matter.
        QTest::keyClicks(search->textField, QStringLiteral("x"));
        // The reply arrives asynchronously, so the row count is polled for up to 3000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(rowsIn(search->tableView), 1, 3000);
        search->tableView->selectRow({0, 0});
        // Selecting the row closes the search screen; flushing deferred deletes lets it go before
        // the next step looks at the top screen.
        flushDeletes();
    }

    void pickPeople(VQCharterPlaneViewController *s, int row, int count)
    {
        // The picker is looked up among the window's children rather than through the navigation
        // stack.
        tap(s->legCell(row)->peopleNumberView);
        auto *picker = s->window()->findChild<VQPeopleNumPickerView *>();
        QVERIFY(picker && picker->isVisible());
        // The count wheel holds 30 entries, and row n-1 stands for n people, so 4 turns the wheel
        // to row 3 and 30 is the largest count this helper can pick.
        QCOMPARE(picker->pickerDataArray.size(), 30);
        turnWheel(picker->pickerView, count - 1);
        tap(picker->completeButton);
        flushDeletes();
    }

    void pickTime(VQCharterPlaneViewController *s, int row, int daysAhead, int hour)
    {
        tap(s->legCell(row)->startTimeView);
        auto *picker = qobject_cast<VQSelectedDateViewController *>(top(*env));
        QVERIFY(picker);
        QCOMPARE(picker->title(), QStringLiteral("选择出发时间"));
        // The target day comes from the platform clock, the same one the date picker is expected
        // to use, so the day stays right whatever the real date.
        const QDate day = platform::Clock::instance().now().date().addDays(daysAhead);
        // Only pages forward: it taps next until the month number matches, which relies on
        // daysAhead being zero or positive.
        while (picker->calendar->currentMonth().month() != day.month())
            tap(picker->nextButton);
        tap(picker->calendar->buttonForDay(day.day()));
        // Column 0 is turned to row `hour` and column 1 to row 0. For hour 9 this gives a time
        // ending in " 09:00", as addReturnAndDeleteLegs checks.
        turnWheel(picker->datePicker, hour, 0);
        turnWheel(picker->datePicker, 0, 1);
        tap(picker->rightButton);
        flushDeletes();
        // Confirming must close the picker and return to the request screen.
        QCOMPARE(top(*env), s);
    }

    QString field(VQCharterPlaneViewController *s, int leg, const char *key)
    {
        // A missing key or a non-string value reads as an empty string, which is how the tests
        // check fields that were never filled.
        return s->dataArray.at(leg).toObject().value(QLatin1String(key)).toString();
    }

    // Leg 1 from Beijing to Sanya, 4 people, in three days at 09:00; the type XLS chosen.
    void completeFirstLeg(VQCharterPlaneViewController *s)
    {
        // Airport ids 1 and 9 are the ones later checks read back, such as desAirId "9". The
        // helper chooses no aircraft type; each caller taps its own.
        pickAirport(s, 0, true, airport(1, QStringLiteral("北京首都国际机场"), QStringLiteral("北京")));
        pickAirport(s, 0, false, airport(9, QStringLiteral("三亚凤凰国际机场"), QStringLiteral("三亚")));
        pickPeople(s, 0, 4);
        pickTime(s, 0, 3, 9);
    }

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        // Resets the fixture, drops every registered route and queues the five-type reply, so each
        // open() finds the same types. A test that wants another types reply must overwrite it
        // before the screen is pushed.
        resetFixture();
        VQScreenRoutes::clear();
        server->replyOk(kTypes, page(fiveTypes()));
    }

    void opensWithOneEmptyLegAndTheTypes()
    {
        auto s = open();
        QCOMPARE(s->title(), QStringLiteral("我要包机"));
        // The types request asks for page 1 with a page size of 200.
        QCOMPARE(server->last(kTypes).json, (QJsonObject{{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 200}}));
        QCOMPARE(rowsIn(s->tableView, 0), 1);
        // A new request starts with exactly one leg, equal field for field to the empty leg.
        QCOMPARE(s->dataArray.first().toObject(), CharterLegEntry::empty());
        VQCharterPlaneCell *cell = s->legCell(0);
        QCOMPARE(cell->numLabel->text(), QStringLiteral("航段1"));
        // The only leg has no delete button, while its add and return buttons are both shown.
        QVERIFY(!cell->deleteButton->isVisible());
        QVERIFY(cell->addLegView->isVisible() && cell->comeBackLegView->isVisible());
        QVERIFY(cell->noTimeLabel->isVisible() && !cell->startTimeLabel->isVisible());
        // With no count picked, the largest passenger count starts at 2, and the types are
        // filtered by it on arrival.
        QCOMPARE(s->maxPeople, 2);
        // Filtered with 2 on arrival; the list opens to one line per type.
        QCOMPARE(s->tableView->rowWidget({1, 0})->height(), 225);
        tap(s->tableViewFooterView->selectPlaneTypeView);
        // Five type lines at 40 each plus 5 give 205. Opening the list grows the footer row from
        // its collapsed 225 to 205 + 224 = 429.
        QCOMPARE(s->tableViewFooterView->pHeight, 5.0 + 40 * 5);
        QCOMPARE(s->tableView->rowWidget({1, 0})->height(), 205 + 224);
        // An entry reads name, seat count and "座", then a comma and the range text only when the
        // type has one, as G4 shows.
        QCOMPARE(entry(s, QStringLiteral("G450"))->textLabel->text(), QStringLiteral("G450 14座,续航7,800公里"));
        QCOMPARE(entry(s, QStringLiteral("G4"))->textLabel->text(), QStringLiteral("G4 6座"));
    }

    void chosenTypesLabelIsRebuiltFromTheNames()
    {
        auto s = open();
        tap(s->tableViewFooterView->selectPlaneTypeView);
        QLabel *label = s->tableViewFooterView->planeTypeLabel;
        QCOMPARE(label->text(), QStringLiteral("选择机型"));
        // The label lists the chosen names in tap order, joined by commas. Untapping a name
        // removes only that name, and the rest keep their order.
        tap(entry(s, QStringLiteral("G450")));
        tap(entry(s, QStringLiteral("G4")));
        tap(entry(s, QStringLiteral("X50")));
        QCOMPARE(label->text(), QStringLiteral("G450,G4,X50"));
        tap(entry(s, QStringLiteral("G4")));
        QCOMPARE(label->text(), QStringLiteral("G450,X50"));
        tap(entry(s, QStringLiteral("G450")));
        QCOMPARE(label->text(), QStringLiteral("X50"));
        QVERIFY(entry(s, QStringLiteral("X50"))->isTickHighlighted());
        tap(entry(s, QStringLiteral("X50")));
        // With nothing chosen, the label goes back to the placeholder and the selection array is
        // empty.
        QCOMPARE(label->text(), QStringLiteral("选择机型"));
        QCOMPARE(s->tableViewFooterView->selectedTypeArray.size(), 0);
    }

    // What a screen reader gets of a leg row, the month buttons and the type chooser: each
    // tap area is a button named for what it shows, a type a check box ticked as its mark.
    void readOutAsShown()
    {
        auto s = open();
        VQCharterPlaneCell *cell = s->legCell(0);
        VQCharterPlaneFooterView *types = s->tableViewFooterView;
        // The first readings are taken on the untouched screen: empty fields read their hint, and
        // the delete button is named for leg 1 even though it is hidden.
        QList<std::pair<QObject *, QString>> expected = {
            {cell->startTimeView, QStringLiteral("Button \"选择出发时间\"")},
            {cell->peopleNumberView, QStringLiteral("Button \"乘客人数\"")},
            {cell->addLegView, QStringLiteral("Button \"添加航段\"")},
            {cell->comeBackLegView, QStringLiteral("Button \"添加返程\"")},
            {cell->deleteButton, QStringLiteral("Button \"删除航段1\"")},
            {types->selectPlaneTypeView, QStringLiteral("Button \"机型，选择机型\"")},
            {entry(s, QStringLiteral("G4")), QStringLiteral("CheckBox \"G4 6座\" unchecked")},
        };
        // The month buttons exist only on the date picker, so it is opened to collect their
        // readings and then popped without animation.
        tap(cell->startTimeView);
        auto *picker = qobject_cast<VQSelectedDateViewController *>(top(*env));
        QVERIFY(picker);
        expected += {{picker->preusButton, QStringLiteral("Button \"上个月\"")},
                     {picker->nextButton, QStringLiteral("Button \"下个月\"")}};
        for (const auto &[object, reading] : std::as_const(expected))
            QCOMPARE(readOut(object), reading);
        env->nav()->popViewController(false);
        flushDeletes();

        completeFirstLeg(s);
        tap(types->selectPlaneTypeView);
        tap(entry(s, QStringLiteral("G450")));
        // After leg 1 is filled and a type is chosen, adding a leg gives a second row whose delete
        // button is read as leg 2.
        tap(s->legCell(0)->addLegView);
        // The cell is fetched again after the leg was added instead of using the earlier pointer.
        cell = s->legCell(0);
        // Once a time is set, the reading shows the stored staTime text after the field name.
        QCOMPARE(readOut(cell->startTimeView), QStringLiteral("Button \"出发时间，%1\"").arg(field(s, 0, "staTime")));
        QCOMPARE(readOut(cell->peopleNumberView), QStringLiteral("Button \"乘客人数，4人\""));
        QCOMPARE(readOut(s->legCell(1)->deleteButton), QStringLiteral("Button \"删除航段2\""));
        QCOMPARE(readOut(entry(s, QStringLiteral("G450"))), QStringLiteral("CheckBox \"G450 14座,续航7,800公里\" checked"));
        QCOMPARE(readOut(types->selectPlaneTypeView), QStringLiteral("Button \"机型，G450\""));
    }

    void passengerCountFiltersTheTypes()
    {
        auto s = open();
        tap(s->tableViewFooterView->selectPlaneTypeView);
        tap(entry(s, QStringLiteral("X50")));
        // Six passengers pick wheel row 5. The chosen X50, with 5 seats, is dropped, and G4, with
        // exactly 6, stays choosable, so a type fits when its seats are at least the count.
        pickPeople(s, 0, 6);
        QCOMPARE(s->maxPeople, 6);
        QCOMPARE(field(s, 0, "peopleNum"), QStringLiteral("6人"));
        // The chosen types are dropped; a type too small cannot be chosen; no limit is no limit.
        QCOMPARE(s->tableViewFooterView->planeTypeLabel->text(), QStringLiteral("选择机型"));
        QVERIFY(s->tableViewFooterView->selectedTypeArray.isEmpty());
        QVERIFY(entry(s, QStringLiteral("G4"))->isEnabled());
        QVERIFY(!entry(s, QStringLiteral("X50"))->isEnabled());
        QVERIFY(entry(s, QStringLiteral("ACJ"))->isEnabled());
    }

    // A refused type list ends in the server's message and never in a logout; the empty list
    // still opens and closes, and submitting stops at the type check.
    void aRefusedTypeListLeavesNoTypes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QString>("tip");
        QTest::newRow("500") << 500 << QJsonValue(QStringLiteral("服务器错误")) << QStringLiteral("服务器错误");
        QTest::newRow("501") << 501 << QJsonValue(QStringLiteral("登录超时")) << QStringLiteral("登录超时");
        QTest::newRow("other, no message") << 300 << QJsonValue(QJsonValue::Null) << QStringLiteral("未知错误");
    }
    void aRefusedTypeListLeavesNoTypes()
    {
        QFETCH(int, code);
        QFETCH(QJsonValue, message);
        QFETCH(QString, tip);
        // Counts logouts during this test, so that even code 501 is shown to end in no logout.
        LogoutCounter logouts;
        // Overwrites the types reply queued by init(); open() is not used because it waits for
        // five types that never come.
        server->replyError(kTypes, code, message);
        registerCharterScreens();
        auto *s = qobject_cast<VQCharterPlaneViewController *>(
            VQScreenRoutes::create(QStringLiteral("VQCharterPlaneViewController")));
        env->push(s);
        // The loading tip shows as soon as the screen is pushed. It is then replaced by the server
        // message, or by the fallback text when the message is null.
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(logouts.count, 0);
        QCOMPARE(top(*env), s);
        QVERIFY(s->tableViewFooterView->optionViews().isEmpty());
        // With no types, the empty list still toggles open and shut on each tap.
        tap(s->tableViewFooterView->selectPlaneTypeView);
        QVERIFY(s->tableViewFooterView->planeTypeView->isVisible());
        tap(s->tableViewFooterView->selectPlaneTypeView);
        QVERIFY(!s->tableViewFooterView->planeTypeView->isVisible());
        completeFirstLeg(s);
        // Legs are complete but no type is chosen, so submitting stops at the type check and the
        // screen stays on top.
        tap(s->tableViewFooterView->enterButton);
        QCOMPARE(env->tipText(), QStringLiteral("请选择机型!"));
        QCOMPARE(top(*env), s);
    }

    void addReturnAndDeleteLegs()
    {
        auto s = open();
        completeFirstLeg(s);
        QCOMPARE(field(s, 0, "staAir"), QStringLiteral("北京首都国际机场"));
        QCOMPARE(field(s, 0, "desAirId"), QStringLiteral("9"));
        const QString time = field(s, 0, "staTime");
        QVERIFY(time.endsWith(QStringLiteral(" 09:00")));

        // The new leg starts at leg 1's destination airport with its 4 passengers, and every other
        // field is empty.
        tap(s->legCell(0)->addLegView);
        QCOMPARE(rowsIn(s->tableView), 2);
        QCOMPARE(s->dataArray.at(1).toObject(),
                 CharterLegEntry::make({QStringLiteral("三亚"), QString(), QString(), QStringLiteral("4人"),
                                        QStringLiteral("9"), QString(), QStringLiteral("三亚凤凰国际机场"), QString()}));
        // Only the last row offers add and return; earlier rows hide both.
        QVERIFY(!s->legCell(0)->addLegView->isVisible() && !s->legCell(0)->comeBackLegView->isVisible());
        QVERIFY(s->legCell(1)->deleteButton->isVisible());
        QCOMPARE(s->legCell(1)->numLabel->text(), QStringLiteral("航段2"));

        pickAirport(s, 1, false, airport(5, QStringLiteral("广州白云国际机场"), QStringLiteral("广州")));
        // Nine passengers on leg 2 raise the largest count from 4 to 9.
        pickPeople(s, 1, 9);
        QCOMPARE(s->maxPeople, 9);
        // The return leg reverses leg 2: Guangzhou back to Sanya, keeping 9 passengers and both
        // airport ids swapped.
        tap(s->legCell(1)->comeBackLegView);
        QCOMPARE(rowsIn(s->tableView), 3);
        QCOMPARE(s->dataArray.at(2).toObject(),
                 CharterLegEntry::make({QStringLiteral("广州"), QStringLiteral("三亚"), QString(), QStringLiteral("9人"),
                                        QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("广州白云国际机场"),
                                        QStringLiteral("三亚凤凰国际机场")}));

        // Deleting the leg with the largest count: the largest is counted again from the rest.
        tap(s->tableViewFooterView->selectPlaneTypeView);
        tap(entry(s, QStringLiteral("G450")));
        // Deleting leg 2 leaves the return leg, which now sits at row 1 and still carries 9, so
        // the largest count stays 9 and the chosen type is kept.
        tap(s->legCell(1)->deleteButton);
        QCOMPARE(rowsIn(s->tableView), 2);
        QCOMPARE(s->maxPeople, 9); // the return leg still carries 9
        QCOMPARE(s->tableViewFooterView->selectedTypeArray.size(), 1);
        // Deleting that row leaves only leg 1, so the largest count falls to 4 and the chosen type
        // is cleared.
        tap(s->legCell(1)->deleteButton);
        QCOMPARE(s->maxPeople, 4);
        QVERIFY(s->tableViewFooterView->selectedTypeArray.isEmpty());
    }

    void anAirportWithoutNamesShowsEmptyText()
    {
        auto s = open();
        pickAirport(s, 0, true, airport(1, QStringLiteral("北京首都国际机场"), QStringLiteral("北京")));
        // A second pick on the same side replaces the first. Null names become empty texts, and
        // the numeric id 77 is stored as the text "77".
        pickAirport(s, 0, true, airport(77, QJsonValue::Null, QJsonValue::Null));
        VQCharterPlaneCell *cell = s->legCell(0);
        QCOMPARE(cell->startAirportLabel->text(), QString());
        QCOMPARE(cell->startCityLabel->text(), QString());
        QCOMPARE(field(s, 0, "staAirId"), QStringLiteral("77"));
        QCOMPARE(field(s, 0, "staCity"), QString());
    }

    void submitChecksInOrder_data()
    {
        QTest::addColumn<bool>("chooseType");
        QTest::addColumn<bool>("fillLeg");
        QTest::addColumn<QString>("tip");
        QTest::newRow("no type first") << false << false << QStringLiteral("请选择机型!");
        // Both rows submit with no leg filled. The type check runs before the leg checks: with no
        // type chosen the type tip wins, and once a type is chosen the first leg's missing
        // departure is reported.
        QTest::newRow("empty leg") << true << false << QStringLiteral("请选择航段1出发地！");
    }
    void submitChecksInOrder()
    {
        QFETCH(bool, chooseType);
        QFETCH(bool, fillLeg);
        QFETCH(QString, tip);
        auto s = open();
        if (fillLeg)
            completeFirstLeg(s);
        if (chooseType) {
            tap(s->tableViewFooterView->selectPlaneTypeView);
            tap(entry(s, QStringLiteral("G450")));
        }
        tap(s->tableViewFooterView->enterButton);
        QCOMPARE(env->tipText(), tip);
        QCOMPARE(top(*env), s);
    }

    void visitorLogsInThenGoesOn()
    {
        auto s = open();
        completeFirstLeg(s);
        tap(s->tableViewFooterView->selectPlaneTypeView);
        // Types are tapped XLS then G450, the reverse of their list order, so the commit screen
        // can be shown to keep tap order.
        tap(entry(s, QStringLiteral("XLS")));
        tap(entry(s, QStringLiteral("G450")));
        typeInto(s->tableViewFooterView->nodeTextView, QStringLiteral("需要接机"));
        // While logged out, submitting opens the login screen with registration offered instead of
        // the order.
        tap(s->tableViewFooterView->enterButton);
        auto *login = qobject_cast<VQLoginViewController *>(top(*env));
        QVERIFY(login);
        QCOMPARE(login->title(), QStringLiteral("登录"));
        QVERIFY(login->isShowRegister);

        // Logs the fixture in, then reports the token through the login screen's delegate and pops
        // it by hand.
        logIn();
        login->delegate()->didLoginedWithAccessToken(QStringLiteral("token"));
        env->nav()->popViewController(false);
        flushDeletes();
        // After login the screen only tips the user to go on; no quote request has been sent yet,
        // so the submit has to be repeated.
        QCOMPARE(env->tipText(), QStringLiteral("登录成功，请继续"));
        QCOMPARE(top(*env), s);
        QCOMPARE(server->count(kQuote), 0);

        // The quote request is held without a reply, so the commit screen stays as it was first
        // opened.
        server->fail(kQuote, Failure::Hold);
        tap(s->tableViewFooterView->enterButton);
        auto *commit = qobject_cast<VQCharterPlaneCommitViewController *>(top(*env));
        QVERIFY(commit);
        QCOMPARE(commit->title(), QStringLiteral("确认包机订单"));
        QCOMPARE(commit->dataDictionary.value(QStringLiteral("remark")).toString(), QStringLiteral("需要接机"));
        // The commit screen receives the legs exactly as the request screen holds them, and the
        // remark as typed.
        QCOMPARE(commit->dataDictionary.value(QStringLiteral("legArray")).toArray(), s->dataArray);
        const QJsonArray types = commit->dataDictionary.value(QStringLiteral("planeTypeArray")).toArray();
        QCOMPARE(types.size(), 2);
        QCOMPARE(types.at(0).toObject().value(QStringLiteral("salesPlaneMdlName")).toString(), QStringLiteral("XLS"));
        QCOMPARE(types.at(1).toObject().value(QStringLiteral("salesPlaneMdlName")).toString(), QStringLiteral("G450"));
    }

    void remarkPlaceholderIsNoRemark()
    {
        auto s = open();
        VQCharterPlaneFooterView *f = s->tableViewFooterView;
        // The hint shows over the empty box, and goes while it is edited.
        auto *hint = f->findChild<QLabel *>(QStringLiteral("remarkHint"));
        QVERIFY(hint);
        // The hint shows the placeholder constant over the empty box, while remark() stays empty,
        // so the placeholder never becomes the remark.
        QCOMPARE(hint->text(), VQCharterPlaneFooterView::kRemarkPlaceholder);
        QVERIFY(!hint->isHidden());
        QCOMPARE(f->nodeTextView->toPlainText(), QString());
        QCOMPARE(f->remark(), QString());
        // Focus hides the hint without writing any text, and losing focus on an empty box shows
        // the hint again.
        f->nodeTextView->setFocus();
        QVERIFY(hint->isHidden());
        QCOMPARE(f->nodeTextView->toPlainText(), QString());
        f->nodeTextView->clearFocus();
        QVERIFY(!hint->isHidden());
        QCOMPARE(f->remark(), QString());
    }

    void legsOfAnEarlierOrder_data()
    {
        QTest::addColumn<QJsonValue>("details");
        QTest::addColumn<int>("legs");
        QTest::newRow("two legs") << QJsonValue(QJsonArray{
            QJsonObject{{QStringLiteral("takeOffApt"), QStringLiteral("上海虹桥国际机场")}, {QStringLiteral("destApt"), QStringLiteral("成都双流国际机场")},
                        {QStringLiteral("takeOffCity"), QStringLiteral("上海")}, {QStringLiteral("destCity"), QStringLiteral("成都")},
                        {QStringLiteral("takeoffAptId"), 3}, {QStringLiteral("destAptId"), 7}},
            QJsonObject{{QStringLiteral("takeOffApt"), QStringLiteral("成都双流国际机场")}, {QStringLiteral("destApt"), QStringLiteral("上海虹桥国际机场")},
                        {QStringLiteral("takeOffCity"), QStringLiteral("成都")}, {QStringLiteral("destCity"), QStringLiteral("上海")},
                        {QStringLiteral("takeoffAptId"), 7}, {QStringLiteral("destAptId"), 3}}})
                                  << 2;
        // Null, empty and non-array details all count as no usable legs (-1).
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << -1;
        QTest::newRow("empty") << QJsonValue(QJsonArray()) << -1;
        QTest::newRow("not an array") << QJsonValue(QStringLiteral("上海—成都")) << -1;
    }
    void legsOfAnEarlierOrder()
    {
        QFETCH(QJsonValue, details);
        QFETCH(int, legs);
        // Starts logged in; the three legs made next let a refused copy be checked against all of
        // them.
        logIn();
        auto s = open();
        tap(s->legCell(0)->addLegView);
        tap(s->legCell(1)->addLegView);
        const QJsonArray before = s->dataArray;
        // The record carries a legs text beside the details; only the details decide what is
        // copied.
        server->replyOk(kHistory, page(QJsonArray{QJsonObject{{QStringLiteral("legs"), QStringLiteral("上海—成都—上海")},
                                                              {QStringLiteral("details"), details}}}));
        tap(s->rightButton);
        auto *history = qobject_cast<VQCharterHistoryLegsViewController *>(top(*env));
        QVERIFY(history);
        QCOMPARE(history->title(), QStringLiteral("历史航段"));
        QTRY_COMPARE_WITH_TIMEOUT(rowsIn(history->tableView), 1, 3000);
        // Choosing the record closes the history screen and returns to the request screen in every
        // case.
        history->tableView->selectRow({0, 0});
        flushDeletes();
        QCOMPARE(top(*env), s);
        if (legs < 0) {
            // A refused copy leaves all three legs untouched and shows the no-legs tip.
            QCOMPARE(s->dataArray, before);
            QCOMPARE(env->tipText(), QStringLiteral("该订单没有可用的航段"));
            return;
        }
        QCOMPARE(rowsIn(s->tableView), legs);
        QCOMPARE(field(s, 0, "staCity"), QStringLiteral("上海"));
        QCOMPARE(field(s, 1, "desAirId"), QStringLiteral("3"));
        // Copied legs get the default 2 passengers and no time, so submitting with a type chosen
        // stops at leg 1's missing time.
        QCOMPARE(field(s, 1, "peopleNum"), QStringLiteral("2人"));
        QCOMPARE(field(s, 1, "staTime"), QString());
        tap(s->tableViewFooterView->selectPlaneTypeView);
        tap(entry(s, QStringLiteral("G450")));
        tap(s->tableViewFooterView->enterButton);
        QCOMPARE(env->tipText(), QStringLiteral("请选择航段1出发时间！"));
    }
};

// QTEST_MAIN builds a full GUI application, which the widgets need.
QTEST_MAIN(TestCharterRequest)
#include "tst_charter_request.moc"
