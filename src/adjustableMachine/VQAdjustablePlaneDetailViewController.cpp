/*
 * Shows the detail screen for one special-price leg: a scrolling page with a card (picture
 * carousel, leg head, prices, description, seat line) and an order form below it. viewDidLoad
 * builds the card and form, styles them, lays out the page and only then fills the card from
 * dataDictionary. When the record says the leg can't be ordered, the form is hidden and the card
 * and page shrink by fixed amounts. The carousel accessors forward to the current carousel and
 * return null before fillCard makes one. The order and follow guards report whether those requests
 * are pending.
 */
#include "VQAdjustablePlaneDetailViewController.h"

#include "PhoneNumberField.h"
#include "EmptyLegRecord.h"
#include "Images.h"
#include "JsonText.h"
#include "OrderMemberGate.h"
#include "TouchScrolling.h"
#include "VQDownloadManager.h"
#include "VQFormRows.h"
#include "VQKeyboardSlide.h"
#include "VQLegCardViews.h"
#include "VQFollowLegs.h"
#include "VQPendingGuard.h"
#include "VQPictureCarousel.h"
#include "Window.h"
#include "zrAllTools.h"

// Layout of the screen, in the screen's own frame under the navigation bar. The card holds
// the picture, the leg and the form's fields; below it the agreement row and the two buttons.
// Hiding the form takes kFormInCard from the card and kFormHeight from the page.
namespace {
using namespace VQLegCardViews;

constexpr int kW = platform::Window::kWidth;
constexpr int kCardWidth = kW - 20;
constexpr int kInner = kCardWidth - 20;
// The seat label ends at top + 224, inside this part's 234.
constexpr int kLegPart = 234;   // from the picture's bottom to the form
constexpr int kFormInCard = 225; // the form's rows inside the card
// 299 is kFormInCard (225) plus kBelowCard (74), so hiding the form removes both the card's rows
// and the agreement and button rows below it.
constexpr int kFormHeight = 299; // with the agreement row and the buttons
constexpr int kBelowCard = 74;
constexpr int kBottomMargin = 16;

QString key(const char *name) { return QString::fromLatin1(name); }
} // namespace

VQAdjustablePlaneDetailViewController::VQAdjustablePlaneDetailViewController(QWidget *parent)
    : VQBaseViewController(parent)
    , m_order(new VQPendingGuard(this))
    , m_follow(new VQFollowLegs(this))
{
    setObjectName(QStringLiteral("VQAdjustablePlaneDetailViewController"));
}

bool VQAdjustablePlaneDetailViewController::isOrderPending() const
{
    return m_order->isPending();
}

bool VQAdjustablePlaneDetailViewController::isFollowPending() const
{
    return m_follow->isPending();
}

// Clears the shared download manager's delegate only when it is this controller, so the manager
// stops calling it while another controller's registration stays intact.
VQAdjustablePlaneDetailViewController::~VQAdjustablePlaneDetailViewController()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

// False until viewDidLoad creates the gate.
bool VQAdjustablePlaneDetailViewController::isLogin() const
{
    return m_gate && m_gate->isLogin();
}

// Null until fillCard has made a carousel.
platform::PagingScrollView *VQAdjustablePlaneDetailViewController::imageScrollView() const
{
    return m_carousel ? m_carousel->imageScrollView() : nullptr;
}

platform::PageControl *VQAdjustablePlaneDetailViewController::imagePageControl() const
{
    return m_carousel ? m_carousel->imagePageControl() : nullptr;
}

platform::Timer *VQAdjustablePlaneDetailViewController::carouselTimer() const
{
    return m_carousel ? m_carousel->timer() : nullptr;
}

void VQAdjustablePlaneDetailViewController::scrollImageViewAni()
{
    if (m_carousel)
        m_carousel->scrollImageViewAni();
}

void VQAdjustablePlaneDetailViewController::scrollViewDidEndDecelerating(int page)
{
    if (m_carousel)
        m_carousel->scrollViewDidEndDecelerating(page);
}

