// The experience road before and after the payment: the product list, the sign-up form, the
// order confirmation, and the details of open, concluded and earlier experience orders with
// their payments.
#include "PaymentKit.h"
#include "ScreenReader.h"

#include "AdjustableScreens.h"
#include "LogoutCounter.h"
#include "MoneyCases.h"
#include "NavigationController.h"
#include "NewGongScreens.h"
#include "UserDefaults.h"
#include "VQApplyViewController.h"
#include "VQBaseViewController.h"
#include "VQCanceOrderDetailsViewController.h"
#include "VQConfirmOrderViewController.h"
#include "VQDealOrderDetailsViewController.h"
#include "VQDownloadManager.h"
#include "VQEvaluateViewController.h"
#include "VQExperienceOrderCard.h"
#include "VQExperienceViewController.h"
#include "VQLoginViewController.h"
#include "VQMyOrderViewController.h"
#include "VQOnlinePaymentViewController.h"
#include "VQOrderDetailsViewController.h"
#include "VQOrderKinds.h"
#include "VQOrderScreens.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQRegisterDelegateViewController.h"
#include "VQScreenRoutes.h"
#include "VQZfxqView.h"
#include "WalletApp.h"
#include "zrPersonalInfomation.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

using namespace vqtest;

namespace {
// Server paths used by the experience screens. Tests queue replies on them, count calls to them
// and read the last body sent to them.
const QString kProducts = QStringLiteral("wrty/query_wrtyproduct_list");
const QString kAdd = QStringLiteral("wrty/add_wrtyorder");
const QString kRead = QStringLiteral("member/query_wrtyorder");
const QString kList = QStringLiteral("common/query_orderpaymentdetail_list");
const QString kCancel = QStringLiteral("member/cancel_order");
const QString kItems = QStringLiteral("member/query_evaluationitem_list");
const QString kStored = QStringLiteral("member/query_evaluationitem");
const QString kEvaluate = QStringLiteral("member/add_orderevaluation");

// A product as the product list answers it. isStart picks the join button (1 lets the member join,
// 0 shows the start date, 2 shows the end), progress is a fraction, and currentQty is the number
// of shares left that the sign-up form checks against.
QJsonObject product(const QJsonValue &id, int isStart, const QJsonValue &progress, const QJsonValue &currentQty = 100,
                    const QJsonValue &longDesc = experienceHtml())
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), QStringLiteral("万人体验·丽江雪山公务机环飞")},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("RMB")},
            {QStringLiteral("basicPrice"), QStringLiteral("1,500")},
            {QStringLiteral("progress"), progress},
            {QStringLiteral("remainingDays"), QStringLiteral("剩余12天")},
            {QStringLiteral("longDesc"), longDesc},
            {QStringLiteral("isStart"), isStart},
            {QStringLiteral("crowdfundingStartDate"), QStringLiteral("20261220")},
            {QStringLiteral("currentQty"), currentQty}};
}

// totalRecord is the length of list, so an empty list reports 0.
QJsonObject paged(const QJsonArray &list)
{
    return {{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), list.size()}};
}

// Acts as the delegate of an experience detail screen and counts didCanceledOrderDelegate calls.
// The tests expect one call after a cancel and one after an evaluation is submitted.
struct Opener final : QObject, VQDownloadManagerDelegate
{
    int cancelled = 0;
    void didCanceledOrderDelegate() override { ++cancelled; }
};
} // namespace

class TestExperience : public QObject, public ServerFixture
{
    Q_OBJECT

    QPointer<VQExperienceViewController> list;
    // QPointer, so the field reads null once the screen is destroyed, for example by a forced
    // logout.
    QPointer<VQApplyViewController> form;

    // The request count is taken before the push, so the wait needs exactly one new product
    // request and a hidden overlay before the cells are read.
    void openList(const QJsonArray &products)
    {
        server->replyOk(kProducts, paged(products));
        const int asked = server->count(kProducts);
        list = qobject_cast<VQExperienceViewController *>(VQScreenRoutes::create(QStringLiteral("VQExperienceViewController")));
        QVERIFY(list);
        list->setTitle(QStringLiteral("万人体验"));
        env->push(list);
        QTRY_VERIFY_WITH_TIMEOUT(server->count(kProducts) == asked + 1 && !env->overlayVisible(), 10000);
    }

    // The record goes into mdic before the push, the same way the list hands the tapped product to
    // the form.
    void openForm(const QJsonObject &record)
    {
        form = new VQApplyViewController;
        form->setTitle(QStringLiteral("万人体验"));
        form->mdic = record;
        env->push(form);
    }

    // The email is typed even when it is empty, so the field is in a known state for each case.
    void fill(const QString &name, const QString &phone, const QString &email = {})
    {
        typeInto(form->contactPeopleTextField, name);
        typeInto(form->contactPhoneTextField, phone);
        typeInto(form->emailTextField, email);
    }

    // The confirmation page as the sign-up hands it the record.
    VQConfirmOrderViewController *openConfirmation()
    {
        // Builds the record the sign-up form hands on: the product plus num, the contact name and
        // phone, and emailStr as null.
        auto *confirm = new VQConfirmOrderViewController;
        QJsonObject record = product(7, 1, 0.5);
        record.insert(QStringLiteral("num"), 2);
        record.insert(QStringLiteral("contactPeopleStr"), QStringLiteral("王小明"));
        record.insert(QStringLiteral("contactPhoneStr"), QStringLiteral("13912345678"));
        record.insert(QStringLiteral("emailStr"), QJsonValue::Null);
        confirm->mdic = record;
        env->push(confirm);
        return confirm;
    }

