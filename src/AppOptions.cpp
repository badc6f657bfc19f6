/*
 * Reads the application's command line into AppOptions. A parse error or a missing --settings
 * gives nothing plus an error line, --help gives an object that holds only the help text, and
 * otherwise the values are copied in.
 */
#include "AppOptions.h"

#include <QCommandLineParser>

std::optional<AppOptions> AppOptions::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Business-aviation customer application"));
    const QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("JSON settings file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder for documents, preferences, logs and outboxes."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption openUrl(QStringLiteral("open-url"),
                                     QStringLiteral("Open the application with this URL, as a returning app would."),
                                     QStringLiteral("URL"));
    const QCommandLineOption debugLog(QStringLiteral("debug-log"),
                                      QStringLiteral("Write debug lines, to stderr and logs/app.log (personal values masked)."));
    parser.addOptions({settings, dataDir, openUrl, debugLog});
    parser.addHelpOption();
    // parse is used rather than process, so nothing exits here; the caller prints the error and
    // chooses the status.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Tested before --settings, so --help alone succeeds.
    if (parser.isSet(QStringLiteral("help"))) {
        AppOptions help;
        help.helpText = parser.helpText();
        return help;
    }
    if (!parser.isSet(settings)) {
        *error = QStringLiteral("--settings FILE is required");
        return std::nullopt;
    }
    AppOptions o;
    o.settingsFile = parser.value(settings);
    // Empty when not given; the caller then uses the platform's default folder.
    o.dataDir = parser.value(dataDir);
    o.debugLog = parser.isSet(debugLog);
    // Parsed in QUrl's tolerant mode. Text it cannot read leaves an invalid URL, which the caller
    // skips.
    if (parser.isSet(openUrl))
        o.openUrl = QUrl(parser.value(openUrl));
    return o;
}
