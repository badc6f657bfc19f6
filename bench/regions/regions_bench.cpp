// The region pickers opening their three columns, against plain Qt list views doing the same.
//   wheels: the three-wheel picker over the compiled-in region list, from its creation until
//     the window has painted the provinces, the first province's cities and that city's
//     districts. Against: three QListViews over string list models of the same names, read
//     from the same region table, and the same two framed buttons, painted.
//   columns: the address form's three server-fed columns, each opened by choosing the first
//     row of the one before, each answered by the stand-in server with 50 rows, from the
//     first column's creation until the third has painted its rows. Against: three QListViews
//     each filled from the same 50-row reply to a raw QNetworkAccessManager POST, painted.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_regions [--runs N]
#include "ScreenKit.h"

#include "VQSelectCityView.h"
#include "VQThreeTierCitiesView.h"

#include <QJsonArray>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QTextStream>

#include <utility>
#include <vector>

namespace {

constexpr int kW = 375;
constexpr int kRows = 50;
const QString kPath = QStringLiteral("common/query_locationinfo");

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

QListView *column(QWidget *parent, int index, int top, int height)
{
    auto *view = new QListView(parent);
    const int w = kW / 3;
    view->setGeometry(index * w, top, index == 2 ? kW - 2 * w : w, height);
    view->setFrameShape(QFrame::NoFrame);
    view->setUniformItemSizes(true);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->show();
    return view;
}

double wheelsOnce()
{
    bench::PhoneWindow w;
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
    return ms;
}

double plainWheelsOnce()
{
    bench::PhoneWindow w;
    QElapsedTimer t;
    t.start();
    auto *page = new QWidget(&w.window);
    page->setGeometry(0, w.window.height() - 260, kW, 260);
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
    for (int i = 0; i < 3; ++i) {
        QListView *view = column(page, i, 48, 212);
        view->setModel(&models[i]);
        view->setCurrentIndex(models[i].index(0));
    }
    page->show();
    w.window.repaint();
    return bench::msSince(t);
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

double columnsOnce()
{
    bench::PhoneWindow w;
    auto *page = new QWidget(&w.window);
    page->setGeometry(bench::contentRect());
    page->show();
    ColumnOpener opener(page);
    QElapsedTimer t;
    t.start();
    for (int level = 1; level <= 3; ++level) {
        VQThreeTierCitiesView *c = level == 1 ? opener.open(1, QString()) : opener.columns[level - 1].data();
        if (!c)
            qFatal("column %d was not opened", level);
        bench::mustWait([&] { return c->tableView->numberOfRows(0) == kRows; }, "a column's rows");
        w.window.repaint();
        if (level < 3)
            c->didSelectRow(c->tableView, {0, 0});
    }
    return bench::msSince(t);
}

double plainColumnsOnce()
{
    bench::PhoneWindow w;
    auto *page = new QWidget(&w.window);
    page->setGeometry(bench::contentRect());
    page->show();
    bench::RawClient raw;
    // The columns' client is warm from the runs before: so is this connection, untimed.
    raw.post(kPath, {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), kRows}, {QStringLiteral("levelFlag"), 1}});
    QStringListModel models[3];
    QElapsedTimer t;
    t.start();
    QJsonValue parent;
    for (int level = 1; level <= 3; ++level) {
        const QJsonObject reply = raw.post(kPath, {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), kRows},
                                                   {QStringLiteral("levelFlag"), level}, {QStringLiteral("parentId"), parent}});
        const QJsonArray list = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray();
        QStringList names;
        for (const QJsonValue &v : list)
            names << v.toObject().value(QStringLiteral("name")).toString();
        models[level - 1].setStringList(names);
        QListView *view = column(page, level - 1, 0, page->height());
        view->setModel(&models[level - 1]);
        w.window.repaint();
        parent = list.first().toObject().value(QStringLiteral("id"));
    }
    return bench::msSince(t);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::runsOption(15);
    bench::server().reply(kPath, regionsReply());
    VQSelectCityView::regionTable(); // read once, for both sides

    std::vector<double> wheels, plainWheels, columns, plainColumns;
    for (int r = 0; r < runs + 2; ++r) {
        const double a = wheelsOnce();
        const double b = plainWheelsOnce();
        const double c = columnsOnce();
        const double d = plainColumnsOnce();
        if (r >= 2) { // the first runs load fonts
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
