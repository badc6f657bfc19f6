// Start-up benchmark. The driver (no arguments, or --runs N, --grab DIR) gives itself a private
// session bus with a keyring of its own, as scripts/run does for the application, starts the
// demo operator server and prepares a remembered member's data folder. Then it runs, in turns
// and each in a fresh offscreen process, plain Qt windows and the application up to the first
// painted frame of its launch screen:
//   video: the first start (an empty data folder): the launch video;
//   page:  a remembered member's start (a warm data folder): the animated launch page;
//   cold:  a remembered member of an earlier version (the password still in the user
//          defaults, the launch pictures downloaded but never shown): the launch page;
// and, from the end of the launch page, the home page's first painted frame. Each launch
// screen's first frame is timed from main() and from the process start (the libraries loaded
// before main() included), in wall time and in the process's processor time (steadier on a busy
// machine), and set against a plain window's start showing the same first frame, in the same
// turn: black for the launch video, white for the cold folder's launch page (its picture comes
// after the first frame), the kept picture at 80 % over white for the warm folder's launch page
// (the plain window maps the same copy), run right before or after it in turns, each after the
// same uncounted plain window and with warm free memory; the ratio is the median of the turns'.
// --grab DIR saves the first turn's frames, each side's, to be compared by eye.
// The home page's time is printed in milliseconds and is no ratio: it is work inside a process
// that runs already (the page built while the launch page showed is shown, its stored icons
// and banners read, the remembered member's login sent), where an empty window's start is a
// process coming up (libraries, platform plugin, first paint). How the two compare says more
// about the machine than about the application (1.1-1.3 empty-window starts here, and the same
// at the commits that once read 0.32), so no bar is set on it.
// Each child ends the moment its frame is painted, before anything more of the start runs (a
// secure-store read cut short would leave the warm folder's member not remembered), and says
// which launch screen it showed and whether the launch picture is in the frame: runs that
// showed another screen, or the launch page with (cold) or without (warm) its picture, are not
// counted.
//
// The same binary is the application child: --child video|page|cold|home|warm, then the
// application's own arguments; it runs the application's start (appMain) as vqapp does.

#include "FirstFrame.h"

#include "AppDelegate.h"
#include "AppMain.h"
#include "Paths.h"
#include "UserDefaults.h"
#include "VQHomePageViewController.h"
#include "Window.h"
#include "zrPersonalInfomation.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

qint64 g_mainNs = 0;
qint64 g_mainCpuNs = 0;

QString argValue(const QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

// Ends a measuring child at its frame, before anything more of the start runs. Quitting the
// event loop instead would also end the local loop of a secure-store read under way after the
// frame: the read would count as a store that does not answer, the member as not remembered,
// and the warm folder's later runs would start with the launch video.
[[noreturn]] void endNow()
{
    std::fflush(stdout);
    std::_Exit(0);
}

// The application's start with the measurement the mode asks for.
int runChild(const QString &mode, int argc, char *argv[])
{
    // Everything but "--child MODE" goes to the application.
    std::vector<char *> appArgv;
    for (int i = 0; i < argc; ++i) {
        if (qstrcmp(argv[i], "--child") == 0) {
            ++i;
            continue;
        }
        appArgv.push_back(argv[i]);
    }
    appArgv.push_back(nullptr);
    int appArgc = int(appArgv.size()) - 1;
    return appMain(appArgc, appArgv.data(), [mode](AppDelegate &delegate) {
        // A frame that never comes must not hang the driver.
        QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(3); });
        if (mode == QLatin1String("warm")) {
            // Long enough for the home page to fetch and store its data sets and pictures, and
            // for the launch page to keep its display copies.
            QTimer::singleShot(6000, qApp, [] { QCoreApplication::exit(0); });
            return;
        }
        // The launch screen the start chose, for the driver to check.
        std::printf("SHOWN %s\n", delegate.window()->rootViewController()->metaObject()->className());
        if (mode == QLatin1String("home")) {
            QObject::connect(&delegate, &AppDelegate::launchScreenEnded, qApp, [&delegate] {
                const qint64 launchEnded = bench::monotonicNs();
                const qint64 launchEndedCpu = bench::processCpuNs();
                // Queued: the home page exists once didEndAnimation has returned, before its first paint.
                QMetaObject::invokeMethod(
                    qApp,
                    [&delegate, launchEnded, launchEndedCpu] {
                        QWidget *home = delegate.homepageViewController();
                        new bench::FirstPaint(home ? home : static_cast<QWidget *>(delegate.window()),
                                              [launchEnded, launchEndedCpu](qint64 t) {
                                                  bench::report(t, launchEnded, launchEndedCpu);
                                                  endNow();
                                              });
                    },
                    Qt::QueuedConnection);
            });
        } else {
            new bench::FirstPaint(delegate.window()->rootViewController(), [&delegate](qint64 t) {
                // Whether the launch page's picture is in this frame: the driver counts a warm
                // folder's run only with it and a cold folder's only without it.
                const auto *picture = delegate.window()->rootViewController()->findChild<QLabel *>(
                    QStringLiteral("mivoraeImageView"));
                std::printf("PICTURE %d\n", picture && !picture->pixmap().isNull() ? 1 : 0);
                bench::report(t, g_mainNs, g_mainCpuNs);
                // The frame as painted, once it is counted, to set beside the baseline's.
                if (const QString grab = qEnvironmentVariable("VQ_BENCH_GRAB"); !grab.isEmpty())
                    delegate.window()->grab().save(grab);
                endNow();
            });
        }
    });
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
    double fromMainMs = -1;    // main() to the painted frame (home: end of launch to frame)
    double fromProcessMs = -1; // process start to the painted frame
    qint64 hwmKb = -1;
    double cpuFromMainMs = -1; // processor time, all threads, from main() to the frame
    double cpuFromProcessMs = -1; // the same from the process start
    QByteArray shown;             // the launch screen's class
    int picture = -1;             // the launch page's picture in the frame (1), not (0)
};

