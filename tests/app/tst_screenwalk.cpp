// Every screen the application registers, opened on the demo data over loopback HTTP and left
// again with its back button: each screen left is gone afterwards (no timer, carousel,
// delegate or panel keeps it alive) and the clock running on does not reach it. A second walk
// leaves each screen while its first requests still wait: no loading display stays behind.
// A third walk reads each screen as assistive technology does: every visible button has a name
// and every text the screen draws is in an accessible name or value.
// The walks read the names from VQScreenRoutes, so a screen registered later walks along by itself.
#include "AppScreens.h"
#include "DemoHttpServer.h"
#include "DemoService.h"
#include "TestEnv.h"
#include "ServerEnv.h"
#include "VQBaseViewController.h"
#include "VQDownloadManager.h"
#include "VQOrderKinds.h"
#include "VQScreenRoutes.h"
#include "VQNewAddressController.h"
#include "VQThreeTierCitiesView.h"
#include "NavigationController.h"
#include "ProgressHUD.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QPaintEngine>
#include <QJsonArray>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpServer>
#include "DemoCatalog.h"

#include <QTemporaryDir>
#include <climits>
#include <QTest>

using namespace vqtest;

namespace {
QString s(const char *t) { return QString::fromUtf8(t); }

// A page that keeps the texts painted on it: a widget rendered here, without its children,
// gives the texts it draws itself. Drawing kept as a picture is drawn anew for a target that
// is not a bitmap, so cells that keep their drawing show their texts here too.
class TextRecorder final : public QPaintDevice
{
    class Engine final : public QPaintEngine
    {
    public:
        QStringList *texts;
        int drawings = 0; // anything drawn at all
        explicit Engine(QStringList *into)
            : QPaintEngine(AllFeatures)
            , texts(into)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++drawings; }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++drawings; }
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override { ++drawings; }
        void drawPath(const QPainterPath &) override { ++drawings; }
        void drawTextItem(const QPointF &, const QTextItem &item) override
        {
            ++drawings;
            texts->append(item.text());
        }
        Type type() const override { return User; }
    };

public:
    QStringList texts;
    QPaintEngine *paintEngine() const override { return &m_engine; }
    bool drewAnything() const { return m_engine.drawings > 0; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 96; // dots per inch
        }
    }

private:
    mutable Engine m_engine{&texts};
};

// A drawn text as a person reads it: without the marks that only steer the layout, without
// the ellipsis of a cut text; empty when it has no letter or digit (a mark like "›").
QString readable(QString text)
{
    text.remove(QChar(0x2060)).remove(QChar(0x200B));
    text = text.trimmed();
    while (text.endsWith(QChar(0x2026)))
        text.chop(1);
    text = text.trimmed();
    for (const QChar c : std::as_const(text)) {
        if (c.isLetterOrNumber())
            return text;
    }
    return {};
}

QString describe(const QWidget *w)
{
    QStringList path;
    for (const QWidget *at = w; at && !at->isWindow(); at = at->parentWidget()) {
        QString step = QString::fromLatin1(at->metaObject()->className());
        if (!at->objectName().isEmpty())
            step += QLatin1Char('#') + at->objectName();
        path.prepend(step);
        if (qobject_cast<const platform::ViewController *>(at))
            break;
    }
    return path.join(QStringLiteral(" > "));
}

// What assistive technology reads of a window: for each object in its accessible tree, the
// names and values of its interface and of the object-less ones under it (a list's rows).
struct AccessibleReading
{
    QHash<const QObject *, QStringList> texts;
    QList<QAccessibleInterface *> buttons; // the visible ones

    explicit AccessibleReading(QWidget *window)
    {
        QSet<QAccessibleInterface *> seen;
        walk(QAccessible::queryAccessibleInterface(window), window, seen);
    }

    void walk(QAccessibleInterface *iface, const QObject *owner, QSet<QAccessibleInterface *> &seen)
    {
        if (!iface || !iface->isValid() || seen.contains(iface))
            return;
        seen.insert(iface);
        if (iface->object())
            owner = iface->object();
        QStringList &into = texts[owner];
        // A field's hint (its placeholder) is its description.
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
            if (const QString text = iface->text(t); !text.isEmpty())
                into.append(text);
        }
        const auto *widget = qobject_cast<const QWidget *>(iface->object());
        if (widget && widget->isVisible() && !iface->state().invisible
            && (iface->role() == QAccessible::Button || qobject_cast<const QAbstractButton *>(widget)))
            buttons.append(iface);
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), owner, seen);
    }

    // Whether a text a widget draws is read out: by the widget, the rows under it, or a
    // widget it lies in (a cell whose name holds the texts of its parts).
    bool reads(const QWidget *w, const QString &text) const
    {
        for (const QObject *at = w; at; at = at->parent()) {
            for (const QString &name : texts.value(at)) {
                if (name.contains(text))
                    return true;
            }
        }
        return false;
    }
};

// One screen to open: how to make it, and its name in failures and grabs.
struct Stop
{
    QString name;
    std::function<platform::ViewController *()> make;
};
} // namespace

