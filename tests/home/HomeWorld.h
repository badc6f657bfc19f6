#pragma once

#include "RawHttpServer.h"
#include "StandInServer.h"
#include "TestEnv.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

class VQHomePageViewController;

namespace vqtest {

inline QString S(const char *text)
{
    return QString::fromUtf8(text);
}

inline QJsonObject ok(const QJsonValue &result)
{
    return StandInServer::envelope(200, QJsonValue::Null, result);
}

// Pictures are told apart by the colour at their centre.
inline QColor centreOf(const QImage &image)
{
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

inline QColor iconColour(const QPushButton *button)
{
    return centreOf(button->icon().pixmap(button->iconSize()).toImage());
}

inline QColor labelColour(const QLabel *label)
{
    return centreOf(label->pixmap().toImage());
}

// The home tests' world: the test environment, the scripted operator server, a picture
// host, and an empty Documents folder with the cache tables created.
class HomeWorld
{
public:
    HomeWorld();

    // A clean start: empty Documents and Caches, no scripts, application version 1.3.0,
    // and every home path answering an empty success.
    void reset();

    // A new home page as the root of a fresh navigation controller, on screen.
    VQHomePageViewController *showHome();
    // Waits until every request the home page sent has been answered and handled.
    static bool settle(VQHomePageViewController *home, int timeoutMs = 3000);

    static QJsonArray versions(std::initializer_list<std::pair<int, const char *>> entries);
    static QJsonArray versionList(const QList<QPair<int, QString>> &entries);
    // Activities whose banners are the served pictures NAME0.png, NAME1.png, ...
    QJsonArray activities(int n, const QString &name = QStringLiteral("act"));
    static QJsonObject leg(const QString &from, const QString &to, const QJsonValue &date = QStringLiteral("2026-12-01"));
    QJsonObject icon(int type, const QString &picture);
    static QJsonObject page(const QJsonArray &list, int totalRecord = -1);

    // Names of the files in Documents.
    static QStringList documents();
    // Name, size and modification time of every file in Documents.
    static QStringList documentsSnapshot();

    TestEnv env;
    StandInServer server;
    RawHttpServer images;

    static const QString kVersions;   // common/query_bizdatacurversion
    static const QString kActivities; // common/query_activityinfo
    static const QString kLegs;       // ferry/query_ferryproduct_list
    static const QString kIcons;      // common/query_homeicon_list
    static const QString kHomeInfo;   // common/query_homeinfo
};

} // namespace vqtest
