// A group of choices worked with the keyboard, as a radio group in a plain dialog: one Tab stop
// (on the chosen choice, else the first), the arrows move among its choices, Return or Space
// chooses; on a rating and an option an arrow chooses too, on a day and a variant (a choice
// that rebuilds or asks the server) it only moves. The stars read as their item and score, and
// tell the score as it changes. Keys only, on the demo data.
#include "DemoCatalog.h"
#include "DemoFixture.h"
#include "KeyboardFocus.h"
#include "KeyboardHands.h"
#include "ScreenReader.h"
#include "TableView.h"
#include "TestEnv.h"
#include "VQCalendarView.h"
#include "VQDownloadManager.h"
#include "VQEvaluateViewController.h"
#include "VQEvaluateViews.h"
#include "VQProductDetailsController.h"
#include "VQSelectedDateViewController.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <functional>
#include <optional>

using namespace vqtest;

namespace {
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

QWidget *focus()
{
    return QApplication::focusWidget();
}

bool inside(const QWidget *holder, const QWidget *w)
{
    return holder && w && (holder == w || holder->isAncestorOf(w));
}

// A group on its screen: what holds its choices, and the one its screen has chosen.
struct Group
{
    QWidget *holder = nullptr;
    std::function<QWidget *()> chosen;
};
} // namespace

class TestChoiceGroups : public QObject, public DemoFixture
{
    Q_OBJECT

    // The month after next with its 15th chosen, as a default date opens it.
    VQSelectedDateViewController *openCalendar()
    {
        auto *screen = new VQSelectedDateViewController;
        const QDate day = VQCalendarView::today().addMonths(2);
        screen->defaultDateString = QDate(day.year(), day.month(), 15).toString(Qt::ISODate) + s(" 09:00");
        return openScreen(screen, "选择日期");
    }

    VQEvaluateViewController *openEvaluation()
    {
        auto *evaluation = new VQEvaluateViewController;
        evaluation->evaluateType = 1;
        evaluation->orderId = 2;
        evaluation->isCommit = true;
        return openScreen(evaluation, "服务评价");
    }

    Group openGroup(const QString &which)
    {
        if (which == s("days")) {
            VQCalendarView *calendar = openCalendar()->calendar;
            return {calendar, [calendar] { return calendar->buttonForDay(calendar->selectedDate().day()); }};
        }
        if (which == s("variants")) {
            auto *product = new VQProductDetailsController;
            product->mdic = vqdemo::mallProducts().at(0).toObject();
            platform::TableView *variants = openScreen(product, "商品详情")->variantsTable();
            return {variants, [variants]() -> QWidget * {
                        for (int r = 0; r < variants->numberOfRows(0); ++r) {
                            QWidget *cell = variants->cellForRow({0, r});
                            if (cell && QAccessible::queryAccessibleInterface(cell)->state().checked)
                                return cell;
                        }
                        return nullptr;
                    }};
        }
        auto *evaluation = openEvaluation();
        if (which == s("stars")) {
            auto *stars = evaluation->findChild<VQEvaluateStarView *>();
            return {stars, [stars]() -> QWidget * { return stars->litCount() > 0 ? stars->stars().at(stars->litCount() - 1) : nullptr; }};
        }
        QWidget *options = evaluation->topSuperView;
        return {options, [options]() -> QWidget * {
                    for (auto *v : options->findChildren<VQEvaluateSelectView *>())
                        if (v->isHighlighted())
                            return v;
                    return nullptr;
                }};
    }

    QList<QWidget *> choicesIn(const QWidget *holder)
    {
        QList<QWidget *> out;
        for (QWidget *w : platform::keyboardControls(env->window()))
            if (inside(holder, w))
                out.append(w);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    void init() { QVERIFY(resetDemoWithKeyboard()); }
    void cleanupTestCase() { stopDemo(); }

    // Tab reaches the group once, on its chosen choice, from before it and from after it; an
    // arrow moves to the next choice (choosing it where arrows choose); Return chooses the one
    // an arrow moved to where they do not.
    void aGroupIsOneStopItsArrowsMoveThrough_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("arrowsChoose");
        QTest::newRow("a month's days") << s("days") << false;
        QTest::newRow("a product's variants") << s("variants") << false;
        QTest::newRow("a rating's stars") << s("stars") << true;
        QTest::newRow("the evaluation's options") << s("options") << true;
    }
    void aGroupIsOneStopItsArrowsMoveThrough()
    {
        QFETCH(QString, which);
        QFETCH(bool, arrowsChoose);
        const Group group = openGroup(which);
        QVERIFY(group.holder);
        const QList<QWidget *> choices = choicesIn(group.holder);
        QVERIFY2(choices.size() >= 2, qPrintable(QString::number(choices.size())));
        QWidget *start = group.chosen();
        QVERIFY(start && choices.contains(start));

        tabTo(start);
        pressKey(Qt::Key_Tab);
        QVERIFY2(!inside(group.holder, focus()), qPrintable(readOut(focus())));
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focus(), start);
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY2(!inside(group.holder, focus()), qPrintable(readOut(focus())));
        pressKey(Qt::Key_Tab);
        QCOMPARE(focus(), start);

