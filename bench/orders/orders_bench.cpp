// The order list's load-more against a plain QListView appending the same rows. The list is
// on the phone window with 1,000 mall orders: its first reply's page of 20 and 49 load-mores
// (the stand-in server answers the screen's reads); a tap on load-more asks for the next page
// of 20, which the server answers. The tap is a person's: with the list scrolled to its end
// (untimed, on both sides), where "加载更多" stands in the footer, a press and release on that
// button. The time runs from the tap until the window has painted with the new rows, which
// come in where the footer was, on the screen. A load-more takes a millisecond or two: a sample is as many load-mores
// in a row (1,000 rows, then 1,020, ...; the same number on both sides) as last some tens of
// milliseconds.
// Against: a QListView (no scroll bars) on a screen under the same bar, whose delegate draws
// what an order row shows (the row's card picture, name, quantity, order number, state, the
// evaluate star where the order has one) under the section's header, over a model of the same
// 1,000 orders, and the same "加载更多" button in the row under them; its tap asks for the
// same page with a raw QNetworkAccessManager POST, with a loading display up meanwhile as the
// list has, appends its 20 rows and paints. Both
// connections are warm: the list's client has loaded the earlier pages, the raw one makes one
// request first, untimed.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_orders [--runs N] [--grab DIR] (each side's
// window at its end before the last tap, and after it, to compare) [--only list|plain] (one side
// alone, 20 load-mores a run, for a profiler)
#include "ScreenKit.h"

#include "Palette.h"
#include "ProgressHUD.h"
#include "VQMyOrderViewController.h"
#include "VQOrderKinds.h"
#include "zrPersonalInfomation.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextStream>

#include <vector>

namespace {

constexpr int kShown = 1000;
constexpr int kPage = 20;
// Orders the server has: more than any sample loads, so the list always offers more.
constexpr int kTotal = 20000;
constexpr int kMostLoadMores = (kTotal - kShown) / kPage - 1;
const QString kAll = QStringLiteral("member/query_order_list");
const QString kStore = QStringLiteral("member/query_storeorder_list");

QString grabDir;
int loadMores = 1; // a sample's load-mores in a row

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

QJsonObject pageReply(int first)
{
    return bench::envelope(QJsonObject{{QStringLiteral("totalRecord"), kTotal}, {QStringLiteral("list"), page(first, kPage)}});
}

void script()
{
    QJsonObject all;
    for (int kind = 1; kind <= 8; ++kind)
        all.insert(OrderKind::blockKey(kind), QJsonObject{{QStringLiteral("totalRecord"), 0}, {QStringLiteral("list"), QJsonArray()}});
    all.insert(OrderKind::blockKey(OrderKind::Store),
               QJsonObject{{QStringLiteral("totalRecord"), kTotal}, {QStringLiteral("list"), page(1, kPage)}});
    auto &server = bench::server();
    server.replyOk(kAll, all);
    server.replyOk(kStore, QJsonObject{{QStringLiteral("totalRecord"), kTotal}, {QStringLiteral("list"), page(kShown + 1, kPage)}});
}

void grab(QWidget &window, const char *name)
{
    if (!grabDir.isEmpty())
        window.grab().save(QStringLiteral("%1/%2.png").arg(grabDir, QLatin1String(name)));
}

// Scrolls to the list's end, as a person does before tapping "加载更多" there, and paints.
void scrollToEnd(QWidget &window, QAbstractScrollArea *list)
{
    QScrollBar *bar = list->verticalScrollBar();
    // Rows learnt on the way may move the end: go on until it stays.
    for (int pass = 0; pass < 8 && bar->value() != bar->maximum(); ++pass) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    window.repaint();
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
        bench::server().replyOnce(kStore, pageReply(rows + 1));
        list->didTapMoreButtonWithSection(0);
        bench::mustWait([&] { return list->tableView->numberOfRows(0) == rows + kPage; }, "a page");
    }
    QPushButton *more = nullptr;
    const double ms = bench::timeRepeats(
        loadMores,
        [&](int i) {
            bench::server().replyOnce(kStore, pageReply(kShown + i * kPage + 1));
            scrollToEnd(w.window, list->tableView);
            QWidget *footer = list->tableView->footerView(0);
            more = footer ? footer->findChild<QPushButton *>(QStringLiteral("moreButton")) : nullptr;
            if (!more || !more->isVisible() || !w.window.rect().contains(QRect(more->mapTo(&w.window, QPoint()), more->size())))
                qFatal("the order list's load-more button is not on the screen at its end");
            if (i == loadMores - 1)
                grab(w.window, "orders-end");
        },
        [&](int i) {
            bench::tap(more);
            bench::mustWait([&] { return list->tableView->numberOfRows(0) == kShown + (i + 1) * kPage; }, "the page");
            w.window.repaint();
        });
    if (zrAllTools::overlay() && zrAllTools::overlay()->isVisible())
        qFatal("the order list still shows its loading display");
    grab(w.window, "orders");
    return ms;
}

