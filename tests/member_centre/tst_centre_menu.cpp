/*
 * Drives the member-centre screen, VQPersonalViewController, against a fixture server that can
 * hold, answer or fail requests by path, and checks what its table header, rows and screen-reader
 * text show for many kinds of overview reply. Each test arranges the replies it needs, usually
 * logs in, then pushes a fresh centre through openCentre and waits until the table has three
 * sections before reading anything. init resets the fixture before every test and installs a home
 * object whose uploadTejia counter the tests read. The private helpers find the header by its tag
 * and flatten every cell into "title|detail" strings for comparison.
 */
#include "CentreKit.h"

#include "ScreenReader.h"
#include "VQAvatarImage.h"
#include "VQCouponListViewController.h"
#include "VQIntegralViewController.h"
#include "VQLoginViewController.h"
#include "VQPersonalCareLegsViewController.h"
#include "VQPersonalDetailViewController.h"
#include "VQPersonalInfomationView.h"
#include "VQPersonalMessageViewController.h"
#include "VQPersonalSetViewController.h"
#include "VQPersonalUnLoginView.h"
#include "VQPersonalViewController.h"
#include "VQPersonalViewTableViewCell.h"
#include "Window.h"

#include <QJsonArray>

using namespace vqtest;

namespace {
// Path of the overview request, used both to arrange replies and to count or hold requests.
const QString kOverview = QStringLiteral("member/query_member_overview");

// Builds an overview result where the name and picture can be any JSON value; messageCount is the
// string "5" while the other counts are numbers, so the expected rows show that both kinds are
// read.
QJsonObject overview(const QJsonValue &name = QStringLiteral("王先生"), const QJsonValue &img = QJsonValue::Null)
{
    return {{QStringLiteral("memberName"), name},       {QStringLiteral("imgCode"), img},
            {QStringLiteral("orderCount"), 3},          {QStringLiteral("careLegsCount"), 0},
            {QStringLiteral("messageCount"), QStringLiteral("5")}, {QStringLiteral("integralCount"), 120},
            {QStringLiteral("couponCount"), 2}};
}

// Compares QImages because they compare by pixel content; the placeholder is what the header must
// show when no usable picture arrives.
bool showsPlaceholder(const QLabel *imageView)
{
    return imageView->pixmap().toImage() == VQAvatarImage::placeholder().toImage();
}
} // namespace

