/*
 * Lays out the aircraft-management enquiry on a scrolling page, checks it and sends it once.
 * viewDidLoad stacks six field boxes, two document links and the submit button on backgroundView,
 * then lets the member gate prefill the contact fields. The date field cannot be typed into:
 * eventFilter catches a press on it and pushes the date picker, whose answer comes back through
 * didSelectedDateWith. tapCommitButton runs the pending guard, the field check and the login
 * check, in that order, before sending. addPlaneHostingDelagate takes only an answer the guard is
 * waiting for and opens the new order's detail, filled from the form.
 */
#include "VQPlaneHostingViewController.h"

#include "PhoneNumberField.h"
#include "Accessible.h"
#include "Clock.h"
#include "Images.h"
#include "Keyboard.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "OrderMemberGate.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQDownloadManager.h"
#include "VQFormRows.h"
#include "VQKeyboardSlide.h"
#include "VQLegCardViews.h"
#include "VQLoginKit.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"
#include "VQRegisterDelegateViewController.h"
#include "VQScreenRoutes.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QEvent>
#include <QLabel>

namespace {
using namespace VQLegCardViews;
using VQFormRows::fieldBox;

// Full-width elements are laid out against the platform window width, not the widget's own width.
constexpr int kW = platform::Window::kWidth;
} // namespace

VQPlaneHostingViewController::VQPlaneHostingViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQPlaneHostingViewController"));
    // Both helpers are made in the constructor, so isLogin and the guard work even before
    // viewDidLoad builds the fields.
    m_gate = new OrderMemberGate(this);
    m_order = new VQPendingGuard(this);
}

VQPlaneHostingViewController::~VQPlaneHostingViewController()
{
    VQLoginKit::releaseClient(this);
}

bool VQPlaneHostingViewController::isLogin() const
{
    return m_gate->isLogin();
}

void VQPlaneHostingViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    // The page helper returns the scroll area and hands back its content widget through the
    // pointer; every widget below is parented to that content.
    superScrollView = VQFormRows::page(this, "backgroundView", &backgroundView);

    auto *intro = label(backgroundView, "introLabel", QRect(12, 8, kW - 24, 44), 13, QColor(119, 119, 119));
    intro->setWordWrap(true);
    intro->setText(QStringLiteral("留下您的飞机与联系方式，客户经理将为您量身定制托管方案。"));

    // The boxes stand 52 pixels apart, from 56 to 316; the links at 372 and the button at 412
    // follow that spacing, so moving a box means moving everything below it.
    customerNameView = fieldBox(backgroundView, "customerNameView", "customerNameTextField", "formCompany",
                                QStringLiteral("客户名称（选填）"), 56, &customerNameTextField);
    expectDateView = fieldBox(backgroundView, "expectDateView", "hostExpectDateTextFiled", "formDate",
                              QStringLiteral("托管预计开始日期"), 108, &hostExpectDateTextFiled);
    planeTypeView = fieldBox(backgroundView, "planeTypeView", "planeTypeTextField", "formPlane",
                             QStringLiteral("机型"), 160, &planeTypeTextField);
    contactNameView = fieldBox(backgroundView, "contactNameView", "contactNameTextField", "legContactName",
                               QStringLiteral("联系人"), 212, &contactNameTextField);
    contactPhoneView = fieldBox(backgroundView, "contactPhoneView", "contactPhoneTextField", "legContactPhone",
                                QStringLiteral("联系手机"), 264, &contactPhoneTextField);
    emailView = fieldBox(backgroundView, "emailView", "emailTextField", "formEmail", QStringLiteral("邮箱（选填）"),
                         316, &emailTextField);
    platform::makePhoneNumberField(contactPhoneTextField, platform::PhoneNumberKind::MobileOrLandline);
    emailTextField->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // The date comes from the picker only: no caret, no keyboard.
    platform::readAsChooser(hostExpectDateTextFiled);
    hostExpectDateTextFiled->setReadOnly(true);
    hostExpectDateTextFiled->setFocusPolicy(Qt::NoFocus);
    hostExpectDateTextFiled->setCursor(Qt::PointingHandCursor);
    // The installed filter is what opens the picker; without it a press on this field would do
    // nothing.
    hostExpectDateTextFiled->installEventFilter(this);

    anzinzhixuanLabel = VQLoginKit::linkButton(QStringLiteral("安心之选"), accent(), backgroundView);
    anzinzhixuanLabel->setObjectName(QStringLiteral("anzinzhixuanLabel"));
    anzinzhixuanLabel->setGeometry(10, 372, 80, 28);
    tuoguanliuchengLabel = VQLoginKit::linkButton(QStringLiteral("托管流程"), accent(), backgroundView);
    tuoguanliuchengLabel->setObjectName(QStringLiteral("tuoguanliuchengLabel"));
    tuoguanliuchengLabel->setGeometry(100, 372, 80, 28);
    // Connections take this form as context, so they end when it is destroyed.
    connect(anzinzhixuanLabel, &QPushButton::clicked, this, [this] { tapAnxinzhixuanLabel(); });
    connect(tuoguanliuchengLabel, &QPushButton::clicked, this, [this] { tapTuoguanliuchengLabel(); });

    commitButton = new QPushButton(QStringLiteral("提交"), backgroundView);
    commitButton->setObjectName(QStringLiteral("commitButton"));
    commitButton->setGeometry(10, 412, kW - 20, 44);
    styleButton(commitButton, false);
    connect(commitButton, &QPushButton::clicked, this, [this] { tapCommitButton(); });

    // At least 470 high because the button ends at 456 (412 + 44); on a shorter window the page
    // scrolls to reach it.
    backgroundView->setGeometry(0, 0, kW, std::max(height(), 470));
    superScrollView->setWidget(backgroundView);
    superScrollView->setGeometry(0, 0, kW, height());

    m_gate->prefill(contactPhoneTextField, contactNameTextField, emailTextField);
    new VQKeyboardSlide(this, superScrollView);
}

