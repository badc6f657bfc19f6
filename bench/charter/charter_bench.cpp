// Airport search with 1,000 results: the reply handled and the rows shown, against building
// 1,000 plain labels in a bare QListWidget (items, and items each carrying a QLabel).
// Prints the median of several runs of each; the search should cost at most twice the labels.
#include "PhoneStyle.h"
#include "VQDownloadManager.h"
#include "VQSelectAirportViewController.h"
#include "Window.h"

#include "BenchKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::installPhoneStyle(); // as the application's start does
    platform::Window window;
    window.resize(platform::Window::kWidth, platform::Window::kHeight);
    window.show();

    QList<double> search, items, labels;
    for (int run = 0; run < kRuns; ++run) {
        auto *screen = new VQSelectAirportViewController;
        window.present(screen);
        screen->loadViewIfNeeded();
        screen->resize(window.size());
        screen->seacherString = QStringLiteral("机场");
        const QJsonObject r = reply(screen->seacherString);
        QCoreApplication::processEvents();
        search.append(timed(screen, [&] { screen->selectAirportInfomationDelagate(r, QStringLiteral("机场")); }));
        window.dismiss(screen);
        delete screen;

        auto *list = new QListWidget(&window);
        list->setGeometry(0, 64, platform::Window::kWidth, platform::Window::kHeight - 64);
        list->show();
        QCoreApplication::processEvents();
        items.append(timed(list, [&] {
            for (int i = 0; i < kRows; ++i)
                list->addItem(QStringLiteral("城市%1,示例国际机场%1,中国").arg(i));
        }));
        delete list;

        auto *withLabels = new QListWidget(&window);
        withLabels->setGeometry(0, 64, platform::Window::kWidth, platform::Window::kHeight - 64);
        withLabels->show();
        QCoreApplication::processEvents();
        labels.append(timed(withLabels, [&] {
            for (int i = 0; i < kRows; ++i) {
                auto *item = new QListWidgetItem(withLabels);
                item->setSizeHint(QSize(platform::Window::kWidth, 44));
                auto *label = new QLabel(QStringLiteral("城市%1,示例国际机场%1,中国").arg(i));
                label->setTextFormat(Qt::PlainText);
                withLabels->setItemWidget(item, label);
            }
        }));
        delete withLabels;
    }
    std::printf("airport search, %d rows shown:          %8.2f ms\n", kRows, bench::median(search));
    std::printf("bare QListWidget, %d text items:        %8.2f ms\n", kRows, bench::median(items));
    std::printf("bare QListWidget, %d QLabel item views: %8.2f ms\n", kRows, bench::median(labels));
    std::printf("ratio to labels: %.2f\n", bench::median(search) / bench::median(labels));
    std::fflush(stdout);
    bench::ratioLine("airport search", bench::median(search) / bench::median(labels), 2.0);
    return 0;
}
