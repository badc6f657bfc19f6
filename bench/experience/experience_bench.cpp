// The experience product list ("万人体验") against a plain QListView showing the same products.
//   first frame: the list on screen with its request held by the stand-in server; from the
//     release of the reply of 200 products (a catalogue page: the bound on a catalogue reply)
//     to the window painted with the first rows. Both sides read the same 200 records.
//     Against: a QListView on a screen of the same title and bar pictures, whose delegate draws
//     the same parts (bordered box, name, price, progress bar and percentage, days left, the
//     description's rich text, the button of the record's state, the footer's button), gets
//     the same reply over a raw QNetworkAccessManager POST, its model filled, painted. A first
//     frame takes a few milliseconds: a sample is as many (each on a fresh window, the same
//     number on both sides) as last some tens of milliseconds.
//   scroll: the last of them then scrolled a screenful at a time from top to bottom, painting
//     each step.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_experience [--runs N] [--only app|plain] (one
// side alone, for a profiler) [--grab DIR] (each side's first frame and last screen, to compare)
#include "ScreenKit.h"

#include "Images.h"
#include "Palette.h"
#include "ProductRecord.h"
#include "VQExperienceViewController.h"
#include "VQRichText.h"
#include "zrPersonalInfomation.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJsonArray>
#include <QDate>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// One page of a catalogue, which both sides read whole: a longer reply would be parsed whole
// by QJsonDocument and only up to the page by the list's reader, which is not the same work.
constexpr int kProducts = ProductRecord::kPageSize;
constexpr int kShown = kProducts;
const QString kPath = QStringLiteral("wrty/query_wrtyproduct_list");

const char *const kDescriptions[] = {
    "<p>与 13 位旅伴一同乘坐<b>湾流G450</b>从北京飞往三亚，含往返航程、机上餐食与公务机楼贵宾服务。</p>"
    "<ul><li>每份包含一个座位</li><li>成团后 15 日内安排出行</li></ul>",
    "<p>乘坐<b>奖状XLS+</b>环绕玉龙雪山飞行 40 分钟，俯瞰雪山冰川。</p><ul><li>含丽江往返机场接送</li>"
    "<li>单价超过 5,000 元，可先付定金 5,000 元</li></ul>",
    "<p>首都机场公务机楼开放日，登机参观、模拟驾驶与低空观光一日体验。</p>",
    "<p>水上飞机沿鼓浪屿海岸线低空飞行，本期已结束，敬请期待下一期。</p>",
};

QJsonObject product(int i)
{
    const int state = i % 4 == 2 ? 0 : i % 4 == 3 ? 2 : 1;
    return {{QStringLiteral("id"), 500 + i},
            {QStringLiteral("name"), QStringLiteral("万人体验·三亚湾流G450海岛之旅 %1").arg(i)},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("RMB")},
            {QStringLiteral("basicPrice"), QStringLiteral("2,999")},
            {QStringLiteral("progress"), double(i % 100) / 100.0},
            {QStringLiteral("remainingDays"), QStringLiteral("剩余%1天").arg(1 + i % 30)},
            {QStringLiteral("longDesc"), QString::fromUtf8(kDescriptions[i % 4])},
            {QStringLiteral("isStart"), state},
            {QStringLiteral("crowdfundingStartDate"), QStringLiteral("20250601")},
            {QStringLiteral("currentQty"), 100}};
}

QJsonObject catalogue()
{
    QJsonArray list;
    for (int i = 0; i < kProducts; ++i)
        list.append(product(i));
    return bench::envelope(QJsonObject{{QStringLiteral("list"), list}, {QStringLiteral("totalRecord"), kProducts}});
}

QString grabDir;

void grab(QWidget *window, const char *name)
{
    if (!grabDir.isEmpty())
        window->grab().save(QStringLiteral("%1/%2.png").arg(grabDir, QLatin1String(name)));
}

