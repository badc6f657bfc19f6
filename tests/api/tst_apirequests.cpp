// What the client sends for each operation, and how the reply pipeline copes with whatever
// comes back. Links no widgets: tips are read through the Tips presenter.
#include "ApiTestRows.h"
#include "RawHttpServer.h"

#include "AppSettings.h"
#include "Clock.h"
#include "StandInServer.h"
#include "Tips.h"
#include "VQDownloadManager.h"
#include "VQDownloadManagerDelegate.h"
#include "zrPersonalInfomation.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

using vqtest::ApiRow;
using vqtest::apiRows;

namespace {

// Session token that init installs before every test; requestBodies expects it added as
// accessToken to each member-only body.
const QString kToken = QStringLiteral("token-abc");
// Tip expected exactly once when a member-only operation runs with an empty token.
const QString kNotLoggedIn = QStringLiteral("您还没有登录，请先登录！");

// Delegate that records each plane-type reply. fuzzReplies uses it as the callback target, and
// sendMarkerAndWait uses it to know that its marker was answered.
class Receiver : public QObject, public VQDownloadManagerDelegate
{
public:
    QList<QJsonObject> planeTypeReplies;
    void selectPlaneTypeDelagate(const QJsonObject &reply) override { planeTypeReplies.append(reply); }
};

} // namespace

