// The order screens as a person sees them, on the demo data and empty: nothing cut off or
// past the window's sides, texts that fit their labels. With VQ_SHOTS_DIR set, each screen
// is also saved there as a PNG to look at.
#include "OrdersKit.h"

#include "DemoHttpServer.h"
#include "DemoService.h"
#include "VQBaojiOrderDetailViewController.h"
#include "VQEvaluateViewController.h"
#include "VQOrderDetailViewController.h"
#include "VQMyOrderViewController.h"
#include "VQOrderScreens.h"
#include "VQSelectCouponViewController.h"
#include "Window.h"
#include "zrPersonalInfomation.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace vqtest;

namespace {
// Turns a UTF-8 literal into a QString; used for the Chinese texts and JSON keys throughout.
QString s(const char *t) { return QString::fromUtf8(t); }

// Leaf widgets whose horizontal extent leaves what their ancestors show, and single-line
// labels whose text is wider than the label.
QStringList cutOff(QWidget *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Skips hidden widgets and any with direct child widgets, so only leaves are measured.
        if (!w->isVisibleTo(window) || !w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            continue;
        // The widget's rectangle in window coordinates.
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        // The span [left, right) starts as the window's width and narrows to each ancestor's span
        // on the way up.
        int left = 0, right = window->width();
        bool sideways = false; // inside a strip that scrolls sideways, as the after-order panel's
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            // A scroll area whose content is wider than its viewport sets sideways, and such
            // widgets are then only checked for text fit.
            if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget()
                                                             && area->widget()->width() > area->viewport()->width())
                sideways = true;
            const QRect pr(p->mapTo(window, QPoint(0, 0)), p->size());
            left = qMax(left, pr.left());
            // QRect::right() is inclusive, hence the + 1: x 10 with width 100 gives right() 109
            // and a bound of 110.
            right = qMin(right, pr.right() + 1);
        }
        // Widgets 1 px wide or less are ignored.
        if (!sideways && w->width() > 1 && (r.left() < left || r.right() + 1 > right))
            out << QStringLiteral("%1 (%2) at %3..%4 outside %5..%6")
                       .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                       .arg(r.left()).arg(r.right() + 1).arg(left).arg(right);
        // Word-wrapped or empty labels are not checked, and one extra pixel of text width is
        // allowed.
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap() && !l->text().isEmpty()
                                                  && l->fontMetrics().horizontalAdvance(l->text()) > l->width() + 1)
            out << QStringLiteral("%1 text does not fit: %2").arg(l->objectName(), l->text());
    }
    return out;
}
} // namespace

