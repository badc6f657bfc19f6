#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "WalletOrder.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

class OrderMemberGate;
class VQPendingGuard;

// Pays one experience order through the wallet app and records the payment with the server:
// load the order, work out what is due (the price, or a 5000 deposit for dearer orders), pass
// the member gate, ask the server whether the order may be paid, sign the wallet's order
// string, and on the wallet's 9000 record the payment and open the order's own detail.
// One payment per screen: nothing is handed to the wallet twice while a payment is out, and
// a paid order is not paid again.
class VQOnlinePaymentViewController final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQOnlinePaymentViewController(QWidget *parent = nullptr);
    ~VQOnlinePaymentViewController() override;

    static const QString kScheme;     // "marovinKuvoAlipay"
    static const QString kNoticeText; // the deposit notice, its last two characters the link

    // Set by the opener before the push; 0 when nobody set it (the cart's checkout).
    qint64 orderID = 0;

    // The order as loaded (member/query_wrtyorder).
    QJsonObject mdic;

    QLabel *basicPriceLab = nullptr;
    QTextBrowser *helpTextView = nullptr;
    QLabel *zfbqrImageView = nullptr;
    QPushButton *xuanzeButton = nullptr;
    QPushButton *confirmButton = nullptr;

    // What the amount rule worked out: 0 and 0 until the order has loaded with a price.
    qint64 amountCents() const { return m_due.cents; }
    int paymentType() const { return m_due.paymentType; }
    bool isWalletChosen() const { return m_walletChosen; }
    bool isLogin() const;

    void viewDidLoad() override;
    void tapBackButton() override;
    void tapRightButton() override;

    void xuanzeClick();
    void confirmClick();

    void selectedWanrenOrderDetailDelegate(const QJsonObject &reply) override;
    void selectedWanrenzhifuYNDelegate(const QJsonObject &reply) override;
    void addWanrentiyanZhiFuDelegate(const QJsonObject &reply) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPage();
    void loadOrder(bool quiet);
    void initView();
    void zhifu();
    void walletAnswered(int status);
    void openOrderDetail();
    void showPaid();
    void setWalletChosen(bool chosen);
    bool isReady() const;

    OrderMemberGate *m_gate = nullptr;
    VQPendingGuard *m_read = nullptr;
    VQPendingGuard *m_check = nullptr;
    VQPendingGuard *m_record = nullptr;
    WalletOrder::Due m_due;
    bool m_loaded = false;
    bool m_walletChosen = true;
    bool m_inWallet = false;
    bool m_paid = false;
    bool m_quietRead = false;
    qint64 m_paidTipEnds = 0; // on the platform clock
    QLabel *m_nameLab = nullptr;
    QLabel *m_codeLab = nullptr;
    QWidget *m_amountBox = nullptr;
    QWidget *m_methodBox = nullptr;
};
