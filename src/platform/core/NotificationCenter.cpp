/*
 * Sends every post through one posted signal. Each observer's connection compares the name and
 * runs its handler only for its own name; the connection ends with its context object.
 * Disconnecting the returned connection stops observing earlier.
 */
#include "NotificationCenter.h"

namespace platform {

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo)
{
    Q_EMIT posted(name, userInfo);
}

QMetaObject::Connection NotificationCenter::addObserver(QObject *context, const QString &name,
                                                        std::function<void(const QVariantMap &)> handler)
{
    return connect(this, &NotificationCenter::posted, context,
                   [name, handler = std::move(handler)](const QString &posted, const QVariantMap &info) {
                       if (posted == name)
                           handler(info);
                   });
}

} // namespace platform
