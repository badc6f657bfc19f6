/*
 * Keeps a registry that maps each consultation type to its header's height and factory functions,
 * in a map built on first use.
 */
#include "VQProductHeaders.h"

#include "Log.h"

#include <QHash>

namespace {
QHash<int, VQProductHeaders::Header> &headers()
{
    static QHash<int, VQProductHeaders::Header> map;
    return map;
}
} // namespace

void VQProductHeaders::registerHeader(int consulationType, Header header)
{
    // Registering the same type again replaces the earlier header.
    headers().insert(consulationType, std::move(header));
}

bool VQProductHeaders::has(int consulationType)
{
    return headers().contains(consulationType);
}

int VQProductHeaders::height(int consulationType, const QJsonObject &record)
{
    const auto it = headers().constFind(consulationType);
    // A missing entry and an empty height function both give 0.
    return it == headers().constEnd() || !it->height ? 0 : it->height(record);
}

QWidget *VQProductHeaders::create(int consulationType, const QJsonObject &record, int height, QWidget *parent)
{
    const auto it = headers().constFind(consulationType);
    if (it == headers().constEnd() || !it->create) {
        // Asking for an unregistered type is logged and returns no card.
        qCInfo(lcUi) << "no product card registered for consultation type" << consulationType;
        return nullptr;
    }
    return it->create(record, height, parent);
}

void VQProductHeaders::clear()
{
    headers().clear();
}
