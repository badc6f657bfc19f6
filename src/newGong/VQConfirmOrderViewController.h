#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

class OrderMemberGate;
class VQPendingGuard;
class VQRichTextView;

// What the member is about to order (product, shares, amount, contact); submitting passes
// the member gate, creates the experience order and opens its payment.
class VQConfirmOrderViewController final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQConfirmOrderViewController(QWidget *parent = nullptr);
    ~VQConfirmOrderViewController() override;

    QJsonObject mdic; // the product as the sign-up page extended it
    int num = 0;
    bool isLogin() const;

    QScrollArea *orderScroll = nullptr;
    QWidget *introduceView = nullptr;
    QLabel *nameLab = nullptr;
    QLabel *basicPriceLab = nullptr;
    VQRichTextView *longDescLab = nullptr;
    QLabel *quantityLab = nullptr;
    QLabel *amountLab = nullptr;
    QLabel *contactPeopleLab = nullptr;
    QLabel *contactPhoneLab = nullptr;
    QLabel *emailLab = nullptr;
    QPushButton *submitButton = nullptr;

    // The order amount as shown: basicPrice (read by VQMoney, exact to the cent) times the
    // shares, grouped by thousands; empty when the price is refused or the total cannot be shown.
    static QString amountText(const QJsonValue &basicPrice, qint64 shares);

    void viewDidLoad() override;
    void submitClick();
    void addWanrentiyanDelegate(const QJsonObject &reply) override;

private:
    OrderMemberGate *m_gate = nullptr;
    VQPendingGuard *m_order = nullptr;
};
