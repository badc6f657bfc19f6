// The buy-now and Tavon-line confirmations and the cart's checkout against the stand-in server:
// quantities held between 1 and the stock, exact amounts, the contact checks, the delivery
// address, the departure time, the order sent and the screen each one ends on; the checkout
// driven from the cart, into the real order detail.
#include "MallKit.h"
#include "ScreenReader.h"

#include "AlertView.h"
#include "MallOrderScreens.h"
#include "MallProductRecord.h"
#include "MoneyCases.h"
#include "VQMallConfirmController.h"
#include "VQMallConfirmDistributionController.h"
#include "VQMallOrderController.h"
#include "VQMallOtherView.h"
#include "VQOrderScreens.h"
#include "VQScreenRoutes.h"
#include "VQSelectedDateViewController.h"
#include "VQShippingAddressController.h"
#include "VQShoppingCartCell.h"
#include "VQShoppingCartController.h"
#include "VQTavonConfirmControlle.h"
#include "zrPersonalInfomation.h"

#include <QTest>
#include <QWindow>

#include <limits>

using namespace vqtest;

namespace {
// The checkout posts one request per ordered row here after an order, with qty 0 and type 2, to
// drop that row from the cart.
const QString kUpdateCart = QStringLiteral("store/update_shopcart");
// The order detail reads its new order from here by id.
const QString kOrderRead = QStringLiteral("member/query_storeorder");

// A cart row as the server lists it.
QJsonObject cartRow(qint64 id, qint64 publishId, const QString &name, const QJsonValue &price, qint64 qty,
                    qint64 stock = 50)
{
    // Stock defaults to 50 so quantities in most tests stay below it; the other fields are fixed
    // so rows differ only in what a test passes.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("productPublishInfoId"), publishId},
            {QStringLiteral("name"), name},
            {QStringLiteral("attList"), QJsonArray{QStringLiteral("1:100")}},
            {QStringLiteral("basicPrice"), price},
            {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")},
            {QStringLiteral("qty"), qty},
            {QStringLiteral("currentQty"), stock},
            {QStringLiteral("imgList"), QJsonArray{}}};
}

// Ids in the order the array holds them, so a compare checks both which rows remain and in what
// order.
QList<qint64> ids(const QJsonArray &rows)
{
    QList<qint64> out;
    for (const QJsonValue &v : rows)
        out.append(v.toObject().value(QStringLiteral("id")).toInteger());
    return out;
}
} // namespace

class TestMallForms : public QObject, public ServerFixture
{
    Q_OBJECT

    VQMallOrderForm *open(const QString &screen, const QJsonObject &record)
    {
        // Builds the screen from its route name and the product record and puts it on top of the
        // stack; the cast gives null for a screen that is not a VQMallOrderForm.
        auto *form = qobject_cast<VQMallOrderForm *>(VQScreenRoutes::create(screen, record));
        env->push(form);
        return form;
    }

    template<typename T>
    T *waitTop()
    {
        // Polls for up to 3000 ms until the top screen is a T; null on timeout lets callers
        // QVERIFY the result instead of dereferencing it.
        if (!QTest::qWaitFor([this] { return qobject_cast<T *>(top(*env)) != nullptr; }, 3000))
            return nullptr;
        return qobject_cast<T *>(top(*env));
    }

    VQShoppingCartController *openCart(const QJsonArray &rows)
    {
        // The list reply is set before the cart is pushed, so its first load reads these rows;
        // totalRecord matches the row count.
        server->replyOk(kCart, QJsonObject{{QStringLiteral("list"), rows}, {QStringLiteral("totalRecord"), rows.size()}});
        auto *cart = new VQShoppingCartController;
        env->push(cart);
        // The table turning visible is taken as the cart having loaded; null if that does not
        // happen within 3 seconds.
        if (!QTest::qWaitFor([cart] { return cart->tableView->isVisible(); }, 3000))
            return nullptr;
        return cart;
    }

    static VQShoppingCartCell *row(VQShoppingCartController *cart, int i)
    {
        // Cells are addressed as section 0, row i; the cast is null if that row holds no cart
        // cell.
        return qobject_cast<VQShoppingCartCell *>(cart->tableView->cellForRow({0, i}));
    }

    // The checkout as the cart opens it, its default address read.
    VQMallConfirmController *checkout(VQShoppingCartController *cart)
    {
        // The address-read count is taken before the tap, so waiting for one more read waits for
        // this checkout's own read and not one an earlier screen made.
        const int reads = server->count(kAddresses);
        tap(cart->payImmediatelyButton);
        auto *page = waitTop<VQMallConfirmController>();
        if (!page || !server->waitForRequests(kAddresses, reads + 1))
            return nullptr;
        // The short wait lets the address reply be handled before callers read the page's labels.
        QTest::qWait(20);
        return page;
    }

    // The checkout as the cart opens it on the rows the cart answers with, all ticked.
    VQMallConfirmController *openCheckout(const QJsonArray &rows)
    {
        VQShoppingCartController *cart = openCart(rows);
        return cart ? checkout(cart) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        // The two registrations let VQScreenRoutes::create build the order screens by route name.
        registerOrderScreens();
        registerMallOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        logIn();
        // Set afresh before every test, since the shared personal-info object outlives each one.
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
        // The list every test starts from: id 7, not default, on the other street, and id 8 as the
        // default; tests needing other addresses reply again before opening a form.
        server->replyOk(kAddresses, QJsonArray{address(7, false, QStringLiteral("别处")), address(8, true)});
    }

