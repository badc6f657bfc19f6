#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>

namespace platform {

// Process-wide named notifications. An observer is tied to a context object and stops
// hearing anything once that object is gone.
class NotificationCenter final : public QObject
{
    Q_OBJECT
public:
    static NotificationCenter &defaultCenter();

    void post(const QString &name, const QVariantMap &userInfo = {});
    QMetaObject::Connection addObserver(QObject *context, const QString &name,
                                        std::function<void(const QVariantMap &)> handler);

Q_SIGNALS:
    void posted(const QString &name, const QVariantMap &userInfo);

private:
    NotificationCenter() = default;
};

// Names posted by the platform layer.
inline const QString kKeyboardWillShowNotification = QStringLiteral("UIKeyboardWillShowNotification");
inline const QString kKeyboardWillHideNotification = QStringLiteral("UIKeyboardWillHideNotification");
inline const QString kKeyboardHeightKey = QStringLiteral("keyboardHeight");

} // namespace platform
