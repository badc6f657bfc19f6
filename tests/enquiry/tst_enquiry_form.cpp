// The purchase enquiry for an hour card, a time-sharing product and an aircraft for sale,
// against the stand-in server: the contact checks, the header of each kind, the aircraft
// note's hotline, the member gate and the order detail it ends on.
#include "EnquiryKit.h"

#include "AppSettings.h"
#include "HourCardScreens.h"
#include "ProductRecord.h"
#include "Services.h"
#include "TimeSharingScreens.h"
#include "VQBuyConsultationViewController.h"
#include "VQHoueCardCell.h"
#include "VQLoginViewController.h"
#include "VQOrderScreens.h"
#include "VQOtherOrderDetailViewController.h"
#include "VQProductHeaders.h"
#include "VQTimeSharingCell.h"
#include "zrPersonalInfomation.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace vqtest;

namespace {
// Set as the service hotline before every slot; the aircraft note must show it, and copying from
// the note must put exactly this text on the pasteboard.
const QString kHotline = QStringLiteral("400-600-8888");
// Endpoint the form calls while no one is logged in, to ask whether the phone is registered; the
// gate test answers it with true.
const QString kCheck = QStringLiteral("member/check_register");

// One enquiry kind: type is what the form is created with, submit is the endpoint the enquiry
// posts to, read is the endpoint the order detail then queries, and detailTitle is that detail's
// expected title.
struct Kind
{
    int type;
    const char *submit;
    const char *read;
    const char *detailTitle;
};
// Each entry sits at the index equal to its type, so kKinds[type] in enquiryFailures and
// kKinds[index] in the gate test pick the same kind; the order 0, 1, 2 must be kept.
const Kind kKinds[] = {
    {0, "hourcard/add_hourcardorder", "member/query_hourcardorder", "小时卡订单详情"},
    {1, "aircraftdeal/add_aircraftdealorder", "member/query_aircraftdealorder", "可售飞机订单详情"},
    {2, "fractionalownership/add_fractionalownershiporder", "member/query_fractionalownershiporder", "分时共享订单详情"},
};

QJsonObject productOf(int type)
{
    // 0 gives an hour card, 1 an aircraft, and any other value a time-sharing product, matching
    // the types in kKinds.
    return type == 0 ? hourCard() : type == 1 ? aircraft() : timeShare();
}
} // namespace

// Drives the enquiry form through the fixture's env and server. The form is held in a QPointer, so
// a slot can tell whether it is still alive.
class TestEnquiryForm : public QObject, public ServerFixture
{
    Q_OBJECT

    QPointer<VQBuyConsultationViewController> form;

    // Pushes the new form onto env, which is why later checks can compare top(*env) with form. If
    // the form is destroyed, the QPointer reads null.
    VQBuyConsultationViewController *open(int type, const QJsonObject &record)
    {
        form = VQBuyConsultationViewController::create(type, record);
        env->push(form);
        return form;
    }
    // Types into all four fields, the optional ones too; left at their defaults they receive empty
    // text, and the gate test checks that empty fields are then left out of the request body.
    void fill(const QString &contact, const QString &phone, const QString &custName = {}, const QString &email = {})
    {
        typeInto(form->contactPeopleTextField, contact);
        typeInto(form->contactPhoneTextField, phone);
        typeInto(form->contactNameTextField, custName);
        typeInto(form->contactEmailTextField, email);
    }

private Q_SLOTS:
    // Runs once before any slot: starts the fixture and registers the screen groups that the form
    // and its order detail rely on. cleanupTestCase stops the fixture at the end.
    void initTestCase()
    {
        startFixture();
        registerHourCardScreens();
        registerTimeSharingScreens();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        // Runs before each slot. The fixture is reset and the hotline set to kHotline. The
        // pasteboard is emptied, so the copy check can pass only if a copy really happens. The
        // shared BuyOverBottomViewHeight is set to 150.
        resetFixture();
        AppSettings s = AppSettings::current();
        s.serviceHotline = kHotline;
        AppSettings::setCurrent(s);
        platform::Pasteboard::general().setString(QString());
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }

    // Each row fills contact, phone and e-mail on an hour-card form; a non-empty tip is the
    // message expected instead of a request. The rows probe the limits: 16 identical characters
    // pass and 17 fail, a landline such as 010-62345678 counts as a phone, and an e-mail cut off
    // after the @ is refused.
    void contactChecks_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("tip"); // empty: the enquiry is sent
        const QString ok = QStringLiteral("13800138000");
        QTest::newRow("both missing") << QString() << QString() << QString() << QStringLiteral("请填写联系人、联系手机");
        QTest::newRow("phone missing") << QStringLiteral("张三") << QString() << QString() << QStringLiteral("请填写联系手机");
        QTest::newRow("contact missing") << QString() << ok << QString() << QStringLiteral("请填写联系人");
        QTest::newRow("16 characters") << QString(16, QChar(0x5f20)) << ok << QString() << QString();
        QTest::newRow("17 characters") << QString(17, QChar(0x5f20)) << ok << QString()
                                       << QStringLiteral("联系人不能超过16个字");
        QTest::newRow("neither mobile nor landline") << QStringLiteral("张三") << QStringLiteral("12345") << QString()
                                                     << QStringLiteral("请填写正确的联系手机");
        QTest::newRow("landline") << QStringLiteral("张三") << QStringLiteral("010-62345678") << QString() << QString();
        QTest::newRow("bad e-mail") << QStringLiteral("张三") << ok << QStringLiteral("zhang@") << QStringLiteral("邮箱格式错误");
        QTest::newRow("good e-mail") << QStringLiteral("张三") << ok << QStringLiteral("zhang@example.com") << QString();
    }
    void contactChecks()
    {
        QFETCH(QString, contact);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, tip);
        // Logged in, the member check is skipped, so a valid form posts on the first tap.
        logIn();
        server->replyOk(QStringLiteral("hourcard/add_hourcardorder"), 9);
        open(0, hourCard());
        fill(contact, phone, QString(), email);
        tap(form->commitButton);
        if (tip.isEmpty()) {
            QVERIFY(server->waitForRequests(QStringLiteral("hourcard/add_hourcardorder"), 1));
        } else {
            QCOMPARE(env->tipText(), tip);
            // Gives a stray request a moment to arrive before asserting that none did, so a
            // rejected form that still sent something would be caught.
            QTest::qWait(50);
            QCOMPARE(server->count(QStringLiteral("hourcard/add_hourcardorder")), 0);
        }
    }

    void headerOfEachKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<int>("header");
        // Expected headers: 86 for an hour card and 76 for a time-sharing product when there is no
        // description, each plus h when there is one, and 70 for an aircraft. A description that
        // is the number 42 counts as none.
        const int h = ProductRecord::longDescHeight(hourCard());
        QTest::newRow("hour card, no description") << 0 << hourCard(201, QJsonValue::Null) << 86;
        QTest::newRow("hour card, description") << 0 << hourCard() << h + 86;
        QTest::newRow("time sharing, no description") << 2 << timeShare(301, QJsonValue::Null) << 76;
        QTest::newRow("time sharing, description") << 2 << timeShare() << h + 76;
        QTest::newRow("time sharing, description not a text") << 2 << timeShare(301, 42) << 76;
        QTest::newRow("aircraft") << 1 << aircraft() << 70;
    }
    void headerOfEachKind()
    {
        QFETCH(int, type);
        QFETCH(QJsonObject, record);
        QFETCH(int, header);
        // Makes sure the sample description adds real height, so rows with and without it expect
        // clearly different headers.
        QVERIFY(ProductRecord::longDescHeight(hourCard()) > 40);
        open(type, record);
        QCOMPARE(form->title(), QStringLiteral("购买咨询"));
        QCOMPARE(form->headerView->height(), header);
        // The back view is always 280 taller than the header; for example, 86 + 280 = 366 for an
        // hour card without a description.
        QCOMPARE(form->superBackView->height(), header + 280);
        QVERIFY(!form->vsButton->isVisible());
        // Only the aircraft kind shows the note; the other kinds must not create a note view at
        // all.
        if (type == 1) {
            QVERIFY(form->indicateView && form->indicateView->isVisible());
            return;
        }
        QVERIFY(!form->indicateView);
        // The product cell's own buy button sits inside the header and must be hidden on the
        // enquiry form.
        QPushButton *buy = type == 0 ? static_cast<QPushButton *>(find<VQHoueCardCell>(form->headerView, QStringLiteral("VQHoueCardCell"))->buyButton)
                                     : find<VQTimeSharingCell>(form->headerView, QStringLiteral("VQTimeSharingCell"))->buyButton;
        QVERIFY(buy->isHidden());
        // The time-sharing card is laid out without its button.
        if (type == 2)
            QCOMPARE(find<QWidget>(form->headerView, QStringLiteral("superBackgroundView"))->height(), header - 15);
        // The commit button must end inside the back view, so a taller header never pushes it out
        // of reach.
        QVERIFY(form->commitButton->geometry().bottom() < form->superBackView->height());
    }

    // The note names the hotline from character 28; a tap on it offers to call or copy.
    void aircraftNoteHotline()
    {
        open(1, aircraft());
        QTextDocument *doc = form->indicateView->document();
        QCOMPARE(doc->toPlainText(), VQBuyConsultationViewController::indicateText(kHotline));
        QCOMPARE(doc->toPlainText().mid(28, kHotline.size()), kHotline);
        QTextCursor c(doc);
        // A cursor reports the format of the character before it, so position 29 checks character
        // 28, the first digit of the number, and position 28 checks character 27.
        c.setPosition(28 + 1);
        QCOMPARE(c.charFormat().foreground().color(), QColor(232, 123, 91));
        QVERIFY(c.charFormat().isAnchor());
        c.setPosition(28);
        QVERIFY(!c.charFormat().isAnchor()); // the character before the number

        // Position 30 lies inside the number; clicking the centre of its cursor rectangle hits the
        // link.
        c.setPosition(30);
        const QPoint at = form->indicateView->cursorRect(c).center();
        QTest::mouseClick(form->indicateView->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY_WITH_TIMEOUT(env->actionSheet(), 5000);
        // The pasteboard and the tip checked next show that button 1 is the copy choice.
        env->actionSheet()->tapButton(1);
        QCOMPARE(platform::Pasteboard::general().string(), kHotline);
        QCOMPARE(env->tipText(), QStringLiteral("复制成功"));
        QCOMPARE(top(*env), form.data()); // the link itself goes nowhere
    }

    // Not logged in: the first valid tap asks only whether the phone is registered; the login
    // comes back with a tip and nothing is sent until the member taps again.
    void gateThenOrderDetail_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("hour card") << 0;
        QTest::newRow("aircraft") << 1;
        QTest::newRow("time sharing") << 2;
    }
    void gateThenOrderDetail()
    {
        QFETCH(int, index);
        const Kind &k = kKinds[index];
        const QString submit = QLatin1String(k.submit);
        // Every reply is queued before the form opens. The member check says registered, the login
        // returns a token with null name and e-mail, the enquiry returns order id 88, and the read
        // endpoint returns an order with that id.
        server->replyOk(kCheck, true);
        server->replyOk(QStringLiteral("member/login"),
                        QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("tok-9")},
                                    {QStringLiteral("name"), QJsonValue::Null},
                                    {QStringLiteral("email"), QJsonValue::Null}});
        server->replyOk(submit, 88);
        server->replyOk(QLatin1String(k.read), orderOf(productOf(k.type), 88));
        open(k.type, productOf(k.type));
        QVERIFY(!form->isLogin());
        fill(QStringLiteral("张三"), QStringLiteral("13800138000"));
        tap(form->commitButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQLoginViewController *>(top(*env)), 3000);
        // The login screen is up, yet nothing has been posted: only the member check has run.
        QCOMPARE(server->count(submit), 0);
        auto *login = qobject_cast<VQLoginViewController *>(top(*env));
        // The login screen arrives with the phone typed on the form already filled in as its login
        // name.
        QCOMPARE(login->loginNameTextField->text(), QStringLiteral("13800138000"));
        typeInto(login->passwordTextField, QStringLiteral("secret1"));
        tap(login->loginButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功"), 3000);
        // Moves env on by 1000 before waiting for the form to come back on top.
        env->advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(form.data()), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录成功，请提交"), 3000);
        // Still nothing is posted after the return; only the second tap below sends the enquiry.
        QCOMPARE(server->count(submit), 0);
        QCOMPARE(form->contactPeopleTextField->text(), QStringLiteral("张三"));

        tap(form->commitButton);
        QVERIFY(server->waitForRequests(submit, 1));
        const QJsonObject body = server->last(submit).json;
        QCOMPARE(body.value(QStringLiteral("contactName")).toString(), QStringLiteral("张三"));
        QCOMPARE(body.value(QStringLiteral("contactCellPhone")).toString(), QStringLiteral("13800138000"));
        // productPublishInfoId carries the record's own id: 201, 501 or 301, depending on the
        // kind.
        QCOMPARE(body.value(QStringLiteral("productPublishInfoId")), productOf(k.type).value(QStringLiteral("id")));
        // The company and e-mail fields were left empty, so they are left out of the body rather
        // than sent blank.
        QVERIFY(!body.contains(QStringLiteral("email")));
        QVERIFY(!body.contains(QStringLiteral("custName")));

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQOtherOrderDetailViewController *>(top(*env)), 3000);
        auto *detail = qobject_cast<VQOtherOrderDetailViewController *>(top(*env));
        QCOMPARE(detail->title(), QString::fromUtf8(k.detailTitle));
        QCOMPARE(detail->consulationType, k.type);
        QCOMPARE(detail->orderID, 88);
        // The detail reports back to the form, which is its delegate.
        QCOMPARE(detail->delegate(), static_cast<VQDownloadManagerDelegate *>(form.data()));
        QTRY_VERIFY_WITH_TIMEOUT(detail->superScrollView->isVisible(), 3000);
        // The detail queried the order by the id that the enquiry returned.
        QCOMPARE(server->last(QLatin1String(k.read)).json.value(QStringLiteral("id")), QJsonValue(88));
        QVERIFY(!detail->stateLabel->isVisible());
        QVERIFY(!detail->cancelOrderButton->isVisible());
        QVERIFY(detail->bottomView && detail->bottomView->isVisible());

        // Back on the form, everything is as it was left.
        tap(detail->leftButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(form.data()), 3000);
        QCOMPARE(form->contactPhoneTextField->text(), QStringLiteral("13800138000"));
    }

    // Counterpart to the gate test: filled optional fields travel in the body, and the id is the
    // time-sharing default, 301.
    void optionalFieldsAreSentWhenFilled()
    {
        logIn();
        server->replyOk(QStringLiteral("fractionalownership/add_fractionalownershiporder"), 5);
        open(2, timeShare());
        fill(QStringLiteral("李四"), QStringLiteral("13900000001"), QStringLiteral("远航科技"), QStringLiteral("li@example.com"));
        tap(form->commitButton);
        QVERIFY(server->waitForRequests(QStringLiteral("fractionalownership/add_fractionalownershiporder"), 1));
        const QJsonObject body = server->last(QStringLiteral("fractionalownership/add_fractionalownershiporder")).json;
        QCOMPARE(body.value(QStringLiteral("custName")).toString(), QStringLiteral("远航科技"));
        QCOMPARE(body.value(QStringLiteral("email")).toString(), QStringLiteral("li@example.com"));
        QCOMPARE(body.value(QStringLiteral("productPublishInfoId")), QJsonValue(301));
    }

    // A logged-in member finds the phone and name filled from the session.
    void prefilledFromTheSession()
    {
        logIn(QStringLiteral("13900000002"));
        // Set before the form opens, which fills the contact field from it; the company field
        // stays empty.
        zrPersonalInfomation::sharedPersonalInfomation()->hostName = QStringLiteral("赵先生");
        open(0, hourCard());
        QVERIFY(form->isLogin());
        QCOMPARE(form->contactPhoneTextField->text(), QStringLiteral("13900000002"));
        QCOMPARE(form->contactPeopleTextField->text(), QStringLiteral("赵先生"));
        QCOMPARE(form->contactNameTextField->text(), QString());
    }

    void refusedEnquiryKeepsTheForm()
    {
        logIn();
        // A 400 carrying a message shows that message as the tip, and the form stays on top with
        // its fields kept.
        server->replyError(QStringLiteral("hourcard/add_hourcardorder"), 400, QStringLiteral("该产品已下架"));
        open(0, hourCard());
        fill(QStringLiteral("张三"), QStringLiteral("13800138000"));
        tap(form->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("该产品已下架"), 3000);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(form.data()));
        QCOMPARE(form->contactPeopleTextField->text(), QStringLiteral("张三"));
        // The next tap sends again.
        server->replyOk(QStringLiteral("hourcard/add_hourcardorder"), 9);
        server->replyOk(QStringLiteral("member/query_hourcardorder"), orderOf(hourCard(), 9));
        tap(form->commitButton);
        // Waits for 2 posts in total, the refused one included.
        QVERIFY(server->waitForRequests(QStringLiteral("hourcard/add_hourcardorder"), 2));
    }

    // The enquiry's failures, for each kind: 501 ends the session; any other code, 500
    // included, is a tip on a form that keeps its fields.
    void enquiryFailures_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("logout");
        // Two rows per kind, named after its submit endpoint. One extra hour-card row uses code
        // 300 with no message, and its tip falls back to a generic text.
        for (const Kind &k : kKinds) {
            QTest::addRow("%s 500", k.submit) << k.type << 500 << QJsonValue(QStringLiteral("服务器错误"))
                                              << QStringLiteral("服务器错误") << false;
            QTest::addRow("%s 501", k.submit) << k.type << 501 << QJsonValue(QStringLiteral("登录超时"))
                                              << QStringLiteral("登录失效，请重新登录") << true;
        }
        QTest::newRow("other, no message") << 0 << 300 << QJsonValue(QJsonValue::Null) << QStringLiteral("未知错误") << false;
    }
    void enquiryFailures()
    {
        QFETCH(int, type);
        QFETCH(int, code);
        QFETCH(QJsonValue, message);
        QFETCH(QString, tip);
        QFETCH(bool, logout);
        const Kind &kind = kKinds[type];
        // Counts logouts while this slot runs; a 501 must cause exactly one, and any other code
        // none.
        LogoutCounter logouts;
        logIn();
        server->replyError(QString::fromLatin1(kind.submit), code, message);
        open(type, productOf(type));
        fill(QStringLiteral("张三"), QStringLiteral("13800138000"));
        tap(form->commitButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(logouts.count, logout ? 1 : 0);
        // No failure goes on to the order detail, so the read endpoint is never queried.
        QCOMPARE(server->count(QString::fromLatin1(kind.read)), 0);
        if (logout) {
            // After a logout the stack returns to the root screen instead of keeping the form.
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), env->root(), 3000);
            return;
        }
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(form.data()));
        QCOMPARE(form->contactPeopleTextField->text(), QStringLiteral("张三"));
    }
};

QTEST_MAIN(TestEnquiryForm)
#include "tst_enquiry_form.moc"