struct Times
{
    double frame = 0;
    double scroll = 0;
};

int frames = 1; // first frames a sample times, each on a fresh window

// The scroll of either side, in a function of its own that a profiler counts from: with
// --only app (or plain) --runs N, valgrind --tool=callgrind --toggle-collect='*timedScroll*'
// counts the N scrolls of that side alone.
Q_NEVER_INLINE double timedScroll(QWidget *window, QScrollBar *bar)
{
    return bench::scrollToEnd(window, bar);
}

Times appOnce(const QJsonObject &reply)
{
    std::optional<bench::PhoneWindow> w;
    VQExperienceViewController *list = nullptr;
    auto &server = bench::server();
    const auto prepare = [&](int) {
        w.reset();
        w.emplace();
        server.fail(kPath, vqtest::Failure::Hold);
        list = new VQExperienceViewController;
        list->setTitle(QStringLiteral("万人体验"));
        w->nav->pushViewController(list, false);
        w->window.repaint();
        bench::mustWait([&] { return server.heldCount(kPath) == 1; }, "the list's request");
        // The descriptions are laid out anew, as the plain side's delegate does: a first frame
        // of products the list has not shown before.
        VQRichText::clearCache();
    };
    Times times;
    times.frame = bench::timeRepeats(frames, prepare, [&](int) {
        server.releaseOne(kPath, reply);
        bench::mustWait([&] { return list->tableView->numberOfRows(0) == kShown; }, "the list's rows");
        w->window.repaint();
    });
    grab(&w->window, "app-first");
    times.scroll = timedScroll(&w->window, list->tableView->verticalScrollBar());
    grab(&w->window, "app-last");
    return times;
}

// ---- the plain Qt side ----

// The records, and one more row after them for the footer.
class ProductModel final : public QAbstractListModel
{
public:
    void take(const QJsonArray &records)
    {
        beginResetModel();
        m_records = records;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() || m_records.isEmpty() ? 0 : int(m_records.size()) + 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::UserRole && index.row() < m_records.size())
            return m_records.at(index.row()).toObject();
        return {};
    }

private:
    QJsonArray m_records;
};

