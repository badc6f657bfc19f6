// The aircraft-management enquiry against the stand-in server: its checks, the managed date
// from the date picker, the two explanatory pages, the member gate and the order detail it
// ends on.
#include "EnquiryKit.h"

#include "Clock.h"
#include "HostingScreens.h"
#include "VQLoginViewController.h"
#include "VQOrderScreens.h"
#include "VQPlaneHostingViewController.h"
#include "VQRegisterDelegateViewController.h"
#include "VQScreenRoutes.h"
#include "VQSelectedDateViewController.h"
#include "VQTuoGuanOrderDetailViewController.h"
#include "zrPersonalInfomation.h"

#include <QTest>

using namespace vqtest;

namespace {
// Path of the request that creates a management order; a success answers with the new order's id,
// which the detail screen then sends back on kRead.
const QString kOrder = QStringLiteral("manage/add_manageplaneorder");
// Path the order detail uses to read an order, carrying the id from the kOrder reply in its body.
const QString kRead = QStringLiteral("member/query_manageplaneorder");
} // namespace

class TestHosting : public QObject, public ServerFixture
{
    Q_OBJECT

    QPointer<VQPlaneHostingViewController> form;

    void open()
    {
        // Built through the route table by its class name; qobject_cast gives null if the route
        // yields another type, and every later form-> use assumes it does not.
        form = qobject_cast<VQPlaneHostingViewController *>(VQScreenRoutes::create(QStringLiteral("VQPlaneHostingViewController")));
        env->push(form);
    }
    // email and customer default to empty, so most tests leave them blank; gateThenOrderDetail
    // relies on that to see both sent as empty texts.
    void fill(const QString &date, const QString &type, const QString &contact, const QString &phone,
              const QString &email = {}, const QString &customer = {})
    {
        form->hostExpectDateTextFiled->setText(date); // the picker's part, tested on its own below
        typeInto(form->planeTypeTextField, type);
        typeInto(form->contactNameTextField, contact);
        typeInto(form->contactPhoneTextField, phone);
        typeInto(form->emailTextField, email);
        typeInto(form->customerNameTextField, customer);
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        // Both screen sets are registered once for the whole run: the hosting form and the order
        // detail it pushes after a successful enquiry.
        registerHostingScreens();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        // Reset first, then the shared personal-information object's BuyOverBottomViewHeight is
        // set to 150, so each test starts from the same value whatever an earlier test left.
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }

