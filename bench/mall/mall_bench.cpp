// The mall's two lists against plain Qt widgets over the same data.
//   quantity: the cart's page of 20 rows on the phone window, as the stand-in server sent it;
//     taps on one row's plus, each until the window has painted what it changed (the row's
//     quantity field and the total). Against: a QTableWidget of as many rows on a screen under
//     the same bar (no scroll bars, as the cart), whose delegate draws what a cart row shows
//     (tick, picture, name, price, quantity between minus and plus), over the cart's bar
//     (select-all, the total in its font, the checkout button); one row's quantity raised and
//     the total counted again from the rows, the quantity's rect and the total painted each
//     time. A batch of 100 taps lasts a few milliseconds: a sample is as many batches (the same
//     on both sides) as last some tens of milliseconds. The cart should not rebuild its rows
//     for it: at most one and a half times the plain table. (--grab DIR saves both sides
//     before and after the taps.)
//   grid: the category grid of 10,000 products (the mall's own cells), scrolled a screenful at
//     a time from top to bottom, painting every frame. Against: a QListView in icon mode over
//     a model of the same records, whose delegate draws what the cell shows (frame, placeholder
//     picture, name in two lines, price, best-seller tag) in items of the same size, without
//     scroll bars (the grid shows none, only a thin indicator while it moves). At most one and
//     a half times the list view. (--grab DIR saves both sides' second screens.)
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_mall [--runs N] [--products N]
// [--only cart|plain|grid|list] (one side alone, for a profiler) [--grab DIR]
#include "Clock.h"
#include "CollectionView.h"
#include "Images.h"
#include "NavigationController.h"
#include "Palette.h"
#include "VQCommodityCell.h"
#include "VQMallKit.h"
#include "VQShoppingCartCell.h"
#include "VQShoppingCartController.h"
#include "Window.h"
#include "zrPersonalInfomation.h"

#include "BenchKit.h"
#include "ScreenKit.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonArray>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextStream>

#include <vector>

