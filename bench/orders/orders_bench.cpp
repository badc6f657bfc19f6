// The order list's load-more against a plain QListView appending the same rows. The list is
// on the phone window with 1,000 mall orders: its first reply's page of 20 and 49 load-mores
// (the stand-in server answers the screen's reads); a tap on load-more asks for the next page
// of 20, which the server answers. The time runs from the tap until the window has painted
// with the 1,020 rows.
// Against: a QListView (no scroll bars) over a model of the same 1,000 orders, which asks for the same page with
// a raw QNetworkAccessManager POST, appends its 20 rows and paints. Both connections are warm:
// the list's client has loaded the earlier pages, the raw one makes one request first, untimed.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_orders [--runs N]
#include "ScreenKit.h"

#include "VQMyOrderViewController.h"
#include "VQOrderKinds.h"
#include "zrPersonalInfomation.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QListView>
#include <QTextStream>

#include <vector>

namespace {

constexpr int kShown = 1000;
constexpr int kPage = 20;
const QString kAll = QStringLiteral("member/query_order_list");
const QString kStore = QStringLiteral("member/query_storeorder_list");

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

void script()
{
    QJsonObject all;
    for (int kind = 1; kind <= 8; ++kind)
        all.insert(OrderKind::blockKey(kind), QJsonObject{{QStringLiteral("totalRecord"), 0}, {QStringLiteral("list"), QJsonArray()}});
    all.insert(OrderKind::blockKey(OrderKind::Store),
               QJsonObject{{QStringLiteral("totalRecord"), kShown + 40}, {QStringLiteral("list"), page(1, kPage)}});
    auto &server = bench::server();
    server.replyOk(kAll, all);
    server.replyOk(kStore, QJsonObject{{QStringLiteral("totalRecord"), kShown + 40}, {QStringLiteral("list"), page(kShown + 1, kPage)}});
}

double listOnce()
{
    bench::PhoneWindow w;
    auto *list = new VQMyOrderViewController;
    list->setTitle(QStringLiteral("我的订单"));
    w.nav->pushViewController(list, false);
    bench::mustWait([&] { return list->tableView->numberOfSections() > 0 && list->tableView->numberOfRows(0) == kPage; },
                    "the first reply");
    // Up to 1,000 rows a page at a time, as a person scrolling down would load them.
    for (int rows = kPage; rows < kShown; rows += kPage) {
        bench::server().replyOnce(kStore, bench::envelope(QJsonObject{{QStringLiteral("totalRecord"), kShown + 40},
                                                                      {QStringLiteral("list"), page(rows + 1, kPage)}}));
        list->didTapMoreButtonWithSection(0);
        bench::mustWait([&] { return list->tableView->numberOfRows(0) == rows + kPage; }, "a page");
    }
    w.window.repaint();
    QElapsedTimer t;
    t.start();
    list->didTapMoreButtonWithSection(0);
    bench::mustWait([&] { return list->tableView->numberOfRows(0) == kShown + kPage; }, "the page");
    w.window.repaint();
    return bench::msSince(t);
}

class OrderModel final : public QAbstractListModel
{
public:
    void append(const QJsonArray &rows)
    {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
        for (const QJsonValue &v : rows)
            m_rows.append(v);
        endInsertRows();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QJsonObject r = m_rows.at(index.row()).toObject();
        if (role == Qt::DisplayRole)
            return QStringLiteral("订单编号：%1\n%2  x%3").arg(r.value(QStringLiteral("channelOrderCode")).toString(),
                                                          r.value(QStringLiteral("name")).toString())
                .arg(r.value(QStringLiteral("qty")).toInt());
        if (role == Qt::SizeHintRole)
            return QSize(375, 70);
        return {};
    }

private:
    QJsonArray m_rows;
};

double plainOnce()
{
    bench::PhoneWindow w;
    auto *view = new QListView(&w.window);
    view->setGeometry(bench::contentRect());
    view->setUniformItemSizes(true);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The order list shows no scroll bar (a thin indicator while it moves).
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    OrderModel model;
    model.append(page(1, kShown));
    view->setModel(&model);
    view->show();
    w.window.repaint();
    bench::RawClient raw;
    raw.post(kStore, {{QStringLiteral("page"), 1}, {QStringLiteral("accessToken"), QStringLiteral("bench")}}); // warm
    QElapsedTimer t;
    t.start();
    const QJsonObject reply = raw.post(kStore, {{QStringLiteral("page"), 2}, {QStringLiteral("accessToken"), QStringLiteral("bench")}});
    model.append(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray());
    w.window.repaint();
    const double ms = bench::msSince(t);
    if (model.rowCount({}) != kShown + kPage)
        qFatal("the plain list did not append the page");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::runsOption(11);
    script();
    zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("bench");

    std::vector<double> list, plain;
    for (int r = 0; r < runs + 1; ++r) {
        const double a = listOnce();
        const double p = plainOnce();
        if (r >= 1) { // the first run loads fonts and pictures
            list.push_back(a);
            plain.push_back(p);
        }
    }
    const double a = bench::median(list), p = bench::median(plain);
    QTextStream out(stdout);
    out << "load-more of " << kPage << " orders after " << kShown << ", tap to painted, medians of " << runs
        << " runs: order list " << a << " ms, QListView " << p << " ms\n";
    out.flush();
    bench::ratioLine("order load-more of 20 after 1,000 / QListView, warm POST, no scroll bars", a / p, 1.5);
    return 0;
}