// The order matters: the gate must exist before prefill, the picture height before buildCard, and
// the layout before setWidget.
void VQAdjustablePlaneDetailViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    m_gate = new OrderMemberGate(this);
    // The picture keeps a 42:31 ratio on the window width less 40; a 375-wide window gives 335 ×
    // 31 / 42 = 247 in integer math.
    m_pictureHeight = (kW - 40) * 31 / 42;

    superScrollView = VQFormRows::page(this, "scrollContentView", &scrollContentView);

    buildCard();
    buildForm();
    initView();
    layoutPage();
    // Set after layoutPage, so the content view already has its full size.
    superScrollView->setWidget(scrollContentView);

    fillCard();
    platform::makePhoneNumberField(contactPhoneTextField, platform::PhoneNumberKind::MobileOrLandline);
    m_gate->prefill(contactPhoneTextField, contactPeopleTextField);
    // Once the form has made room, the remark being written shows whole.
    new VQKeyboardSlide(this, superScrollView, [this] {
        if (nodeTextView->hasFocus()) {
            const QRect r = nodeTextView->geometry().translated(topBackgroundView->pos());
            superScrollView->ensureVisible(0, r.y() + r.height() + 40, 0, 0);
        }
    });

    rightButton->setEnabled(true);
    rightButton->show();
    rightButton->setIcon(platform::imageNamed(QStringLiteral("shareToApp.png")));
    rightButton->setIconSize(QSize(44, 44));
    rightButton->setAccessibleName(QStringLiteral("分享"));

    // A hidden form replaces fillCard's rich seat text with plain text: the unknown-seat wording
    // or sold out.
    if (EmptyLeg::detailHidesForm(dataDictionary)) {
        planeSeatNumLabel->setTextFormat(Qt::PlainText);
        planeSeatNumLabel->setText(EmptyLeg::seatCase(dataDictionary) == EmptyLeg::SeatCase::Unknown
                                       ? EmptyLeg::unknownSeatText()
                                       : QStringLiteral("已售罄"));
        hideForm();
    }
}

void VQAdjustablePlaneDetailViewController::buildCard()
{
    topBackgroundView = new QWidget(scrollContentView);
    topBackgroundView->setObjectName(QStringLiteral("topBackgroundView"));
    QWidget *card = topBackgroundView;

    buildLegCardHead(card, m_pictureHeight);
    // The card's rows start 8 below the picture, which starts 10 below the card's top.
    const int top = 10 + m_pictureHeight + 8;
    const QColor grey(136, 136, 136);

    priceLabel = label(card, "priceLabel", QRect(10, top + 114, kInner, 22), 17, accent(), true);
    CharterPriceLabel = label(card, "CharterPriceLabel", QRect(10, top + 136, kInner, 20), 14, accent());
    ThreePaxPriceLabel = new VQThreePaxPriceLabel(card, 0);
    ThreePaxPriceLabel->setObjectName(QStringLiteral("ThreePaxPriceLabel"));
    // The description wraps in 36 points, just above the separator at top + 198.
    ThreePaxPriceLabel->setGeometry(10, top + 158, kInner, 36);
    ThreePaxPriceLabel->setWordWrap(true);
    QFont f = ThreePaxPriceLabel->font();
    f.setPixelSize(12);
    ThreePaxPriceLabel->setFont(f);
    QPalette pal = ThreePaxPriceLabel->palette();
    pal.setColor(QPalette::WindowText, grey);
    ThreePaxPriceLabel->setPalette(pal);
    lineLineView = new QWidget(card);
    lineLineView->setObjectName(QStringLiteral("lineLineView"));
    lineLineView->setGeometry(10, top + 198, kInner, 1);
    fill(lineLineView, QColor(238, 239, 240));
    planeSeatNumLabel = label(card, "planeSeatNumLabel", QRect(10, top + 204, kInner, 20), 13, QColor(51, 51, 51));
    planeSeatNumLabel->setTextFormat(Qt::RichText);
}

void VQAdjustablePlaneDetailViewController::initView()
{
    frame(topBackgroundView);
    nodeTextView->setStyleSheet(QStringLiteral("QTextEdit{background:white;border:1px solid rgb(201,202,203);"
                                               "border-radius:5px;font-size:14px;}"));
    for (QPushButton *b : {commitButton, careButton})
        styleButton(b, false);
    commitButton->setStyleSheet(QStringLiteral("QPushButton{background:rgb(120,47,151);color:white;border:1px solid "
                                               "rgb(120,47,151);border-radius:5px;font-size:16px;}"
                                               "QPushButton:pressed{background:rgb(96,37,121);}"));
    applyPurchaseMode();
    QFont f = adjustDelegateButton->font();
    f.setUnderline(true);
    f.setPixelSize(13);
    adjustDelegateButton->setFont(f);
    adjustDelegateButton->setText(QStringLiteral("特价航段购买协议"));
    adjustDelegateButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:rgb(255,0,0);"
                                                       "text-align:left;}"));
}

