/*
 * Runs a payment as an alert overlay on a single process-wide instance. payOrder records the
 * order, builds the question from the order string's quoted pairs, and keeps the completion and
 * the overlay. Either the alert's answer or a return URL ends in deliverToPending, which empties
 * every registration before calling one, so each payment hears one result. A screen may also
 * register a status callback under an owner, which is used only when no completion waits and the
 * owner still exists.
 */
#include "WalletApp.h"

#include "AlertView.h"
#include "Log.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace platform {

WalletApp &WalletApp::defaultService()
{
    static WalletApp w;
    return w;
}

QString WalletApp::orderValue(const QString &orderString, const QString &key)
{
    // The key is escaped so it matches literally, and the pair must start the string or follow
    // '&'. For `a="1"&subject="Tea"` this yields Tea, while `xsubject="Tea"` does not match and
    // yields an empty string.
    const QRegularExpression pair(QStringLiteral("(?:^|&)%1=\"([^\"]*)\"").arg(QRegularExpression::escape(key)));
    return pair.match(orderString).captured(1);
}

QString WalletApp::payQuestion(const QString &orderString)
{
    // What the wallet would pay, as the wallet shows it before the member answers. The subject
    // is the order's name, as long as the server sent it: the question shows its beginning.
    QString subject = orderValue(orderString, QStringLiteral("subject"));
    constexpr int kSubjectLimit = 60;
    if (subject.size() > kSubjectLimit) {
        int cut = kSubjectLimit;
        // The cut never splits a surrogate pair. For a 61-unit subject whose units 60 and 61 form
        // one emoji, the result is 59 units plus the ellipsis.
        if (subject.at(cut - 1).isHighSurrogate())
            --cut;
        subject = subject.left(cut) + QStringLiteral("…");
    }
    return QStringLiteral("确认付款\n商品：%1\n金额：¥%2\n收款方：%3")
        .arg(subject, orderValue(orderString, QStringLiteral("total_fee")),
             orderValue(orderString, QStringLiteral("seller_id")));
}

QVariantMap WalletApp::resultDic(int status)
{
    return {{QStringLiteral("resultStatus"), QString::number(status)},
            {QStringLiteral("memo"), QString()},
            {QStringLiteral("result"), QString()}};
}

void WalletApp::payOrder(const QString &orderString, const QString &scheme, Completion completion)
{
    m_orders.append(orderString);
    m_lastScheme = scheme;
    // A new payment replaces an unanswered one, which then hears nothing.
    if (m_payOverlay)
        m_payOverlay->deleteLater();
    // Assigning here drops the earlier completion, and the guard at the top of the old alert's
    // handler keeps that alert silent until it is deleted.
    m_payCompletion = std::move(completion);
    auto *alert = new AlertView(QStringLiteral("支付宝"), payQuestion(orderString), QStringLiteral("取消"),
                                {QStringLiteral("支付")});
    alert->setObjectName(QStringLiteral("walletPayOverlay"));
    m_payOverlay = alert;
    alert->setHandler([this, alert](int index) {
        if (m_payOverlay != alert)
            return;
        m_payOverlay = nullptr;
        // The cancel button maps to kCancelled, and any other button maps to kPaid.
        deliverToPending(index == alert->cancelButtonIndex() ? kCancelled : kPaid);
    });
    alert->show();
}

bool WalletApp::deliverToPending(int status)
{
    // One result per payment: take both registrations out before anyone is called.
    Completion completion = std::move(m_payCompletion);
    // A moved-from std::function is left in an unspecified state, so each one is cleared
    // explicitly.
    m_payCompletion = nullptr;
    std::function<void(int)> onResult = std::move(m_onResult);
    m_onResult = nullptr;
    // Liveness is read before m_owner is cleared. Because a QPointer turns null when its object is
    // destroyed, a callback whose owner is gone is dropped.
    const bool ownerAlive = !m_owner.isNull();
    m_owner = nullptr;
    // A result arriving by URL also closes a question that is still showing.
    if (m_payOverlay) {
        m_payOverlay->hide();
        m_payOverlay->deleteLater();
        m_payOverlay = nullptr;
    }
    // A pending completion takes precedence, and in that case the owner's callback is discarded
    // unheard.
    if (completion) {
        completion(resultDic(status));
        return true;
    }
    if (onResult && ownerAlive) {
        onResult(status);
        return true;
    }
    return false;
}

int WalletApp::statusFromUrl(const QUrl &url)
{
    bool ok = false;
    // A missing or non-numeric resultStatus gives 0. For example, "?resultStatus=9000" gives 9000
    // and "?resultStatus=abc" gives 0.
    const int status = QUrlQuery(url).queryItemValue(QStringLiteral("resultStatus")).toInt(&ok);
    return ok ? status : 0;
}

void WalletApp::processOrderWithPaymentResult(const QUrl &url, Completion completion)
{
    const int status = statusFromUrl(url);
    qCDebug(lcPlatform) << "wallet returned with status" << status;
    if (deliverToPending(status))
        return;
    if (completion)
        completion(resultDic(status));
}

void WalletApp::setPaymentInProgress(QObject *owner, std::function<void(int status)> onResult)
{
    m_owner = owner;
    // A null owner drops the callback, so hasPaymentInProgress stays false.
    m_onResult = owner ? std::move(onResult) : nullptr;
}

void WalletApp::clearPaymentInProgress(QObject *owner)
{
    // Only the owner that registered can clear the registration, so a call from any other object
    // does nothing.
    if (m_owner == owner) {
        m_owner = nullptr;
        m_onResult = nullptr;
    }
}

bool WalletApp::hasPaymentInProgress() const
{
    return m_payCompletion || (m_owner && m_onResult);
}

void WalletApp::reset()
{
    m_orders.clear();
    m_lastScheme.clear();
    if (m_payOverlay)
        m_payOverlay->deleteLater();
    m_payOverlay = nullptr;
    m_payCompletion = nullptr;
    m_owner = nullptr;
    m_onResult = nullptr;
}

} // namespace platform