class TestCentreMenu : public QObject, public ServerFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    // Runs before every test, so each test starts from a reset server and a new home whose
    // uploadTejia count starts where the tests expect it.
    void init()
    {
        resetFixture();
        home = installHome(*env);
    }

    void firstDisplayShowsHeaderAndCounts()
    {
        logIn();
        // Hold keeps overview requests pending, so the loading tip and the empty table can be seen
        // before any reply.
        server->fail(kOverview, Failure::Hold);
        auto *centre = openCentre();
        QVERIFY(server->waitForHeld(kOverview, 2)); // one from building, one from coming on screen
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        QCOMPARE(centre->tableView->numberOfSections(), 0);
        // The request must carry the logged-in access token.
        QCOMPARE(server->last(kOverview).json.value(QStringLiteral("accessToken")).toString(), QStringLiteral("token-1"));

        // Answers only one of the two held requests; the other is released later with different
        // numbers.
        server->releaseOne(kOverview, StandInServer::envelope(200, QJsonValue::Null, overview()));
        QTRY_COMPARE_WITH_TIMEOUT(centre->tableView->numberOfSections(), 3, 3000);
        QVERIFY(!env->overlayVisible());
        QCOMPARE(header(centre)->nameLabel->text(), QStringLiteral("王先生"));
        QVERIFY(showsPlaceholder(header(centre)->headerImageView));
        // Six rows in three sections (3, 2 and 1); the settings row has an empty detail.
        const QStringList expected{QStringLiteral("我的订单|3条"), QStringLiteral("关注航段|0个"), QStringLiteral("消息|5条"),
                                   QStringLiteral("我的积分|120积分"), QStringLiteral("我的优惠券|2张"), QStringLiteral("设置|")};
        QCOMPARE(rows(centre), expected);
        // One successful overview reply so far, one bump of the home.
        QCOMPARE(home->uploadTejia, 1);
        // The later reply wins.
        QJsonObject later = overview();
        later.insert(QStringLiteral("orderCount"), 4);
        // Releasing the second held request with orderCount 4 replaces the first row's detail and
        // bumps the home to 2.
        server->releaseOne(kOverview, StandInServer::envelope(200, QJsonValue::Null, later));
        QTRY_COMPARE_WITH_TIMEOUT(home->uploadTejia, 2, 3000);
        QCOMPARE(rows(centre).constFirst(), QStringLiteral("我的订单|4条"));
    }

    void nameAvatarAndCountsReadWhateverArrives_data()
    {
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<QString>("name");
        // The data rows cover pictures, names and counts of every JSON kind, including ones of the
        // wrong kind.
        QTest::addColumn<QSize>("avatar"); // empty: the placeholder
        QTest::addColumn<QString>("orders");
        // A real 80×60 JPEG in Base64, so the decoded avatar size can be checked.
        const QString picture = jpegBase64(solidImage(QSize(80, 60), Qt::red));
        // Takes the record by value and returns the changed copy; an Undefined value removes the
        // key instead of setting it.
        auto with = [](QJsonObject o, const char *key, const QJsonValue &v) {
            if (v.isUndefined())
                o.remove(QLatin1String(key));
            else
                o.insert(QLatin1String(key), v);
            return o;
        };
        QTest::newRow("picture") << overview(QStringLiteral("王先生"), picture) << QStringLiteral("王先生") << QSize(80, 60)
                                 << QStringLiteral("3条");
        // An empty or null name falls back to 13800138000; an empty or "<null>" picture gives the
        // placeholder.
        QTest::newRow("empty name, empty picture") << overview(QString(), QString()) << QStringLiteral("13800138000")
                                                   << QSize() << QStringLiteral("3条");
        QTest::newRow("null name, <null> picture") << overview(QJsonValue::Null, QStringLiteral("<null>"))
                                                   << QStringLiteral("13800138000") << QSize() << QStringLiteral("3条");
        QTest::newRow("missing name and picture")
            << with(with(overview(), "memberName", QJsonValue::Undefined), "imgCode", QJsonValue::Undefined)
            << QStringLiteral("13800138000") << QSize() << QStringLiteral("3条");
        QTest::newRow("picture not Base64") << overview(QStringLiteral("王"), QStringLiteral("%%%not base64%%%"))
                                            << QStringLiteral("王") << QSize() << QStringLiteral("3条");
        // Valid Base64 that does not decode to an image still gives the placeholder.
        QTest::newRow("picture not an image") << overview(QStringLiteral("王"), QStringLiteral("aGVsbG8gd29ybGQ="))
                                              << QStringLiteral("王") << QSize() << QStringLiteral("3条");
        // A numeric name is shown as its digits; a null count leaves just the unit 条.
        QTest::newRow("numeric name, null count") << with(overview(12345), "orderCount", QJsonValue::Null)
                                                  << QStringLiteral("12345") << QSize() << QStringLiteral("条");
        // An array as name falls back like a missing one, and an object as count leaves just the
        // unit.
        QTest::newRow("count of a wrong kind") << with(overview(QJsonArray{}), "orderCount", QJsonObject{})
                                               << QStringLiteral("13800138000") << QSize() << QStringLiteral("条");
        // A text count is shown exactly as sent, comma included.
        QTest::newRow("text count") << with(overview(), "orderCount", QStringLiteral("1,024"))
                                    << QStringLiteral("王先生") << QSize() << QStringLiteral("1,024条");
    }
    void nameAvatarAndCountsReadWhateverArrives()
    {
        QFETCH(QJsonObject, result);
        QFETCH(QString, name);
        QFETCH(QSize, avatar);
        QFETCH(QString, orders);
        logIn();
        server->replyOk(kOverview, result);
        auto *centre = openCentre();
        QTRY_COMPARE_WITH_TIMEOUT(centre->tableView->numberOfSections(), 3, 3000);
        QCOMPARE(header(centre)->nameLabel->text(), name);
        // The name must never be read as rich text.
        QCOMPARE(header(centre)->nameLabel->textFormat(), Qt::PlainText);
        if (avatar.isEmpty())
            QVERIFY(showsPlaceholder(header(centre)->headerImageView));
        else
            QCOMPARE(header(centre)->headerImageView->pixmap().size(), avatar);
        QCOMPARE(rows(centre).constFirst(), QStringLiteral("我的订单|") + orders);
    }

    void resultThatIsNoRecordGivesEmptyCounts()
    {
        logIn();
        // A result that is an array rather than an object gives empty counts and the fallback
        // name.
        server->replyOk(kOverview, QJsonArray{1, 2});
        auto *centre = openCentre();
        QTRY_COMPARE_WITH_TIMEOUT(centre->tableView->numberOfSections(), 3, 3000);
        // Row 3 is the points row, showing only its unit.
        QCOMPARE(rows(centre).at(3), QStringLiteral("我的积分|积分"));
        QCOMPARE(header(centre)->nameLabel->text(), QStringLiteral("13800138000"));
    }

    void redDotClearsWhenMessagesOpen()
    {
        logIn();
        // Set before the centre opens, so the first build shows the new-message dot.
        session()->isShowRedFlag = true;
        server->replyOk(kOverview, overview());
        // An empty list answers the message screen's request so it can open.
        server->replyOk(QStringLiteral("member/query_message"), QJsonObject{{QStringLiteral("list"), QJsonArray{}}});
        auto *centre = openCentre();
        QTRY_COMPARE_WITH_TIMEOUT(centre->tableView->numberOfSections(), 3, 3000);
        // Only the messages row, {0, 2}, shows the dot.
        QVERIFY(cell(centre, {0, 2})->redFlagImageView->isVisibleTo(cell(centre, {0, 2})));
        QVERIFY(!cell(centre, {0, 1})->redFlagImageView->isVisibleTo(cell(centre, {0, 1})));
        // A screen reader gets the header and each row as a button with what it shows, the
        // dot as the new message.
        QCOMPARE(readOut(header(centre)), QStringLiteral("Button \"王先生，会员信息\""));
        QCOMPARE(readOut(cell(centre, {0, 0})), QStringLiteral("Button \"我的订单，3条\""));
        QCOMPARE(readOut(cell(centre, {0, 2})), QStringLiteral("Button \"消息，5条，有新消息\""));
        QCOMPARE(readOut(cell(centre, {2, 0})), QStringLiteral("Button \"设置\""));

        // Opening messages clears the session flag and hides the dot at once, and the spoken text
        // drops the new-message part.
        tap(centre->tableView->rowWidget({0, 2}));
        QVERIFY(qobject_cast<VQPersonalMessageViewController *>(top(*env)));
        QCOMPARE(top(*env)->title(), QStringLiteral("消息"));
        QVERIFY(!session()->isShowRedFlag);
        QVERIFY(!cell(centre, {0, 2})->redFlagImageView->isVisibleTo(cell(centre, {0, 2})));
        QCOMPARE(readOut(cell(centre, {0, 2})), QStringLiteral("Button \"消息，5条\""));

        // Going back asks for the overview once more; after that reply is handled and the overlay
        // gone, the dot must stay hidden.
        const int before = server->count(kOverview);
        static_cast<VQBaseViewController *>(top(*env))->tapBackButton();
        QVERIFY(server->waitForRequests(kOverview, before + 1));
        QTRY_VERIFY_WITH_TIMEOUT(server->count(kOverview) == before + 1 && !env->overlayVisible(), 3000);
        // Lets pending redraws run before the dot is checked again.
        QCoreApplication::processEvents();
        QVERIFY(!cell(centre, {0, 2})->redFlagImageView->isVisibleTo(cell(centre, {0, 2})));
    }

    void expiredSessionForcesTheLogout_data()
    {
        QTest::addColumn<int>("code");
        // Both 500 and 501 are handled as an expired session.
        QTest::newRow("500") << 500;
        QTest::newRow("501") << 501;
    }
    void expiredSessionForcesTheLogout()
    {
        QFETCH(int, code);
        logIn();
        // Counts logout posts made while the test runs.
        LogoutCounter posts;
        server->replyError(kOverview, code, QStringLiteral("会话过期"));
        openCentre();
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录失效，请重新登录"), 3000);
        // The centre is taken off the navigation stack, leaving one controller.
        QCOMPARE(env->nav()->viewControllers().size(), 1);
        QVERIFY(posts.count >= 1);
        // Gives any late handler a chance to run before showing the home was never bumped.
        QCoreApplication::processEvents();
        QCOMPARE(home->uploadTejia, 0);
    }

    void otherRefusalKeepsTheMenuAndNudgesHome()
    {
        logIn();
        server->replyOk(kOverview, overview());
        auto *centre = openCentre();
        // Two successful overview replies, from building and from coming on screen, give 2.
        QTRY_COMPARE_WITH_TIMEOUT(home->uploadTejia, 2, 3000);
        // Any other error code shows the server's message, keeps the earlier rows and still bumps
        // the home, to 3.
        server->replyError(kOverview, 400, QStringLiteral("服务繁忙"));
        centre->careLegDidChanged();
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("服务繁忙"), 3000);
        QCOMPARE(rows(centre).constFirst(), QStringLiteral("我的订单|3条"));
        QCOMPARE(home->uploadTejia, 3);
    }

    void rowsOpenTheirScreens_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("title");
        // An empty class name marks a row whose tap pushes nothing.
        QTest::newRow("orders: not in this version") << 0 << 0 << QString() << QString();
        QTest::newRow("followed legs") << 0 << 1 << QStringLiteral("VQPersonalCareLegsViewController") << QStringLiteral("关注航段");
        QTest::newRow("points") << 1 << 0 << QStringLiteral("VQIntegralViewController") << QStringLiteral("我的积分");
        QTest::newRow("coupons") << 1 << 1 << QStringLiteral("VQCouponListViewController") << QStringLiteral("我的优惠券");
        QTest::newRow("settings") << 2 << 0 << QStringLiteral("VQPersonalSetViewController") << QStringLiteral("设置");
    }
    void rowsOpenTheirScreens()
    {
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(QString, className);
        QFETCH(QString, title);
        logIn();
        server->replyOk(kOverview, overview());
        auto *centre = openCentre();
        QTRY_COMPARE_WITH_TIMEOUT(centre->tableView->numberOfSections(), 3, 3000);
        tap(centre->tableView->rowWidget({section, row}));
        if (className.isEmpty()) {
            // The centre stays on top.
            QCOMPARE(top(*env), static_cast<platform::ViewController *>(centre));
            return;
        }
        // The pushed screen is identified by its meta-object class name.
        QCOMPARE(QString::fromLatin1(top(*env)->metaObject()->className()), className);
        QCOMPARE(top(*env)->title(), title);
    }

    void followedLegsReportBackToTheCentre()
    {
        logIn();
        server->replyOk(kOverview, overview());
        server->replyOk(QStringLiteral("member/query_careLegs_list"), QJsonObject{{QStringLiteral("list"), QJsonArray{}}});
        auto *centre = openCentre();
        QTRY_COMPARE_WITH_TIMEOUT(centre->tableView->numberOfSections(), 3, 3000);
        tap(centre->tableView->rowWidget({0, 1}));
        auto *legs = qobject_cast<VQPersonalCareLegsViewController *>(top(*env));
        QVERIFY(legs);
        // The followed-legs screen reports back to the centre through its delegate.
        QCOMPARE(legs->delegate(), static_cast<VQPersonalCareLegsViewControllerDelegate *>(centre));
        // A change reported by the child asks for the overview again.
        const int before = server->count(kOverview);
        // careLegDidChanged is the callback the delegate receives.
        centre->careLegDidChanged();
        QVERIFY(server->waitForRequests(kOverview, before + 1));
    }

    void headerOpensTheDetails()
    {
        logIn();
        server->replyOk(kOverview, overview());
        // An empty record answers the details screen's own request.
        server->replyOk(QStringLiteral("member/query_member_basic"), QJsonObject{});
        auto *centre = openCentre();
        QTRY_COMPARE_WITH_TIMEOUT(centre->tableView->numberOfSections(), 3, 3000);
        tap(header(centre));
        auto *details = qobject_cast<VQPersonalDetailViewController *>(top(*env));
        QVERIFY(details);
        QCOMPARE(details->title(), QStringLiteral("会员信息"));
        QCOMPARE(details->delegate(), static_cast<VQPersonalDetailViewChangedDelegate *>(centre));
    }

    void withoutAMemberTheLoginHeaderLeadsToLogin()
    {
        // No logIn here, so there is no token and the centre shows the login header.
        auto *centre = openCentre();
        // Tag 100867 holds the not-logged-in view instead of the member header.
        auto *unlogin = qobject_cast<VQPersonalUnLoginView *>(platform::viewWithTag(centre->tableHeaderView, 100867));
        QVERIFY(unlogin);
        QCOMPARE(env->tipText(), QStringLiteral("您还没有登录，请先登录！")); // the member-only check
        // A short wait shows that no overview request goes out at all without a member.
        QTest::qWait(50);
        QCOMPARE(server->count(kOverview), 0);

        tap(unlogin->loginButton);
        auto *login = qobject_cast<VQLoginViewController *>(top(*env));
        QVERIFY(login);
        QCOMPARE(login->title(), QStringLiteral("登录"));
        QVERIFY(login->isHomeToLogin);
        QVERIFY(login->isShowRegister);
        QCOMPARE(login->delegate(), static_cast<VQLoginViewDelegate *>(centre));

        // After the login the header shows the member and the counts are asked for.
        env->nav()->removeViewController(login);
        logIn();
        server->replyOk(kOverview, overview());
        centre->didLoginedWithAccessToken(session()->accessToken);
        QVERIFY(server->waitForRequests(kOverview, 1));
        QTRY_COMPARE_WITH_TIMEOUT(centre->tableView->numberOfSections(), 3, 3000);
        // Needed before counting the header's children, so the replaced login view no longer shows
        // up among them.
        flushDeletes();
        QVERIFY(header(centre));
        QCOMPARE(header(centre)->nameLabel->text(), QStringLiteral("王先生"));
        QCOMPARE(centre->tableHeaderView->findChildren<VQPersonalUnLoginView *>().size(), 0);
    }

    void anyRowWithoutATokenOpensLogin()
    {
        logIn();
        server->replyOk(kOverview, overview());
        auto *centre = openCentre();
        QTRY_COMPARE_WITH_TIMEOUT(centre->tableView->numberOfSections(), 3, 3000);
        // Clearing the token after loading makes even the settings row lead to login.
        session()->accessToken.clear();
        tap(centre->tableView->rowWidget({2, 0}));
        QVERIFY(qobject_cast<VQLoginViewController *>(top(*env)));
    }