class TestScreenWalk : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    QTemporaryDir dir;
    std::unique_ptr<vqdemo::DemoService> service;
    std::unique_ptr<vqdemo::DemoHttpServer> http;
    QString token;
    QString demoUrl;

    QJsonObject demo(const QString &action, QJsonObject body = {})
    {
        body.insert(s("accessToken"), token);
        return service->call(action, body).value(s("result")).toObject();
    }

    // The record a record screen opens with, from the demo data.
    QJsonObject sampleRecord(const QString &name)
    {
        if (name == s("VQAdjustablePlaneDetailViewController"))
            return demo(s("ferry/query_ferryproduct_list"), {{s("page"), 1}, {s("pageSize"), 20}})
                .value(s("list")).toArray().first().toObject();
        if (name == s("VQMallConfirmDistributionController") || name == s("VQTavonConfirmControlle")) {
            QJsonObject product = vqdemo::mallProductForVariant(611);
            product.insert(s("type"), 1); // the first variant chosen
            return product;
        }
        return {};
    }

    // An order detail for the demo member's first order of the kind, from the order list or
    // right after ordering.
    Stop orderStop(int kind, bool afterOrder)
    {
        const QJsonObject first = demo(s("member/query_order_list"))
                                      .value(OrderKind::blockKey(kind)).toObject()
                                      .value(s("list")).toArray().first().toObject();
        VQOrderDetailRequest r;
        r.orderKind = kind;
        r.orderID = first.value(s("id")).toInteger();
        r.dataDictionary = first;
        r.state = first.value(s("state")).toInt();
        r.showBottomView = afterOrder;
        r.title = OrderKind::detailTitle(kind);
        r.consulationType = OrderKind::consultationType(kind);
        return {QStringLiteral("order%1%2").arg(kind).arg(afterOrder ? s("-afterOrder") : QString()),
                [r] { return VQScreenRoutes::createOrderDetail(r); }};
    }

    QList<Stop> stops()
    {
        QList<Stop> out;
        for (const QString &name : VQScreenRoutes::screenNames())
            out.append({name, [name] { return VQScreenRoutes::create(name); }});
        for (const QString &name : VQScreenRoutes::recordScreenNames()) {
            const QJsonObject record = sampleRecord(name);
            out.append({name, [name, record] { return record.isEmpty() ? nullptr : VQScreenRoutes::create(name, record); }});
        }
        for (int kind : VQScreenRoutes::orderDetailKinds()) {
            out.append(orderStop(kind, false));
            out.append(orderStop(kind, true));
        }
        return out;
    }

    // Lets the screen's requests, and the requests their replies start, come back; then the
    // clock runs past tips and animations.
    void settle()
    {
        VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        for (int round = 0; round < 4; ++round) {
            if (!QTest::qWaitFor([client] { return client->requestsInFlight() == 0; }, 5000))
                qWarning("requests still under way after 5 s");
            env->advance(400);
        }
    }

    // A fresh window with the demo member logged in.
    void startAsMember()
    {
        env->reset();
        logIn(s(vqdemo::DemoService::demoPhone), s(vqdemo::DemoService::demoPassword));
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken = token;
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }

    // Back the way a person goes: whatever the screen opened first, then its back button.
    void leave(platform::ViewController *screen)
    {
        while (env->nav()->topViewController() != screen && env->nav()->viewControllers().size() > 2)
            env->nav()->popViewController(false);
        if (auto *base = qobject_cast<VQBaseViewController *>(screen); base && base->leftButton
                                                                    && base->leftButton->isVisible())
            tap(base->leftButton);
        else
            env->nav()->popViewController(true);
        // Screens that ask before letting go (payment, checkout): the member says leave.
        if (platform::AlertView *alert = env->alert())
            alert->tapButton(1);
    }

    // Every visible button has a name; every text a visible widget draws is read out.
    QStringList unreadable(QWidget *window)
    {
        QStringList faults;
        const AccessibleReading reading(window);
        for (QAccessibleInterface *button : reading.buttons) {
            auto *widget = static_cast<QWidget *>(button->object());
            if (!button->text(QAccessible::Name).trimmed().isEmpty())
                continue;
            // A bar button a screen leaves empty draws nothing, with all it holds: nothing to see.
            TextRecorder drawn;
            widget->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            if (drawn.drewAnything())
                faults.append(s("button without a name: ") + describe(widget));
        }
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (!w->isVisible() || w->visibleRegion().isEmpty())
                continue;
            TextRecorder drawn;
            w->render(&drawn, QPoint(), QRegion(), {});
            for (const QString &text : std::as_const(drawn.texts)) {
                if (const QString shown = readable(text); !shown.isEmpty() && !reading.reads(w, shown))
                    faults.append(QStringLiteral("\"%1\" drawn but not read out: %2").arg(shown, describe(w)));
            }
        }
        faults.removeDuplicates();
        return faults;
    }

    bool loadingShown() const
    {
        platform::ProgressHUD *hud = zrAllTools::overlay();
        return hud && hud->isVisible() && hud->mode() == platform::ProgressHUD::SpinnerAndLabel;
    }

