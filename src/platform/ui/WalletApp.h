#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace platform {

class AlertView;

// Stand-in for the wallet app's client library. A payment shows what it would pay (the
// subject, the amount total_fee and the payee seller_id of the order string), asks
// "支付"/"取消" in an overlay and answers resultStatus 9000 (paid) or 6001 (cancelled); a
// return URL carries the status in its query. Orders handed over are recorded for tests.
class WalletApp final : public QObject
{
    Q_OBJECT
public:
    // The result dictionary: "resultStatus" (text of the status code), "memo", "result".
    using Completion = std::function<void(const QVariantMap &resultDic)>;

    static WalletApp &defaultService();

    // The completion must guard its receiver itself; it is called at most once.
    void payOrder(const QString &orderString, const QString &scheme, Completion completion);

    // A URL with which the wallet returned to the application. The result goes to the payment
    // in progress when there is one; otherwise the completion hears it.
    void processOrderWithPaymentResult(const QUrl &url, Completion completion);

    // The payment screen registers what it does with a result, so that a result arriving by
    // URL reaches it as its own completion would. Forgotten when owner goes away, when the
    // result has been delivered, or on clearPaymentInProgress.
    void setPaymentInProgress(QObject *owner, std::function<void(int status)> onResult);
    void clearPaymentInProgress(QObject *owner);
    bool hasPaymentInProgress() const;

    // The status inside a return URL's query ("resultStatus"), 0 when there is none.
    static int statusFromUrl(const QUrl &url);
    // The value of a key="value" pair of an order string; empty when it has none.
    static QString orderValue(const QString &orderString, const QString &key);
    // The overlay's message for an order string: the subject, the amount and the payee.
    static QString payQuestion(const QString &orderString);

    QStringList orders() const { return m_orders; }
    QString lastScheme() const { return m_lastScheme; }
    void reset();

    static constexpr int kPaid = 9000;
    static constexpr int kCancelled = 6001;

private:
    WalletApp() = default;
    static QVariantMap resultDic(int status);
    // Hands the status to whatever payment is waiting; false when none is.
    bool deliverToPending(int status);

    QStringList m_orders;
    QString m_lastScheme;
    QPointer<AlertView> m_payOverlay;
    Completion m_payCompletion;
    QPointer<QObject> m_owner;
    std::function<void(int)> m_onResult;
};

} // namespace platform
