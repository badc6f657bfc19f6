/*
 * Pays for one experience order through a wallet app. viewDidLoad builds the amount, notice,
 * method and confirm areas and reads the order by orderID; a guest's read is retried quietly once
 * the login gate reports a member. initView derives the due amount and marks the page ready.
 * Confirm runs through the paid, busy, login, method and ready checks, asks the server about
 * stock, and on yes zhifu signs a wallet order; the wallet's answer either shows a failure tip or
 * marks the order paid, records the payment with the server and then opens the order detail.
 * m_read, m_check and m_record each guard one kind of request.
 */
#include "VQOnlinePaymentViewController.h"

#include "Accessible.h"
#include "AlertView.h"
#include "AppSettings.h"
#include "Clock.h"
#include "Images.h"
#include "JsonText.h"
#include "Log.h"
#include "NavigationController.h"
#include "OrderMemberGate.h"
#include "Palette.h"
#include "TouchScrolling.h"
#include "UserDefaults.h"
#include "VQDownloadManager.h"
#include "VQExperienceOrderRead.h"
#include "VQFramedStyle.h"
#include "VQLoginKit.h"
#include "VQMoney.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"
#include "VQRegisterDelegateViewController.h"
#include "VQScreenRoutes.h"
#include "WalletApp.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QEvent>
#include <QPointer>

namespace {
constexpr int kW = platform::Window::kWidth;
// Settings key set once the payment explanation has been opened; while it is absent the red flag
// beside the right button shows.
const QString kShownKey = QStringLiteral("zfIsShow");

using platform::pixelFont;

// A record's text where the wallet string takes it: absent for null, missing or empty.
std::optional<QString> textOf(const QJsonObject &record, const char *key)
{
    // Values that displayText turns into an empty string (null, missing or empty) come back as
    // nullopt, so the wallet fields leave them out.
    const QString t = displayText(record.value(QLatin1String(key)));
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}
} // namespace

const QString VQOnlinePaymentViewController::kScheme = QStringLiteral("marovinKuvoAlipay");
const QString VQOnlinePaymentViewController::kNoticeText = QStringLiteral("请您支付定金RMB5000。尾款支付方式请查看帮助。");

VQOnlinePaymentViewController::VQOnlinePaymentViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQOnlinePaymentViewController"));
    // One pending guard per request kind, so the order read, the stock check and the payment
    // record each take only their own replies.
    m_gate = new OrderMemberGate(this);
    m_read = new VQPendingGuard(this);
    m_check = new VQPendingGuard(this);
    m_record = new VQPendingGuard(this);
}

VQOnlinePaymentViewController::~VQOnlinePaymentViewController()
{
    platform::WalletApp::defaultService().clearPaymentInProgress(this);
    VQLoginKit::releaseClient(this);
}

bool VQOnlinePaymentViewController::isLogin() const
{
    return m_gate->isLogin();
}

void VQOnlinePaymentViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    buildPage();
    // The wallet is the only method and starts chosen; tapping it toggles it off and on.
    setWalletChosen(true);
    rightRedFlagImageView->setVisible(!platform::UserDefaults::standard().contains(kShownKey));
    // The gate's starting login state is whether the stored access token is non-empty.
    m_gate->setIsLogin(!zrPersonalInfomation::sharedPersonalInfomation()->accessToken.isEmpty());
    rightButton->setIcon(platform::imageNamed(QStringLiteral("timeShareNote")));
    rightButton->setIconSize(QSize(22, 22));
    rightButton->setAccessibleName(QStringLiteral("支付说明"));
    // A guest's order could not be read (member-only): it is read once the gate's login or
    // registration has brought the member back, quietly, so that the gate's tip ("登录成功，
    // 请提交") stays on screen for its time.
    connect(m_gate, &OrderMemberGate::memberLoggedIn, this, [this] {
        // The quiet re-read runs only while no order has been loaded and no read is already out.
        if (!m_loaded && !m_read->isPending())
            loadOrder(true);
    });
    loadOrder(false);
}

void VQOnlinePaymentViewController::loadOrder(bool quiet)
{
    // The flag is read by the reply handler, where a quiet read passes false to orderIn as its
    // third argument.
    m_quietRead = quiet;
    if (!quiet)
        zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    VQExperienceOrderRead::readOrder(m_read, this, orderID);
}

