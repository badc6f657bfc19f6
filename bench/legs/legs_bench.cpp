// Scrolling the special-price leg list of a page of 200 legs (what a reply shows: a longer one is
// cut to it on both sides) from top to bottom, against plain Qt showing the
// same cards: a QListView over a list model of the legs and a delegate that draws the same texts
// in the same places and fonts (and the card's frame, picture and button faces, from pictures
// made once). Each side builds its rows from the reply (the list from the screen's own reply
// handling) and is timed to its first frame, then scrolled in steps of one screen, each step
// painted. A warm-up round of each first, then the two in turn, A B A B; medians of the runs.
// The screen's own request goes to the stand-in server, which answers it with no legs, so no
// tip shows while the runs paint.
// Every text of every leg is unique.
// Run by hand (offscreen is fine): vq_bench_legs [--legs N] [--runs N] [--grab DIR]
// [--only list|plain] (one side alone, for a profiler)
#include "Clock.h"
#include "EmptyLegRecord.h"
#include "Images.h"
#include "PhoneStyle.h"
#include "JsonText.h"
#include "AppSettings.h"
#include "StandInServer.h"
#include "TableView.h"
#include "VQAdjustablePlaneCell.h"
#include "VQAdjustablePlaneViewController.h"
#include "VQLegCardViews.h"
#include "Window.h"

#include "ScreenKit.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <array>
#include <vector>

