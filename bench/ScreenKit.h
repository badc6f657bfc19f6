#pragma once

// What the screen benchmarks share: the phone window with a navigation controller, the
// stand-in server the screens' requests go to, a raw QNetworkAccessManager POST for the plain
// Qt side, waits that keep the event loop running, and a scroll from top to bottom.
#include "AppSettings.h"
#include "Clock.h"
#include "Images.h"
#include "NavigationController.h"
#include "PhoneStyle.h"
#include "StandInServer.h"
#include "Window.h"
#include "zrAllTools.h"

#include "BenchKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIcon>
#include <QJsonDocument>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace bench {

inline QJsonObject envelope(const QJsonValue &result)
{
    return vqtest::StandInServer::envelope(200, QJsonValue::Null, result);
}

// The stand-in server for the whole program, the API client pointed at it. The clock is the
// manual one: no tip, carousel or give-up timer fires in the middle of a measurement.
inline vqtest::StandInServer &server()
{
    static vqtest::StandInServer *s = [] {
        auto *created = new vqtest::StandInServer;
        AppSettings settings = AppSettings::current();
        settings.apiBaseURL = created->baseUrl();
        AppSettings::setCurrent(settings);
        platform::Clock::setInstance(new platform::ManualClock);
        return created;
    }();
    return *s;
}

// Runs the event loop until done() holds, asleep between events as a plain side's QEventLoop
// is (polling would count busy waiting against the side that polls); false after timeoutMs.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QTimer wake; // bounds each sleep, so the deadline is seen
    wake.start(50);
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline void mustWait(const std::function<bool()> &done, const char *what)
{
    if (!waitUntil(done))
        qFatal("bench: gave up waiting for %s", what);
}

// Where a screen's content shows on the phone window: under the navigation bar, to the bottom.
// A plain side placed here shows as much as the screen it is set against.
inline QRect contentRect()
{
    const int top = platform::NavigationBar::kHeight;
    return {0, top, platform::Window::kWidth, platform::Window::kHeight - top};
}

// The phone window with a navigation controller over an empty root screen, painted, in the
// phone style the application's start puts on.
struct PhoneWindow
{
    bool styled = (platform::installPhoneStyle(), true);
    // Loading displays come down with the answers, as the application's start sets up.
    bool tips = (zrAllTools::installTipPresenter(), true);
    platform::Window window;
    platform::NavigationController *nav;
    PhoneWindow()
    {
        window.makeKey();
        nav = new platform::NavigationController(new platform::ViewController);
        window.setRootViewController(nav);
        window.show();
        window.repaint();
        QCoreApplication::processEvents();
    }
};

// What a plain Qt program does for one server action: POST the JSON body, wait for the
// answer, parse it.
class RawClient
{
public:
    QNetworkReply *send(const QString &path, const QJsonObject &body)
    {
        QNetworkRequest request(QUrl(server().baseUrl() + vqtest::StandInServer::apiPrefix() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
    QJsonObject finish(QNetworkReply *reply)
    {
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }
    QJsonObject post(const QString &path, const QJsonObject &body) { return finish(send(path, body)); }

private:
    QNetworkAccessManager m_network;
};

// Milliseconds to move bar from the top to the bottom a screenful at a time, painting the
// window at each step.
inline double scrollToEnd(QWidget *window, QScrollBar *bar)
{
    QElapsedTimer t;
    t.start();
    bar->setValue(0);
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::processEvents();
        window->repaint();
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// A tap as a person gives it: a press and a release in the middle of the widget, through the
// application's event filters as a real one passes.
inline void tap(QWidget *widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

inline double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The --runs option, else fallback.
inline int runsOption(int fallback)
{
    const QStringList args = QCoreApplication::arguments();
    const qsizetype i = args.indexOf(QStringLiteral("--runs"));
    return i > 0 && i + 1 < args.size() ? std::max(1, args.at(i + 1).toInt()) : fallback;
}

// A picture in a navigation bar as the screens' bar buttons show it: 44 x 44, the picture
// drawn at size in the middle.
inline QLabel *barPicture(QWidget *owner, const QString &name, int size = 44)
{
    auto *item = new QLabel(owner);
    item->setFixedSize(44, 44);
    item->setAlignment(Qt::AlignCenter);
    item->setPixmap(QIcon(platform::imageNamed(name)).pixmap(QSize(size, size)));
    return item;
}

// The screen a plain side puts its widgets on: pushed on the phone window's navigation
// controller as the screen it is set against is, with the same title and back arrow, so that
// both sides' bars look alike and their content sits in the same place.
inline platform::ViewController *pushPlainScreen(PhoneWindow &w, const QString &title = {})
{
    auto *screen = new platform::ViewController;
    screen->setTitle(title);
    screen->navigationItem()->setLeftView(barPicture(screen, QStringLiteral("backs")));
    w.nav->pushViewController(screen, false);
    return screen;
}

} // namespace bench
