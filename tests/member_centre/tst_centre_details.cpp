/*
 * Exercises the member details screen from the outside. Each test queues the fixture server's
 * replies for the record query, the update and the validate-code endpoints, then pushes a
 * VQPersonalDetailViewController onto a stack rooted in a FakeHome. It then taps, types and moves
 * the test clock as a user would. openDetails waits until the list has its five rows, and the
 * static helpers reach each cell by fixed row: 0 avatar, 1 name, 2 mobile, 3 e-mail, 4 password.
 * init resets the fixture, logs in and makes a fresh Opener before any screen exists, so every
 * test starts from the same session and a zero count.
 */
#include "CentreKit.h"
#include "ScreenReader.h"

#include "AlbumView.h"
#include "AlertView.h"
#include "ImagePicker.h"
#include "Keyboard.h"
#include "SecureStore.h"
#include "UserDefaults.h"
#include "VQAvatarImage.h"
#include "VQImageCropperViewController.h"
#include "VQPIDCellPhoneCell.h"
#include "VQPIDHeaderImageCell.h"
#include "VQPIDTitleCell.h"
#include "VQPIDUpdatePasswordCell.h"
#include "VQPersonalDetailViewController.h"
#include "Window.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace vqtest;

namespace {
// Paths the fixture server's replies and counts are keyed by. Every kind of update shares kUpdate
// and is told apart only by the body's "type": 1 avatar, 2 name, 3 mobile, 4 e-mail, 5 password,
// as the tests below expect.
const QString kBasic = QStringLiteral("member/query_member_basic");
const QString kUpdate = QStringLiteral("member/update_member_basic");
const QString kCode = QStringLiteral("member/send_validatecode");

// Builds a complete record for the query reply. Later checks compare what is shown, sent and
// copied to the session against these values. imgCode stays null unless a base64 JPEG is passed,
// which leaves the avatar on its placeholder.
QJsonObject record(const QJsonValue &img = QJsonValue::Null)
{
    return {{QStringLiteral("imgCode"), img},
            {QStringLiteral("name"), QStringLiteral("王大力")},
            {QStringLiteral("cellPhone"), QStringLiteral("13800138000")},
            {QStringLiteral("email"), QStringLiteral("wang@example.com")}};
}

// Counts what the details screen tells its opener.
class Opener final : public QObject, public VQPersonalDetailViewChangedDelegate
{
public:
    // Counted once per leaving after an accepted change. The tests expect zero after leaving
    // untouched, after a refused update and after a refused avatar.
    void didModifiedPesonalBasicInfomation() override { ++told; }
    int told = 0;
};
} // namespace

