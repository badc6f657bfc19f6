// The online payment screen from the order's reply to the drawn amount, against plain Qt
// widgets doing the same. The screen is on the phone window with its order read held by the
// stand-in server; the time runs from the release of the reply (an order dearer than 5,000,
// so the deposit and its notice show) until the window has painted the amount. Against: plain
// widgets showing what the screen shows, where it shows it (the same bar, white boxes, labels
// in the same fonts and colours, the wallet row and its tick, a QTextBrowser, the framed
// button), which make the same request with a raw QNetworkAccessManager POST, fill name, order
// number, amount and notice from the reply and paint the window.
// The two run in turn, many times (a run takes a few milliseconds); medians.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_payment [--runs N] [--grab DIR] (each side's
// window, to compare by eye) [--only screen|plain] (one side alone, for a profiler)
#include "ScreenKit.h"

#include "Images.h"
#include "Palette.h"
#include "VQOnlinePaymentViewController.h"
#include "zrPersonalInfomation.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextStream>

#include <functional>

#include <vector>

namespace {

const QString kPath = QStringLiteral("member/query_wrtyorder");
constexpr int kW = 375;
QString grabDir; // --grab DIR

void grab(QWidget *window, bool grabbed, const char *name)
{
    if (grabbed && !grabDir.isEmpty())
        window->grab().save(QStringLiteral("%1/%2.png").arg(grabDir, QLatin1String(name)));
}

// The milliseconds work takes. (Not inlined: a profiler can count from here.)
Q_NEVER_INLINE double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return bench::msSince(t);
}