// Leaves the system's free memory warm for the next child. This virtual machine hands memory a
// process has freed back to its host after about two seconds; a page the host took back costs
// a second fault, in the host, when a process touches it again (2.5-3 us a page here, against
// 1.5 us). A child then pays for the memory it touches after main() by how much it used before
// main(): the plain window's first paint took 0.4-0.5 ms, and 1.2 ms once it had touched
// 800 kB more before its window came up. Touched and freed right before each child, these
// 32 MB come back to it warm, whichever side runs: each side's times count its own work.
void warmFreeMemory()
{
    constexpr size_t kBytes = size_t(32) << 20;
    void *block = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return;
    const long page = ::sysconf(_SC_PAGESIZE);
    for (size_t at = 0; at < kBytes; at += size_t(page))
        static_cast<volatile char *>(block)[at] = 1;
    ::munmap(block, kBytes);
}

// One child process: the time runs from just before the process is started, and from the
// child's own START stamp, to its painted frame.
// With grab, the child saves its painted frame there (VQ_BENCH_GRAB) after counting it.
Sample runOnce(const QString &program, const QStringList &args, const QString &grab = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!grab.isEmpty())
        env.insert(QStringLiteral("VQ_BENCH_GRAB"), grab);
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    warmFreeMemory();
    const qint64 t0 = bench::monotonicNs();
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    QByteArray shown;
    int picture = -1;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 2 && f.at(0) == "SHOWN")
            shown = f.at(1);
        if (f.size() == 2 && f.at(0) == "PICTURE")
            picture = f.at(1).toInt();
        if (f.size() >= 6 && f.at(0) == "FRAME") {
            const qint64 frame = f.at(1).toLongLong();
            const qint64 start = f.at(3).toLongLong();
            Sample s;
            s.fromMainMs = double(frame - (start > 0 ? start : t0)) / 1e6;
            s.fromProcessMs = double(frame - t0) / 1e6;
            s.hwmKb = f.at(5).toLongLong();
            if (f.size() == 10 && f.at(6) == "CPU") {
                const qint64 cpu = f.at(7).toLongLong();
                s.cpuFromMainMs = double(cpu - f.at(9).toLongLong()) / 1e6;
                s.cpuFromProcessMs = double(cpu) / 1e6;
            }
            s.shown = shown;
            s.picture = picture;
            return s;
        }
    }
    return {};
}

void seedLoginInfo(const QString &dataDir)
{
    // A returning member of an earlier version: the password still in "loginInfo", moved to
    // the secure store at the first start, without the flag that later versions keep.
    platform::Paths::setDataDir(dataDir);
    auto &d = platform::UserDefaults::standard();
    d.reload();
    d.setValue(zrPersonalInfomation::kLoginInfoKey, QJsonObject{{QStringLiteral("loginName"), QStringLiteral("13800138000")},
                                                               {QStringLiteral("password"), QStringLiteral("demo1234")}});
    d.remove(zrPersonalInfomation::kPasswordRememberedFlagKey);
    d.synchronize();
}

