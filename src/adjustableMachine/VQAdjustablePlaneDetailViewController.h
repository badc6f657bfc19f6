#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQLegCardViews.h"
#include "VQPeopleNumPickerView.h"
#include "VQShareSelectedView.h"
#include "VQThreePaxPriceLabel.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>

class OrderMemberGate;
class VQFollowLegs;
class VQPendingGuard;
class VQPictureCarousel;
namespace platform {
class PageControl;
class PagingScrollView;
class Timer;
} // namespace platform

// One special-price leg in full (picture carousel, route, times, prices, seats) above the
// form that buys seats or the whole aircraft and follows the leg; the share button sends the
// leg as a picture card. Opened by the leg list and by the home page's ticker.
class VQAdjustablePlaneDetailViewController final : public VQBaseViewController,
                                                    public VQPeopleNumPickerDelegate,
                                                    public VQDownloadManagerDelegate,
                                                    public VQShareSelectedViewDelegate,
                                                    public VQLegCardViews::LegCardHead
{
    Q_OBJECT
public:
    explicit VQAdjustablePlaneDetailViewController(QWidget *parent = nullptr);
    ~VQAdjustablePlaneDetailViewController() override;

    // Set by the opener before the push.
    bool isBuyAll = false;
    QJsonObject dataDictionary;

    // Whether a member is logged in for this form (the gate's flag).
    bool isLogin() const;

    static constexpr QStringView kRemarkPlaceholder = u"如您有特殊要求，请让我们知道";

    QScrollArea *superScrollView = nullptr;
    QWidget *scrollContentView = nullptr;
    QWidget *topBackgroundView = nullptr;
    QLabel *priceLabel = nullptr;
    QLabel *CharterPriceLabel = nullptr;
    VQThreePaxPriceLabel *ThreePaxPriceLabel = nullptr;
    QWidget *lineLineView = nullptr;
    QLabel *planeSeatNumLabel = nullptr;
    QLineEdit *contactPeopleTextField = nullptr;
    QLineEdit *contactPhoneTextField = nullptr;
    QLineEdit *contactNumTextField = nullptr;
    QPushButton *selectedSeatButton = nullptr;
    QTextEdit *nodeTextView = nullptr;
    QWidget *readView = nullptr;
    QPushButton *readFlagImageView = nullptr; // checkable: ticked while checked
    QPushButton *adjustDelegateButton = nullptr;
    QPushButton *careButton = nullptr;
    QPushButton *commitButton = nullptr;
    QLabel *contactImageView = nullptr;
    QLabel *contactPimageView = nullptr;
    QLabel *seatImageView = nullptr;
    QLabel *ftImageView = nullptr;
    QLabel *stImageView = nullptr;
    QLabel *ttimageView = nullptr;

    platform::PagingScrollView *imageScrollView() const;
    platform::PageControl *imagePageControl() const;
    platform::Timer *carouselTimer() const;
    void scrollImageViewAni();
    void scrollViewDidEndDecelerating(int page);

    void viewDidLoad() override;
    void tapRightButton() override;
    void didTapSeletectedShareType(int shareType) override;

    // The purchase form.
    void tapSelectSeatNumButton();
    void didSelectedPeopleNumWith(const QString &text) override;
    void textViewDidBeginEditing();
    bool textViewShouldEndEditing();
    void tapReadDelegateFlagImageView();
    void tapReadDelegateButton();
    void tapHideKeyBoard();
    bool checkOption();
    void tapCommitButton();
    void tapCareButton();
    void addDingjiDelegate(const QJsonObject &reply) override;
    void addDiaojiCareLegsDelegate(const QJsonObject &reply) override;

    // The remark as sent: empty while it shows the placeholder.
    QString remarkText() const;
    bool isOrderPending() const;
    bool isFollowPending() const;
    OrderMemberGate *gate() const { return m_gate; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initView();
    void buildCard();
    void buildForm();
    void layoutPage();
    void fillCard();
    void hideForm();
    void applyPurchaseMode();
    void sendOrder();
    void sendFollow();
    QPointer<VQPictureCarousel> m_carousel;
    OrderMemberGate *m_gate = nullptr;
    VQPendingGuard *m_order = nullptr;  // the order on its way
    VQFollowLegs *m_follow = nullptr; // the follow on its way
    bool m_remarkIsPlaceholder = false;
    int m_pictureHeight = 0;
};
