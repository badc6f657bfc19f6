#pragma once

#include "ServerEnv.h"
#include "TableView.h"
#include "VQDownloadManager.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vqtest {

// A list page as the server sends it.
inline QJsonObject page(const QJsonArray &list, const QJsonValue &totalRecord = QJsonValue::Null)
{
    QJsonObject r{{QStringLiteral("list"), list}};
    if (!totalRecord.isNull())
        r.insert(QStringLiteral("totalRecord"), totalRecord);
    return r;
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
