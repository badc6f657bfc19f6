// Drives the application as a person would, against the demo server, and saves what the
// window shows: the home page, the login screen and the member centre. Run by
// scripts/screenshots, offscreen; it waits in real time for the demo server's answers.
//
//   vq-screenshots --settings FILE --data-dir DIR --out DIR

#include "AppDelegate.h"
#include "AppSettings.h"
#include "ImageLoader.h"
#include "NavigationController.h"
#include "Paths.h"
#include "SecureStore.h"
#include "VQBaseViewController.h"
#include "VQHomePageViewController.h"
#include "VQLoginViewController.h"
#include "VQPersonalViewController.h"
#include "VQQiDongVideoViewController.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <functional>

namespace {
void settle(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

platform::ViewController *top(platform::Window *window)
{
    auto *nav = qobject_cast<platform::NavigationController *>(window ? window->rootViewController() : nullptr);
    return nav ? nav->topViewController() : nullptr;
}

template<typename Screen>
bool topIs(platform::Window *window)
{
    platform::ViewController *screen = top(window);
    return dynamic_cast<Screen *>(screen) && screen->isVisible();
}

bool save(platform::Window *window, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    const bool ok = window->grab().save(path, "PNG");
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

int fail(const char *what)
{
    std::fprintf(stderr, "vq-screenshots: %s\n", what);
    return 1;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vqapp"));
    QApplication::setApplicationVersion(QStringLiteral(VQ_APP_VERSION));
    QCommandLineParser parser;
    const QCommandLineOption settingsOption(QStringLiteral("settings"), QStringLiteral("settings"), QStringLiteral("FILE"));
    const QCommandLineOption dataOption(QStringLiteral("data-dir"), QStringLiteral("data"), QStringLiteral("DIR"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("output"), QStringLiteral("DIR"));
    parser.addOptions({settingsOption, dataOption, outOption});
    parser.process(app);
    const QString out = parser.value(outOption);
    if (out.isEmpty() || !QDir().mkpath(out))
        return fail("--out DIR is needed");

    platform::Paths::setDataDir(parser.value(dataOption));
    platform::SecureStore::instance().setServiceName({});
    QString error;
    const auto settings = AppSettings::load(parser.value(settingsOption), &error);
    if (!settings)
        return fail(qPrintable(error));
    AppSettings::setCurrent(*settings);
    platform::installImageAllocationLimit();
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"), font.family()});
    QApplication::setFont(font);
    // Straight to the home page: the launch video has nothing to show in a still picture.
    VQQiDongVideoViewController::setVideoPath(QDir(out).filePath(QStringLiteral("no-launch-video")));

    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions({});
    platform::Window *window = delegate.window();
    if (!waitFor([&] { return topIs<VQHomePageViewController>(window); }, 15000))
        return fail("the home page did not come");
    settle(3000); // versions, banners, icons and legs from the demo server
    bool ok = save(window, out, QStringLiteral("home"));

    auto *home = static_cast<VQBaseViewController *>(top(window));
    home->leftButton->click();
    if (!waitFor([&] { return topIs<VQLoginViewController>(window); }, 5000))
        return fail("the login screen did not come");
    settle(800);
    platform::ViewController *login = top(window);
    auto *phone = login->findChild<QLineEdit *>(QStringLiteral("loginNameTextField"));
    auto *password = login->findChild<QLineEdit *>(QStringLiteral("passwordTextField"));
    auto *loginButton = login->findChild<QPushButton *>(QStringLiteral("loginButton"));
    if (!phone || !password || !loginButton)
        return fail("the login form has changed");
    phone->setText(QStringLiteral("13800138000"));
    ok = save(window, out, QStringLiteral("login")) && ok;

    password->setText(QStringLiteral("demo1234"));
    loginButton->click();
    // The home page opens the member centre once its member has logged in.
    if (!waitFor([&] { return topIs<VQPersonalViewController>(window); }, 15000))
        return fail("the demo member was not logged in");
    settle(3000); // the member overview from the demo server, and the login tip fades
    ok = save(window, out, QStringLiteral("member_centre")) && ok;
    return ok ? 0 : 1;
}
