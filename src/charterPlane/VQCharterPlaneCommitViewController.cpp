/*
 * Runs the last charter-order screen. On load it asks the shared download client for a quote for
 * each chosen aircraft type over the legs in dataDictionary, then draws the legs and the quote
 * rows. When the highest quote is non-zero and the member is logged in, it also asks for coupons
 * before showing the scroll area. Three VQPendingGuard objects and a VQFollowLegs gate the quote,
 * coupon, submit and follow requests. The m_awaitingQuote and m_awaitingCoupons flags let either a
 * reply or a guard's ended signal act on a request, but only once. Submitting needs valid contact
 * fields, a good quote and a login check, and then opens the new order's detail.
 */
#include "VQCharterPlaneCommitViewController.h"

#include "PhoneNumberField.h"
#include "Accessible.h"
#include "Clock.h"
#include "Images.h"
#include "JsonText.h"
#include "Keyboard.h"
#include "Log.h"
#include "NavigationController.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQCharterPlaneLegView.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQMemberCardStyle.h"
#include "VQOrderKinds.h"
#include "VQFollowLegs.h"
#include "VQPendingGuard.h"
#include "VQScreenRoutes.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

namespace {
constexpr int kWidth = platform::Window::kWidth;
// Sections are inset 10 px on each side of the window and their content another 10 px, which is
// why 20 and 40 are subtracted.
constexpr int kSectionWidth = kWidth - 20;
constexpr int kInnerWidth = kWidth - 40;
constexpr int kCouponRowHeight = 44;
const QColor kBorder(201, 202, 203);

// The coupon row shows a text and takes a tap while a coupon can be chosen: it reads as one
// button then, as one text otherwise.
void showCouponRow(QWidget *row, QLabel *label, const QString &text)
{
    label->setText(text);
    // Tappability is read from the row's mouse-transparency attribute, so callers must set that
    // attribute before calling; otherwise the role would describe the row's previous state.
    const bool tappable = !row->testAttribute(Qt::WA_TransparentForMouseEvents);
    platform::setAccessibleRole(row, tappable ? QAccessible::Button : QAccessible::StaticText);
    // The caption and the text are joined into one spoken name, so the whole row is announced as a
    // single element.
    row->setAccessibleName(platform::spokenText({QStringLiteral("优惠券"), text}));
}
} // namespace

VQCharterPlaneCommitViewController::VQCharterPlaneCommitViewController(QWidget *parent)
    : VQBaseViewController(parent)
    , m_quote(new VQPendingGuard(this))
    , m_coupons(new VQPendingGuard(this))
    , m_submit(new VQPendingGuard(this))
    , m_follow(new VQFollowLegs(this))
{
    setObjectName(QStringLiteral("VQCharterPlaneCommitViewController"));
    // A quote that ended without its answer (a network failure) counts as failed at once, so
    // the member can ask again instead of facing a blank screen.
    // The client's failure tip has taken the progress display's place; it stays to be read.
    connect(m_quote, &VQPendingGuard::ended, this, [this] {
        // The reply handler clears this flag, so this fallback acts only when the request ended
        // without that handler taking its reply.
        if (!m_awaitingQuote)
            return;
        m_awaitingQuote = false;
        // Reuses the normal display path, fed an empty object in place of a reply; showQuote shows
        // the retry link according to the pairing's ok flag.
        showQuote(CharterQuote::pair(planeTypeArray(), {}));
        // No coupons are asked for after a failed quote, and this also reveals the content.
        showNoCoupons();
    });
    connect(m_coupons, &VQPendingGuard::ended, this, [this] {
        if (!m_awaitingCoupons)
            return;
        m_awaitingCoupons = false;
        // The same fallback for coupons: the row becomes inert and the content is shown, so the
        // screen does not stay hidden when the coupon request ends unanswered.
        showNoCoupons();
    });
}

