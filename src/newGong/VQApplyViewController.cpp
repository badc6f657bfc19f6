/*
 * Builds the sign-up form for one experience product from mdic, which is read in viewDidLoad and
 * so must be set before it. The form holds the product box, a share counter, three contact fields,
 * an agreement tick and a next button, laid out top to bottom in one scrolling page. The counter
 * runs from 1 up to the record's currentQty. The tick and the focus clearing work through an event
 * filter. nextClick validates through checkOption, copies the count and the contact texts into
 * mdic and pushes the confirmation screen with that record; nothing is sent to the server here.
 */
#include "VQApplyViewController.h"

#include "Accessible.h"
#include "Images.h"
#include "JsonText.h"
#include "NavigationController.h"
#include "OrderMemberGate.h"
#include "Palette.h"
#include "VQConfirmOrderViewController.h"
#include "VQExperienceProductBox.h"
#include "VQFormRows.h"
#include "VQKeyboardSlide.h"
#include "VQRegisterDelegateViewController.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QEvent>
#include <QGuiApplication>

namespace {
constexpr int kW = platform::Window::kWidth;

using platform::pixelFont;

bool present(const QJsonValue &v)
{
    return !v.isNull() && !v.isUndefined();
}
} // namespace

VQApplyViewController::VQApplyViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQApplyViewController"));
}

void VQApplyViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    // Resets the counter whenever the view loads.
    m_count = 1;
    orderScroll = VQFormRows::page(this, "orderView", &orderView);
    orderScroll->setObjectName(QStringLiteral("orderScroll"));

    // The product.
    auto *product = new VQExperienceProductBox(orderView, 14);
    introduceView = product;
    nameLab = product->nameLab;
    basicPriceLab = product->basicPriceLab;
    longDescLab = product->longDescLab;
    product->fill(mdic);
    // relayout takes the box width and returns its height; the share row starts 13 pixels below
    // the box.
    product->setGeometry(10, 10, kW - 20, product->relayout(kW - 20, 4));
    int y = introduceView->geometry().bottom() + 13;

    // Shares.
    auto *shareCaption = new QLabel(QStringLiteral("购买份数"), orderView);
    shareCaption->setFont(pixelFont(15));
    shareCaption->setGeometry(15, y, 100, 36);
    reduceButton = new QPushButton(QStringLiteral("－"), orderView);
    reduceButton->setObjectName(QStringLiteral("reduceButton"));
    addButton = new QPushButton(QStringLiteral("＋"), orderView);
    addButton->setObjectName(QStringLiteral("addButton"));
    for (QPushButton *b : {reduceButton, addButton}) {
        b->setFont(pixelFont(18));
        b->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid rgb(202,201,204);border-radius:5px;}"));
    }
    shareLab = new QLabel(orderView);
    shareLab->setObjectName(QStringLiteral("shareLab"));
    shareLab->setFont(pixelFont(15));
    shareLab->setAlignment(Qt::AlignCenter);
    // The counter row is right-aligned. For a width of 400, minus spans 230–270, the count 270–350
    // and plus 350–390, leaving 10 pixels at the edge.
    reduceButton->setGeometry(kW - 170, y, 40, 36);
    shareLab->setGeometry(kW - 130, y, 80, 36);
    addButton->setGeometry(kW - 50, y, 40, 36);
    connect(reduceButton, &QPushButton::clicked, this, [this] { reduceClick(); });
    connect(addButton, &QPushButton::clicked, this, [this] { addClick(); });
    y += 48;

    // Contact.
    QWidget *people = VQFormRows::fieldBox(orderView, "contactPeopleView", "contactPeopleTextField", "legContactName",
                                           QStringLiteral("联系人（必填）"), y, &contactPeopleTextField);
    QWidget *phone = VQFormRows::fieldBox(orderView, "contactPhoneView", "contactPhoneTextField", "legContactPhone",
                                          QStringLiteral("联系手机（必填）"), y + 52, &contactPhoneTextField);
    QWidget *email = VQFormRows::fieldBox(orderView, "emailView", "emailTextField", "formEmail",
                                          QStringLiteral("邮箱（选填）"), y + 104, &emailTextField);
    Q_UNUSED(people)
    Q_UNUSED(phone)
    Q_UNUSED(email)
    contactPhoneTextField->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    emailTextField->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // Three 52-pixel field rows take 156 pixels, plus a 4-pixel gap before the agreement.
    y += 156 + 4;

    // Agreement.
    readFlagImageView = new QLabel(orderView);
    readFlagImageView->setObjectName(QStringLiteral("readFlagImageView"));
    platform::setAccessibleRole(readFlagImageView, QAccessible::CheckBox); // a tick before the words
    readFlagImageView->setAccessibleName(QStringLiteral("我已阅读并同意"));
    readFlagImageView->setGeometry(15, y + 8, 20, 20);
    // A label sends no click signal, so a release on it reaches tapReadDelegateFlagImageView
    // through eventFilter.
    readFlagImageView->installEventFilter(this);
    auto *agree = new QLabel(QStringLiteral("我已阅读并同意"), orderView);
    agree->setFont(pixelFont(13));
    agree->setGeometry(40, y, 100, 36);
    explainButton = new QPushButton(QStringLiteral("万人体验说明"), orderView);
    explainButton->setObjectName(QStringLiteral("explainButton"));
    explainButton->setFont(pixelFont(13));
    explainButton->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;color:rgb(255,0,0);text-decoration:underline;}"));
    explainButton->setGeometry(135, y, 100, 36);
    connect(explainButton, &QPushButton::clicked, this, [this] { explainClick(); });
    y += 48;

    nextButton = new QPushButton(QStringLiteral("下一步"), orderView);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    nextButton->setFont(pixelFont(16));
    nextButton->setStyleSheet(QStringLiteral("QPushButton{background:white;color:rgb(120,47,151);"
                                             "border:1px solid rgb(120,47,151);border-radius:5px;}"));
    nextButton->setGeometry(10, y, kW - 20, 44);
    connect(nextButton, &QPushButton::clicked, this, [this] { nextClick(); });
    // The content height is the button's top plus 64, which leaves a 20-pixel margin below the
    // 44-pixel button for the scroll area.
    orderView->setGeometry(0, 0, kW, y + 64);
    orderScroll->setWidget(orderView);
    orderScroll->setGeometry(0, 0, kW, height());

    const zrPersonalInfomation *session = zrPersonalInfomation::sharedPersonalInfomation();
    // Prefills only for a logged-in session: the phone from loginName, and the name only when
    // hostName is not empty.
    if (session->isLoggedIn()) {
        contactPhoneTextField->setText(session->loginName);
        if (!session->hostName.isEmpty())
            contactPeopleTextField->setText(session->hostName);
    }
    // Starts agreed. The count label needs its first text here, because showCount otherwise runs
    // only when the count changes.
    setAgreed(true);
    showCount();
    new VQKeyboardSlide(this, orderScroll);
}

