#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>

namespace vqdemo {

struct HttpReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

// A picture the demo data refers to as http://HOST/img/<name>.png; the program renders them.
struct DemoImageSpec {
    QString name;
    QString caption;
    quint32 rgb = 0; // 0xRRGGBB
    int width = 0;
    int height = 0;
};

class Db;
class Router;

// The demo operator server's request handler: every API action under "/tq.intg.vq.app/",
// a few HTML pages and the demo pictures. State lives in DIR/demo.sqlite. Thread-safe.
class DemoService final {
public:
    // Opens (and on first use fills) the database; throws DbError when it cannot.
    explicit DemoService(const QString& dataDir);
    ~DemoService();
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    // One HTTP request; baseUrl is "http://host:port" as the client addressed this server.
    HttpReply handle(const QByteArray& method, const QString& urlPath, const QByteArray& body, bool hasBody,
                     const QString& baseUrl);

    // An API action ("member/login") with a JSON body, answered with the reply envelope.
    QJsonObject call(const QString& action, const QJsonObject& body,
                     const QString& baseUrl = QStringLiteral("http://127.0.0.1"));
    QJsonObject callWithoutBody(const QString& action, const QString& baseUrl = QStringLiteral("http://127.0.0.1"));

    void setImages(const QHash<QString, QByteArray>& pngByName);
    static QList<DemoImageSpec> imageSpecs();
    static QString apiPrefix(); // "/tq.intg.vq.app/"

    static constexpr auto demoPhone = "13800138000";
    static constexpr auto demoPassword = "demo1234";
    static constexpr auto smsCode = "123456";

private:
    HttpReply api(const QString& action, const QByteArray& body, bool hasBody, const QString& baseUrl);
    HttpReply page(const QString& urlPath, const QString& baseUrl) const;
    void seedDemoData(); // the demo member and a history, once per database

    mutable std::mutex m_mutex;
    std::unique_ptr<Db> m_db;
    std::unique_ptr<Router> m_router;
    QHash<QString, QByteArray> m_images;
};

} // namespace vqdemo