// The section's header, the orders, one row each, and the footer's row under them.
class OrderModel final : public QAbstractListModel
{
public:
    void append(const QJsonArray &rows)
    {
        beginInsertRows({}, int(m_rows.size()) + 1, int(m_rows.size() + rows.size()));
        for (const QJsonValue &v : rows)
            m_rows.append(v);
        endInsertRows();
    }
    qsizetype orders() const { return m_rows.size(); }
    int footerRow() const { return int(m_rows.size()) + 1; }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_rows.size()) + 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::SizeHintRole)
            return QSize(375, index.row() == 0 || index.row() == footerRow() ? 40 : 70);
        if (role == Qt::UserRole && index.row() > 0 && index.row() < footerRow())
            return m_rows.at(index.row() - 1).toObject();
        return {};
    }

private:
    QJsonArray m_rows;
};

// An order row as the list shows it: the card picture of its state, the name, the quantity,
// the order number, the state on the right and the evaluate star where there is one; the
// first row is the section's header (mark, name, count).
class OrderDelegate final : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        return index.data(Qt::SizeHintRole).toSize();
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        p->save();
        if (index.row() == index.model()->rowCount() - 1) { // the footer: its button draws itself
            p->restore();
            return;
        }
        if (index.row() == 0) {
            p->fillRect(r.x() + 10, r.y() + 14, 4, 14, QColor(120, 47, 151));
            p->setFont(m_section);
            p->setPen(QColor(51, 51, 51));
            p->drawText(QRect(r.x() + 20, r.y() + 10, 200, 22), Qt::AlignLeft | Qt::AlignVCenter,
                        OrderKind::headerText(OrderKind::Store));
            p->setFont(m_count);
            p->setPen(QColor(153, 153, 153));
            p->drawText(QRect(r.right() + 1 - 110, r.y() + 10, 100, 22), Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("%1条").arg(kTotal));
            p->restore();
            return;
        }
        const QJsonObject order = index.data(Qt::UserRole).toJsonObject();
        const OrderState::Case state = OrderState::of(OrderKind::Store, order.value(QStringLiteral("state")).toInt());
        QPixmap &card = m_cards[state.rowBackground];
        if (card.isNull()) // scaled once, as the row's label keeps its scaled picture
            card = platform::imageNamed(state.rowBackground, QSize(375 - 16, 64))
                       .scaled(375 - 16, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p->drawPixmap(r.x() + 8, r.y() + 3, card);
        const bool evaluate = order.value(QStringLiteral("evaluateFlag")).toInt() == 1;
        // With a star the texts end at its left, else 120 short of the row's end.
        const int textWidth = evaluate ? 375 / 2 - 6 - 22 : 375 - 120;
        const auto line = [&](const QFont &font, const QColor &colour, int y, int h, const QString &text) {
            p->setFont(font);
            p->setPen(colour);
            p->drawText(QRect(r.x() + 22, r.y() + y, textWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(font).elidedText(text, Qt::ElideRight, textWidth));
        };
        line(m_name, QColor(51, 51, 51), 8, 22, order.value(QStringLiteral("name")).toString());
        line(m_small, QColor(102, 102, 102), 30, 18, QStringLiteral("购买数量 : %1").arg(order.value(QStringLiteral("qty")).toInt()));
        line(m_code, QColor(153, 153, 153), 48, 16, order.value(QStringLiteral("channelOrderCode")).toString());
        p->setFont(m_state);
        p->setPen(state.color);
        p->drawText(QRect(r.x() + 375 - 100, r.y() + 8, 80, 22), Qt::AlignRight | Qt::AlignVCenter, state.text);
        // The star sits at a spot of its own on each row (the list draws it by chance): here the
        // middle of where it may be.
        if (evaluate)
            p->drawPixmap(r.x() + 375 / 2 + 47, r.y() + 3 + 2 + 4, m_star);
        p->restore();
    }

private:
    static QFont font(int px, bool bold = false) { return platform::pixelFont(px, bold); }
    QFont m_section = font(15, true), m_count = font(13), m_name = font(15), m_small = font(12), m_code = font(11),
          m_state = font(14);
    QPixmap m_star = QIcon(platform::imageNamed(QStringLiteral("evaluateStarList"), QSize(31, 22))).pixmap(QSize(31, 22));
    mutable QHash<QString, QPixmap> m_cards;
};