bool VQApplyViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The tick toggles on release and focus clears on press. Every event is still passed on to the
    // base filter, so neither is consumed.
    if (event->type() == QEvent::MouseButtonRelease && watched == readFlagImageView)
        tapReadDelegateFlagImageView();
    else if (event->type() == QEvent::MouseButtonPress && watched == orderView)
        tapBackView();
    return VQBaseViewController::eventFilter(watched, event);
}

void VQApplyViewController::showCount()
{
    shareLab->setText(QStringLiteral("%1 份").arg(m_count));
}

void VQApplyViewController::setAgreed(bool agreed)
{
    m_agreed = agreed;
    readFlagImageView->setProperty("highlighted", agreed);
    platform::setAccessibleChecked(readFlagImageView, agreed);
    // The property, the accessible state and the picture are set together, so the tick's style,
    // screen-reader state and image agree.
    readFlagImageView->setPixmap(agreed ? platform::imageNamed(QStringLiteral("isReadFlag_h"), QSize(20, 20))
                                        : platform::imageNamed(QStringLiteral("isReadFlag"), QSize(20, 20)));
}

void VQApplyViewController::reduceClick()
{
    // The count never drops below 1; at 1 a tap does nothing.
    if (m_count > 1) {
        --m_count;
        showCount();
        platform::tellChange(shareLab->text());
    }
}

void VQApplyViewController::addClick()
{
    const QJsonValue qty = mdic.value(QStringLiteral("currentQty"));
    // Without currentQty the plus button does nothing, so the count stays at 1.
    if (!present(qty))
        return;
    const qint64 left = jsonInt(qty, 0);
    // With currentQty 3, taps stop at 3 and show 剩余3份. An unreadable currentQty reads as 0, so the
    // first tap already shows 剩余0份.
    if (m_count >= left) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("剩余%1份").arg(left));
        return;
    }
    ++m_count;
    showCount();
    platform::tellChange(shareLab->text());
}

void VQApplyViewController::tapReadDelegateFlagImageView()
{
    setAgreed(!m_agreed);
}

void VQApplyViewController::explainClick()
{
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(QStringLiteral("万人体验说明"));
    viewer->type = VQRegisterDelegateViewController::ExperienceGuide;
    navigationController()->pushViewController(viewer, true);
}

void VQApplyViewController::tapBackView()
{
    for (QLineEdit *f : {contactPeopleTextField, contactPhoneTextField, emailTextField})
        f->clearFocus();
}

bool VQApplyViewController::checkOption()
{
    OrderMemberGate::ContactFields fields;
    // Name and phone are required. The email is passed for OrderMemberGate to judge, with emailTip
    // as its message. The agreement is checked only after the fields pass, so its tip never hides
    // a field error.
    fields.required = {{QStringLiteral("联系人"), contactPeopleTextField->text()},
                       {QStringLiteral("联系手机"), contactPhoneTextField->text()}};
    fields.contactName = contactPeopleTextField->text();
    fields.contactPhone = contactPhoneTextField->text();
    fields.email = emailTextField->text();
    fields.emailTip = QStringLiteral("请填写正确的邮箱!");
    if (!OrderMemberGate::validate(fields))
        return false;
    if (!m_agreed) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请阅读并同意万人体验说明"));
        return false;
    }
    return true;
}

void VQApplyViewController::nextClick()
{
    if (!checkOption())
        return;
    const QJsonValue qty = mdic.value(QStringLiteral("currentQty"));
    if (!present(qty))
        return;
    // Stock is checked again on going on. A currentQty under 1 stops here with the
    // remaining-shares tip, even though the count is 1.
    if (jsonInt(qty, 0) < 1) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("剩余%1份").arg(jsonInt(qty, 0)));
        return;
    }
    // These keys extend the product record that the confirmation screen receives; num carries the
    // share count.
    mdic.insert(QStringLiteral("num"), m_count);
    mdic.insert(QStringLiteral("contactPeopleStr"), contactPeopleTextField->text());
    mdic.insert(QStringLiteral("contactPhoneStr"), contactPhoneTextField->text());
    mdic.insert(QStringLiteral("emailStr"), emailTextField->text());
    auto *confirm = new VQConfirmOrderViewController;
    confirm->setTitle(QStringLiteral("确认订单"));
    confirm->mdic = mdic;
    navigationController()->pushViewController(confirm, true);
}