class TestApiRequests : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        platform::Clock::setInstance(new platform::ManualClock);
        platform::Tips::setPresenter([this](const QString &t) { tips.append(t); });
        AppSettings settings;
        settings.apiBaseURL = server.baseUrl();
        AppSettings::setCurrent(settings);
    }

    void init()
    {
        // Drops the requests recorded by the previous test and its configured replies, before the
        // replies are set up again.
        server.clear();
        // Every action answers, so a late reply to an earlier test never turns into a tip here.
        for (const ApiRow &row : apiRows())
            server.replyOk(row.path, QJsonValue());
        // The token is restored because some tests clear it. The delegate is detached because
        // sendMarkerAndWait and fuzzReplies leave it pointing at a Receiver local that no longer
        // exists.
        tips.clear();
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken = kToken;
        VQDownloadManager::sharedDownloadManager()->setDelegate(nullptr);
    }

    // Every row of apiRows, not only the member-only ones.
    void requestBodies_data() { addRows(false); }
    // Runs the row's operation once with a session present and checks the single recorded request
    // by the row's kind. None means no body and no content type. EmptyObject means exactly "{}"
    // sent as JSON. Object means compact JSON equal to row.body, with the token added for
    // member-only rows.
    void requestBodies()
    {
        const ApiRow &row = currentRow();
        QCOMPARE(row.call(VQDownloadManager::sharedDownloadManager()), true);
        QVERIFY(server.waitForRequests(row.path, 1));
        // Waiting only proves at least one request arrived; the exact count of 1 rules out a
        // duplicate.
        QCOMPARE(server.count(row.path), 1);

        const vqtest::RecordedRequest rec = server.last(row.path);
        switch (row.kind) {
        case ApiRow::None:
            // The unexpected body is printed as the failure message.
            QVERIFY2(!rec.hasBody, rec.body.constData());
            QCOMPARE(rec.contentType, QString());
            return;
        case ApiRow::EmptyObject:
            QCOMPARE(rec.body, QByteArray("{}"));
            QCOMPARE(rec.contentType, QStringLiteral("application/json"));
            return;
        case ApiRow::Object:
            break;
        }
        QCOMPARE(rec.contentType, QStringLiteral("application/json"));
        // Compact UTF-8 JSON.
        QCOMPARE(rec.body, QJsonDocument::fromJson(rec.body).toJson(QJsonDocument::Compact));
        QJsonObject expected = row.body;
        // For a member-only row the expected object gains one key over row.body.
        if (row.memberOnly)
            expected.insert(QStringLiteral("accessToken"), kToken);
        QCOMPARE(rec.json, expected);
        // Equality would still pass a null that row.body itself holds; this rejects any null
        // member anywhere in the body.
        QVERIFY(!vqtest::containsNull(rec.json));
    }

    // Every member-only operation without a session: the tip, nothing on the wire.
    void memberOnlyWithoutToken_data() { addRows(true); }
    // With the token cleared, the test expects a false result where the row reports one, exactly
    // one not-logged-in tip, and no request on the row's path once the marker has been answered.
    void memberOnlyWithoutToken()
    {
        const ApiRow &row = currentRow();
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken.clear();
        const bool result = row.call(VQDownloadManager::sharedDownloadManager());
        // Rows that do not return a result have their return value ignored.
        if (row.returnsBool)
            QCOMPARE(result, false);
        // Comparing the whole list also fails on a second tip, such as a network tip from a
        // request that should not have gone out.
        QCOMPARE(tips, QStringList{kNotLoggedIn});
        sendMarkerAndWait();
        QCOMPARE(server.count(row.path), 0);
    }

    // Type 1 with an image must send only accessToken, imgCode and type. The name, phone and other
    // strings passed alongside must be left out.
    void avatarUpdate()
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        VQDownloadManager::sharedDownloadManager()->updateMemberBasicInfomationWithType(
            1, QStringLiteral("n"), QStringLiteral("139"), QStringLiteral("e@x.cn"), QStringLiteral("p"),
            QStringLiteral("o"), image, QStringLiteral("1234"));
        const QString path = QStringLiteral("member/update_member_basic");
        QVERIFY(server.waitForRequests(path, 1));
        const QJsonObject body = server.last(path).json;
        // QJsonObject::keys() returns the keys sorted, hence the alphabetical expected list.
        QCOMPARE(body.keys(), (QStringList{QStringLiteral("accessToken"), QStringLiteral("imgCode"), QStringLiteral("type")}));
        QCOMPARE(body.value(QStringLiteral("type")).toInt(), 1);
        const QString imgCode = body.value(QStringLiteral("imgCode")).toString();
        // A base64 string wrapped over several lines fails here, before decoding.
        QVERIFY(!imgCode.contains(u'\n'));
        // With AbortOnBase64DecodingErrors, any character outside the alphabet makes the result
        // false, which the next check catches.
        const auto decoded = QByteArray::fromBase64Encoding(imgCode.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QVERIFY(decoded);
        // QBuffer needs a non-const pointer; the buffer is only read.
        QBuffer buffer(const_cast<QByteArray *>(&*decoded));
        QImageReader reader(&buffer);
        // The reader detects the format from the bytes, so this proves the RGB32 frame was sent as
        // JPEG at its 64x48 size.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.read().size(), image.size());
    }

    void unknownUpdateTypeSendsNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("0") << 0;
        QTest::newRow("7") << 7;
    }
    // The token is also cleared. Any tip, including the not-logged-in one, fails the empty-tips
    // comparison, so an unknown type must be dropped before the session is checked.
    void unknownUpdateTypeSendsNothing()
    {
        QFETCH(int, type);
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken.clear();
        VQDownloadManager::sharedDownloadManager()->updateMemberBasicInfomationWithType(
            type, QStringLiteral("n"), {}, {}, {}, {}, {}, {});
        sendMarkerAndWait();
        QCOMPARE(server.count(QStringLiteral("member/update_member_basic")), 0);
        QCOMPARE(tips, QStringList());
    }

    // Random, truncated and ill-typed replies: never a crash, and every request ends in
    // exactly one outcome, the callback with the object or the generic network tip.
    void fuzzReplies()
    {
        // A fixed seed makes the 300 replies the same on every run, so a failure can be
        // reproduced.
        QRandomGenerator rng(20240611);
        const QByteArray envelope = R"({"resultCode":200,"errorMsg":null,"result":{"list":[{"id":1,"name":"G550"}],"totalRecord":1}})";
        const QList<QByteArray> nonObjects = {"[]", "[1,2]", "42", "\"text\"", "true", "null", "[{\"resultCode\":200}]"};
        const QList<QByteArray> oddObjects = {
            R"({"resultCode":"200","result":[]})", R"({"resultCode":null,"errorMsg":5})", R"({"resultCode":[1],"result":"x"})",
            R"({})", R"({"result":{"list":null,"totalRecord":"many"}})", R"({"resultCode":1e308,"accessToken":null})"};

        // Either covers bodies that may or may not parse as an object; Callback and Tip each allow
        // just one outcome.
        enum Expect { Either, Callback, Tip };
        Expect expect = Either;
        QByteArray expectedBody;
        // The handler runs once per request and sets expect and expectedBody while building the
        // answer. The loop reads them after each outcome, which depends on one request per
        // iteration.
        vqtest::RawHttpServer raw([&](const QByteArray &) {
            vqtest::RawHttpServer::Answer a;
            // Tip is the default, kept for the truncated envelope and for JSON that is not an
            // object.
            expect = Tip;
            switch (rng.bounded(7)) {
            case 0: { // random bytes
                QByteArray bytes(rng.bounded(64), '\0');
                for (char &c : bytes)
                    c = char(rng.bounded(256));
                a.body = bytes;
                expect = Either;
                break;
            }
            case 1: // the envelope cut short
                // bounded(n) yields 0 to n-1, so the prefix always stops short of the whole
                // envelope.
                a.body = envelope.left(rng.bounded(envelope.size()));
                break;
            case 2:
                a.body = nonObjects.at(rng.bounded(nonObjects.size()));
                break;
            case 3:
                a.body = oddObjects.at(rng.bounded(oddObjects.size()));
                // These are objects with wrong types or missing keys; the callback must still get
                // the object as parsed.
                expect = Callback;
                break;
            case 4: // deep nesting
                // There is only one closing bracket. With 1 opening bracket this gives
                // {"result":[]}, which parses; with 2 it gives {"result":[[]}, which does not.
                // That is why the outcome is Either.
                a.body = "{\"result\":" + QByteArray(rng.bounded(1, 3000), '[') + "]}";
                expect = Either;
                break;
            case 5: {
                static const int statuses[] = {201, 299, 400, 404, 500, 503};
                a.status = statuses[rng.bounded(6)];
                a.body = envelope;
                // Of the listed statuses, 201 and 299 expect the callback and 400 to 503 expect
                // the tip.
                expect = a.status < 300 ? Callback : Tip;
                break;
            }
            default: {
                static const char *types[] = {"application/json; charset=utf-8", "APPLICATION/JSON", "text/html",
                                              "application/jsonx", "", "text/plain; charset=utf-8"};
                const int i = rng.bounded(6);
                a.contentType = types[i];
                a.body = envelope;
                // Indices 0 and 1, JSON with a charset parameter and in upper case, expect the
                // callback. The empty type, "application/jsonx" and the text types expect the tip.
                expect = i < 2 ? Callback : Tip;
                break;
            }
            }
            expectedBody = a.body;
            return a;
        });
        AppSettings settings = AppSettings::current();
        settings.apiBaseURL = raw.baseUrl();
        AppSettings::setCurrent(settings);
        auto restore = qScopeGuard([&] {
            settings.apiBaseURL = server.baseUrl();
            AppSettings::setCurrent(settings);
        });

        Receiver receiver;
        VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        client->setDelegate(&receiver);
        for (int i = 0; i < 300; ++i) {
            // Counting both outcomes together lets the test demand exactly one new outcome per
            // request.
            const qsizetype before = receiver.planeTypeReplies.size() + tips.size();
            const qsizetype repliesBefore = receiver.planeTypeReplies.size();
            client->selectPlaneTypeWithPageNo(1, 200);
            QVERIFY(vqtest::waitUntil([&] { return receiver.planeTypeReplies.size() + tips.size() > before; }));
            // waitUntil returns at the first outcome; this extra event turn lets a stray second
            // outcome arrive before the count is checked.
            QCoreApplication::processEvents();
            QCOMPARE(receiver.planeTypeReplies.size() + tips.size(), before + 1);
            const bool gotCallback = receiver.planeTypeReplies.size() > repliesBefore;
            if (gotCallback) {
                QVERIFY2(expect != Tip, expectedBody.constData());
                QCOMPARE(receiver.planeTypeReplies.constLast(), QJsonDocument::fromJson(expectedBody).object());
            } else {
                QVERIFY2(expect != Callback, expectedBody.constData());
                QCOMPARE(tips.constLast(), QStringLiteral("网络错误，请重试"));
            }
        }
        // Each call reached the raw server exactly once, so no request was retried or skipped.
        QCOMPARE(raw.requestCount(), 300);
    }

