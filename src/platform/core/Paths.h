#pragma once

#include <QString>

namespace platform {

// Where the application keeps its files. Everything lives under one data folder,
// given on the command line or the platform's application-data location.
class Paths final
{
public:
    static void setDataDir(const QString &dir); // creates the folders it needs
    // For start-up: creates the data folder, checks that it can be written and that no file
    // stands where a subfolder goes (the subfolders are made when first used); when it cannot
    // be used, changes nothing and gives one line naming the folder.
    static bool prepareDataDir(const QString &dir, QString *error);
    static QString defaultDataDir();
    static QString dataDir();
    static QString documentsDir(); // "Documents": the database and the home image cache
    static QString cachesDir();    // image downloads
    static QString logsDir();
    static QString outboxDir();    // what the messaging-app stand-in "sends"
};

} // namespace platform
