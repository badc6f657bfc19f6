#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>

class OrderMemberGate;
class VQPendingGuard;
namespace platform {
class Timer;
}

// The product kind of the purchase enquiry and of the enquiry order detail (the order kind
// less 4).
namespace ConsultationType {
enum : int {
    HourCard = 0,
    AircraftDeal = 1, // an aircraft for sale
    TimeShare = 2,
};
} // namespace ConsultationType

// The enquiry to buy one product: an hour card, a time-sharing product or an aircraft for
// sale. Above four contact fields it shows the product's card (for an aircraft, a note with
// the service hotline); it checks the fields, passes the member gate, sends the enquiry as an
// order of the product's kind and opens the new order's detail.
class VQBuyConsultationViewController final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    // A new form titled "购买咨询" for the product record (its id is sent), ready to push.
    // consulationType is a ConsultationType: 0 hour card, 1 aircraft for sale, 2 time sharing.
    static VQBuyConsultationViewController *create(int consulationType, const QJsonObject &dataDic);

    explicit VQBuyConsultationViewController(QWidget *parent = nullptr);
    ~VQBuyConsultationViewController() override;

    int consulationType = ConsultationType::HourCard;
    QJsonObject dataDic;
    bool isLogin() const;

    QScrollArea *superScrollView = nullptr;
    QWidget *superBackView = nullptr;
    QWidget *headerView = nullptr;
    QTextBrowser *indicateView = nullptr; // the aircraft note only
    QWidget *contactPeopleView = nullptr;
    QLineEdit *contactPeopleTextField = nullptr;
    QWidget *contactPhoneView = nullptr;
    QLineEdit *contactPhoneTextField = nullptr;
    QWidget *contactNameView = nullptr;
    QLineEdit *contactNameTextField = nullptr;
    QWidget *contactEmailView = nullptr;
    QLineEdit *contactEmailTextField = nullptr;
    QPushButton *commitButton = nullptr;
    QPushButton *vsButton = nullptr;

    // The header's height: the product card's, or 70 for the aircraft note.
    int headerHeight() const;
    // The note's text for a hotline; the hotline starts at kHotlineAt.
    static QString indicateText(const QString &hotline);
    static constexpr int kHotlineAt = 28;

    void viewDidLoad() override;
    void tapCommitButton();
    void tapBackView();
    bool checkOption();
    bool checkLogin();
    // A tap on a link of the note: the hotline offers to call or copy; nothing is followed.
    void textViewShouldInteractWithURL(const QUrl &url);

    void addXiaoshikaDelegate(const QJsonObject &reply) override;
    void addFeijijiaoyiDelegate(const QJsonObject &reply) override;
    void addTimeShareDelegate(const QJsonObject &reply) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initView();
    void initHeaderView();
    void sendEnquiry();
    void takeSubmitReply(const QJsonObject &reply, int answeredType);

    OrderMemberGate *m_gate = nullptr;
    VQPendingGuard *m_order = nullptr; // the enquiry on its way
};
