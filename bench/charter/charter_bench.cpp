// Airport search with 1,000 results: the reply handled and the screen painted, against plain Qt
// doing the same: the same reply read into a list model that makes a row's "city,airport,
// country" text when the view asks for it (as the screen makes only the rows it shows), in a
// QListView under the same search bar, in the same place, with rows as high as the screen's and
// the screen's 16-pixel text from 15 points in above a separator (a delegate draws them as the
// screen's rows look; no scroll bars on either side). Each side is timed from the reply to its
// painted screen; the two run in turn, A B A B, many times, and the medians are compared.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_charter [--runs N] [--grab DIR] (each
// side's screen, to compare by eye) [--only search|plain] (one side alone, for a profiler)
#include "Images.h"
#include "Palette.h"
#include "PhoneStyle.h"
#include "VQDownloadManager.h"
#include "VQSelectAirportViewController.h"
#include "Window.h"

#include "BenchKit.h"

#include <QAbstractListModel>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <functional>
#include <memory>
#include <cstdio>

namespace {

constexpr int kRows = 1000;
constexpr int kBar = 64; // the search bar's height
constexpr int kRowHeight = 44;
const QString kKeyword = QStringLiteral("机场");

QJsonObject reply()
{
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

QString grabDir; // --grab DIR

// The window as a person sees it once the field's clear button has faded in.
void grabWindow(QWidget *window, const QString &name)
{
    QEventLoop settle;
    QTimer::singleShot(400, &settle, &QEventLoop::quit);
    settle.exec();
    window->grab().save(grabDir + u'/' + name);
}

// Counts paint events by what is painted: a check, in the uncounted runs, that the timed part
// painted each side's frame, once and whole.
struct PaintCount final : QObject
{
    QHash<QObject *, int> painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++painted[watched];
        return false;
    }
    int of(const char *className) const
    {
        int n = 0;
        for (auto it = painted.cbegin(); it != painted.cend(); ++it)
            n += it.key()->inherits(className) ? it.value() : 0;
        return n;
    }
};
std::unique_ptr<PaintCount> counting; // while the uncounted runs check

// Time until the work is on screen: the build, then the event loop's pass that delivers what
// the build posted and paints the window once, as it does after a reply. (A forced repaint
// before that pass would paint rows the build showed a second time, from the updates their
// showing posted, which never happens on the phone.) Not inlined: a profiler can count from here.
Q_NEVER_INLINE double timed(const std::function<void()> &build)
{
    QElapsedTimer t;
    t.start();
    build();
    QCoreApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

// The records of the reply; a row's text is made when the view asks for it.
class AirportModel final : public QAbstractListModel
{
public:
    void setRecords(const QJsonArray &records)
    {
        beginResetModel();
        m_records = records;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const QJsonObject airport = m_records.at(index.row()).toObject();
        return QString(airport.value(QLatin1String("cityChnName")).toString() + u','
                       + airport.value(QLatin1String("chnName")).toString() + u','
                       + airport.value(QLatin1String("countryChnName")).toString());
    }

private:
    QJsonArray m_records;
};

// A row as the screen's look: the text from 15 points in, ending in "…" where too wide, and the
// separator under it.
class RowDelegate final : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {platform::Window::kWidth, kRowHeight};
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        p->setPen(QColor(200, 199, 204));
        p->drawLine(r.left() + 15, r.bottom(), r.right(), r.bottom());
        const QRect text = r.adjusted(15, 0, -10, 0);
        p->setFont(option.font);
        p->setPen(option.palette.color(QPalette::WindowText));
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    }
};

// The plain page: the same search bar over a list of the reply's rows.
struct PlainPage
{
    QWidget page;
    QListView *list;
    AirportModel model;
    RowDelegate rows;
    explicit PlainPage(QWidget *window)
        : page(window)
    {
        page.setGeometry(0, 0, platform::Window::kWidth, platform::Window::kHeight);
        platform::fillBackground(&page, QColor(238, 239, 240));
        auto *bar = new QWidget(&page);
        platform::fillBackground(bar, QColor(120, 47, 151));
        bar->setGeometry(0, 0, platform::Window::kWidth, kBar);
        auto *field = new QLineEdit(bar);
        field->setPlaceholderText(QStringLiteral("城市、机场名称或三字码"));
        field->setGeometry(10, 26, 300, 30);
        field->setClearButtonEnabled(true);
        field->addAction(QIcon(platform::imageNamed(QStringLiteral("airportSearch"), QSize(16, 16))), QLineEdit::LeadingPosition);
        field->setStyleSheet(QStringLiteral("QLineEdit{background:white;border:none;border-radius:5px;font-size:14px;padding:0 4px;}"));
        auto *cancel = new QPushButton(QStringLiteral("取消"), bar);
        cancel->setGeometry(315, 26, 56, 30);
        cancel->setFlat(true);
        cancel->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;font-size:15px;background:transparent;}"));