class TestDetails : public QObject, public ServerFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    // Order matters here. The reset drops earlier queued replies and screens. The home must be the
    // stack's root so that a size of 1 means "back at home". The Opener must exist before
    // openDetails hands it to a screen, and replacing it zeroes told for each test.
    void init()
    {
        resetFixture();
        installHome(*env);
        logIn();
        opener = std::make_unique<Opener>();
    }

    // Each row gives the query's result and the three texts expected in the name, mobile and
    // e-mail rows. Whatever the result is, the screen must still build its five rows, since
    // openDetails waits for them.
    void loadShowsTheRecord_data()
    {
        QTest::addColumn<QJsonValue>("result");
        QTest::addColumn<QStringList>("shown"); // name, mobile, e-mail
        QTest::newRow("full record") << QJsonValue(record())
                                     << QStringList{QStringLiteral("王大力"), QStringLiteral("13800138000"),
                                                    QStringLiteral("wang@example.com")};
        // A JSON null and the literal text "<null>" are both shown as empty text.
        QTest::newRow("nulls") << QJsonValue(QJsonObject{{QStringLiteral("name"), QJsonValue::Null},
                                                         {QStringLiteral("cellPhone"), QStringLiteral("<null>")},
                                                         {QStringLiteral("email"), QJsonValue::Null}})
                               << QStringList{QString(), QString(), QString()};
        // Values of the wrong JSON kind show as empty, and a numeric imgCode still leaves the
        // placeholder.
        QTest::newRow("wrong kinds") << QJsonValue(QJsonObject{{QStringLiteral("name"), 7},
                                                               {QStringLiteral("cellPhone"), QJsonArray{}},
                                                               {QStringLiteral("imgCode"), 5}})
                                     << QStringList{QString(), QString(), QString()};
        // Results that are not objects at all, a null and a plain string, still give five rows
        // with empty texts.
        QTest::newRow("null result") << QJsonValue() << QStringList{QString(), QString(), QString()};
        QTest::newRow("text result") << QJsonValue(QStringLiteral("ok")) << QStringList{QString(), QString(), QString()};
    }
    // Rows 1 and 3 are both VQPIDTitleCell and row 2 is the phone cell. The titles are fixed
    // whatever the record holds, and no data row gives a usable imgCode, so the placeholder always
    // shows.
    void loadShowsTheRecord()
    {
        QFETCH(QJsonValue, result);
        QFETCH(QStringList, shown);
        auto screen = openDetails(result);
        QCOMPARE(titleCell(screen, 1)->contentLabel->text(), shown.at(0));
        QCOMPARE(phoneCell(screen)->contentLabel->text(), shown.at(1));
        QCOMPARE(titleCell(screen, 3)->contentLabel->text(), shown.at(2));
        QCOMPARE(titleCell(screen, 1)->titleLabel->text(), QStringLiteral("姓名"));
        QCOMPARE(titleCell(screen, 3)->titleLabel->text(), QStringLiteral("邮箱地址"));
        QVERIFY(avatarShowsPlaceholder(screen));
    }

    // A plain refusal shows the fixed query tip and leaves the screen over home, a stack of 2.
    // Code 501 shows the expired-login tip and the stack falls back to home alone.
    void loadRefusalLeavesTheScreenEmpty_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("stackSize");
        QTest::newRow("refused") << 400 << QStringLiteral("查询失败") << 2;
        QTest::newRow("expired") << 501 << QStringLiteral("登录失效，请重新登录") << 1;
    }
    void loadRefusalLeavesTheScreenEmpty()
    {
        QFETCH(int, code);
        QFETCH(QString, tip);
        QFETCH(int, stackSize);
        server->replyError(kBasic, code, QStringLiteral("查询失败"));
        // Not opened through openDetails, which waits for five rows. It is held by a QPointer
        // because the 501 case may delete the screen, so the empty list is checked only while it
        // is still alive.
        QPointer<VQPersonalDetailViewController> screen = new VQPersonalDetailViewController;
        env->push(screen);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(env->nav()->viewControllers().size(), stackSize);
        if (screen)
            QCOMPARE(screen->tableView->numberOfRows(0), 0);
    }

    // The mobile row's change button opens the row to 132 and closes it back to 44. While open,
    // the label is hidden, and toggling sends no request. The password row, opened and typed into
    // first, shows that the toggle rebuilds only its own row.
    void changeButtonTogglesTheRowInPlace()
    {
        auto screen = openDetails(QJsonObject{{QStringLiteral("cellPhone"), QJsonValue::Null}});
        // Fetched once and reused afterwards. Its height changing while the pointer stays valid
        // shows the row is resized in place rather than replaced.
        auto *row = screen->tableView->rowWidget({0, 2});
        QCOMPARE(row->height(), 44);
        auto *passwordRowCell = passwordCell(screen);
        tap(passwordRowCell->updateButton);
        // Fetched again after the tap, since opening the row may put a new cell there.
        passwordRowCell = passwordCell(screen);
        typeInto(passwordRowCell->oldPwdTextField, QStringLiteral("typed"));

        tap(phoneCell(screen)->updateButton);
        QCOMPARE(row->height(), 132);
        QVERIFY(phoneCell(screen)->updateView->isVisibleTo(phoneCell(screen)));
        QVERIFY(!phoneCell(screen)->contentLabel->isVisibleTo(phoneCell(screen)));
        QCOMPARE(phoneCell(screen)->cellPhoneTextField->placeholderText(), QStringLiteral("请输入手机号"));
        QCOMPARE(phoneCell(screen)->validateTextField->placeholderText(), QStringLiteral("请输入验证码"));
        // Only that row was rebuilt: what was typed in another open row is still there.
        QCOMPARE(passwordCell(screen), passwordRowCell);
        QCOMPARE(passwordRowCell->oldPwdTextField->text(), QStringLiteral("typed"));
        QCOMPARE(passwordRowCell->pwdTextField->placeholderText(), QStringLiteral("  请输入新密码"));

        tap(phoneCell(screen)->updateButton);
        QCOMPARE(row->height(), 44);
        // Opening and closing rows alone reaches neither the update nor the code endpoint.
        QCOMPARE(server->count(kUpdate) + server->count(kCode), 0);
    }

    // With an on-screen keyboard, the list loses 216 pixels once 300 ms pass on the test clock
    // after a field gains focus. A click on the list's content below the rows takes the focus away
    // and gives the height back after another 300 ms.
    void keyboardShortensTheListAndATapBesideTheRowsPutsItAway()
    {
        platform::setOnScreenKeyboard(true);
        auto screen = openDetails(record());
        const int full = screen->tableView->height();
        tap(titleCell(screen, 1)->updateButton);
        // processEvents delivers the focus change before the clock is moved, so advance(300) can
        // finish the height change that focus starts.
        titleCell(screen, 1)->contentTextField->setFocus();
        QCoreApplication::processEvents();
        env->advance(300);
        QCOMPARE(screen->tableView->height(), full - 216);

        QWidget *content = screen->tableView->widget();
        // Five pixels above the bottom of the list's content, below the last row, so the click
        // lands on no cell.
        QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(10, content->height() - 5));
        QCoreApplication::processEvents();
        QVERIFY(!titleCell(screen, 1)->contentTextField->hasFocus());
        env->advance(300);
        QCOMPARE(screen->tableView->height(), full);
    }

    // Rows 1 (name, type 2) and 3 (e-mail, type 4) are tested; an empty tip means the text passes
    // every check and is sent. Names count characters: 16 CJK characters pass, 17 are refused, and
    // two blanks pass because nothing trims them. An e-mail needs a dot after the "@", and a
    // trailing blank fails.
    void nameAndEmailAreCheckedThenSent_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tip"); // empty: sent
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("type");
        const QString name = QStringLiteral("name");
        const QString mail = QStringLiteral("email");
        QTest::newRow("empty name") << 1 << QString() << QStringLiteral("请输入姓名") << name << 2;
        QTest::newRow("17 characters") << 1 << QStringLiteral("一二三四五六七八九十一二三四五六七") << QStringLiteral("输入姓名不能超过16个汉字!") << name << 2;
        QTest::newRow("16 characters") << 1 << QStringLiteral("一二三四五六七八九十一二三四五六") << QString() << name << 2;
        QTest::newRow("blanks are a name") << 1 << QStringLiteral("  ") << QString() << name << 2;
        QTest::newRow("empty e-mail") << 3 << QString() << QStringLiteral("请输入邮箱") << mail << 4;
        QTest::newRow("domain without a dot") << 3 << QStringLiteral("wang@example") << QStringLiteral("邮箱格式错误") << mail << 4;
        QTest::newRow("trailing blank") << 3 << QStringLiteral("a@b.com ") << QStringLiteral("邮箱格式错误") << mail << 4;
        QTest::newRow("good e-mail") << 3 << QStringLiteral("li@example.cn") << QString() << mail << 4;
    }
    void nameAndEmailAreCheckedThenSent()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, tip);
        QFETCH(QString, key);
        QFETCH(int, type);
        // Queued before the screen opens, so a save that passes is answered and its row can close.
        server->replyOk(kUpdate, QJsonValue::Null);
        auto screen = openDetails(record());
        tap(titleCell(screen, row)->updateButton);
        auto *cell = titleCell(screen, row);
        // An open title row is 88 high, twice the closed 44.
        QCOMPARE(screen->tableView->rowWidget({0, row})->height(), 88);
        typeInto(cell->contentTextField, typed);
        tap(cell->saveButton);
        if (!tip.isEmpty()) {
            QCOMPARE(env->tipText(), tip);
            // A refused save shows its tip at once. The 50 ms wait gives a wrongly sent request
            // time to arrive before the count is read.
            QTest::qWait(50);
            QCOMPARE(server->count(kUpdate), 0);
            return;
        }
        QVERIFY(server->waitForRequests(kUpdate, 1));
        const QJsonObject body = server->last(kUpdate).json;
        // Compared whole, so the body carries exactly the token, the one edited field and its
        // type.
        QCOMPARE(body, (QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("token-1")}, {key, typed},
                                    {QStringLiteral("type"), type}}));
        // Answered before the next test starts, so no late reply lands there.
        QTRY_COMPARE_WITH_TIMEOUT(screen->tableView->rowWidget({0, row})->height(), 44, 3000);
    }

    // An accepted name closes its row with no tip and shows the new name at once. The session
    // keeps the login's name until the back button; leaving then copies name, mobile and e-mail
    // from the record and tells the opener once.
    void acceptedNameClosesTheRowAndReachesTheSessionOnLeaving()
    {
        server->replyOk(kUpdate, QJsonValue::Null);
        auto screen = openDetails(record());
        tap(titleCell(screen, 1)->updateButton);
        QCOMPARE(titleCell(screen, 1)->contentTextField->text(), QStringLiteral("王大力"));
        typeInto(titleCell(screen, 1)->contentTextField, QStringLiteral("王小力"));
        tap(titleCell(screen, 1)->saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(screen->tableView->rowWidget({0, 1})->height(), 44, 3000);
        // Run after the row closes so that the cell replaced by the rebuild is gone before row 1
        // is read again.
        flushDeletes();
        QCOMPARE(titleCell(screen, 1)->contentLabel->text(), QStringLiteral("王小力"));
        QCOMPARE(env->tipText(), QString()); // no success tip
        QCOMPARE(session()->hostName, QStringLiteral("老王")); // only on leaving

        // Leaving is the step that writes the record into the session; until now hostName held the
        // login's value.
        screen->tapBackButton();
        QCOMPARE(session()->hostName, QStringLiteral("王小力"));
        QCOMPARE(session()->loginName, QStringLiteral("13800138000"));
        QCOMPARE(session()->email, QStringLiteral("wang@example.com"));
        QCOMPARE(opener->told, 1);
    }

    // While a save or the avatar upload waits, no other change can start, so its reply can
    // only be taken by what sent it; the screen is free again as soon as that reply or the
    // network failure's tip is there.
    void oneSaveAtATime_data()
    {
        QTest::addColumn<bool>("avatar"); // else the name row's save waits
        QTest::addColumn<bool>("accepted"); // else the network fails
        QTest::newRow("name accepted") << false << true;
        QTest::newRow("name, network failure") << false << false;
        QTest::newRow("avatar accepted") << true << true;
        QTest::newRow("avatar, network failure") << true << false;
    }
    // The e-mail row is opened and edited first so it sits open while the other save waits.
    // Failure::Hold keeps each update unanswered until release, which gives the test time to try
    // every other change.
    void oneSaveAtATime()
    {
        QFETCH(bool, avatar);
        QFETCH(bool, accepted);
        server->fail(kUpdate, Failure::Hold);
        auto screen = openDetails(record());
        tap(titleCell(screen, 3)->updateButton);
        typeInto(titleCell(screen, 3)->contentTextField, QStringLiteral("new@example.com"));
        if (avatar) {
            platform::ImagePicker::setNextResult(solidImage(QSize(375, 375), Qt::red));
            // Goes through the sheet's album entry and returns the cropper; its confirm starts the
            // held avatar upload.
            VQImageCropperViewController *cropper = chooseFromAlbum(screen);
            QVERIFY(cropper);
            tap(cropper->confirmButton);
            flushDeletes();
        } else {
            tap(titleCell(screen, 1)->updateButton);
            typeInto(titleCell(screen, 1)->contentTextField, QStringLiteral("王小力"));
            tap(titleCell(screen, 1)->saveButton);
        }
        // Waits until the held request has reached the server, so isSaving is read while a reply
        // is really pending.
        QVERIFY(server->waitForHeld(kUpdate, 1));
        QVERIFY(screen->isSaving());

        // Waiting: the other row's save, every change button and the avatar change do nothing.
        tap(titleCell(screen, 3)->saveButton);
        tap(phoneCell(screen)->updateButton);
        tap(passwordCell(screen)->updateButton);
        tap(titleCell(screen, 3)->updateButton); // its "取消" as well
        tap(avatarCell(screen)->updateButton);
        QVERIFY(!env->actionSheet());
        // No second update arrives within 200 ms. The heights below show that none of the taps
        // opened or closed a row: mobile and password stay at 44, and e-mail stays open at 88.
        QVERIFY(!server->waitForRequests(kUpdate, 2, 200));
        QCOMPARE(screen->tableView->rowWidget({0, 2})->height(), 44);
        QCOMPARE(screen->tableView->rowWidget({0, 4})->height(), 44);
        QCOMPARE(screen->tableView->rowWidget({0, 3})->height(), 88);

        // The reply is set before release so the held request gets it. It is either an acceptance
        // or an HTML page with status 500, which the screen reports as a network failure.
        if (accepted)
            server->replyOk(kUpdate, QJsonValue::Null);
        else
            server->fail(kUpdate, Failure::Html500);
        server->release(kUpdate);
        if (accepted) {
            QTRY_VERIFY_WITH_TIMEOUT(!screen->isSaving(), 3000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("网络错误，请重试"), 3000);
            QVERIFY(!screen->isSaving());
        }
        // Only what was saved changed; the e-mail row is still open with what was typed.
        flushDeletes();
        // dataDictionary is optional, and value_or gives an empty object if it was never filled.
        // Only an accepted name changes the record's name; the e-mail was never saved and keeps
        // its old value.
        const QJsonObject shown = screen->dataDictionary.value_or(QJsonObject());
        QCOMPARE(shown.value(QStringLiteral("name")).toString(),
                 accepted && !avatar ? QStringLiteral("王小力") : QStringLiteral("王大力"));
        QCOMPARE(shown.value(QStringLiteral("email")).toString(), QStringLiteral("wang@example.com"));
        // The avatar shows the 375 square only when the avatar upload was accepted.
        QCOMPARE(avatarCell(screen)->headerImageView->pixmap().size() == QSize(375, 375), accepted && avatar);
        QCOMPARE(titleCell(screen, 3)->contentTextField->text(), QStringLiteral("new@example.com"));

        // Free again at once: the next change starts without the clock moving.
        server->replyOk(kUpdate, QJsonValue::Null);
        // No clock advance happens between release and this tap, so the row opening to 132 proves
        // the screen took the next change at once.
        tap(phoneCell(screen)->updateButton);
        QCOMPARE(screen->tableView->rowWidget({0, 2})->height(), 132);
        // The e-mail typed during the wait is now sent and accepted, which closes row 3 and
        // updates the record.
        tap(titleCell(screen, 3)->saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(screen->tableView->rowWidget({0, 3})->height(), 44, 3000);
        QCOMPARE(screen->dataDictionary->value(QStringLiteral("email")).toString(), QStringLiteral("new@example.com"));
    }

    // Loading a record whose name differs from the session's is not a change. Leaving copies
    // nothing, tells nobody and pops back to home.
    void leavingWithoutAChangeTouchesNothing()
    {
        auto screen = openDetails(QJsonObject{{QStringLiteral("name"), QStringLiteral("别人")}});
        screen->tapBackButton();
        QCOMPARE(session()->hostName, QStringLiteral("老王"));
        QCOMPARE(opener->told, 0);
        QCOMPARE(env->nav()->viewControllers().size(), 1);
    }

    // A refusal with a text errorMsg shows that text; a refusal whose errorMsg is null falls back
    // to the generic tip.
    void failingUpdateKeepsTheTypedText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("errorMsg");
        QTest::addColumn<QString>("tip");
        QTest::newRow("refused") << 400 << QJsonValue(QStringLiteral("姓名含有非法字符")) << QStringLiteral("姓名含有非法字符");
        QTest::newRow("no message") << 402 << QJsonValue() << QStringLiteral("未知错误");
    }
    // After a refusal, the name row stays open at 88 with the typed text exactly as it was,
    // markup-like characters included. Leaving does not count the refused edit as a change.
    void failingUpdateKeepsTheTypedText()
    {
        QFETCH(int, code);
        QFETCH(QJsonValue, errorMsg);
        QFETCH(QString, tip);
        server->replyError(kUpdate, code, errorMsg);
        auto screen = openDetails(record());
        tap(titleCell(screen, 1)->updateButton);
        typeInto(titleCell(screen, 1)->contentTextField, QStringLiteral("王<b>"));
        tap(titleCell(screen, 1)->saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(screen->tableView->rowWidget({0, 1})->height(), 88);
        QCOMPARE(titleCell(screen, 1)->contentTextField->text(), QStringLiteral("王<b>"));
        screen->tapBackButton();
        QCOMPARE(opener->told, 0);
    }

    // An update answered with 501 shows the expired-login tip, pops the stack to home and posts
    // the logout exactly once.
    void expiredSessionOnAnUpdateForcesTheLogout()
    {
        // Created first so it counts every logout posted during the test.
        LogoutCounter posts;
        server->replyError(kUpdate, 501, QJsonValue::Null);
        auto screen = openDetails(record());
        tap(titleCell(screen, 3)->updateButton);
        typeInto(titleCell(screen, 3)->contentTextField, QStringLiteral("new@example.com"));
        tap(titleCell(screen, 3)->saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("登录失效，请重新登录"), 3000);
        QCOMPARE(env->nav()->viewControllers().size(), 1);
        QCOMPARE(posts.count, 1);
    }

    // The rows fix the order of checks: old, new and repeat are checked for emptiness in that
    // order, then the two new entries must match, then the length. "abc"/"abd" gets the mismatch
    // tip although both are short, so matching comes before length. Both the new and the old
    // password need at least 6 characters. The tips keep their two leading blanks.
    void passwordChecksComeInOrder_data()
    {
        QTest::addColumn<QStringList>("typed"); // old, new, again
        QTest::addColumn<QString>("tip");
        QTest::newRow("no old") << QStringList{{}, QStringLiteral("abcdef"), QStringLiteral("abcdef")} << QStringLiteral("  请输入旧密码！");
        QTest::newRow("no new") << QStringList{QStringLiteral("abcdef"), {}, QStringLiteral("abcdef")} << QStringLiteral("  请输入新密码！");
        QTest::newRow("no repeat") << QStringList{QStringLiteral("abcdef"), QStringLiteral("abcdef"), {}} << QStringLiteral("  请确认新密码！");
        QTest::newRow("differ before length") << QStringList{QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("abd")}
                                              << QStringLiteral("新密码和确认密码不一致！");
        QTest::newRow("short new") << QStringList{QStringLiteral("abcdef"), QStringLiteral("abcde"), QStringLiteral("abcde")}
                                   << QStringLiteral("密码长度不能少于6位!");
        QTest::newRow("short old") << QStringList{QStringLiteral("abcde"), QStringLiteral("abcdef"), QStringLiteral("abcdef")}
                                   << QStringLiteral("密码长度不能少于6位!");
    }
    // An open password row is 220 high. Every refusal shows its tip at once and sends nothing.
    void passwordChecksComeInOrder()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, tip);
        auto screen = openDetails(record());
        tap(passwordCell(screen)->updateButton);
        QCOMPARE(screen->tableView->rowWidget({0, 4})->height(), 220);
        auto *cell = passwordCell(screen);
        typeInto(cell->oldPwdTextField, typed.at(0));
        typeInto(cell->pwdTextField, typed.at(1));
        typeInto(cell->enPwdTextField, typed.at(2));
        tap(cell->saveButton);
        QCOMPARE(env->tipText(), tip);
        QTest::qWait(50);
        QCOMPARE(server->count(kUpdate), 0);
    }

    // The new password starts masked, and the show button unmasks it. An accepted change sends
    // type 5 with the old and new passwords. The new one is stored in the session and in
    // SecureStore under the remembered-password key. On leaving it still counts as a change: the
    // opener is told and the record's name replaces the login's.
    void acceptedPasswordIsRememberedAndStillCountsAsAChange()
    {
        server->replyOk(kUpdate, QJsonValue::Null);
        auto screen = openDetails(record());
        tap(passwordCell(screen)->updateButton);
        auto *cell = passwordCell(screen);
        QCOMPARE(cell->pwdTextField->echoMode(), QLineEdit::Password);
        tap(cell->showPasswordButton);
        QCOMPARE(cell->pwdTextField->echoMode(), QLineEdit::Normal);
        typeInto(cell->oldPwdTextField, QStringLiteral("secret1"));
        typeInto(cell->pwdTextField, QStringLiteral("n3w-secret"));
        typeInto(cell->enPwdTextField, QStringLiteral("n3w-secret"));
        tap(cell->saveButton);
        QVERIFY(server->waitForRequests(kUpdate, 1));
        QCOMPARE(server->last(kUpdate).json,
                 (QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("token-1")}, {QStringLiteral("pwd"), QStringLiteral("n3w-secret")},
                              {QStringLiteral("oldPwd"), QStringLiteral("secret1")}, {QStringLiteral("type"), 5}}));
        QTRY_COMPARE_WITH_TIMEOUT(screen->tableView->rowWidget({0, 4})->height(), 44, 3000);
        QCOMPARE(session()->password, QStringLiteral("n3w-secret"));
        // read returns an optional; value_or turns a missing entry into an empty string, which
        // then fails the comparison.
        QCOMPARE(platform::SecureStore::instance().read(zrPersonalInfomation::kRememberedPasswordKey).value_or(QString()),
                 QStringLiteral("n3w-secret"));
        screen->tapBackButton();
        QCOMPARE(session()->hostName, QStringLiteral("王大力"));
        QCOMPARE(opener->told, 1);
    }

    // replyOnce refuses only the first update with a wrong-code message, and the later replyOk
    // answers the retry. A save without a code is stopped on the screen. A wrong code keeps the
    // same open cell with its text. The accepted change updates the label and the stored loginInfo
    // at once, but the session only on leaving.
    void mobileNeedsACodeAndTheServerDecides()
    {
        server->replyOk(kCode, QJsonValue::Null);
        server->replyOnce(kUpdate, StandInServer::envelope(400, QStringLiteral("验证码错误"), QJsonValue::Null));
        auto screen = openDetails(record());
        tap(phoneCell(screen)->updateButton);
        auto *cell = phoneCell(screen);
        QCOMPARE(cell->cellPhoneTextField->text(), QStringLiteral("13800138000"));

        typeInto(cell->cellPhoneTextField, QStringLiteral("13912345678"));
        tap(cell->saveButton);
        QCOMPARE(env->tipText(), QStringLiteral("请输入验证码!"));
        QTest::qWait(50);
        QCOMPARE(server->count(kUpdate), 0);

        // The code request carries the number typed in the field, not the one in the record.
        tap(cell->validateCodeButton);
        QVERIFY(server->waitForRequests(kCode, 1));
        QCOMPARE(server->last(kCode).json.value(QStringLiteral("cellPhone")).toString(), QStringLiteral("13912345678"));

        typeInto(cell->validateTextField, QStringLiteral("0000"));
        tap(cell->saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("验证码错误"), 3000);
        // The same cell pointer shows the refusal did not rebuild the row.
        QCOMPARE(phoneCell(screen), cell); // still open with what was typed
        QCOMPARE(cell->validateTextField->text(), QStringLiteral("0000"));

        server->replyOk(kUpdate, QJsonValue::Null);
        typeInto(cell->validateTextField, QStringLiteral("4321"));
        tap(cell->saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(screen->tableView->rowWidget({0, 2})->height(), 44, 3000);
        QCOMPARE(server->last(kUpdate).json,
                 (QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("token-1")},
                              {QStringLiteral("cellPhone"), QStringLiteral("13912345678")},
                              {QStringLiteral("validateCode"), QStringLiteral("4321")}, {QStringLiteral("type"), 3}}));
        flushDeletes();
        QCOMPARE(phoneCell(screen)->contentLabel->text(), QStringLiteral("13912345678"));
        // The remembered login follows at once; the session on leaving.
        QCOMPARE(platform::UserDefaults::standard().value(QStringLiteral("loginInfo")).toObject(),
                 (QJsonObject{{QStringLiteral("loginName"), QStringLiteral("13912345678")}}));
        // Until leaving, the session still has the login's number, although loginInfo already
        // holds the new one.
        QCOMPARE(session()->loginName, QStringLiteral("13800138000"));
        screen->tapBackButton();
        QCOMPARE(session()->loginName, QStringLiteral("13912345678"));
    }

    // The code button checks the number locally first. An empty field and "12345678901" give their
    // tips, leave the button enabled and start nothing. A valid number disables the button at the
    // tap, before any reply, and the countdown runs even though the server refuses. The countdown
    // lasts 60 seconds on the test clock: after 1000 ms it shows 59, after 59000 ms it shows 1,
    // and at 60000 ms the label returns and the button is enabled again.
    void codeCountdownRunsOnTheClock()
    {
        server->replyError(kCode, 400, QStringLiteral("发送太频繁"));
        auto screen = openDetails(record());
        tap(phoneCell(screen)->updateButton);
        auto *cell = phoneCell(screen);

        typeInto(cell->cellPhoneTextField, QString());
        tap(cell->validateCodeButton);
        QCOMPARE(env->tipText(), QStringLiteral("请输入手机号!"));
        QVERIFY(cell->validateCodeButton->isEnabled());
        QVERIFY(!cell->countdown->isRunning());
        typeInto(cell->cellPhoneTextField, QStringLiteral("12345678901"));
        tap(cell->validateCodeButton);
        QCOMPARE(env->tipText(), QStringLiteral("手机号格式错误!"));
        QVERIFY(cell->validateCodeButton->isEnabled());

        typeInto(cell->cellPhoneTextField, QStringLiteral("13912345678"));
        tap(cell->validateCodeButton);
        QVERIFY(!cell->validateCodeButton->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("发送太频繁"), 3000);
        // The refusal's tip leaves the label at its default until the first second passes.
        QCOMPARE(cell->validateCodeButton->text(), QStringLiteral("获取验证码"));
        env->advance(1000);
        QCOMPARE(cell->validateCodeButton->text(), QStringLiteral("59秒后重发"));
        QVERIFY(!cell->validateCodeButton->isEnabled());
        env->advance(58000);
        QCOMPARE(cell->validateCodeButton->text(), QStringLiteral("1秒后重发"));
        env->advance(1000);
        QCOMPARE(cell->validateCodeButton->text(), QStringLiteral("获取验证码"));
        QVERIFY(cell->validateCodeButton->isEnabled());
        QCOMPARE(server->count(kCode), 1);
    }

    // Leaving mid-countdown deletes both screen and cell and takes their timer off the clock. The
    // 60 s advance afterwards therefore reaches no deleted cell.
    void countdownStopsWithItsScreen()
    {
        server->replyOk(kCode, QJsonValue::Null);
        // These QPointers turn null when their objects are deleted, which is what the two negated
        // checks read.
        QPointer<VQPersonalDetailViewController> screen = openDetails(record());
        tap(phoneCell(screen)->updateButton);
        QPointer<VQPIDCellPhoneCell> cell = phoneCell(screen);
        typeInto(cell->cellPhoneTextField, QStringLiteral("13912345678"));
        tap(cell->validateCodeButton);
        // Waited for so the countdown starts before the clock moves; 5000 ms later it reads 55.
        QVERIFY(server->waitForRequests(kCode, 1));
        env->advance(5000);
        QCOMPARE(cell->validateCodeButton->text(), QStringLiteral("55秒后重发"));
        // Taken while the countdown runs; the count must fall once the screen goes.
        const int timers = env->clock().pendingTimers();
        screen->tapBackButton();
        flushDeletes();
        QVERIFY(!screen);
        QVERIFY(!cell);
        QVERIFY(env->clock().pendingTimers() < timers);
        env->advance(60000); // nothing left to fire
    }

    // Code 200 accepts the picture; 400 refuses it, with the server's message as the tip.
    void avatarShowsOnlyOnceAccepted_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("tip");
        QTest::newRow("accepted") << 200 << QString();
        QTest::newRow("refused") << 400 << QStringLiteral("图片过大");
    }
    // Hold keeps the upload unanswered, so the old picture can be seen to stay while it waits.
    // releaseOne then answers with the row's code.
    void avatarShowsOnlyOnceAccepted()
    {
        QFETCH(int, code);
        QFETCH(QString, tip);
        server->fail(kUpdate, Failure::Hold);
        const QImage old = solidImage(QSize(40, 40), Qt::blue);
        // imgCode is a base64 JPEG of a 40 x 40 blue square, which is shown at its own size.
        auto screen = openDetails(record(jpegBase64(old)));
        QCOMPARE(avatarCell(screen)->headerImageView->pixmap().size(), QSize(40, 40));

        // A picture of 750 x 1000 is scaled to 375 x 500 and offered in a 375 square at y 100.
        platform::ImagePicker::setNextResult(solidImage(QSize(750, 1000), Qt::red));
        VQImageCropperViewController *cropper = chooseFromAlbum(screen);
        QVERIFY(cropper);
        QCOMPARE(cropper->originalImage().size(), QSize(375, 500));
        QCOMPARE(cropper->cropFrame(), QRect(0, 100, 375, 375));
        tap(cropper->confirmButton);
        QVERIFY(server->waitForHeld(kUpdate, 1));
        const QJsonObject body = server->last(kUpdate).json;
        // QJsonObject::keys returns the keys sorted, so this checks that the body has exactly
        // these three.
        QCOMPARE(body.keys(), (QStringList{QStringLiteral("accessToken"), QStringLiteral("imgCode"), QStringLiteral("type")}));
        QCOMPARE(body.value(QStringLiteral("type")).toInt(), 1);
        // imgCode is decoded the same way it was built, base64 then JPEG, to check that the upload
        // is the 375 x 375 crop.
        const QImage sent = QImage::fromData(QByteArray::fromBase64(body.value(QStringLiteral("imgCode")).toString().toLatin1()), "JPEG");
        QCOMPARE(sent.size(), QSize(375, 375));
        flushDeletes();
        // The cropper closed on confirm even though the upload is still waiting.
        QVERIFY(!platform::Window::key()->topPresented());
        // Waiting for the server: the old picture stays.
        QCOMPARE(avatarCell(screen)->headerImageView->pixmap().size(), QSize(40, 40));

        // The same message goes with both codes; it becomes the tip only when the code refuses.
        server->releaseOne(kUpdate, StandInServer::envelope(code, QStringLiteral("图片过大"), QJsonValue::Null));
        if (code == 200) {
            QTRY_COMPARE_WITH_TIMEOUT(avatarCell(screen)->headerImageView->pixmap().size(), QSize(375, 375), 3000);
            // The centre pixel is checked by a red channel above 200 rather than exactly, because
            // the picture went through JPEG.
            QVERIFY(qRed(avatarCell(screen)->headerImageView->pixmap().toImage().pixel(180, 180)) > 200);
            // The record holds the new picture, so a rebuilt row keeps it.
            screen->tableView->reloadData();
            QCOMPARE(avatarCell(screen)->headerImageView->pixmap().size(), QSize(375, 375));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
            QCOMPARE(avatarCell(screen)->headerImageView->pixmap().size(), QSize(40, 40));
        }
        screen->tapBackButton();
        // Only the accepted upload counts as a change for the opener.
        QCOMPARE(opener->told, code == 200 ? 1 : 0);
    }

    // Checks the sheet's order and that every way out sends nothing: the camera entry with no
    // camera, a cancelled picker and a cancelled cropper.
    void avatarSourcesAndCancels()
    {
        auto screen = openDetails(record());
        // No camera here: "拍照" does nothing.
        tap(avatarCell(screen)->updateButton);
        platform::ActionSheet *sheet = env->actionSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->buttonTitleAtIndex(0), QStringLiteral("拍照"));
        QCOMPARE(sheet->buttonTitleAtIndex(1), QStringLiteral("从相册中选取"));
        QCOMPARE(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), QStringLiteral("取消"));
        sheet->tapButton(0);
        QCoreApplication::processEvents();
        QVERIFY(!platform::Window::key()->topPresented());

        // A cancelled picker, then a cancelled cropper: nothing sent.
        platform::ImagePicker::setNextResult(std::nullopt);
        // A nullopt result acts as a cancelled picker, so nothing is presented and chooseFromAlbum
        // returns nullptr.
        QVERIFY(!chooseFromAlbum(screen));
        platform::ImagePicker::setNextResult(solidImage(QSize(200, 300), Qt::green));
        VQImageCropperViewController *cropper = chooseFromAlbum(screen);
        QVERIFY(cropper);
        QCOMPARE(cropper->originalImage().size(), QSize(200, 300)); // narrower than the screen: unchanged
        tap(cropper->cancelButton);
        flushDeletes();
        QVERIFY(!platform::Window::key()->topPresented());
        QTest::qWait(50);
        // Gives any late request time to arrive before confirming that none was sent.
        QCOMPARE(server->count(kUpdate), 0);
    }

    // Uses the cropper alone, with a 375 x 500 picture whose top 250 rows are red, the 375 square
    // frame at y 100 and a zoom limit of 3.0. The crop is always the part under the frame. After a
    // move of 1000 downwards, the picture is held where it still covers the frame, so crop row 200
    // lies in the red half.
    void cropperAnswersThePartUnderTheFrame()
    {
        QImage picture(375, 500, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 375; ++x)
                picture.setPixel(x, y, qRgb(255, 0, 0)); // red top half
        VQImageCropperViewController cropper(picture, QRect(0, 100, 375, 375), 3.0);
        QImage crop = cropper.croppedImage();
        QCOMPARE(crop.size(), QSize(375, 375));
        QCOMPARE(crop.pixel(10, 10), qRgb(255, 0, 0));   // the middle square
        QCOMPARE(crop.pixel(10, 370), qRgb(255, 255, 255));
        cropper.moveBy(QPointF(0, 1000)); // cannot leave the frame uncovered
        crop = cropper.croppedImage();
        QCOMPARE(crop.size(), QSize(375, 375));
        QCOMPARE(crop.pixel(10, 200), qRgb(255, 0, 0));
        // A factor of ten is held to the 3.0 limit. The frame then covers 375 / 3 = 125 source
        // pixels a side, so the crop is 125 x 125.
        cropper.zoomBy(10); // limited to three times
        QCOMPARE(cropper.croppedImage().size(), QSize(125, 125));
    }

    // When the shorter side is larger than 375, it is scaled down to 375 with the aspect kept. For
    // example, 3000 x 4000 scaled by 375/3000 gives 375 x 500, and 800 x 400 scaled by 375/400
    // gives 750 x 375. A shorter side of 375 or less is returned unchanged, so 374 x 900 stays as
    // it is.
    void scalingKeepsTheAspect_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("scaled");
        QTest::newRow("tall camera picture") << QSize(3000, 4000) << QSize(375, 500);
        QTest::newRow("wide picture") << QSize(800, 400) << QSize(750, 375);
        QTest::newRow("exactly the width") << QSize(375, 375) << QSize(375, 375);
        QTest::newRow("narrower than the screen") << QSize(374, 900) << QSize(374, 900);
    }
    void scalingKeepsTheAspect()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, scaled);
        QCOMPARE(VQPersonalDetailViewController::imageByScalingToMaxSize(solidImage(source, Qt::gray), 375).size(), scaled);
    }

    // "从相册中选取" opens the album inside the window: the folder's pictures, newest first, a
    // file that is no picture left out; a tap chooses for the cropper, "取消" leaves.
    void albumListsTheFolderAndChooses_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("tap a picture") << true;
        QTest::newRow("cancel") << false;
    }
    // Four files go into a temporary folder: two real pictures modified 30 and 1 minute before
    // start, plus a broken .png and a .txt. Only the two real pictures are listed, newest first.
    void albumListsTheFolderAndChooses()
    {
        QFETCH(bool, choose);
        QTemporaryDir folder;
        const QDateTime start = QDateTime::currentDateTime();
        const auto write = [&](const QString &name, const QByteArray &bytes, int minutesAgo) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            // Times are set from one captured start, so their order does not depend on how long
            // the writes take.
            f.setFileTime(start.addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
        };
        write(QStringLiteral("old.png"), imageBytes(solidImage(QSize(750, 500), Qt::blue), "PNG"), 30);
        write(QStringLiteral("new.jpg"), imageBytes(solidImage(QSize(400, 600), Qt::green), "JPEG"), 1);
        write(QStringLiteral("broken.png"), QByteArray("not a picture at all"), 0);
        write(QStringLiteral("notes.txt"), QByteArray("plain text"), 0);
        platform::ImagePicker::setAlbumFolders({folder.path()});
        // The guard clears the album folders however the test ends, so later tests see none.
        auto restore = qScopeGuard([] { platform::ImagePicker::setAlbumFolders({}); });

        auto screen = openDetails(record());
        tap(avatarCell(screen)->updateButton);
        QVERIFY(env->actionSheet());
        env->actionSheet()->tapButton(1);
        QCoreApplication::processEvents();
        // Found by object name inside the window; it must fill the whole window.
        QPointer<platform::AlbumView> album = find<platform::AlbumView>(env->window(), QStringLiteral("albumView"));
        QVERIFY(album && album->isVisible());
        QCOMPARE(album->geometry(), QRect(0, 0, platform::Window::kWidth, platform::Window::kHeight));
        QCOMPARE(find<QLabel>(album, QStringLiteral("albumTitle"))->text(), QStringLiteral("相册"));
        QCOMPARE(album->pictures().size(), 2);
        QVERIFY(album->pictures().at(0).endsWith(QStringLiteral("new.jpg")));
        QVERIFY(album->pictures().at(1).endsWith(QStringLiteral("old.png")));
        QVERIFY(!album->cellAt(0)->icon().isNull());
        // readOut gives what a screen reader would say: a button named by the file name.
        QCOMPARE(readOut(album->cellAt(1)), QStringLiteral("Button \"old.png\"")); // it shows only the picture

        if (!choose) {
            tap(find<QPushButton>(album, QStringLiteral("albumCancelButton")));
            flushDeletes();
            QVERIFY(!album);
            QVERIFY(!platform::Window::key()->topPresented());
            // Cancelling deletes the album, presents nothing and leaves the details screen on top.
            QCOMPARE(top(*env), screen);
            return;
        }
        // Index 1 is old.png, the 750 x 500 blue picture: its 500 side scaled to 375 gives 562 x
        // 375.
        tap(album->cellAt(1));
        QCoreApplication::processEvents();
        auto *cropper = qobject_cast<VQImageCropperViewController *>(platform::Window::key()->topPresented());
        QVERIFY(cropper);
        // The 750 x 500 picture, its short side scaled to the cropper's square.
        QCOMPARE(cropper->originalImage().size(), QSize(562, 375));
        QCOMPARE(cropper->originalImage().pixelColor(10, 10), QColor(Qt::blue));
        flushDeletes();
        QVERIFY(!album);
    }

