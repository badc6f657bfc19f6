// The purchase form and the follow button of the special-price leg detail.
#include "VQAdjustablePlaneDetailViewController.h"

#include "Accessible.h"
#include "Clock.h"
#include "EmptyLegRecord.h"
#include "Images.h"
#include "JsonText.h"
#include "Keyboard.h"
#include "KeyboardFocus.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "OrderMemberGate.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQDownloadManager.h"
#include "VQFollowLegs.h"
#include "VQFormRows.h"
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
#include <QScrollBar>

namespace {
using namespace VQLegCardViews;

// kW is the window's width. A card spans it less 10 points on each side. kLegPart is the height
// that the route part takes below the picture, so the form's rows start at 10 + picture height +
// 234.
constexpr int kW = platform::Window::kWidth;
constexpr int kCardWidth = kW - 20;
constexpr int kLegPart = 234;

// Turns the Latin-1 object name into a QString for VQFormRows::rowIcon, so that the rows below can
// pass plain literals.
QLabel *rowIcon(QWidget *parent, const char *name, const char *picture, int y)
{
    return VQFormRows::rowIcon(parent, QString::fromLatin1(name), picture, y);
}

// Each field here is the card's width less 50. That leaves 40 points at the left for the row's
// picture and 10 at the right.
QLineEdit *rowField(QWidget *parent, const char *name, const QString &placeholder, int y)
{
    return VQFormRows::rowField(parent, name, placeholder, y, kCardWidth - 50);
}

// A hairline between two rows of the form.
QLabel *rowLine(QWidget *parent, const char *name, int y)
{
    auto *line = new QLabel(parent);
    line->setObjectName(QString::fromLatin1(name));
    // The hairline stops 10 points short of both card edges, so it runs under the pictures and
    // fields but not to the frame.
    line->setGeometry(10, y, kCardWidth - 20, 1);
    fill(line, QColor(238, 239, 240));
    return line;
}
} // namespace

