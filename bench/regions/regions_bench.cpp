// The region pickers opening their three columns, against plain Qt list views doing the same.
//   wheels: the three-wheel picker over the compiled-in region list, from its creation until
//     the window has painted the provinces, the first province's cities and that city's
//     districts. Against: three QListViews over string list models of the same names, read
//     from the same region table, drawn as the wheels show them (rows of 36 points, 20-point
//     text centred and greyer away from the band, the first row in the band across the middle
//     and its two lines), and the same two framed buttons, laid out and painted.
//   columns: the address form's three server-fed columns, each opened by choosing the first
//     row of the one before, each answered by the stand-in server with 50 rows, from the
//     first column's creation until the third has painted its rows. Against: three QListViews
//     each filled from the same 50-row reply to a raw QNetworkAccessManager POST, drawn as the
//     columns' rows (44 points, 14-point names from 15 in, separators, the mark where another
//     column follows, the hairline between columns), each laid out and painted.
// The four run in turn, many times; medians. --grab DIR saves each side's window.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_regions [--runs N] [--grab DIR]
// [--only wheels|plain-wheels|columns|plain-columns] (one part alone, for a profiler)
#include "ScreenKit.h"

#include "PickerView.h"
#include "VQSelectCityView.h"
#include "VQThreeTierCitiesView.h"

#include <QJsonArray>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int kW = 375;
constexpr int kRows = 50;
// A column's rows whose area shows under the bar.
constexpr int kShownRows = (platform::Window::kHeight - platform::NavigationBar::kHeight + 43) / 44;
const QString kPath = QStringLiteral("common/query_locationinfo");
QString grabDir; // --grab DIR

// What was painted while timed: widgets, and rows a plain list's delegate drew. Kept in the
// uncounted runs only, as a check that each side painted its whole frame before the clock
// stopped (a list laid out while hidden, or left to a later timer, paints nothing or little).
struct Painted final : QObject
{
    QSet<QObject *> widgets;
    QSet<QPair<const void *, int>> rows;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            widgets.insert(watched);
        return false;
    }
    void clear()
    {
        widgets.clear();
        rows.clear();
    }
    int widgetsOf(const char *className) const
    {
        return int(std::count_if(widgets.cbegin(), widgets.cend(), [className](QObject *o) { return o->inherits(className); }));
    }
};
Painted *painted = nullptr;

void must(bool holds, const char *what)
{
    if (!holds)
        qFatal("bench: %s", what);
}

void grab(QWidget *window, const char *name)
{
    if (!grabDir.isEmpty())
        window->grab().save(QStringLiteral("%1/%2.png").arg(grabDir, QLatin1String(name)));
}

QJsonObject regionsReply()
{
    QJsonArray list;
    for (int i = 0; i < kRows; ++i)
        list.append(QJsonObject{{QStringLiteral("id"), 110000 + i}, {QStringLiteral("name"), QStringLiteral("朝阳区第%1片区").arg(i)}});
    return bench::envelope(QJsonObject{{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), kRows}});
}

QStringList namesOf(const QList<const VQRegionTable::Region *> &list)
{
    QStringList out;
    for (const auto *r : list)
        out << r->name;
    return out;
}

QListView *column(QWidget *parent, int index, int top, int height, QAbstractItemDelegate *rows)
{
    auto *view = new QListView(parent);
    const int w = kW / 3;
    view->setGeometry(index * w, top, index == 2 ? kW - 2 * w : w, height);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setItemDelegate(rows);
    view->show();
    return view;
}

// The milliseconds work takes. (Not inlined: a profiler can count from here.)
Q_NEVER_INLINE double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return bench::msSince(t);
}

