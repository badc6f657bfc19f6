#pragma once

#include "AppScreens.h"
#include "DemoHttpServer.h"
#include "DemoService.h"
#include "ServerEnv.h"
#include "TestEnv.h"
#include "VQScreenRoutes.h"
#include "VQDownloadManager.h"
#include "zrPersonalInfomation.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vqtest {

// For test classes that drive the application's screens on the demo data over loopback HTTP:
// one environment, the demo service and its server for the whole program, every screen
// registered, the API client pointed at the server, and the demo member logged in before each
// test. Derive beside QObject; call these from initTestCase(), init() and cleanupTestCase().
// Only for test programs that link the demo service and the application's screens.
class DemoFixture
{
protected:
    // False when the server does not listen or the demo member cannot log in.
    bool startDemo()
    {
        env = std::make_unique<TestEnv>();
        QAccessible::setActive(true);
        registerAllScreens();
        service = std::make_unique<vqdemo::DemoService>(dir.path());
        http = std::make_unique<vqdemo::DemoHttpServer>(*service);
        const int port = http->start(QStringLiteral("127.0.0.1"), 0);
        if (port <= 0)
            return false;
        useBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
        token = service->call(QStringLiteral("member/login"),
                              {{QStringLiteral("loginId"), QString::fromLatin1(vqdemo::DemoService::demoPhone)},
                               {QStringLiteral("password"), QString::fromLatin1(vqdemo::DemoService::demoPassword)}})
                    .value(QStringLiteral("result")).toObject().value(QStringLiteral("accessToken")).toString();
        return !token.isEmpty();
    }
    // A clean environment with the demo member logged in.
    void resetDemo()
    {
        env->reset();
        logIn(QString::fromLatin1(vqdemo::DemoService::demoPhone), QString::fromLatin1(vqdemo::DemoService::demoPassword));
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken = token;
    }
    // The same, with the window active, as the keyboard and a screen reader need it. False when
    // the window does not become active.
    bool resetDemoWithKeyboard()
    {
        resetDemo();
        env->window()->activateWindow();
        return QTest::qWaitForWindowActive(env->window());
    }
    // Lets the API client's replies come in and the clock run on, a few rounds, as a person
    // waits for a screen to settle.
    void settleDemo(int stepMs = 400)
    {
        VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        for (int round = 0; round < 4; ++round) {
            if (!QTest::qWaitFor([client] { return client->requestsInFlight() == 0; }, 5000))
                qWarning("requests still under way after 5 s");
            env->advance(stepMs);
        }
    }
    // The same at the clock's step a screen opens with, then popped screens and replaced rows
    // deleted.
    void settleScreen()
    {
        settleDemo(openStepMs);
        flushDeletes();
    }
    // A key pressed where the focus is (on the window when nothing has it), then the demo
    // settles, as a person waits for what the key does.
    void pressKey(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *to = QApplication::focusWidget();
        QTest::keyClick(to ? to : env->window(), Qt::Key(k), mods);
        settleDemo();
    }
    // A screen pushed as its opener pushes it, then settled; with a title, as the member centre
    // titles what it opens.
    template<typename T>
    T *openScreen(T *screen, const char *title = nullptr)
    {
        if (title)
            screen->setTitle(QString::fromUtf8(title));
        env->push(screen);
        settleScreen();
        return screen;
    }
    // A screen as its route opens it, with the record its opener hands it, if any.
    platform::ViewController *openNamed(const char *name, const QJsonObject &record = {})
    {
        const QString route = QString::fromUtf8(name);
        return openScreen(record.isEmpty() ? VQScreenRoutes::create(route) : VQScreenRoutes::create(route, record));
    }
    // The first special-price leg, as the leg list shows it.
    QJsonObject firstDemoLeg() const
    {
        return service
            ->call(QStringLiteral("ferry/query_ferryproduct_list"),
                   {{QStringLiteral("accessToken"), token}, {QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}})
            .value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray().first().toObject();
    }
    // Its detail, as the leg list opens it.
    platform::ViewController *openLegDetail() { return openNamed("VQAdjustablePlaneDetailViewController", firstDemoLeg()); }

    void stopDemo()
    {
        env.reset();
        http.reset();
    }

    std::unique_ptr<TestEnv> env;
    QTemporaryDir dir;
    std::unique_ptr<vqdemo::DemoService> service;
    std::unique_ptr<vqdemo::DemoHttpServer> http;
    QString token;
    // The clock's step while a screen opens (a wheel comes to rest in a longer one).
    int openStepMs = 400;
};

} // namespace vqtest