// Builds the form's rows inside the card, below the leg part. Rows step 45 points, with fields at
// top+2, +47 and +92 and hairlines at +44 and +89. Each 20-point picture sits 10 below its
// 40-point field, so both centre on the same line. The agreement row and the two buttons go on the
// scroll content rather than the card, and they are only given a size here, not a position.
void VQAdjustablePlaneDetailViewController::buildForm()
{
    QWidget *card = topBackgroundView;
    const int top = 10 + m_pictureHeight + kLegPart;
    contactImageView = rowIcon(card, "contactImageView", "legContactName", top + 12);
    contactPeopleTextField = rowField(card, "contactPeopleTextField", QStringLiteral("联系人姓名"), top + 2);
    stImageView = rowLine(card, "stImageView", top + 44);
    contactPimageView = rowIcon(card, "contactPimageView", "legContactPhone", top + 57);
    contactPhoneTextField = rowField(card, "contactPhoneTextField", QStringLiteral("联系手机"), top + 47);
    ttimageView = rowLine(card, "ttimageView", top + 89);
    seatImageView = rowIcon(card, "seatImageView", "legSeats", top + 102);
    contactNumTextField = rowField(card, "contactNumTextField", QStringLiteral("乘机人数"), top + 92);
    // The count field is narrowed by a further 80 so that the 80-wide picker button fits at its
    // right, at kCardWidth - 90.
    contactNumTextField->resize(kCardWidth - 130, 40);
    // In seat mode, eventFilter takes presses on this field and opens the picker instead of
    // editing.
    contactNumTextField->installEventFilter(this);
    platform::readAsChooser(contactNumTextField); // the count comes from a wheel
    selectedSeatButton = new QPushButton(QStringLiteral("选择人数"), card);
    selectedSeatButton->setObjectName(QStringLiteral("selectedSeatButton"));
    selectedSeatButton->setGeometry(kCardWidth - 10 - 80, top + 98, 80, 28);
    styleButton(selectedSeatButton, false);
    connect(selectedSeatButton, &QPushButton::clicked, this, [this] { tapSelectSeatNumButton(); });
    // The field opens the same wheel: the keyboard reaches the count once, there.
    platform::setReachedThroughAnother(selectedSeatButton);
    // The button reads with the count beside it, as a chooser field does ("选择人数，3人"): back
    // from the wheel's 完成 on it, the count chosen is heard.
    connect(contactNumTextField, &QLineEdit::textChanged, selectedSeatButton, [this](const QString &count) {
        selectedSeatButton->setAccessibleName(platform::spokenText({selectedSeatButton->text(), count}));
    });
    ftImageView = rowIcon(card, "ftImageView", "legRemark", top + 142);
    nodeTextView = new QTextEdit(card);
    nodeTextView->setObjectName(QStringLiteral("nodeTextView"));
    // Pasted formatting is dropped, so the remark is plain text for the placeholder comparisons
    // and remarkText.
    nodeTextView->setAcceptRichText(false);
    nodeTextView->setGeometry(40, top + 136, kCardWidth - 50, 80);
    platform::applyTouchScrolling(nodeTextView);
    // eventFilter uses focus in and out on the remark to swap the grey placeholder for an empty
    // box and back.
    nodeTextView->installEventFilter(this);
    // No label beside it: a screen reader names it by its hint, which is not typed text.
    nodeTextView->setAccessibleName(kRemarkPlaceholder.toString());

    readView = new QWidget(scrollContentView);
    readView->setObjectName(QStringLiteral("readView"));
    readView->resize(kCardWidth, 24);
    readFlagImageView = new QPushButton(readView);
    readFlagImageView->setObjectName(QStringLiteral("readFlagImageView"));
    // The button keeps the agreement state itself. checkOption reads isChecked, and the icon's Off
    // and On pixmaps follow the checked state.
    readFlagImageView->setCheckable(true);
    readFlagImageView->setGeometry(0, 2, 20, 20);
    readFlagImageView->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    QIcon tick;
    tick.addPixmap(platform::imageNamed(QStringLiteral("legAgreeOff"), QSize(20, 20)), QIcon::Normal, QIcon::Off);
    tick.addPixmap(platform::imageNamed(QStringLiteral("legAgreeOn"), QSize(20, 20)), QIcon::Normal, QIcon::On);
    readFlagImageView->setIcon(tick);
    readFlagImageView->setIconSize(QSize(20, 20));
    readFlagImageView->setAccessibleName(QStringLiteral("我已阅读并同意"));
    connect(readFlagImageView, &QPushButton::clicked, this, [this] { tapReadDelegateFlagImageView(); });
    auto *agree = label(readView, "readLabel", QRect(26, 0, 100, 24), 13, QColor(102, 102, 102));
    agree->setText(QStringLiteral("我已阅读并同意"));
    adjustDelegateButton = new QPushButton(readView);
    adjustDelegateButton->setObjectName(QStringLiteral("adjustDelegateButton"));
    adjustDelegateButton->setGeometry(118, 0, 140, 24);
    adjustDelegateButton->setCursor(Qt::PointingHandCursor);
    connect(adjustDelegateButton, &QPushButton::clicked, this, [this] { tapReadDelegateButton(); });

    // Each button is (window width - 30) / 2, so two of them with 10-point margins and a 10-point
    // gap fill a row. For a 375 window, each is 172 wide.
    careButton = new QPushButton(QStringLiteral("关注航段"), scrollContentView);
    careButton->setObjectName(QStringLiteral("careButton"));
    careButton->resize((kW - 30) / 2, 40);
    commitButton = new QPushButton(QStringLiteral("提交订单"), scrollContentView);
    commitButton->setObjectName(QStringLiteral("commitButton"));
    commitButton->resize((kW - 30) / 2, 40);
    connect(careButton, &QPushButton::clicked, this, [this] { tapCareButton(); });
    connect(commitButton, &QPushButton::clicked, this, [this] { tapCommitButton(); });
}

// Sets the form for the mode chosen by the opener. Whole-aircraft mode fills the count from
// totalSeatCount (for example "12人", or just "人" when the value is not a count), disables the
// field, hides the picker button and writes a real remark in black. Seat mode starts at "1人" and
// keeps the field read-only so that only the picker changes it. It shows the placeholder in grey
// with m_remarkIsPlaceholder set.
void VQAdjustablePlaneDetailViewController::applyPurchaseMode()
{
    QPalette black = nodeTextView->palette();
    if (isBuyAll) {
        const auto total = EmptyLeg::count(dataDictionary.value(QStringLiteral("totalSeatCount")));
        contactNumTextField->setText(QStringLiteral("%1人").arg(total ? QString::number(*total) : QString()));
        contactNumTextField->setEnabled(false);
        selectedSeatButton->hide();
        nodeTextView->setPlainText(QStringLiteral("我要购买整机"));
        black.setColor(QPalette::Text, Qt::black);
        m_remarkIsPlaceholder = false;
        platform::setHintShowing(nodeTextView, kRemarkPlaceholder.toString(), false);
    } else {
        contactNumTextField->setText(QStringLiteral("1人"));
        contactNumTextField->setReadOnly(true);
        contactNumTextField->setCursor(Qt::PointingHandCursor);
        selectedSeatButton->show();
        platform::setHintShowing(nodeTextView, kRemarkPlaceholder.toString(), true);
        nodeTextView->setPlainText(kRemarkPlaceholder.toString());
        black.setColor(QPalette::Text, QColor(170, 170, 170));
        m_remarkIsPlaceholder = true;
    }
    nodeTextView->setPalette(black);
}

bool VQAdjustablePlaneDetailViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The passenger field never edits: in seat mode any touch on it opens the picker.
    if (watched == contactNumTextField && !isBuyAll
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)) {
        if (event->type() == QEvent::MouseButtonPress)
            tapSelectSeatNumButton();
        // Only the press is eaten, so the read-only field never handles it. A focus-in opens
        // nothing and is let through without reaching the base filter.
        return event->type() == QEvent::MouseButtonPress;
    }
    if (watched == nodeTextView) {
        if (event->type() == QEvent::FocusIn)
            textViewDidBeginEditing();
        else if (event->type() == QEvent::FocusOut)
            textViewShouldEndEditing();
    }
    // A press on the content itself, where no child took it, ends any editing and so closes the
    // keyboard.
    if (watched == scrollContentView && event->type() == QEvent::MouseButtonPress)
        tapHideKeyBoard();
    return VQBaseViewController::eventFilter(watched, event);
}

void VQAdjustablePlaneDetailViewController::tapSelectSeatNumButton()
{
    // In whole-aircraft mode the count is fixed, so no wheel opens.
    if (isBuyAll)
        return;
    // Focus leaves both text fields first, so their keyboard closes before the wheel shows.
    contactPeopleTextField->clearFocus();
    contactPhoneTextField->clearFocus();
    auto *picker = new VQPeopleNumPickerView;
    const auto remain = EmptyLeg::count(dataDictionary.value(QStringLiteral("remainSeatCount")));
    // The wheel's maximum is remainSeatCount clamped to 0..999. A missing or non-count value gives
    // 0, and 1500 gives 999. The wheel starts from the field's current text.
    picker->keXuanZuo = int(std::clamp<qint64>(remain.value_or(0), 0, 999));
    picker->defaultString = contactNumTextField->text();
    picker->setDelegate(this);
    picker->initView();
    picker->showOver(this, contactNumTextField);
}

void VQAdjustablePlaneDetailViewController::didSelectedPeopleNumWith(const QString &text)
{
    // The chosen text lands in the field; its textChanged then renames the picker button for
    // screen readers.
    contactNumTextField->setText(text);
}

void VQAdjustablePlaneDetailViewController::textViewDidBeginEditing()
{
    // The box is cleared only while it still holds the placeholder, so text typed earlier is kept
    // when the user comes back.
    if (nodeTextView->toPlainText() == kRemarkPlaceholder) {
        nodeTextView->clear();
        m_remarkIsPlaceholder = false;
        platform::setHintShowing(nodeTextView, kRemarkPlaceholder.toString(), false);
    }
    QPalette pal = nodeTextView->palette();
    pal.setColor(QPalette::Text, Qt::black);
    nodeTextView->setPalette(pal);
}

bool VQAdjustablePlaneDetailViewController::textViewShouldEndEditing()
{
    // A remark left empty gets the grey placeholder back, which remarkText then reports as empty.
    // The edit is always allowed to end.
    if (nodeTextView->toPlainText().isEmpty()) {
        platform::setHintShowing(nodeTextView, kRemarkPlaceholder.toString(), true);
        nodeTextView->setPlainText(kRemarkPlaceholder.toString());
        QPalette pal = nodeTextView->palette();
        pal.setColor(QPalette::Text, QColor(170, 170, 170));
        nodeTextView->setPalette(pal);
        m_remarkIsPlaceholder = true;
    }
    return true;
}

QString VQAdjustablePlaneDetailViewController::remarkText() const
{
    const QString text = nodeTextView->toPlainText();
    // The text is compared, not m_remarkIsPlaceholder. So a remark typed with exactly the
    // placeholder's words is also sent as empty.
    return text == kRemarkPlaceholder ? QString(QLatin1String("")) : text;
}

void VQAdjustablePlaneDetailViewController::tapReadDelegateFlagImageView()
{
    // The checkable button has already toggled itself.
}

