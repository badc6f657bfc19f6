// The mall home's first frame with 20 featured products, against plain Qt widgets doing the
// same. A member is logged in (else the mall home sends the login screen over itself). From
// the push of the screen (its banner, four categories and the product grid; its three reads
// answered by the stand-in server: one activity without a picture of its own, so the banner
// keeps its placeholder, 20 products and the cart's count) until every reply the screen waits
// for is handled (the loading display down) and the window has painted the products. Against:
// a plain screen under the same bar (back arrow, cart picture with the count), the same banner
// picture in a QLabel, four QToolButtons with the category pictures on the white row, the
// title, and a QListView in icon mode over the 20 products whose delegate draws each product
// as the mall draws it (frame, placeholder picture, name, price and the best-seller tag, in
// the same fonts and places), filled from the same three requests made with raw
// QNetworkAccessManager POSTs, the activities read as well. Both sides end alike: pending
// events run (the list lays its items out then), the window is painted, and the plain side
// must have drawn its products. A first frame takes a few milliseconds: a sample is as many
// frames in a row (each on a fresh window, the same number on both sides) as last some tens
// of milliseconds.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_mallhome [--runs N] [--grab DIR] (each
// side's frame, to compare)
#include "ScreenKit.h"

#include "Images.h"
#include "ProgressHUD.h"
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
#include <optional>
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

QString grabDir;
int frames = 1; // first frames a sample times, each on a fresh window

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

void grab(QWidget &window, const char *name)
{
    if (!grabDir.isEmpty())
        window.grab().save(QStringLiteral("%1/%2.png").arg(grabDir, QLatin1String(name)));
}

// One activity, without a picture of its own.
QJsonArray activities()
{
    return {QJsonObject{{QStringLiteral("id"), 71},
                        {QStringLiteral("activityName"), QStringLiteral("商城开业季")},
                        {QStringLiteral("activityShortDesc"), QStringLiteral("精选好物限时优惠")}}};
}

void script()
{
    QJsonArray products;
    for (int i = 0; i < kProducts; ++i)
        products.append(product(i));
    auto &server = bench::server();
    server.replyOk(kActivities, QJsonObject{{QStringLiteral("list"), activities()}, {QStringLiteral("totalRecord"), 1}});
    server.replyOk(kProductsPath, QJsonObject{{QStringLiteral("list"), products}, {QStringLiteral("totalRecord"), kProducts}});
    server.replyOk(kCartPath, QJsonObject{{QStringLiteral("list"), QJsonArray{}}, {QStringLiteral("totalRecord"), 3}});
    // In memory only: nothing reaches the secure store.
    auto *member = zrPersonalInfomation::sharedPersonalInfomation();
    member->loginName = QStringLiteral("13800138000");
    member->accessToken = QStringLiteral("bench-token");
}