void VQAdjustablePlaneDetailViewController::layoutPage()
{
    // For a 247-high picture, the card is 10 + 247 + 234 + 225 = 716.
    const int cardHeight = 10 + m_pictureHeight + kLegPart + kFormInCard;
    topBackgroundView->setGeometry(10, 10, kCardWidth, cardHeight);
    // The agreement row sits 6 below the card, and the two buttons sit 34 below it at the page's
    // two sides.
    readView->move(10, 10 + cardHeight + 6);
    careButton->move(10, 10 + cardHeight + 34);
    commitButton->move(kW - 10 - commitButton->width(), 10 + cardHeight + 34);
    // The content's height covers the card, the rows below it and a bottom margin: 10 + 716 + 74 +
    // 16 = 816 for the example above.
    scrollContentView->resize(kW, 10 + cardHeight + kBelowCard + kBottomMargin);
    superScrollView->setGeometry(0, 0, kW, height());
}

void VQAdjustablePlaneDetailViewController::fillCard()
{
    const QJsonObject &leg = dataDictionary;
    fillLegCardHead(leg);

    // Prices: the upper line is priceLabel here; the description (or the separator) follows
    // the last line that shows a price.
    const EmptyLeg::PriceLines lines = EmptyLeg::priceLines(leg);
    priceLabel->setText(lines.upper);
    CharterPriceLabel->setText(lines.lower);
    const QRect upper = priceLabel->geometry();
    const QRect lower = CharterPriceLabel->geometry();
    // The anchor is where the description, or the separator when there is no description, starts:
    // below the lower line (top + 156) with both prices, below the upper line (top + 136) with
    // one, and at the upper line (top + 114) with none.
    int anchor = upper.y();
    switch (EmptyLeg::priceCase(leg)) {
    case EmptyLeg::PriceCase::Both: anchor = lower.y() + lower.height(); break;
    case EmptyLeg::PriceCase::CharterOnly:
    case EmptyLeg::PriceCase::BasicOnly: anchor = upper.y() + upper.height(); break;
    case EmptyLeg::PriceCase::None: anchor = upper.y(); break;
    }
    const QJsonValue desc = leg.value(key("threeClusterDesc"));
    if (!EmptyLeg::isNull(desc)) {
        ThreePaxPriceLabel->setVerticalAlignment(0);
        ThreePaxPriceLabel->setText(labelText(desc));
        ThreePaxPriceLabel->move(ThreePaxPriceLabel->x(), anchor);
    } else {
        ThreePaxPriceLabel->setText(QString());
        // With no description, the separator moves up to the anchor at the card's inner width (kW
        // - 40).
        lineLineView->setGeometry(lineLineView->x(), anchor, kW - 40, 1);
    }

    planeSeatNumLabel->setTextFormat(Qt::RichText);
    planeSeatNumLabel->setText(EmptyLeg::seatText(leg, false));

    // Each fill replaces the carousel. Deleting a null pointer on the first fill does nothing.
    delete m_carousel;
    m_carousel = new VQPictureCarousel(planeTypeImageView, EmptyLeg::pictures(leg), QStringLiteral("noImage.png"),
                                       &EmptyLeg::pictureUrl);
}

// Subtracts from the current sizes, so it expects the full sizes that layoutPage set.
void VQAdjustablePlaneDetailViewController::hideForm()
{
    for (QWidget *v : std::initializer_list<QWidget *>{lineLineView, contactImageView, contactPimageView, seatImageView,
                                                       ftImageView, stImageView, ttimageView, contactPeopleTextField,
                                                       contactPhoneTextField, contactNumTextField, nodeTextView, readView,
                                                       selectedSeatButton, careButton, commitButton})
        v->hide();
    topBackgroundView->setGeometry(10, 10, kCardWidth, topBackgroundView->height() - kFormInCard);
    scrollContentView->resize(kW, scrollContentView->height() - kFormHeight);
}

void VQAdjustablePlaneDetailViewController::tapRightButton()
{
    // Opens the share choice; the chosen type comes back through didTapSeletectedShareType.
    zrAllTools::showShareViewWithViewController(this);
}

void VQAdjustablePlaneDetailViewController::didTapSeletectedShareType(int shareType)
{
    // Shares this leg's record with the chosen type.
    zrAllTools::pushToShareViewControllerWithViewController(this, shareType, dataDictionary);
}