void VQOnlinePaymentViewController::buildPage()
{
    platform::fillBackground(this, backgroundColor());

    m_amountBox = new QWidget(this);
    m_amountBox->setObjectName(QStringLiteral("amountBox"));
    platform::fillBackground(m_amountBox, Qt::white);
    m_amountBox->setGeometry(0, 10, kW, 112);
    m_nameLab = new QLabel(QStringLiteral("万人体验订单"), m_amountBox);
    m_nameLab->setObjectName(QStringLiteral("nameLab"));
    m_nameLab->setFont(pixelFont(15, true));
    m_nameLab->setGeometry(15, 10, kW - 30, 22);
    m_codeLab = new QLabel(QStringLiteral("订单编号 :"), m_amountBox);
    m_codeLab->setObjectName(QStringLiteral("channelOrderCodeLab"));
    m_codeLab->setFont(pixelFont(13));
    platform::setPaletteColor(m_codeLab, QPalette::WindowText, QColor(110, 110, 110));
    m_codeLab->setGeometry(15, 34, kW - 30, 20);
    auto *caption = new QLabel(QStringLiteral("支付金额"), m_amountBox);
    caption->setFont(pixelFont(14));
    caption->setGeometry(15, 66, 80, 30);
    basicPriceLab = new QLabel(QStringLiteral("RMB --"), m_amountBox);
    basicPriceLab->setObjectName(QStringLiteral("basicPriceLab"));
    basicPriceLab->setFont(pixelFont(20, true));
    platform::setPaletteColor(basicPriceLab, QPalette::WindowText, QColor(255, 128, 0));
    basicPriceLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    basicPriceLab->setGeometry(95, 62, kW - 110, 38);

    helpTextView = new QTextBrowser(this);
    helpTextView->setObjectName(QStringLiteral("helpTextView"));
    helpTextView->setFrameShape(QFrame::NoFrame);
    // Links in the notice are never followed; any anchor click opens the payment explanation page
    // instead.
    helpTextView->setOpenLinks(false);
    helpTextView->setOpenExternalLinks(false);
    platform::setPaletteColor(helpTextView, QPalette::Base, backgroundColor());
    helpTextView->setFont(pixelFont(13));
    helpTextView->setGeometry(10, 128, kW - 20, 44);
    platform::applyTouchScrolling(helpTextView);
    connect(helpTextView, &QTextBrowser::anchorClicked, this, [this](const QUrl &) { tapRightButton(); });
    platform::offerLinks(helpTextView); // "帮助" reads as a link

    m_methodBox = new QWidget(this);
    m_methodBox->setObjectName(QStringLiteral("methodBox"));
    platform::fillBackground(m_methodBox, Qt::white);
    m_methodBox->setGeometry(0, 180, kW, 100);
    auto *methodTitle = new QLabel(QStringLiteral("选择支付方式"), m_methodBox);
    methodTitle->setFont(pixelFont(14));
    platform::setPaletteColor(methodTitle, QPalette::WindowText, QColor(110, 110, 110));
    methodTitle->setGeometry(15, 6, kW - 30, 28);
    auto *line = new QWidget(m_methodBox);
    platform::fillBackground(line, QColor(221, 221, 221));
    line->setGeometry(15, 38, kW - 15, 1);
    auto *logo = new QLabel(m_methodBox);
    logo->setPixmap(platform::imageNamed(QStringLiteral("walletPay"), QSize(36, 36))
                        .scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setGeometry(15, 50, 36, 36);
    auto *walletName = new QLabel(QStringLiteral("支付宝支付"), m_methodBox);
    walletName->setFont(pixelFont(15));
    walletName->setGeometry(61, 46, 200, 22);
    auto *walletNote = new QLabel(QStringLiteral("推荐有支付宝账号的用户使用"), m_methodBox);
    walletNote->setFont(pixelFont(12));
    platform::setPaletteColor(walletNote, QPalette::WindowText, QColor(150, 150, 150));
    walletNote->setGeometry(61, 68, 220, 18);
    xuanzeButton = new QPushButton(m_methodBox);
    xuanzeButton->setObjectName(QStringLiteral("xuanzeButton"));
    // The button covers the method's logo and texts, so a tap anywhere on the method row toggles
    // the choice.
    xuanzeButton->setAccessibleName(QStringLiteral("支付宝支付")); // lies over the method's texts
    xuanzeButton->setFlat(true);
    xuanzeButton->setCheckable(true); // chosen or not, as the tick beside it shows
    xuanzeButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    xuanzeButton->setGeometry(0, 40, kW - 50, 60);
    connect(xuanzeButton, &QPushButton::clicked, this, [this] { xuanzeClick(); });
    zfbqrImageView = new QLabel(m_methodBox);
    zfbqrImageView->setObjectName(QStringLiteral("zfbqrImageView"));
    zfbqrImageView->setGeometry(kW - 45, 58, 22, 22);
    // The tick image is a plain label, so its taps come through this screen's eventFilter.
    zfbqrImageView->installEventFilter(this);
    platform::setAccessibleRole(zfbqrImageView, QAccessible::CheckBox);
    zfbqrImageView->setAccessibleName(QStringLiteral("支付宝支付"));

    confirmButton = new QPushButton(QStringLiteral("确认支付"), this);
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    confirmButton->setFont(pixelFont(16));
    confirmButton->setGeometry(10, 304, kW - 20, 44);
    VQFramedStyle::applyButton(confirmButton);
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirmClick(); });
}