Times appOnce()
{
    std::optional<bench::PhoneWindow> w;
    double cpu = 0;
    const double wall = bench::timeRepeats(frames, [&](int) { w.reset(); w.emplace(); }, [&](int i) {
        const double cpuStart = cpuMs();
        auto *home = new VQMallHomeViewController;
        home->setTitle(QStringLiteral("商城"));
        w->nav->pushViewController(home, false);
        // Every reply the screen waits for: the activities, the products, the cart's count.
        bench::mustWait([&] {
            return home->activityXinxiArray.size() == 1 && home->dataArray.size() == kProducts && home->carNum == 3;
        }, "the activities, the featured products and the cart's count");
        settle(w->window);
        cpu += cpuMs() - cpuStart;
        if (i == 0) {
            if (zrAllTools::overlay() && zrAllTools::overlay()->isVisible())
                qFatal("bench: the mall home still shows its loading display");
            grab(w->window, "mallhome");
        }
    });
    return {wall, cpu};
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
            return kGridCell;
        return {};
    }
    // A cell of the grid: the product's box 10 points in from its top left, as the grid's
    // inset and spacing place the boxes.
    static constexpr QSize kGridCell{183, 210};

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
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return ProductModel::kGridCell; }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++const_cast<ProductDelegate *>(this)->painted;
        const QRect r(option.rect.topLeft() + QPoint(10, 10), QSize(172, 200));
        p->save();
        p->fillRect(r, Qt::white);
        p->setPen(QColor(201, 202, 203));
        p->drawRect(r.adjusted(0, 0, -1, -1));
        // The picture fills its area of 170 x 124 and is cut to it.
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        p->drawPixmap(r.x() + 1, r.y() + 1, picture, 0, 0, 170, 124);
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
    std::optional<bench::PhoneWindow> w;
    std::optional<bench::RawClient> raw;
    double cpu = 0;
    const auto prepare = [&](int) {
        w.reset();
        w.emplace();
        // The mall home's client is warm from the runs before: so are these connections (three
        // requests at once, as below), untimed.
        raw.reset();
        raw.emplace();
        for (QNetworkReply *warm : {raw->send(kActivities, {}), raw->send(kProductsPath, {}), raw->send(kCartPath, {})})
            raw->finish(warm);
    };
    const double wall = bench::timeRepeats(frames, prepare, [&](int i) {
        const double cpuStart = cpuMs();
        platform::ViewController *page = bench::pushPlainScreen(*w, QStringLiteral("商城"));
        // The cart picture with the count on its top left, as the mall home's bar shows it.
        QLabel *cartButton = bench::barPicture(page, QStringLiteral("mallCartButton"), 24);
        auto *badge = new QLabel(cartButton);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(QStringLiteral("QLabel{background:white;border:0.5px solid rgb(140,57,140);"
                                            "border-radius:8px;color:rgb(120,47,151);font-size:12px;padding:0;}"));
        badge->hide();
        page->navigationItem()->setRightView(cartButton);
        QPalette grey = page->palette();
        grey.setColor(QPalette::Window, QColor(238, 239, 240));
        page->setPalette(grey);
        page->setAutoFillBackground(true);
        auto *banner = new QLabel(page);
        banner->setGeometry(0, 0, kW, 160);
        banner->setScaledContents(true);
        banner->setPixmap(platform::imageNamed(QStringLiteral("baners.png"), banner->size()));
        auto *row = new QWidget(page);
        row->setGeometry(0, 160, kW, 92);
        QPalette white = row->palette();
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::ButtonText, QColor(51, 51, 51));
        row->setPalette(white);
        row->setAutoFillBackground(true);
        const char *const pictures[] = {"mallSailing", "mallModel", "mallHelicopter", "mallTransfer"};
        const char *const titles[] = {"帆船", "机模", "直升机", "接送机"};
        for (int c = 0; c < 4; ++c) {
            auto *b = new QToolButton(row);
            b->setText(QString::fromUtf8(titles[c]));
            b->setIcon(platform::imageNamed(QString::fromLatin1(pictures[c]), QSize(44, 44)));
            b->setIconSize(QSize(44, 44));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setAutoRaise(true);
            b->setFont(pixelFont(13));
            // A tool button draws its label inside a frame of a point: a point larger all round,
            // the label sits where the mall's (which draws the label alone) does.
            b->setGeometry(c * kW / 4 - 1, 7, kW / 4 + 2, 78);
        }
        auto *title = new QLabel(QStringLiteral("精选推荐"), page);
        title->setGeometry(10, 252, kW - 20, 34);
        title->setFont(pixelFont(15, true));
        QPalette purple = title->palette();
        purple.setColor(QPalette::WindowText, QColor(120, 47, 151));
        title->setPalette(purple);
        auto *grid = new QListView(page);
        grid->setGeometry(0, 286, kW, bench::contentRect().height() - 286);
        grid->setViewMode(QListView::IconMode);
        grid->setMovement(QListView::Static);
        grid->setResizeMode(QListView::Adjust);
        grid->setUniformItemSizes(true);
        grid->setGridSize(ProductModel::kGridCell);
        grid->setFrameShape(QFrame::NoFrame);
        grid->setPalette(grey);
        grid->setBackgroundRole(QPalette::Window);
        grid->viewport()->setBackgroundRole(QPalette::Window);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the mall's grid shows none
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ProductModel model(platform::imageNamed(QStringLiteral("noImage.png"), QSize(170, 124))
                               .scaled(QSize(170, 124), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        auto *delegate = new ProductDelegate(grid);
        grid->setItemDelegate(delegate);
        grid->setModel(&model);
        page->show();
        for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->show();
        QNetworkReply *activityReply = raw->send(kActivities, {{QStringLiteral("page"), 1}, {QStringLiteral("isHome"), false},
                                                               {QStringLiteral("pageSize"), 20}});
        QNetworkReply *products = raw->send(kProductsPath, {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20},
                                                            {QStringLiteral("productFeature"), 3}});
        QNetworkReply *cart = raw->send(kCartPath, {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}});
        // One activity without a picture: the banner keeps its placeholder.
        const QJsonArray shownActivities
            = raw->finish(activityReply).value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray();
        const qint64 count = raw->finish(cart).value(QStringLiteral("result")).toObject().value(QStringLiteral("totalRecord")).toInteger();
        badge->setText(QString::number(count));
        badge->setGeometry(7, 8, 16, 16);
        badge->setVisible(count > 0);
        model.take(raw->finish(products).value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray());
        settle(w->window);
        cpu += cpuMs() - cpuStart;
        if (shownActivities.size() != 1)
            qFatal("bench: the plain side read no activity");
        if (delegate->painted == 0)
            qFatal("bench: the plain side drew no product");
        if (i == 0)
            grab(w->window, "plain");
        // The model goes with this frame; the next frame's window is a new one.
        grid->setModel(nullptr);
    });
    return {wall, cpu};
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
    // The first frames load fonts and pictures; the app's then says how many frames a sample is.
    appOnce();
    plainOnce();
    frames = bench::repeatsFor(appOnce().wall);
    std::vector<double> home, plain, homeCpu, plainCpu;
    for (int r = 0; r < runs + 1; ++r) {
        const Times a = appOnce();
        const Times p = plainOnce();
        if (r >= 1) {
            home.push_back(a.wall);
            plain.push_back(p.wall);
            homeCpu.push_back(a.cpu);
            plainCpu.push_back(p.cpu);
        }
    }
    const double a = bench::median(home), p = bench::median(plain);
    const double ac = bench::median(homeCpu), pc = bench::median(plainCpu);
    QTextStream out(stdout);
    out << "first frame with " << kProducts << " featured products, " << frames << " frames a sample, medians of " << runs
        << " samples: mall home " << a / frames << " ms a frame, plain widgets " << p / frames << " ms; processor time "
        << ac / frames << " ms against " << pc / frames << " ms\n";
    out.flush();
    // Each sample sets the two sides against each other in turn: the ratios are the samples' own.
    bench::ratioLine("mall home, 20 products, first frame / plain widgets, warm POSTs", bench::medianRatio(home, plain), 1.5);
    bench::ratioLine("mall home, 20 products, first frame cpu / plain widgets", bench::medianRatio(homeCpu, plainCpu), 1.5);
    return 0;
}
