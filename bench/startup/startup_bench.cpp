// Start-up benchmark. The driver (no arguments, or --runs N) starts the demo operator server,
// warms the application's cache once, then runs, interleaved and each in a fresh offscreen
// process: the empty baseline window, the application up to the first painted frame of its
// launch screen, and the application from the end of the launch screen to the first painted
// frame of its home page. It prints medians and peak memory (VmHWM).
//
// The same binary is the application child: --child launch|home|warm --data-dir D --settings S.

#include "FirstFrame.h"

#include "AppDelegate.h"
#include "AppSettings.h"
#include "ImageLoader.h"
#include "Log.h"
#include "Paths.h"
#include "SecureStore.h"
#include "UserDefaults.h"
#include "VQHomePageViewController.h"
#include "zrPersonalInfomation.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

QString argValue(const QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

// The application as main() starts it, then the measurement the mode asks for.
int runChild(QApplication &app, const QString &mode, const QString &dataDir, const QString &settingsFile)
{
    QApplication::setApplicationName(QStringLiteral("vqapp"));
    QApplication::setOrganizationName(QStringLiteral("vq"));
    QApplication::setApplicationVersion(QStringLiteral(VQ_APP_VERSION));
    platform::Paths::setDataDir(dataDir);
    platform::installFileLog();
    platform::SecureStore::instance().setServiceName({});
    QString error;
    const auto settings = AppSettings::load(settingsFile, &error);
    if (!settings) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    AppSettings::setCurrent(*settings);
    platform::installImageAllocationLimit();
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"), font.family()});
    QApplication::setFont(font);

    AppDelegate delegate;
    qint64 launchEnded = 0;
    QObject::connect(&delegate, &AppDelegate::launchScreenEnded, &app, [&] {
        launchEnded = bench::monotonicNs();
        if (mode != QLatin1String("home"))
            return;
        // Queued: the home page exists once didEndAnimation has returned, before its first paint.
        QMetaObject::invokeMethod(
            &app,
            [&] {
                QWidget *home = delegate.homepageViewController();
                new bench::FirstPaint(home ? home : static_cast<QWidget *>(delegate.window()), [&](qint64 t) {
                    bench::report(t, launchEnded);
                    QCoreApplication::exit(0);
                });
            },
            Qt::QueuedConnection);
    });
    delegate.didFinishLaunchingWithOptions({});
    // A frame that never comes must not hang the driver.
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });
    if (mode == QLatin1String("launch")) {
        new bench::FirstPaint(delegate.window()->rootViewController(), [](qint64 t) {
            bench::report(t);
            QCoreApplication::exit(0);
        });
    } else if (mode == QLatin1String("warm")) {
        // Long enough for the home page to fetch and store its data sets and pictures.
        QTimer::singleShot(6000, &app, [] { QCoreApplication::exit(0); });
    }
    return QApplication::exec();
}

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool waitForPort(int port, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (s.waitForConnected(50))
            return true;
        QThread::msleep(50);
    }
    return false;
}

struct Sample
{
    double ms = -1;
    qint64 hwmKb = -1;
};

// One child process; the time runs from just before the process is started (or from the
// child's own START stamp when it gives one) to its painted frame.
Sample runOnce(const QString &program, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    const qint64 t0 = bench::monotonicNs();
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 6 && f.at(0) == "FRAME") {
            const qint64 frame = f.at(1).toLongLong();
            const qint64 start = f.at(3).toLongLong();
            return {double(frame - (start > 0 ? start : t0)) / 1e6, f.at(5).toLongLong()};
        }
    }
    return {};
}

using bench::median;

void seedLoginInfo(const QString &dataDir, bool withLegacyPassword)
{
    // A returning member of an earlier version: the password still in "loginInfo", moved
    // to the secure store at the first start, so the launch page (not the video) is shown.
    platform::Paths::setDataDir(dataDir);
    auto &d = platform::UserDefaults::standard();
    d.reload();
    QJsonObject info{{QStringLiteral("loginName"), QStringLiteral("13800138000")}};
    if (withLegacyPassword)
        info.insert(QStringLiteral("password"), QStringLiteral("demo123"));
    d.setValue(zrPersonalInfomation::kLoginInfoKey, info);
    d.synchronize();
}

