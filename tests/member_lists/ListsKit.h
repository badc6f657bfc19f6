#pragma once

#include "AppSettings.h"
#include "NavigationController.h"
#include "StandInServer.h"
#include "TableView.h"
#include "TestEnv.h"
#include "VQDownloadManager.h"
#include "zrPersonalInfomation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonObject>

namespace vqtest {

inline void useServer(const StandInServer &server)
{
    AppSettings s = AppSettings::current();
    s.apiBaseURL = server.baseUrl();
    AppSettings::setCurrent(s);
}

inline void logIn()
{
    zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("member-token");
}

// A list page as the server sends it.
inline QJsonObject page(const QJsonArray &list, const QJsonValue &totalRecord = QJsonValue::Null)
{
    QJsonObject r{{QStringLiteral("list"), list}};
    if (!totalRecord.isNull())
        r.insert(QStringLiteral("totalRecord"), totalRecord);
    return r;
}

// Runs pending deletions (popped screens and replaced rows go with deleteLater).
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

inline platform::ViewController *top(TestEnv &env)
{
    return env.nav()->topViewController();
}

inline int rows(const platform::TableView *table)
{
    return table && table->numberOfSections() > 0 ? table->numberOfRows(0) : 0;
}

template<typename T>
T *cell(const platform::TableView *table, int row)
{
    return table ? qobject_cast<T *>(table->cellForRow({0, row})) : nullptr;
}

// The shown widget of that name under root (rows being replaced may still linger hidden).
template<typename T = QWidget>
T *shown(QWidget *root, const QString &name)
{
    if (!root)
        return nullptr;
    for (T *w : root->findChildren<T *>(name)) {
        if (w->isVisibleTo(root))
            return w;
    }
    return nullptr;
}

} // namespace vqtest
