// The scripted server that every client test relies on, exercised over real loopback HTTP.
#include "ScopedConnection.h"
#include "StandInServer.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTest>

#include <memory>
#include <vector>

using vqtest::Failure;
using vqtest::StandInServer;

namespace {

QJsonObject ok(const QJsonValue& result)
{
    return StandInServer::envelope(200, QJsonValue::Null, result);
}

} // namespace

// Each test runs against a fresh StandInServer made in init() and destroyed in cleanup(), so
// scripts and recordings never leak from one test into the next.
class TestStandInServer : public QObject {
    Q_OBJECT

private:
    // Shared by every test, while the server it talks to is rebuilt per test.
    QNetworkAccessManager m_nam;
    // Held by pointer so a test can destroy the server mid-test and time how long that takes, as
    // destructionLetsHeldRequestsGoAndReturnsPromptly does.
    std::unique_ptr<StandInServer> m_server;

    // Posts like the app's client does: JSON when a body is given, nothing at all otherwise.
    QNetworkReply* post(const QString& path, const QJsonObject* body)
    {
        QNetworkRequest req(QUrl(m_server->baseUrl() + StandInServer::apiPrefix() + path));
        // The 10 s transfer timeout is the client-side limit a held request would otherwise wait
        // out, which the destruction test's 1500 ms bound relies on staying far below.
        req.setTransferTimeout(10000);
        // A null body sends an empty payload with no content type, which the server records as
        // hasBody false.
        if (!body)
            return m_nam.post(req, QByteArray());
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // Compact encoding lets recordsBodiesContentTypesAndRequestsWithoutBody compare the
        // recorded bytes with QJsonDocument(login).toJson(Compact) exactly.
        return m_nam.post(req, QJsonDocument(*body).toJson(QJsonDocument::Compact));
    }

    // A reference to an empty object still posts "{}", so it counts as a body, unlike the pointer
    // overload given nullptr.
    QNetworkReply* post(const QString& path, const QJsonObject& body) { return post(path, &body); }

    // readAll() consumes the buffered reply, so a second call on the same reply would parse
    // nothing; anything that is not a JSON object yields an empty object.
    static QJsonObject jsonOf(QNetworkReply* r) { return QJsonDocument::fromJson(r->readAll()).object(); }
    // Yields 0 when the reply has no HTTP status, for example when the connection closed before
    // any answer.
    static int statusOf(QNetworkReply* r) { return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

private Q_SLOTS:
    void init() { m_server = std::make_unique<StandInServer>(); }
    void cleanup() { m_server.reset(); }

    void scriptedRepliesOnceQueueFirstThenStanding()
    {
        const QString path = QStringLiteral("member/login");
        // The standing reply is set first, yet the once-queue below still wins until it runs dry.
        m_server->replyOk(path, QStringLiteral("standing"));
        m_server->replyOnce(path, ok(QStringLiteral("first")));
        // A one-shot failure takes its own slot in the once-queue, so the order is first, failure,
        // third, then the standing reply for every later request.
        m_server->failOnce(path, Failure::Html500);
        m_server->replyOnce(path, ok(QStringLiteral("third")));

        // An empty entry marks the request expected to hit the scripted 500 failure; the two
        // trailing "standing" entries show the standing reply is not used up.
        const QStringList expected{QStringLiteral("first"), QString(), QStringLiteral("third"),
                                   QStringLiteral("standing"), QStringLiteral("standing")};
        for (const QString& want : expected) {
            QNetworkReply* r = post(path, QJsonObject{});
            // Polls the event loop and ends as soon as the reply finishes; the 5 s limit only
            // catches a hang.
            QTRY_VERIFY_WITH_TIMEOUT(r->isFinished(), 5000);
            if (want.isEmpty()) {
                QCOMPARE(statusOf(r), 500);
            } else {
                QCOMPARE(r->error(), QNetworkReply::NoError);
                QCOMPARE(r->header(QNetworkRequest::ContentTypeHeader).toString(),
                         QStringLiteral("application/json; charset=utf-8"));
                QCOMPARE(jsonOf(r).value(QStringLiteral("result")).toString(), want);
            }
            // deleteLater rather than delete, since the loop goes on with the event loop still
            // delivering to it.
            r->deleteLater();
        }

        // Changing the standing reply takes effect at once; errors carry code and message.
        m_server->replyError(path, 401, QStringLiteral("密码错误"));
        QNetworkReply* r = post(path, QJsonObject{});
        QTRY_VERIFY_WITH_TIMEOUT(r->isFinished(), 5000);
        const QJsonObject j = jsonOf(r);
        QCOMPARE(j.value(QStringLiteral("resultCode")).toInt(), 401);
        QCOMPARE(j.value(QStringLiteral("errorMsg")).toString(), QStringLiteral("密码错误"));
        // The key must be present with null, not merely absent.
        QVERIFY(j.contains(QStringLiteral("result")) && j.value(QStringLiteral("result")).isNull());
        r->deleteLater();
    }

    void unscriptedPathAnswers404HtmlAndIsRecorded()
    {
        // No body at all, and no script for this path.
        QNetworkReply* r = post(QStringLiteral("common/query_homeinfo"), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(r->isFinished(), 5000);
        QCOMPARE(statusOf(r), 404);
        QVERIFY(r->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("text/html")));
        // Even an unscripted request is recorded under its path.
        QCOMPARE(m_server->count(QStringLiteral("common/query_homeinfo")), 1);
        r->deleteLater();
    }

    void failures_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<bool>("bodyIsStandingJson");

        QTest::newRow("html 404") << Failure::Html404 << 404 << QStringLiteral("text/html") << false;
        QTest::newRow("html 500") << Failure::Html500 << 500 << QStringLiteral("text/html") << false;
        QTest::newRow("500 with json") << Failure::Status500Json << 500 << QStringLiteral("application/json") << false;
        QTest::newRow("invalid json") << Failure::InvalidJson << 200 << QStringLiteral("application/json") << false;
        // Only this row keeps the standing JSON as the body; the failure just changes the content
        // type to text/plain.
        QTest::newRow("wrong content type") << Failure::WrongContentType << 200 << QStringLiteral("text/plain") << true;
    }