Q_NEVER_INLINE double wheelsOnce(bool grabbed)
{
    bench::PhoneWindow w;
    if (painted)
        painted->clear();
    QElapsedTimer t;
    t.start();
    auto *picker = new VQSelectCityView(&w.window);
    picker->move(0, w.window.height() - picker->height());
    picker->initView();
    picker->show();
    w.window.repaint();
    const double ms = bench::msSince(t);
    if (picker->townArray.isEmpty())
        qFatal("the wheels show no districts");
    if (painted) {
        for (int c = 0; c < 3; ++c)
            must(painted->widgets.contains(picker->pickerView->column(c)->viewport()), "a wheel was not painted while timed");
    }
    if (grabbed)
        grab(&w.window, "wheels");
    return ms;
}

// A wheel's rows as the picker draws them: 36 points high, the text 20 points, centred, greyer
// the further from the band across the middle, where the first row stands between two lines.
class WheelRows final : public QStyledItemDelegate
{
public:
    explicit WheelRows(int viewHeight)
        : m_band((viewHeight - platform::PickerView::kRowHeight) / 2)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // The first row's room reaches up to the top, so that it stands in the band.
        return {kW / 3, platform::PickerView::kRowHeight + (index.row() == 0 ? m_band : 0)};
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        constexpr int h = platform::PickerView::kRowHeight;
        if (painted)
            painted->rows.insert({index.model(), index.row()});
        const QRect r(option.rect.left(), option.rect.bottom() - h + 1, option.rect.width(), h);
        const qreal away = std::abs(r.center().y() - (m_band + h / 2.0)) / qreal(std::max(1, m_band));
        const int grey = qRound(std::clamp(away, 0.0, 1.0) * 150);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setFont(option.font);
        p->setPen(away < 0.2 ? QColor(17, 17, 17) : QColor(grey + 60, grey + 60, grey + 60));
        p->drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                    option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, r.width() - 8));
        if (index.row() == 0) {
            p->setPen(QPen(QColor(210, 210, 210), 1));
            p->drawLine(QPointF(0, m_band - 0.5), QPointF(option.rect.right() + 1, m_band - 0.5));
            p->drawLine(QPointF(0, m_band + h + 0.5), QPointF(option.rect.right() + 1, m_band + h + 0.5));
        }
        p->restore();
    }

private:
    int m_band;
};

Q_NEVER_INLINE double plainWheelsOnce(bool grabbed)
{
    bench::PhoneWindow w;
    if (painted)
        painted->clear();
    QElapsedTimer t;
    t.start();
    auto *page = new QWidget(&w.window);
    page->setGeometry(0, w.window.height() - 260, kW, 260);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);
    page->setAutoFillBackground(true);
    // The same two framed buttons as the picker's.
    for (const auto &[text, x] : {std::pair{"取消", 10}, std::pair{"完成", kW - 74}}) {
        auto *b = new QPushButton(QString::fromUtf8(text), page);
        b->setGeometry(x, 8, 64, 32);
        b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #782f97;border-radius:5px;background:white;"
                                        "color:#782f97;padding:0 4px;}QPushButton:disabled{color:rgb(160,160,160);}"));
    }
    const VQRegionTable &table = VQSelectCityView::regionTable();
    const QList<const VQRegionTable::Region *> provinces = table.provinces();
    const QList<const VQRegionTable::Region *> cities = table.childrenOf(*provinces.first());
    const QList<const VQRegionTable::Region *> towns = table.childrenOf(*cities.first());
    QStringListModel models[3];
    models[0].setStringList(namesOf(provinces));
    models[1].setStringList(namesOf(cities));
    models[2].setStringList(namesOf(towns));
    constexpr int kWheelHeight = 216; // as high as the picker's wheels
    WheelRows rows(kWheelHeight);
    QFont text = page->font();
    text.setPixelSize(20);
    QListView *views[3];
    for (int i = 0; i < 3; ++i) {
        views[i] = column(page, i, 48, kWheelHeight, &rows);
        views[i]->setFont(text);
        views[i]->setModel(&models[i]);
        views[i]->setCurrentIndex(models[i].index(0));
    }
    page->show();
    // Laid out now, shown and at their size, as the picker's wheels are, not from a later timer
    // (laid out before they show, they would paint their first rows only).
    for (QListView *view : views)
        view->doItemsLayout();
    w.window.repaint();
    const double ms = bench::msSince(t);
    // The rows the wheels show: from the band down, four where there are as many.
    if (painted)
        must(painted->rows.size() == std::min<qsizetype>(4, provinces.size()) + std::min<qsizetype>(4, cities.size())
                                         + std::min<qsizetype>(4, towns.size()),
             "the plain wheels did not paint their rows while timed");
    if (grabbed)
        grab(&w.window, "plain-wheels");
    return ms;
}