QJsonObject orderReply()
{
    return bench::envelope(QJsonObject{{QStringLiteral("id"), 8801},
                                       {QStringLiteral("name"), QStringLiteral("万人体验·丽江雪山公务机环飞")},
                                       {QStringLiteral("channelOrderCode"), QStringLiteral("WR201612010000713")},
                                       {QStringLiteral("basicPriceUnitCode"), QStringLiteral("RMB")},
                                       {QStringLiteral("orderPrice"), 13600},
                                       {QStringLiteral("qty"), 2},
                                       {QStringLiteral("state"), 10},
                                       {QStringLiteral("contactName"), QStringLiteral("王先生")},
                                       {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")}});
}

double appOnce(const QJsonObject &reply, bool grabbed)
{
    bench::PhoneWindow w;
    auto &server = bench::server();
    server.fail(kPath, vqtest::Failure::Hold);
    auto *screen = new VQOnlinePaymentViewController;
    screen->setTitle(QStringLiteral("在线支付"));
    screen->orderID = 8801;
    w.nav->pushViewController(screen, false);
    w.window.repaint();
    if (!server.waitForHeld(kPath, 1))
        qFatal("bench: the order's request never came");
    const QString before = screen->basicPriceLab->text();
    const double ms = timed([&] {
        server.releaseOne(kPath, reply);
        bench::mustWait([&] { return screen->basicPriceLab->text() != before; }, "the amount");
        w.window.repaint();
    });
    grab(&w.window, grabbed, "payment");
    return ms;
}

QLabel *label(const QString &text, QWidget *parent, const QRect &frame, int px, bool bold = false,
              const QColor &colour = Qt::black)
{
    auto *l = new QLabel(text, parent);
    l->setFont(platform::pixelFont(px, bold));
    l->setGeometry(frame);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

QWidget *box(QWidget *parent, const QRect &frame, const QColor &colour)
{
    auto *b = new QWidget(parent);
    b->setGeometry(frame);
    QPalette p = b->palette();
    p.setColor(QPalette::Window, colour);
    b->setPalette(p);
    b->setAutoFillBackground(true);
    return b;
}

// A flat button showing a picture, for the bar.
QWidget *barItem(const QString &picture, int iconSize, bool dot)
{
    auto *item = new QWidget;
    item->setFixedSize(44, 44);
    auto *b = new QPushButton(item);
    b->setFlat(true);
    b->setGeometry(0, 0, 44, 44);
    b->setIcon(platform::imageNamed(picture));
    b->setIconSize(QSize(iconSize, iconSize));
    if (dot) {
        auto *flag = new QLabel(item);
        flag->setGeometry(30, 8, 6, 6);
        flag->setPixmap(platform::imageNamed(QStringLiteral("redFlag.png"), QSize(6, 6)));
        flag->setScaledContents(true);
    }
    return item;
}

double plainOnce(const QJsonObject &reply, bool grabbed)
{
    bench::PhoneWindow w;
    auto &server = bench::server();
    server.fail(kPath, vqtest::Failure::Hold);
    // The same bar: title, back and the explanation's button with its dot.
    platform::NavigationItem *bar = w.nav->topViewController()->navigationItem();
    bar->setTitle(QStringLiteral("在线支付"));
    bar->setLeftView(barItem(QStringLiteral("backs"), 44, false));
    bar->setRightView(barItem(QStringLiteral("timeShareNote"), 22, true));
    QWidget *page = box(&w.window, bench::contentRect(), QColor(238, 239, 240));
    QWidget *amountBox = box(page, {0, 10, kW, 112}, Qt::white);
    QLabel *name = label(QStringLiteral("万人体验订单"), amountBox, {15, 10, kW - 30, 22}, 15, true);
    QLabel *code = label(QStringLiteral("订单编号 :"), amountBox, {15, 34, kW - 30, 20}, 13, false, QColor(110, 110, 110));
    label(QStringLiteral("支付金额"), amountBox, {15, 66, 80, 30}, 14);
    QLabel *amount = label(QStringLiteral("RMB --"), amountBox, {95, 62, kW - 110, 38}, 20, true, QColor(255, 128, 0));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *notice = new QTextBrowser(page);
    notice->setFrameShape(QFrame::NoFrame);
    notice->setGeometry(10, 128, kW - 20, 44);
    notice->setFont(platform::pixelFont(13));
    QPalette ground = notice->palette();
    ground.setColor(QPalette::Base, QColor(238, 239, 240));
    notice->setPalette(ground);
    QWidget *method = box(page, {0, 180, kW, 100}, Qt::white);
    label(QStringLiteral("选择支付方式"), method, {15, 6, kW - 30, 28}, 14, false, QColor(110, 110, 110));
    box(method, {15, 38, kW - 15, 1}, QColor(221, 221, 221));
    auto *logo = new QLabel(method);
    logo->setPixmap(platform::imageNamed(QStringLiteral("walletPay"), QSize(36, 36))
                        .scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setGeometry(15, 50, 36, 36);
    label(QStringLiteral("支付宝支付"), method, {61, 46, 200, 22}, 15);
    label(QStringLiteral("推荐有支付宝账号的用户使用"), method, {61, 68, 220, 18}, 12, false, QColor(150, 150, 150));
    auto *chosen = new QLabel(method);
    chosen->setPixmap(platform::imageNamed(QStringLiteral("isReadFlag_h"), QSize(22, 22)));
    chosen->setGeometry(kW - 45, 58, 22, 22);
    auto *confirm = new QPushButton(QStringLiteral("确认支付"), page);
    confirm->setGeometry(10, 304, kW - 20, 44);
    confirm->setFont(platform::pixelFont(16));
    confirm->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #782f97;border-radius:5px;background:white;"
                                          "color:#782f97;padding:0 4px;}QPushButton:disabled{color:rgb(160,160,160);}"));
    page->show();
    w.window.repaint();

    bench::RawClient raw;
    QNetworkReply *pending = raw.send(kPath, {{QStringLiteral("id"), 8801}, {QStringLiteral("accessToken"), QStringLiteral("bench")}});
    if (!server.waitForHeld(kPath, 1))
        qFatal("bench: the plain page's request never came");
    const double ms = timed([&] {
        server.releaseOne(kPath, reply);
        const QJsonObject order = raw.finish(pending).value(QStringLiteral("result")).toObject();
        name->setText(order.value(QStringLiteral("name")).toString());
        code->setText(QStringLiteral("订单编号 : ") + order.value(QStringLiteral("channelOrderCode")).toString());
        amount->setText(order.value(QStringLiteral("orderPrice")).toDouble() > 5000 ? QStringLiteral("定金 RMB5000.00")
                                                                                    : QStringLiteral("RMB"));
        notice->setHtml(QStringLiteral("<span style=\"color:#333333\">请您支付定金RMB5000。尾款支付方式请查看</span>"
                                       "<a href=\"help\" style=\"color:rgb(128,0,128)\">帮助</a><span>。</span>"));
        w.window.repaint();
    });
    grab(&w.window, grabbed, "plain");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::runsOption(401);
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--grab")); at > 0 && at + 1 < args.size())
        grabDir = args.at(at + 1);
    const qsizetype onlyAt = args.indexOf(QStringLiteral("--only"));
    const QString only = onlyAt > 0 && onlyAt + 1 < args.size() ? args.at(onlyAt + 1) : QString();
    bench::server();
    zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("bench");
    const QJsonObject reply = orderReply();

    std::vector<double> screen, plain;
    for (int r = 0; r < runs + 2; ++r) {
        const bool grabbed = r == runs + 1;
        const double a = only.isEmpty() || only == QLatin1String("screen") ? appOnce(reply, grabbed) : 1.0;
        const double p = only.isEmpty() || only == QLatin1String("plain") ? plainOnce(reply, grabbed) : 1.0;
        if (r >= 2) { // the first runs load fonts and pictures
            screen.push_back(a);
            plain.push_back(p);
        }
    }
    const double a = bench::median(screen), p = bench::median(plain);
    QTextStream out(stdout);
    out << "order reply to drawn amount, medians of " << runs << " runs: payment screen " << a << " ms, plain widgets "
        << p << " ms\n";
    out.flush();
    bench::ratioLine("payment screen, order reply to drawn amount / plain widgets", a / p, 1.5);
    return 0;
}