    // The screen is chosen by VQScreenRoutes from kind and state. The state table routes 30 to
    // VQDealOrderDetailsViewController and the other states to VQCanceOrderDetailsViewController.
    // opener, if given, becomes the screen's delegate.
    platform::ViewController *openDetail(qint64 id, int state, Opener *opener = nullptr)
    {
        VQOrderDetailRequest r;
        r.orderKind = OrderKind::Experience;
        r.orderID = id;
        r.state = state;
        r.title = OrderKind::detailTitle(OrderKind::Experience);
        r.delegate = opener;
        platform::ViewController *screen = VQScreenRoutes::createOrderDetail(r);
        env->push(screen);
        return screen;
    }

private Q_SLOTS:
    // Registers the screen groups, so VQScreenRoutes::create can build screens by class name.
    void initTestCase()
    {
        startFixture();
        registerNewGongScreens();
        registerOrderScreens();
        registerAdjustableScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    // Resets the server fixture and the default wallet service, so neither queued replies nor
    // wallet state carry over from the previous test.
    void init()
    {
        resetFixture();
        platform::WalletApp::defaultService().reset();
    }

    void listShowsProgressDaysAndJoinByState()
    {
        openList({product(1, 1, 0.456), product(2, 1, 1.3), product(3, 0, 0.0), product(4, 2, 1.0),
                  product(5, 1, 0.1, 10, QJsonValue::Null)});
        QVERIFY(list->tableView->isVisible());
        QVERIFY(!list->noDataImageView->isVisible());
        auto cell = [this](int row) {
            return qobject_cast<VQVQExperienceBaseCell *>(list->tableView->cellForRow({0, row}));
        };
        // Progress 0.456 reads as 45.6%, which rounds to "46%". The bar counts in thousandths, so
        // it holds 456.
        QCOMPARE(cell(0)->progressLab->text(), QStringLiteral("46%"));
        QCOMPARE(cell(0)->progressBar->value(), 456);
        // The label shows 1.3 as "130%", but the bar stops at its maximum of 1000.
        QCOMPARE(cell(1)->progressLab->text(), QStringLiteral("130%"));
        QCOMPARE(cell(1)->progressBar->value(), 1000);
        QCOMPARE(cell(0)->residualTimeLab->text(), QStringLiteral("剩余12天"));
        QCOMPARE(cell(0)->basicPriceLab->text(), QStringLiteral("RMB1,500"));
        // isStart 0 shows crowdfundingStartDate 20261220 as 2026-12-20 on a disabled button.
        // isStart 2 disables the button with the ended text.
        QCOMPARE(cell(2)->participateBtn->text(), QStringLiteral("2026-12-20众筹开始"));
        QVERIFY(!cell(2)->participateBtn->isEnabled());
        QCOMPARE(cell(3)->participateBtn->text(), QStringLiteral("众筹已结束"));
        QVERIFY(!cell(3)->participateBtn->isEnabled());
        // Product 5 has no description, so its row has the base height of 165. A row with the HTML
        // description is taller.
        QCOMPARE(list->heightForRow(list->tableView, {0, 4}), 165);
        QVERIFY(list->heightForRow(list->tableView, {0, 0}) > 165);

        // Tapping join pushes the sign-up form with the tapped record, checked here by its id 1.
        tap(cell(0)->participateBtn);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQApplyViewController *>(top(*env)), 10000);
        QCOMPARE(qobject_cast<VQApplyViewController *>(top(*env))->mdic.value(QStringLiteral("id")).toInt(), 1);
    }

