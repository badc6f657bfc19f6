// The mall home's first frame with 20 featured products, against plain Qt widgets doing the
// same. A member is logged in (else the mall home sends the login screen over itself). From
// the push of the screen (its banner, four categories and the product grid; its three reads
// answered by the stand-in server: no activity, so the banner keeps its picture, 20 products
// and the cart's count) until the window has painted the products. Against: the same banner
// picture in a QLabel, four QToolButtons with the category pictures, the title, and a
// QListView in icon mode over the 20 products whose delegate draws each product as the mall
// draws it (frame, placeholder picture, name, price and the best-seller tag, in the same
// fonts), filled from the same three requests made with raw QNetworkAccessManager POSTs. Both
// sides end alike: pending events run (the list lays its items out then), the window is
// painted, and the plain side must have drawn its products.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_mallhome [--runs N]
#include "ScreenKit.h"

#include "Images.h"
#include "VQMallHomeViewController.h"
#include "zrPersonalInfomation.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <ctime>
#include <vector>

namespace {

constexpr int kW = 375;
constexpr int kProducts = 20;
const QString kActivities = QStringLiteral("common/query_activityinfo");
const QString kProductsPath = QStringLiteral("store/query_storeproduct_list");
const QString kCartPath = QStringLiteral("store/query_shopcart_list");

QJsonObject product(int i)
{
    return {{QStringLiteral("id"), 600 + i},
            {QStringLiteral("name"), QStringLiteral("三亚半日帆船出海体验 %1").arg(i)},
            {QStringLiteral("basicPrice"), QStringLiteral("2,680")},
            {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("元")},
            {QStringLiteral("isHot"), i % 4 == 0 ? QJsonValue(1) : QJsonValue()},
            {QStringLiteral("imgList"), QJsonArray{}}};
}

// The processor time of the whole process (every thread, the stand-in server's too), for a
// figure that load on a shared machine moves less than the wall time.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Times
{
    double wall = 0;
    double cpu = 0;
};

QFont pixelFont(int px, bool bold = false)
{
    QFont f = QApplication::font();
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The pending events (a list lays its items out from a posted event), then a paint of the window.
void settle(QWidget &window)
{
    QCoreApplication::processEvents();
    window.repaint();
}

void script()
{
    QJsonArray products;
    for (int i = 0; i < kProducts; ++i)
        products.append(product(i));
    auto &server = bench::server();
    server.replyOk(kActivities, QJsonObject{{QStringLiteral("list"), QJsonArray{}}, {QStringLiteral("totalRecord"), 0}});
    server.replyOk(kProductsPath, QJsonObject{{QStringLiteral("list"), products}, {QStringLiteral("totalRecord"), kProducts}});
    server.replyOk(kCartPath, QJsonObject{{QStringLiteral("list"), QJsonArray{}}, {QStringLiteral("totalRecord"), 3}});
    // In memory only: nothing reaches the secure store.
    auto *member = zrPersonalInfomation::sharedPersonalInfomation();
    member->loginName = QStringLiteral("13800138000");
    member->accessToken = QStringLiteral("bench-token");
}

Times appOnce()
{
    bench::PhoneWindow w;
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    auto *home = new VQMallHomeViewController;
    home->setTitle(QStringLiteral("商城"));
    w.nav->pushViewController(home, false);
    bench::mustWait([&] { return home->dataArray.size() == kProducts && home->carNum == 3; },
            "the featured products and the cart's count");
    settle(w.window);
    return {bench::msSince(t), cpuMs() - cpu};
}

class ProductModel final : public QAbstractListModel
{
public:
    explicit ProductModel(const QPixmap &picture)
        : m_picture(picture)
    {
    }
    void take(const QJsonArray &records)
    {
        beginResetModel();
        m_records = records;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QJsonObject r = m_records.at(index.row()).toObject();
        if (role == Qt::DisplayRole)
            return r.value(QStringLiteral("name")).toString();
        if (role == Qt::UserRole)
            return r.value(QStringLiteral("basicPriceUnitSign")).toString() + r.value(QStringLiteral("basicPrice")).toString()
                 + r.value(QStringLiteral("basicPriceUnitCode")).toString();
        if (role == Qt::UserRole + 1)
            return r.contains(QStringLiteral("isHot")) && !r.value(QStringLiteral("isHot")).isNull();
        if (role == Qt::DecorationRole)
            return m_picture;
        if (role == Qt::SizeHintRole)
            return QSize(172, 200);
        return {};
    }

private:
    QJsonArray m_records;
    QPixmap m_picture;
};

// A product as the mall's grid shows it: a framed white box, the picture on top, two lines
// of name, the price at the bottom and the best-seller tag over the picture's corner.
class ProductDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int painted = 0;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++const_cast<ProductDelegate *>(this)->painted;
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, Qt::white);
        p->setPen(QColor(201, 202, 203));
        p->drawRect(r.adjusted(0, 0, -1, -1));
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        const QRect pictureArea(r.x() + 1, r.y() + 1, r.width() - 2, 124);
        p->setClipRect(pictureArea);
        p->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, picture.size(), pictureArea), picture);
        p->setClipping(false);
        p->setPen(QColor(51, 51, 51));
        p->setFont(m_name);
        p->drawText(QRect(r.x() + 8, r.y() + 130, r.width() - 16, 38), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    index.data(Qt::DisplayRole).toString());
        p->setPen(QColor(120, 47, 151));
        p->setFont(m_price);
        p->drawText(QRect(r.x() + 8, r.bottom() - 29, r.width() - 16, 22), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::UserRole).toString());
        if (index.data(Qt::UserRole + 1).toBool()) {
            const QRect tag(r.x() + 6, r.y() + 6, 36, 18);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(120, 47, 151));
            p->drawRoundedRect(tag, 3, 3);
            p->setPen(Qt::white);
            p->setFont(m_tag);
            p->drawText(tag, Qt::AlignCenter, QStringLiteral("热销"));
        }
        p->restore();
    }