        // On to the next choice, or back from the last.
        const qsizetype at = choices.indexOf(start);
        const bool back = at == choices.size() - 1;
        QWidget *next = choices.at(back ? at - 1 : at + 1);
        const VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        const quint64 requests = client->lastRequestId();
        pressKey(back ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(focus(), next);
        QCOMPARE(group.chosen(), arrowsChoose ? next : start);
        if (!arrowsChoose)
            QCOMPARE(client->lastRequestId(), requests); // nothing asked on the way
        pressKey(back ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(focus(), start);
        QCOMPARE(group.chosen(), start);
        pressKey(back ? Qt::Key_Left : Qt::Key_Right);
        if (!arrowsChoose) {
            pressKey(Qt::Key_Return);
            env->advance(500);
            QCOMPARE(group.chosen()->accessibleName(), next->accessibleName());
        }
        // Tab from a choice moved to leaves the group, Shift+Tab comes back on the chosen one.
        pressKey(Qt::Key_Tab);
        QVERIFY2(!inside(group.holder, focus()), qPrintable(readOut(focus())));
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focus(), group.chosen());
    }

    // The days stand in weeks: Up and Down move a week, and stop at the month's edge; Left and
    // Right a day.
    void theDaysMoveByWeeks()
    {
        VQCalendarView *calendar = openCalendar()->calendar;
        tabTo(calendar->buttonForDay(15));
        pressKey(Qt::Key_Down);
        QCOMPARE(focus(), calendar->buttonForDay(22));
        pressKey(Qt::Key_Up);
        pressKey(Qt::Key_Up);
        QCOMPARE(focus(), calendar->buttonForDay(8));
        pressKey(Qt::Key_Up);
        pressKey(Qt::Key_Up); // nothing above the 1st
        QCOMPARE(focus(), calendar->buttonForDay(1));
        pressKey(Qt::Key_Left); // nor before it
        QCOMPARE(focus(), calendar->buttonForDay(1));
        pressKey(Qt::Key_Right);
        QCOMPARE(focus(), calendar->buttonForDay(2));
        QCOMPARE(calendar->selectedDate().day(), 15);
    }

    // The stars read as their item and score; the score is told as a reader's press, an arrow or
    // Space changes it, each star checked while within it, and a star pressed within the score
    // is not unticked and ticked again on the way (heard "checked" twice).
    void theStarsSayTheirScore()
    {
        auto *evaluation = openEvaluation();
        auto *stars = evaluation->findChild<VQEvaluateStarView *>();
        QVERIFY(stars);
        auto *row = qobject_cast<VQEvaluateStarCell *>(stars->parentWidget()->parentWidget());
        QVERIFY(row && !row->tLabel->text().isEmpty());
        const QString item = row->tLabel->text();
        QAccessibleInterface *group = QAccessible::queryAccessibleInterface(stars);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), item + s(" 5星"));
        // They are the item's one stop: its list row is none, an unnamed group that says nothing
        // again, and Tab goes from one item's stars to the next's.
        QAccessibleInterface *listRow = QAccessible::queryAccessibleInterface(row->parentWidget());
        QCOMPARE(listRow->role(), QAccessible::Grouping);
        QCOMPARE(listRow->text(QAccessible::Name), QString());
        QCOMPARE(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), QString());
        tabTo(stars->fiSButton);
        pressKey(Qt::Key_Tab);
        auto *nextRow = evaluation->tableView->cellForRow({0, 1});
        QVERIFY2(inside(nextRow, focus()) && qobject_cast<VQEvaluateStarView *>(focus()->parentWidget()),
                 qPrintable(readOut(focus())));
        const auto checks = [stars](int score) {
            for (int i = 0; i < 5; ++i)
                QCOMPARE(stars->stars().at(i)->isChecked(), i < score);
        };

        ScreenReader reader;
        QAccessibleInterface *third = QAccessible::queryAccessibleInterface(stars->tSButton);
        third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settleDemo();
        QCOMPARE(reader.heard({s("checked")}).filter(s("\"3星\"")), QStringList());
        QCOMPARE(reader.takeToldChanges(), QStringList{item + s(" 3星")});
        QCOMPARE(group->text(QAccessible::Name), item + s(" 3星"));
        checks(3);

        tabTo(stars->tSButton);
        reader.take();
        pressKey(Qt::Key_Left);
        pressKey(Qt::Key_Right);
        pressKey(Qt::Key_Right);
        QCOMPARE(focus(), stars->foSButton);
        QCOMPARE(reader.takeToldChanges(), (QStringList{item + s(" 2星"), item + s(" 3星"), item + s(" 4星")}));
        checks(4);
        pressKey(Qt::Key_Space); // the score's star again: one less
        QCOMPARE(reader.takeToldChanges(), QStringList{item + s(" 3星")});
        checks(3);
        QCOMPARE(evaluation->itemStars.value(0), 3);
    }
};

QTEST_MAIN(TestChoiceGroups)
#include "tst_choicegroups.moc"