bool VQPlaneHostingViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the press, so the date field never takes focus and the picker opens
    // instead.
    if (watched == hostExpectDateTextFiled && event->type() == QEvent::MouseButtonPress) {
        textFieldShouldBeginEditing();
        return true;
    }
    // A press on the background drops focus but still falls through to the base filter.
    if (watched == backgroundView && event->type() == QEvent::MouseButtonPress)
        tapResignFirstView();
    return VQBaseViewController::eventFilter(watched, event);
}

bool VQPlaneHostingViewController::textFieldShouldBeginEditing()
{
    // Focus is cleared before the picker is pushed; with no navigation controller nothing opens.
    // It always returns false, telling the caller the field is not to be edited.
    tapResignFirstView();
    if (platform::NavigationController *nav = navigationController()) {
        auto *picker = new VQSelectedDateViewController;
        picker->setTitle(QStringLiteral("选择托管日期"));
        // Date only: the time part of the picker is hidden.
        picker->showTimeView = false;
        picker->setDelegate(this);
        nav->pushViewController(picker, true);
    }
    return false;
}

void VQPlaneHostingViewController::didSelectedDateWith(const QString &dateString)
{
    // Only the text before the first space is kept, so a date followed by a time keeps just the
    // date; a text without a space is kept whole.
    hostExpectDateTextFiled->setText(dateString.section(QLatin1Char(' '), 0, 0));
}

void VQPlaneHostingViewController::openDocument(const QString &title, int type)
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(title);
    // The int is cast back to the viewer's page type; the two callers pass PeaceOfMind and
    // HostingProcess.
    viewer->type = VQRegisterDelegateViewController::DocumentPageType(type);
    nav->pushViewController(viewer, true);
}

void VQPlaneHostingViewController::tapAnxinzhixuanLabel()
{
    openDocument(QStringLiteral("安心之选"), VQRegisterDelegateViewController::PeaceOfMind);
}

void VQPlaneHostingViewController::tapTuoguanliuchengLabel()
{
    openDocument(QStringLiteral("托管流程"), VQRegisterDelegateViewController::HostingProcess);
}

void VQPlaneHostingViewController::tapResignFirstView()
{
    // The date field is left out because it never takes focus.
    for (QLineEdit *field : {customerNameTextField, contactNameTextField, contactPhoneTextField, emailTextField,
                             planeTypeTextField})
        field->clearFocus();
}

bool VQPlaneHostingViewController::checkTextField()
{
    OrderMemberGate::ContactFields fields;
    // Each required entry pairs the label used in the tip with the field's text; customer name and
    // email stay optional, and the email is checked with emailTip as its tip.
    fields.required = {{QStringLiteral("托管预计开始日期"), hostExpectDateTextFiled->text()},
                       {QStringLiteral("机型"), planeTypeTextField->text()},
                       {QStringLiteral("联系人"), contactNameTextField->text()},
                       {QStringLiteral("联系手机"), contactPhoneTextField->text()}};
    fields.contactName = contactNameTextField->text();
    fields.contactPhone = contactPhoneTextField->text();
    fields.email = emailTextField->text();
    fields.emailTip = QStringLiteral("请填写正确的邮箱!");
    return OrderMemberGate::validate(fields);
}

void VQPlaneHostingViewController::tapCommitButton()
{
    // One enquiry per tap: while one is on its way, taps are ignored.
    if (m_order->isPending())
        return;
    // Fields are checked before login, so the login check only runs on a complete form.
    if (!checkTextField())
        return;
    if (!m_gate->checkLogin(contactPhoneTextField->text()))
        return;
    // Unlike the other forms, the indicator shows only once the request went out.
    const bool sent = m_order->send(this, [this](VQDownloadManager &client) {
        client.addPlaneHostingWithCustormName(customerNameTextField->text(), contactNameTextField->text(),
                                              contactPhoneTextField->text(), emailTextField->text(),
                                              planeTypeTextField->text(), hostExpectDateTextFiled->text());
    });
    if (!sent)
        return;
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    tapResignFirstView();
}

void VQPlaneHostingViewController::addPlaneHostingDelagate(const QJsonObject &reply)
{
    // A reply that arrives while no enquiry of this form awaits an answer is dropped.
    if (!m_order->isAnswering())
        return;
    // A reply that fails reply::check stops here, and no detail opens.
    if (!reply::check(reply, this))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("加载中..."));
    // The reply's result serves as the new management order's id.
    VQOrderDetailRequest request =
        VQOrderDetailRequest::afterOrder(OrderKind::Manage, reply.value(QStringLiteral("result")), this);
    // The detail is filled from the fields as they now stand, with the order date taken from the
    // platform clock as yyyy-MM-dd HH:mm:ss.
    request.dataDictionary = QJsonObject{
        {QStringLiteral("id"), reply.value(QStringLiteral("result"))},
        {QStringLiteral("custName"), customerNameTextField->text()},
        {QStringLiteral("contactName"), contactNameTextField->text()},
        {QStringLiteral("contactCellPhone"), contactPhoneTextField->text()},
        {QStringLiteral("email"), emailTextField->text()},
        {QStringLiteral("planeMdlName"), planeTypeTextField->text()},
        {QStringLiteral("managedDate"), hostExpectDateTextFiled->text()},
        {QStringLiteral("orderDate"),
         platform::Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
    };
    VQScreenRoutes::pushOrderDetail(navigationController(), request);
}