// Draws a product as the list's cell shows it (box, name, price, progress bar and percentage,
// days left, the description, the join button as the crowdfunding's state shows it), and the
// footer's button under the last; the description's layout is kept per text.
class ProductDelegate final : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const QJsonObject r = index.data(Qt::UserRole).toJsonObject();
        if (r.isEmpty())
            return {375, 74};
        return {375, int(std::ceil(description(r.value(QStringLiteral("longDesc")).toString())->size().height())) + 145};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QJsonObject r = index.data(Qt::UserRole).toJsonObject();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (r.isEmpty()) {
            const QRect button = option.rect.adjusted(10, 15, -10, -15);
            box(p, button, QColor(201, 202, 203), Qt::white);
            p->setFont(m_price);
            p->setPen(kPurple);
            p->drawText(button, Qt::AlignCenter, QStringLiteral("更多特价航段，立即查看 >"));
            p->restore();
            return;
        }
        const QRect card = option.rect.adjusted(10, 10, -10, 0);
        box(p, card, QColor(201, 202, 203), Qt::white);
        const int x = card.left() + 10, w = card.width() - 20, y = card.top();
        p->setFont(m_name);
        p->setPen(m_text);
        p->drawText(QRect(x, y + 6, w, 22), Qt::AlignLeft | Qt::AlignVCenter, r.value(QStringLiteral("name")).toString());
        p->setFont(m_price);
        p->setPen(QColor(255, 128, 0));
        p->drawText(QRect(x, y + 28, w, 20), Qt::AlignLeft | Qt::AlignVCenter,
                    r.value(QStringLiteral("basicPriceUnitCode")).toString() + r.value(QStringLiteral("basicPrice")).toString());
        const double progress = r.value(QStringLiteral("progress")).toDouble();
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(230, 230, 232));
        p->drawRoundedRect(QRect(x, y + 54, w - 60, 8), 3, 3);
        p->setBrush(kPurple);
        p->drawRoundedRect(QRect(x, y + 54, int((w - 60) * progress), 8), 3, 3);
        p->setFont(m_small);
        p->setPen(m_text);
        p->drawText(QRect(card.left() + 290, y + 48, 55, 20), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("%1%").arg(progress * 100, 0, 'f', 0));
        p->setPen(QColor(110, 110, 110));
        p->drawText(QRect(x, y + 64, w, 20), Qt::AlignLeft | Qt::AlignVCenter, r.value(QStringLiteral("remainingDays")).toString());
        const std::shared_ptr<QTextDocument> doc = description(r.value(QStringLiteral("longDesc")).toString());
        p->translate(x, y + 86);
        doc->drawContents(p);
        p->translate(-x, -(y + 86));
        const QRect button(x, option.rect.bottom() - 37, w, 30);
        QString text;
        switch (r.value(QStringLiteral("isStart")).toInt(1)) {
        case 0: {
            const QDate start = QDate::fromString(r.value(QStringLiteral("crowdfundingStartDate")).toString(), u"yyyyMMdd");
            text = start.toString(u"yyyy-MM-dd") + QStringLiteral("众筹开始");
            box(p, button, kPurple, Qt::white);
            p->setPen(QColor(128, 0, 128));
            break;
        }
        case 2:
            text = QStringLiteral("众筹已结束");
            box(p, button, QColor(238, 239, 240), QColor(255, 255, 255, 204));
            p->setPen(QColor(150, 150, 150, 204));
            break;
        default:
            text = QStringLiteral("参与众筹");
            box(p, button, kPurple, Qt::white);
            p->setPen(kPurple);
            break;
        }
        p->setFont(m_price);
        p->drawText(button, Qt::AlignCenter, text);
        p->restore();
    }

private:
    static constexpr QColor kPurple{120, 47, 151};

    static void box(QPainter *p, const QRect &r, const QColor &border, const QColor &fill)
    {
        p->setPen(border);
        p->setBrush(fill);
        p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }

    std::shared_ptr<QTextDocument> description(const QString &html) const
    {
        std::shared_ptr<QTextDocument> &doc = m_docs[html];
        if (!doc) {
            doc = std::make_shared<QTextDocument>();
            doc->setDefaultFont(m_body);
            doc->setDocumentMargin(0);
            doc->setHtml(html);
            doc->setTextWidth(335);
        }
        return doc;
    }

    QFont m_name = platform::pixelFont(16, true);
    QFont m_price = platform::pixelFont(15);
    QFont m_small = platform::pixelFont(13);
    QFont m_body = platform::pixelFont(14);
    QColor m_text = QApplication::palette().color(QPalette::WindowText);
    mutable QHash<QString, std::shared_ptr<QTextDocument>> m_docs;
};