VQCharterPlaneCommitViewController::~VQCharterPlaneCommitViewController()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // The client is a shared instance. Its delegate is cleared only while it still points here, so
    // another screen's registration is left alone and no callback reaches this destroyed object.
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

QJsonArray VQCharterPlaneCommitViewController::legArray() const
{
    // Read afresh on each call; a missing key or a non-array value yields an empty array, which
    // lays out zero leg views.
    return dataDictionary.value(QStringLiteral("legArray")).toArray();
}

QJsonArray VQCharterPlaneCommitViewController::planeTypeArray() const
{
    return dataDictionary.value(QStringLiteral("planeTypeArray")).toArray();
}

// Builds one framed row with a caption at the left and a line edit filling the rest. The field is
// handed back through the out-pointer, which must be non-null. The field starts at x 86 and is
// kSectionWidth - 96 wide, which leaves 10 px at the right edge.
QWidget *VQCharterPlaneCommitViewController::contactBox(const QString &name, const QString &caption,
                                                        QLineEdit **field, const QString &placeholder)
{
    auto *box = new QWidget(scrollContentView);
    box->setObjectName(name);
    VQMemberCardStyle::frame(box, kBorder);
    VQMemberCardStyle::label(box, name + QStringLiteral("Caption"), caption, QRect(12, 0, 70, 44), 15);
    *field = new QLineEdit(box);
    (*field)->setGeometry(86, 0, kSectionWidth - 96, 44);
    (*field)->setPlaceholderText(placeholder);
    VQLoginKit::plainField(*field);
    return box;
}

void VQCharterPlaneCommitViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    memberGate = new OrderMemberGate(this);

    superBackgroundScrollview = new QScrollArea(this);
    superBackgroundScrollview->setObjectName(QStringLiteral("superBackgroundScrollview"));
    superBackgroundScrollview->setFrameShape(QFrame::NoFrame);
    platform::applyTouchScrolling(superBackgroundScrollview);
    // Taps on the content reach tapped, which is wired to tapHideKeyBoard so that touching empty
    // space ends editing.
    scrollContentView = new VQTapView(nullptr, VQTapView::Background);
    scrollContentView->setObjectName(QStringLiteral("scrollContentView"));
    platform::fillBackground(scrollContentView, backgroundColor());
    connect(static_cast<VQTapView *>(scrollContentView), &VQTapView::tapped, this, [this] { tapHideKeyBoard(); });
    superBackgroundScrollview->setWidget(scrollContentView);
    platform::fillBackground(superBackgroundScrollview->viewport(), backgroundColor());

    planeLegSectionView = new QWidget(scrollContentView);
    planeLegSectionView->setObjectName(QStringLiteral("planeLegSectionView"));
    legView = new QWidget(planeLegSectionView);
    legView->setObjectName(QStringLiteral("legView"));
    m_priceCaption = VQMemberCardStyle::label(planeLegSectionView, QStringLiteral("priceCaption"),
                                              QStringLiteral("机型报价"), QRect(10, 0, 200, 24), 14,
                                              QColor(137, 137, 137));
    priceView = new QWidget(planeLegSectionView);
    priceView->setObjectName(QStringLiteral("priceView"));
    // The retry link lives inside priceView; layoutContent places it just below the last quote
    // row.
    retryQuoteButton = new QPushButton(QStringLiteral("报价未成功，点击重新获取报价"), priceView);
    retryQuoteButton->setObjectName(QStringLiteral("retryQuoteButton"));
    retryQuoteButton->setFlat(true);
    retryQuoteButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;"
                                                   "color:rgb(232,123,91);font-size:14px;text-decoration:underline;}"));
    retryQuoteButton->hide();
    // requestQuote ignores this tap while a quote is still outstanding.
    connect(retryQuoteButton, &QPushButton::clicked, this, [this] { requestQuote(); });

    couponView = new VQTapView(planeLegSectionView);
    couponView->setObjectName(QStringLiteral("couponView"));
    couponView->setStyleSheet(QStringLiteral("#couponView{border-top:0.5px solid rgb(201,202,203);}"));
    // The caption, the label and the chevron all let mouse events through, so a tap anywhere on
    // the row lands on couponView itself.
    VQMemberCardStyle::label(couponView, QStringLiteral("couponCaption"), QStringLiteral("优惠券"),
                             QRect(10, 0, 80, kCouponRowHeight), 15)
        ->setAttribute(Qt::WA_TransparentForMouseEvents);
    couponLabel = VQMemberCardStyle::label(couponView, QStringLiteral("couponLabel"), QString(),
                                           QRect(90, 0, kSectionWidth - 124, kCouponRowHeight), 14,
                                           QColor(120, 47, 151));
    couponLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    couponLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *chevron = new QLabel(couponView);
    chevron->setPixmap(platform::imageNamed(QStringLiteral("chevronRight"), QSize(14, 14)));
    chevron->setGeometry(kSectionWidth - 26, 15, 14, 14);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(couponView, &VQTapView::tapped, this, [this] { tapSelectCoupon(); });
    // The row starts empty. The coupon reply, or one of its fallbacks, sets the real text and the
    // matching role later.
    showCouponRow(couponView, couponLabel, QString());

    contactPeopleView = contactBox(QStringLiteral("contactPeopleView"), QStringLiteral("联系人"),
                                   &contactPeopleTextField, QStringLiteral("请输入联系人姓名"));
    contactPeopleTextField->setObjectName(QStringLiteral("contactPeopleTextField"));
    contactPhoneView = contactBox(QStringLiteral("contactPhoneView"), QStringLiteral("联系手机"),
                                  &contactPhoneTextField, QStringLiteral("请输入手机号码"));
    contactPhoneTextField->setObjectName(QStringLiteral("contactPhoneTextField"));
    // The phone field accepts both mobile and landline numbers.
    platform::makePhoneNumberField(contactPhoneTextField, platform::PhoneNumberKind::MobileOrLandline);

    commitButton = new QPushButton(QStringLiteral("提交订单"), scrollContentView);
    commitButton->setObjectName(QStringLiteral("commitButton"));
    connect(commitButton, &QPushButton::clicked, this, [this] { tapCommitButton(); });
    careLegButton = new QPushButton(QStringLiteral("关注航段"), scrollContentView);
    careLegButton->setObjectName(QStringLiteral("careLegButton"));
    connect(careLegButton, &QPushButton::clicked, this, [this] { tapCareLegButton(); });

    // Hidden until the quote (and, where asked, the coupons) are in.
    superBackgroundScrollview->hide();

    // Fills the two contact fields through memberGate before anything is shown.
    memberGate->prefill(contactPhoneTextField, contactPeopleTextField);

    // The scroll area shrinks by the keyboard height so the fields stay reachable. For example, an
    // 800 px view with a 300 px keyboard gets a 500 px area, and qMax keeps the height at 0 if the
    // keyboard is taller than the view.
    platform::observeKeyboardHeight(this, [this](int keyboardHeight) {
        m_keyboardHeight = keyboardHeight;
        superBackgroundScrollview->setGeometry(0, 0, width(), qMax(0, height() - m_keyboardHeight));
    });

    requestQuote();
}

void VQCharterPlaneCommitViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has built the scroll area, hence the null check; the
    // same keyboard-aware height is applied again.
    if (superBackgroundScrollview)
        superBackgroundScrollview->setGeometry(0, 0, width(), qMax(0, height() - m_keyboardHeight));
}

void VQCharterPlaneCommitViewController::requestQuote()
{
    // A repeat tap while a quote is outstanding does nothing; the flag clears on the reply or when
    // the guard ends.
    if (m_awaitingQuote)
        return;
    m_awaitingQuote = true;
    // The progress display stays up until noCoupons or the coupon reply hides it.
    zrAllTools::showOnWindow(QStringLiteral("正在计算中..."));
    m_quote->send(this, [this](VQDownloadManager &client) {
        client.selectedCharterPlanePriceWithSalesPlaneMdlIds(planeTypeArray(), legArray());
    });
}