    void failures()
    {
        QFETCH(Failure, failure);
        QFETCH(int, status);
        QFETCH(QString, contentType);
        QFETCH(bool, bodyIsStandingJson);

        const QString path = QStringLiteral("common/query_activityinfo");
        const QJsonObject standing = ok(QJsonObject{{QStringLiteral("totalRecord"), 0}});
        m_server->reply(path, standing);
        // Set after the standing reply, the failure takes precedence over it for every request
        // until replaced.
        m_server->fail(path, failure);

        QNetworkReply* r = post(path, QJsonObject{});
        QTRY_VERIFY_WITH_TIMEOUT(r->isFinished(), 5000);
        QCOMPARE(statusOf(r), status);
        // startsWith allows the server to append a charset; on mismatch the actual header is
        // printed.
        QVERIFY2(r->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(contentType),
                 qPrintable(r->header(QNetworkRequest::ContentTypeHeader).toString()));
        const QByteArray body = r->readAll();
        // Zero-initialised so err.error reads NoError unless fromJson reports a parse error.
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
        if (failure == Failure::InvalidJson)
            QVERIFY(err.error != QJsonParseError::NoError);
        if (failure == Failure::Status500Json)
            QCOMPARE(doc.object().value(QStringLiteral("resultCode")).toInt(), 500);
        if (bodyIsStandingJson)
            QCOMPARE(doc.object(), standing);
        r->deleteLater();

        // A standing reply set afterwards replaces the failure.
        m_server->reply(path, standing);
        r = post(path, QJsonObject{});
        QTRY_VERIFY_WITH_TIMEOUT(r->isFinished(), 5000);
        QCOMPARE(r->error(), QNetworkReply::NoError);
        QCOMPARE(jsonOf(r), standing);
        r->deleteLater();
    }

