// Followed legs: listing, unfollowing by the leg's id, and telling the opener on going back.
#include "ListsKit.h"
#include "ScreenReader.h"

#include "VQPersonalCareLegsViewController.h"

#include <QTest>

using namespace vqtest;

namespace {

// Endpoint names shared by the scripted replies and the request checks.
const QString kList = QStringLiteral("member/query_careLegs_list");
const QString kDelete = QStringLiteral("member/del_careLegs");

// Builds one leg record. Fields take any JSON value, so tests can send ids as numbers or strings
// and cities as null.
QJsonObject leg(const QJsonValue &id, const QJsonValue &from, const QJsonValue &to)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("takeOffCity"), from}, {QStringLiteral("destCity"), to}};
}

// Acts as the screen's delegate and counts careLegDidChanged calls, which the tests expect only
// after a leg was removed and the member goes back.
class Opener final : public QObject, public VQPersonalCareLegsViewControllerDelegate
{
public:
    void careLegDidChanged() override { ++changed; }
    int changed = 0;
};

} // namespace

class TestCareLegs : public QObject, public ServerFixture
{
    Q_OBJECT

    Opener opener;

    // The list reply is scripted before the push because the screen requests the list once pushed.
    // The delegate is set beforehand so going back reports to opener.
    VQPersonalCareLegsViewController *open(const QJsonArray &legs)
    {
        server->replyOk(kList, page(legs));
        auto *screen = new VQPersonalCareLegsViewController;
        screen->setTitle(QStringLiteral("关注航段"));
        screen->setDelegate(&opener);
        env->push(screen);
        return screen;
    }

