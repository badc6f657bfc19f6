/*
 * Serves the demo operator API and its pages through one in-process handler. handle splits a
 * request by method and path: POST actions under the API prefix go to api, and GET and HEAD go to
 * page. api finds the action in the Router built by makeRouter and parses the JSON body. It then
 * resolves the member from accessToken, runs the route's handler under m_mutex, and wraps the
 * Reply in an envelope whose marker strings resolveUrls turns into URLs on the caller's host. page
 * serves pictures from m_images (filled by setImages) and fixed HTML pages, while call and
 * callWithoutBody reach api without HTTP.
 */
#include "DemoService.h"

#include "DemoDb.h"
#include "DemoPages.h"
#include "DemoRouter.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cstdio>

namespace vqdemo {

namespace {

constexpr auto kJson = "application/json; charset=utf-8";
constexpr auto kHtml = "text/html; charset=utf-8";

// Prefixes that resolveUrls rewrites; a string holding neither is passed through unchanged.
const QString kImgMarker = QStringLiteral("demo-img:");
const QString kPageMarker = QStringLiteral("demo-page:");

// Data refer to pictures and pages by marker; the client gets URLs on the host it used.
QJsonValue resolveUrls(const QJsonValue& v, const QString& baseUrl)
{
    if (v.isString()) {
        const QString s = v.toString();
        if (s.startsWith(kImgMarker))
            return baseUrl + QStringLiteral("/img/") + s.mid(kImgMarker.size()) + QStringLiteral(".png");
        if (s.startsWith(kPageMarker))
            return baseUrl + s.mid(kPageMarker.size());
        return v;
    }
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue& e : v.toArray())
            out.append(resolveUrls(e, baseUrl));
        return out;
    }
    // Object keys are kept as they are; only values are rewritten.
    if (v.isObject()) {
        QJsonObject out;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(it.key(), resolveUrls(it.value(), baseUrl));
        return out;
    }
    return v;
}

// Every API answer, success or failure, has this shape; the HTTP status stays 200 and the outcome
// travels in resultCode.
QJsonObject envelope(const Reply& r)
{
    return QJsonObject{{QStringLiteral("resultCode"), r.code},
                       {QStringLiteral("errorMsg"), r.errorMsg},
                       {QStringLiteral("result"), r.result}};
}

HttpReply jsonReply(const QJsonObject& o)
{
    return HttpReply{200, kJson, QJsonDocument(o).toJson(QJsonDocument::Compact)};
}

HttpReply notFound()
{
    return HttpReply{404, kHtml, pages::notFound()};
}

// Each add call registers one area's actions; afterwards the router is only read, through find in
// api.
std::unique_ptr<Router> makeRouter()
{
    auto r = std::make_unique<Router>();
    addMemberAccount(*r);
    addMemberLists(*r);
    addMemberOrders(*r);
    addCommon(*r);
    addCharter(*r);
    addFerry(*r);
    addHourCard(*r);
    addFractionalOwnership(*r);
    addManage(*r);
    addAircraftDeal(*r);
    addStore(*r);
    addWrty(*r);
    addRegions(*r);
    return r;
}

} // namespace

// The directory must exist before the database file inside it can be opened, and the schema must
// exist before seeding writes to it.
DemoService::DemoService(const QString& dataDir)
    : m_db(std::make_unique<Db>())
    , m_router(makeRouter())
{
    QDir().mkpath(dataDir);
    m_db->open(QDir(dataDir).filePath(QStringLiteral("demo.sqlite")));
    createSchema(*m_db);
    seedDemoData();
}

DemoService::~DemoService() = default;

QString DemoService::apiPrefix()
{
    return QStringLiteral("/tq.intg.vq.app/");
}

void DemoService::setImages(const QHash<QString, QByteArray>& pngByName)
{
    std::lock_guard lock(m_mutex);
    m_images = pngByName;
}

HttpReply DemoService::handle(const QByteArray& method, const QString& urlPath, const QByteArray& body, bool hasBody,
                              const QString& baseUrl)
{
    // A POST outside the API prefix, or any method other than GET or HEAD, gets the 404 page; HEAD
    // receives the same reply as GET here.
    if (method == "POST" && urlPath.startsWith(apiPrefix()))
        return api(urlPath.mid(apiPrefix().size()), body, hasBody, baseUrl);
    if (method == "GET" || method == "HEAD")
        return page(urlPath, baseUrl);
    return notFound();
}

