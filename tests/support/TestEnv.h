#pragma once

#include "AlertView.h"
#include "Clock.h"
#include "NavigationController.h"
#include "ProgressHUD.h"
#include "Window.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace vqtest {

// One test program's world: a fresh data folder, user defaults and secure store bound
// to it, the manual clock, recording stand-ins, and a phone window with a navigation
// controller holding a plain root screen. reset() gives each test function a clean start.
class TestEnv
{
public:
    TestEnv();
    ~TestEnv();

    // Clears the session, user defaults, secure-store items, stand-in records and the
    // window's overlays, and puts a fresh root screen in a fresh navigation controller.
    void reset();

    platform::ManualClock &clock() { return *m_clock; }
    // Advances the platform clock and lets queued events run.
    void advance(int ms);

    platform::Window *window() const { return m_window.get(); }
    platform::NavigationController *nav() const;
    platform::ViewController *root() const;
    // Pushes a screen on the navigation controller and lets it appear.
    void push(platform::ViewController *screen);
    // Puts the screen at the root of a fresh navigation controller, as the application's
    // first screen would be, and lets it appear.
    void setRoot(platform::ViewController *screen);

    // The text of the tip/progress overlay while it is shown, else the empty text.
    QString tipText() const;
    bool overlayVisible() const;
    platform::AlertView *alert() const { return platform::AlertView::current(); }
    platform::ActionSheet *actionSheet() const { return platform::ActionSheet::current(); }

    QString dataDir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    platform::ManualClock *m_clock; // owned by the clock slot
    std::unique_ptr<platform::Window> m_window;
};

// Finds a widget by object name under root (the window by default); nullptr if none.
template<typename T = QWidget>
T *find(QWidget *root, const QString &name)
{
    return root ? root->findChild<T *>(name) : nullptr;
}

inline platform::ViewController *top(const TestEnv &env)
{
    return env.nav()->topViewController();
}

// Runs pending deletions (popped screens and replaced rows go with deleteLater).
void flushDeletes();

// A logged-in member, remembered as a login would leave it.
void logIn(const QString &phone = QStringLiteral("13800138000"), const QString &password = QStringLiteral("secret1"));

// Pictures for pickers and picture servers: one colour, encoded in a given format.
QImage solidImage(const QSize &size, const QColor &color);
QByteArray imageBytes(const QImage &image, const char *format, int quality = -1);
inline QByteArray png(const QColor &color, int width = 8, int height = 8)
{
    return imageBytes(solidImage(QSize(width, height), color), "PNG");
}

// A tap: press and release in the middle of the widget.
void tap(QWidget *widget);
// Types text into a line edit or text edit that has focus, replacing what is there.
void typeInto(QWidget *input, const QString &text);
// What a person does: taps the field and types, without clearing what it shows (a hint
// kept as the field's own text, say).
void tapAndType(QWidget *input, const QString &text);

} // namespace vqtest
