#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include "Window.h"

// Starts the application: services, the window and its root navigation controller.
class AppDelegate final : public QObject
{
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    void didFinishLaunchingWithOptions(const QVariantMap &launchOptions);
    bool openURL(const QUrl &url);
    platform::Window *window() const { return m_window; }

private:
    QPointer<platform::Window> m_window;
};
