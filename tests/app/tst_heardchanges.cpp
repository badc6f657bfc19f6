// What a screen reader's user hears change as a key works a control, as a sighted person sees it
// change: the new month, a quantity and its total, a variant's price, the cart's count, the panel
// after an order, each heard through a reader's ears as a notification that shows (what Orca
// speaks without leaving the control it reads), drawn nowhere; the amount to pay reached by Tab
// before the button that commits to it; a screen named by its title as the focus comes into it;
// one stop for the cart and its count; no stop on a row that only holds a form. Keys only, on
// the demo data.
#include "Accessible.h"
#include "AppScreens.h"
#include "Clock.h"
#include "DemoFixture.h"
#include "DemoCatalog.h"
#include "KeyboardFocus.h"
#include "KeyboardHands.h"
#include "PickerHands.h"
#include "ScreenReader.h"
#include "TableView.h"
#include "TestEnv.h"
#include "AppSettings.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQBaseViewController.h"
#include "VQBuyOverBottomView.h"
#include "VQCalendarView.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQCharterPlaneCell.h"
#include "VQCharterPlaneCommitViewController.h"
#include "VQCharterPlaneFooterView.h"
#include "VQCharterPlaneLegView.h"
#include "VQCharterPlaneViewController.h"
#include "VQMallConfirmController.h"
#include "VQMallOrderForm.h"
#include "VQOrderDetailViewController.h"
#include "VQPeopleNumPickerView.h"
#include "VQProductDetailsController.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQScreenRoutes.h"
#include "VQSelectedDateViewController.h"
#include "VQShoppingCartController.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

using namespace vqtest;

namespace {
QString s(const char *t) { return QString::fromUtf8(t); }

QString monthOf(const QDate &day) { return day.toString(QStringLiteral("yyyy年MM月")); }

QString nameOf(QWidget *w)
{
    QAccessibleInterface *r = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return r ? r->text(QAccessible::Name) : QStringLiteral("(nothing)");
}
} // namespace

class TestHeardChanges : public QObject, public DemoFixture
{
    Q_OBJECT

    void settle() { settleDemo(); }

    VQProductDetailsController *openProduct()
    {
        auto *screen = new VQProductDetailsController;
        screen->mdic = vqdemo::mallProducts().at(0).toObject();
        return openScreen(screen, "商品详情");
    }

    // 确认包机订单 for one leg, 北京 to 上海 in ten days, and two aircraft types.
    VQCharterPlaneCommitViewController *openCharterConfirmation()
    {
        const QDate today = platform::Clock::instance().now().date();
        const QJsonObject a = vqdemo::airport(1);
        const QJsonObject b = vqdemo::airport(9);
        const QJsonObject leg{{s("staAir"), a.value(s("chnName"))}, {s("desAir"), b.value(s("chnName"))},
                              {s("staCity"), a.value(s("cityChnName"))}, {s("desCity"), b.value(s("cityChnName"))},
                              {s("staTime"), today.addDays(10).toString(Qt::ISODate) + s(" 09:30")},
                              {s("peopleNum"), s("6人")}, {s("staAirId"), s("1")}, {s("desAirId"), s("9")}};
        auto *confirm = new VQCharterPlaneCommitViewController;
        confirm->dataDictionary = {{s("legArray"), QJsonArray{leg}},
                                   {s("planeTypeArray"), QJsonArray{vqdemo::aircraftType(12), vqdemo::aircraftType(15)}}};
        return openScreen(confirm, "确认包机订单");
    }