bool VQOnlinePaymentViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A release on the tick toggles the method as the row's button does; the event then still goes
    // through the base filter.
    if (watched == zfbqrImageView && event->type() == QEvent::MouseButtonRelease)
        xuanzeClick();
    return VQBaseViewController::eventFilter(watched, event);
}

void VQOnlinePaymentViewController::setWalletChosen(bool chosen)
{
    // Button state, tick picture, highlight property and the announced checked state are set
    // together so they always agree.
    m_walletChosen = chosen;
    xuanzeButton->setChecked(chosen);
    zfbqrImageView->setProperty("highlighted", chosen);
    platform::setAccessibleChecked(zfbqrImageView, chosen);
    zfbqrImageView->setPixmap(chosen ? platform::imageNamed(QStringLiteral("isReadFlag_h"), QSize(22, 22))
                                     : platform::imageNamed(QStringLiteral("isReadFlag"), QSize(22, 22)));
}

void VQOnlinePaymentViewController::xuanzeClick()
{
    setWalletChosen(!m_walletChosen);
}

void VQOnlinePaymentViewController::selectedWanrenOrderDetailDelegate(const QJsonObject &reply)
{
    if (!m_read->isAnswering())
        return;
    // A reply that yields no order leaves the page as it was; a quiet read passes false as the
    // third argument.
    const std::optional<QJsonObject> order = VQExperienceOrderRead::orderIn(reply, this, !m_quietRead);
    if (!order)
        return;
    mdic = *order;
    initView();
}

// The amount rule, exact to the cent: the whole price up to 5000, else the 5000 deposit.
void VQOnlinePaymentViewController::initView()
{
    const QJsonValue unit = mdic.value(QStringLiteral("basicPriceUnitCode"));
    const QJsonValue price = mdic.value(QStringLiteral("orderPrice"));
    // The due amount is cleared first, so a missing unit or price, or a price that does not parse
    // to cents, leaves no amount to pay.
    m_due = {};
    if (!unit.isNull() && !unit.isUndefined() && !price.isNull() && !price.isUndefined()) {
        if (const std::optional<qint64> cents = VQMoney::cents(price)) {
            m_due = WalletOrder::dueFor(*cents);
            // For a full payment the notice about the deposit is hidden and the label shows the
            // unit followed by the price text; otherwise the label shows the fixed deposit.
            if (m_due.paymentType == WalletOrder::kFullPayment) {
                helpTextView->hide();
                basicPriceLab->setText(shownText(displayText(unit) + displayText(price)));
            } else {
                basicPriceLab->setText(QStringLiteral("定金 RMB5000.00"));
            }
        }
    }
    m_nameLab->setText(labelText(mdic.value(QStringLiteral("name"))));
    m_codeLab->setText(QStringLiteral("订单编号 : ") + labelText(mdic.value(QStringLiteral("channelOrderCode"))));
    // Ready only when a positive amount came out of the price and the order has a code, which
    // zhifu sends as the trade number.
    m_loaded = m_due.cents > 0 && textOf(mdic, "channelOrderCode").has_value();

    // The notice; its last word links to the explanation, whose address is never opened.
    const QString before = kNoticeText.left(23);
    helpTextView->setHtml(QStringLiteral("<span style=\"color:#333333\">%1</span><a href=\"help\" "
                                         "style=\"color:rgb(128,0,128)\">%2</a><span>%3</span>")
                              .arg(before.toHtmlEscaped(), kNoticeText.mid(23, 2), kNoticeText.mid(25)));
    helpTextView->setReadOnly(true);
}