void VQAdjustablePlaneDetailViewController::tapReadDelegateButton()
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(QStringLiteral("特价航段购买协议"));
    viewer->type = VQRegisterDelegateViewController::FerryAgreement;
    nav->pushViewController(viewer, true);
}

void VQAdjustablePlaneDetailViewController::tapHideKeyBoard()
{
    platform::endEditing(this);
}

bool VQAdjustablePlaneDetailViewController::checkOption()
{
    // Checks run in order and stop at the first failure. First the name and phone go through the
    // gate's validation. Then the passenger count fails when it is empty, "0人", or parses to zero
    // or less. Last, the agreement must be ticked.
    OrderMemberGate::ContactFields fields;
    fields.required = {{QStringLiteral("联系人"), contactPeopleTextField->text()},
                       {QStringLiteral("联系手机"), contactPhoneTextField->text()}};
    fields.contactName = contactPeopleTextField->text();
    fields.contactPhone = contactPhoneTextField->text();
    if (!OrderMemberGate::validate(fields))
        return false;
    const QString count = contactNumTextField->text();
    if (count.isEmpty() || count == QStringLiteral("0人") || EmptyLeg::passengerCount(count) <= 0) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请填写乘机人数"));
        return false;
    }
    if (!readFlagImageView->isChecked()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请阅读并同意特价航段购买协议"));
        return false;
    }
    return true;
}

void VQAdjustablePlaneDetailViewController::tapCommitButton()
{
    // One order per tap: while one is on its way, taps are ignored.
    if (m_order->isPending())
        return;
    // After the pending check come the form checks, then the gate's login check with the contact
    // phone. Nothing is sent unless all three pass.
    if (!checkOption())
        return;
    if (!m_gate->checkLogin(contactPhoneTextField->text()))
        return;
    sendOrder();
}

void VQAdjustablePlaneDetailViewController::sendOrder()
{
    // A network failure frees the form as soon as the client's tip shows.
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // The request is made inside the callback that the order guard runs, with the leg's id, the
    // count text such as "3人", the remark as sent, and the mode.
    m_order->send(this, [this](VQDownloadManager &client) {
        client.addDingjiWithContactName(contactPeopleTextField->text(), contactPhoneTextField->text(),
                                        contactNumTextField->text(), dataDictionary.value(QStringLiteral("id")),
                                        QJsonValue(), QJsonValue(), remarkText(), isBuyAll);
    });
}

void VQAdjustablePlaneDetailViewController::addDingjiDelegate(const QJsonObject &reply)
{
    // A reply is handled only while the order guard reports that it is answering; any other reply
    // is ignored.
    if (!m_order->isAnswering())
        return;
    // When reply::check rejects the reply, nothing more happens here. Otherwise a success tip
    // shows and the order's detail is pushed with this leg's data.
    if (!reply::check(reply, this))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("提交成功"));
    VQOrderDetailRequest request =
        VQOrderDetailRequest::afterOrder(OrderKind::Ferry, reply.value(QStringLiteral("result")), this);
    request.dataDictionary = dataDictionary;
    VQScreenRoutes::pushOrderDetail(navigationController(), request);
}

void VQAdjustablePlaneDetailViewController::tapCareButton()
{
    // Taps are ignored while a follow is on its way. A logged-in member follows at once.
    if (m_follow->isPending())
        return;
    if (m_gate->isLogin()) {
        sendFollow();
        return;
    }
    // Without a login, the contact phone stands in. An empty phone asks the user to log in first.
    // A valid mobile or main number only starts the gate's login check, and this tap sends no
    // follow. Any other phone gets a tip.
    const QString phone = contactPhoneTextField->text();
    if (phone.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请先登录"));
        return;
    }
    if (zrAllTools::checkTel(phone) || zrAllTools::isMainPhoneNumber(phone)) {
        m_gate->checkLogin(phone);
        return;
    }
    zrAllTools::showTipTextOnWindow(QStringLiteral("请填写正确的联系手机"));
}

void VQAdjustablePlaneDetailViewController::sendFollow()
{
    m_follow->send(this, [this](VQDownloadManager &client) {
        client.addDiaojiCareLegsWithProductPublishInfoId(dataDictionary.value(QStringLiteral("id")));
    });
}

void VQAdjustablePlaneDetailViewController::addDiaojiCareLegsDelegate(const QJsonObject &reply)
{
    // The reply is handed to m_follow as it is, the guard that sent the request.
    m_follow->answer(reply);
}