    // Where Tab stops on the screen shown, in order.
    QList<QWidget *> stops() { return platform::keyboardControls(env->window()); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    void init() { QVERIFY(resetDemoWithKeyboard()); }
    void cleanupTestCase() { stopDemo(); }
    // Return on 出发时间 opens the calendar whole: a reader hears nothing of its building (no
    // day's name, state or enabling, no focus among the wheels' rows), the days only as they
    // show, and the focus where a screen starts (its 返回); and 下个月 pressed at once is told its
    // month. Orca ignores a
    // notification that shows while more than a hundred events wait in its queue, and it queued
    // each name and state told of the days as they were built: the month went unheard.
    void theCalendarOpensWholeAndAQuickMonthIsTold()
    {
        auto *charter = qobject_cast<VQCharterPlaneViewController *>(openNamed("VQCharterPlaneViewController"));
        QVERIFY(charter && charter->legCell(0));
        tabTo(charter->legCell(0)->startTimeView);
        ScreenReader reader;
        keyAtFocus(Qt::Key_Return);
        QCoreApplication::processEvents(); // the screen's first control given the focus
        auto *calendar = qobject_cast<VQSelectedDateViewController *>(top(*env));
        QVERIFY(calendar);
        QCOMPARE(readOut(QApplication::focusWidget()), s("Button \"返回\""));
        tabTo(calendar->nextButton);
        const QStringList opening = reader.take();
        static const QRegularExpression day(s("Button \"\\d{1,2}\"$"));
        int daysShown = 0;
        for (const QString &line : opening) {
            if (line.contains(day)) {
                QVERIFY2(line.startsWith(s("showing on ")), qPrintable(line));
                ++daysShown;
            }
            QVERIFY2(!line.startsWith(s("focus ListItem")), qPrintable(line));
        }
        QCOMPARE(daysShown, calendar->calendar->dayButtons().size());

        keyAtFocus(Qt::Key_Return);
        const QStringList turned = reader.take();
        const QString month = monthOf(VQCalendarView::today().addMonths(1));
        QCOMPARE(calendar->calendar->currentMonth(), QDate::fromString(month, s("yyyy年MM月")));
        const qsizetype told = turned.indexOf(s("showing on Notification \"%1\"").arg(month));
        QVERIFY2(told >= 0, qPrintable(turned.join(u'\n')));
        // What Orca queues before the month: all but the showing of what it never speaks (the
        // days' new numbers among it).
        static const QRegularExpression unspoken(s("^showing (on|off) (?!Notification|Alert|Dialog)"));
        QStringList queued;
        for (const QString &line : opening + turned.mid(0, told)) {
            if (!line.contains(unspoken))
                queued.append(line);
        }
        QVERIFY2(queued.size() < 100, qPrintable(queued.join(u'\n')));
        QCOMPARE(QApplication::focusWidget(), calendar->nextButton);
    }

    // 下个月 and 上个月 tell the month the days now belong to (a day reads "15." alone), each
    // press once, while the last month told still shows and after it went; the focus stays.
    void aNewMonthIsTold()
    {
        ScreenReader reader;
        auto *calendar = openScreen(new VQSelectedDateViewController, "选择日期");
        const QDate today = VQCalendarView::today();
        tabTo(calendar->nextButton);
        reader.take();
        pressKey(Qt::Key_Return);
        QCOMPARE(reader.takeToldChanges(true), QStringList{monthOf(today.addMonths(1))});
        pressKey(Qt::Key_Space);
        QCOMPARE(reader.takeToldChanges(true), QStringList{monthOf(today.addMonths(2))});
        env->advance(5000); // the last told has gone
        QCOMPARE(reader.take({s("showing")}), QStringList{s("showing off Notification \"%1\"").arg(monthOf(today.addMonths(2)))});
        tabTo(calendar->preusButton);
        reader.take();
        pressKey(Qt::Key_Return);
        QCOMPARE(reader.takeToldChanges(true), QStringList{monthOf(today.addMonths(1))});
        QCOMPARE(QApplication::focusWidget(), calendar->preusButton);
    }

    // What is told is drawn nowhere and takes nothing: the same pixels, the same focus and
    // Tab stops, and a tap where it lies lands on what is under it.
    void aToldChangeIsUnseen()
    {
        auto *calendar = openScreen(new VQSelectedDateViewController, "选择日期");
        tabTo(calendar->nextButton);
        const QList<QWidget *> before = stops();
        const QImage shown = env->window()->grab().toImage();
        ScreenReader reader;
        platform::tellChange(s("2027年01月"));
        QCOMPARE(reader.takeToldChanges(true), QStringList{s("2027年01月")});
        QCOMPARE(env->window()->grab().toImage(), shown);
        QCOMPARE(QApplication::focusWidget(), calendar->nextButton);
        QCOMPARE(stops(), before);
        QWidget *teller = nullptr;
        for (QWidget *w : env->window()->findChildren<QWidget *>()) {
            if (w->isVisible() && QAccessible::queryAccessibleInterface(w)->role() == QAccessible::Notification)
                teller = w;
        }
        QVERIFY(teller);
        const QPoint at = teller->mapTo(env->window(), teller->rect().center());
        QVERIFY(env->window()->childAt(at) != teller);
    }

    // ＋ and － tell the quantity and the total they make, on the cart and on the checkout.
    void aQuantityAndItsTotalAreTold_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::newRow("cart ＋") << s("cart") << s("addButton");
        QTest::newRow("cart －") << s("cart") << s("reduceButton");
        QTest::newRow("checkout ＋") << s("checkout") << s("addButton");
    }
    void aQuantityAndItsTotalAreTold()
    {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QLineEdit *quantity = nullptr;
        QLabel *total = nullptr;
        QWidget *step = nullptr;
        if (screen == s("cart")) {
            auto *cart = openScreen(new VQShoppingCartController, "购物车");
            QWidget *cell = cart->tableView->cellForRow({0, 0});
            step = cell->findChild<QWidget *>(button);
            quantity = cell->findChild<QLineEdit *>(s("quantityTextView"));
            total = cart->totalMoneyLabel;
            if (button == s("reduceButton")) { // from 2, so － leaves one
                tabTo(cell->findChild<QWidget *>(s("addButton")));
                pressKey(Qt::Key_Return);
            }
        } else {
            QJsonObject product = vqdemo::mallProducts().at(0).toObject();
            product.insert(s("type"), 1);
            auto *form = openScreen(static_cast<VQMallOrderForm *>(VQScreenRoutes::create(s("VQMallConfirmDistributionController"), product)), "确认订单");
            step = form->addButton;
            quantity = form->numberTextField;
            total = form->totalLabel;
        }
        QVERIFY(step && quantity && total);
        tabTo(step);
        ScreenReader reader;
        pressKey(Qt::Key_Return);
        const QString shown = quantity->text();
        QCOMPARE(shown, button == s("addButton") ? s("2") : s("1"));
        QVERIFY2(total->text().contains(s("¥")) || total->text().contains(s("RMB")) || total->text().contains(QRegularExpression(s("\\d"))),
                 qPrintable(total->text()));
        QCOMPARE(reader.takeToldChanges(true), QStringList{s("数量 %1，%2").arg(shown, total->text())});
    }

