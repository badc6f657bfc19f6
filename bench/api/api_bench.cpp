// The API client against the bare minimum, over loopback to the stand-in server:
//  1. N small requests through VQDownloadManager vs the same POSTs made directly with
//     QNetworkAccessManager (median round trip each, interleaved so both see the same machine);
//  2. a 1 MB reply of 5,000 records: the client's parse-and-deliver cost (its round trip
//     minus a raw transfer of the same reply) vs QJsonDocument::fromJson of the bytes alone,
//     asked for as a page of 200 (the records past it are skipped unparsed) and asked for
//     without a page size (the client reads and parses it whole).
// Run by hand: vq_bench_api [--requests N] [--large-runs N] [--cpu]   (--large-runs 0: part 1 only)
// --cpu times the main thread's processor time instead of the wall clock (the stand-in server
// runs on threads of its own): steadier on a busy machine.
#include "AppSettings.h"
#include "StandInServer.h"
#include "VQDownloadManager.h"
#include "VQDownloadManagerDelegate.h"

#include "BenchKit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// A stopwatch on the wall clock, or on this thread's processor time.
class Stopwatch
{
public:
    explicit Stopwatch(bool cpu) : m_cpu(cpu) {}
    void start() { m_start = now(); }
    double elapsedMs() const { return (now() - m_start) / 1e6; }

private:
    qint64 now() const
    {
        if (!m_cpu)
            return m_wall.nsecsElapsed();
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    bool m_cpu;
    QElapsedTimer m_wall = [] { QElapsedTimer w; w.start(); return w; }();
    qint64 m_start = 0;
};

class Waiter final : public QObject, public VQDownloadManagerDelegate
{
public:
    QEventLoop loop;
    qsizetype lastSize = 0;
    void selectPlaneTypeDelagate(const QJsonObject &reply) override
    {
        lastSize = reply.size();
        loop.quit();
    }
};

QJsonArray records(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        list.append(QJsonObject{{QStringLiteral("id"), i},
                                {QStringLiteral("salesPlaneMdlId"), 1000 + i},
                                {QStringLiteral("salesPlaneMdlName"), QStringLiteral("湾流G550 公务机 %1").arg(i)},
                                {QStringLiteral("paxCapacity"), 14},
                                {QStringLiteral("maxPaxCapacity"), 19},
                                {QStringLiteral("maxVoyage"), 12501.5},
                                {QStringLiteral("imgURL"), QStringLiteral("https://img.example.com/plane/%1.jpg").arg(i)},
                                {QStringLiteral("remark"), QStringLiteral("舒适宽敞，适合长途商务飞行，含餐食与无线网络服务")}});
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const char *name, int fallback) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
    };
    const int requests = option("--requests", 2000);
    const int largeRuns = option("--large-runs", 40);
    QTextStream out(stdout);

    vqtest::StandInServer server;
    AppSettings settings;
    settings.apiBaseURL = server.baseUrl();
    AppSettings::setCurrent(settings);
    const QString path = QStringLiteral("common/query_salesplanemdl_list");
    const QUrl url(server.baseUrl() + vqtest::StandInServer::apiPrefix() + path);

    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    Waiter waiter;
    client->setDelegate(&waiter);
    QNetworkAccessManager raw;
    Stopwatch t(args.contains(QLatin1String("--cpu")));

    auto viaClient = [&](int pageSize = 200) {
        t.start();
        client->selectPlaneTypeWithPageNo(1, pageSize);
        waiter.loop.exec();
        return t.elapsedMs();
    };
    auto viaRaw = [&](bool parse) {
        t.start();
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = raw.post(request, QJsonDocument(QJsonObject{{QStringLiteral("page"), 1},
                                                                           {QStringLiteral("pageSize"), 200}})
                                                     .toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        if (parse)
            QJsonDocument::fromJson(body);
        reply->deleteLater();
        return t.elapsedMs();
    };

    // 1. Small requests.
    server.replyOk(path, QJsonObject{{QStringLiteral("list"), records(3)}, {QStringLiteral("totalRecord"), 3}});
    for (int i = 0; i < 50; ++i) { // warm both connections up
        viaClient();
        viaRaw(false);
    }
    std::vector<double> clientMs, rawMs;
    for (int i = 0; i < requests; ++i) {
        clientMs.push_back(viaClient());
        rawMs.push_back(viaRaw(false));
    }
    const double c = bench::median(clientMs), r = bench::median(rawMs);
    out << QStringLiteral("small requests (%1 each): client median %2 ms, raw QNetworkAccessManager median %3 ms, ratio %4 (target <= 1.05)\n")
               .arg(requests).arg(c, 0, 'f', 3).arg(r, 0, 'f', 3).arg(c / r, 0, 'f', 2);
    out.flush();
    bench::ratioLine("small request", c / r, 1.05);
    if (largeRuns <= 0) // --large-runs 0: the small requests alone (for a profiler)
        return 0;

    // 2. A 1 MB reply.
    const QJsonObject large = vqtest::StandInServer::envelope(
        200, QJsonValue::Null, QJsonObject{{QStringLiteral("list"), records(5000)}, {QStringLiteral("totalRecord"), 5000}});
    const QByteArray largeBytes = QJsonDocument(large).toJson(QJsonDocument::Compact);
    server.reply(path, large);
    std::vector<double> largeClient, wholeClient, largeRaw, parseOnly;
    for (int i = 0; i < largeRuns + 3; ++i) {
        const double a = viaClient();
        const double b = viaRaw(false);
        const double w = viaClient(0);
        t.start();
        const QJsonDocument doc = QJsonDocument::fromJson(largeBytes);
        const double p = t.elapsedMs();
        if (i >= 3 && doc.isObject()) {
            largeClient.push_back(a);
            wholeClient.push_back(w);
            largeRaw.push_back(b);
            parseOnly.push_back(p);
        }
    }
    const double lc = bench::median(largeClient), lw = bench::median(wholeClient), lr = bench::median(largeRaw),
                 lp = bench::median(parseOnly);
    const double deliver = lc - lr, deliverWhole = lw - lr;
    out << QStringLiteral("1 MB reply (%1 bytes, 5000 records, %2 runs): raw transfer %3 ms, fromJson alone %4 ms; "
                          "a page of 200: client round trip %5 ms, parse+deliver %6 ms, ratio %7; "
                          "read whole: client round trip %8 ms, parse+deliver %9 ms, ratio %10 (target <= 1.4)\n")
               .arg(largeBytes.size()).arg(largeRuns).arg(lr, 0, 'f', 2).arg(lp, 0, 'f', 2)
               .arg(lc, 0, 'f', 2).arg(deliver, 0, 'f', 2).arg(deliver / lp, 0, 'f', 2)
               .arg(lw, 0, 'f', 2).arg(deliverWhole, 0, 'f', 2).arg(deliverWhole / lp, 0, 'f', 2);
    out.flush();
    bench::ratioLine("1 MB reply, page of 200, parse and deliver", deliver / lp, 1.4);
    bench::ratioLine("1 MB reply, read whole, parse and deliver", deliverWhole / lp, 1.4);
    return 0;
}