    // Below the last product, the footer leads to the special-price legs.
    void footerBelowTheListLeadsToTheLegs()
    {
        openList({product(1, 1, 0.456), product(2, 1, 1.3), product(3, 0, 0.0), product(4, 2, 1.0)});
        QScrollBar *bar = list->tableView->verticalScrollBar();
        // Scrolls to the bottom. processEvents lets the layout settle before the footer's position
        // is measured.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        QPushButton *jump = list->jumpView->jumpBtn;
        // The footer button is mapped into the list's coordinates, so it must lie inside the
        // visible screen, not below it.
        const QRect shown(jump->mapTo(list, QPoint(0, 0)), jump->size());
        QVERIFY2(list->rect().contains(shown), qPrintable(QStringLiteral("footer button at y %1, screen %2 high")
                                                              .arg(shown.y()).arg(list->height())));
        QVERIFY(jump->isVisible());
        tap(jump);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env)->title(), QStringLiteral("特价航段"), 3000);
    }

    // Three replies that all leave no rows: an empty list, a null list, and a refused 400 with a
    // message. Each must show the no-data image instead of the table.
    void emptyOrRefusedListShowsNoData_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("empty") << StandInServer::envelope(200, QJsonValue::Null, paged({}));
        QTest::newRow("null list") << StandInServer::envelope(200, QJsonValue::Null, QJsonObject{{QStringLiteral("list"), QJsonValue::Null}});
        QTest::newRow("refused") << StandInServer::envelope(400, QStringLiteral("暂停服务"), QJsonValue::Null);
    }
    void emptyOrRefusedListShowsNoData()
    {
        QFETCH(QJsonObject, reply);
        server->reply(kProducts, reply);
        list = new VQExperienceViewController;
        env->push(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->noDataImageView->isVisible(), 10000);
        QVERIFY(!list->tableView->isVisible());
    }

    void explanationDotAndBackToHome()
    {
        // A base screen under the list lets the back step below check that back goes to the root,
        // not just one screen back.
        env->push(new VQBaseViewController);
        openList({product(1, 1, 0.5)});
        // The explanation dot shows on the first visit. Opening the explanation (viewer type 8)
        // clears it, and a later visit starts without it.
        QVERIFY(!list->rightRedFlagImageView->isHidden());
        tap(list->rightButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQRegisterDelegateViewController *>(top(*env)), 10000);
        QCOMPARE(qobject_cast<VQRegisterDelegateViewController *>(top(*env))->type, 8);
        QVERIFY(list->rightRedFlagImageView->isHidden());
        env->nav()->popViewController(false);
        env->advance(500);
        // A later visit starts without the dot.
        openList({});
        QVERIFY(list->rightRedFlagImageView->isHidden());
        // Back returns to the root, past the VQBaseViewController pushed first.
        list->tapBackButton();
        env->advance(1000);
        QCOMPARE(top(*env), env->root());
    }

    void signUpTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QString>("tip");
        // Each row breaks one rule and names the tip the form must show. In every case the form
        // stays on top.
        QTest::newRow("both empty") << "" << "" << "" << false << QStringLiteral("请填写联系人、联系手机");
        QTest::newRow("phone empty") << "王小明" << "" << "" << false << QStringLiteral("请填写联系手机");
        // Seventeen characters, one over the limit of 16.
        QTest::newRow("17 characters") << QStringLiteral("王").repeated(17) << "13912345678" << "" << false
                                       << QStringLiteral("联系人不能超过16个字");
        QTest::newRow("letters") << "王小明" << "abcdefg" << "" << false << QStringLiteral("请填写正确的联系手机");
        QTest::newRow("bad email") << "王小明" << "13912345678" << "wang.example.com" << false
                                   << QStringLiteral("请填写正确的邮箱!");
        QTest::newRow("not agreed") << "王小明" << "13912345678" << "" << true
                                    << QStringLiteral("请阅读并同意万人体验说明");
        QTest::newRow("no shares left") << "王小明" << "13912345678" << "" << false << QStringLiteral("剩余0份");
    }
    void signUpTips()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(bool, untick);
        QFETCH(QString, tip);
        // Only the no-shares row gets currentQty 0. Every other row has 5 left, so the share check
        // passes.
        openForm(product(7, 1, 0.5, tip == QStringLiteral("剩余0份") ? 0 : 5));
        fill(name, phone, email);
        // The agreement box starts ticked. Only the "not agreed" row taps it off before Next.
        QCOMPARE(readOut(form->readFlagImageView), QStringLiteral("CheckBox \"我已阅读并同意\" checked"));
        if (untick) {
            tap(form->readFlagImageView);
            QCOMPARE(readOut(form->readFlagImageView), QStringLiteral("CheckBox \"我已阅读并同意\" unchecked"));
        }
        tap(form->nextButton);
        QCOMPARE(env->tipText(), tip);
        env->advance(300);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(form.data()));
    }

    void sharesStayWithinWhatIsLeft()
    {
        // After logIn the phone field is filled from the member's account. With hostName cleared,
        // the contact name stays empty.
        logIn();
        zrPersonalInfomation::sharedPersonalInfomation()->hostName.clear();
        openForm(product(7, 1, 0.5, 3));
        QCOMPARE(form->contactPhoneTextField->text(), QStringLiteral("13800138000"));
        QVERIFY(form->contactPeopleTextField->text().isEmpty());
        // Reduce at 1 share stays at 1, the lower bound.
        tap(form->reduceButton);
        QCOMPARE(form->shareLab->text(), QStringLiteral("1 份"));
        tap(form->addButton);
        tap(form->addButton);
        QCOMPARE(form->shareLab->text(), QStringLiteral("3 份"));
        // With 3 shares left, two taps of Add reach 3. A third tap is refused with the
        // remaining-shares tip and the count stays 3.
        tap(form->addButton);
        QCOMPARE(env->tipText(), QStringLiteral("剩余3份"));
        QCOMPARE(form->shareCount(), 3);
        typeInto(form->contactPeopleTextField, QStringLiteral("王小明"));
        tap(form->nextButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQConfirmOrderViewController *>(top(*env)), 10000);
        const QJsonObject record = qobject_cast<VQConfirmOrderViewController *>(top(*env))->mdic;
        QCOMPARE(record.value(QStringLiteral("num")).toInt(), 3);
        QCOMPARE(record.value(QStringLiteral("contactPeopleStr")).toString(), QStringLiteral("王小明"));
        // An empty email reaches the confirmation as an empty string in emailStr.
        QCOMPARE(record.value(QStringLiteral("emailStr")).toString(), QString());
    }

    void confirmationAmounts_data()
    {
        QTest::addColumn<QJsonValue>("price");
        QTest::addColumn<int>("num");
        QTest::addColumn<QString>("amount");
        // The amount is price times quantity, shown without decimals: 999.50 × 2 = 1999.00 shows
        // as RMB1,999, and 1,234.25 × 4 = 4937.00 shows as RMB4,937. Thousands separators in the
        // price are accepted.
        QTest::newRow("1,500 x 3") << QJsonValue(QStringLiteral("1,500")) << 3 << QStringLiteral("RMB4,500");
        QTest::newRow("800 x 1") << QJsonValue(QStringLiteral("800")) << 1 << QStringLiteral("RMB800");
        QTest::newRow("999.50 x 2") << QJsonValue(QStringLiteral("999.50")) << 2 << QStringLiteral("RMB1,999");
        QTest::newRow("1,234.25 x 4") << QJsonValue(QStringLiteral("1,234.25")) << 4 << QStringLiteral("RMB4,937");
    }
    void confirmationAmounts()
    {
        QFETCH(QJsonValue, price);
        QFETCH(int, num);
        QFETCH(QString, amount);
        auto *confirm = new VQConfirmOrderViewController;
        QJsonObject record = product(7, 1, 0.5);
        record.insert(QStringLiteral("basicPrice"), price);
        record.insert(QStringLiteral("num"), num);
        record.insert(QStringLiteral("contactPeopleStr"), QStringLiteral("王小明"));
        record.insert(QStringLiteral("contactPhoneStr"), QStringLiteral("13912345678"));
        record.insert(QStringLiteral("emailStr"), QJsonValue::Null);
        confirm->mdic = record;
        env->push(confirm);
        QVERIFY(confirm->amountLab->text().startsWith(QStringLiteral("订单金额 : ")));
        // The amount label holds HTML, so QTextDocument strips the markup before the plain text is
        // compared.
        QTextDocument doc;
        doc.setHtml(confirm->amountLab->text());
        QVERIFY2(doc.toPlainText().startsWith(QStringLiteral("订单金额 : ") + amount), qPrintable(doc.toPlainText()));
        QCOMPARE(confirm->quantityLab->text(), QStringLiteral("购买数量 : %1").arg(num));
        // A null emailStr leaves the email caption with no value.
        QCOMPARE(confirm->emailLab->text(), QStringLiteral("邮箱 :"));
    }

    // Each price on the confirmation: as sent for one share, through the money reader for the
    // amount of two (a refused price leaves it the caption alone); on an open order's detail, its
    // order price, paid amount and a payment's amount show as sent.
    void moneyTable_data() { addMoneyRows(); }
    // Rows come from addMoneyRows: the price as sent, its text for one share, and its text for two
    // shares. An empty text means the price was refused.
    void moneyTable()
    {
        QFETCH(QJsonValue, price);
        QFETCH(QString, sent);
        QFETCH(QString, twice);
        // either gives the caption with " :" when there is no amount, otherwise the caption with "
        // : RMB" and the amount.
        const auto either = [&](const QString &caption, const QString &amount) {
            return amount.isEmpty() ? caption + QStringLiteral(" :") : caption + QStringLiteral(" : RMB") + amount;
        };
        auto *confirm = new VQConfirmOrderViewController;
        QJsonObject record = product(7, 1, 0.5);
        record.insert(QStringLiteral("basicPrice"), price);
        record.insert(QStringLiteral("num"), 2);
        confirm->mdic = record;
        env->push(confirm);
        QCOMPARE(confirm->basicPriceLab->text(), sent.isEmpty() ? QString() : QStringLiteral("RMB") + sent);
        QTextDocument doc;
        doc.setHtml(confirm->amountLab->text());
        QCOMPARE(doc.toPlainText(), either(QStringLiteral("订单金额"), twice));

        logIn();
        // The same price becomes the order price, the paid amount and the only payment's amount.
        // State 20 opens the open-order screen.
        QJsonObject order = experienceOrder(71, price, 20);
        order.insert(QStringLiteral("paidAmount"), price);
        server->replyOk(kRead, order);
        server->replyOk(kList, payments(QJsonArray{payment(price, 20, 50)}, 2));
        auto *screen = qobject_cast<VQCanceOrderDetailsViewController *>(openDetail(71, 20));
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kList), 1, 10000);
        env->advance(300);
        // The state line moves past its bare caption only after the order answer has been applied,
        // so the card can then be read.
        QTRY_VERIFY_WITH_TIMEOUT(screen->card->stateLab->text() != QStringLiteral("订单状态："), 10000);
        QCOMPARE(screen->card->orderPriceLab->text(), either(QStringLiteral("订单金额"), sent));
        QCOMPARE(screen->card->paidAmountLab->text(), either(QStringLiteral("实付金额"), sent));
        // The payments come in their own answer, which may arrive after the order's.
        QTRY_COMPARE_WITH_TIMEOUT(screen->card->paymentAmountLab->text(), either(QStringLiteral("支付金额"), sent), 10000);
    }

    // The road from the sign-up: the gate, the order, the payment screen with the new id.
    void confirmGatesThenOrdersAndPays_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QJsonValue>("newId");
        QTest::newRow("member, id number") << true << QJsonValue(57);
        QTest::newRow("member, id text") << true << QJsonValue(QStringLiteral("57"));
        QTest::newRow("guest logs in") << false << QJsonValue(57);
        QTest::newRow("guest registers") << false << QJsonValue(58);
    }
    void confirmGatesThenOrdersAndPays()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QJsonValue, newId);
        if (loggedIn)
            logIn();
        server->replyOk(kAdd, newId);
        server->replyOk(kRead, experienceOrder(57, QStringLiteral("4,500")));
        // Id 58 marks the register road: check_register answers false for it, so the guest is sent
        // to register instead of logging in.
        const bool registers = newId.toInt() == 58;
        server->replyOk(QStringLiteral("member/check_register"), !registers);
        server->replyOk(QStringLiteral("member/register"), QJsonValue::Null);
        server->replyOk(QStringLiteral("member/login"), QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("tok-9")},
                                                                    {QStringLiteral("name"), QJsonValue::Null},
                                                                    {QStringLiteral("email"), QJsonValue::Null}});
        openForm(product(7, 1, 0.5, 10));
        fill(QStringLiteral("王小明"), QStringLiteral("13912345678"));
        // The form starts at 1 share, so one tap of Add sends qty 2.
        tap(form->addButton);
        tap(form->nextButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQConfirmOrderViewController *>(top(*env)), 10000);
        auto *confirm = qobject_cast<VQConfirmOrderViewController *>(top(*env));
        tap(confirm->submitButton);
        // Register road: submitting opens registration with the contact phone filled in. No order
        // is sent until the member is back on the confirmation and submits again.
        if (!loggedIn && registers) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQRegisterAndFoundPasswordViewController *>(top(*env)), 10000);
            auto *reg = qobject_cast<VQRegisterAndFoundPasswordViewController *>(top(*env));
            QCOMPARE(reg->title(), QStringLiteral("注册"));
            QCOMPARE(reg->cellPhoneTextField->text(), QStringLiteral("13912345678"));
            QCOMPARE(server->count(kAdd), 0);
            typeInto(reg->validateCodeTextField, QStringLiteral("2468"));
            typeInto(reg->passwordTextField, QStringLiteral("newpass1"));
            tap(reg->isReadFlagImageView);
            tap(reg->commitButton);
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(confirm), 10000);
            env->advance(1000);
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("注册成功，请提交"), 10000);
            QCOMPARE(server->count(kAdd), 0);
            env->advance(1500);
            tap(confirm->submitButton);
        } else if (!loggedIn) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 10000);
            auto *login = qobject_cast<VQLoginViewController *>(top(*env));
            QCOMPARE(login->loginNameTextField->text(), QStringLiteral("13912345678"));
            QCOMPARE(server->count(kAdd), 0);
            typeInto(login->passwordTextField, QStringLiteral("secret1"));
            tap(login->loginButton);
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 10000);
            env->advance(1000);
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(confirm), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功，请提交"), 10000);
            QCOMPARE(server->count(kAdd), 0);
            env->advance(1500);
            tap(confirm->submitButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQOnlinePaymentViewController *>(top(*env)), 10000);
        const QJsonObject body = server->last(kAdd).json;
        QCOMPARE(body.value(QStringLiteral("contactName")).toString(), QStringLiteral("王小明"));
        QCOMPARE(body.value(QStringLiteral("contactCellPhone")).toString(), QStringLiteral("13912345678"));
        QCOMPARE(body.value(QStringLiteral("productPublishInfoId")).toInt(), 7);
        QCOMPARE(body.value(QStringLiteral("qty")).toInt(), 2);
        // A null email is left out of the order body entirely, not sent as an empty value.
        QVERIFY(!body.contains(QStringLiteral("email")));
        auto *pay = qobject_cast<VQOnlinePaymentViewController *>(top(*env));
        // The id from the add reply, whether the number 57 or the text "57", becomes the payment
        // screen's orderID. The payment screen then reads the order by that id.
        QCOMPARE(pay->orderID, newId.toVariant().toLongLong());
        QCOMPARE(pay->title(), QStringLiteral("在线支付"));
        QTRY_COMPARE_WITH_TIMEOUT(server->last(kRead).json.value(QStringLiteral("id")).toInteger(),
                                  newId.toVariant().toLongLong(), 10000);
    }

    void openOrderShowsPaymentsByState_data()
    {
        QTest::addColumn<QJsonValue>("list");
        QTest::addColumn<QJsonValue>("paymentState");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("actions");   // cancel and pay now
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("area");
        QTest::addColumn<int>("helpType");   // 0: nothing opens
        // Three payments: the second has its amount and type as text, and the third uses code 100
        // for both type and method.
        const QJsonArray three{payment(5000, 20, 50), payment(QStringLiteral("3,000"), QStringLiteral("30"), 20),
                               payment(100, 100, 100)};
        // paymentState decides the screen. 1 (unpaid) shows cancel and pay, and the help opens
        // type 9. 2 (partly paid) shows the payment area, and the help opens type 10. 3 (paid)
        // hides the help. 4 (unknown) keeps the help visible but it opens nothing.
        QTest::newRow("unpaid") << QJsonValue(QJsonValue::Null) << QJsonValue(1) << 10 << true << true << false << 9;
        // Even unpaid, a cancelled order (state 40) shows no cancel or pay buttons, while the help
        // still opens type 9.
        QTest::newRow("cancelled, unpaid") << QJsonValue(QJsonArray{}) << QJsonValue(1) << 40 << false << true << false
                                           << 9;
        QTest::newRow("partly paid") << QJsonValue(three) << QJsonValue(2) << 20 << false << true << true << 10;
        QTest::newRow("paid") << QJsonValue(QJsonArray{payment(800, 1, 50)}) << QJsonValue(3) << 20 << false << false
                              << true << 0;
        QTest::newRow("state unknown") << QJsonValue(QStringLiteral("not a list")) << QJsonValue(4) << 10 << true
                                       << true << false << 0;
    }
    void openOrderShowsPaymentsByState()
    {
        QFETCH(QJsonValue, list);
        QFETCH(QJsonValue, paymentState);
        QFETCH(int, state);
        QFETCH(bool, actions);
        QFETCH(bool, help);
        QFETCH(bool, area);
        QFETCH(int, helpType);
        logIn();
        server->replyOk(kRead, experienceOrder(70, QStringLiteral("9,000"), state));
        server->replyOk(kList, payments(list, paymentState));
        auto *screen = qobject_cast<VQCanceOrderDetailsViewController *>(openDetail(70, state));
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kList), 1, 10000);
        // The payment list is asked for with type 7, the experience kind.
        QCOMPARE(server->last(kList).json.value(QStringLiteral("type")).toInt(), 7);
        // The payments' answer (what the help opens) is in before anything is read or tapped.
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
        env->advance(300);
        QTRY_VERIFY_WITH_TIMEOUT(screen->card->stateLab->text() != QStringLiteral("订单状态："), 10000);
        QCOMPARE(screen->cancelOrderButton->isVisible(), actions);
        QCOMPARE(screen->payImmediatelyButton->isVisible(), actions);
        QCOMPARE(screen->card->helpButton->isVisible(), help);
        QCOMPARE(screen->card->zfmxView->isVisible(), area);
        QCOMPARE(screen->card->emailLab->text(), QStringLiteral("邮箱 :"));
        // A null paidAmount shows as 0 with no unit.
        QCOMPARE(screen->card->paidAmountLab->text(), QStringLiteral("实付金额 : 0"));
        if (state == 40)
            QCOMPARE(screen->card->stateLab->text(), QStringLiteral("订单状态：已取消"));
        // The first payment fills the card's own lines. The other two become entries at y 116 and
        // 208, 92 apart, and the area is 116 + 2 × 92 = 300 high. The text "30" for type is read
        // like the number 30.
        if (list.isArray() && list.toArray().size() == 3) {
            const QList<VQZfxqView *> entries = screen->card->zfmxView->findChildren<VQZfxqView *>();
            QCOMPARE(entries.size(), 2);
            QCOMPARE(entries.at(0)->y(), 116);
            QCOMPARE(entries.at(1)->y(), 208);
            QCOMPARE(screen->card->zfmxView->height(), 300);
            QCOMPARE(screen->card->paymentTypeLab->text(), QStringLiteral("支付类型：定金"));
            QCOMPARE(screen->card->paymentAmountLab->text(), QStringLiteral("支付金额 : RMB5000"));
            QCOMPARE(entries.at(0)->paymentTypeLab->text(), QStringLiteral("支付类型：尾款"));
            QCOMPARE(entries.at(0)->paymentMethodLab->text(), QStringLiteral("支付方式：银行转账"));
            QCOMPARE(entries.at(1)->paymentMethodLab->text(), QStringLiteral("支付方式：其他"));
            QCOMPARE(screen->card->isCanPaymentLab->text(), QStringLiteral("支付状态：部分支付"));
        }
        if (help) {
            tap(screen->card->helpButton);
            env->advance(500);
            auto *viewer = qobject_cast<VQRegisterDelegateViewController *>(top(*env));
            // helpType 0 means the tap leaves no viewer on top.
            if (helpType) {
                QVERIFY(viewer);
                QCOMPARE(viewer->type, helpType);
            } else {
                QVERIFY(!viewer);
            }
        }
    }

    void cancelAsksThenTellsTheOpener()
    {
        logIn();
        Opener opener;
        server->replyOk(kRead, experienceOrder(71, QStringLiteral("800"), 10));
        server->replyOk(kList, payments(QJsonValue::Null, 1));
        server->replyOk(kCancel, QJsonValue::Null);
        auto *screen = qobject_cast<VQCanceOrderDetailsViewController *>(openDetail(71, 10, &opener));
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kList), 1, 10000);
        tap(screen->cancelOrderButton);
        // Button 0 closes the question and sends nothing. Button 1 sends the cancel with id 71,
        // type 7 and cancelType 10, tells the opener once, and returns to the root after a second.
        QCOMPARE(env->alert()->message(), QStringLiteral("您确定要取消该订单吗 ?"));
        env->alert()->tapButton(0);
        env->advance(300);
        QCOMPARE(server->count(kCancel), 0);
        tap(screen->cancelOrderButton);
        env->alert()->tapButton(1);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("订单取消成功"), 10000);
        const QJsonObject body = server->last(kCancel).json;
        QCOMPARE(body.value(QStringLiteral("id")).toInt(), 71);
        QCOMPARE(body.value(QStringLiteral("type")).toInt(), 7);
        QCOMPARE(body.value(QStringLiteral("cancelType")).toInt(), 10);
        QCOMPARE(opener.cancelled, 1);
        env->advance(1000);
        QCOMPARE(top(*env), env->root());
    }

    void payNowOpensThePaymentWithTheOrdersId()
    {
        logIn();
        server->replyOk(kRead, experienceOrder(72, QStringLiteral("800"), 10));
        auto *screen = qobject_cast<VQCanceOrderDetailsViewController *>(openDetail(72, 10));
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kList), 1, 10000);
        tap(screen->payImmediatelyButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQOnlinePaymentViewController *>(top(*env)), 10000);
        QCOMPARE(qobject_cast<VQOnlinePaymentViewController *>(top(*env))->orderID, 72);
        // Waits for in-flight requests so their replies are not left over for the next test.
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
    }

    void concludedOrderFoldsPaymentsAndEvaluates()
    {
        logIn();
        QJsonObject order = experienceOrder(73, QStringLiteral("9,000"), 30);
        order.insert(QStringLiteral("evaluateFlag"), 1);
        order.insert(QStringLiteral("paidAmount"), 1200);
        server->replyOk(kRead, order);
        server->replyOk(kList, payments(QJsonArray{payment(5000, 20, 50), payment(4000, 30, 20), payment(0, 2, 10)}, 3));
        auto *screen = qobject_cast<VQDealOrderDetailsViewController *>(openDetail(73, 30));
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kList), 1, 10000);
        env->advance(300);
        // paymentState 3 shows the paid line and hides the help. paidAmount 1200 is sent as a
        // number, so it shows as RMB1200 with no separator.
        QTRY_COMPARE_WITH_TIMEOUT(screen->card->isCanPaymentLab->text(), QStringLiteral("支付状态：已支付"), 10000);
        QVERIFY(!screen->card->helpButton->isVisible());
        QCOMPARE(screen->card->paidAmountLab->text(), QStringLiteral("实付金额 : RMB1200"));
        // 276 is three rows of 92. The two entries sit at 92 and 184, below the first row.
        QCOMPARE(screen->chilght, 276.0);
        const QList<VQZfxqView *> entries = screen->card->zfmxView->findChildren<VQZfxqView *>();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0)->y(), 92);
        QCOMPARE(entries.at(1)->y(), 184);
        // Folded at first; two taps give back the same page.
        QVERIFY(!screen->card->zfmxView->isVisible());
        const int before = screen->scrollContentView->height();
        tap(screen->card->openButton);
        QVERIFY(screen->card->zfmxView->isVisible());
        // Unfolding adds the area's 276 plus 10 of spacing to the content height. Folding again
        // restores the earlier height exactly.
        QCOMPARE(screen->scrollContentView->height(), before + 276 + 10);
        tap(screen->card->openButton);
        QCOMPARE(screen->scrollContentView->height(), before);
        // evaluateFlag 1 labels the button for evaluating, and it opens the evaluation form
        // (isCommit).
        QCOMPARE(screen->returnButton->text(), QStringLiteral("评价"));
        tap(screen->returnButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQEvaluateViewController *>(top(*env)), 10000);
        QVERIFY(qobject_cast<VQEvaluateViewController *>(top(*env))->isCommit);
        // Its items answered here, not in the next test.
        QVERIFY(server->waitForRequests(kItems, 1));
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
    }

    // The order list opens an experience row by its state, and reloads the kind after a cancel.
    void orderListOpensExperienceRowsByState()
    {
        logIn();
        auto row = [](qint64 id, int state) {
            return with(experienceOrder(id, QStringLiteral("800"), state), QStringLiteral("productName"),
                        QStringLiteral("万人体验"));
        };
        const QJsonArray rows{row(80, 10), row(81, 30)};
        QJsonObject result;
        // The list reply carries all eight block keys. Only kind 7 has rows: 80 in state 10 and 81
        // in state 30.
        for (int kind = 1; kind <= 8; ++kind)
            result.insert(OrderKind::blockKey(kind),
                          QJsonObject{{QStringLiteral("list"), kind == 7 ? rows : QJsonArray()},
                                      {QStringLiteral("totalRecord"), kind == 7 ? 2 : 0},
                                      {QStringLiteral("totalPage"), 1}});
        server->replyOk(QStringLiteral("member/query_order_list"), result);
        server->replyOk(kRead, experienceOrder(80, QStringLiteral("800"), 10));
        server->replyOk(kList, payments(QJsonValue::Null, 1));
        auto *orders = new VQMyOrderViewController;
        orders->setTitle(QStringLiteral("我的订单"));
        env->push(orders);
        QTRY_VERIFY_WITH_TIMEOUT(orders->tableView->isVisible() && orders->tableView->rowWidget({0, 1}), 10000);
        // Row 0 (state 10) opens the open-order screen with the experience detail title. Row 1
        // (state 30) opens the concluded screen. Each reads its own id.
        tap(orders->tableView->rowWidget({0, 0}));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQCanceOrderDetailsViewController *>(top(*env)), 10000);
        QCOMPARE(top(*env)->title(), QStringLiteral("万人体验订单详情"));
        QTRY_COMPARE_WITH_TIMEOUT(server->last(kRead).json.value(QStringLiteral("id")).toInt(), 80, 10000);
        env->nav()->popViewController(false);
        env->advance(1000);
        tap(orders->tableView->rowWidget({0, 1}));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQDealOrderDetailsViewController *>(top(*env)), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(server->last(kRead).json.value(QStringLiteral("id")).toInt(), 81, 10000);
    }

    void earlierScreenShowsFirstPaymentOnly()
    {
        logIn();
        server->replyOk(kRead, experienceOrder(74, QStringLiteral("9,000"), 20));
        server->replyOk(kList, payments(QJsonArray{payment(5000, 100, 100), payment(4000, 30, 20)}, 2));
        auto *screen = qobject_cast<VQOrderDetailsViewController *>(
            VQScreenRoutes::create(QStringLiteral("VQOrderDetailsViewController")));
        QVERIFY(screen);
        // orderID is set before the push because the screen reads the order and its payments when
        // shown.
        screen->orderID = 74;
        env->push(screen);
        QTRY_VERIFY_WITH_TIMEOUT(server->count(kList) == 1 && server->count(kRead) == 1, 10000);
        env->advance(300);
        // paymentState 2 gives the partly-paid line. The first payment's type and method are both
        // code 100, which this screen leaves as bare captions. The second payment becomes no
        // entry, so the area has none.
        QTRY_COMPARE_WITH_TIMEOUT(screen->card->isCanPaymentLab->text(), QStringLiteral("支付状态：部分支付"), 10000);
        // Code 100 has no line on this screen: the captions stay.
        QCOMPARE(screen->card->paymentTypeLab->text(), QStringLiteral("支付类型："));
        QCOMPARE(screen->card->paymentMethodLab->text(), QStringLiteral("支付方式："));
        QCOMPARE(screen->card->zfmxView->findChildren<VQZfxqView *>().size(), 0);
        QVERIFY(screen->bottomView);
        tap(screen->card->helpButton);
        env->advance(500);
        // For a partly paid order the help opens viewer type 10, as on the open-order screen.
        QCOMPARE(qobject_cast<VQRegisterDelegateViewController *>(top(*env))->type, 10);
    }

    // Refused replies on the experience screens. 501 on any of them logs the member out (back
    // to the home page, nothing more sent or told); another code shows the server's text and
    // leaves the screen as it was, except that a payment state the reply still carries applies.
    void refusedReplies_data()
    {
        QTest::addColumn<QString>("screen"); // list, confirm, open, concluded, earlier
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("paymentReads");   // payment lists asked for; -1: not checked
        QTest::addColumn<QString>("paymentLine"); // the payment state line afterwards; empty: not checked
        // 501 and other codes carry different server texts. result lets a refused payments answer
        // still carry a payment state.
        const auto refused = [](int code, const QJsonValue &result = QJsonValue::Null) {
            return StandInServer::envelope(code, code == 501 ? QStringLiteral("过期") : QStringLiteral("系统繁忙"), result);
        };
        const QJsonObject paid = payments(QJsonArray{payment(800, 1, 50)}, 3);
        QTest::newRow("product list 501") << "list" << kProducts << refused(501) << 0 << QString();
        QTest::newRow("order creation 501") << "confirm" << kAdd << refused(501) << -1 << QString();
        QTest::newRow("order creation refused") << "confirm" << kAdd << refused(400) << -1 << QString();
        // A refused order read keeps the open screen from asking for payments (0 reads). The
        // concluded screen still asks once and shows the unpaid line.
        QTest::newRow("open: order 501") << "open" << kRead << refused(501) << 0 << QString();
        QTest::newRow("open: order refused") << "open" << kRead << refused(400) << 0 << QString();
        QTest::newRow("open: payments 501") << "open" << kList << refused(501) << 1 << QString();
        QTest::newRow("open: payments refused, state paid") << "open" << kList << refused(400, paid) << 1
                                                            << QStringLiteral("支付状态：已支付");
        QTest::newRow("open: cancel 501") << "open" << kCancel << refused(501) << 1 << QString();
        QTest::newRow("open: cancel refused") << "open" << kCancel << refused(400) << 1
                                              << QStringLiteral("支付状态：未支付");
        QTest::newRow("completed: order 501") << "concluded" << kRead << refused(501) << 0 << QString();
        QTest::newRow("completed: order refused") << "concluded" << kRead << refused(400) << 1
                                                  << QStringLiteral("支付状态：未支付");
        QTest::newRow("completed: payments 501") << "concluded" << kList << refused(501) << 1 << QString();
        QTest::newRow("completed: payments refused, state paid") << "concluded" << kList << refused(400, paid) << 1
                                                                 << QStringLiteral("支付状态：已支付");
        QTest::newRow("earlier: order 501") << "earlier" << kRead << refused(501) << 1 << QString();
        QTest::newRow("earlier: payments 501") << "earlier" << kList << refused(501) << 1 << QString();
    }
    void refusedReplies()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QJsonObject, reply);
        QFETCH(int, paymentReads);
        QFETCH(QString, paymentLine);
        // A 501 resultCode selects the logout expectations: back at the root, screen destroyed,
        // one logout counted.
        const bool logsOut = reply.value(QStringLiteral("resultCode")).toInt() == 501;
        logIn();
        LogoutCounter logouts;
        Opener opener;
        // State 30 makes openDetail build the concluded screen. Every other screen uses 10.
        const int state = screen == QLatin1String("concluded") ? 30 : 10;
        // Every path first gets a good reply. Then path gets the refused envelope under test.
        server->replyOk(kRead, experienceOrder(76, QStringLiteral("800"), state));
        server->replyOk(kList, payments(QJsonValue::Null, 1));
        server->replyOk(kAdd, 76);
        server->replyOk(kCancel, QJsonValue::Null);
        server->reply(path, reply);

        // Held from its creation: the forced logout destroys it while a wait runs.
        QPointer<platform::ViewController> shown;
        if (screen == QLatin1String("list")) {
            shown = new VQExperienceViewController;
            env->push(shown);
        } else if (screen == QLatin1String("confirm")) {
            VQConfirmOrderViewController *confirm = openConfirmation();
            shown = confirm;
            tap(confirm->submitButton);
        } else if (screen == QLatin1String("earlier")) {
            // Both reads go out together; the other answer comes after the refused one.
            const QString other = path == kRead ? kList : kRead;
            // The other read is held so the refused answer arrives first. It is released only
            // after the logout tip has shown.
            server->fail(other, Failure::Hold);
            shown = VQScreenRoutes::create(QStringLiteral("VQOrderDetailsViewController"));
            qobject_cast<VQOrderDetailsViewController *>(shown)->orderID = 76;
            env->push(shown);
            QVERIFY(server->waitForHeld(other, 1));
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录失效，请重新登录"), 10000);
            server->release(other);
        } else {
            shown = openDetail(76, state, &opener);
        }
        // For the cancel path the screen must have loaded its payments with nothing in flight
        // before cancel is tapped and confirmed with button 1.
        if (path == kCancel) {
            auto *open = qobject_cast<VQCanceOrderDetailsViewController *>(shown);
            QTRY_COMPARE_WITH_TIMEOUT(server->count(kList), 1, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
            env->advance(1000);
            tap(open->cancelOrderButton);
            env->alert()->tapButton(1);
        }
        const QString tip = logsOut ? QStringLiteral("登录失效，请重新登录") : QStringLiteral("系统繁忙");
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
        env->advance(300);
        // After 300 ms the same tip is still shown, so no later message replaced it.
        QCOMPARE(env->tipText(), tip); // nothing took its place
        // Time passes so the logout can finish. flushDeletes runs the pending deletions, so a
        // destroyed screen's QPointer reads null.
        env->advance(3000);
        flushDeletes();
        QCOMPARE(logouts.count, logsOut ? 1 : 0);
        QCOMPARE(opener.cancelled, 0);
        if (paymentReads >= 0)
            QCOMPARE(server->count(kList), paymentReads);
        if (logsOut) {
            QCOMPARE(top(*env), env->root());
            QVERIFY(shown.isNull());
            return;
        }
        QCOMPARE(top(*env), shown.data());
        // A refused order creation opens no payment screen, which would have read the order.
        if (screen == QLatin1String("confirm"))
            QCOMPARE(server->count(QStringLiteral("member/query_wrtyorder")), 0); // no payment screen
        if (!paymentLine.isEmpty()) {
            VQExperienceOrderCard *card = nullptr;
            if (auto *open = qobject_cast<VQCanceOrderDetailsViewController *>(shown)) {
                card = open->card;
                // A paid line hides cancel, pay and the help. Any other line keeps them.
                const bool paidNow = paymentLine.endsWith(QStringLiteral("已支付"));
                QCOMPARE(open->cancelOrderButton->isVisible(), !paidNow);
                QCOMPARE(open->payImmediatelyButton->isVisible(), !paidNow);
            } else if (auto *done = qobject_cast<VQDealOrderDetailsViewController *>(shown)) {
                card = done->card;
            }
            QVERIFY(card);
            QCOMPARE(card->isCanPaymentLab->text(), paymentLine);
            QCOMPARE(card->helpButton->isVisible(), !paymentLine.endsWith(QStringLiteral("已支付")));
        }
    }

    // The completed order's button follows evaluateFlag: hidden for 0, the stored evaluation
    // for 2, the form for 1; after a submission it opens the stored one and the list is told.
    void completedOrderEvaluation_data()
    {
        QTest::addColumn<int>("flag");
        QTest::newRow("not to evaluate") << 0;
        QTest::newRow("to evaluate, then submitted") << 1;
        QTest::newRow("evaluated") << 2;
    }
    void completedOrderEvaluation()
    {
        QFETCH(int, flag);
        logIn();
        Opener opener;
        // with() overrides evaluateFlag on the order record. The payment list is paid, so only the
        // flag decides the button.
        server->replyOk(kRead, with(experienceOrder(77, QStringLiteral("800"), 30), QStringLiteral("evaluateFlag"), flag));
        server->replyOk(kList, payments(QJsonArray{payment(800, 1, 50)}, 3));
        server->replyOk(kItems, QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("evaluationItem"), QStringLiteral("服务态度")}}});
        server->replyOk(kStored, QJsonObject{{QStringLiteral("satisfaction"), 10}, {QStringLiteral("content"), QStringLiteral("很好")},
                                             {QStringLiteral("evaluationItemList"), QJsonArray{}}});
        server->replyOk(kEvaluate, QJsonValue::Null);
        QPointer<VQDealOrderDetailsViewController> screen =
            qobject_cast<VQDealOrderDetailsViewController *>(openDetail(77, 30, &opener));
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(server->count(kList), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
        env->advance(300);
        // Flag 0 hides the button, and no further check applies.
        if (flag == 0) {
            QVERIFY(!screen->returnButton->isVisible());
            return;
        }
        QCOMPARE(screen->returnButton->text(), flag == 1 ? QStringLiteral("评价") : QStringLiteral("查看评价"));
        tap(screen->returnButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQEvaluateViewController *>(top(*env)), 10000);
        auto *evaluation = qobject_cast<VQEvaluateViewController *>(top(*env));
        // isCommit is true for the form (flag 1) and false when viewing the stored evaluation
        // (flag 2).
        QCOMPARE(evaluation->isCommit, flag == 1);
        if (flag == 1) {
            QTRY_VERIFY_WITH_TIMEOUT(evaluation->commitButton->isVisible(), 10000);
            typeInto(evaluation->nodeTextView, QStringLiteral("准点，服务好"));
            tap(evaluation->commitButton);
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(screen.data()), 10000);
            // The submission carries type 7 and orderId 77. The button then switches to viewing,
            // and the opener is told through didCanceledOrderDelegate without the order being read
            // again.
            QCOMPARE(server->last(kEvaluate).json.value(QStringLiteral("type")).toInt(), 7);
            QCOMPARE(server->last(kEvaluate).json.value(QStringLiteral("orderId")).toInteger(), 77);
            QCOMPARE(screen->returnButton->text(), QStringLiteral("查看评价"));
            QCOMPARE(opener.cancelled, 1);
            QCOMPARE(server->count(kRead), 1); // the order is not read again
            env->advance(1500);
            // The second tap opens what was stored.
            tap(screen->returnButton);
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQEvaluateViewController *>(top(*env)), 10000);
            QVERIFY(!qobject_cast<VQEvaluateViewController *>(top(*env))->isCommit);
            // The second tap opens the stored evaluation, which is read from the server.
            QVERIFY(server->waitForRequests(kStored, 1));
        }
        QTRY_COMPARE_WITH_TIMEOUT(VQDownloadManager::sharedDownloadManager()->requestsInFlight(), 0, 10000);
        // The opener is told only after a submission, so only flag 1 counts one call.
        QCOMPARE(opener.cancelled, flag == 1 ? 1 : 0);
    }
};

QTEST_MAIN(TestExperience)
#include "tst_experience.moc"