// Opens the next column on a choice, as the address form does.
class ColumnOpener final : public QObject, public VQThreeTierCitiesViewDelegate
{
public:
    explicit ColumnOpener(QWidget *page)
        : m_page(page)
    {
    }
    QPointer<VQThreeTierCitiesView> columns[3];

    VQThreeTierCitiesView *open(int level, const QString &parentId)
    {
        const int w = kW / 3;
        auto *c = new VQThreeTierCitiesView(QRect((level - 1) * w, 0, level == 3 ? kW - 2 * w : w, m_page->height()), m_page);
        c->levelFlag = level;
        c->parentId = parentId;
        c->setDelegate(this);
        c->show();
        c->raise();
        c->loadData();
        columns[level - 1] = c;
        return c;
    }
    void didSelectedSelectCityWith(int levelFlag, const QString &parentId, const QString &) override
    {
        if (levelFlag < 3)
            open(levelFlag + 1, parentId);
    }

private:
    QWidget *m_page;
};

Q_NEVER_INLINE double columnsOnce(bool grabbed)
{
    bench::PhoneWindow w;
    auto *page = new QWidget(&w.window);
    page->setGeometry(bench::contentRect());
    page->show();
    ColumnOpener opener(page);
    if (painted)
        painted->clear();
    const double ms = timed([&] {
        for (int level = 1; level <= 3; ++level) {
            VQThreeTierCitiesView *c = level == 1 ? opener.open(1, QString()) : opener.columns[level - 1].data();
            if (!c)
                qFatal("column %d was not opened", level);
            bench::mustWait([&] { return c->tableView->numberOfRows(0) == kRows; }, "a column's rows");
            w.window.repaint();
            if (level < 3)
                c->didSelectRow(c->tableView, {0, 0});
        }
    });
    if (painted)
        must(painted->widgetsOf("platform::TextRow") == 3 * kShownRows, "the columns did not paint their rows while timed");
    if (grabbed)
        grab(&w.window, "columns");
    return ms;
}

// A column's rows as the address form draws them: 44 points, the 14-point name from 15 in
// ending in "…" where too long, the separator under it, the grey mark where another column
// follows, and the hairline at the column's right edge.
class ColumnRows final : public QStyledItemDelegate
{
public:
    explicit ColumnRows(bool marked)
        : m_marked(marked)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {kW / 3, 44}; }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (painted)
            painted->rows.insert({index.model(), index.row()});
        const QRect r = option.rect;
        p->save();
        p->setPen(QColor(200, 199, 204));
        p->drawLine(r.left() + 15, r.bottom(), r.right(), r.bottom());
        p->fillRect(r.right(), r.top(), 1, r.height(), QColor(201, 202, 203));
        QFont mark = option.font;
        mark.setPixelSize(22);
        const int markWidth = m_marked ? QFontMetrics(mark).horizontalAdvance(QStringLiteral("›")) : 0;
        const QRect text = r.adjusted(15, 0, -10 - (m_marked ? markWidth + 10 : 0), 0);
        p->setFont(option.font);
        p->setPen(option.palette.color(QPalette::WindowText));
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        if (m_marked) {
            p->setFont(mark);
            p->setPen(QColor(142, 142, 147));
            p->drawText(QRect(text.right() + 11, r.top(), markWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("›"));
        }
        p->restore();
    }