private Q_SLOTS:
    void initTestCase()
    {
        env = std::make_unique<TestEnv>();
        QAccessible::setActive(true);
        registerAllScreens();
        QCoreApplication::setApplicationVersion(s("1.3.0"));
        service = std::make_unique<vqdemo::DemoService>(dir.path());
        http = std::make_unique<vqdemo::DemoHttpServer>(*service);
        const int port = http->start(s("127.0.0.1"), 0);
        QVERIFY(port > 0);
        demoUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        useBaseUrl(demoUrl);
        token = service->call(s("member/login"), {{s("loginId"), s(vqdemo::DemoService::demoPhone)},
                                                  {s("password"), s(vqdemo::DemoService::demoPassword)}})
                    .value(s("result")).toObject().value(s("accessToken")).toString();
        QVERIFY(!token.isEmpty());
    }
    void cleanupTestCase()
    {
        env.reset();
        http.reset();
    }

    void everyScreenIsGoneOnceLeft_data()
    {
        QTest::addColumn<int>("index");
        const QList<Stop> all = stops();
        QVERIFY(!all.isEmpty());
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].name)) << i;
    }
    void everyScreenIsGoneOnceLeft()
    {
        QFETCH(int, index);
        startAsMember();
        const Stop stop = stops().at(index);

        QPointer<platform::ViewController> screen = stop.make();
        QVERIFY2(screen, "no screen made: give a record screen its sample record in sampleRecord()");
        env->push(screen);
        settle();
        if (const QString shots = qEnvironmentVariable("VQ_SHOTS_DIR"); !shots.isEmpty()) {
            QDir().mkpath(shots);
            env->window()->grab().save(QDir(shots).filePath(stop.name + s(".png")));
        }
        QVERIFY(screen);

        leave(screen);
        env->advance(1000);
        flushDeletes();
        QCOMPARE(env->nav()->viewControllers().size(), 1);
        QVERIFY2(screen.isNull(), "the screen outlived its pop");

        // Carousels tick every 10 s and requests time out after 15 s: nothing may reach it.
        env->advance(16000);
        flushDeletes();
        QVERIFY(screen.isNull());
    }

    // Read through Qt's accessibility interfaces, each screen gives what it shows: a screen
    // reader finds every button by what it does and every text a person sees. The address
    // form is read once more with its region columns open and a province chosen.
    void everyScreenReadsOutWhatItShows_data()
    {
        everyScreenIsGoneOnceLeft_data();
        QTest::newRow("regionColumns") << -1;
    }
    void everyScreenReadsOutWhatItShows()
    {
        QFETCH(int, index);
        startAsMember();
        const Stop stop = index >= 0 ? stops().at(index)
                                     : Stop{s("regionColumns"), [] { return new VQNewAddressController; }};
        QPointer<platform::ViewController> screen = stop.make();
        QVERIFY(screen);
        env->push(screen);
        settle();
        QVERIFY(screen);
        if (index < 0) {
            tap(screen->findChild<QWidget *>(s("cityButton")));
            settle();
            auto *provinces = screen->findChild<VQThreeTierCitiesView *>(s("regionColumn1"));
            QVERIFY(provinces && provinces->tableView->numberOfRows(0) > 0);
            tap(provinces->tableView->rowWidget({0, 0}));
            settle();
            QVERIFY(screen->findChild<VQThreeTierCitiesView *>(s("regionColumn2")));
            QAccessibleInterface *chosen = QAccessible::queryAccessibleInterface(provinces->tableView->cellForRow({0, 0}));
            QVERIFY(chosen->state().selected);
            QVERIFY(!QAccessible::queryAccessibleInterface(provinces->tableView->cellForRow({0, 1}))->state().selected);
        }
        const QStringList faults = unreadable(env->window());
        QVERIFY2(faults.isEmpty(), qPrintable(stop.name + s(":\n  ") + faults.mid(0, 15).join(s("\n  "))));
        leave(screen);
        flushDeletes();
    }

    // Left while its first answers are still under way (the server takes every request and
    // never answers): the screen's loading display goes with it and does not stay over the
    // screen below, neither then nor when the requests time out.
    void everyScreenLeftWhileWaitingTakesItsLoadingAlong_data() { everyScreenIsGoneOnceLeft_data(); }
    void everyScreenLeftWhileWaitingTakesItsLoadingAlong()
    {
        QFETCH(int, index);
        startAsMember();
        const Stop stop = stops().at(index);
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        useBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
        const auto demoAgain = qScopeGuard([this] { useBaseUrl(demoUrl); });

        QPointer<platform::ViewController> screen = stop.make();
        QVERIFY(screen);
        env->push(screen);
        env->advance(400);
        leave(screen);
        flushDeletes();
        QVERIFY(screen.isNull());
        QVERIFY(!loadingShown());

        VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        env->advance(16000);
        QTRY_COMPARE_WITH_TIMEOUT(client->requestsInFlight(), 0, 5000);
        env->advance(1000);
        QVERIFY(!loadingShown());
    }
};

QTEST_MAIN(TestScreenWalk)
#include "tst_screenwalk.moc"