int runDriver(const QStringList &args)
{
    const int runs = std::max(1, argValue(args, QStringLiteral("--runs")).toInt() > 0
                                     ? argValue(args, QStringLiteral("--runs")).toInt()
                                     : 20);
    QTemporaryDir tmp;
    const QString appData = tmp.path() + QStringLiteral("/app");
    const QString serverData = tmp.path() + QStringLiteral("/server");
    QDir().mkpath(appData);
    QDir().mkpath(serverData);
    const int port = freePort();
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral(VQ_DEMO_SERVER),
                 {QStringLiteral("--port"), QString::number(port), QStringLiteral("--data-dir"), serverData});
    if (!waitForPort(port, 5000)) {
        std::fprintf(stderr, "the demo server did not start\n");
        return 1;
    }
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QString settingsFile = tmp.path() + QStringLiteral("/settings.json");
    QFile sf(settingsFile);
    sf.open(QIODevice::WriteOnly);
    sf.write(QJsonDocument(QJsonObject{{QStringLiteral("apiBaseURL"), base},
                                       {QStringLiteral("infoPageURL"), base + QStringLiteral("/crm/jspx/rirezezirar.jsp")},
                                       {QStringLiteral("storePageURL"), base + QStringLiteral("/store")},
                                       {QStringLiteral("serviceHotline"), QStringLiteral("400-600-8888")},
                                       {QStringLiteral("messagingAppId"), QStringLiteral("wx0123456789abcdef")},
                                       {QStringLiteral("analyticsAppKey"), QStringLiteral("0123456789abcdef01234567")},
                                       {QStringLiteral("externalDocumentURL"), base + QStringLiteral("/docs/guide")},
                                       {QStringLiteral("paymentSellerAccount"), QStringLiteral("demo@example.com")},
                                       {QStringLiteral("walletShowURL"), QStringLiteral("marovinKuvoAlipay")}})
                 .toJson());
    sf.close();

    const QString self = QCoreApplication::applicationFilePath();
    const QStringList childArgs{QStringLiteral("--data-dir"), appData, QStringLiteral("--settings"), settingsFile};
    // The warm-up run moves the legacy password once, as the first start after an upgrade
    // does; the measured runs are ordinary starts of a remembered member.
    seedLoginInfo(appData, true);
    runOnce(self, QStringList{QStringLiteral("--child"), QStringLiteral("warm")} + childArgs);
    const int cachedFiles = int(QDir(appData + QStringLiteral("/Documents")).entryList(QDir::Files).size());

    QList<double> empty, launch, home;
    QList<qint64> emptyHwm, launchHwm, homeHwm;
    for (int i = 0; i < runs; ++i) {
        const Sample e = runOnce(QStringLiteral(VQ_BENCH_EMPTY), {});
        const Sample l = runOnce(self, QStringList{QStringLiteral("--child"), QStringLiteral("launch")} + childArgs);
        const Sample h = runOnce(self, QStringList{QStringLiteral("--child"), QStringLiteral("home")} + childArgs);
        for (auto [s, times, hwm] : {std::tuple{e, &empty, &emptyHwm}, std::tuple{l, &launch, &launchHwm},
                                     std::tuple{h, &home, &homeHwm}}) {
            if (s.ms >= 0) {
                times->append(s.ms);
                hwm->append(s.hwmKb);
            }
        }
    }
    server.terminate();
    server.waitForFinished(3000);

    const double e = median(empty), l = median(launch), h = median(home);
    std::printf("runs: %d each (completed: empty %lld, launch %lld, home %lld); warm cache: %d files in Documents\n",
                runs, static_cast<long long>(empty.size()), static_cast<long long>(launch.size()),
                static_cast<long long>(home.size()), cachedFiles);
    std::printf("empty window, process start to first frame:    median %8.1f ms   VmHWM %7lld kB\n", e,
                static_cast<long long>(median(emptyHwm)));
    std::printf("(a) app, process start to launch screen frame:  median %8.1f ms   VmHWM %7lld kB   %.2fx empty (target <= 1.5x)\n",
                l, static_cast<long long>(median(launchHwm)), e > 0 ? l / e : 0.0);
    std::printf("(b) app, end of launch to home page frame:      median %8.1f ms   VmHWM %7lld kB   %.2fx empty (target <= 0.5x)\n",
                h, static_cast<long long>(median(homeHwm)), e > 0 ? h / e : 0.0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString mode = argValue(args, QStringLiteral("--child"));
    if (mode.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runDriver(args);
    }
    QApplication app(argc, argv);
    return runChild(app, mode, argValue(args, QStringLiteral("--data-dir")), argValue(args, QStringLiteral("--settings")));
}