private:
    // Pushing the centre builds it and brings it on screen, each of which asks for the overview
    // when a member is logged in.
    VQPersonalViewController *openCentre()
    {
        auto *centre = new VQPersonalViewController;
        centre->setTitle(QStringLiteral("我"));
        env->push(centre);
        return centre;
    }
    // Returns null while the tag holds the not-logged-in view, because the qobject_cast fails.
    static VQPersonalInfomationView *header(VQPersonalViewController *centre)
    {
        return qobject_cast<VQPersonalInfomationView *>(platform::viewWithTag(centre->tableHeaderView, 100867));
    }
    static VQPersonalViewTableViewCell *cell(VQPersonalViewController *centre, const platform::IndexPath &ip)
    {
        return qobject_cast<VQPersonalViewTableViewCell *>(centre->tableView->cellForRow(ip));
    }
    // Walks every section and row in order, joining each cell's title and detail with '|'.
    static QStringList rows(VQPersonalViewController *centre)
    {
        QStringList out;
        for (int s = 0; s < centre->tableView->numberOfSections(); ++s)
            for (int r = 0; r < centre->tableView->numberOfRows(s); ++r)
                out << cell(centre, {s, r})->tLabel->text() + QLatin1Char('|') + cell(centre, {s, r})->cellDetailLabel->text();
        return out;
    }

    // Set in init before every test.
    FakeHome *home = nullptr;
};

QTEST_MAIN(TestCentreMenu)
#include "tst_centre_menu.moc"