    // A quantity typed is told once it changed, as Tab leaves it; Tab out of one left as it was
    // tells nothing.
    void aQuantityLeftAsItWasIsNotTold_data()
    {
        QTest::addColumn<QString>("typed"); // null: nothing typed
        QTest::newRow("left as it was") << QString();
        QTest::newRow("the same typed again") << s("1");
        QTest::newRow("no number") << s("x");
        QTest::newRow("changed") << s("3");
    }
    void aQuantityLeftAsItWasIsNotTold()
    {
        QFETCH(QString, typed);
        auto *cart = openScreen(new VQShoppingCartController, "购物车");
        auto *quantity = cart->tableView->cellForRow({0, 0})->findChild<QLineEdit *>(s("quantityTextView"));
        QVERIFY(quantity);
        QCOMPARE(quantity->text(), s("1"));
        tabTo(quantity);
        if (!typed.isNull())
            QTest::keyClicks(quantity, typed); // over the whole text Tab selected
        ScreenReader reader;
        pressKey(Qt::Key_Tab);
        const QStringList told = reader.takeToldChanges(true).filter(QRegularExpression(s("^(?!focus )")));
        if (typed == s("3"))
            QCOMPARE(told, QStringList{s("数量 3，%1").arg(cart->totalMoneyLabel->text())});
        else
            QCOMPARE(told, QStringList{});
        QCOMPARE(quantity->text(), typed == s("3") ? s("3") : s("1"));
    }

    // 获取验证码 tells once that the code was sent and how long until it can be asked again, after
    // the focus went on to the field the code is typed into (the button waits disabled, and
    // Qt passed the focus to whatever came next without a word); its countdown is not told.
    void anAskedCodeIsTold_data()
    {
        QTest::addColumn<bool>("registration");
        QTest::newRow("注册账号") << true;
        QTest::newRow("忘记密码") << false;
    }
    void anAskedCodeIsTold()
    {
        QFETCH(bool, registration);
        auto *form = new VQRegisterAndFoundPasswordViewController;
        form->isRegister = registration;
        form->loginString = s("13912345678");
        openScreen(form, registration ? "注册" : "找回密码");
        tabTo(form->validateButton);
        ScreenReader reader;
        pressKey(Qt::Key_Return);
        QVERIFY(!form->validateButton->isEnabled());
        QCOMPARE(QApplication::focusWidget(), form->validateCodeTextField);
        const QStringList told = reader.takeToldChanges(true);
        QCOMPARE(told.size(), 2);
        QVERIFY2(told.first().startsWith(s("focus ") + readOut(form->validateCodeTextField)), qPrintable(told.first()));
        QCOMPARE(told.last(), s("验证码已发送，60秒后可重发"));
        env->advance(10000);
        QVERIFY(form->validateButton->text().contains(s("秒后重发")));
        QCOMPARE(reader.take({s("showing")}).filter(s("showing on")), QStringList{});
    }

