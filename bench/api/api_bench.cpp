// The API client against the bare minimum, over loopback to the stand-in server:
//  1. N small requests through VQDownloadManager vs the same POSTs made directly with
//     QNetworkAccessManager, the reply parsed with QJsonDocument::fromJson as the client parses
//     it (in turn, so both see the same machine; the median of the pairs' ratios);
//  2. replies that carry records: the client's round trip, its reply read and delivered, vs a
//     raw POST of the same request with QJsonDocument::fromJson of the same reply, each pair in
//     turn (the ratio is taken pair by pair, then its median): a page of 200 records as a server
//     sends it, and a 1 MB reply of 5,000 records that the client reads whole (asked for
//     without a page size). Both sides read the same records.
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
#include <sched.h>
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
    // Every thread of the bench on the one processor it starts on: the client, the raw side and
    // the stand-in server's threads take turns there. Spread over processors, a round's ratio
    // moved between 0.8 and 1.25 with where each connection's server thread happened to run.
    cpu_set_t here;
    CPU_ZERO(&here);
    CPU_SET(sched_getcpu(), &here);
    sched_setaffinity(0, sizeof here, &here);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const char *name, int fallback) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
    };
    const int requests = option("--requests", 2000);
    const int largeRuns = option("--large-runs", 120);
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
    // The raw side reads its reply as the client does: parsed into the object it hands over.
    qsizetype rawSize = 0;
    auto viaRaw = [&] {
        t.start();
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = raw.post(request, QJsonDocument(QJsonObject{{QStringLiteral("page"), 1},
                                                                           {QStringLiteral("pageSize"), 200}})
                                                     .toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        rawSize = QJsonDocument::fromJson(reply->readAll()).object().size();
        reply->deleteLater();
        return t.elapsedMs();
    };

    // 1. Small requests.
    server.replyOk(path, QJsonObject{{QStringLiteral("list"), records(3)}, {QStringLiteral("totalRecord"), 3}});
    for (int i = 0; i < 50; ++i) { // warm both connections up
        viaClient();
        viaRaw();
    }
    std::vector<double> clientMs, rawMs;
    // Which side goes first changes from pair to pair: the one that follows the other finds the
    // server's thread and the connection a moment warmer.
    for (int i = 0; i < requests; ++i) {
        if (i % 2 == 0) {
            clientMs.push_back(viaClient());
            rawMs.push_back(viaRaw());
        } else {
            rawMs.push_back(viaRaw());
            clientMs.push_back(viaClient());
        }
    }
    const double c = bench::median(clientMs), r = bench::median(rawMs);
    // The requests go in turn, client then raw: the ratio is the median of each pair's.
    const double small = bench::medianRatio(clientMs, rawMs);
    out << QStringLiteral("small requests (%1 each): client median %2 ms, raw QNetworkAccessManager median %3 ms, ratio pair by pair: median %4 (target <= 1.05)\n")
               .arg(requests).arg(c, 0, 'f', 3).arg(r, 0, 'f', 3).arg(small, 0, 'f', 2);
    out.flush();
    if (waiter.lastSize != rawSize)
        qFatal("the client and the raw side read different replies");
    bench::ratioLine("api, small request round trip / raw POST + fromJson", small, 1.05);
    if (largeRuns <= 0) // --large-runs 0: the small requests alone (for a profiler)
        return 0;

    // 2. Replies with records: the same reply read by both sides.
    const auto replyOf = [](int n) {
        return vqtest::StandInServer::envelope(
            200, QJsonValue::Null, QJsonObject{{QStringLiteral("list"), records(n)}, {QStringLiteral("totalRecord"), 5000}});
    };
    struct Case
    {
        const char *what;
        int records;
        int pageSize; // what the client asks for; 0: no page size, the reply read whole
        const char *line;
    };
    for (const Case &c : {Case{"a page of 200 records", 200, 200, "api, page of 200 records, round trip / raw POST + fromJson"},
                          Case{"a 1 MB reply of 5,000 records read whole", 5000, 0,
                               "api, 1 MB reply read whole, round trip / raw POST + fromJson"}}) {
        const QJsonObject reply = replyOf(c.records);
        const qsizetype bytes = QJsonDocument(reply).toJson(QJsonDocument::Compact).size();
        server.reply(path, reply);
        std::vector<double> clientRuns, rawRuns, ratios;
        for (int i = 0; i < largeRuns + 3; ++i) {
            double a = 0, b = 0;
            if (i % 2 == 0) {
                a = viaClient(c.pageSize);
                b = viaRaw();
            } else {
                b = viaRaw();
                a = viaClient(c.pageSize);
            }
            if (i >= 3) { // the first runs warm both up
                clientRuns.push_back(a);
                rawRuns.push_back(b);
                ratios.push_back(a / b);
            }
        }
        std::sort(ratios.begin(), ratios.end());
        out << QStringLiteral("%1 (%2 bytes, %3 runs each, in turn): client round trip median %4 ms, raw POST + fromJson "
                              "median %5 ms; ratio pair by pair: median %6, range %7-%8 (target <= 1.4)\n")
                   .arg(QLatin1String(c.what)).arg(bytes).arg(largeRuns).arg(bench::median(clientRuns), 0, 'f', 2)
                   .arg(bench::median(rawRuns), 0, 'f', 2).arg(bench::median(ratios), 0, 'f', 2)
                   .arg(ratios.front(), 0, 'f', 2).arg(ratios.back(), 0, 'f', 2);
        out.flush();
        bench::ratioLine(c.line, bench::median(ratios), 1.4);
    }
    return 0;
}