bool copyFolder(const QString &from, const QString &to, const QStringList &skipFolders)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(from).relativeFilePath(path);
        if (std::any_of(skipFolders.begin(), skipFolders.end(), [&](const QString &s) { return rel.startsWith(s + u'/'); }))
            continue;
        QDir().mkpath(QFileInfo(to + u'/' + rel).path());
        if (!QFile::copy(path, to + u'/' + rel))
            return false;
    }
    return true;
}

// A session bus of our own with an unlocked keyring in a temporary folder, as scripts/run
// gives the application: the driver runs itself again inside it.
int reexecOnPrivateBus(int argc, char *argv[])
{
    const QByteArray script = R"(k=$(mktemp -d) && mkdir -m 700 "$k/run" && export XDG_DATA_HOME="$k/data" XDG_RUNTIME_DIR="$k/run" &&
        (echo -n vqbench | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true);
        "$0" "$@"; s=$?; rm -rf "$k"; exit $s)";
    std::vector<char *> args{const_cast<char *>("dbus-run-session"), const_cast<char *>("--"),
                             const_cast<char *>("sh"), const_cast<char *>("-c"), const_cast<char *>(script.constData())};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    qputenv("VQ_BENCH_PRIVATE_BUS", "1");
    execvp("dbus-run-session", args.data());
    std::perror("dbus-run-session");
    return 1;
}

