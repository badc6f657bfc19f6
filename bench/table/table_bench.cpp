// Table view benchmark. The driver (no --child) runs, interleaved and each in a fresh offscreen
// process, the project's TableView and a plain QListView over a QAbstractListModel, both in a
// 375x667 window over the same rows of text, 44 points high, drawn alike (the list's rows as a
// standard cell shows them: the stock delegate draws the model's text in its 16-px font, 15
// points in, and the separator strip under it);
// neither shows a scroll bar (the table's thin indicator is its own). --grab DIR saves each
// side's first frame and last screen. Each child measures:
//   reload: from handing the rows over to the first painted frame;
//   scroll: from the top to the bottom a screenful at a time, painting every frame;
// and reports its peak memory (VmHWM) and the peak before the rows existed. The driver prints
// medians and the ratios against the list view.
#include "TableView.h"

#include "BenchKit.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRowHeight = 44;

QStringList makeRows(int n)
{
    QStringList rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append(QStringLiteral("会员记录 %1 · 2026-10-%2").arg(i).arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
    return rows;
}

class RowsSource final : public platform::TableViewSource
{
public:
    explicit RowsSource(const QStringList &rows)
        : m_rows(rows)
    {
    }
    int cellsMade = 0;
    int numberOfRows(platform::TableView *, int) override { return int(m_rows.size()); }
    QWidget *cellForRow(platform::TableView *table, const platform::IndexPath &ip) override
    {
        auto *cell = qobject_cast<platform::TableViewCell *>(table->dequeueReusableCell(QStringLiteral("row")));
        if (!cell) {
            cell = new platform::TableViewCell;
            platform::TableView::setReuseIdentifier(cell, QStringLiteral("row"));
            ++cellsMade;
        }
        cell->textLabel()->setText(m_rows.at(ip.row));
        return cell;
    }
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return kRowHeight; }

private:
    const QStringList &m_rows;
};

class RowsModel final : public QAbstractListModel
{
public:
    explicit RowsModel(const QStringList &rows)
        : m_rows(rows)
    {
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return m_rows.at(index.row());
        if (role == Qt::SizeHintRole)
            return QSize(375, kRowHeight);
        if (role == Qt::FontRole)
            return m_font;
        return {};
    }

private:
    const QStringList &m_rows;
    QFont m_font = [] {
        QFont f = QApplication::font();
        f.setPixelSize(16);
        return f;
    }();
};

// A row as a standard cell shows its text: the stock delegate draws the model's text in the
// model's font (16 px), moved 15 points in; the separator strip goes under it.
class RowDelegate final : public QStyledItemDelegate
{
public:
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        p->fillRect(r, Qt::white);
        QStyleOptionViewItem inset(option);
        inset.rect.setLeft(r.left() + kTextInset);
        QStyledItemDelegate::paint(p, inset, index);
        p->fillRect(r.x() + 15, r.bottom(), r.width() - 15, 1, QColor(200, 199, 204));
    }
    // The stock delegate draws a text a few points in from its rect: the rect starts that much
    // short of the cell's 15 points.
    static int kTextInset;
};
int RowDelegate::kTextInset = 12;

QString grabDir; // --grab DIR: each side's first frame and last screen, to compare by eye

void grab(QWidget &window, const QString &name)
{
    if (!grabDir.isEmpty())
        window.grab().save(QStringLiteral("%1/%2.png").arg(grabDir, name));
}

// Steps the bar a screenful at a time to its end, painting each frame.
int scrollToEnd(QWidget *window, QScrollBar *bar)
{
    int frames = 0;
    bar->setValue(0);
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::processEvents();
        window->repaint();
        ++frames;
    }
    return frames;
}

