#pragma once

#include <QStringList>
#include <QUrl>
#include <optional>

// The command line: --settings FILE, --data-dir DIR, --open-url URL, --debug-log, --help.
struct AppOptions
{
    QString settingsFile;
    QString dataDir;
    QUrl openUrl;
    // Debug lines go to the persistent log too (masked as every line is).
    bool debugLog = false;
    // Set when --help was asked: print it and stop with status 0.
    QString helpText;

    // Nothing and an error line when the arguments are wrong.
    static std::optional<AppOptions> parse(const QStringList &arguments, QString *error);
};
