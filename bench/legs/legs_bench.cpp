// Scrolling the special-price leg list of N legs from top to bottom, against a plain table of
// N standard rows of the same height: building the rows (the reply's handling) and scrolling in
// steps of one screen, each step painted. Median of the runs for each; the list should cost at
// most twice the plain table.
// Run by hand (offscreen is fine): vq_bench_legs [--legs N] [--runs N]
#include "Clock.h"
#include "TableView.h"
#include "VQAdjustablePlaneCell.h"
#include "VQAdjustablePlaneViewController.h"
#include "Window.h"

#include "BenchKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QScrollBar>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

QJsonObject leg(int i)
{
    return {{QStringLiteral("id"), i},
            {QStringLiteral("takeOffCity"), QStringLiteral("北京")},
            {QStringLiteral("destCity"), QStringLiteral("三亚")},
            {QStringLiteral("takeOffApt"), QStringLiteral("首都国际机场")},
            {QStringLiteral("destApt"), QStringLiteral("凤凰国际机场")},
            {QStringLiteral("takeOffCountry"), QStringLiteral("中国")},
            {QStringLiteral("destCountry"), QStringLiteral("中国")},
            {QStringLiteral("std"), QStringLiteral("2026-12-20")},
            {QStringLiteral("stdTime"), QStringLiteral("09:30")},
            {QStringLiteral("staTime"), QStringLiteral("13:20")},
            {QStringLiteral("flightDuration"), QStringLiteral("3小时50分")},
            {QStringLiteral("planeMdl"), QStringLiteral("湾流G450")},
            {QStringLiteral("threeClusterDesc"), QStringLiteral("空机调机回程，可售整机或散座，含机上餐食与酒水。")},
            {QStringLiteral("charterPrice"), QStringLiteral("180,000")},
            {QStringLiteral("basicPrice"), QStringLiteral("15,000")},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("¥")},
            {QStringLiteral("soldSeatCount"), i % 13},
            {QStringLiteral("totalSeatCount"), 12},
            {QStringLiteral("remainSeatCount"), 12 - i % 13},
            {QStringLiteral("imgList"), QJsonArray{}}};
}

class PlainSource final : public platform::TableViewSource
{
public:
    int rows = 0;
    int numberOfRows(platform::TableView *, int) override { return rows; }
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return VQAdjustablePlaneCell::kRowHeight; }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override
    {
        auto *cell = new platform::TableViewCell(platform::TableViewCell::Subtitle);
        cell->textLabel()->setText(QStringLiteral("北京 - 三亚 %1").arg(ip.row));
        cell->detailTextLabel()->setText(QStringLiteral("2026-12-20 09:30"));
        return cell;
    }
};

// Scrolls from top to bottom one screen at a time, painting each step; milliseconds.
double scrollThrough(platform::TableView *table)
{
    QElapsedTimer t;
    t.start();
    QScrollBar *bar = table->verticalScrollBar();
    for (int y = 0; y <= bar->maximum(); y += table->viewport()->height()) {
        bar->setValue(y);
        table->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    bar->setValue(bar->maximum());
    table->viewport()->repaint();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int legs = 1000;
    int runs = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--legs"))
            legs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
    }
    platform::Clock::setInstance(new platform::ManualClock);

    QJsonArray list;
    for (int i = 0; i < legs; ++i)
        list.append(leg(i));
    const QJsonObject reply{{QStringLiteral("resultCode"), 200},
                            {QStringLiteral("result"), QJsonObject{{QStringLiteral("list"), list}}}};

    std::vector<double> listBuild, listScroll, plainBuild, plainScroll;
    for (int r = 0; r < runs; ++r) {
        {
            platform::Window window;
            window.resize(platform::Window::kWidth, platform::Window::kHeight);
            auto *screen = new VQAdjustablePlaneViewController;
            screen->resize(platform::Window::kWidth, platform::Window::kHeight - 64);
            window.setRootViewController(screen);
            window.show();
            screen->loadViewIfNeeded();
            QElapsedTimer t;
            t.start();
            screen->selectedDiaojiProductListDelegate(reply);
            QCoreApplication::processEvents();
            listBuild.push_back(double(t.nsecsElapsed()) / 1e6);
            listScroll.push_back(scrollThrough(screen->tableView));
        }
        {
            platform::Window window;
            window.resize(platform::Window::kWidth, platform::Window::kHeight);
            auto *holder = new platform::ViewController;
            window.setRootViewController(holder);
            window.show();
            PlainSource source;
            source.rows = legs;
            auto *table = new platform::TableView(platform::TableView::Plain, holder);
            table->setGeometry(0, 0, platform::Window::kWidth, platform::Window::kHeight - 64);
            table->setSource(&source);
            table->show();
            QElapsedTimer t;
            t.start();
            table->reloadData();
            QCoreApplication::processEvents();
            plainBuild.push_back(double(t.nsecsElapsed()) / 1e6);
            plainScroll.push_back(scrollThrough(table));
        }
    }
    QTextStream out(stdout);
    const double lb = bench::median(listBuild), ls = bench::median(listScroll), pb = bench::median(plainBuild), ps = bench::median(plainScroll);
    out << "legs: " << legs << ", runs: " << runs << "\n";
    out << "leg list    build " << lb << " ms, scroll " << ls << " ms, total " << lb + ls << " ms\n";
    out << "plain table build " << pb << " ms, scroll " << ps << " ms, total " << pb + ps << " ms\n";
    out << "ratio (total) " << (lb + ls) / (pb + ps) << " (bar: at most 2)\n";
    return 0;
}
