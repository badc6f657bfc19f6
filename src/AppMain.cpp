/*
 * Brings the desktop application up in a fixed order: Qt identity, the command line, the data
 * folder, the file log, the settings, the platform hooks and the font, then the delegate's launch
 * and the event loop. Any failure before the delegate is made prints one line to stderr and
 * returns 2, while --help prints its text and returns 0.
 */
#include "AppMain.h"

#include "AppDelegate.h"
#include "AppOptions.h"
#include "AppSettings.h"
#include "ImageLoader.h"
#include "Log.h"
#include "Paths.h"
#include "Services.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <cstdio>

int appMain(int argc, char *argv[], const std::function<void(AppDelegate &)> &launched)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vqapp"));
    QApplication::setOrganizationName(QStringLiteral("vq"));
    QApplication::setApplicationVersion(QStringLiteral(VQ_APP_VERSION));

    QString error;
    const auto options = AppOptions::parse(QApplication::arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    if (!options->helpText.isEmpty()) {
        std::fputs(qPrintable(options->helpText), stdout);
        return 0;
    }
    // With no --data-dir the platform's default folder is used, and it is prepared before the file
    // log is installed, since the folder holds the logs.
    const QString dataDir = options->dataDir.isEmpty() ? platform::Paths::defaultDataDir() : options->dataDir;
    if (!platform::Paths::prepareDataDir(dataDir, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    platform::setDebugLinesInFileLog(options->debugLog);
    platform::installFileLog();
    const auto settings = AppSettings::load(options->settingsFile, &error);
    if (!settings) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    // This is set before the delegate exists, because its launch reads AppSettings::current() for
    // the messaging id, the analytics key and the hotline.
    AppSettings::setCurrent(*settings);
    platform::installImageAllocationLimit();
    platform::Pasteboard::general().setMirror([](const QString &text) { QGuiApplication::clipboard()->setText(text); });
    platform::UrlOpener::instance().setHandler([](const QUrl &url) {
        // tel: addresses report success without opening anything; every other scheme goes to the
        // desktop.
        if (url.scheme() == QLatin1String("tel"))
            return true; // the telephone stand-in has logged the number; no desktop program dials
        return QDesktopServices::openUrl(url);
    });

    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"), font.family()});
    QApplication::setFont(font);

    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions({});
    if (launched)
        launched(delegate);
    // Handled after the launch, so the window exists. An absent --open-url leaves the default,
    // invalid QUrl, which is skipped.
    if (options->openUrl.isValid())
        delegate.openURL(options->openUrl);
    return QApplication::exec();
}
