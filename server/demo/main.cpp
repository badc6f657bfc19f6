// vq-demo-server --port N --data-dir DIR [--bind 127.0.0.1]
// Serves the demo data set to the app; state lives in DIR/demo.sqlite.
#include "DemoDb.h"
#include "DemoHttpServer.h"
#include "DemoImages.h"
#include "DemoService.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>

// The stop signals are blocked before QGuiApplication is made, so any thread started afterwards
// inherits the blocked set and the signals stay pending until sigwait takes them.
int main(int argc, char* argv[])
{
    // Pictures are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every thread started from here on leaves SIGINT/SIGTERM to the main thread's sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vq-demo-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo operator server for the app."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port to listen on."),
                                        QStringLiteral("N"));
    const QCommandLineOption dataOption(QStringLiteral("data-dir"), QStringLiteral("Folder for demo.sqlite."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption bindOption(QStringLiteral("bind"), QStringLiteral("Address to bind (default 127.0.0.1)."),
                                        QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    parser.addOptions({portOption, dataOption, bindOption});
    // process() prints and exits by itself on --help or an unknown option, so the checks below
    // only see values that parsed.
    parser.process(app);

    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    // A port that is not a number, as in --port abc, or lies outside 1 to 65535, as in --port 0,
    // ends with status 2, as does a missing or empty --data-dir.
    if (!portOk || port < 1 || port > 65535 || parser.value(dataOption).isEmpty()) {
        std::fprintf(stderr, "usage: vq-demo-server --port N --data-dir DIR [--bind 127.0.0.1]\n");
        return 2;
    }

    try {
        // A DbError thrown from here on becomes status 1 in the catch below. The service is
        // declared before http, so it is destroyed after the server that refers to it.
        vqdemo::DemoService service(parser.value(dataOption));
        service.setImages(vqdemo::renderDemoImages(vqdemo::DemoService::imageSpecs()));
        vqdemo::DemoHttpServer http(service);
        if (http.start(parser.value(bindOption), port) < 0) {
            std::fprintf(stderr, "vq-demo-server: cannot listen on %s:%d\n", qPrintable(parser.value(bindOption)), port);
            return 1;
        }
        std::printf("vq-demo-server: http://%s:%d  demo member %s / %s, SMS code %s\n",
                    qPrintable(parser.value(bindOption)), port, vqdemo::DemoService::demoPhone,
                    vqdemo::DemoService::demoPassword, vqdemo::DemoService::smsCode);
        // Flushed so that a piped or redirected stdout shows the line before the main thread
        // blocks.
        std::fflush(stdout);

        int signal = 0;
        // The main thread waits here rather than in an event loop, and the server is stopped
        // before http and service leave scope.
        sigwait(&stopSignals, &signal);
        http.stop();
    } catch (const vqdemo::DbError& e) {
        std::fprintf(stderr, "vq-demo-server: database: %s\n", e.what());
        return 1;
    }
    return 0;
}