        list = new QListView(&page);
        list->setGeometry(0, kBar, platform::Window::kWidth, platform::Window::kHeight - kBar);
        list->setFrameShape(QFrame::NoFrame);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setUniformItemSizes(true);
        list->setFont(platform::pixelFont(16));
        list->setItemDelegate(&rows);
        list->setModel(&model);
        page.show();
        field->setText(kKeyword);
        field->setFocus();
        QCoreApplication::processEvents();
    }
};

// Rows whose area shows under the bar.
constexpr int kShownRows = (platform::Window::kHeight - kBar + kRowHeight - 1) / kRowHeight;

double searchOnce(platform::Window &window, const QJsonObject &r, bool grab)
{
    auto *screen = new VQSelectAirportViewController;
    window.present(screen);
    screen->loadViewIfNeeded();
    screen->resize(window.size());
    screen->textField->setText(kKeyword);
    screen->seacherString = kKeyword;
    QCoreApplication::processEvents();
    if (counting)
        counting->painted.clear();
    const double ms = timed([&] { screen->selectAirportInfomationDelagate(r, kKeyword); });
    if (counting && counting->of("platform::TextRow") != kShownRows)
        qFatal("the search painted %d rows while timed", counting->of("platform::TextRow"));
    if (grab)
        grabWindow(&window, QStringLiteral("search.png"));
    if (screen->tableView->numberOfRows(0) != kRows)
        qFatal("the search shows %d rows", screen->tableView->numberOfRows(0));
    window.dismiss(screen);
    delete screen;
    return ms;
}

double plainOnce(platform::Window &window, const QJsonObject &r, bool grab)
{
    PlainPage plain(&window);
    if (counting)
        counting->painted.clear();
    const double ms = timed([&] {
        plain.model.setRecords(r.value(QLatin1String("result")).toObject().value(QLatin1String("list")).toArray());
        // A list view lays its rows out from a timer of the event loop, which may come after
        // the pass that paints: the screen's table lays out at once, and so does this.
        plain.list->doItemsLayout();
    });
    if (counting && counting->painted.value(plain.list->viewport()) != 1)
        qFatal("the plain list was painted %d times while timed", counting->painted.value(plain.list->viewport()));
    if (grab)
        grabWindow(&window, QStringLiteral("plain.png"));
    if (plain.model.rowCount({}) != kRows)
        qFatal("the plain list shows %d rows", plain.model.rowCount({}));
    return ms;
}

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
    if (const qsizetype at = args.indexOf(QStringLiteral("--grab")); at > 0 && at + 1 < args.size())
        grabDir = args.at(at + 1);
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 && runsAt + 1 < args.size() ? std::max(1, args.at(runsAt + 1).toInt()) : 1000;

    const QJsonObject r = reply();
    // The first runs load fonts and pictures: not counted. The last run of each side is grabbed.
    int run = 0;
    constexpr int kWarmup = 3;
    counting = std::make_unique<PaintCount>();
    app.installEventFilter(counting.get());
    const bench::TurnMedians m = bench::mediansInTurn(
        kWarmup, runs,
        [&] { return wanted("search") ? searchOnce(window, r, !grabDir.isEmpty() && run == kWarmup + runs - 1) : 1.0; },
        [&] {
            const bool last = run++ == kWarmup + runs - 1;
            const double ms = wanted("plain") ? plainOnce(window, r, !grabDir.isEmpty() && last) : 1.0;
            if (run == kWarmup) { // checked: the counted runs go without the filter
                app.removeEventFilter(counting.get());
                counting.reset();
            }
            return ms;
        });
    std::printf("airport search, %d rows, medians of %d runs: screen %.3f ms, QListView over a list model %.3f ms\n", kRows,
                runs, m.a, m.b);
    std::fflush(stdout);
    bench::ratioLine("airport search, 1,000 rows / list model in a QListView", m.ratio(), 1.5);
    return 0;
}
