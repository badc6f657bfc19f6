/*
 * A purchase-enquiry form. create sets the product type and record; viewDidLoad builds the page
 * and four contact fields; initHeaderView sizes the header and moves the fields below it. A submit
 * tap is ignored while an enquiry is pending, then passes the field check and the member gate
 * before sendEnquiry hands the matching request to the download client through the pending guard.
 * Each of the three delegate replies funnels into takeSubmitReply, which shows a success tip and
 * pushes the new order's detail.
 */
#include "VQBuyConsultationViewController.h"

#include "PhoneNumberField.h"
#include "AlertView.h"
#include "AppSettings.h"
#include "Clock.h"
#include "Images.h"
#include "JsonText.h"
#include "Keyboard.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "OrderMemberGate.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQBuyOverBottomView.h"
#include "VQDownloadManager.h"
#include "VQFormRows.h"
#include "VQKeyboardSlide.h"
#include "VQLegCardViews.h"
#include "VQLoginKit.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"
#include "VQProductHeaders.h"
#include "VQScreenRoutes.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QTextDocument>

namespace {
using namespace VQLegCardViews;
using VQFormRows::fieldBox;

constexpr int kW = platform::Window::kWidth;
// Below the header: four field boxes and the submit button.
constexpr int kFormHeight = 280;
// The height of the hotline note that replaces the product card for an aircraft for sale; it is
// then also the header's height.
constexpr int kAircraftNoteHeight = 70;

// Writes the note into the document in a 16-pixel font and marks the hotline as the span starting
// at kHotlineAt with the hotline's length.
void fillNote(QTextDocument *document, const QString &hotline)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(16);
    VQBuyOverBottomView::writeWithHotline(document, 4, f, VQBuyConsultationViewController::indicateText(hotline),
                                          VQBuyConsultationViewController::kHotlineAt, hotline.size());
}
} // namespace

// The type and record must be set before the view loads, since initHeaderView reads both to choose
// and size the header.
VQBuyConsultationViewController *VQBuyConsultationViewController::create(int consulationType, const QJsonObject &dataDic)
{
    auto *form = new VQBuyConsultationViewController;
    form->setTitle(QStringLiteral("购买咨询"));
    form->consulationType = consulationType;
    form->dataDic = dataDic;
    return form;
}

VQBuyConsultationViewController::VQBuyConsultationViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQBuyConsultationViewController"));
    m_gate = new OrderMemberGate(this);
    m_order = new VQPendingGuard(this);
}

VQBuyConsultationViewController::~VQBuyConsultationViewController()
{
    VQLoginKit::releaseClient(this);
}

bool VQBuyConsultationViewController::isLogin() const
{
    return m_gate->isLogin();
}

QString VQBuyConsultationViewController::indicateText(const QString &hotline)
{
    // The 28 characters before %1 put the hotline at kHotlineAt; changing this text means changing
    // that constant too.
    return QStringLiteral("请您提交联系信息，客户经理将会尽快联系您，您可以拨打电话%1与我们联系。").arg(hotline);
}

int VQBuyConsultationViewController::headerHeight() const
{
    // With no card registered for the type the height is 0, and the fields start right at the top.
    if (consulationType == ConsultationType::AircraftDeal)
        return kAircraftNoteHeight;
    return VQProductHeaders::height(consulationType, dataDic);
}

void VQBuyConsultationViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    superScrollView = VQFormRows::page(this, "superBackView", &superBackView);
    headerView = new QWidget(superBackView);
    headerView->setObjectName(QStringLiteral("headerView"));
    // The header starts with zero height; initHeaderView gives it its real height once the type is
    // known.
    headerView->setGeometry(0, 0, kW, 0);

    // All four boxes are placed at y 0 here; initHeaderView moves them below the header.
    contactPeopleView = fieldBox(superBackView, "contactPeopleView", "contactPeopleTextField", "legContactName",
                                 QStringLiteral("联系人（必填）"), 0, &contactPeopleTextField);
    contactPhoneView = fieldBox(superBackView, "contactPhoneView", "contactPhoneTextField", "legContactPhone",
                                QStringLiteral("联系手机（必填）"), 0, &contactPhoneTextField);
    contactNameView = fieldBox(superBackView, "contactNameView", "contactNameTextField", "formCompany",
                               QStringLiteral("客户或公司名称（选填）"), 0, &contactNameTextField);
    contactEmailView = fieldBox(superBackView, "contactEmailView", "contactEmailTextField", "formEmail",
                                QStringLiteral("邮箱（选填）"), 0, &contactEmailTextField);
    platform::makePhoneNumberField(contactPhoneTextField, platform::PhoneNumberKind::MobileOrLandline);
    contactEmailTextField->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    commitButton = new QPushButton(QStringLiteral("提交咨询"), superBackView);
    commitButton->setObjectName(QStringLiteral("commitButton"));
    connect(commitButton, &QPushButton::clicked, this, [this] { tapCommitButton(); });
    // It answers no tap on any form; it stays out of sight.
    vsButton = new QPushButton(superBackView);
    vsButton->setObjectName(QStringLiteral("vsButton"));
    vsButton->hide();

    initView();
    // Prefilling runs only after the fields exist and are laid out, so the gate has fields to
    // write into.
    m_gate->prefill(contactPhoneTextField, contactPeopleTextField, contactEmailTextField);
    new VQKeyboardSlide(this, superScrollView);
}

void VQBuyConsultationViewController::initView()
{
    styleButton(commitButton, false);
    initHeaderView();
}