// Checks the order screens against the demo service, served over HTTP on a loopback port, for two
// members. full is the demo member, and empty is one registered in initTestCase with no orders.
// env, service and the server live for the whole class, while init() resets the screens. look()
// runs cutOff on the window after each step.
class TestOrderLooks : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // The demo service keeps its data in this directory, which goes when the test object does.
    QTemporaryDir dir;
    std::unique_ptr<vqdemo::DemoService> service;
    std::unique_ptr<vqdemo::DemoHttpServer> http;
    QString full, empty; // tokens of the demo member and of a member without orders

    // Calls the service directly rather than over HTTP. An empty string means no token, which
    // initTestCase checks.
    QString login(const QString &phone, const QString &password)
    {
        return service->call(s("member/login"), {{s("loginId"), phone}, {s("password"), password}})
            .value(s("result")).toObject().value(s("accessToken")).toString();
    }

    // Calls logIn() first, then replaces the token so the screens' requests act for that member.
    void as(const QString &token)
    {
        logIn();
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken = token;
    }

    void look(const QString &name)
    {
        // Moves the environment's clock 400 ms on and lets events run for 50 ms before measuring.
        env->advance(400);
        QTest::qWait(50);
        const QStringList problems = cutOff(env->window());
        // Reports all of the screen's problems together, prefixed with its name.
        QVERIFY2(problems.isEmpty(), qPrintable(name + QStringLiteral(": ") + problems.join(QStringLiteral("; "))));
        const QString shots = qEnvironmentVariable("VQ_SHOTS_DIR");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            env->window()->grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
        }
    }

    // Returns the id of the first of the demo member's first 50 charters in the given state, or 0
    // when none is.
    qint64 charterIn(int state)
    {
        const QJsonObject r = service->call(s("member/query_charterorder_list"),
                                            {{s("accessToken"), full}, {s("page"), 1}, {s("pageSize"), 50}});
        for (const QJsonValue &v : r.value(s("result")).toObject().value(s("list")).toArray()) {
            if (v.toObject().value(s("state")).toInt() == state)
                return v.toObject().value(s("id")).toInteger();
        }
        return 0;
    }

    VQBaojiOrderDetailViewController *charter(qint64 id, bool afterOrder)
    {
        VQOrderDetailRequest r;
        // Kind 1 is charter; showBottomView asks for the after-order panel.
        r.orderKind = 1;
        r.orderID = id;
        r.showBottomView = afterOrder;
        r.title = s("包机订单详情");
        // The cast gives null if the route returns another screen type.
        auto *d = qobject_cast<VQBaojiOrderDetailViewController *>(VQScreenRoutes::createOrderDetail(r));
        env->push(d);
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        env = std::make_unique<TestEnv>();
        registerOrderScreens();
        service = std::make_unique<vqdemo::DemoService>(dir.path());
        http = std::make_unique<vqdemo::DemoHttpServer>(*service);
        // Port 0 lets the server pick a free port, which start returns; the screens are then
        // pointed at it.
        const int port = http->start(s("127.0.0.1"), 0);
        QVERIFY(port > 0);
        useBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
        full = login(s(vqdemo::DemoService::demoPhone), s(vqdemo::DemoService::demoPassword));
        QVERIFY(!full.isEmpty());
        // Registers a second member with the demo service's fixed SMS code, giving an account with
        // no orders.
        const QString phone = s("13912345678");
        service->call(s("member/send_validatecode"), {{s("cellPhone"), phone}});
        service->call(s("member/register"), {{s("cellPhone"), phone}, {s("password"), s("secret88")},
                                            {s("validateCode"), s(vqdemo::DemoService::smsCode)}});
        empty = login(phone, s("secret88"));
        QVERIFY(!empty.isEmpty());
    }
    void cleanupTestCase()
    {
        // The screens go before the HTTP server.
        env.reset();
        http.reset();
    }
    void init()
    {
        env->reset();
        env->setRoot(new OrdersHome);
        // Set before each test, so every screen lays out against the same value.
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }

    void orderList()
    {
        as(full);
        auto *l = new VQMyOrderViewController;
        l->setTitle(s("我的订单"));
        env->push(l);
        QTRY_VERIFY_WITH_TIMEOUT(l->tableView->isVisible(), 5000);
        // The demo member has orders of eight kinds, one section each.
        QCOMPARE(l->dataArray.size(), 8);
        look(s("order_list_full"));
        // Row 19 is the last of the hour-card section's first page of 20.
        l->tableView->scrollToRow({l->sectionOf(OrderKind::HourCard), 19});
        look(s("order_list_paging"));
    }

    void orderListEmpty()
    {
        as(empty);
        auto *l = new VQMyOrderViewController;
        l->setTitle(s("我的订单"));
        env->push(l);
        QTRY_VERIFY_WITH_TIMEOUT(l->noDataImageView->isVisible(), 5000);
        look(s("order_list_empty"));
    }

    void charterDetail()
    {
        as(full);
        // Shows a charter in state 13 without the after-order panel, then its first leg opened.
        // Next come the coupon chooser with its first coupon picked, and the detail again after
        // confirming.
        auto *d = charter(charterIn(13), false);
        QTRY_VERIFY_WITH_TIMEOUT(d->superScrollView->isVisible(), 5000);
        look(s("charter_detail_confirmable"));
        auto *cell = qobject_cast<VQBaojiOrderLegViewCell *>(d->tableView->cellForRow({0, 0}));
        tap(cell->detailButton);
        look(s("charter_detail_leg_open"));
        QTest::mouseClick(d->couponView, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQSelectCouponViewController *>(top(*env)), 5000);
        auto *chooser = qobject_cast<VQSelectCouponViewController *>(top(*env));
        tap(qobject_cast<VQSelectCouponCell *>(chooser->tableView->cellForRow({0, 0}))->cellButton);
        look(s("coupon_chooser"));
        tap(chooser->enterButton);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(d), 5000);
        look(s("charter_detail_coupon"));
    }

    void charterDetailStates()
    {
        as(full);
        auto *d = charter(charterIn(20), false);
        QTRY_VERIFY_WITH_TIMEOUT(d->superScrollView->isVisible(), 5000);
        look(s("charter_detail_concluded"));
        d = charter(charterIn(10), true);
        // Waits until the after-order panel exists.
        QTRY_VERIFY_WITH_TIMEOUT(d->bottomView, 5000);
        look(s("charter_detail_after_order"));
    }

    // After an order, each kind's detail ends its page above the panel: scrolled to the end, no
    // text of the page lies under the panel, however long the page.
    void afterOrderPanelCoversNoText_data()
    {
        QTest::addColumn<int>("kind");
        // Six kinds, each test row named by the kind's section name.
        for (int kind : {OrderKind::Charter, OrderKind::Ferry, OrderKind::Manage, OrderKind::HourCard,
                         OrderKind::AircraftDeal, OrderKind::TimeShare})
            QTest::newRow(qPrintable(OrderKind::sectionName(kind))) << kind;
    }
    void afterOrderPanelCoversNoText()
    {
        QFETCH(int, kind);
        as(full);
        // The first order of the kind from the all-orders call; its id and data seed the detail
        // request.
        const QJsonObject first = service->call(s("member/query_order_list"), {{s("accessToken"), full}})
                                      .value(s("result")).toObject().value(OrderKind::blockKey(kind)).toObject()
                                      .value(s("list")).toArray().first().toObject();
        VQOrderDetailRequest r = VQOrderDetailRequest::afterOrder(kind, first.value(s("id")), nullptr);
        r.dataDictionary = first;
        r.consulationType = OrderKind::consultationType(kind);
        auto *d = qobject_cast<VQOrderDetailViewController *>(VQScreenRoutes::createOrderDetail(r));
        QVERIFY(d);
        env->push(d);
        QTRY_VERIFY_WITH_TIMEOUT(d->bottomView, 5000);
        QScrollArea *page = d->superScrollView;
        QVERIFY(page->isVisible());
        // Scrolled to the end, where the page's last texts sit nearest the panel.
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        look(s("after_order_") + QString::number(kind));
        const QRect panel(d->bottomView->mapTo(env->window(), QPoint(0, 0)), d->bottomView->size());
        for (QLabel *l : page->widget()->findChildren<QLabel *>()) {
            if (!l->isVisibleTo(page->widget()) || l->text().isEmpty())
                continue;
            // Only the part of each label inside the viewport counts; text scrolled out of view
            // may lie under the panel.
            const QRect shown = QRect(l->mapTo(env->window(), QPoint(0, 0)), l->size())
                                    .intersected(QRect(page->viewport()->mapTo(env->window(), QPoint(0, 0)),
                                                       page->viewport()->size()));
            QVERIFY2(!shown.intersects(panel), qPrintable(l->objectName() + s(" under the panel: ") + l->text()));
        }
        // The scroll area's bottom edge must reach no lower than the panel's top.
        QVERIFY(page->mapTo(env->window(), QPoint(0, page->height())).y() <= panel.top());
    }

    // No member or service data is needed for the empty chooser.
    void couponChooserEmpty()
    {
        auto *c = new VQSelectCouponViewController;
        c->setTitle(s("选择优惠券"));
        env->push(c);
        look(s("coupon_chooser_empty"));
    }

    void evaluation()
    {
        as(full);
        env->push(new VQBaseViewController);
        // Write mode (true) for a charter in state 20.
        zrAllTools::pushToEvaluateViewControllerWithViewController(top(*env), 1, QJsonValue(charterIn(20)), true);
        auto *e = qobject_cast<VQEvaluateViewController *>(top(*env));
        QTRY_VERIFY_WITH_TIMEOUT(e->commitButton->isVisible(), 5000);
        look(s("evaluation_write"));

        qint64 evaluated = 0;
        const QJsonObject r = service->call(s("member/query_charterorder_list"),
                                            {{s("accessToken"), full}, {s("page"), 1}, {s("pageSize"), 50}});
        for (const QJsonValue &v : r.value(s("result")).toObject().value(s("list")).toArray()) {
            // The last charter with evaluateFlag 2 wins, and evaluated stays 0 if there is none.
            // It is then opened in read mode.
            if (v.toObject().value(s("evaluateFlag")).toInt() == 2)
                evaluated = v.toObject().value(s("id")).toInteger();
        }
        zrAllTools::pushToEvaluateViewControllerWithViewController(top(*env), 1, QJsonValue(evaluated), false);
        e = qobject_cast<VQEvaluateViewController *>(top(*env));
        QTRY_VERIFY_WITH_TIMEOUT(e->tableView->isVisible(), 5000);
        look(s("evaluation_read"));
    }
};

QTEST_MAIN(TestOrderLooks)
#include "tst_orderlooks.moc"