private:
    QFont m_name = pixelFont(13);
    QFont m_price = pixelFont(14, true);
    QFont m_tag = pixelFont(11);
};

Times plainOnce()
{
    bench::PhoneWindow w;
    // The mall home's client is warm from the runs before: so are these connections (three
    // requests at once, as below), untimed.
    bench::RawClient raw;
    for (QNetworkReply *warm : {raw.send(kActivities, {}), raw.send(kProductsPath, {}), raw.send(kCartPath, {})})
        raw.finish(warm);
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    auto *page = new QWidget(&w.window);
    page->setGeometry(bench::contentRect());
    auto *banner = new QLabel(page);
    banner->setGeometry(0, 0, kW, 160);
    banner->setScaledContents(true);
    banner->setPixmap(platform::imageNamed(QStringLiteral("baners.png"), banner->size()));
    const char *const pictures[] = {"mallSailing", "mallModel", "mallHelicopter", "mallTransfer"};
    const char *const titles[] = {"帆船", "机模", "直升机", "接送机"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(page);
        b->setText(QString::fromUtf8(titles[i]));
        b->setIcon(platform::imageNamed(QString::fromLatin1(pictures[i]), QSize(44, 44)));
        b->setIconSize(QSize(44, 44));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFont(pixelFont(13));
        b->setGeometry(i * kW / 4, 168, kW / 4, 76);
    }
    auto *title = new QLabel(QStringLiteral("精选推荐"), page);
    title->setGeometry(10, 252, kW - 20, 34);
    title->setFont(pixelFont(15, true));
    auto *grid = new QListView(page);
    grid->setGeometry(0, 286, kW, 317);
    grid->setViewMode(QListView::IconMode);
    grid->setMovement(QListView::Static);
    grid->setResizeMode(QListView::Adjust);
    grid->setUniformItemSizes(true);
    grid->setGridSize(QSize(182, 210));
    grid->setIconSize(QSize(170, 124));
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the mall's grid shows none
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProductModel model(platform::imageNamed(QStringLiteral("noImage.png"), QSize(170, 124)));
    auto *delegate = new ProductDelegate(grid);
    grid->setItemDelegate(delegate);
    grid->setModel(&model);
    page->show();
    QNetworkReply *activities = raw.send(kActivities, {{QStringLiteral("page"), 1}, {QStringLiteral("isHome"), false},
                                                           {QStringLiteral("pageSize"), 20}});
    QNetworkReply *products = raw.send(kProductsPath, {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20},
                                                       {QStringLiteral("productFeature"), 3}});
    QNetworkReply *cart = raw.send(kCartPath, {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}});
    raw.finish(activities);
    raw.finish(cart);
    model.take(raw.finish(products).value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray());
    settle(w.window);
    const Times times{bench::msSince(t), cpuMs() - cpu};
    if (delegate->painted == 0)
        qFatal("bench: the plain side drew no product");
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::runsOption(15);
    script();
    std::vector<double> home, plain, homeCpu, plainCpu;
    for (int r = 0; r < runs + 2; ++r) {
        const Times a = appOnce();
        const Times p = plainOnce();
        if (r >= 2) { // the first runs load fonts and pictures
            home.push_back(a.wall);
            plain.push_back(p.wall);
            homeCpu.push_back(a.cpu);
            plainCpu.push_back(p.cpu);
        }
    }
    const double a = bench::median(home), p = bench::median(plain);
    const double ac = bench::median(homeCpu), pc = bench::median(plainCpu);
    QTextStream out(stdout);
    out << "first frame with " << kProducts << " featured products, medians of " << runs << " runs: mall home " << a
        << " ms, plain widgets " << p << " ms; processor time " << ac << " ms against " << pc << " ms\n";
    out.flush();
    bench::ratioLine("mall home, 20 products, first frame / plain widgets, warm POSTs", a / p, 1.5);
    bench::ratioLine("mall home, 20 products, first frame cpu / plain widgets", ac / pc, 1.5);
    return 0;
}
