#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

class VQDownloadManagerDelegate;
class VQPendingGuard;
namespace platform {
class ViewController;
}

// The reads the experience order screens share (the open, concluded and earlier order details
// and the online payment): the order (member/query_wrtyorder), then its payments, and the
// payment explanation behind their help buttons. Answers go to the receiver's
// selectedWanrenOrderDetailDelegate and selectedWanrenzhifuDelegate, as always.
namespace VQExperienceOrderRead {

void readOrder(VQPendingGuard *guard, VQDownloadManagerDelegate *receiver, qint64 orderID);
// The order in the answer, after the standard check (overlay hidden, 501 logs out, any other
// code shows its tip): the result, an empty record when it is no object; nullopt when the
// check failed. hideOverlay false, for reads without a loading display of their own: only a
// loading display comes down, and a tip that shows (an earlier answer's, a gate's) keeps its time.
std::optional<QJsonObject> orderIn(const QJsonObject &reply, platform::ViewController *screen, bool hideOverlay = true);

void readPayments(VQPendingGuard *guard, VQDownloadManagerDelegate *receiver, qint64 orderID);
struct Payments
{
    QJsonArray entries; // the listed payments on 200; empty otherwise (a tip showed the error)
    QJsonValue state;   // the result's paymentState, whatever the code
};
// What a payments answer holds; nullopt for 501, which logged the member out.
std::optional<Payments> paymentsIn(const QJsonObject &reply, platform::ViewController *screen);

// The document viewer titled "支付说明": the paid or the unpaid explanation.
void pushPaymentGuide(platform::ViewController *screen, bool paid);

} // namespace VQExperienceOrderRead