void VQCharterPlaneCommitViewController::selectedCharterPlanePriceDelegate(const QJsonObject &reply)
{
    // A reply is dropped when no quote is awaited or the quote guard is not answering, so a stale
    // or foreign reply cannot redraw the quote.
    if (!m_awaitingQuote || !m_quote->isAnswering())
        return;
    m_awaitingQuote = false;
    const CharterQuote::Pairing pairing = CharterQuote::pair(planeTypeArray(), reply);
    showQuote(pairing);
    // Coupons are asked for only when there is a non-zero highest quote and a logged-in member; in
    // every other case noCoupons hides the progress display and shows the screen.
    if (pairing.highest != 0 && zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn()) {
        m_awaitingCoupons = true;
        const bool sent = m_coupons->send(this, [&pairing](VQDownloadManager &client) {
            client.selectedCouponListWithPageNo(1, 0, 3, 1, pairing.highest, 1, QJsonValue());
        });
        // After a successful send, the progress display stays up until the coupon reply. After a
        // refused send, the flag is reset so that neither the reply handler nor the ended handler
        // acts on it.
        if (sent)
            return;
        m_awaitingCoupons = false;
    }
    noCoupons();
}

void VQCharterPlaneCommitViewController::showQuote(const CharterQuote::Pairing &pairing)
{
    // The pairing is kept for layoutContent and for building the order's aircraft list when
    // submitting.
    m_quotes = pairing;
    m_quoteFailed = !pairing.ok;
    if (pairing.ok) {
        QJsonArray quotes;
        for (const QJsonObject &row : pairing.rows)
            quotes.append(row);
        // priceDataArray is present only after a good quote, and tapCommitButton refuses to submit
        // without it.
        priceDataArray = quotes;
    } else {
        priceDataArray.reset();
    }

    // The legs.
    qDeleteAll(legView->findChildren<VQCharterPlaneLegView *>(Qt::FindDirectChildrenOnly));
    const QJsonArray legs = legArray();
    for (int i = 0; i < legs.size(); ++i) {
        auto *leg = new VQCharterPlaneLegView(legView);
        // Legs stack at a fixed height: the leg at index 2 starts at y = 2 * kHeight.
        leg->setGeometry(0, VQCharterPlaneLegView::kHeight * i, kInnerWidth, VQCharterPlaneLegView::kHeight);
        leg->initViewWithDic(legs.at(i).toObject(), i);
        // The connector dot shows on every leg except the last.
        leg->pointImageView->setVisible(i != legs.size() - 1);
        leg->show();
    }

    // One quote row per chosen type.
    qDeleteAll(priceView->findChildren<VQCharterPlaneTypePriceView *>(Qt::FindDirectChildrenOnly));
    const QJsonArray types = planeTypeArray();
    for (int i = 0; i < pairing.rows.size(); ++i) {
        auto *row = new VQCharterPlaneTypePriceView(priceView);
        row->setGeometry(0, VQCharterPlaneTypePriceView::kHeight * i, kInnerWidth, VQCharterPlaneTypePriceView::kHeight);
        // When the pairing is not ok, the row is filled from the aircraft-type record at the same
        // index instead of from a quote.
        if (pairing.ok && i < pairing.rows.size())
            row->initViewWithDataDic(pairing.rows.at(i), false);
        else
            row->initViewWithDic(types.at(i).toObject(), false);
        row->show();
    }
    // The retry link shows only after a failed quote.
    retryQuoteButton->setVisible(m_quoteFailed);
    layoutContent();
}

