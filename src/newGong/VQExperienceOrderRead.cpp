/*
 * Sends the experience order's two reads through a pending guard and unpacks their answers for the
 * order screens. readOrder and readPayments each hand the guard a lambda that calls the download
 * client with the order's ID; orderIn and paymentsIn then turn the matching replies into a record
 * or a Payments value, and pushPaymentGuide opens the explanation page.
 */
#include "VQExperienceOrderRead.h"

#include "NavigationController.h"
#include "PaymentTexts.h"
#include "ReplyCheck.h"
#include "Tips.h"
#include "VQDownloadManager.h"
#include "VQOrderKinds.h"
#include "VQPendingGuard.h"
#include "VQRegisterDelegateViewController.h"
#include "zrAllTools.h"

namespace VQExperienceOrderRead {

void readOrder(VQPendingGuard *guard, VQDownloadManagerDelegate *receiver, qint64 orderID)
{
    // The detail read gets the ID as a QJsonValue, while readPayments passes the plain qint64 to
    // its read.
    const QJsonValue id(orderID);
    guard->send(receiver, [id](VQDownloadManager &client) { client.selectedWanrenOrderDetailWith(id); });
}

std::optional<QJsonObject> orderIn(const QJsonObject &reply, platform::ViewController *screen, bool hideOverlay)
{
    // With hideOverlay false only the loading display ends here, and the check below is told not
    // to hide the overlay, so a tip already showing keeps its time.
    if (!hideOverlay)
        platform::Tips::endLoading();
    if (!reply::check(reply, screen, hideOverlay))
        return std::nullopt;
    const QJsonValue result = reply.value(QStringLiteral("result"));
    // A missing or non-object result gives an empty record, not nullopt: nullopt means only that
    // the check failed.
    return result.isObject() ? result.toObject() : QJsonObject();
}

void readPayments(VQPendingGuard *guard, VQDownloadManagerDelegate *receiver, qint64 orderID)
{
    guard->send(receiver, [orderID](VQDownloadManager &client) {
        client.selectedWanrenzhifuWithPage(orderID, OrderKind::Experience);
    });
}

std::optional<Payments> paymentsIn(const QJsonObject &reply, platform::ViewController *screen)
{
    const int code = reply::code(reply);
    // 501 alone goes through the standard check and ends the read; any other code still answers a
    // Payments.
    if (code == 501) {
        reply::check(reply, screen);
        return std::nullopt;
    }
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    Payments payments;
    if (code == 200)
        payments.entries = PaymentTexts::entries(result.value(QStringLiteral("list")));
    else
        zrAllTools::showTipTextOnWindow(reply::errorText(reply));
    // The state is read whatever the code: a 404 reply whose result holds paymentState 2 gives no
    // entries, a tip, and state 2.
    payments.state = result.value(QStringLiteral("paymentState"));
    return payments;
}

void pushPaymentGuide(platform::ViewController *screen, bool paid)
{
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(QStringLiteral("支付说明"));
    viewer->type = paid ? VQRegisterDelegateViewController::PaidGuide : VQRegisterDelegateViewController::UnpaidGuide;
    screen->navigationController()->pushViewController(viewer, true);
}

} // namespace VQExperienceOrderRead