    void closeDropsTheConnectionWithoutAnswer()
    {
        const QString path = QStringLiteral("member/logout");
        m_server->fail(path, Failure::Close);
        QNetworkReply* r = post(path, QJsonObject{});
        QTRY_VERIFY_WITH_TIMEOUT(r->isFinished(), 5000);
        QVERIFY(r->error() != QNetworkReply::NoError);
        // With no response line there is no status attribute at all, not even 0.
        QVERIFY(!r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
        QVERIFY(r->readAll().isEmpty());
        r->deleteLater();
    }

    void heldRequestsAnswerInTheOrderTheTestChooses()
    {
        const QString path = QStringLiteral("common/query_apt_list");
        // Held requests get no answer until the test releases them.
        m_server->fail(path, Failure::Hold);

        QList<QNetworkReply*> replies;
        QList<int> finishOrder;
        std::vector<vqtest::ScopedConnection> noted;
        for (int i = 0; i < 3; ++i) {
            QNetworkReply* r = post(path, QJsonObject{{QStringLiteral("keyword"), QString::number(i)}});
            // Each reply's finished signal appends its own index, so finishOrder records the order
            // in which answers arrived; the lambda captures finishOrder by reference.
            noted.emplace_back(connect(r, &QNetworkReply::finished, this, [&finishOrder, i] { finishOrder.append(i); }));
            replies.append(r);
            // One at a time, so arrival order is the sending order.
            QVERIFY(m_server->waitForHeld(path, i + 1));
        }
        QCOMPARE(m_server->heldCount(path), 3);
        // Gives a wrongly answered request 50 ms to finish, so the empty finishOrder proves the
        // three are really held.
        QTest::qWait(50);
        QVERIFY(finishOrder.isEmpty());

        // The oldest one first, with its own body...
        m_server->releaseOne(path, ok(QStringLiteral("one")));
        QTRY_COMPARE_WITH_TIMEOUT(finishOrder, QList<int>{0}, 5000);
        QCOMPARE(jsonOf(replies[0]).value(QStringLiteral("result")).toString(), QStringLiteral("one"));
        QCOMPARE(m_server->heldCount(path), 2);

        // ...then the rest with the standing reply, in arrival order.
        m_server->replyOk(path, QStringLiteral("rest"));
        m_server->release(path);
        QTRY_COMPARE_WITH_TIMEOUT(finishOrder, (QList<int>{0, 1, 2}), 5000);
        QCOMPARE(jsonOf(replies[2]).value(QStringLiteral("result")).toString(), QStringLiteral("rest"));
        QCOMPARE(m_server->heldCount(path), 0);
        // The recordings kept the bodies in arrival order too.
        QStringList keywords;
        // Recordings kept under this path hold each request's parsed JSON body.
        for (const auto& rec : m_server->requests(path))
            keywords.append(rec.json.value(QStringLiteral("keyword")).toString());
        QCOMPARE(keywords, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
        qDeleteAll(replies);
    }

    void destructionLetsHeldRequestsGoAndReturnsPromptly()
    {
        const QString path = QStringLiteral("member/query_message");
        m_server->fail(path, Failure::Hold);
        // QPointer turns null if the reply is deleted elsewhere, rather than dangling.
        QPointer<QNetworkReply> r = post(path, QJsonObject{});
        QVERIFY(m_server->waitForHeld(path, 1));
        // An idle connection from an earlier exchange must not hold up shutdown either.
        m_server->replyOk(QStringLiteral("common/query_homeinfo"), QStringLiteral("x"));
        // Posts without a body to a path scripted with a standing reply.
        QNetworkReply* done = post(QStringLiteral("common/query_homeinfo"), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(done->isFinished(), 5000);

        // Not a speed budget: a prompt end is a few milliseconds of work even on a slow, busy
        // machine, while waiting would last the server's read timeout (2 s) or, for the held
        // request, until the client gives up on it (10 s).
        QElapsedTimer t;
        t.start();
        // Only the server's destruction is timed.
        m_server.reset();
        // 1500 ms sits below the 2 s read timeout, so a destructor that waited on either
        // connection would fail here.
        QVERIFY2(t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
        // Destroying the server ends the held request with a network error instead of an answer.
        QTRY_VERIFY_WITH_TIMEOUT(r->isFinished(), 5000);
        QVERIFY(r->error() != QNetworkReply::NoError);
        delete r;
        delete done;
    }

    void recordsBodiesContentTypesAndRequestsWithoutBody()
    {
        m_server->replyOk(QStringLiteral("member/login"), QJsonObject{});
        m_server->replyOk(QStringLiteral("common/query_homeinfo"), QStringLiteral("暂无航段"));

        // The non-ASCII password checks that the body survives UTF-8 encoding on the way in.
        const QJsonObject login{{QStringLiteral("loginId"), QStringLiteral("13800138000")},
                                {QStringLiteral("password"), QStringLiteral("密码abc")}};
        QNetworkReply* a = post(QStringLiteral("member/login"), login);
        QTRY_VERIFY_WITH_TIMEOUT(a->isFinished(), 5000);
        QNetworkReply* b = post(QStringLiteral("common/query_homeinfo"), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(b->isFinished(), 5000);
        QCOMPARE(jsonOf(b).value(QStringLiteral("result")).toString(), QStringLiteral("暂无航段"));

        // Waits with a null path until two requests are recorded; requests() with no argument then
        // lists them across both paths in arrival order.
        QVERIFY(m_server->waitForRequests(QString(), 2));
        QStringList paths;
        for (const auto& rec : m_server->requests())
            paths.append(rec.path);
        QCOMPARE(paths, (QStringList{QStringLiteral("member/login"), QStringLiteral("common/query_homeinfo")}));

        // last() gives the most recent recording for the path.
        const auto withBody = m_server->last(QStringLiteral("member/login"));
        QVERIFY(withBody.hasBody);
        QCOMPARE(withBody.contentType, QStringLiteral("application/json"));
        QCOMPARE(withBody.json, login);
        QCOMPARE(withBody.body, QJsonDocument(login).toJson(QJsonDocument::Compact));

        const auto noBody = m_server->last(QStringLiteral("common/query_homeinfo"));
        QVERIFY(!noBody.hasBody);
        QVERIFY(noBody.body.isEmpty());
        // Without a body the parsed JSON is an empty object too.
        QVERIFY(noBody.json.isEmpty());

        // An empty JSON object is a body, not the absence of one.
        QNetworkReply* c = post(QStringLiteral("member/login"), QJsonObject{});
        QTRY_VERIFY_WITH_TIMEOUT(c->isFinished(), 5000);
        QVERIFY(m_server->last(QStringLiteral("member/login")).hasBody);

        // Clears the recordings and the scripts, so the next request to member/login falls back to
        // the unscripted 404.
        m_server->clear();
        QVERIFY(m_server->requests().isEmpty());
        QNetworkReply* d = post(QStringLiteral("member/login"), login);
        QTRY_VERIFY_WITH_TIMEOUT(d->isFinished(), 5000);
        QCOMPARE(statusOf(d), 404); // the script went with clear()
        delete a;
        delete b;
        delete c;
        delete d;
    }
};

// Creates the application object and runs each private slot as a test, calling init() before and
// cleanup() after every one.
QTEST_MAIN(TestStandInServer)
#include "tst_standinserver.moc"