void VQCharterPlaneCommitViewController::layoutContent()
{
    VQMemberCardStyle::frame(planeLegSectionView, kBorder);
    const int legs = int(legArray().size());
    // A failed quote reserves one extra row height for the retry link.
    const int rows = int(m_quotes.rows.size()) + (m_quoteFailed ? 1 : 0);
    legView->setGeometry(10, 10, kInnerWidth, VQCharterPlaneLegView::kHeight * legs);
    // Worked example: with 2 legs of height L, legView spans y 10 to 10+2L, priceTop is 47+2L, and
    // the caption sits 28 px above priceTop.
    const int priceTop = legView->y() + legView->height() + 37;
    m_priceCaption->setGeometry(10, priceTop - 28, 200, 24);
    priceView->setGeometry(10, priceTop, kInnerWidth, VQCharterPlaneTypePriceView::kHeight * rows);
    retryQuoteButton->setGeometry(0, VQCharterPlaneTypePriceView::kHeight * int(m_quotes.rows.size()), kInnerWidth,
                                  VQCharterPlaneTypePriceView::kHeight);
    // The section height includes a 10 px pad below the quotes and the coupon row, which is pinned
    // to the section's bottom edge.
    const int sectionHeight = priceView->y() + priceView->height() + 10 + kCouponRowHeight;
    planeLegSectionView->setGeometry(10, 10, kSectionWidth, sectionHeight);
    couponView->setGeometry(0, sectionHeight - kCouponRowHeight, kSectionWidth, kCouponRowHeight);

    // Below the section come a 10 px gap, two 44 px contact rows 10 px apart, then 20 px before
    // the buttons.
    int y = 10 + sectionHeight + 10;
    contactPeopleView->setGeometry(10, y, kSectionWidth, 44);
    y += 54;
    contactPhoneView->setGeometry(10, y, kSectionWidth, 44);
    y += 64;
    // The two buttons split the section width, minus a 15 px gap between them.
    const int half = (kSectionWidth - 15) / 2;
    commitButton->setGeometry(10, y, half, 44);
    careLegButton->setGeometry(10 + half + 15, y, half, 44);
    commitButton->setStyleSheet(QStringLiteral("QPushButton{background:rgb(120,47,151);color:white;font-size:17px;"
                                               "border:0.5px solid rgb(120,47,151);border-radius:5px;}"));
    careLegButton->setStyleSheet(QStringLiteral("QPushButton{background:white;color:rgb(120,47,151);font-size:17px;"
                                                "border:0.5px solid rgb(120,47,151);border-radius:5px;}"));
    // The buttons end at sectionHeight + 182, so this height leaves 10 px of space below them.
    scrollContentView->setFixedSize(kWidth, sectionHeight + 192);
}

void VQCharterPlaneCommitViewController::selectedCouponListDelegate(const QJsonObject &reply)
{
    if (!m_awaitingCoupons || !m_coupons->isAnswering())
        return;
    m_awaitingCoupons = false;
    zrAllTools::hidenHUD();
    // Only a 200 reply with at least one record makes the row tappable; anything else falls
    // through to noCoupons.
    if (reply::code(reply) == 200) {
        // One page of 20 was asked for: the chooser offers at most that many.
        const QJsonArray coupons = pageRecords(reply, kCouponPageSize);
        dataArray = coupons;
        if (!coupons.isEmpty()) {
            // The attribute is cleared before showCouponRow so that the row is announced as a
            // button.
            couponView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            showCouponRow(couponView, couponLabel, QStringLiteral("点击选择优惠券"));
            showContent();
            return;
        }
    }
    noCoupons();
}

void VQCharterPlaneCommitViewController::noCoupons()
{
    zrAllTools::hidenHUD();
    showNoCoupons();
}

void VQCharterPlaneCommitViewController::showNoCoupons()
{
    // The attribute is set before showCouponRow so that the row is announced as plain text.
    couponView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    showCouponRow(couponView, couponLabel, QStringLiteral("无可用优惠券"));
    showContent();
}

void VQCharterPlaneCommitViewController::showContent()
{
    superBackgroundScrollview->show();
}