bool VQOnlinePaymentViewController::isReady() const
{
    return m_loaded;
}

void VQOnlinePaymentViewController::confirmClick()
{
    // A paid order answers with a tip before any other check.
    if (m_paid) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("该订单已支付"));
        return;
    }
    // One payment at a time: while the server is asked or the wallet is open, taps wait.
    if (m_inWallet || m_check->isPending() || m_record->isPending())
        return;
    // The login gate takes the order's contact phone; when it returns false the gate handles the
    // next step and confirm stops.
    if (!m_gate->checkLogin(displayText(mdic.value(QStringLiteral("contactCellPhone")))))
        return;
    if (!m_walletChosen) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请选择支付方式"));
        return;
    }
    if (!isReady()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("订单信息未加载，暂不能支付"));
        return;
    }
    const qint64 id = orderID;
    // Only the stock check is sent here; the wallet opens from its reply.
    m_check->send(this, [id](VQDownloadManager &client) { client.selectedWanrenzhifuYNWithPage(id, OrderKind::Experience); });
}

void VQOnlinePaymentViewController::selectedWanrenzhifuYNDelegate(const QJsonObject &reply)
{
    if (!m_check->isAnswering())
        return;
    // A false or missing result flag means no stock, and the payment does not start.
    if (!jsonFlag(reply.value(QStringLiteral("result")))) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("库存不足,支付失败!"));
        return;
    }
    zhifu();
}

void VQOnlinePaymentViewController::zhifu()
{
    // Repeats confirm's guards, since a stock reply could arrive after a payment has already
    // started or finished.
    if (m_inWallet || m_paid)
        return;
    const AppSettings &settings = AppSettings::current();
    const QString partner = settings.paymentPartnerId();
    const QString seller = settings.paymentSellerAccount;
    const QString key = settings.paymentSigningKey();
    // All three payment settings must be present, else an alert names them and nothing is sent.
    if (partner.isEmpty() || seller.isEmpty() || key.isEmpty()) {
        auto *alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("缺少partner或者seller或者私钥。"),
                                              QStringLiteral("确定"), {});
        alert->show();
        return;
    }
    WalletOrder::Fields f;
    f.partner = partner;
    f.sellerId = seller;
    f.outTradeNo = textOf(mdic, "channelOrderCode");
    f.subject = textOf(mdic, "name");
    f.body = f.subject;
    f.totalFeeCents = m_due.cents;
    f.notifyUrl = settings.apiBaseURL + QStringLiteral("/tq.intg.vq.app/common/check_orderpayment");
    if (!settings.walletShowURL.isEmpty())
        f.showUrl = settings.walletShowURL;
    // Fields the wallet order cannot carry stop here with a tip to contact support.
    if (!WalletOrder::isPlaceable(f)) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("订单信息含有无法支付的字符，请联系客服"));
        return;
    }
    const QString order = WalletOrder::orderString(f);
    // A key that cannot sign leaves only a log line; m_inWallet stays false, so confirm can be
    // tapped again.
    const std::optional<QString> signature = WalletOrder::sign(order, key);
    if (!signature) {
        qCWarning(lcUi) << "payment not started: the signing key is unusable";
        return;
    }
    // Set before the wallet opens; the URL result and the completion both lead to walletAnswered,
    // whose check lets only the first answer count.
    m_inWallet = true;
    // The callbacks hold a guarded pointer, so an answer arriving after this screen is gone does
    // nothing.
    QPointer<VQOnlinePaymentViewController> self(this);
    platform::WalletApp &wallet = platform::WalletApp::defaultService();
    // A result that comes back by URL reaches this screen as the completion would.
    wallet.setPaymentInProgress(this, [self](int status) {
        if (self)
            self->walletAnswered(status);
    });
    wallet.payOrder(WalletOrder::signedString(order, *signature), kScheme, [self](const QVariantMap &result) {
        if (self)
            self->walletAnswered(int(jsonInt(QJsonValue::fromVariant(result.value(QStringLiteral("resultStatus"))), 0)));
    });
}