    // A history leg chosen from the keyboard tells, once the focus is back on the request's
    // first leg, what the legs now are and that those given before went.
    void aHistoryChosenTellsWhatItFilled_data()
    {
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("opening");
        QTest::newRow("over the empty first leg") << false << s("已填入历史航段：");
        QTest::newRow("over two legs") << true << s("原有2个航段已换为历史航段：");
    }
    void aHistoryChosenTellsWhatItFilled()
    {
        QFETCH(bool, added);
        QFETCH(QString, opening);
        auto *charter = qobject_cast<VQCharterPlaneViewController *>(openNamed("VQCharterPlaneViewController"));
        QVERIFY(charter);
        if (added) {
            tabTo(charter->legCell(0)->addLegView);
            pressKey(Qt::Key_Return);
            QCOMPARE(charter->dataArray.size(), 2);
        }
        tabTo(charter->rightButton);
        pressKey(Qt::Key_Return);
        settleScreen();
        auto *history = qobject_cast<VQCharterHistoryLegsViewController *>(top(*env));
        QVERIFY(history && history->tableView->numberOfRows(0) > 0);
        tabTo(history->tableView->rowWidget({0, 0}));
        ScreenReader reader;
        pressKey(Qt::Key_Return);
        settleScreen();
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(charter));
        const QStringList told = reader.takeToldChanges(true);
        QVERIFY2(!told.isEmpty() && !told.last().startsWith(s("focus ")), qPrintable(told.join(u'\n')));
        QVERIFY2(told.size() > 1 && told.at(told.size() - 2) == s("focus ") + readOut(QApplication::focusWidget()), qPrintable(told.join(u'\n')));
        QVERIFY(charter->legCell(0)->isAncestorOf(QApplication::focusWidget()) || charter->legCell(0)->parentWidget()->isAncestorOf(QApplication::focusWidget()));
        QStringList legs;
        for (int i = 0; i < charter->dataArray.size(); ++i) {
            const QJsonObject leg = charter->dataArray.at(i).toObject();
            legs << s("航段%1 %2—%3").arg(i + 1).arg(leg.value(s("staCity")).toString(), leg.value(s("desCity")).toString());
        }
        QCOMPARE(told.last(), opening + s("%1，乘客人数2人，出发时间待选").arg(legs.join(s("，"))));
    }

    // Another variant chosen from the keyboard tells its price once the server gave it; choosing
    // the one already chosen keeps every variant on its widget (its widget went to another
    // variant, and a reader heard "not selected" before "selected").
    void aVariantsPriceIsToldAndTheChosenOneStaysPut()
    {
        auto *product = openProduct();
        platform::TableView *variants = product->variantsTable();
        QVERIFY(variants && variants->numberOfRows(0) > 1);
        QList<QWidget *> before;
        for (int r = 0; r < variants->numberOfRows(0); ++r)
            before.append(variants->cellForRow({0, r}));
        QWidget *chosen = variants->cellForRow({0, 0});
        QCOMPARE(readOut(chosen).section(u'"', 2).trimmed(), s("checked"));
        tabTo(chosen);
        {
            ScreenReader reader;
            pressKey(Qt::Key_Space);
            env->advance(500);
            QCOMPARE(reader.heard({s("checked"), s("selected")}), QStringList{});
        }
        for (int r = 0; r < variants->numberOfRows(0); ++r)
            QCOMPARE(variants->cellForRow({0, r}), before.at(r));
        QCOMPARE(QApplication::focusWidget(), chosen);

        pressKey(Qt::Key_Down); // the variants are one stop, the arrows move through them
        QCOMPARE(QApplication::focusWidget(), before.at(1));
        const QString name = before.at(1)->accessibleName();
        ScreenReader reader;
        pressKey(Qt::Key_Space);
        env->advance(500);
        QCOMPARE(QApplication::focusWidget(), variants->cellForRow({0, 1}));
        QVERIFY(!product->basicPriceLabel->text().isEmpty());
        // The list is built again around the focus (which a reader hears again); the variant
        // chosen and its price are told once, after that, so no focus event talks over it.
        const QString told = s("已选 %1，%2").arg(name, product->basicPriceLabel->text());
        const QStringList heard = reader.takeToldChanges(true);
        QVERIFY(!heard.isEmpty());
        QCOMPARE(heard.last(), told);
        QCOMPARE(heard.filter(QRegularExpression(s("^(?!focus )"))), QStringList{told});
    }

    // Return and Space on a variant tell the same: the variant chosen, then its price.
    void returnAndSpaceOnAVariantTellTheSame()
    {
        QStringList told;
        for (int key : {Qt::Key_Return, Qt::Key_Space}) {
            auto *product = openProduct();
            platform::TableView *variants = product->variantsTable();
            QVERIFY(variants && variants->numberOfRows(0) > 1);
            tabTo(variants->cellForRow({0, 0}));
            pressKey(Qt::Key_Down);
            const QString name = QApplication::focusWidget()->accessibleName();
            ScreenReader reader;
            pressKey(key);
            env->advance(500);
            QCOMPARE(reader.takeToldChanges(true).filter(QRegularExpression(s("^(?!focus )"))),
                     QStringList{s("已选 %1，%2").arg(name, product->basicPriceLabel->text())});
            told.append(product->basicPriceLabel->text());
        }
        QCOMPARE(told.first(), told.last());
    }

    // A reader's press of another variant tells its price as a tap does, pressed on the variant
    // or on the list's row that holds it (a reader offers both; a finger on the row lands on the
    // variant, which fills it), the focus left where it is.
    void aVariantPressedByAReaderTellsItsPriceAsATapDoes_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("tap") << 0;
        QTest::newRow("reader's press of the variant") << 1;
        QTest::newRow("reader's press of its row") << 2;
    }
    void aVariantPressedByAReaderTellsItsPriceAsATapDoes()
    {
        QFETCH(int, how);
        auto *product = openProduct();
        platform::TableView *variants = product->variantsTable();
        QVERIFY(variants && variants->numberOfRows(0) > 1);
        QWidget *other = variants->cellForRow({0, 1});
        QVERIFY(other && other->parentWidget());
        const QString before = product->basicPriceLabel->text();
        ScreenReader reader;
        if (how == 0) {
            QTest::mouseClick(other, Qt::LeftButton);
        } else {
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(how == 1 ? other : other->parentWidget());
            QVERIFY(read && read->actionInterface());
            QCOMPARE(read->role(), how == 1 ? QAccessible::RadioButton : QAccessible::ListItem);
            QVERIFY(read->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            read->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        settle();
        env->advance(500);
        QVERIFY(product->basicPriceLabel->text() != before);
        QVERIFY(readOut(variants->cellForRow({0, 1})).endsWith(s(" checked")));
        QCOMPARE(reader.takeToldChanges(true).filter(QRegularExpression(s("^(?!focus )"))),
                 QStringList{s("已选 %1，%2").arg(variants->cellForRow({0, 1})->accessibleName(), product->basicPriceLabel->text())});
    }

    // 加入购物车 tells the cart's new count once the dot lands; the cart button and its count are
    // one stop that reads with the count, and a tap on the count opens the cart as before.
    void theCartReadsAndTellsItsCount()
    {
        auto *product = openProduct();
        const QString before = nameOf(product->rightButton);
        QVERIFY2(before.startsWith(s("购物车")), qPrintable(before));
        QVERIFY(stops().contains(product->rightButton));
        QVERIFY(!stops().contains(product->rightRedFlagButton));
        tabTo(product->addToCartButton);
        ScreenReader reader;
        pressKey(Qt::Key_Return);
        env->advance(600); // the dot's flight
        settle();
        const QString count = product->rightRedFlagButton->text();
        QVERIFY(!count.isEmpty());
        QCOMPARE(nameOf(product->rightButton), s("购物车，%1件").arg(count));
        QCOMPARE(reader.takeToldChanges(true), QStringList{nameOf(product->rightButton)});

        // A finger on the count lands on the button under it.
        const QPoint onCount = product->rightRedFlagButton->mapTo(product->window(), product->rightRedFlagButton->rect().center());
        QWidget *hit = product->window()->childAt(onCount);
        QCOMPARE(hit, product->rightButton);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(product->window(), onCount));
        settle();
        QVERIFY(qobject_cast<VQShoppingCartController *>(top(*env)));
    }

    // The amount to pay is reached by Tab before the button that commits to it.
    void theAmountIsReachedBeforeTheCommit_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *name : {"cart", "checkout", "charter confirmation"})
            QTest::newRow(name) << s(name);
    }
    void theAmountIsReachedBeforeTheCommit()
    {
        QFETCH(QString, screen);
        QList<QWidget *> amounts;
        QWidget *commit = nullptr;
        if (screen == s("cart")) {
            auto *cart = openScreen(new VQShoppingCartController, "购物车");
            amounts = {cart->totalMoneyLabel};
            commit = cart->payImmediatelyButton;
        } else if (screen == s("checkout")) {
            auto *cart = openScreen(new VQShoppingCartController, "购物车");
            tabTo(cart->payImmediatelyButton);
            pressKey(Qt::Key_Return);
            auto *checkout = qobject_cast<VQMallConfirmController *>(top(*env));
            QVERIFY(checkout);
            amounts = {checkout->totalLabel, checkout->amountPayableLabel};
            commit = checkout->submitButton;
        } else {
            auto *confirm = openCharterConfirmation();
            for (auto *quote : confirm->findChildren<VQCharterPlaneTypePriceView *>())
                amounts.append(quote);
            QCOMPARE(amounts.size(), 2);
            commit = confirm->commitButton;
        }
        QVERIFY(commit);
        for (QWidget *amount : amounts) {
            QVERIFY(amount);
            const QList<QWidget *> order = stops();
            QVERIFY2(order.contains(amount), qPrintable(readOut(amount)));
            QVERIFY(order.indexOf(amount) < order.indexOf(commit));
            tabTo(amount);
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(amount);
            QCOMPARE(read->role(), QAccessible::StaticText);
            QVERIFY2(read->text(QAccessible::Name).contains(QRegularExpression(s("\\d"))), qPrintable(readOut(amount)));
            QVERIFY(read->state().focused);
            pressKey(Qt::Key_Return); // nothing: it only reads
            QCOMPARE(QApplication::focusWidget(), amount);
        }
    }

    // The panel that says an order went through is told as it shows, once, after the focus came
    // into the order's screen (told before, the focus would talk over it): after 提交订单 on
    // 确认包机订单 (the panel comes with the order's record), and on a mall order's screen,
    // which stands its panel before it shows.
    void thePanelAfterAnOrderIsTold_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("charter, by keyboard") << s("charter");
        QTest::newRow("mall") << s("mall");
        QTest::newRow("mall, by keyboard") << s("mallCheckout");
    }
    void thePanelAfterAnOrderIsTold()
    {
        QFETCH(QString, order);
        AppSettings settings = AppSettings::current();
        settings.serviceHotline = s("400-600-8888");
        AppSettings::setCurrent(settings);
        const QString panel = VQBuyOverBottomView::confirmationText(AppSettings::current().serviceHotline);
        ScreenReader reader;
        if (order == s("charter")) {
            auto *confirm = openCharterConfirmation();
            for (QLineEdit *field : {confirm->contactPeopleTextField, confirm->contactPhoneTextField}) {
                tabTo(field);
                settle();
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, field == confirm->contactPhoneTextField ? s("13800138000") : s("Wang"));
            }
            tabTo(confirm->commitButton);
            reader.take();
            pressKey(Qt::Key_Return);
        } else if (order == s("mallCheckout")) {
            auto *cart = openScreen(new VQShoppingCartController, "购物车");
            tabTo(cart->payImmediatelyButton);
            pressKey(Qt::Key_Return);
            settleScreen();
            auto *checkout = qobject_cast<VQMallConfirmController *>(top(*env));
            QVERIFY(checkout);
            tabTo(checkout->submitButton);
            reader.take();
            pressKey(Qt::Key_Return);
            settleScreen();
        } else {
            VQOrderDetailRequest r;
            r.orderKind = 8;
            r.orderID = service->call(s("member/query_storeorder_list"), {{s("accessToken"), token}, {s("page"), 1}, {s("pageSize"), 20}})
                            .value(s("result")).toObject().value(s("list")).toArray().first().toObject().value(s("id")).toInteger();
            QVERIFY(r.orderID > 0);
            r.showBottomView = true;
            openScreen(VQScreenRoutes::createOrderDetail(r));
        }
        auto *detail = qobject_cast<VQOrderDetailViewController *>(top(*env));
        QVERIFY(detail && detail->bottomView && detail->bottomView->isVisible());
        settle();
        const QStringList heard = reader.takeToldChanges(true);
        // The sentence is heard once: where the focus came in, on the hotline (a reader reads the
        // text around a link), else told.
        const bool onTheHotline = detail->bottomView->indicateView->isAncestorOf(QApplication::focusWidget());
        QCOMPARE(heard.count(panel), onTheHotline ? 0 : 1);
        if (onTheHotline)
            return;
        QVERIFY(detail->parentWidget()->isAncestorOf(QApplication::focusWidget())); // the screen or its bar
        const QString cameIn = s("focus ") + readOut(QApplication::focusWidget());
        QVERIFY2(heard.contains(cameIn) && heard.lastIndexOf(cameIn) < heard.indexOf(panel)
                     && heard.filter(QRegularExpression(s("^focus "))).last() == cameIn,
                 qPrintable(heard.join(u'\n')));
    }

    // A screen is named by its title as the focus comes into it: the focused control's nearest
    // layered pane is the screen, named so, and no unnamed one lies around it.
    void aScreenIsNamedByItsTitle()
    {
        openProduct();
        openScreen(new VQShoppingCartController, "购物车");
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && !focus->isWindow());
        QStringList panes;
        for (QAccessibleInterface *at = QAccessible::queryAccessibleInterface(focus); at; at = at->parent()) {
            if (at->role() == QAccessible::LayeredPane)
                panes.append(at->text(QAccessible::Name));
        }
        QCOMPARE(panes, QStringList{s("购物车")});
    }

    // A leg's seat count is one Tab stop: its field, which opens the wheel its 选择人数 opens too
    // (that button keeps its name with the count for a tap and a reader's press). The count
    // turned on the wheel and taken with 完成 is heard as the focus comes back to the field.
    void theSeatCountIsOneStopThatReadsItsCount()
    {
        auto *detail = static_cast<VQAdjustablePlaneDetailViewController *>(openLegDetail());
        QCOMPARE(nameOf(detail->selectedSeatButton), s("选择人数，1人"));
        tabTo(detail->contactNumTextField);
        keyAtFocus(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != detail->selectedSeatButton);
        keyAtFocus(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), detail->contactNumTextField);
        pressKey(Qt::Key_Return);
        auto *picker = env->window()->findChild<VQPeopleNumPickerView *>();
        QVERIFY(picker);
        tabTo(picker->pickerView->column(0));
        keyAtFocus(Qt::Key_Down);
        keyAtFocus(Qt::Key_Down);
        env->advance(kWheelRestMs);
        tabTo(picker->completeButton);
        ScreenReader reader;
        pressKey(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), detail->contactNumTextField);
        QCOMPARE(reader.heard({s("focus")}).last(), s("focus ComboBox \"乘机人数\" text \"3人\""));
        QCOMPARE(nameOf(detail->selectedSeatButton), s("选择人数，3人"));
    }

    // On 我要包机 the row holding 机型 and the remark is no stop: Tab goes from the last leg's
    // controls to 机型, and the row reads as the group of what it holds.
    void theFormRowIsNoStop()
    {
        auto *charter = static_cast<VQCharterPlaneViewController *>(openNamed("VQCharterPlaneViewController"));
        QWidget *types = charter->tableViewFooterView->selectPlaneTypeView;
        QWidget *row = types;
        while (row && !row->objectName().startsWith(s("tableRow_")))
            row = row->parentWidget();
        QVERIFY(row);
        QVERIFY(!stops().contains(row));
        QVERIFY(stops().contains(types));
        QCOMPARE(QAccessible::queryAccessibleInterface(row)->role(), QAccessible::Grouping);
        // The legs' rows are still list items.
        QCOMPARE(QAccessible::queryAccessibleInterface(charter->tableView->rowWidget({0, 0}))->role(), QAccessible::ListItem);
    }
};

QTEST_MAIN(TestHeardChanges)
#include "tst_heardchanges.moc"