private:
    bool m_marked;
};

Q_NEVER_INLINE double plainColumnsOnce(bool grabbed)
{
    bench::PhoneWindow w;
    auto *page = new QWidget(&w.window);
    page->setGeometry(bench::contentRect());
    page->show();
    bench::RawClient raw;
    // The columns' client is warm from the runs before: so is this connection, untimed.
    raw.post(kPath, {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), kRows}, {QStringLiteral("levelFlag"), 1}});
    QStringListModel models[3];
    ColumnRows marked(true), last(false);
    QFont names = page->font();
    names.setPixelSize(14);
    if (painted)
        painted->clear();
    const double ms = timed([&] {
        QJsonValue parent;
        for (int level = 1; level <= 3; ++level) {
            const QJsonObject reply = raw.post(kPath, {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), kRows},
                                                       {QStringLiteral("levelFlag"), level}, {QStringLiteral("parentId"), parent}});
            const QJsonArray list = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray();
            QStringList shown;
            for (const QJsonValue &v : list)
                shown << v.toObject().value(QStringLiteral("name")).toString();
            models[level - 1].setStringList(shown);
            QListView *view = column(page, level - 1, 0, page->height(), level < 3 ? &marked : &last);
            view->setFont(names);
            view->setUniformItemSizes(true);
            view->setModel(&models[level - 1]);
            view->doItemsLayout(); // laid out now, as the columns' tables are, not from a later timer
            w.window.repaint();
            parent = list.first().toObject().value(QStringLiteral("id"));
        }
    });
    if (painted)
        must(painted->rows.size() == 3 * kShownRows, "the plain columns did not paint their rows while timed");
    if (grabbed)
        grab(&w.window, "plain-columns");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::runsOption(301);
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--grab")); at > 0 && at + 1 < args.size())
        grabDir = args.at(at + 1);
    bench::server().reply(kPath, regionsReply());
    VQSelectCityView::regionTable(); // read once, for both sides

    const qsizetype onlyAt = args.indexOf(QStringLiteral("--only"));
    const QString only = onlyAt > 0 && onlyAt + 1 < args.size() ? args.at(onlyAt + 1) : QString();
    const auto run = [&only](const char *part, const std::function<double()> &once) {
        return only.isEmpty() || only == QLatin1String(part) ? once() : 1.0;
    };
    std::vector<double> wheels, plainWheels, columns, plainColumns;
    constexpr int kWarmup = 2; // the first runs load fonts, and check what each side paints
    Painted check;
    app.installEventFilter(&check);
    painted = &check;
    for (int r = 0; r < runs + kWarmup; ++r) {
        if (r == kWarmup) {
            app.removeEventFilter(&check);
            painted = nullptr;
        }
        const bool grabbed = r == runs + kWarmup - 1;
        const double a = run("wheels", [&] { return wheelsOnce(grabbed); });
        const double b = run("plain-wheels", [&] { return plainWheelsOnce(grabbed); });
        const double c = run("columns", [&] { return columnsOnce(grabbed); });
        const double d = run("plain-columns", [&] { return plainColumnsOnce(grabbed); });
        if (r >= kWarmup) {
            wheels.push_back(a);
            plainWheels.push_back(b);
            columns.push_back(c);
            plainColumns.push_back(d);
        }
    }
    const double a = bench::median(wheels), b = bench::median(plainWheels);
    const double c = bench::median(columns), d = bench::median(plainColumns);
    QTextStream out(stdout);
    out << "medians of " << runs << " runs\n"
        << "wheels from the region list:   picker " << a << " ms, three QListViews " << b << " ms\n"
        << "columns from 50-row replies:   columns " << c << " ms, three QListViews " << d << " ms\n";
    out.flush();
    bench::ratioLine("region wheels from the region list / three QListViews", a / b, 1.5);
    bench::ratioLine("region columns, 50-row replies / 3 QListViews, warm POSTs", c / d, 1.5);
    return 0;
}