    void checks_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("tip"); // empty: the enquiry is sent
        // Valid values shared by every row; each row blanks or replaces only what it tests, so
        // each row exercises a single rule.
        const QString d = QStringLiteral("2027-01-15"), t = QStringLiteral("挑战者605"), c = QStringLiteral("王五"),
                      p = QStringLiteral("13800138000");
        // All four required fields empty at once give one tip naming all four, not just the first
        // missing; the valid e-mail keeps the e-mail rule out of it.
        QTest::newRow("four missing") << QString() << QString() << QString() << QString() << QStringLiteral("a@b.cn")
                                      << QStringLiteral("请填写托管预计开始日期、机型、联系人、联系手机");
        QTest::newRow("type missing") << d << QString() << c << p << QString() << QStringLiteral("请填写机型");
        // Sixteen copies of one CJK character pass and seventeen fail, so the contact limit counts
        // characters, with 16 the longest allowed.
        QTest::newRow("16 characters") << d << t << QString(16, QChar(0x738b)) << p << QString() << QString();
        QTest::newRow("17 characters") << d << t << QString(17, QChar(0x738b)) << p << QString()
                                       << QStringLiteral("联系人不能超过16个字");
        // A landline with area code and hyphen is accepted as the contact phone, while a
        // four-digit number is refused two rows below.
        QTest::newRow("landline") << d << t << c << QStringLiteral("0755-86001234") << QString() << QString();
        QTest::newRow("bad phone") << d << t << c << QStringLiteral("8888") << QString()
                                   << QStringLiteral("请填写正确的联系手机");
        QTest::newRow("bad e-mail") << d << t << c << p << QStringLiteral("wang@@x") << QStringLiteral("请填写正确的邮箱!");
    }
    void checks()
    {
        QFETCH(QString, date);
        QFETCH(QString, type);
        QFETCH(QString, contact);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, tip);
        logIn();
        // Holding the order path lets a valid row be seen arriving at the server without an
        // answer, so the form never moves on to the detail screen.
        server->fail(kOrder, Failure::Hold);
        open();
        fill(date, type, contact, phone, email);
        tap(form->commitButton);
        if (tip.isEmpty()) {
            // Valid row: exactly one held request, then released so it does not outlive the row.
            QVERIFY(server->waitForHeld(kOrder, 1));
            server->release(kOrder);
        } else {
            // Refused row: the tip must be the row's text, and after a further 50 ms the server
            // has still seen no order, so nothing was sent behind the tip.
            QCOMPARE(env->tipText(), tip);
            QTest::qWait(50);
            QCOMPARE(server->count(kOrder), 0);
        }
    }

    // The date field never takes the keyboard: every tap opens the picker, which answers with
    // a time as well; only the day is kept.
    void managedDateFromThePicker()
    {
        open();
        // Two rounds show the field can be picked again after a first choice: round 0 picks day 20
        // of the next month, round 1 day 21.
        for (int round = 0; round < 2; ++round) {
            tap(form->hostExpectDateTextFiled);
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQSelectedDateViewController *>(top(*env)), 3000);
            auto *picker = qobject_cast<VQSelectedDateViewController *>(top(*env));
            QCOMPARE(picker->title(), QStringLiteral("选择托管日期"));
            // The picker opens with its time view hidden.
            QVERIFY(!picker->showTimeView);
            picker->calendar->showNextMonth();
            QVERIFY(picker->calendar->selectDate(20 + round));
            tap(picker->rightButton);
            // Confirming with rightButton pops the picker; the test waits until the form is back
            // on top before reading the field.
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(form.data()), 3000);
            const QDate month = picker ? picker->calendar->currentMonth() : QDate();
            Q_UNUSED(month)
            QCOMPARE(form->hostExpectDateTextFiled->text().size(), 10);
            QVERIFY(form->hostExpectDateTextFiled->text().endsWith(QString::number(20 + round)));
            // After the tap the field does not keep keyboard focus.
            QVERIFY(!form->hostExpectDateTextFiled->hasFocus());
        }
    }

    void linksOpenTheirPages()
    {
        open();
        // Both labels open the same VQRegisterDelegateViewController class, told apart by title
        // and by type: 2 for this label, 3 for tuoguanliuchengLabel.
        tap(form->anzinzhixuanLabel);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQRegisterDelegateViewController *>(top(*env)), 3000);
        auto *page = qobject_cast<VQRegisterDelegateViewController *>(top(*env));
        QCOMPARE(page->title(), QStringLiteral("安心之选"));
        QCOMPARE(int(page->type), 2);
        // leftButton pops back, and the form must be on top again before the second label can be
        // tapped.
        tap(page->leftButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(form.data()), 3000);
        tap(form->tuoguanliuchengLabel);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQRegisterDelegateViewController *>(top(*env)), 3000);
        page = qobject_cast<VQRegisterDelegateViewController *>(top(*env));
        QCOMPARE(page->title(), QStringLiteral("托管流程"));
        QCOMPARE(int(page->type), 3);
    }

    // Through the gate to the new order's detail: every one of the six fields is sent, empty
    // ones as empty texts, and the detail reads the new order by its id.
    void gateThenOrderDetail()
    {
        // check_register answers true and login answers a token with null name and e-mail, so the
        // session starts with those unset.
        server->replyOk(QStringLiteral("member/check_register"), true);
        server->replyOk(QStringLiteral("member/login"),
                        QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("tok-5")},
                                    {QStringLiteral("name"), QJsonValue::Null},
                                    {QStringLiteral("email"), QJsonValue::Null}});
        // The order reply is id 66, and the read answers a page holding the management order with
        // that id, so the detail can load it.
        server->replyOk(kOrder, 66);
        server->replyOk(kRead, page(QJsonArray{managementOrder(66)}));
        open();
        // The form starts logged out, so the first commit goes to the login screen without sending
        // any order.
        QVERIFY(!form->isLogin());
        fill(QStringLiteral("2027-01-15"), QStringLiteral("挑战者605"), QStringLiteral("王五"), QStringLiteral("13800138000"));
        tap(form->commitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        QCOMPARE(server->count(kOrder), 0);
        auto *login = qobject_cast<VQLoginViewController *>(top(*env));
        typeInto(login->passwordTextField, QStringLiteral("secret1"));
        tap(login->loginButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        // After the success tip, 1000 ms of the test clock pass before the login screen goes and
        // the form is back on top with a tip asking to submit.
        env->advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(form.data()), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功，请提交"), 3000);
        // Logging in does not send the enquiry by itself; only the second tap on commitButton
        // does.
        QCOMPARE(server->count(kOrder), 0);

        env->clock().setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)).toMSecsSinceEpoch());
        tap(form->commitButton);
        QVERIFY(server->waitForRequests(kOrder, 1));
        const QJsonObject body = server->last(kOrder).json;
        // Comparing with QJsonValue(QString()) needs an empty string value: a missing key
        // (Undefined) or a null would fail, so blank customer and e-mail are still sent.
        QCOMPARE(body.value(QStringLiteral("custName")), QJsonValue(QString()));
        QCOMPARE(body.value(QStringLiteral("email")), QJsonValue(QString()));
        QCOMPARE(body.value(QStringLiteral("contactName")).toString(), QStringLiteral("王五"));
        QCOMPARE(body.value(QStringLiteral("contactCellPhone")).toString(), QStringLiteral("13800138000"));
        QCOMPARE(body.value(QStringLiteral("planeMdlName")).toString(), QStringLiteral("挑战者605"));
        QCOMPARE(body.value(QStringLiteral("managedDate")).toString(), QStringLiteral("2027-01-15"));

        // A successful enquiry pushes the order detail, which shows its bottom view and then reads
        // the order by the id 66 from the order reply.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQTuoGuanOrderDetailViewController *>(top(*env)), 3000);
        auto *detail = qobject_cast<VQTuoGuanOrderDetailViewController *>(top(*env));
        QCOMPARE(detail->title(), QStringLiteral("托管订单详情"));
        QVERIFY(detail->showBottomView);
        QVERIFY(server->waitForRequests(kRead, 1));
        QCOMPARE(server->last(kRead).json.value(QStringLiteral("id")), QJsonValue(66));
        QTRY_VERIFY_WITH_TIMEOUT(detail->hasOrder(), 3000);
        QVERIFY(detail->bottomView && detail->bottomView->isVisible());
        // Once the order is loaded, the bottom view is visible and the cancel button is not.
        QVERIFY(!detail->cancelOrderButton->isVisible());
        tap(detail->leftButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(form.data()), 3000);
        // Going back from the detail finds the same form with its fields still filled.
        QCOMPARE(form->planeTypeTextField->text(), QStringLiteral("挑战者605"));
    }

    // The record the form hands over before the read: the new id, the fields and the moment.
    void recordHandedToTheDetail()
    {
        logIn();
        server->replyOk(kOrder, 67);
        // The read is held, so dataDictionary holds only what the form handed to the detail, not
        // any server answer.
        server->fail(kRead, Failure::Hold);
        open();
        fill(QStringLiteral("2027-02-01"), QStringLiteral("湾流G450"), QStringLiteral("王五"), QStringLiteral("13800138000"),
             QStringLiteral("wang@example.com"), QStringLiteral("远航"));
        // The clock time set here comes back in orderDate as date and time to the second, in the
        // form yyyy-MM-dd hh:mm:ss.
        env->clock().setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)).toMSecsSinceEpoch());
        tap(form->commitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQTuoGuanOrderDetailViewController *>(top(*env)), 3000);
        auto *detail = qobject_cast<VQTuoGuanOrderDetailViewController *>(top(*env));
        const QJsonObject r = detail->dataDictionary;
        QCOMPARE(r.value(QStringLiteral("id")), QJsonValue(67));
        QCOMPARE(r.value(QStringLiteral("custName")).toString(), QStringLiteral("远航"));
        QCOMPARE(r.value(QStringLiteral("email")).toString(), QStringLiteral("wang@example.com"));
        QCOMPARE(r.value(QStringLiteral("managedDate")).toString(), QStringLiteral("2027-02-01"));
        QCOMPARE(r.value(QStringLiteral("orderDate")).toString(), QStringLiteral("2026-12-14 09:05:07"));
        // The held read must have arrived once; it is released so it does not outlive the test.
        QVERIFY(server->waitForHeld(kRead, 1));
        server->release(kRead);
    }

    void refusedEnquiryKeepsTheForm()
    {
        logIn();
        // A 400 reply with a message: the message becomes the tip as is, the form stays on top and
        // keeps its fields.
        server->replyError(kOrder, 400, QStringLiteral("请填写机型"));
        open();
        fill(QStringLiteral("2027-01-15"), QStringLiteral("挑战者605"), QStringLiteral("王五"), QStringLiteral("13800138000"));
        tap(form->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("请填写机型"), 3000);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(form.data()));
        QCOMPARE(form->contactNameTextField->text(), QStringLiteral("王五"));
    }

    // The enquiry's failures: 501 ends the session; any other code, 500 included, is a tip on
    // a form that keeps its fields.
    void enquiryFailures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("logout");
        // 500 shows the server's own message; 501 shows a fixed relogin tip whatever the message
        // says; 300 with a null message falls back to a fixed unknown-error tip.
        QTest::newRow("500") << 500 << QJsonValue(QStringLiteral("服务器错误")) << QStringLiteral("服务器错误") << false;
        QTest::newRow("501") << 501 << QJsonValue(QStringLiteral("登录超时")) << QStringLiteral("登录失效，请重新登录") << true;
        QTest::newRow("other, no message") << 300 << QJsonValue(QJsonValue::Null) << QStringLiteral("未知错误") << false;
    }
    void enquiryFailures()
    {
        QFETCH(int, code);
        QFETCH(QJsonValue, message);
        QFETCH(QString, tip);
        QFETCH(bool, logout);
        // Created before logIn so any logout in the test is counted; only the 501 row expects
        // exactly one.
        LogoutCounter logouts;
        logIn();
        server->replyError(kOrder, code, message);
        open();
        fill(QStringLiteral("2027-01-15"), QStringLiteral("挑战者605"), QStringLiteral("王五"), QStringLiteral("13800138000"));
        tap(form->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(logouts.count, logout ? 1 : 0);
        // No failure row reaches the detail screen, so the order is never read.
        QCOMPARE(server->count(kRead), 0);
        if (logout) {
            // After a 501 the stack returns to the root screen, and the form checks below are
            // skipped.
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), env->root(), 3000);
            return;
        }
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(form.data()));
        QCOMPARE(form->planeTypeTextField->text(), QStringLiteral("挑战者605"));
    }
};

QTEST_MAIN(TestHosting)
#include "tst_hosting.moc"