namespace {

QString grabDir; // --grab DIR: what each side shows, to compare by eye

// One tap takes a fraction of a millisecond: a sample is this many taps, each painted.
constexpr int kCartTaps = 100;
// The cart keeps the one page it asks for.
constexpr int kCartRows = VQShoppingCartController::kPageSize;

QJsonArray cartRows(int n)
{
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(QJsonObject{{QStringLiteral("id"), 1000 + i},
                                {QStringLiteral("name"), QStringLiteral("湾流G550 合金飞机模型 %1").arg(i)},
                                {QStringLiteral("basicPrice"), QStringLiteral("1,280.50")},
                                {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")},
                                {QStringLiteral("qty"), 1 + i % 3},
                                {QStringLiteral("currentQty"), 10000000}, // more than any sample taps up
                                {QStringLiteral("imgList"), QJsonArray{}}});
    return rows;
}

QJsonObject product(int i)
{
    return {{QStringLiteral("name"), QStringLiteral("三亚半日帆船出海体验 %1").arg(i)},
            {QStringLiteral("basicPrice"), QStringLiteral("2,680")},
            {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("元")},
            {QStringLiteral("isHot"), i % 4 == 0 ? QJsonValue(1) : QJsonValue()},
            {QStringLiteral("imgList"), QJsonArray{}}};
}

// Paints what the last change made dirty, now, as the next frame would: the window's pending
// update, not a repaint of all of it. Counts the paints of the widget that shows the total.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget *watched)
    {
        watched->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void paintChanges()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Taps on one row's plus, each followed by the paint of what it changed; milliseconds for all.
// A batch of 100 taps lasts a few milliseconds: the batches repeat (as many on both sides)
// until a sample lasts some tens of milliseconds.
int cartBatches = 1;

double cartQuantityOnce()
{
    bench::PhoneWindow w;
    auto *cart = new VQShoppingCartController;
    w.nav->pushViewController(cart, false);
    // The cart asks the stand-in server for its page, as it asks a real one.
    bench::mustWait([&] { return cart->tableView->numberOfSections() > 0 && cart->tableView->numberOfRows(0) == kCartRows; },
                    "the cart's page");
    w.window.repaint();
    QCoreApplication::processEvents();
    auto *row = qobject_cast<VQShoppingCartCell *>(cart->tableView->cellForRow({0, 1}));
    if (!grabDir.isEmpty())
        w.window.grab().save(QStringLiteral("%1/cart.png").arg(grabDir));
    const QString before = cart->totalMoneyLabel->text();
    PaintCounter totalPaints(cart->totalMoneyLabel), quantityPaints(row->quantityTextView);
    const double ms = bench::timeRepeats(cartBatches, [](int) {}, [&](int) {
        for (int i = 0; i < kCartTaps; ++i) {
            row->tapAddButton();
            paintChanges();
        }
    });
    if (cart->totalMoneyLabel->text() == before)
        qFatal("the total did not change");
    if (totalPaints.paints < kCartTaps * cartBatches || quantityPaints.paints < kCartTaps * cartBatches)
        qFatal("the total and the quantity were painted %d and %d times for %d taps", totalPaints.paints,
               quantityPaints.paints, kCartTaps * cartBatches);
    if (!grabDir.isEmpty())
        w.window.grab().save(QStringLiteral("%1/cart-tapped.png").arg(grabDir));
    return ms;
}

// A cart row as the cart shows it: tick, picture, name in up to two lines, price, and the
// quantity between its minus and plus boxes. Drawn straight with the painter, as a plain
// delegate would; the quantities are the rows' own, read from the list the taps change.
constexpr int kPriceRole = Qt::UserRole;

class CartRowDelegate final : public QStyledItemDelegate
{
public:
    CartRowDelegate(const QFont &base, const std::vector<qint64> &quantities)
        : m_tick(platform::imageNamed(QStringLiteral("cartTickOn"), QSize(22, 22))
                     .scaled(22, 22, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
        , m_picture(platform::imageNamed(QStringLiteral("icon-splbDefault.png"), QSize(105, 105))
                        .scaled(105, 105, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
        , m_name(base)
        , m_price(base)
        , m_step(base)
        , m_quantity(base)
        , m_quantities(quantities)
    {
        m_name.setPixelSize(14);
        m_price.setPixelSize(15);
        m_price.setBold(true);
        m_step.setPixelSize(18);
        m_quantity.setPixelSize(14);
    }
    // Where a row shows its quantity: only this and the total change on a tap.
    static QRect quantityRect(const QRect &row) { return {row.x() + 191, row.y() + 5 + 90, 60, 30}; }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect row = option.rect;
        p->save();
        p->fillRect(row, QColor(238, 239, 240));
        const QRect box(row.x(), row.y() + 5, row.width(), 135);
        p->fillRect(box.adjusted(1, 1, -1, -1), Qt::white);
        // Scaled once, drawn as they are.
        p->drawPixmap(box.x() + 13, box.y() + 56, m_tick);
        p->drawPixmap(box.x() + 46, box.y() + 15, m_picture);
        p->setFont(m_name);
        p->setPen(QColor(51, 51, 51));
        p->drawText(QRect(box.x() + 160, box.y() + 15, box.width() - 170, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    index.data().toString());
        p->setFont(m_price);
        p->setPen(QColor(120, 47, 151));
        p->drawText(QRect(box.x() + 160, box.y() + 58, box.width() - 170, 24), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(kPriceRole).toString());
        const QColor edge(238, 239, 240);
        p->setPen(edge);
        for (const int x : {160, 191, 250})
            p->drawRect(box.x() + x, box.y() + 90, x == 191 ? 59 : 31, 29);
        p->setPen(QColor(80, 80, 80));
        p->setFont(m_step);
        p->drawText(QRect(box.x() + 160, box.y() + 90, 32, 30), Qt::AlignCenter, QStringLiteral("－"));
        p->drawText(QRect(box.x() + 250, box.y() + 90, 32, 30), Qt::AlignCenter, QStringLiteral("＋"));
        p->setFont(m_quantity);
        p->setPen(QColor(51, 51, 51));
        p->drawText(quantityRect(row), Qt::AlignCenter, QString::number(m_quantities.at(size_t(index.row()))));
        p->restore();
    }

private:
    QPixmap m_tick, m_picture;
    QFont m_name, m_price, m_step, m_quantity;
    const std::vector<qint64> &m_quantities;
};

double plainTableOnce()
{
    bench::PhoneWindow w;
    // A screen under the same bar as the cart's: the back arrow, no title.
    platform::ViewController *screen = bench::pushPlainScreen(w);
    const QRect page(QPoint(0, 0), bench::contentRect().size());
    QJsonArray rows = cartRows(kCartRows);
    std::vector<qint64> quantities;
    for (const QJsonValue &v : std::as_const(rows))
        quantities.push_back(v.toObject().value(QStringLiteral("qty")).toInteger());
    // One column of rows, each drawn whole by the delegate from its item.
    auto *table = new QTableWidget(kCartRows, 1, screen);
    // The rows over the cart's bar of 74 points, which holds the total.
    table->setGeometry(page.adjusted(0, 0, 0, -74));
    table->verticalHeader()->setDefaultSectionSize(145);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->horizontalHeader()->setDefaultSectionSize(page.width());
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the cart shows none either
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CartRowDelegate delegate(table->font(), quantities);
    table->setItemDelegate(&delegate);
    for (int r = 0; r < kCartRows; ++r) {
        auto *item = new QTableWidgetItem(rows.at(r).toObject().value(QStringLiteral("name")).toString());
        item->setData(kPriceRole, QStringLiteral("¥1,280.50"));
        table->setItem(r, 0, item);
    }
    // The cart's bar: select-all ticked, the total, the checkout button.
    auto *bar = new QWidget(screen);
    bar->setGeometry(0, page.height() - 74, page.width(), 74);
    bar->setAutoFillBackground(true);
    QPalette white = bar->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar->setPalette(white);
    auto *all = new QPushButton(platform::imageNamed(QStringLiteral("cartTickOn"), QSize(22, 22)), QStringLiteral("全选"), bar);
    all->setGeometry(6, 15, 80, 44);
    all->setIconSize(QSize(22, 22));
    all->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:rgb(51,51,51);font-size:14px;text-align:left;}"));
    auto *total = new QLabel(QStringLiteral("合计: 0"), bar);
    total->setGeometry(90, 15, page.width() - 90 - 130, 44);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setFont(platform::pixelFont(15, true));
    QPalette purple = total->palette();
    purple.setColor(QPalette::WindowText, QColor(120, 47, 151));
    total->setPalette(purple);
    auto *pay = new QPushButton(QStringLiteral("去结算"), bar);
    pay->setGeometry(page.width() - 120, 15, 110, 44);
    pay->setStyleSheet(QStringLiteral("QPushButton{background:rgb(120,47,151);color:white;border:none;border-radius:5px;font-size:16px;}"));
    // The total is counted from the rows, as the cart counts it: each row's price in cents times
    // its quantity, shown with the thousands grouped.
    const QLocale grouping(QLocale::English);
    const auto count = [&] {
        qint64 cents = 0;
        for (const QJsonValue &v : std::as_const(rows)) {
            const QJsonObject row = v.toObject();
            const QString price = row.value(QStringLiteral("basicPrice")).toString().remove(QLatin1Char(','));
            cents += qRound64(price.toDouble() * 100) * row.value(QStringLiteral("qty")).toInteger();
        }
        total->setText(QStringLiteral("合计: %1").arg(grouping.toString(double(cents) / 100, 'f', 2)));
    };
    count();
    table->show();
    bar->show();
    w.window.repaint();
    QCoreApplication::processEvents();
    if (!grabDir.isEmpty())
        w.window.grab().save(QStringLiteral("%1/plain-cart.png").arg(grabDir));
    PaintCounter totalPaints(total);
    const double ms = bench::timeRepeats(cartBatches, [](int) {}, [&](int) {
        for (int i = 0; i < kCartTaps; ++i) {
            QJsonObject tapped = rows.at(1).toObject();
            const qint64 qty = tapped.value(QStringLiteral("qty")).toInteger() + 1;
            tapped.insert(QStringLiteral("qty"), qty);
            rows.replace(1, tapped);
            // What changed paints again: the row's quantity and the total, as in the cart.
            quantities[1] = qty;
            table->viewport()->update(CartRowDelegate::quantityRect(table->visualRect(table->model()->index(1, 0))));
            count();
            paintChanges();
        }
    });
    if (totalPaints.paints < kCartTaps * cartBatches)
        qFatal("the plain total was painted %d times for %d taps", totalPaints.paints, kCartTaps * cartBatches);
    if (!grabDir.isEmpty())
        w.window.grab().save(QStringLiteral("%1/plain-cart-tapped.png").arg(grabDir));
    return ms;
}

class GridSource final : public platform::CollectionViewSource
{
public:
    explicit GridSource(const QJsonArray &records)
        : m_records(records)
    {
    }
    int numberOfItems(platform::CollectionView *) override { return int(m_records.size()); }
    QWidget *cellForItem(platform::CollectionView *grid, int item) override
    {
        auto *cell = grid->dequeueReusableCell<VQCommodityCell>(QStringLiteral("commodity"));
        cell->mdic = m_records.at(item).toObject();
        cell->initCell();
        return cell;
    }

private:
    const QJsonArray &m_records;
};

// What a plain Qt program shows in each item, from the same record.
enum ProductRole { NameRole = Qt::UserRole, PriceRole, HotRole };

class ProductModel final : public QAbstractListModel
{
public:
    explicit ProductModel(const QJsonArray &records)
        : m_records(records)
    {
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QJsonObject r = m_records.at(index.row()).toObject();
        switch (role) {
        case NameRole:
            return r.value(QStringLiteral("name")).toString();
        case PriceRole:
            return r.value(QStringLiteral("basicPriceUnitSign")).toString() + r.value(QStringLiteral("basicPrice")).toString()
                 + r.value(QStringLiteral("basicPriceUnitCode")).toString();
        case HotRole:
            return !r.value(QStringLiteral("isHot")).isNull();
        case Qt::SizeHintRole:
            return QSize(183, 210);
        default:
            return {};
        }
    }

private:
    const QJsonArray &m_records;
};

// The item as the mall's cell shows it: framed, the picture over the top, the name in up to
// two lines, the price in bold, the best-seller tag in the corner. Drawn straight with the
// painter, as a plain delegate would.
class ProductDelegate final : public QStyledItemDelegate
{
public:
    explicit ProductDelegate(const QFont &base)
        : m_picture(platform::imageNamed(QStringLiteral("noImage.png"), QSize(170, 124))
                        .scaled(QSize(170, 124), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation))
        , m_name(base)
        , m_price(base)
        , m_tag(base)
    {
        m_name.setPixelSize(13);
        m_price.setPixelSize(14);
        m_price.setBold(true);
        m_tag.setPixelSize(11);
    }
    // An item is a cell of the grid: the product's box 10 points in from its top left, as the
    // grid's inset and spacing place the cells.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(183, 210); }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r(option.rect.topLeft() + QPoint(10, 10), QSize(172, 200));
        p->save();
        p->fillRect(r, Qt::white);
        p->setPen(QColor(201, 202, 203));
        p->drawRect(r.adjusted(0, 0, -1, -1));
        // The picture area is 170 x 124; the picture scaled to fill it may be a row taller.
        p->drawPixmap(r.x() + 1, r.y() + 1, m_picture, 0, 0, 170, 124);
        p->setFont(m_name);
        p->setPen(QColor(51, 51, 51));
        p->drawText(QRect(r.x() + 8, r.y() + 130, r.width() - 16, 38), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    index.data(NameRole).toString());
        p->setFont(m_price);
        p->setPen(QColor(120, 47, 151));
        p->drawText(QRect(r.x() + 8, r.bottom() - 29, r.width() - 16, 22), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(PriceRole).toString());
        if (index.data(HotRole).toBool()) {
            const QRect tag(r.x() + 6, r.y() + 6, 36, 18);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(120, 47, 151));
            p->drawRoundedRect(tag, 3, 3);
            p->setFont(m_tag);
            p->setPen(Qt::white);
            p->drawText(tag, Qt::AlignCenter, QStringLiteral("热销"));
        }
        p->restore();
    }

private:
    QPixmap m_picture;
    QFont m_name, m_price, m_tag;
};

double scrollToEnd(QWidget *window, QScrollBar *bar, const char *name)
{
    QElapsedTimer t;
    t.start();
    bar->setValue(0);
    bool grabbed = grabDir.isEmpty();
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::processEvents();
        window->repaint();
        if (!grabbed) {
            window->grab().save(QStringLiteral("%1/%2.png").arg(grabDir, QLatin1String(name)));
            grabbed = true;
        }
    }
    return double(t.nsecsElapsed()) / 1e6;
}

double gridOnce(const QJsonArray &records)
{
    bench::PhoneWindow w;
    auto *grid = new platform::CollectionView(&w.window);
    grid->setGeometry(bench::contentRect());
    VQMallKit::setUpGrid(grid);
    GridSource source(records);
    grid->setSource(&source);
    grid->show();
    grid->reloadData();
    w.window.repaint();
    QCoreApplication::processEvents();
    return scrollToEnd(&w.window, grid->verticalScrollBar(), "grid");
}

double listOnce(const QJsonArray &records)
{
    bench::PhoneWindow w;
    auto *list = new QListView(&w.window);
    list->setGeometry(bench::contentRect());
    list->setViewMode(QListView::IconMode);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    list->setGridSize(QSize(183, 210));
    list->setFrameShape(QFrame::NoFrame);
    QPalette background = list->palette();
    background.setColor(QPalette::Base, QColor(238, 239, 240)); // the grid's
    list->setPalette(background);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProductModel model(records);
    ProductDelegate delegate(list->font());
    list->setModel(&model);
    list->setItemDelegate(&delegate);
    list->show();
    w.window.repaint();
    QCoreApplication::processEvents();
    return scrollToEnd(&w.window, list->verticalScrollBar(), "list");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int runs = 7;
    const QStringList args = app.arguments();
    if (const int i = int(args.indexOf(QStringLiteral("--runs"))); i > 0 && i + 1 < args.size())
        runs = std::max(1, args.at(i + 1).toInt());
    // The stand-in server answers the cart's page (the manual clock comes with it: no tip or
    // carousel timer fires in between).
    bench::server().replyOk(QStringLiteral("store/query_shopcart_list"),
                            QJsonObject{{QStringLiteral("list"), cartRows(kCartRows)}, {QStringLiteral("totalRecord"), kCartRows}});
    zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("bench");

    // --only cart|plain|grid|list: one side alone, for a profiler; --products N: the grid's size.
    const qsizetype onlyAt = args.indexOf(QStringLiteral("--only"));
    const QString only = onlyAt > 0 && onlyAt + 1 < args.size() ? args.at(onlyAt + 1) : QString();
    const qsizetype countAt = args.indexOf(QStringLiteral("--products"));
    const int count = countAt > 0 && countAt + 1 < args.size() ? std::max(1, args.at(countAt + 1).toInt()) : 10000;
    if (const qsizetype at = args.indexOf(QStringLiteral("--grab")); at > 0 && at + 1 < args.size())
        grabDir = args.at(at + 1);
    const auto wanted = [&only](const char *side) { return only.isEmpty() || only == QLatin1String(side); };

    QJsonArray products;
    for (int i = 0; i < count; ++i)
        products.append(product(i));

    // One batch of taps on each side first (fonts and pictures loaded), the cart's to choose
    // how many batches a sample is.
    if (wanted("cart") || wanted("plain")) {
        if (wanted("cart"))
            cartQuantityOnce();
        if (wanted("plain"))
            plainTableOnce();
        cartBatches = bench::repeatsFor(wanted("cart") ? cartQuantityOnce() : plainTableOnce());
    }
    std::vector<double> cart, plain, grid, list;
    for (int r = 0; r < runs; ++r) {
        cart.push_back(wanted("cart") ? cartQuantityOnce() : 1);
        plain.push_back(wanted("plain") ? plainTableOnce() : 1);
        grid.push_back(wanted("grid") ? gridOnce(products) : 1);
        list.push_back(wanted("list") ? listOnce(products) : 1);
    }
    const double c = bench::median(cart), p = bench::median(plain), g = bench::median(grid), l = bench::median(list);
    // Each run sets the two sides against each other in turn: the ratios are the runs' own.
    const double cartRatio = bench::medianRatio(cart, plain), gridRatio = bench::medianRatio(grid, list);
    QTextStream out(stdout);
    out << "cart of 20 rows, " << kCartTaps * cartBatches << " quantities up: " << c << " ms (median of " << runs << ")\n"
        << "plain table of 20 rows, as many taps:  " << p << " ms\n"
        << "ratio: " << cartRatio << " (median of the runs' ratios; bar: at most 1.5)\n"
        << "grid of 10,000 products, top to bottom: " << g << " ms\n"
        << "QListView icon mode, same items:        " << l << " ms\n"
        << "ratio: " << gridRatio << " (median of the runs' ratios; bar: at most 1.5)\n"
        << "peak memory: " << bench::peakRssKb() << " kB\n";
    out.flush();
    bench::ratioLine("cart of 20, quantity taps / QTableWidget, quantity rect and total painted", cartRatio, 1.5);
    bench::ratioLine("grid of 10,000 scrolled / icon QListView, same drawing in a delegate, no scroll bars", gridRatio, 1.5);
    return 0;
}