int runChild(const QString &kind, int count)
{
    QWidget window;
    window.setFixedSize(375, 667);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    platform::TableView *table = nullptr;
    QListView *list = nullptr;
    if (kind == QLatin1String("table")) {
        table = new platform::TableView(platform::TableView::Plain, &window);
        layout->addWidget(table);
    } else {
        list = new QListView(&window);
        list->setFrameShape(QFrame::NoFrame);
        list->setUniformItemSizes(true);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The table shows no scroll bar (a thin indicator while it moves): a full bar on every
        // frame would be work the table does not do.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(list);
    }
    window.show();
    QCoreApplication::processEvents();
    window.repaint();
    const qint64 baseKb = bench::peakRssKb();

    const QStringList rows = makeRows(count);
    RowsSource source(rows);
    RowsModel model(rows);
    RowDelegate delegate;
    if (list)
        RowDelegate::kTextInset = 15 - (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    if (list)
        list->setItemDelegate(&delegate);
    QElapsedTimer clock;
    clock.start();
    if (table) {
        table->setSource(&source);
        table->reloadData();
    } else {
        list->setModel(&model);
    }
    QCoreApplication::processEvents();
    window.repaint();
    const qint64 reloadNs = clock.nsecsElapsed();
    grab(window, kind + QStringLiteral("-first"));

    clock.restart();
    const int frames = scrollToEnd(&window, table ? table->verticalScrollBar() : list->verticalScrollBar());
    const qint64 scrollNs = clock.nsecsElapsed();
    grab(window, kind + QStringLiteral("-last"));
    const bool atEnd = table ? table->isScrolledToBottom()
                             : list->verticalScrollBar()->value() == list->verticalScrollBar()->maximum();
    std::printf("%lld %lld %lld %lld %d %d %d\n", static_cast<long long>(reloadNs), static_cast<long long>(scrollNs),
                static_cast<long long>(bench::peakRssKb()), static_cast<long long>(baseKb), frames, source.cellsMade,
                atEnd ? 1 : 0);
    return 0;
}

struct Run
{
    double reloadMs = 0, scrollMs = 0;
    qint64 hwmKb = 0, baseKb = 0;
    int frames = 0, cells = 0;
};

bool runOnce(const QString &kind, int rows, Run *out)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QStringList args{QStringLiteral("--child"), kind, QStringLiteral("--rows"), QString::number(rows)};
    if (!grabDir.isEmpty())
        args << QStringLiteral("--grab") << grabDir;
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(kind), p.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 7 || f[6] != "1") {
        std::fprintf(stderr, "%s run gave no result\n", qPrintable(kind));
        return false;
    }
    *out = {f[0].toLongLong() / 1e6, f[1].toLongLong() / 1e6, f[2].toLongLong(), f[3].toLongLong(), f[4].toInt(),
            f[5].toInt()};
    return true;
}

template<typename T>
T median(QList<T> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    auto value = [&](const QString &name, int fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
    };
    const int rows = std::max(1, value(QStringLiteral("--rows"), 100000));
    if (const qsizetype at = args.indexOf(QStringLiteral("--grab")); at > 0 && at + 1 < args.size())
        grabDir = args.at(at + 1);
    const qsizetype child = args.indexOf(QStringLiteral("--child"));
    if (child >= 0 && child + 1 < args.size()) {
        QApplication app(argc, argv);
        return runChild(args.at(child + 1), rows);
    }
    QCoreApplication app(argc, argv);

    const int runs = std::max(1, value(QStringLiteral("--runs"), 7));
    QList<Run> table, list;
    for (int i = 0; i < runs; ++i) {
        Run t, l;
        if (!runOnce(QStringLiteral("table"), rows, &t) || !runOnce(QStringLiteral("list"), rows, &l))
            return 1;
        table << t;
        list << l;
    }
    auto med = [](const QList<Run> &v, auto field) {
        QList<double> x;
        for (const Run &r : v)
            x << double(field(r));
        return median(x);
    };
    const double tr = med(table, [](const Run &r) { return r.reloadMs; });
    const double lr = med(list, [](const Run &r) { return r.reloadMs; });
    const double ts = med(table, [](const Run &r) { return r.scrollMs; });
    const double ls = med(list, [](const Run &r) { return r.scrollMs; });
    const double th = med(table, [](const Run &r) { return r.hwmKb; });
    const double lh = med(list, [](const Run &r) { return r.hwmKb; });
    const double tb = med(table, [](const Run &r) { return r.hwmKb - r.baseKb; });
    const double lb = med(list, [](const Run &r) { return r.hwmKb - r.baseKb; });
    std::printf("%d rows, %d runs each, medians; %d frames scrolled; table cells made: %d\n", rows, runs,
                table.first().frames, table.first().cells);
    std::printf("                         TableView     QListView    ratio (bar: at most 1.5x)\n");
    std::printf("reload to first frame  %9.1f ms  %9.1f ms   %5.2fx\n", tr, lr, tr / lr);
    std::printf("scroll top to bottom   %9.1f ms  %9.1f ms   %5.2fx\n", ts, ls, ts / ls);
    std::printf("reload + scroll        %9.1f ms  %9.1f ms   %5.2fx\n", tr + ts, lr + ls, (tr + ts) / (lr + ls));
    std::printf("peak memory (VmHWM)    %9.0f kB  %9.0f kB   %5.2fx\n", th, lh, th / lh);
    std::printf("  of which the rows    %9.0f kB  %9.0f kB   %5.2fx\n", tb, lb, lb > 0 ? tb / lb : 0.0);
    std::fflush(stdout);
    // The runs alternate: the ratio is the median of each pair's.
    std::vector<double> tableTotals, listTotals;
    for (const Run &r : table)
        tableTotals.push_back(r.reloadMs + r.scrollMs);
    for (const Run &r : list)
        listTotals.push_back(r.reloadMs + r.scrollMs);
    bench::ratioLine("100,000 rows reloaded + scrolled / QListView, no scroll bars", bench::medianRatio(tableTotals, listTotals), 1.5);
    return 0;
}