QJsonObject DemoService::call(const QString& action, const QJsonObject& body, const QString& baseUrl)
{
    // Takes the same parse, token and envelope path as an HTTP POST, then parses the envelope
    // back; baseUrl only affects URLs in the result.
    const HttpReply r = api(action, QJsonDocument(body).toJson(QJsonDocument::Compact), true, baseUrl);
    return QJsonDocument::fromJson(r.body).object();
}

QJsonObject DemoService::callWithoutBody(const QString& action, const QString& baseUrl)
{
    // hasBody false skips parsing, so the handler sees an empty JSON object.
    const HttpReply r = api(action, {}, false, baseUrl);
    return QJsonDocument::fromJson(r.body).object();
}

HttpReply DemoService::api(const QString& action, const QByteArray& body, bool hasBody, const QString& baseUrl)
{
    const Route* route = m_router->find(action);
    // Unknown actions get the HTML 404 page, not a JSON envelope.
    if (!route)
        return notFound();

    QJsonObject json;
    // An empty or whitespace-only body counts as no body; anything else must parse to a JSON
    // object, or a failure envelope is returned before the lock is taken.
    if (hasBody && !body.trimmed().isEmpty()) {
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
        if (err.error != QJsonParseError::NoError || !doc.isObject())
            return jsonReply(envelope(fail(QStringLiteral("请求格式错误"))));
        json = doc.object();
    }

    // Serializes every handler and all database use; the lock is held until the reply, URL rewrite
    // included, is built.
    std::lock_guard lock(m_mutex);
    Call call{*m_db, json, action};
    Reply reply;
    try {
        // Public routes never look at accessToken, so their handlers see memberId 0.
        if (route->access != Access::Public) {
            const QString token = json.value(QStringLiteral("accessToken")).toString();
            if (!token.isEmpty())
                call.memberId = m_db->scalar("SELECT member_id FROM tokens WHERE token = ?1", {token});
        }
        // Only Member routes are refused without a member; any other non-public access level still
        // reaches its handler when memberId is 0.
        if (route->access == Access::Member && call.memberId == 0)
            reply = fail(QStringLiteral("登录失效"), 501);
        else
            reply = route->handler(call);
    } catch (const DbError& e) {
        // Only DbError becomes a generic failure reply, after logging the action and error to
        // stderr; other exceptions leave api.
        std::fprintf(stderr, "vq-demo-server: %s: %s\n", qPrintable(action), e.what());
        reply = fail(QStringLiteral("服务繁忙，请稍后再试"));
    }
    return jsonReply(resolveUrls(envelope(reply), baseUrl).toObject());
}

HttpReply DemoService::page(const QString& urlPath, const QString& baseUrl) const
{
    // Picture names allow only letters, digits and underscore, so a name with dots or slashes
    // never reaches the lookup; activity ids take one to four digits.
    static const QRegularExpression imagePath(QStringLiteral("^/img/([A-Za-z0-9_]+)\\.png$"));
    static const QRegularExpression activityPath(QStringLiteral("^/docs/activity/(\\d{1,4})$"));

    if (const auto m = imagePath.match(urlPath); m.hasMatch()) {
        // setImages may replace m_images from another thread, so the lookup runs under the same
        // mutex.
        std::lock_guard lock(m_mutex);
        const auto it = m_images.constFind(m.captured(1));
        if (it == m_images.cend())
            return notFound();
        return HttpReply{200, "image/png", it.value()};
    }
    if (urlPath == QLatin1String("/crm/jspx/rirezezirar.jsp"))
        return HttpReply{200, kHtml, pages::operatorInfo(baseUrl)};
    if (urlPath == QLatin1String("/store"))
        return HttpReply{200, kHtml, pages::store()};
    if (urlPath == QLatin1String("/docs/guide"))
        return HttpReply{200, kHtml, pages::guide()};
    if (const auto m = activityPath.match(urlPath); m.hasMatch()) {
        const QByteArray html = pages::activity(m.captured(1).toInt(), baseUrl);
        // An empty page from pages::activity means the id is unknown and becomes a 404.
        return html.isEmpty() ? notFound() : HttpReply{200, kHtml, html};
    }
    return notFound();
}

} // namespace vqdemo