double plainOnce()
{
    bench::PhoneWindow w;
    platform::ViewController *screen = bench::pushPlainScreen(w, QStringLiteral("我的订单"));
    auto *view = new QListView(screen);
    view->setGeometry(QRect(QPoint(0, 0), bench::contentRect().size()));
    view->setFrameShape(QFrame::NoFrame);
    QPalette grey = view->palette();
    grey.setColor(QPalette::Base, QColor(238, 239, 240)); // the list's
    view->setPalette(grey);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The order list shows no scroll bar (a thin indicator while it moves).
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    OrderModel model;
    OrderDelegate delegate;
    model.append(page(1, kShown));
    view->setItemDelegate(&delegate);
    view->setModel(&model);
    // The footer's "加载更多" as the list shows it, a button in the row under the orders.
    auto *footer = new QWidget;
    auto *more = new QPushButton(QStringLiteral("加载更多"), footer);
    more->setGeometry((375 - 140) / 2, 6, 140, 28);
    more->setStyleSheet(QStringLiteral(
        "QPushButton{color:rgb(120,47,151);border:1px solid rgb(120,47,151);border-radius:5px;background:white;}"));
    QFont small = more->font();
    small.setPixelSize(13);
    more->setFont(small);
    view->setIndexWidget(model.index(model.footerRow()), footer);
    view->show();
    QCoreApplication::processEvents();
    // A loading display while the page is asked for, as the list shows one: a dark box with
    // the text, in the middle of the window.
    auto *loading = new QLabel(QStringLiteral("加载中..."), &w.window);
    loading->setAlignment(Qt::AlignCenter);
    loading->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,200);color:white;border-radius:8px;font-size:15px;font-weight:bold;}"));
    loading->setGeometry((375 - 120) / 2, (667 - 100) / 2, 120, 100);
    loading->hide();
    w.window.repaint();
    bench::RawClient raw;
    raw.post(kStore, {{QStringLiteral("page"), 1}, {QStringLiteral("accessToken"), QStringLiteral("bench")}}); // warm
    int nextPage = 2 + kShown / kPage;
    QObject::connect(more, &QPushButton::clicked, view, [&] {
        loading->show();
        QNetworkReply *reply = raw.send(kStore, {{QStringLiteral("page"), nextPage++}, {QStringLiteral("accessToken"), QStringLiteral("bench")}});
        QObject::connect(reply, &QNetworkReply::finished, view, [&, reply] {
            const QJsonObject answer = raw.finish(reply);
            loading->hide();
            model.append(answer.value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray());
        });
    });
    const double ms = bench::timeRepeats(
        loadMores,
        [&](int i) {
            bench::server().replyOnce(kStore, pageReply(kShown + i * kPage + 1)); // the page the list gets
            scrollToEnd(w.window, view);
            if (!more->isVisible() || !w.window.rect().contains(QRect(more->mapTo(&w.window, QPoint()), more->size())))
                qFatal("the plain list's load-more button is not on the screen at its end");
            if (i == loadMores - 1)
                grab(w.window, "plain-end");
        },
        [&](int i) {
            bench::tap(more);
            bench::mustWait([&] { return model.orders() == kShown + (i + 1) * kPage; }, "the plain list's page");
            // The view lays its rows out from the event loop, as the list's reply comes through it.
            QCoreApplication::processEvents();
            w.window.repaint();
        });
    if (model.orders() != kShown + loadMores * kPage)
        qFatal("the plain list did not append the pages");
    grab(w.window, "plain");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::runsOption(7);
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--grab")); at > 0 && at + 1 < args.size())
        grabDir = args.at(at + 1);
    script();
    zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("bench");
    if (const QString only = args.value(args.indexOf(QStringLiteral("--only")) + 1);
        only == QLatin1String("list") || only == QLatin1String("plain")) {
        loadMores = 20;
        for (int r = 0; r < runs; ++r)
            only == QLatin1String("list") ? listOnce() : plainOnce();
        return 0;
    }

    // The first runs load fonts and pictures; the list's then says how many load-mores a sample is.
    listOnce();
    plainOnce();
    loadMores = std::min(kMostLoadMores, bench::repeatsFor(listOnce()));
    std::vector<double> list, plain;
    for (int r = 0; r < runs; ++r) {
        list.push_back(listOnce());
        plain.push_back(plainOnce());
    }
    const double a = bench::median(list), p = bench::median(plain);
    QTextStream out(stdout);
    out << "load-more of " << kPage << " orders after " << kShown << ", tap to painted, " << loadMores
        << " in a row a sample, medians of " << runs << " samples: order list " << a / loadMores << " ms a load-more, QListView "
        << p / loadMores << " ms\n";
    out.flush();
    // Each sample sets the two sides against each other in turn: the ratio is the samples' own.
    bench::ratioLine("order load-more of 20 after 1,000, tapped at the end / QListView, warm POST", bench::medianRatio(list, plain), 1.5);
    return 0;
}