void VQCharterPlaneCommitViewController::tapSelectCoupon()
{
    // Ignores a tap that arrives while the row is inert or before any coupons have loaded.
    if (!dataArray || dataArray->isEmpty() || couponView->testAttribute(Qt::WA_TransparentForMouseEvents))
        return;
    auto *chooser = new VQSelectCouponViewController;
    chooser->setTitle(QStringLiteral("选择优惠券"));
    chooser->setDelegate(this);
    // Passes the current choice's id, so the chooser knows which coupon is already chosen when it
    // is reopened.
    if (couponId)
        chooser->selectDicId = couponId->value(QStringLiteral("id"));
    chooser->yuanDataArray = *dataArray;
    if (auto *nav = navigationController())
        nav->pushViewController(chooser, true);
}

void VQCharterPlaneCommitViewController::didSelectedCouponWithCouponId(const std::optional<QJsonObject> &coupon)
{
    couponId = coupon;
    // coupon may be empty, meaning no coupon; CharterQuote supplies the row text in both cases.
    showCouponRow(couponView, couponLabel, CharterQuote::couponLabelText(coupon));
}

bool VQCharterPlaneCommitViewController::checkTextField()
{
    OrderMemberGate::ContactFields fields;
    fields.contactName = contactPeopleTextField->text();
    fields.contactPhone = contactPhoneTextField->text();
    // Pairs each field's caption with its text for OrderMemberGate::validate.
    fields.required = {{QStringLiteral("联系人"), fields.contactName}, {QStringLiteral("联系手机"), fields.contactPhone}};
    return OrderMemberGate::validate(fields);
}

void VQCharterPlaneCommitViewController::tapCommitButton()
{
    if (m_submit->isPending())
        return; // one order per tap, while the first is on its way
    if (!checkTextField())
        return;
    if (m_quoteFailed || !priceDataArray) {
        // An order without its quotes would drop the chosen aircraft types.
        zrAllTools::showTipTextOnWindow(QStringLiteral("报价未成功，请重新获取报价后提交"));
        return;
    }
    // The login check comes last, only after the fields and the quote have passed.
    if (!memberGate->checkLogin(contactPhoneTextField->text()))
        return;
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // With no coupon chosen, the coupon id is sent as a JSON null.
    const QJsonValue coupon = couponId ? couponId->value(QStringLiteral("id")) : QJsonValue();
    // An empty remark is no remark: the order then carries no "remark" key.
    const QString remark = dataDictionary.value(QStringLiteral("remark")).toString();
    m_submit->send(this, [&](VQDownloadManager &client) {
        client.addCharterPlaneWithContactName(contactPeopleTextField->text(), contactPhoneTextField->text(),
                                              CharterQuote::salesPlaneMdlList(planeTypeArray(), m_quotes),
                                              legArray(), remark, coupon);
    });
}

void VQCharterPlaneCommitViewController::addCharterPlaneDelagate(const QJsonObject &reply)
{
    if (!m_submit->isAnswering())
        return;
    // reply::check handles a failed reply, with this screen as context, and processing stops here.
    if (!reply::check(reply, this))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("提交成功"));
    // The order detail opens from the reply's result value.
    VQScreenRoutes::pushOrderDetail(navigationController(),
                                    VQOrderDetailRequest::afterOrder(OrderKind::Charter, reply.value(QStringLiteral("result")), this));
}

void VQCharterPlaneCommitViewController::tapCareLegButton()
{
    // Ignores the tap while a follow request is still pending.
    if (m_follow->isPending())
        return;
    if (!memberGate->checkLogin(contactPhoneTextField->text()))
        return;
    m_follow->send(this, [this](VQDownloadManager &client) { client.addBaojiCareLegsWithCarelegsList(legArray()); });
}

void VQCharterPlaneCommitViewController::addBaojiCareLegsDelegate(const QJsonObject &reply)
{
    // Follow replies go straight to VQFollowLegs, which handles them itself.
    m_follow->answer(reply);
}

void VQCharterPlaneCommitViewController::tapHideKeyBoard()
{
    platform::endEditing(this);
}
