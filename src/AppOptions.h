#pragma once

#include <QStringList>
#include <QUrl>
#include <optional>

// The command line: --settings FILE, --data-dir DIR, --open-url URL.
struct AppOptions
{
    QString settingsFile;
    QString dataDir;
    QUrl openUrl;

    // Nothing and an error line when the arguments are wrong.
    static std::optional<AppOptions> parse(const QStringList &arguments, QString *error);
};