private:
    // Held from its creation: nothing the wait brings may leave the test a dangling screen.
    QPointer<VQPersonalDetailViewController> openDetails(const QJsonValue &result)
    {
        // Queued before the push so that the query the screen sends is answered with this result.
        server->replyOk(kBasic, result);
        QPointer<VQPersonalDetailViewController> screen = new VQPersonalDetailViewController;
        screen->setTitle(QStringLiteral("会员信息"));
        // Every screen reports to this test's opener.
        screen->setDelegate(opener.get());
        env->push(screen);
        // The wait sits in a lambda because QTRY_VERIFY and QVERIFY leave through a bare return,
        // which a function returning a QPointer cannot use. "!screen ||" ends the wait early if
        // the screen was deleted, and the next check then fails.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!screen || screen->tableView->numberOfRows(0) == 5, 3000);
            QVERIFY(screen);
        }();
        return screen;
    }
    // Taps the avatar's change button and, if a sheet appears, its album entry at index 1. It
    // returns nullptr when no sheet came, as while a save waits, or when no cropper ends up
    // presented on top of the window.
    VQImageCropperViewController *chooseFromAlbum(VQPersonalDetailViewController *screen)
    {
        tap(avatarCell(screen)->updateButton);
        if (!env->actionSheet())
            return nullptr;
        env->actionSheet()->tapButton(1);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return qobject_cast<VQImageCropperViewController *>(platform::Window::key()->topPresented());
    }
    // Each helper reads the cell at a fixed row of section 0; qobject_cast gives nullptr if that
    // row holds another kind of cell.
    static VQPIDTitleCell *titleCell(VQPersonalDetailViewController *s, int row)
    {
        return qobject_cast<VQPIDTitleCell *>(s->tableView->cellForRow({0, row}));
    }
    static VQPIDCellPhoneCell *phoneCell(VQPersonalDetailViewController *s)
    {
        return qobject_cast<VQPIDCellPhoneCell *>(s->tableView->cellForRow({0, 2}));
    }
    static VQPIDUpdatePasswordCell *passwordCell(VQPersonalDetailViewController *s)
    {
        return qobject_cast<VQPIDUpdatePasswordCell *>(s->tableView->cellForRow({0, 4}));
    }
    static VQPIDHeaderImageCell *avatarCell(VQPersonalDetailViewController *s)
    {
        return qobject_cast<VQPIDHeaderImageCell *>(s->tableView->cellForRow({0, 0}));
    }
    // Compares the shown pixmap with the placeholder through QImage equality, pixel by pixel.
    static bool avatarShowsPlaceholder(VQPersonalDetailViewController *s)
    {
        return avatarCell(s)->headerImageView->pixmap().toImage() == VQAvatarImage::placeholder().toImage();
    }

    // Made fresh in init and handed to each screen by openDetails, so told counts only the current
    // test.
    std::unique_ptr<Opener> opener;
};

// QTEST_MAIN supplies main and runs every test slot. The moc include is needed because TestDetails
// declares Q_OBJECT inside a source file.
QTEST_MAIN(TestDetails)
#include "tst_centre_details.moc"