int runDriver(const QStringList &args)
{
    const int runs = std::max(1, argValue(args, QStringLiteral("--runs")).toInt() > 0
                                     ? argValue(args, QStringLiteral("--runs")).toInt()
                                     : 15);
    QTemporaryDir tmp;
    const QString warmData = tmp.path() + QStringLiteral("/warm");
    const QString coldTemplate = tmp.path() + QStringLiteral("/cold-template");
    const QString serverData = tmp.path() + QStringLiteral("/server");
    QDir().mkpath(warmData);
    QDir().mkpath(serverData);
    const int port = freePort();
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral(VQ_DEMO_SERVER),
                 {QStringLiteral("--port"), QString::number(port), QStringLiteral("--data-dir"), serverData});
    if (!waitForPort(port, 15000)) {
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
    // --grab DIR: the first turn's frames saved there, NAME.png, to be looked at side by side.
    const QString grabDir = argValue(args, QStringLiteral("--grab"));
    const auto grabAs = [&grabDir](const char *name, int turn) {
        return grabDir.isEmpty() || turn > 0 ? QString() : QStringLiteral("%1/%2.png").arg(grabDir, QLatin1String(name));
    };
    const auto child = [&](const char *mode, const QString &dataDir, const QString &grab = {}) {
        return runOnce(self, {QStringLiteral("--child"), QString::fromLatin1(mode), QStringLiteral("--data-dir"), dataDir,
                              QStringLiteral("--settings"), settingsFile}, grab);
    };
    // The first warm run moves the earlier version's password into the keyring and fetches the
    // home page's pictures; the second shows them on the launch page and keeps their display
    // copies. The cold folder is the member's folder before either: the pictures fetched, the
    // password in the user defaults, no display copy.
    seedLoginInfo(warmData);
    child("warm", warmData);
    copyFolder(warmData, coldTemplate, {QStringLiteral("Library/Caches"), QStringLiteral("logs")});
    seedLoginInfo(coldTemplate);
    child("warm", warmData);
    platform::Paths::setDataDir(warmData);
    platform::UserDefaults::standard().reload();
    const bool remembered = zrPersonalInfomation::hasRememberedPassword();

    struct Series
    {
        Series(const char *n, const char *screen = nullptr, int withPicture = -1)
            : name(n)
            , expected(screen)
            , expectedPicture(withPicture)
        {
        }
        const char *name;
        const char *expected; // the launch screen these runs must show
        int expectedPicture;  // with (1) or without (0) the launch picture in the frame; -1: any
        int otherScreen = 0;  // runs that showed another screen or frame, not counted
        std::vector<double> fromMain, fromProcess, cpuFromMain, cpuFromProcess;
        std::vector<qint64> hwm;
        // Each run against the empty window's of the same turn: a change of the machine's load
        // between turns moves both alike.
        std::vector<double> mainRatio, processRatio, cpuMainRatio, cpuProcessRatio;
        void add(const Sample &s, const Sample &emptyOfTurn = {})
        {
            if (s.fromMainMs < 0)
                return;
            if ((expected && s.shown != expected) || (expectedPicture >= 0 && s.picture != expectedPicture)) {
                ++otherScreen;
                return;
            }
            fromMain.push_back(s.fromMainMs);
            fromProcess.push_back(s.fromProcessMs);
            hwm.push_back(s.hwmKb);
            cpuFromMain.push_back(s.cpuFromMainMs);
            cpuFromProcess.push_back(s.cpuFromProcessMs);
            if (emptyOfTurn.fromMainMs > 0 && emptyOfTurn.cpuFromMainMs > 0) {
                mainRatio.push_back(s.fromMainMs / emptyOfTurn.fromMainMs);
                processRatio.push_back(s.fromProcessMs / emptyOfTurn.fromProcessMs);
                cpuMainRatio.push_back(s.cpuFromMainMs / emptyOfTurn.cpuFromMainMs);
                cpuProcessRatio.push_back(s.cpuFromProcessMs / emptyOfTurn.cpuFromProcessMs);
            }
        }
    };
    const char *const videoScreen = "VQQiDongVideoViewController", *const pageScreen = "VQQiDongYeViewController";
    // The launch page's picture as the warm folder keeps it for display.
    const QStringList copies = QDir(warmData + QStringLiteral("/Caches"))
                                   .entryList({QStringLiteral("launch-qidong-*.argb")}, QDir::Files);
    if (copies.size() != 1) {
        std::fprintf(stderr, "the warm folder keeps %d display copies of the launch picture, not one\n", int(copies.size()));
        return 1;
    }
    const QString launchPicture = warmData + QStringLiteral("/Caches/") + copies.first();
    Series empty("empty window"), emptyPicture("empty window, launch picture"), video("launch video (first start)", videoScreen),
        page("launch page (remembered member)", pageScreen, 1), cold("launch page (cold data folder)", pageScreen, 0),
        home("home page after the launch", pageScreen);
    for (int i = 0; i < runs; ++i) {
        // A turn starts after the home page's run, seconds mostly idle: a first process, not
        // counted, takes what that costs, so that no side of a pair alone pays it.
        runOnce(QStringLiteral(VQ_BENCH_EMPTY), {});
        const Sample e = runOnce(QStringLiteral(VQ_BENCH_EMPTY), {}, grabAs("empty", i));
        empty.add(e);
        // Each launch screen is set against a plain window showing what its first frame
        // shows: the launch video's is black, the cold folder's launch page white (its picture
        // comes after the first frame), and a warm folder's launch page shows its picture at
        // 80 % over white, which the plain window maps from the same kept copy. The two run
        // back to back, the plain one first in even turns and second in odd ones, and each
        // right after the same uncounted plain window: how fast a process starts here depends
        // on the one before it (a run after the application's ran up to a third faster than
        // after a plain window's), so both sides always follow the same one.
        const bool plainFirst = i % 2 == 0;
        const auto spaced = [&](const std::function<Sample()> &run) {
            runOnce(QStringLiteral(VQ_BENCH_EMPTY), {});
            return run();
        };
        const auto pair = [&](Series &series, const QStringList &plainArgs, const char *plainGrab,
                              const std::function<Sample()> &application, Series *plainSeries = nullptr) {
            const auto plainRun = [&] { return runOnce(QStringLiteral(VQ_BENCH_EMPTY), plainArgs, grabAs(plainGrab, i)); };
            Sample plain;
            if (plainFirst)
                plain = spaced(plainRun);
            const Sample app = spaced(application);
            if (!plainFirst)
                plain = spaced(plainRun);
            if (plainSeries)
                plainSeries->add(plain);
            series.add(app, plain);
        };
        {
            QTemporaryDir fresh;
            pair(video, {QStringLiteral("--background"), QStringLiteral("black")}, "empty-black",
                 [&] { return child("video", fresh.path(), grabAs("video", i)); });
        }
        pair(page, {QStringLiteral("--picture"), launchPicture}, "empty-picture",
             [&] { return child("page", warmData, grabAs("page", i)); }, &emptyPicture);
        {
            QTemporaryDir fresh;
            copyFolder(coldTemplate, fresh.path(), {});
            pair(cold, {QStringLiteral("--background"), QStringLiteral("white")}, "empty-white",
                 [&] { return child("cold", fresh.path(), grabAs("cold", i)); });
        }
        home.add(child("home", warmData));
    }
    server.terminate();
    server.waitForFinished(3000);

    const double em = bench::median(empty.fromMain), ep = bench::median(empty.fromProcess);
    std::printf("runs: %d each; private session bus and keyring: %s; remembered member in the warm folder: %s\n", runs,
                qEnvironmentVariableIsSet("VQ_BENCH_PRIVATE_BUS") ? "yes" : "no", remembered ? "yes" : "no");
    std::printf("%-34s %14s %16s %12s\n", "first frame, medians", "from main()", "from process start", "VmHWM");
    for (const Series *s : {&empty, &emptyPicture, &video, &page, &cold}) {
        const double m = bench::median(s->fromMain), p = bench::median(s->fromProcess);
        std::printf("%-34s %8.1f ms %5.2fx %8.1f ms %5.2fx %8lld kB\n", s->name, m, em > 0 ? m / em : 0.0, p,
                    ep > 0 ? p / ep : 0.0, static_cast<long long>(bench::median(s->hwm)));
    }
    const double ecm = bench::median(empty.cpuFromMain), ecp = bench::median(empty.cpuFromProcess);
    std::printf("%-34s %14s %16s\n", "processor time to it, medians", "from main()", "from process start");
    for (const Series *s : {&empty, &emptyPicture, &video, &page, &cold}) {
        const double m = bench::median(s->cpuFromMain), p = bench::median(s->cpuFromProcess);
        std::printf("%-34s %8.1f ms %5.2fx %8.1f ms %5.2fx\n", s->name, m, ecm > 0 ? m / ecm : 0.0, p,
                    ecp > 0 ? p / ecp : 0.0);
    }
    const double h = bench::median(home.fromMain), hc = bench::median(home.cpuFromMain);
    // Not the same work as the empty window's start: its own time, no ratio (empty-window starts
    // only for orientation).
    std::printf("%-34s %8.1f ms (end of the launch to the frame; %.2f empty-window starts)\n", home.name, h,
                em > 0 ? h / em : 0.0);
    std::printf("%-34s %8.1f ms (processor time; %.2f of the empty window's)\n", home.name, hc, ecm > 0 ? hc / ecm : 0.0);
    platform::UserDefaults::standard().reload();
    std::printf("remembered member in the warm folder after the runs: %s\n",
                zrPersonalInfomation::hasRememberedPassword() ? "yes" : "no");
    for (const Series *s : {&video, &page, &cold, &home}) {
        if (s->otherScreen > 0)
            std::printf("%s: %d runs showed another launch screen or frame, not counted\n", s->name, s->otherScreen);
    }
    std::fflush(stdout);
    // Each launch line sets a first frame against the empty window's of the same turn, measured
    // the same way; the median of the turns' ratios.
    bench::ratioLine("launch video from main() / black window", bench::median(video.mainRatio), 1.5);
    bench::ratioLine("launch page from main() / window with the same picture", bench::median(page.mainRatio), 1.5);
    bench::ratioLine("cold launch page from main() / white window", bench::median(cold.mainRatio), 1.5);
    bench::ratioLine("launch video from process start / black window", bench::median(video.processRatio), 1.5);
    bench::ratioLine("launch page from process start / window with the same picture", bench::median(page.processRatio), 1.5);
    bench::ratioLine("cpu, launch video from main() / black window", bench::median(video.cpuMainRatio), 1.5);
    bench::ratioLine("cpu, launch page from main() / window with the same picture", bench::median(page.cpuMainRatio), 1.5);
    bench::ratioLine("cpu, cold launch page from main() / white window", bench::median(cold.cpuMainRatio), 1.5);
    bench::ratioLine("cpu, launch video from process start / black window", bench::median(video.cpuProcessRatio), 1.5);
    bench::ratioLine("cpu, launch page from process start / window with the same picture", bench::median(page.cpuProcessRatio), 1.5);
    bench::ratioLine("cpu, cold launch page from process start / white window", bench::median(cold.cpuProcessRatio), 1.5);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    g_mainNs = bench::monotonicNs();
    g_mainCpuNs = bench::processCpuNs();
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString mode = argValue(args, QStringLiteral("--child"));
    if (!mode.isEmpty())
        return runChild(mode, argc, argv);
    if (!qEnvironmentVariableIsSet("VQ_BENCH_PRIVATE_BUS"))
        return reexecOnPrivateBus(argc, argv);
    QCoreApplication app(argc, argv);
    return runDriver(args);
}