private:
    // A request sent after a refused one and answered: had the refused one gone out, the
    // server would have seen it first. Also leaves nothing in flight for the next test.
    void sendMarkerAndWait()
    {
        Receiver receiver;
        VQDownloadManager::sharedDownloadManager()->setDelegate(&receiver);
        // Every path was set to answer in init, so the marker always gets a reply. A failing
        // QVERIFY here returns only from this helper, although the test is still marked failed.
        VQDownloadManager::sharedDownloadManager()->selectPlaneTypeWithPageNo(1, 1);
        QVERIFY(vqtest::waitUntil([&] { return receiver.planeTypeReplies.size() == 1; }));
    }

    // The single column holds an index into apiRows. The member-only set adds the avatar variant
    // as -1, which currentRow maps to m_avatar.
    void addRows(bool memberOnlyRows)
    {
        QTest::addColumn<int>("row");
        const auto &rows = apiRows();
        for (int i = 0; i < int(rows.size()); ++i) {
            if (!memberOnlyRows || rows[i].memberOnly)
                QTest::newRow(qPrintable(rows[i].name)) << i;
        }
        if (memberOnlyRows) {
            // The avatar variant is member-only too; its body is checked in avatarUpdate.
            static const ApiRow avatar{QStringLiteral("update avatar"), [](VQDownloadManager *c) {
                QImage image(4, 4, QImage::Format_RGB32);
                image.fill(Qt::red);
                c->updateMemberBasicInfomationWithType(1, {}, {}, {}, {}, {}, image, {});
                return true;
            }, QStringLiteral("member/update_member_basic"), true, {}};
            QTest::newRow("update avatar") << -1;
            m_avatar = &avatar;
        }
    }

    const ApiRow &currentRow()
    {
        QFETCH(int, row);
        // -1 appears only in rows added by addRows(true), the same call that sets m_avatar.
        return row < 0 ? *m_avatar : apiRows()[row];
    }

    vqtest::StandInServer server;
    // Every tip shown through the presenter, in order; cleared in init.
    QStringList tips;
    const ApiRow *m_avatar = nullptr;
};

QTEST_MAIN(TestApiRequests)
#include "tst_apirequests.moc"
