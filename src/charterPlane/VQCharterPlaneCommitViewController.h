#pragma once

#include "CharterQuote.h"
#include "OrderMemberGate.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQSelectCouponViewController.h"
#include "VQTapView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <optional>

class VQFollowLegs;
class VQPendingGuard;

namespace platform {
class Timer;
}

// The second and last step of a charter request: the quote per chosen aircraft type over the
// legs, a coupon usable for the highest quote, the contact fields, submitting the order and
// following its legs. After submitting, the new order's detail opens on top.
class VQCharterPlaneCommitViewController final : public VQBaseViewController,
                                                 public VQDownloadManagerDelegate,
                                                 public VQSelectCouponViewControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kCouponPageSize = 20; // the coupons asked for: one default page

    explicit VQCharterPlaneCommitViewController(QWidget *parent = nullptr);
    ~VQCharterPlaneCommitViewController() override;

    // legArray, planeTypeArray and remark, set by the charter request before the push.
    QJsonObject dataDictionary;

    // The quote of a 200 reply whose result is a list; absent when the quote failed.
    std::optional<QJsonArray> priceDataArray;
    // The usable coupons; absent until the coupon reply.
    std::optional<QJsonArray> dataArray;
    // The chosen coupon record.
    std::optional<QJsonObject> couponId;
    OrderMemberGate *memberGate = nullptr;
    bool isLogin() const { return memberGate && memberGate->isLogin(); }

    QScrollArea *superBackgroundScrollview = nullptr;
    QWidget *scrollContentView = nullptr;
    QWidget *planeLegSectionView = nullptr;
    QWidget *legView = nullptr;
    QWidget *priceView = nullptr;
    QPushButton *retryQuoteButton = nullptr;
    VQTapView *couponView = nullptr;
    QLabel *couponLabel = nullptr;
    QWidget *contactPeopleView = nullptr;
    QLineEdit *contactPeopleTextField = nullptr;
    QWidget *contactPhoneView = nullptr;
    QLineEdit *contactPhoneTextField = nullptr;
    QPushButton *commitButton = nullptr;
    QPushButton *careLegButton = nullptr;

    void viewDidLoad() override;

    void tapSelectCoupon();
    void tapCommitButton();
    void tapCareLegButton();
    void tapHideKeyBoard();
    // Asks for the quote again (after a failed one).
    void requestQuote();
    bool checkTextField();

    void selectedCharterPlanePriceDelegate(const QJsonObject &reply) override;
    void selectedCouponListDelegate(const QJsonObject &reply) override;
    void addCharterPlaneDelagate(const QJsonObject &reply) override;
    void addBaojiCareLegsDelegate(const QJsonObject &reply) override;
    void didSelectedCouponWithCouponId(const std::optional<QJsonObject> &coupon) override;

    QJsonArray legArray() const;
    QJsonArray planeTypeArray() const;
    bool isQuoteFailed() const { return m_quoteFailed; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showQuote(const CharterQuote::Pairing &pairing);
    void showContent();
    void noCoupons();     // hides the progress display, then shows that there are none
    void showNoCoupons(); // leaves the overlay as it is
    void layoutContent();
    QWidget *contactBox(const QString &name, const QString &caption, QLineEdit **field, const QString &placeholder);

    CharterQuote::Pairing m_quotes;
    bool m_quoteFailed = false;
    bool m_awaitingQuote = false;
    bool m_awaitingCoupons = false;
    // One request of each kind at a time; each is free again as soon as its request ends.
    VQPendingGuard *m_quote = nullptr;
    VQPendingGuard *m_coupons = nullptr;
    VQPendingGuard *m_submit = nullptr;
    VQFollowLegs *m_follow = nullptr;
    QLabel *m_priceCaption = nullptr;
    int m_keyboardHeight = 0;
};