    // Confirms unfollowing the leg of a row through its alert.
    void confirmDelete(VQPersonalCareLegsViewController *screen, int row)
    {
        // QVERIFY here returns only from this helper, so after a failure the caller carries on
        // with the test already marked failed.
        auto *c = cell<VQPersonalCareLegsCell>(screen->tableView, row);
        QVERIFY(c);
        tap(c->deleteButton);
        QVERIFY(env->alert());
        // Button 1 is 确认; button 0 (返回) sends nothing.
        env->alert()->tapButton(1);
    }

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        // opener lives as long as the test object, so its count must be reset for each test.
        opener.changed = 0;
        logIn();
    }

    void listsLegsInServerOrder()
    {
        auto *screen = open({leg(11, QStringLiteral("北京"), QStringLiteral("上海")),
                             leg(QStringLiteral("l-2"), QJsonValue::Null, QStringLiteral("三亚")),
                             QStringLiteral("not a leg")});
        // The loading tip shows at once, before the reply is handled.
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        QVERIFY(!screen->tableView->isVisible() && !screen->noDataImageView->isVisible());

        // Three entries give two rows: unlike the message list, the bare string is dropped. A null
        // departure city leaves only the dash and the arrival city.
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 2, 3000);
        QCOMPARE(cell<VQPersonalCareLegsCell>(screen->tableView, 0)->contentLabel->text(),
                 QStringLiteral("北京－上海"));
        QCOMPARE(cell<VQPersonalCareLegsCell>(screen->tableView, 1)->contentLabel->text(), QStringLiteral("－三亚"));
        // The picture button says what it does, and to which leg.
        QCOMPARE(readOut(cell<VQPersonalCareLegsCell>(screen->tableView, 0)->deleteButton),
                 QStringLiteral("Button \"取消关注北京－上海\""));
        QVERIFY(screen->tableView->isVisible());
        QVERIFY(!screen->noDataImageView->isVisible());
        QVERIFY(!env->overlayVisible());
        // Every row is a fixed 54 points high.
        QCOMPARE(screen->tableView->rowWidget({0, 0})->height(), 54);
    }

    // Every case ends on the no-data image. Only a code other than 200 shows a tip: the envelope's
    // message, or 未知错误 when it is null.
    void emptyOrFailedList_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("tip");
        QTest::newRow("empty list") << StandInServer::envelope(200, QJsonValue::Null, page({})) << QString();
        QTest::newRow("no result") << StandInServer::envelope(200, QJsonValue::Null, QJsonValue::Null) << QString();
        QTest::newRow("list not an array")
            << StandInServer::envelope(200, QJsonValue::Null, QJsonObject{{QStringLiteral("list"), 3}}) << QString();
        QTest::newRow("server error") << StandInServer::envelope(300, QStringLiteral("查询失败"), QJsonValue::Null)
                                      << QStringLiteral("查询失败");
        QTest::newRow("error without text") << StandInServer::envelope(300, QJsonValue::Null, QJsonValue::Null)
                                            << QStringLiteral("未知错误");
    }
    void emptyOrFailedList()
    {
        QFETCH(QJsonObject, body);
        QFETCH(QString, tip);
        // reply sends the body as given, so the test controls the envelope's code and message.
        server->reply(kList, body);
        auto *screen = new VQPersonalCareLegsViewController;
        env->push(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->noDataImageView->isVisible(), 3000);
        QVERIFY(!screen->tableView->isVisible());
        QCOMPARE(rows(screen->tableView), 0);
        QCOMPARE(env->tipText(), tip);
    }

    // A 501 on either the list or the unfollow request shows the expired-login tip and unwinds to
    // the root screen.
    void forcedLogoutOnEitherRequest_data()
    {
        QTest::addColumn<bool>("onDelete");
        QTest::newRow("list") << false;
        QTest::newRow("unfollow") << true;
    }
    void forcedLogoutOnEitherRequest()
    {
        QFETCH(bool, onDelete);
        if (!onDelete)
            server->replyError(kList, 501, QStringLiteral("token expired"));
        // In the unfollow case the list must load first, so the 501 for kDelete is scripted only
        // after the row has appeared.
        auto *screen = onDelete ? open({leg(1, QStringLiteral("北京"), QStringLiteral("上海"))})
                                : new VQPersonalCareLegsViewController;
        if (!onDelete)
            env->push(screen);
        if (onDelete) {
            QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 1, 3000);
            server->replyError(kDelete, 501, QJsonValue::Null);
            confirmDelete(screen, 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录失效，请重新登录"), 3000);
        QCOMPARE(top(*env), env->root());
    }

    void unfollowSendsTheLegsIdAndReloads()
    {
        auto *screen = open({leg(7, QStringLiteral("北京"), QStringLiteral("上海")),
                             leg(QStringLiteral("b8"), QStringLiteral("广州"), QStringLiteral("深圳"))});
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 2, 3000);

        // "返回" asks nothing of the server->
        tap(cell<VQPersonalCareLegsCell>(screen->tableView, 1)->deleteButton);
        platform::AlertView *alert = env->alert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QString());
        QCOMPARE(alert->message(), QStringLiteral("是否取消关注？"));
        QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("返回"));
        QCOMPARE(alert->buttonTitleAtIndex(1), QStringLiteral("确认"));
        // 返回 only closes the alert. The short wait gives any request sent by mistake time to
        // arrive before the count is read.
        alert->tapButton(0);
        QTest::qWait(50);
        QCOMPARE(server->count(kDelete), 0);

        // Both replies are scripted before confirming: the unfollow itself, then the list reload
        // that a successful unfollow triggers.
        server->replyOk(kDelete, QJsonValue::Null);
        server->replyOk(kList, page({leg(7, QStringLiteral("北京"), QStringLiteral("上海"))}));
        confirmDelete(screen, 1);
        QVERIFY(server->waitForRequests(kDelete, 1));
        // The id goes back in the type the list gave it.
        QCOMPARE(server->last(kDelete).json.value(QStringLiteral("id")), QJsonValue(QStringLiteral("b8")));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("删除成功"), 3000);
        // Two list requests in all: the opening one and the reload after the unfollow.
        QVERIFY(server->waitForRequests(kList, 2));
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 1, 3000);
        // The change flag makes going back call the delegate exactly once, and leftButton pops to
        // the root.
        QVERIFY(screen->isChanged());
        QCOMPARE(env->tipText(), QStringLiteral("删除成功"));

        tap(screen->leftButton);
        QCOMPARE(opener.changed, 1);
        QCOMPARE(top(*env), env->root());
    }

    // The confirm sends the id of the leg the alert was opened for (2), even though a reload has
    // since left only leg 3 in the table.
    void unfollowAfterTheListChangedUnderTheAlert()
    {
        auto *screen = open({leg(1, QStringLiteral("北京"), QStringLiteral("上海")),
                             leg(2, QStringLiteral("广州"), QStringLiteral("深圳")),
                             leg(3, QStringLiteral("成都"), QStringLiteral("三亚"))});
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 3, 3000);
        tap(cell<VQPersonalCareLegsCell>(screen->tableView, 1)->deleteButton);
        platform::AlertView *alert = env->alert();
        QVERIFY(alert);

        // The list is reloaded while the question is open: the asked row now shows another leg.
        server->replyOk(kList, page({leg(3, QStringLiteral("成都"), QStringLiteral("三亚"))}));
        // liebiao reloads the list; calling it directly changes the table while the alert is still
        // open.
        screen->liebiao();
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 1, 3000);
        // Runs pending deferred deletions so the replaced row widgets are gone before the confirm.
        flushDeletes();

        server->replyOk(kDelete, QJsonValue::Null);
        alert->tapButton(1);
        QVERIFY(server->waitForRequests(kDelete, 1));
        QCOMPARE(server->last(kDelete).json.value(QStringLiteral("id")), QJsonValue(2));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("删除成功"), 3000);
        // Three list requests: opening, the direct reload, and the reload after the unfollow.
        QVERIFY(server->waitForRequests(kList, 3));
    }

    // A refused unfollow shows the server's text and does not reload (one list request). It leaves
    // the change flag unset, so going back does not call the delegate.
    void failedUnfollowChangesNothing()
    {
        auto *screen = open({leg(5, QStringLiteral("北京"), QStringLiteral("上海"))});
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 1, 3000);
        server->replyError(kDelete, 400, QStringLiteral("航段不存在"));
        confirmDelete(screen, 0);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("航段不存在"), 3000);
        QCOMPARE(server->count(kList), 1);
        QCOMPARE(rows(screen->tableView), 1);
        tap(screen->leftButton);
        QCOMPARE(opener.changed, 0);
    }

    // A successful unfollow marks the screen changed even when the reload after it is refused;
    // that refusal empties the table and shows the no-data image.
    void removingTheLastLegThenAFailedReloadStillCountsAsChanged()
    {
        auto *screen = open({leg(5, QStringLiteral("北京"), QStringLiteral("上海"))});
        QTRY_COMPARE_WITH_TIMEOUT(rows(screen->tableView), 1, 3000);
        server->replyOk(kDelete, QJsonValue::Null);
        server->replyError(kList, 300, QStringLiteral("查询失败"));
        confirmDelete(screen, 0);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("查询失败"), 3000);
        QVERIFY(screen->noDataImageView->isVisible());
        QCOMPARE(rows(screen->tableView), 0);
        tap(screen->leftButton);
        QCOMPARE(opener.changed, 1);
    }

    // Closing the tip deletes its view, and the table then takes the screen's whole rect starting
    // at y 0.
    void closingTheTipGivesTheListTheWholeScreen()
    {
        auto *screen = open({leg(5, QStringLiteral("北京"), QStringLiteral("上海"))});
        QVERIFY(screen->tableView->y() > 0);
        tap(find<QPushButton>(screen, QStringLiteral("tipDeleteButton")));
        flushDeletes();
        QVERIFY(!find<QWidget>(screen, QStringLiteral("tipView")));
        QCOMPARE(screen->tableView->geometry(), screen->rect());
    }

    // The list request is held while the member leaves. Once the screen is deleted the download
    // manager's delegate is null, so the late reply reaches nothing and the opener is never told.
    void replyAfterLeavingIsDropped()
    {
        server->fail(kList, Failure::Hold);
        QPointer<VQPersonalCareLegsViewController> screen = new VQPersonalCareLegsViewController;
        screen->setDelegate(&opener);
        env->push(screen);
        QVERIFY(server->waitForHeld(kList, 1));
        QVERIFY(screen);
        tap(screen->leftButton);
        flushDeletes();
        // The QPointer turns null only after flushDeletes has run the deferred deletion.
        QVERIFY(!screen);
        QCOMPARE(VQDownloadManager::sharedDownloadManager()->delegate(), nullptr);
        server->releaseOne(kList, StandInServer::envelope(200, QJsonValue::Null, page({leg(1, 2, 3)})));
        QTest::qWait(100);
        QCOMPARE(opener.changed, 0);
    }
};

QTEST_MAIN(TestCareLegs)
#include "tst_carelegs.moc"