Times plainOnce(const QJsonObject &reply)
{
    std::optional<bench::PhoneWindow> w;
    std::optional<bench::RawClient> raw;
    std::optional<ProductModel> model;
    std::optional<ProductDelegate> delegate;
    QListView *list = nullptr;
    QNetworkReply *pending = nullptr;
    auto &server = bench::server();
    const auto prepare = [&](int) {
        w.reset();
        w.emplace();
        server.fail(kPath, vqtest::Failure::Hold);
        // A screen of the same title and bar pictures, the list filling it.
        auto *screen = new platform::ViewController;
        screen->setTitle(QStringLiteral("万人体验"));
        screen->navigationItem()->setLeftView(bench::barPicture(screen, QStringLiteral("backs")));
        QLabel *right = bench::barPicture(screen, QStringLiteral("timeShareNote"), 22);
        auto *flag = new QLabel(right);
        flag->setGeometry(30, 8, 6, 6);
        flag->setPixmap(platform::imageNamed(QStringLiteral("redFlag.png"), QSize(6, 6)));
        flag->setScaledContents(true);
        screen->navigationItem()->setRightView(right);
        w->nav->pushViewController(screen, false);
        list = new QListView(screen);
        (new QVBoxLayout(screen))->setContentsMargins(0, 0, 0, 0);
        screen->layout()->addWidget(list);
        list->setFrameShape(QFrame::NoFrame);
        QPalette background = list->palette();
        background.setColor(QPalette::Base, QColor(238, 239, 240));
        list->setPalette(background);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        model.reset();
        delegate.reset(); // its laid-out descriptions with it: a first frame of products not shown before
        model.emplace();
        delegate.emplace();
        list->setItemDelegate(&*delegate);
        list->setModel(&*model);
        list->show();
        w->window.repaint();
        raw.reset();
        raw.emplace();
        pending = raw->send(kPath, {});
        bench::mustWait([&] { return server.heldCount(kPath) == 1; }, "the plain list's request");
    };
    Times times;
    times.frame = bench::timeRepeats(frames, prepare, [&](int) {
        server.releaseOne(kPath, reply);
        const QJsonObject answer = raw->finish(pending);
        const QJsonArray all = answer.value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray();
        QJsonArray shown;
        for (qsizetype i = 0; i < kShown && i < all.size(); ++i)
            shown.append(all.at(i));
        model->take(shown);
        QCoreApplication::processEvents(); // the view lays its items out from the event loop
        w->window.repaint();
    });
    grab(&w->window, "plain-first");
    times.scroll = timedScroll(&w->window, list->verticalScrollBar());
    grab(&w->window, "plain-last");
    // The list goes with the window before its model and delegate do.
    w.reset();
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::runsOption(7);
    bench::server();
    const QJsonObject reply = catalogue();
    const QStringList args = QCoreApplication::arguments();
    const QString only = args.value(args.indexOf(QStringLiteral("--only")) + 1);
    if (const qsizetype at = args.indexOf(QStringLiteral("--grab")); at > 0 && at + 1 < args.size())
        grabDir = args.at(at + 1);
    if (only == QLatin1String("app") || only == QLatin1String("plain")) {
        for (int r = 0; r < runs; ++r)
            only == QLatin1String("app") ? appOnce(reply) : plainOnce(reply);
        return 0;
    }

    // The first runs load fonts and pictures; the list's then says how many first frames a
    // sample is.
    appOnce(reply);
    plainOnce(reply);
    frames = bench::repeatsFor(appOnce(reply).frame);
    std::vector<double> appFrame, appScroll, plainFrame, plainScroll;
    for (int r = 0; r < runs; ++r) {
        const Times a = appOnce(reply);
        const Times p = plainOnce(reply);
        appFrame.push_back(a.frame);
        appScroll.push_back(a.scroll);
        plainFrame.push_back(p.frame);
        plainScroll.push_back(p.scroll);
    }
    const double af = bench::median(appFrame), as = bench::median(appScroll);
    const double pf = bench::median(plainFrame), ps = bench::median(plainScroll);
    QTextStream out(stdout);
    out << kProducts << " products in the reply, " << kShown << " listed, medians of " << runs << " runs\n"
        << "reply to first frame (" << frames << " a sample, each on a fresh window): experience list " << af / frames
        << " ms a frame, QListView " << pf / frames << " ms\n"
        << "scroll to the end:    experience list " << as << " ms, QListView " << ps << " ms\n";
    out.flush();
    // Each run sets the two sides against each other in turn: the ratios are the runs' own.
    bench::ratioLine("experience list, 200 products, reply to frame / QListView", bench::medianRatio(appFrame, plainFrame), 1.5);
    bench::ratioLine("experience list, 200 products scrolled / QListView", bench::medianRatio(appScroll, plainScroll), 1.5);
    return 0;
}
