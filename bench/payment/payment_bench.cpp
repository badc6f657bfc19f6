// The online payment screen from the order's reply to the drawn amount, against plain Qt
// widgets doing the same. The screen is on the phone window with its order read held by the
// stand-in server; the time runs from the release of the reply (an order dearer than 5,000,
// so the deposit and its notice show) until the window has painted the amount. Against: a
// plain widget with the same labels, the wallet row and a QTextBrowser, which makes the same
// request with a raw QNetworkAccessManager POST, fills name, order number, amount and notice
// from the reply and paints the window.
// Run by hand: QT_QPA_PLATFORM=offscreen vq_bench_payment [--runs N]
#include "ScreenKit.h"

#include "Images.h"
#include "Palette.h"
#include "VQOnlinePaymentViewController.h"
#include "zrPersonalInfomation.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextStream>

#include <vector>

namespace {

const QString kPath = QStringLiteral("member/query_wrtyorder");
constexpr int kW = 375;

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

double appOnce(const QJsonObject &reply)
{
    bench::PhoneWindow w;
    auto &server = bench::server();
    server.fail(kPath, vqtest::Failure::Hold);
    auto *screen = new VQOnlinePaymentViewController;
    screen->setTitle(QStringLiteral("在线支付"));
    screen->orderID = 8801;
    w.nav->pushViewController(screen, false);
    w.window.repaint();
    bench::mustWait([&] { return server.heldCount(kPath) == 1; }, "the order's request");
    const QString before = screen->basicPriceLab->text();
    QElapsedTimer t;
    t.start();
    server.releaseOne(kPath, reply);
    bench::mustWait([&] { return screen->basicPriceLab->text() != before; }, "the amount");
    w.window.repaint();
    return bench::msSince(t);
}

QLabel *label(const QString &text, QWidget *parent, const QRect &frame, int px, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setFont(platform::pixelFont(px, bold));
    l->setGeometry(frame);
    return l;
}

double plainOnce(const QJsonObject &reply)
{
    bench::PhoneWindow w;
    auto &server = bench::server();
    server.fail(kPath, vqtest::Failure::Hold);
    auto *page = new QWidget(&w.window);
    page->setGeometry(bench::contentRect());
    page->setAutoFillBackground(true);
    QLabel *name = label(QStringLiteral("万人体验订单"), page, {15, 20, kW - 30, 22}, 15, true);
    QLabel *code = label(QStringLiteral("订单编号 :"), page, {15, 44, kW - 30, 20}, 13);
    label(QStringLiteral("支付金额"), page, {15, 76, 80, 30}, 14);
    QLabel *amount = label(QStringLiteral("RMB --"), page, {95, 72, kW - 110, 38}, 20, true);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *notice = new QTextBrowser(page);
    notice->setFrameShape(QFrame::NoFrame);
    notice->setGeometry(10, 128, kW - 20, 44);
    notice->setFont(platform::pixelFont(13));
    label(QStringLiteral("选择支付方式"), page, {15, 186, kW - 30, 28}, 14);
    auto *logo = new QLabel(page);
    logo->setPixmap(platform::imageNamed(QStringLiteral("walletPay"), QSize(36, 36)).scaled(36, 36));
    logo->setGeometry(15, 230, 36, 36);
    label(QStringLiteral("支付宝支付"), page, {61, 226, 200, 22}, 15);
    label(QStringLiteral("推荐有支付宝账号的用户使用"), page, {61, 248, 220, 18}, 12);
    auto *confirm = new QPushButton(QStringLiteral("确认支付"), page);
    confirm->setGeometry(10, 304, kW - 20, 44);
    page->show();
    w.window.repaint();

    bench::RawClient raw;
    QNetworkReply *pending = raw.send(kPath, {{QStringLiteral("id"), 8801}, {QStringLiteral("accessToken"), QStringLiteral("bench")}});
    bench::mustWait([&] { return server.heldCount(kPath) == 1; }, "the plain page's request");
    QElapsedTimer t;
    t.start();
    server.releaseOne(kPath, reply);
    const QJsonObject order = raw.finish(pending).value(QStringLiteral("result")).toObject();
    name->setText(order.value(QStringLiteral("name")).toString());
    code->setText(QStringLiteral("订单编号 : ") + order.value(QStringLiteral("channelOrderCode")).toString());
    amount->setText(order.value(QStringLiteral("orderPrice")).toDouble() > 5000 ? QStringLiteral("定金 RMB5000.00")
                                                                                : QStringLiteral("RMB"));
    notice->setHtml(QStringLiteral("<span style=\"color:#333333\">请您支付定金RMB5000。尾款支付方式请查看</span>"
                                   "<a href=\"help\">帮助</a><span>。</span>"));
    w.window.repaint();
    return bench::msSince(t);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::runsOption(15);
    bench::server();
    zrPersonalInfomation::sharedPersonalInfomation()->accessToken = QStringLiteral("bench");
    const QJsonObject reply = orderReply();

    std::vector<double> screen, plain;
    for (int r = 0; r < runs + 2; ++r) {
        const double a = appOnce(reply);
        const double p = plainOnce(reply);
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
