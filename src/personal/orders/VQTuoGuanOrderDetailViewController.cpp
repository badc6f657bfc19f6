/*
 * Shows one management order by reading it again from the server. viewDidLoad builds labels that
 * carry only captions, lays them out, and sends a list request filtered by the order's id through
 * a VQPendingGuard. The reply callback is accepted only while that guard is answering. It picks
 * the entry whose id matches, stores it in dataDictionary, then fills and re-lays out the page
 * through initView. The cancel button stays hidden until a matching entry arrives.
 */
#include "VQTuoGuanOrderDetailViewController.h"

#include "JsonText.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQFramedStyle.h"
#include "VQOrderKinds.h"
#include "VQOrderLines.h"
#include "VQPendingGuard.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QJsonArray>

namespace {
constexpr int kW = platform::Window::kWidth;
// Text width inside the card: the card is inset 10 from the window, and the text a further 10.
constexpr int kInner = kW - 40;
} // namespace

VQTuoGuanOrderDetailViewController::VQTuoGuanOrderDetailViewController(QWidget *parent)
    : VQOrderDetailViewController(OrderKind::Manage, parent)
{
    setObjectName(QStringLiteral("VQTuoGuanOrderDetailViewController"));
}

qint64 VQTuoGuanOrderDetailViewController::actionOrderId() const
{
    // The id comes from the record set by the opener and falls back to 0. A matched reply replaces
    // dataDictionary with a record of the same id, so the value does not change.
    return jsonInt(dataDictionary.value(QStringLiteral("id")), 0);
}

void VQTuoGuanOrderDetailViewController::viewDidLoad()
{
    VQOrderDetailViewController::viewDidLoad();
    platform::fillBackground(scrollContentView, backgroundColor());
    cardView = VQOrderLines::panel(scrollContentView, "cardView");
    VQOrderLines::adopt(cardView, orderNumLabel, stateLabel);
    cusNameLabel = VQOrderLines::make(cardView, "cusNameLabel");
    contactPeopleLabel = VQOrderLines::make(cardView, "contactPeopleLabel");
    contactPhoneLabel = VQOrderLines::make(cardView, "contactPhoneLabel");
    emailLabel = VQOrderLines::make(cardView, "emailLabel");
    planeTypeLabel = VQOrderLines::make(cardView, "planeTypeLabel");
    tuoguanDateLabel = VQOrderLines::make(cardView, "tuoguanDateLabel");
    orderDateLabel = VQOrderLines::make(cardView, "orderDateLabel");
    // What shows until the order is read: the captions alone.
    orderNumLabel->setText(QStringLiteral("订单编号："));
    cusNameLabel->setText(QStringLiteral("客户名称："));
    contactPeopleLabel->setText(QStringLiteral("联系人："));
    contactPhoneLabel->setText(QStringLiteral("联系手机："));
    emailLabel->setText(QStringLiteral("邮箱："));
    planeTypeLabel->setText(QStringLiteral("机型名称："));
    tuoguanDateLabel->setText(QStringLiteral("托管日期："));
    orderDateLabel->setText(QStringLiteral("提交时间："));
    stateLabel->setText(QStringLiteral("订单状态："));
    // Moving the button into the scroll content makes it scroll with the card, where layoutPage
    // places it.
    cancelOrderButton->setParent(scrollContentView);
    // The page is laid out now so the captions-only screen has its geometry before any reply
    // arrives.
    layoutPage();
    // There is no page to wait for: the captions show at once, without an indicator; the
    // opener's tip or indicator goes.
    superScrollView->show();
    zrAllTools::hidenHUD();

    m_read = new VQPendingGuard(this);
    // The id is captured by value, so the request uses the id known at send time.
    const QJsonValue id(actionOrderId());
    m_read->send(this, [id](VQDownloadManager &client) { client.selectedTuoguanLiebiaoWithPage(1, 0, id); });
    // The button shows only once the read finds the order.
    cancelOrderButton->hide();
}

void VQTuoGuanOrderDetailViewController::layoutPage()
{
    // stack returns the bottom of the last label, which sizes the card and places the button.
    const int bottom = VQOrderLines::stack({orderNumLabel, cusNameLabel, contactPeopleLabel, contactPhoneLabel,
                                            emailLabel, planeTypeLabel, tuoguanDateLabel, orderDateLabel, stateLabel},
                                           10, 8, kInner);
    // For example, if bottom is 300, the card spans y 10 to 318 and the button starts at 334. The
    // button's bottom() is 377, so the content height is 398.
    cardView->setGeometry(10, 10, kW - 20, bottom + 8);
    cancelOrderButton->setGeometry(10, 10 + bottom + 8 + 16, kW - 20, 44);
    scrollContentView->setGeometry(0, 0, kW, cancelOrderButton->geometry().bottom() + 1 + 20);
}

void VQTuoGuanOrderDetailViewController::selectedTuoguanLiebiaoDelegate(const QJsonObject &reply)
{
    // The order list answers through the same callback; only this screen's read counts here.
    if (!m_read || !m_read->isAnswering())
        return;
    zrAllTools::hidenHUD();
    // Replies other than 200 go to checkWith500 with this screen as context, and nothing is
    // filled.
    if (reply::code(reply) != 200) {
        reply::checkWith500(reply, this);
        return;
    }
    // A missing result or list gives a non-array, so the loop below has nothing to look at.
    const QJsonValue list = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list"));
    const qint64 wanted = actionOrderId();
    // Only the entry with the asked id is this order: a server that ignores the filter must not
    // make another order appear under this one's number.
    for (const QJsonValue &entry : list.isArray() ? list.toArray() : QJsonArray()) {
        const QJsonObject record = entry.toObject();
        // The fallback of -1 differs from actionOrderId's 0, so an entry without an id never
        // matches an order whose id was missing.
        if (!record.isEmpty() && jsonInt(record.value(QStringLiteral("id")), -1) == wanted) {
            dataDictionary = record;
            m_found = true;
            cancelOrderButton->show();
            // initView fills the labels and lays out again, and only then is the bottom view
            // added.
            initView();
            addBottomViewIfNeeded();
            return;
        }
    }
    // No entry with the asked id: the screen stays as it was, without a tip.
}

void VQTuoGuanOrderDetailViewController::initView()
{
    VQFramedStyle::applyButton(cancelOrderButton);
    cancelOrderButton->setEnabled(true);
    const QJsonObject &r = dataDictionary;
    VQOrderLines::fill({cusNameLabel, contactPeopleLabel, contactPhoneLabel, emailLabel, orderDateLabel, orderNumLabel},
                       r);
    planeTypeLabel->setText(QStringLiteral("机型名称：") + VQOrderLines::text(r, "planeMdlName"));
    tuoguanDateLabel->setText(QStringLiteral("托管日期：") + VQOrderLines::text(r, "managedDate"));
    // The record decides the screen's actions through the base class.
    applyRecordActions(r);
    // Layout runs again so the card and button follow the filled labels.
    layoutPage();
}