void VQBuyConsultationViewController::initHeaderView()
{
    const int T = headerHeight();
    if (consulationType == ConsultationType::AircraftDeal) {
        indicateView = VQBuyOverBottomView::makeHotlineView(headerView);
        indicateView->setStyleSheet(QStringLiteral("QTextBrowser{background:rgb(238,239,240);}"));
        fillNote(indicateView->document(), AppSettings::current().serviceHotline);
        indicateView->setGeometry(10, 0, kW - 20, kAircraftNoteHeight);
        connect(indicateView, &QTextBrowser::anchorClicked, this,
                [this](const QUrl &url) { textViewShouldInteractWithURL(url); });
        vsButton->hide();
    } else if (QWidget *card = VQProductHeaders::create(consulationType, dataDic, T, headerView)) {
        card->setGeometry(0, 0, kW, T);
        card->show();
    }
    headerView->setGeometry(headerView->x(), headerView->y(), kW, T);
    // Box tops sit 52 apart, starting 12 below the header; the button at T + 226 ends at T + 270,
    // and the page height T + 280 leaves 10 below it. For the aircraft note T is 70, so the page
    // is 350 tall.
    const int boxes[] = {12, 64, 116, 168};
    contactPeopleView->move(10, T + boxes[0]);
    contactPhoneView->move(10, T + boxes[1]);
    contactNameView->move(10, T + boxes[2]);
    contactEmailView->move(10, T + boxes[3]);
    commitButton->setGeometry(10, T + 226, kW - 20, 44);
    superBackView->setGeometry(superBackView->x(), superBackView->y(), kW, T + kFormHeight);
    superScrollView->setWidget(superBackView);
    superScrollView->setGeometry(0, 0, kW, height());
}

bool VQBuyConsultationViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the page background takes focus off all four fields; the event still goes on to
    // the base class.
    if (watched == superBackView && event->type() == QEvent::MouseButtonPress)
        tapBackView();
    return VQBaseViewController::eventFilter(watched, event);
}

void VQBuyConsultationViewController::tapBackView()
{
    for (QLineEdit *field : {contactPeopleTextField, contactPhoneTextField, contactNameTextField, contactEmailTextField})
        field->clearFocus();
}

void VQBuyConsultationViewController::textViewShouldInteractWithURL(const QUrl &url)
{
    VQBuyOverBottomView::offerHotline(url);
}

bool VQBuyConsultationViewController::checkOption()
{
    OrderMemberGate::ContactFields fields;
    // Only the contact name and phone are required, each passed with its caption; the email goes
    // in with its own tip.
    fields.required = {{QStringLiteral("联系人"), contactPeopleTextField->text()},
                       {QStringLiteral("联系手机"), contactPhoneTextField->text()}};
    fields.contactName = contactPeopleTextField->text();
    fields.contactPhone = contactPhoneTextField->text();
    fields.email = contactEmailTextField->text();
    fields.emailTip = QStringLiteral("邮箱格式错误");
    return OrderMemberGate::validate(fields);
}

bool VQBuyConsultationViewController::checkLogin()
{
    // The gate decides on the typed phone number; a false result stops the submit.
    return m_gate->checkLogin(contactPhoneTextField->text());
}

void VQBuyConsultationViewController::tapCommitButton()
{
    // One enquiry per tap: while one is on its way, taps are ignored.
    if (m_order->isPending())
        return;
    // The fields are checked before the gate, so a form that fails the check never reaches the
    // login step.
    if (!checkOption())
        return;
    if (!checkLogin())
        return;
    sendEnquiry();
}

void VQBuyConsultationViewController::sendEnquiry()
{
    // A type outside HourCard to TimeShare sends nothing and shows no loading tip.
    if (consulationType < ConsultationType::HourCard || consulationType > ConsultationType::TimeShare)
        return;
    // A network failure frees the form as soon as the client's tip shows.
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    const QString contact = contactPeopleTextField->text();
    const QString phone = contactPhoneTextField->text();
    const QString custName = contactNameTextField->text();
    const QString email = contactEmailTextField->text();
    const QJsonValue id = dataDic.value(QStringLiteral("id"));
    const int type = consulationType;
    // The lambda picks the request by type: hour card, time sharing, and otherwise the aircraft
    // deal.
    m_order->send(this, [&](VQDownloadManager &client) {
        if (type == ConsultationType::HourCard)
            client.addXiaoshikaWithContactName(contact, phone, custName, id, email);
        else if (type == ConsultationType::TimeShare)
            client.addTimeShareWithContactName(contact, phone, custName, id, email);
        else
            client.addFeijijiaoyiWithContactName(contact, phone, custName, id, email);
    });
}

void VQBuyConsultationViewController::addXiaoshikaDelegate(const QJsonObject &reply)
{
    takeSubmitReply(reply, ConsultationType::HourCard);
}

void VQBuyConsultationViewController::addFeijijiaoyiDelegate(const QJsonObject &reply)
{
    takeSubmitReply(reply, ConsultationType::AircraftDeal);
}

void VQBuyConsultationViewController::addTimeShareDelegate(const QJsonObject &reply)
{
    takeSubmitReply(reply, ConsultationType::TimeShare);
}

void VQBuyConsultationViewController::takeSubmitReply(const QJsonObject &reply, int answeredType)
{
    // Unless the guard reports that an answer is expected, the reply is dropped.
    if (!m_order->isAnswering())
        return;
    // A reply that fails the check stops here, with no success tip and no detail.
    if (!reply::check(reply, this))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("提交成功"));
    // The answered type, not the form's own, chooses the order kind and is stored on the detail
    // request.
    const int kind = OrderKind::fromConsultationType(answeredType);
    VQOrderDetailRequest request = VQOrderDetailRequest::afterOrder(kind, reply.value(QStringLiteral("result")), this);
    request.consulationType = answeredType;
    VQScreenRoutes::pushOrderDetail(navigationController(), request);
}
