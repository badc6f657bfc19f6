// The order list's load-more: the cost of appending one page of 20 orders to a section that
// already shows 1,000, against appending the same page to an empty section. The list should
// not rebuild the rows it already shows, so the first should cost at most about twice the
// second. Each run opens the list on the phone window, gives it its first reply, taps
// load-more and times the page's reply until the window has painted.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_orders [--runs N]
#include "Clock.h"
#include "NavigationController.h"
#include "VQMyOrderViewController.h"
#include "VQOrderKinds.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include "BenchKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

QJsonArray page(int first, int count)
{
    QJsonArray a;
    for (int i = 0; i < count; ++i)
        a.append(QJsonObject{{QStringLiteral("id"), first + i},
                             {QStringLiteral("state"), 20},
                             {QStringLiteral("evaluateFlag"), i % 3 == 0 ? 1 : 0},
                             {QStringLiteral("channelOrderCode"), QStringLiteral("SC%1").arg(first + i)},
                             {QStringLiteral("name"), QStringLiteral("游艇出海体验")},
                             {QStringLiteral("qty"), 1}});
    return a;
}

QJsonObject envelope(const QJsonObject &result)
{
    return {{QStringLiteral("resultCode"), 200}, {QStringLiteral("errorMsg"), QJsonValue::Null}, {QStringLiteral("result"), result}};
}

// Milliseconds to take one page of 20 into a mall section already holding `shown` orders.
double appendOnce(int shown)
{
    platform::Window window;
    window.makeKey();
    auto *root = new platform::ViewController;
    auto *nav = new platform::NavigationController(root);
    window.setRootViewController(nav);
    window.show();
    auto *list = new VQMyOrderViewController;
    nav->pushViewController(list, false);
    QCoreApplication::processEvents();

    QJsonObject all;
    for (int kind = 1; kind <= 8; ++kind)
        all.insert(OrderKind::blockKey(kind), QJsonObject{{QStringLiteral("totalRecord"), 0}, {QStringLiteral("list"), QJsonArray()}});
    all.insert(OrderKind::blockKey(OrderKind::Store),
               QJsonObject{{QStringLiteral("totalRecord"), shown + 40}, {QStringLiteral("list"), page(1, shown)}});
    list->selectedAllOrderListDelegate(envelope(all));
    QCoreApplication::processEvents();
    list->didTapMoreButtonWithSection(0);

    const QJsonObject more = envelope(QJsonObject{{QStringLiteral("totalRecord"), shown + 40},
                                                  {QStringLiteral("list"), page(shown + 1, 20)}});
    QElapsedTimer t;
    t.start();
    list->selectedShangChengLiebiaoDelegate(more);
    window.repaint();
    QCoreApplication::processEvents();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (list->tableView->numberOfRows(0) != shown + 20)
        qFatal("the page was not appended");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int runs = 7;
    const QStringList args = app.arguments();
    if (const int i = int(args.indexOf(QStringLiteral("--runs"))); i > 0 && i + 1 < args.size())
        runs = std::max(1, args.at(i + 1).toInt());
    platform::Clock::setInstance(new platform::ManualClock); // no tip or give-up timer fires in between
    zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("bench");

    std::vector<double> empty, full;
    for (int r = 0; r < runs; ++r) {
        empty.push_back(appendOnce(0));
        full.push_back(appendOnce(1000));
    }
    const double e = bench::median(empty), f = bench::median(full);
    QTextStream out(stdout);
    out << "append 20 rows to an empty list:  " << e << " ms (median of " << runs << ")\n"
        << "append 20 rows to 1,000 rows:     " << f << " ms\n"
        << "ratio: " << f / e << " (bar: at most 2)\n";
    return 0;
}
