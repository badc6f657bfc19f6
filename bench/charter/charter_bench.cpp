// Airport search with 1,000 results: the reply handled and the rows shown, against plain Qt
// doing the same: the same 1,000 records read from the reply into "city,airport,country" texts,
// set on a QStringListModel in a QListView of rows as high as the screen's (no scroll bars on
// either), and painted. Prints the median of several runs of each, in turn.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_charter [--only search|plain] (one side
// alone, for a profiler)
#include "PhoneStyle.h"
#include "VQDownloadManager.h"
#include "VQSelectAirportViewController.h"
#include "Window.h"

#include "BenchKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QListView>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRows = 1000;
constexpr int kRuns = 7;

QJsonObject reply(const QString &keyword)
{
    Q_UNUSED(keyword)
    QJsonArray list;
    for (int i = 0; i < kRows; ++i)
        list.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                {QStringLiteral("chnName"), QStringLiteral("示例国际机场%1").arg(i)},
                                {QStringLiteral("cityChnName"), QStringLiteral("城市%1").arg(i)},
                                {QStringLiteral("countryChnName"), QStringLiteral("中国")}});
    return {{QStringLiteral("resultCode"), 200},
            {QStringLiteral("errorMsg"), QJsonValue::Null},
            {QStringLiteral("result"), QJsonObject{{QStringLiteral("list"), list}}}};
}

// Time until the work is on screen: the build, then the layout and paint it causes.
template<typename F>
double timed(QWidget *shown, F build)
{
    QElapsedTimer t;
    t.start();
    build();
    shown->repaint();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

// Rows of the screen's height.
class RowDelegate final : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {platform::Window::kWidth, 44};
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::installPhoneStyle(); // as the application's start does
    platform::Window window;
    window.resize(platform::Window::kWidth, platform::Window::kHeight);
    window.show();

    const QStringList args = QCoreApplication::arguments();
    const qsizetype onlyAt = args.indexOf(QStringLiteral("--only"));
    const QString only = onlyAt > 0 && onlyAt + 1 < args.size() ? args.at(onlyAt + 1) : QString();
    const auto wanted = [&only](const char *side) { return only.isEmpty() || only == QLatin1String(side); };

    QList<double> search, plain;
    const QJsonObject r = reply(QStringLiteral("机场"));
    for (int run = 0; run <= kRuns; ++run) { // the first of each loads fonts: not counted
        if (wanted("search")) {
            auto *screen = new VQSelectAirportViewController;
            window.present(screen);
            screen->loadViewIfNeeded();
            screen->resize(window.size());
            screen->seacherString = QStringLiteral("机场");
            QCoreApplication::processEvents();
            search.append(timed(screen, [&] { screen->selectAirportInfomationDelagate(r, QStringLiteral("机场")); }));
            window.dismiss(screen);
            delete screen;
        } else {
            search.append(1);
        }
        if (!wanted("plain")) {
            plain.append(1);
            continue;
        }

        auto *list = new QListView(&window);
        list->setGeometry(0, 64, platform::Window::kWidth, platform::Window::kHeight - 64);
        list->setFrameShape(QFrame::NoFrame);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setUniformItemSizes(true);
        RowDelegate rows;
        list->setItemDelegate(&rows);
        QStringListModel model;
        list->setModel(&model);
        list->show();
        QCoreApplication::processEvents();
        plain.append(timed(list, [&] {
            QStringList texts;
            const QJsonArray records = r.value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray();
            texts.reserve(records.size());
            for (const QJsonValue &v : records) {
                const QJsonObject airport = v.toObject();
                texts.append(airport.value(QStringLiteral("cityChnName")).toString() + u','
                             + airport.value(QStringLiteral("chnName")).toString() + u','
                             + airport.value(QStringLiteral("countryChnName")).toString());
            }
            model.setStringList(texts);
            // A list view lays its rows out from a timer of the event loop, which the one
            // processEvents after the paint does not reach in time: without this the rows are
            // neither laid out nor painted while timed (the screen's table lays out at once).
            list->doItemsLayout();
        }));
        delete list;
        if (run == 0) {
            search.clear();
            plain.clear();
        }
    }
    const double searchMs = bench::median(search), base = bench::median(plain);
    std::printf("airport search, %d rows shown:             %8.2f ms\n", kRows, searchMs);
    std::printf("QListView over a QStringListModel, %d rows: %8.2f ms\n", kRows, base);
    std::printf("ratio: %.2f (bar: at most 1.5)\n", searchMs / base);
    std::fflush(stdout);
    bench::ratioLine("airport search, 1,000 rows / QStringListModel in QListView", searchMs / base, 1.5);
    return 0;
}
