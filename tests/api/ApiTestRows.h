#pragma once

#include "VQDownloadManager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <vector>

namespace vqtest {

// One request as a caller makes it and as the server must see it.
struct ApiRow
{
    enum Body { Object, EmptyObject, None };
    QString name;
    std::function<bool(VQDownloadManager *)> call; // the bool operations return what they return
    QString path;
    bool memberOnly;
    QJsonObject body; // without accessToken
    Body kind = Object;
    bool returnsBool = false;
};

// Every operation at least once, with the variants whose bodies differ in a way that matters.
const std::vector<ApiRow> &apiRows();

// Runs the event loop until done() or 3 s have passed; returns done(). Unlike QTRY_* it
// returns as soon as the reply is in, which keeps loops of hundreds of requests fast.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 3000);

// Lets the event loop run for ms of real time, for checks that something did not happen.
void pump(int ms);

// True when value holds a JSON null at any depth.
bool containsNull(const QJsonValue &value);

} // namespace vqtest