namespace {

using Card = VQAdjustablePlaneCell;

// Legs as a list of them would come, with texts of their own: cities, airports, countries,
// aircraft and descriptions carry the leg's number, and the date, the departure time and the
// prices are each leg's own (layouts kept for repeated texts would flatter the list); arrival,
// duration and seats vary from leg to leg.
QJsonObject leg(int i)
{
    struct Route
    {
        const char *from, *to, *fromApt, *toApt, *fromCountry, *toCountry;
    };
    static const Route routes[] = {
        {"北京", "三亚", "首都国际机场", "凤凰国际机场", "中国", "中国"},
        {"上海", "香港", "虹桥国际机场", "赤鱲角国际机场", "中国", "中国香港"},
        {"广州", "东京", "白云国际机场", "羽田机场", "中国", "日本"},
        {"成都", "新加坡", "双流国际机场", "樟宜机场", "中国", "新加坡"},
        {"深圳", "杭州", "宝安国际机场", "萧山国际机场", "中国", "中国"},
    };
    static const char *const models[] = {"湾流G450", "庞巴迪环球6000", "达索猎鹰7X", "塞斯纳奖状XLS+"};
    static const char *const descriptions[] = {
        "空机调机回程，可售整机或散座，含机上餐食与酒水。",
        "调机航段，座位有限，先到先得；行李额每人20公斤。",
        "回程空机，可按需调整起飞时间，含地面贵宾服务。",
    };
    const Route &r = routes[i % 5];
    const QString n = QString::number(i);
    const auto s = [&n](const char *t) { return QString::fromUtf8(t) + n; };
    const auto hm = [](int minutes) {
        return QStringLiteral("%1:%2").arg(minutes / 60 % 24, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    };
    const int departs = (i * 7) % (24 * 60); // a minute of the day of its own for each of 1,440 legs
    const int flies = 70 + (i * 13) % 300;
    return {{QStringLiteral("id"), i},
            {QStringLiteral("takeOffCity"), s(r.from)},
            {QStringLiteral("destCity"), s(r.to)},
            {QStringLiteral("takeOffApt"), s(r.fromApt)},
            {QStringLiteral("destApt"), s(r.toApt)},
            {QStringLiteral("takeOffCountry"), s(r.fromCountry)},
            {QStringLiteral("destCountry"), s(r.toCountry)},
            {QStringLiteral("std"), QDate(2026, 11, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("stdTime"), hm(departs)},
            {QStringLiteral("staTime"), hm(departs + flies)},
            {QStringLiteral("flightDuration"), QStringLiteral("%1小时%2分").arg(flies / 60).arg(flies % 60)},
            {QStringLiteral("planeMdl"), s(models[i % 4])},
            {QStringLiteral("threeClusterDesc"), s(descriptions[i % 3])},
            {QStringLiteral("charterPrice"), QStringLiteral("%L1").arg(120000 + (i * 7919) % 200000)},
            {QStringLiteral("basicPrice"), QStringLiteral("%L1").arg(9000 + (i * 331) % 20000)},
            {QStringLiteral("basicPriceUnitCode"), QStringLiteral("¥")},
            {QStringLiteral("soldSeatCount"), i % 13},
            {QStringLiteral("totalSeatCount"), 12},
            {QStringLiteral("remainSeatCount"), 12 - i % 13},
            {QStringLiteral("imgList"), QJsonArray{}}};
}

// The texts of one leg as the plain list keeps them, with the seat line in coloured pieces.
struct PlainLeg
{
    std::array<QString, Card::TextCount> texts;
    QRect description;
    struct Piece
    {
        QString text;
        QColor colour;
    };
    QList<Piece> seats;
    EmptyLeg::CardButtons buttons;
};

PlainLeg plainLeg(const QJsonObject &record)
{
    PlainLeg leg;
    const auto text = [&record](const char *k) { return displayText(record.value(QLatin1String(k))); };
    auto &t = leg.texts;
    t[Card::Date] = text("std");
    const QJsonValue model = record.value(QLatin1String("planeMdl"));
    t[Card::PlaneType] = EmptyLeg::isNull(model) ? QString() : QStringLiteral("机型：") + displayText(model);
    t[Card::StartTime] = text("stdTime");
    t[Card::DesTime] = text("staTime");
    t[Card::StartCity] = text("takeOffCity");
    t[Card::DesCity] = text("destCity");
    t[Card::StartAirport] = text("takeOffApt");
    t[Card::DesAirport] = text("destApt");
    t[Card::StartCountry] = text("takeOffCountry");
    t[Card::DesCountry] = text("destCountry");
    t[Card::Duration] = text("flightDuration");
    const EmptyLeg::PriceLines lines = EmptyLeg::priceLines(record);
    t[Card::UpperPrice] = lines.upper;
    t[Card::LowerPrice] = lines.lower;
    t[Card::Description] = text("threeClusterDesc");
    // With fewer price lines the description moves up, as on the card.
    leg.description = Card::descriptionFrame();
    if (EmptyLeg::priceCase(record) == EmptyLeg::PriceCase::None)
        leg.description = QRect(leg.description.x(), 126, leg.description.width(), 62);
    else if (EmptyLeg::priceCase(record) != EmptyLeg::PriceCase::Both)
        leg.description = QRect(leg.description.x(), 148, leg.description.width(), 42);

    leg.buttons = EmptyLeg::cardButtons(record);
    const QColor dark(51, 51, 51);
    const auto sold = EmptyLeg::count(record.value(QLatin1String("soldSeatCount")));
    const auto total = EmptyLeg::count(record.value(QLatin1String("totalSeatCount")));
    const QString gap(2, QChar(0xa0));
    if (!sold || !total)
        leg.seats = {{QStringLiteral("已成交数量：未知") + gap + QStringLiteral("可售总数：未知"), dark}};
    else if (*sold != 0 && *sold == *total)
        leg.seats = {{QStringLiteral("已售罄"), dark}};
    else
        leg.seats = {{QStringLiteral("已成交数量："), dark},
                     {QString::number(*sold), VQLegCardViews::soldOrange()},
                     {gap + QStringLiteral("可售总数："), dark},
                     {displayText(record.value(QLatin1String("totalSeatCount"))), Qt::black}};
    return leg;
}

class PlainModel final : public QAbstractListModel
{
public:
    QList<PlainLeg> legs;
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(legs.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::SizeHintRole)
            return QSize(platform::Window::kWidth, Card::kRowHeight);
        if (role == Qt::DisplayRole)
            return legs.at(index.row()).texts[Card::StartCity];
        return {};
    }
    // Fills the rows from a list reply, as a screen would.
    void setReply(const QJsonObject &reply)
    {
        beginResetModel();
        legs.clear();
        for (const QJsonValue &v : EmptyLeg::listOf(reply))
            legs.append(plainLeg(v.toObject()));
        endResetModel();
    }
};

// Draws a leg the plain way: every text with QPainter::drawText into its frame each time.
class PlainDelegate final : public QStyledItemDelegate
{
public:
    explicit PlainDelegate(const PlainModel *model)
        : m_model(model)
    {
        const QRect cardRect(0, 0, platform::Window::kWidth - 20, Card::kRowHeight - 12);
        m_card = QPixmap(cardRect.size());
        m_card.fill(Qt::transparent);
        QPainter p(&m_card);
        VQLegCardViews::paintFrame(p, cardRect);
        const VQLegCardViews::RouteFrames route = VQLegCardViews::routeFrames(10, 32, cardRect.width() - 20);
        VQLegCardViews::paintRouteLine(p, route.line);
        p.fillRect(QRect(10, 228, cardRect.width() - 20, 1), QColor(238, 239, 240));
        p.end();
        m_picture = platform::imageNamed(QStringLiteral("noImage.png"), QSize(130, 94))
                        .scaled(QSize(130, 94), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // The two buttons, offered and greyed.
        for (int i = 0; i < 4; ++i) {
            QPixmap face(80, 32);
            face.fill(Qt::transparent);
            QPainter f(&face);
            f.setRenderHint(QPainter::Antialiasing);
            const QColor c = i < 2 ? VQLegCardViews::accent() : VQLegCardViews::greyed();
            f.setPen(c);
            f.setBrush(Qt::white);
            f.drawRoundedRect(QRectF(0.5, 0.5, 79, 31), 5, 5);
            QFont font = f.font();
            font.setPixelSize(14);
            f.setFont(font);
            f.drawText(face.rect(), Qt::AlignCenter, i % 2 == 0 ? QStringLiteral("购买座位") : QStringLiteral("购买整机"));
            m_faces[i] = face;
        }
        // The card's frames and fonts as the list's card has them.
        const Card reader;
        for (int i = 0; i < Card::TextCount; ++i)
            m_frames[size_t(i)] = reader.textFrame(Card::Text(i));
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const PlainLeg &leg = m_model->legs.at(index.row());
        p->save();
        p->translate(option.rect.topLeft() + Card::cardOrigin());
        p->drawPixmap(0, 0, m_card);
        p->drawPixmap(10, 126, m_picture, 0, 0, 130, 94); // cut to the picture's area, as its label does
        p->drawPixmap(355 - 10 - 160 - 8, 236, m_faces[leg.buttons.buyEnabled ? 0 : 2]);
        p->drawPixmap(355 - 10 - 80, 236, m_faces[leg.buttons.buyAllEnabled ? 1 : 3]);
        static const QColor grey(136, 136, 136), dark(34, 34, 34);
        struct Look
        {
            int size;
            QColor colour;
            bool bold;
            int align;
        };
        const int left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
        const std::array<Look, Card::TextCount> looks = {{
            {13, grey, false, left},                            // Date
            {13, grey, false, right},                           // PlaneType
            {22, dark, true, left},                             // StartTime
            {22, dark, true, right},                            // DesTime
            {15, dark, false, left},                            // StartCity
            {15, dark, false, right},                           // DesCity
            {12, grey, false, left},                            // StartAirport
            {12, grey, false, right},                           // DesAirport
            {12, grey, false, left},                            // StartCountry
            {12, grey, false, right},                           // DesCountry
            {12, grey, false, Qt::AlignCenter},                 // Duration
            {17, VQLegCardViews::accent(), true, left},         // UpperPrice
            {14, VQLegCardViews::accent(), false, left},        // LowerPrice
            {12, grey, false, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap}, // Description
            {12, QColor(51, 51, 51), false, left},              // Seats
        }};
        QFont font = option.font;
        for (int i = 0; i < Card::Seats; ++i) {
            const Look &look = looks[size_t(i)];
            font.setPixelSize(look.size);
            font.setBold(look.bold);
            p->setFont(font);
            p->setPen(look.colour);
            const QRect frame = i == Card::Description ? leg.description : m_frames[size_t(i)];
            p->drawText(frame, look.align, leg.texts[size_t(i)]);
        }
        font.setPixelSize(12);
        font.setBold(false);
        p->setFont(font);
        const QFontMetrics metrics(font);
        QRect frame = m_frames[Card::Seats];
        for (const PlainLeg::Piece &piece : leg.seats) {
            p->setPen(piece.colour);
            p->drawText(frame, left, piece.text);
            frame.setLeft(frame.left() + metrics.horizontalAdvance(piece.text));
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(platform::Window::kWidth, Card::kRowHeight);
    }

private:
    const PlainModel *m_model;
    QPixmap m_card, m_picture, m_faces[4];
    std::array<QRect, Card::TextCount> m_frames;
};

// The processor time of the whole process (every thread), for a figure that load on a shared
// machine does not stretch as it stretches the wall clock.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
double scrollCpu = 0; // of the last scrollThrough

QString grabDir; // --grab DIR: each side's first and last screens, to compare by eye

// Scrolls from top to bottom one screen at a time, painting each step; milliseconds.
double scrollThrough(QWidget *window, QAbstractScrollArea *area, const QString &name)
{
    if (!grabDir.isEmpty() && !name.isEmpty())
        window->grab().save(QStringLiteral("%1/%2-top.png").arg(grabDir, name));
    const double cpu = cpuMs();
    QElapsedTimer t;
    t.start();
    QScrollBar *bar = area->verticalScrollBar();
    const int step = area->viewport()->height();
    for (int y = 0; y <= bar->maximum(); y += step) {
        bar->setValue(y);
        area->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    bar->setValue(bar->maximum());
    area->viewport()->repaint();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    scrollCpu = cpuMs() - cpu;
    if (!grabDir.isEmpty() && !name.isEmpty())
        window->grab().save(QStringLiteral("%1/%2-end.png").arg(grabDir, name));
    return ms;
}

struct Times
{
    double build = 0, scroll = 0, scrollCpu = 1;
};

Times runList(const QJsonObject &reply, vqtest::StandInServer &server, const QString &grab)
{
    Times times;
    platform::Window window;
    window.resize(platform::Window::kWidth, platform::Window::kHeight);
    auto *screen = new VQAdjustablePlaneViewController;
    screen->resize(platform::Window::kWidth, platform::Window::kHeight - 64);
    window.setRootViewController(screen);
    window.show();
    // The screen asks for its legs; the server's empty answer takes the loading display down.
    const int asked = server.count(QStringLiteral("ferry/query_ferryproduct_list"));
    screen->loadViewIfNeeded();
    if (!server.waitForRequests(QStringLiteral("ferry/query_ferryproduct_list"), asked + 1, 5000))
        qFatal("the leg list sent no request");
    bench::mustWait([&] { return screen->noDataImageView->isVisible(); }, "the leg list's answer");

    QElapsedTimer t;
    t.start();
    screen->selectedDiaojiProductListDelegate(reply);
    QCoreApplication::processEvents();
    screen->tableView->viewport()->repaint();
    times.build = double(t.nsecsElapsed()) / 1e6;
    times.scroll = scrollThrough(&window, screen->tableView, grab);
    times.scrollCpu = scrollCpu;
    if (!screen->tableView->isScrolledToBottom())
        qFatal("the leg list did not reach its end");
    return times;
}

Times runPlain(const QJsonObject &reply, const QString &grab)
{
    Times times;
    platform::Window window;
    window.resize(platform::Window::kWidth, platform::Window::kHeight);
    auto *holder = new platform::ViewController;
    window.setRootViewController(holder);
    window.show();
    QCoreApplication::processEvents();
    PlainModel model;
    PlainDelegate delegate(&model);
    auto *list = new QListView(holder);
    list->setGeometry(holder->rect()); // where the screen's table lies
    list->setFrameShape(QFrame::NoFrame);
    QPalette background = list->palette();
    background.setColor(QPalette::Base, QColor(238, 239, 240)); // the leg list's, between the cards
    list->setPalette(background);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    list->setItemDelegate(&delegate);
    list->setModel(&model);
    list->show();
    QCoreApplication::processEvents();

    QElapsedTimer t;
    t.start();
    model.setReply(reply);
    QCoreApplication::processEvents();
    list->viewport()->repaint();
    times.build = double(t.nsecsElapsed()) / 1e6;
    times.scroll = scrollThrough(&window, list, grab);
    times.scrollCpu = scrollCpu;
    if (list->verticalScrollBar()->value() != list->verticalScrollBar()->maximum() || list->verticalScrollBar()->maximum() <= 0)
        qFatal("the plain list did not reach its end");
    delete list;
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::installPhoneStyle(); // as the application's start does
    int legs = EmptyLeg::kPageSize;
    int runs = 7;
    QString only;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--legs"))
            legs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--grab"))
            grabDir = args[i + 1];
        else if (args[i] == QLatin1String("--only"))
            only = args[i + 1];
    }
    const bool withList = only != QLatin1String("plain"), withPlain = only != QLatin1String("list");
    platform::Clock::setInstance(new platform::ManualClock);
    vqtest::StandInServer server;
    server.replyOk(QStringLiteral("ferry/query_ferryproduct_list"), QJsonObject{{QStringLiteral("list"), QJsonArray{}}});
    AppSettings settings = AppSettings::current();
    settings.apiBaseURL = server.baseUrl();
    AppSettings::setCurrent(settings);

    QJsonArray list;
    for (int i = 0; i < legs; ++i)
        list.append(leg(i));
    const QJsonObject reply{{QStringLiteral("resultCode"), 200},
                            {QStringLiteral("result"), QJsonObject{{QStringLiteral("list"), list}}}};

    // One of each first, so fonts and pictures are loaded before anything counts.
    if (withList)
        runList(reply, server, QStringLiteral("legs"));
    if (withPlain)
        runPlain(reply, QStringLiteral("plain"));

    std::vector<double> listBuild, listScroll, listTotal, plainBuild, plainScroll, plainTotal, scrollRatio, totalRatio,
        cpuRatio;
    for (int r = 0; r < runs; ++r) {
        const Times l = withList ? runList(reply, server, QString()) : Times{1, 1};
        const Times p = withPlain ? runPlain(reply, QString()) : Times{1, 1};
        listBuild.push_back(l.build);
        listScroll.push_back(l.scroll);
        listTotal.push_back(l.build + l.scroll);
        plainBuild.push_back(p.build);
        plainScroll.push_back(p.scroll);
        plainTotal.push_back(p.build + p.scroll);
        scrollRatio.push_back(l.scroll / p.scroll);
        totalRatio.push_back((l.build + l.scroll) / (p.build + p.scroll));
        cpuRatio.push_back(l.scrollCpu / p.scrollCpu);
    }
    const auto range = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return QStringLiteral("%1-%2").arg(v.front(), 0, 'f', 2).arg(v.back(), 0, 'f', 2);
    };
    QTextStream out(stdout);
    out << "legs: " << legs << ", runs: " << runs << " each, in turn; medians\n";
    out << "leg list    build " << bench::median(listBuild) << " ms, scroll " << bench::median(listScroll)
        << " ms, total " << bench::median(listTotal) << " ms\n";
    out << "plain list  build " << bench::median(plainBuild) << " ms, scroll " << bench::median(plainScroll)
        << " ms, total " << bench::median(plainTotal) << " ms\n";
    out << "ratio (scroll, processor time) " << bench::median(cpuRatio) << " (range " << range(cpuRatio) << ")\n";
    out << "ratio (scroll) " << bench::median(scrollRatio) << " (range " << range(scrollRatio) << ", bar: at most 1.5)\n";
    out << "ratio (total) " << bench::median(totalRatio) << " (range " << range(totalRatio) << ", bar: at most 1.5)\n";
    out.flush();
    bench::ratioLine("legs, a page of 200 with unique texts, scroll / QListView + delegate", bench::median(scrollRatio), 1.5);
    bench::ratioLine("legs, a page of 200 with unique texts, build + scroll / QListView + delegate", bench::median(totalRatio), 1.5);
    return 0;
}