void VQOnlinePaymentViewController::walletAnswered(int status)
{
    if (!m_inWallet)
        return;
    m_inWallet = false;
    // Clears the screen's in-progress payment registration on either outcome, so a later URL
    // result is not routed here.
    platform::WalletApp::defaultService().clearPaymentInProgress(this);
    if (status != platform::WalletApp::kPaid) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("使用支付宝支付失败"));
        return;
    }
    m_paid = true;
    showPaid();
    zrAllTools::showTipTextOnWindow(QStringLiteral("恭喜您，支付成功"));
    // Records when the success tip ends so the detail does not open over it.
    m_paidTipEnds = platform::Clock::instance().nowMs() + zrAllTools::kTipMs;
    const qint64 id = orderID;
    // Cents become yuan for the record, e.g. a due of 500000 cents goes as 5000.0.
    const double amount = double(m_due.cents) / 100.0;
    const int type = m_due.paymentType;
    const QString man = displayText(mdic.value(QStringLiteral("contactName")));
    m_record->send(this, [&](VQDownloadManager &client) {
        client.addWanrentiyanZhifuWithPage(id, OrderKind::Experience, amount, type, 50, man, QString(), QString(), 1);
    });
}

void VQOnlinePaymentViewController::addWanrentiyanZhiFuDelegate(const QJsonObject &)
{
    if (!m_record->isAnswering())
        return;
    // The record's answer is not examined: the order's own detail shows what the server holds.
    // It opens once the success tip has had its time, which the detail's loading display would
    // otherwise take over.
    const qint64 wait = m_paidTipEnds - platform::Clock::instance().nowMs();
    if (wait > 0)
        platform::after(int(qMin<qint64>(wait, zrAllTools::kTipMs)), this, [this] { openOrderDetail(); });
    else
        openOrderDetail();
}

void VQOnlinePaymentViewController::openOrderDetail()
{
    // Left meanwhile (back goes at once once paid): the detail has no place to open.
    platform::NavigationController *nav = navigationController();
    // Also reached from a delayed call, so the screen may have left or been covered by then.
    if (!nav || nav->topViewController() != this)
        return;
    VQOrderDetailRequest r;
    r.orderKind = OrderKind::Experience;
    r.orderID = orderID;
    // The state comes from the order as read, before payment; the detail shows what the server now
    // holds.
    r.state = jsonInt32(mdic.value(QStringLiteral("state")));
    r.title = OrderKind::detailTitle(OrderKind::Experience);
    r.consulationType = OrderKind::consultationType(OrderKind::Experience);
    VQScreenRoutes::pushOrderDetail(nav, r);
}

// Paid: nothing more to pay here, and nothing to cancel.
void VQOnlinePaymentViewController::showPaid()
{
    // The paid label follows the kind of amount paid: the deposit or the whole price.
    confirmButton->setText(m_due.paymentType == WalletOrder::kDeposit ? QStringLiteral("定金已支付")
                                                                      : QStringLiteral("已支付"));
    confirmButton->setEnabled(false);
    xuanzeButton->setEnabled(false);
}

void VQOnlinePaymentViewController::tapRightButton()
{
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(QStringLiteral("支付说明"));
    viewer->type = VQRegisterDelegateViewController::UnpaidGuide;
    // Opening the explanation marks it as seen, so the red flag stays hidden from then on.
    platform::UserDefaults::standard().setValue(kShownKey, true);
    rightRedFlagImageView->hide();
    // Without a navigation controller the new viewer has no owner and is deleted.
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(viewer, true);
    else
        delete viewer;
}

void VQOnlinePaymentViewController::tapBackButton()
{
    // A paid order has no payment left to cancel: back leaves as the question's "确认" would.
    if (m_paid) {
        popToOrderStart();
        return;
    }
    auto *alert = new platform::AlertView(QString(), QStringLiteral("您确定要取消支付吗 ?"), QStringLiteral("取消"),
                                          {QStringLiteral("确认")});
    QPointer<VQOnlinePaymentViewController> self(this);
    // Only index 1, the "确认" button, leaves; any other answer keeps the payment screen open.
    alert->setHandler([self](int index) {
        if (self && index == 1)
            self->popToOrderStart();
    });
    alert->show();
}