    void quantityAndAmounts_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QJsonValue>("stock");
        QTest::addColumn<QString>("steps"); // t<text>: type, +: plus, -: minus
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("total");
        const QString buy = QStringLiteral("VQMallConfirmDistributionController");
        const QString tavon = QStringLiteral("VQTavonConfirmControlle");
        // At 12,800.50 each: one makes ¥12,800.50, three ¥38,401.50, two ¥25,601 with the zero
        // cents dropped, and five ¥64,002.50.
        QTest::newRow("as opened") << buy << QJsonValue(5) << QString() << "1" << "合计 ¥12,800.50";
        QTest::newRow("plus twice") << buy << QJsonValue(5) << "++" << "3" << "合计 ¥38,401.50";
        // A stock of 2 stops the third plus, so three taps leave 2.
        QTest::newRow("plus at the stock") << tavon << QJsonValue(2) << "+++" << "2" << "合计 ¥25,601";
        QTest::newRow("minus at 1") << tavon << QJsonValue(5) << "-" << "1" << "合计 ¥12,800.50";
        QTest::newRow("typed within") << buy << QJsonValue(5) << "t3" << "3" << "合计 ¥38,401.50";
        QTest::newRow("typed past the stock") << buy << QJsonValue(5) << "t99" << "5" << "合计 ¥64,002.50";
        QTest::newRow("typed negative") << tavon << QJsonValue(5) << "t-2" << "1" << "合计 ¥12,800.50";
        QTest::newRow("typed letters") << tavon << QJsonValue(5) << "tabc" << "1" << "合计 ¥12,800.50";
        // A null stock gives quantity 0 even after a plus, and a total of ¥0.
        QTest::newRow("no stock") << buy << QJsonValue(QJsonValue::Null) << "+" << "0" << "合计 ¥0";
        QTest::newRow("stock as text") << buy << QJsonValue(QStringLiteral("2")) << "++" << "2" << "合计 ¥25,601";
    }
    void quantityAndAmounts()
    {
        QFETCH(QString, screen);
        QFETCH(QJsonValue, stock);
        QFETCH(QString, steps);
        QFETCH(QString, quantity);
        QFETCH(QString, total);
        VQMallOrderForm *form = open(screen, product(QStringLiteral("12,800.50"), stock));
        QCOMPARE(form->title(), QStringLiteral("确认订单"));
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps.at(i) == QLatin1Char('+')) {
                tap(form->addButton);
            } else if (steps.at(i) == QLatin1Char('-')) {
                tap(form->reduceButton);
            } else {
                // A typed step takes the whole rest of the steps string as its text, hence the
                // break after it.
                typeInto(form->numberTextField, steps.mid(i + 1));
                // A tap on the empty page below the form ends the editing.
                const QPoint below = form->window()->mapFromGlobal(form->mapToGlobal(QPoint(180, form->height() - 20)));
                QTest::mouseClick(form->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, below);
                QCoreApplication::processEvents();
                QVERIFY(!form->numberTextField->hasFocus());
                break;
            }
        }
        QCOMPARE(form->numberTextField->text(), quantity);
        QCOMPARE(form->totalLabel->text(), total);
        // Points typed in change nothing: the amount payable is the total.
        tap(form->integralSwitch);
        // The points field only shows once the switch is on.
        QVERIFY(form->integralTextField->isVisible());
        typeInto(form->integralTextField, QStringLiteral("500"));
        tap(form->orderView);
        // The payable text must be the total's text with its caption swapped, so any amount
        // difference between the two labels fails.
        QCOMPARE(form->amountPayableLabel->text(), QString(total).replace(QStringLiteral("合计"), QStringLiteral("应付金额")));
    }

    // One money reader: each price through buy-now, the Tavon line and the checkout, two of
    // it. A refused price shows the captions alone on all three.
    void moneyTable_data() { addMoneyRows(); }
    void moneyTable()
    {
        QFETCH(QJsonValue, price);
        QFETCH(QString, twice);
        // An empty twice marks a price the money reader refuses; the labels then carry their
        // caption alone.
        const QString total = twice.isEmpty() ? QStringLiteral("合计") : QStringLiteral("合计 ¥") + twice;
        const QString payable = twice.isEmpty() ? QStringLiteral("应付金额") : QStringLiteral("应付金额 ¥") + twice;
        for (const char *screen : {"VQMallConfirmDistributionController", "VQTavonConfirmControlle"}) {
            VQMallOrderForm *form = open(QString::fromLatin1(screen), product(price, 5));
            // One plus makes the quantity 2, the multiple the twice column is given for.
            tap(form->addButton);
            QCOMPARE(form->numberTextField->text(), QStringLiteral("2"));
            QCOMPARE(form->totalLabel->text(), total);
            QCOMPARE(form->amountPayableLabel->text(), payable);
        }
        // The same price at quantity 2 as a cart row, so the checkout must show the same two texts
        // as the forms.
        const QJsonObject row{{QStringLiteral("id"), 1}, {QStringLiteral("productPublishInfoId"), 611},
                              {QStringLiteral("name"), QStringLiteral("湾流G550 合金飞机模型")},
                              {QStringLiteral("basicPrice"), price},
                              {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")}, {QStringLiteral("qty"), 2}};
        auto *page = openCheckout({row});
        QVERIFY(page);
        QCOMPARE(page->totalLabel->text(), total);
        QCOMPARE(page->amountPayableLabel->text(), payable);
    }

    // A quantity whose total cannot be shown exactly shows no total, never a saturated one.
    void totalsPastTheRangeAreRefused()
    {
        // A stock of 1e15 is large enough that the typed 10^15 is kept and not clamped.
        VQMallOrderForm *form = open(QStringLiteral("VQMallConfirmDistributionController"),
                                     product(QStringLiteral("4,999.50"), 1e15));
        QCOMPARE(form->totalLabel->text(), QStringLiteral("合计 ¥4,999.50"));
        // At 4,999.50 each, 10^15 units come to about 5.0 × 10^18, near qint64's limit of about
        // 9.2 × 10^18; the form must show the caption alone rather than an amount.
        typeInto(form->numberTextField, QStringLiteral("1000000000000000"));
        tap(form->orderView);
        QCOMPARE(form->numberTextField->text(), QStringLiteral("1000000000000000"));
        QCOMPARE(form->totalLabel->text(), QStringLiteral("合计"));
        QCOMPARE(form->amountPayableLabel->text(), QStringLiteral("应付金额"));

        // The checkout gets the same price at quantity 1e15 straight from the cart row.
        const QJsonObject row{{QStringLiteral("id"), 1}, {QStringLiteral("productPublishInfoId"), 611},
                              {QStringLiteral("basicPrice"), QStringLiteral("4,999.50")},
                              {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")}, {QStringLiteral("qty"), 1e15}};
        auto *page = openCheckout({row});
        QVERIFY(page);
        QCOMPARE(page->totalLabel->text(), QStringLiteral("合计"));
    }

    void buyNowOrdersToTheChosenAddress()
    {
        auto *form = qobject_cast<VQMallConfirmDistributionController *>(
            open(QStringLiteral("VQMallConfirmDistributionController"), product()));
        QCOMPARE(form->selectedSpecificationsLabel->text(), QStringLiteral("所选规格:  1:200 合金"));
        QCOMPARE(form->nameLabel->text(), QStringLiteral("湾流G550 合金飞机模型"));
        // The default address starts the order.
        QTRY_COMPARE_WITH_TIMEOUT(form->addressLabel->text(), QStringLiteral("北京市 北京市 朝阳区 建国路88号"), 3000);
        // The phone field is filled in from the default address.
        QCOMPARE(form->contactPhoneTextField->text(), QStringLiteral("13800138000"));

        // Another one is chosen in the list.
        tap(form->addressButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQShippingAddressController *>(top(*env)), 3000);
        auto *list = qobject_cast<VQShippingAddressController *>(top(*env));
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 2, 3000);
        // Row 0 is address 7, the one on the other street.
        tap(list->tableView->rowWidget({0, 0}));
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), form, 3000);
        QCOMPARE(form->addressLabel->text(), QStringLiteral("北京市 北京市 朝阳区 别处"));
        // A screen reader hears what the button shows.
        QCOMPARE(readOut(form->addressButton), QStringLiteral("Button \"配送地址，北京市 北京市 朝阳区 别处\""));

        // The plus makes the quantity 2, which the order line below must carry.
        tap(form->addButton);
        typeInto(form->contactPeopleTextField, QStringLiteral("王先生"));
        // Order id 5000000001 is above 2^32, so the detail's orderID compare fails if the id is
        // cut to 32 bits.
        server->replyOk(kOrder, 5000000001LL);
        // A read reply with state 10 is ready before submitting, so the detail can load as soon as
        // it opens.
        server->replyOk(QStringLiteral("member/query_storeorder"), QJsonObject{{QStringLiteral("state"), 10}});
        tap(form->submitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        const QJsonObject sent = server->last(kOrder).json;
        // The body carries the chosen address 7 rather than the default 8, the typed contact, the
        // prefilled phone and a single order line.
        QCOMPARE(sent.value(QStringLiteral("type")).toInt(), 1);
        QCOMPARE(sent.value(QStringLiteral("addressId")).toInt(), 7);
        QCOMPARE(sent.value(QStringLiteral("contactName")).toString(), QStringLiteral("王先生"));
        QCOMPARE(sent.value(QStringLiteral("contactCellPhone")).toString(), QStringLiteral("13800138000"));
        QCOMPARE(sent.value(QStringLiteral("storeOrderDetail")).toArray(),
                 (QJsonArray{QJsonObject{{QStringLiteral("productPublishInfoId"), 612}, {QStringLiteral("qty"), 2}}}));

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQMallOrderController *>(top(*env)), 3000);
        auto *detail = qobject_cast<VQMallOrderController *>(top(*env));
        QCOMPARE(detail->title(), QStringLiteral("Lumora订单详情"));
        QCOMPARE(detail->orderID, 5000000001LL);
        // Buy-now's detail shows the after-order panel; the VQTavonConfirmControlle detail does
        // not.
        QVERIFY(detail->showBottomView);
    }

    // Address ids travel as the 64-bit integers the reply gives, into the order's body: the
    // default one on buy-now, one chosen in the list on the checkout.
    void addressIdsGoOutWhole_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("ordinary") << qint64(8);
        // 2^32 + 1 has the same low 32 bits as address 1 in the same list, so a truncated id would
        // land on the other address.
        QTest::newRow("2^32 + 1") << qint64(4294967297);
        // 2^32 has all low 32 bits zero.
        QTest::newRow("2^32") << qint64(4294967296);
        // 2^63 - 1 has no exact double, so this row also fails if the id passes through a double
        // anywhere.
        QTest::newRow("2^63 - 1") << std::numeric_limits<qint64>::max();
    }
    void addressIdsGoOutWhole()
    {
        QFETCH(qint64, id);
        const QString elsewhere = QStringLiteral("别处");
        // Buy-now: the large id is the default, so it must be sent without any choice being made.
        server->replyOk(kAddresses, QJsonArray{address(1, false, elsewhere), address(id, true)});
        server->replyOk(QStringLiteral("member/query_storeorder"), QJsonObject{{QStringLiteral("state"), 10}});
        auto *form = qobject_cast<VQMallConfirmDistributionController *>(
            open(QStringLiteral("VQMallConfirmDistributionController"), product()));
        QTRY_COMPARE_WITH_TIMEOUT(form->addressLabel->text(), QStringLiteral("北京市 北京市 朝阳区 建国路88号"), 3000);
        typeInto(form->contactPeopleTextField, QStringLiteral("王先生"));
        server->replyOk(kOrder, 42);
        tap(form->submitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        QCOMPARE(server->last(kOrder).json.value(QStringLiteral("addressId")).toInteger(), id);

        // Checkout: address 1 is now the default, and the large id has to be chosen by hand from
        // row 1.
        server->replyOk(kAddresses, QJsonArray{address(1, true, elsewhere), address(id, false)});
        auto *page = openCheckout({QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("productPublishInfoId"), 611},
                                               {QStringLiteral("basicPrice"), QStringLiteral("10")},
                                               {QStringLiteral("qty"), 1}}});
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->detailAddressLabel->text(), QStringLiteral("北京市 北京市 朝阳区 别处"), 3000);
        tap(page->addressButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQShippingAddressController *>(top(*env)), 3000);
        auto *list = qobject_cast<VQShippingAddressController *>(top(*env));
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 2, 3000);
        // The address held is ticked, not another one whose id shares its low 32 bits.
        QVERIFY(qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 0}))->contactLabel->text().startsWith(QStringLiteral("✓")));
        QVERIFY(!qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 1}))->contactLabel->text().startsWith(QStringLiteral("✓")));
        // Row 1 is the large id.
        tap(list->tableView->rowWidget({0, 1}));
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), page, 3000);
        typeInto(page->contactNameTextField, QStringLiteral("王先生"));
        server->replyOk(kOrder, 43);
        tap(page->submitButton);
        QVERIFY(server->waitForRequests(kOrder, 2));
        QCOMPARE(server->last(kOrder).json.value(QStringLiteral("addressId")).toInteger(), id);
    }

    // A default address whose id is no id (true is not 1) is not chosen: the order waits for
    // the member to choose one in the list, and goes to that one.
    void defaultAddressWithoutAnIdIsNotChosen_data()
    {
        QTest::addColumn<bool>("checkout");
        QTest::addColumn<QJsonValue>("id");
        QTest::newRow("buy-now, id true") << false << QJsonValue(true);
        QTest::newRow("buy-now, id 1.5") << false << QJsonValue(1.5);
        QTest::newRow("checkout, id true") << true << QJsonValue(true);
        QTest::newRow("checkout, id false") << true << QJsonValue(false);
    }
    void defaultAddressWithoutAnIdIsNotChosen()
    {
        QFETCH(bool, checkout);
        QFETCH(QJsonValue, id);
        // Starts from a default address and overwrites only its id, so nothing else about it is
        // odd.
        QJsonObject odd = address(1, true);
        odd.insert(QStringLiteral("id"), id);
        // The odd default comes first and address 7 second, so row 1 of the list below is 7.
        server->replyOk(kAddresses, QJsonArray{odd, address(7, false, QStringLiteral("别处"))});
        server->replyOk(kOrder, 42);
        server->replyOk(kOrderRead, QJsonObject{{QStringLiteral("state"), 10}});
        QWidget *page = nullptr;
        QLabel *shown = nullptr;
        QPushButton *choose = nullptr;
        QPushButton *submit = nullptr;
        if (checkout) {
            auto *c = openCheckout({cartRow(1, 611, QStringLiteral("湾流G550 合金飞机模型"), QStringLiteral("10"), 1)});
            QVERIFY(c);
            typeInto(c->contactNameTextField, QStringLiteral("王先生"));
            page = c;
            shown = c->detailAddressLabel;
            choose = c->addressButton;
            submit = c->submitButton;
        } else {
            auto *f = qobject_cast<VQMallConfirmDistributionController *>(
                open(QStringLiteral("VQMallConfirmDistributionController"), product()));
            // Buy-now reads the addresses itself; waiting for that read and 20 ms more means the
            // placeholder check below sees the result and not the state before it.
            QVERIFY(server->waitForRequests(kAddresses, 1));
            QTest::qWait(20);
            typeInto(f->contactPeopleTextField, QStringLiteral("王先生"));
            page = f;
            shown = f->addressLabel;
            choose = f->addressButton;
            submit = f->submitButton;
        }
        // The placeholder stays, since no default with a usable id was taken.
        QCOMPARE(shown->text(), QStringLiteral("请选择配送地址"));
        tap(submit);
        QCOMPARE(env->tipText(), QStringLiteral("请选择配送地址"));
        QTest::qWait(50);
        QCOMPARE(server->count(kOrder), 0);

        // Chosen by hand: the list ticks nothing, and the order goes to the address chosen.
        tap(choose);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQShippingAddressController *>(top(*env)), 3000);
        auto *list = qobject_cast<VQShippingAddressController *>(top(*env));
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 2, 3000);
        // No row is ticked, because the default without an id is not held as chosen.
        for (int i = 0; i < 2; ++i) {
            auto *cell = qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, i}));
            QVERIFY(!cell->contactLabel->text().startsWith(QStringLiteral("✓")));
        }
        tap(list->tableView->rowWidget({0, 1}));
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), page, 3000);
        QCOMPARE(shown->text(), QStringLiteral("北京市 北京市 朝阳区 别处"));
        // 1500 ms pass on the environment's clock between the refused submit and the next one, as
        // in the other tests that submit twice.
        env->advance(1500);
        tap(submit);
        QVERIFY(server->waitForRequests(kOrder, 1));
        // Compared as a JSON value, so the id must go out as the number 7 and not as text.
        QCOMPARE(server->last(kOrder).json.value(QStringLiteral("addressId")), QJsonValue(7));
    }

    // Buy-now and the transfer order nothing at a price the money reader refuses (the total
    // shows no amount): the checkout's refusal is told and nothing is sent.
    void refusedPricesOrderNothing_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QJsonObject>("record");
        // Each refused money case becomes one row per screen, named after the screen kind and the
        // case.
        for (const char *screen : {"VQMallConfirmDistributionController", "VQTavonConfirmControlle"}) {
            const bool buy = QByteArray(screen).contains("Distribution");
            for (const MoneyCase &c : moneyCases()) {
                // Only cases with an empty yuan are kept, the prices the money reader refuses.
                if (c.yuan.isEmpty())
                    QTest::addRow("%s, %s", buy ? "buy-now" : "transfer", c.name) << QString::fromLatin1(screen) << product(c.price);
            }
            // A record without its currency sign is refused the same way as a bad price.
            QJsonObject noSign = product();
            noSign.remove(QStringLiteral("basicPriceUnitSign"));
            QTest::addRow("%s, no currency sign", buy ? "buy-now" : "transfer") << QString::fromLatin1(screen) << noSign;
        }
    }
    void refusedPricesOrderNothing()
    {
        QFETCH(QString, screen);
        QFETCH(QJsonObject, record);
        server->replyOk(kOrder, 9);
        VQMallOrderForm *form = open(screen, record);
        // Buy-now reads the addresses first, so it has its address by submit and the price is what
        // stops the order.
        if (screen.contains(QStringLiteral("Distribution")))
            QVERIFY(server->waitForRequests(kAddresses, 1));
        QTest::qWait(20);
        QCOMPARE(form->totalLabel->text(), QStringLiteral("合计"));
        typeInto(form->contactPeopleTextField, QStringLiteral("王先生"));
        tap(form->submitButton);
        QCOMPARE(env->tipText(), QStringLiteral("价格有误，无法下单"));
        QTest::qWait(50);
        QCOMPARE(server->count(kOrder), 0);
    }

    void submitChecks_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QJsonValue>("stock");
        QTest::addColumn<bool>("noAddress");
        QTest::addColumn<QString>("tip"); // empty: the order goes out
        const QString buy = QStringLiteral("VQMallConfirmDistributionController");
        const QString tavon = QStringLiteral("VQTavonConfirmControlle");
        const QString ok = QStringLiteral("13800138000");
        const QJsonValue five(5);
        QTest::newRow("both missing") << buy << QString() << QString() << five << false << "请填写联系人、联系手机";
        QTest::newRow("phone missing") << tavon << "张三" << QString() << five << false << "请填写联系手机";
        // Seventeen copies of one character are refused and sixteen pass: the limit counts
        // characters.
        QTest::newRow("17 characters") << buy << QString(17, QChar(0x5f20)) << ok << five << false << "联系人不能超过16个字";
        QTest::newRow("16 characters") << tavon << QString(16, QChar(0x5f20)) << ok << five << false << QString();
        QTest::newRow("five digits") << buy << "张三" << "12345" << five << false << "请填写正确的联系手机";
        // A landline number with a dash is taken as a phone.
        QTest::newRow("landline") << tavon << "张三" << "010-62345678" << five << false << QString();
        QTest::newRow("sold out") << buy << "张三" << ok << QJsonValue(0) << false << "库存不足，无法下单";
        QTest::newRow("no address") << buy << "张三" << ok << five << true << "请选择配送地址";
        QTest::newRow("transfer needs no address") << tavon << "张三" << ok << five << true << QString();
    }
    void submitChecks()
    {
        QFETCH(QString, screen);
        QFETCH(QString, contact);
        QFETCH(QString, phone);
        QFETCH(QJsonValue, stock);
        QFETCH(bool, noAddress);
        QFETCH(QString, tip);
        // A null address list leaves buy-now with no address at all.
        if (noAddress)
            server->replyOk(kAddresses, QJsonValue::Null); // nothing usable: no address
        server->replyOk(kOrder, 9);
        // An empty read reply is ready for whichever row gets as far as the order detail.
        server->replyOk(QStringLiteral("member/query_storeorder"), QJsonObject{});
        VQMallOrderForm *form = open(screen, product(QStringLiteral("880"), stock));
        if (screen.contains(QStringLiteral("Distribution")))
            QVERIFY(server->waitForRequests(kAddresses, 1));
        QTest::qWait(50);
        typeInto(form->contactPeopleTextField, contact);
        typeInto(form->contactPhoneTextField, phone);
        tap(form->submitButton);
        // An empty tip means the order must go out; otherwise the tip must show and no order
        // request may reach the server.
        if (tip.isEmpty()) {
            QVERIFY(server->waitForRequests(kOrder, 1));
        } else {
            QCOMPARE(env->tipText(), tip);
            QTest::qWait(50);
            QCOMPARE(server->count(kOrder), 0);
        }
    }

    void tavonCarriesItsTimeAndEndsOnTheDetail()
    {
        auto *form = qobject_cast<VQTavonConfirmControlle *>(open(QStringLiteral("VQTavonConfirmControlle"), product()));
        // Before a time is chosen, only the no-time label shows.
        QVERIFY(form->noTimeLabel->isVisible());
        QVERIFY(!form->estimateTimeLabel->isVisible());
        tap(form->estimateTimeView);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQSelectedDateViewController *>(top(*env)), 3000);
        auto *picker = qobject_cast<VQSelectedDateViewController *>(top(*env));
        QCOMPARE(picker->title(), QStringLiteral("选择出发时间"));
        QVERIFY(picker->showTimeView);
        // The right button confirms the picker's time and returns to the form, which then shows
        // it.
        tap(picker->rightButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), form, 3000);
        QVERIFY(!form->noTimeLabel->isVisible());
        QVERIFY(form->estimateTimeLabel->isVisible());
        QVERIFY(QDateTime::fromString(form->estimateTimeLabel->text(), QStringLiteral("yyyy-MM-dd HH:mm")).isValid());

        // A refusal is told and leaves the form as it was; the next try orders.
        server->replyOnce(kOrder, StandInServer::envelope(400, QStringLiteral("购买数量超出库存"), QJsonValue::Null));
        // The first submit gets the one-off 400 and its message; the form stays on top with its
        // time still shown.
        tap(form->submitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("购买数量超出库存"), 3000);
        QCOMPARE(top(*env), form);
        QVERIFY(form->estimateTimeLabel->isVisible());
        server->replyOk(kOrder, 42);
        server->replyOk(QStringLiteral("member/query_storeorder"), QJsonObject{});
        // The clock moves 1500 ms on between the refused submit and the second one.
        env->advance(1500);
        tap(form->submitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQMallOrderController *>(top(*env)), 3000);
        auto *detail = qobject_cast<VQMallOrderController *>(top(*env));
        QCOMPARE(detail->title(), QStringLiteral("商城订单详情"));
        QCOMPARE(detail->orderID, 42);
        QVERIFY(!detail->showBottomView);
        const QJsonObject sent = server->last(kOrder).json;
        // The transfer sends no addressId at all, and its one line has quantity 1.
        QVERIFY(!sent.contains(QStringLiteral("addressId")));
        QCOMPARE(sent.value(QStringLiteral("storeOrderDetail")).toArray().first().toObject().value(QStringLiteral("qty")).toInt(), 1);
    }

    // The checkout orders what the cart shows: the ticked rows at the quantities shown, for the
    // cart's total of them. A second tap while the order is under way sends nothing; after the
    // 200 the ordered rows are deleted one by one and the real order detail opens with the
    // after-order panel. A row whose deletion failed stays in the cart and is not ordered again.
    void cartCheckoutIntoTheOrderDetail()
    {
        // Row 1 at 1,280.10 with stock 5, row 2 at 1,980, row 3 at 99.90 with quantity 2; all
        // start ticked.
        auto *cart = openCart({cartRow(1, 611, QStringLiteral("湾流G550 合金飞机模型"), QStringLiteral("1,280.10"), 1, 5),
                               cartRow(2, 621, QStringLiteral("上海外滩直升机观光"), QStringLiteral("1,980"), 1),
                               cartRow(3, 614, QStringLiteral("公务机模型钥匙扣"), QStringLiteral("99.90"), 2)});
        QVERIFY(cart);
        // Two plus taps raise row 1 to 3, and row 2 is unticked: 3 × 1,280.10 + 2 × 99.90 =
        // 3,840.30 + 199.80 = 4,040.10.
        tap(row(cart, 0)->addButton);
        tap(row(cart, 0)->addButton);
        tap(row(cart, 1)->xuanZeImageView);
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 4,040.10"));

        VQMallConfirmController *page = checkout(cart);
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("确认订单"));
        // One VQMallOtherView per ticked row, in cart order, each showing its quantity.
        const QList<VQMallOtherView *> shown = page->suoxuanView->findChildren<VQMallOtherView *>();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0)->totalLabel->text(), QStringLiteral("3"));
        QCOMPARE(shown.at(1)->totalLabel->text(), QStringLiteral("2"));
        QCOMPARE(page->totalLabel->text(), QStringLiteral("合计 ¥4,040.10"));
        QCOMPARE(page->amountPayableLabel->text(), QStringLiteral("应付金额 ¥4,040.10"));
        QTRY_COMPARE_WITH_TIMEOUT(page->detailAddressLabel->text(), QStringLiteral("北京市 北京市 朝阳区 建国路88号"), 3000);
        typeInto(page->contactNameTextField, QStringLiteral("王先生"));

        // Hold keeps the first order request unanswered, so the second tap falls while the order
        // is under way.
        server->fail(kOrder, Failure::Hold);
        tap(page->submitButton);
        QVERIFY(server->waitForHeld(kOrder, 1));
        tap(page->submitButton);
        QTest::qWait(50);
        QCOMPARE(server->count(kOrder), 1);
        const QJsonObject sent = server->last(kOrder).json;
        QCOMPARE(sent.value(QStringLiteral("type")).toInt(), 1);
        QCOMPARE(sent.value(QStringLiteral("addressId")).toInt(), 8);
        QCOMPARE(sent.value(QStringLiteral("contactName")).toString(), QStringLiteral("王先生"));
        QCOMPARE(sent.value(QStringLiteral("storeOrderDetail")).toArray(),
                 (QJsonArray{QJsonObject{{QStringLiteral("productPublishInfoId"), 611}, {QStringLiteral("qty"), 3}},
                             QJsonObject{{QStringLiteral("productPublishInfoId"), 614}, {QStringLiteral("qty"), 2}}}));

        // The first cart update, for row 1, is refused once; row 3's update gets the ok reply.
        server->replyOnce(kUpdateCart, StandInServer::envelope(400, QStringLiteral("删除失败"), QJsonValue::Null));
        server->replyOk(kUpdateCart, QJsonValue::Null);
        server->replyOk(kOrderRead, QJsonObject{{QStringLiteral("state"), 10}});
        // The held request is answered with 7000000001; the reply set after it would give
        // 7000000002 to any further order, which the detail's orderID check would expose.
        server->releaseOne(kOrder, StandInServer::envelope(200, QJsonValue::Null, 7000000001LL));
        server->replyOk(kOrder, 7000000002LL);
        auto *detail = waitTop<VQMallOrderController>();
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("Lumora订单详情"));
        QCOMPARE(detail->orderID, 7000000001LL);
        QVERIFY(detail->showBottomView);
        QVERIFY(server->waitForRequests(kOrderRead, 1));
        QCOMPARE(server->last(kOrderRead).json.value(QStringLiteral("id")).toInteger(), 7000000001LL);
        const QList<RecordedRequest> deletes = server->requests(kUpdateCart);
        QCOMPARE(deletes.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // Deletes go in cart order, row 1 then row 3, each with qty 0 and type 2; unticked row
            // 2 is never touched.
            QCOMPARE(deletes.at(i).json.value(QStringLiteral("shopCardId")).toInteger(), i == 0 ? 1 : 3);
            QCOMPARE(deletes.at(i).json.value(QStringLiteral("qty")).toInt(), 0);
            QCOMPARE(deletes.at(i).json.value(QStringLiteral("type")).toInt(), 2);
        }

        // Back on the checkout, its order is placed: submit sends nothing again. (The detail
        // goes once its read is answered, so no late answer takes the tip down.)
        QTRY_VERIFY_WITH_TIMEOUT(!detail->mdic.isEmpty(), 3000);
        // The detail is popped without animation and flushDeletes runs its pending deletion, so
        // the checkout is on top again.
        env->nav()->popViewController(false);
        flushDeletes();
        QCOMPARE(top(*env), page);
        env->advance(1500);
        tap(page->submitButton);
        // The placed order is remembered, so submit shows a tip instead of sending a second order.
        QCOMPARE(env->tipText(), QStringLiteral("订单已提交"));
        QTest::qWait(50);
        QCOMPARE(server->count(kOrder), 1);

        // The cart keeps the unticked row and the one the server did not delete.
        page->tapBackButton();
        // Button 1 confirms leaving the checkout.
        env->alert()->tapButton(1);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), cart, 3000);
        // Row 1, whose delete was refused, and unticked row 2 remain; the total is row 1 alone, 3
        // × 1,280.10 = 3,840.30.
        QCOMPARE(ids(cart->dataArray), (QList<qint64>{1, 2}));
        QCOMPARE(cart->totalMoneyLabel->text(), QStringLiteral("合计: 3,840.30"));
        // Returning to the cart does not try row 1's delete again.
        QCOMPARE(server->count(kUpdateCart), 2);
    }

    // What the checkout refuses, naming the row: it orders nothing rather than a part of what
    // it shows. A refusal by the server is told and leaves the page and the cart as they were.
    void checkoutRefusals_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<bool>("untickAll");
        QTest::addColumn<bool>("serverRefuses");
        QTest::addColumn<QString>("tip");
        // A well-formed row every case but the first pairs with a faulty one, so a partial order
        // would be possible if the checkout allowed it.
        const QJsonObject good = cartRow(1, 611, QStringLiteral("湾流G550 合金飞机模型"), QStringLiteral("1,280"), 1);
        QJsonObject unnamed = cartRow(2, 612, QString(), QStringLiteral("10"), 1);
        // Both the product id and the name are null, leaving the tip nothing to name the row by.
        unnamed.insert(QStringLiteral("productPublishInfoId"), QJsonValue::Null);
        unnamed.insert(QStringLiteral("name"), QJsonValue::Null);
        // Here the product id key is missing, while the name is there for the tip.
        QJsonObject noProduct = cartRow(2, 0, QStringLiteral("帆船体验"), QStringLiteral("10"), 1);
        noProduct.remove(QStringLiteral("productPublishInfoId"));
        QTest::newRow("nothing ticked") << QJsonArray{good} << true << false << "请先在购物车中选择商品";
        QTest::newRow("a row that names no product") << QJsonArray{good, noProduct} << false << false
                                                     << "「帆船体验」信息有误，无法下单";
        // With no name the tip names the row by its place, counting from 1: the unnamed row is the
        // 2nd.
        QTest::newRow("a nameless one") << QJsonArray{good, unnamed} << false << false << "第2件商品信息有误，无法下单";
        // The sold-out row comes first in this array, and the refusal still stops the good row
        // behind it.
        QTest::newRow("sold out") << QJsonArray{cartRow(3, 613, QStringLiteral("树脂模型"), QStringLiteral("10"), 1, 0), good}
                                  << false << false << "「树脂模型」库存不足，无法下单";
        QTest::newRow("past the stock") << QJsonArray{good, cartRow(3, 613, QStringLiteral("树脂模型"), QStringLiteral("10"), 6, 5)}
                                        << false << false << "「树脂模型」库存不足，无法下单";
        QTest::newRow("no price") << QJsonArray{good, cartRow(3, 613, QStringLiteral("树脂模型"), QJsonValue::Null, 1)}
                                  << false << false << "「树脂模型」价格有误，无法下单";
        // A quantity of 0 is said as such, whatever the stock; a missing one shows as 0.
        QJsonObject noQty = cartRow(3, 613, QStringLiteral("树脂模型"), QStringLiteral("10"), 1);
        // A missing quantity is told as quantity 0, the same as an explicit 0.
        noQty.remove(QStringLiteral("qty"));
        QJsonObject trueProduct = cartRow(2, 0, QStringLiteral("帆船体验"), QStringLiteral("10"), 1);
        trueProduct.insert(QStringLiteral("productPublishInfoId"), true); // never product 1
        QJsonObject trueQty = cartRow(3, 613, QStringLiteral("树脂模型"), QStringLiteral("10"), 1);
        trueQty.insert(QStringLiteral("qty"), true);
        QTest::newRow("quantity 0") << QJsonArray{good, cartRow(3, 613, QStringLiteral("树脂模型"), QStringLiteral("10"), 0)}
                                    << false << false << "「树脂模型」数量为0，无法下单";
        QTest::newRow("no quantity") << QJsonArray{noQty, good} << false << false << "「树脂模型」数量为0，无法下单";
        QTest::newRow("negative quantity")
            << QJsonArray{good, cartRow(3, 613, QStringLiteral("树脂模型"), QStringLiteral("10"), -2)} << false << false
            << "「树脂模型」数量有误，无法下单";
        QTest::newRow("quantity a boolean") << QJsonArray{good, trueQty} << false << false
                                            << "「树脂模型」数量有误，无法下单";
        QTest::newRow("product id a boolean") << QJsonArray{good, trueProduct} << false << false
                                              << "「帆船体验」信息有误，无法下单";
        QTest::newRow("refused by the server") << QJsonArray{good} << false << true << "购买数量超出库存";
    }
    void checkoutRefusals()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(bool, untickAll);
        QFETCH(bool, serverRefuses);
        QFETCH(QString, tip);
        auto *cart = openCart(rows);
        QVERIFY(cart);
        // Every row starts ticked; the select-all toggle unticks them all.
        if (untickAll)
            tap(cart->quanXuanImageView);
        VQMallConfirmController *page = checkout(cart);
        QVERIFY(page);
        // The empty label shows exactly when nothing was ticked.
        QCOMPARE(page->emptyLabel->isVisible(), untickAll);
        // The one-off refusal goes in ahead of the ok reply, so the first order is refused and the
        // next succeeds.
        if (serverRefuses)
            server->replyOnce(kOrder, StandInServer::envelope(400, QStringLiteral("购买数量超出库存"), QJsonValue::Null));
        server->replyOk(kOrder, 9);
        server->replyOk(kOrderRead, QJsonObject{});
        tap(page->submitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QTest::qWait(50);
        // A refusal found on the page sends nothing; one by the server is exactly one request.
        QCOMPARE(server->count(kOrder), serverRefuses ? 1 : 0);
        QCOMPARE(server->count(kUpdateCart), 0);
        QCOMPARE(top(*env), page);
        // The cart keeps all its rows, since nothing was deleted.
        QCOMPARE(cart->dataArray.size(), rows.size());
        if (serverRefuses) { // the next try orders
            env->advance(1500);
            tap(page->submitButton);
            QVERIFY(waitTop<VQMallOrderController>());
            QCOMPARE(server->count(kOrder), 2);
        }
    }

    // Buy-now and the transfer name the product in every order line: the chosen variant's
    // publish id, else the product's own; a record that names none is refused before sending.
    void formsNameTheProduct_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QJsonValue>("variants");
        QTest::addColumn<QJsonValue>("ownId");
        QTest::addColumn<qint64>("ordered"); // 0: refused
        const QString buy = QStringLiteral("VQMallConfirmDistributionController");
        const QString tavon = QStringLiteral("VQTavonConfirmControlle");
        // Two variants that name no product: one has only attList, the other a null publish id.
        const QJsonArray noId{QJsonObject{{QStringLiteral("attList"), QJsonArray{QStringLiteral("单程")}}},
                              QJsonObject{{QStringLiteral("productPublishInfoId"), QJsonValue::Null}}};
        // Without variants the product's own id 631 is ordered.
        QTest::newRow("without variants") << buy << QJsonValue(QJsonValue::Null) << QJsonValue(631) << qint64(631);
        QTest::newRow("variant without id") << tavon << QJsonValue(noId) << QJsonValue(632) << qint64(632);
        // A string where the variant list belongs counts as no variants, so the product's own id
        // 633 is used.
        QTest::newRow("variants malformed") << buy << QJsonValue(QStringLiteral("x")) << QJsonValue(633) << qint64(633);
        // Neither a variant nor the product names an id, so the form refuses with noProductTip and
        // sends nothing.
        QTest::newRow("nothing names it") << tavon << QJsonValue(noId) << QJsonValue(QJsonValue::Null) << qint64(0);
        QTest::newRow("nothing, without variants") << buy << QJsonValue(QJsonArray{}) << QJsonValue(QJsonValue::Null)
                                                   << qint64(0);
    }
    void formsNameTheProduct()
    {
        QFETCH(QString, screen);
        QFETCH(QJsonValue, variants);
        QFETCH(QJsonValue, ownId);
        QFETCH(qint64, ordered);
        QJsonObject record = product(QStringLiteral("880"));
        // Both fields overwrite what product() put in the record.
        record.insert(QStringLiteral("productGroupRelList"), variants);
        record.insert(QStringLiteral("productPublishInfoId"), ownId);
        server->replyOk(kOrder, 9);
        server->replyOk(kOrderRead, QJsonObject{});
        VQMallOrderForm *form = open(screen, record);
        if (screen.contains(QStringLiteral("Distribution")))
            QVERIFY(server->waitForRequests(kAddresses, 1));
        QTest::qWait(50);
        typeInto(form->contactPeopleTextField, QStringLiteral("张三"));
        tap(form->submitButton);
        if (ordered == 0) {
            QCOMPARE(env->tipText(), MallProductRecord::noProductTip());
            QTest::qWait(50);
            QCOMPARE(server->count(kOrder), 0);
            return;
        }
        QVERIFY(server->waitForRequests(kOrder, 1));
        QCOMPARE(server->last(kOrder).json.value(QStringLiteral("storeOrderDetail")).toArray(),
                 (QJsonArray{QJsonObject{{QStringLiteral("productPublishInfoId"), ordered}, {QStringLiteral("qty"), 1}}}));
    }

    void checkoutBackAsksFirst()
    {
        // Opened by route with no record, so it holds no rows and submit is refused.
        auto *page = qobject_cast<VQMallConfirmController *>(VQScreenRoutes::create(QStringLiteral("VQMallConfirmController")));
        env->push(page);
        QVERIFY(page->emptyLabel->isVisible());
        tap(page->submitButton);
        QCOMPARE(env->tipText(), QStringLiteral("请先在购物车中选择商品"));
        page->tapBackButton();
        QVERIFY(env->alert());
        // Going back with the page open asks first instead of leaving at once.
        QCOMPARE(env->alert()->title(), QStringLiteral("请三思而行~"));
        env->alert()->tapButton(0); // 再想想
        QCOMPARE(top(*env), page);
        page->tapBackButton();
        env->alert()->tapButton(1); // 去意已决
        // The second answer leaves the checkout.
        QTRY_VERIFY_WITH_TIMEOUT(top(*env) != page, 3000);
    }
};

QTEST_MAIN(TestMallForms)
#include "tst_mallforms.moc"
