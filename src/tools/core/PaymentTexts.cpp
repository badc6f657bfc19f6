/*
 * Turns the integer codes of payments and orders into the display texts of payment-method,
 * payment-type, payment-state and order-state labels, and builds amount and date lines from JSON
 * values. Each code function reads its code through codeOf and switches on it; any code without a
 * case gives the empty text. The line builders return the empty text unless their inputs are
 * present, and entries keeps only the object elements of a list.
 */
#include "PaymentTexts.h"

#include "JsonText.h"
#include "VQMoney.h"

#include <QJsonObject>

namespace PaymentTexts {

namespace {
bool present(const QJsonValue &v)
{
    // A missing key and an explicit JSON null are both treated as absent.
    return !v.isNull() && !v.isUndefined();
}
int codeOf(const QJsonValue &v)
{
    // The -1 passed here matches no case in any table below, so it always falls to the empty text.
    return jsonInt32(v, -1);
}
} // namespace

QString methodLine(const QJsonValue &code, bool withOther)
{
    switch (codeOf(code)) {
    case 10: return QStringLiteral("支付方式：支票");
    case 20: return QStringLiteral("支付方式：银行转账");
    case 30: return QStringLiteral("支付方式：积分");
    case 40: return QStringLiteral("支付方式：现金");
    case 50: return QStringLiteral("支付方式：线上支付");
    // Code 100 gives its text only when withOther is true, so a caller can drop the "other" label
    // and keep the rest of the table.
    case 100: return withOther ? QStringLiteral("支付方式：其他") : QString();
    default: return {};
    }
}

QString typeLine(const QJsonValue &code, bool withOther)
{
    switch (codeOf(code)) {
    case 1: return QStringLiteral("支付类型：全款");
    case 2: return QStringLiteral("支付类型：退款");
    case 20: return QStringLiteral("支付类型：定金");
    case 30: return QStringLiteral("支付类型：尾款");
    case 100: return withOther ? QStringLiteral("支付类型：其他") : QString();
    default: return {};
    }
}

QString stateText(const QJsonValue &paymentState)
{
    switch (codeOf(paymentState)) {
    case 1: return QStringLiteral("未支付");
    case 2: return QStringLiteral("部分支付");
    case 3: return QStringLiteral("已支付");
    default: return {};
    }
}

QString orderStateText(const QJsonValue &state)
{
    switch (codeOf(state)) {
    case 10: return QStringLiteral("未确认");
    case 20: return QStringLiteral("已提交");
    case 30: return QStringLiteral("已成交");
    case 40: return QStringLiteral("已取消");
    default: return {};
    }
}

QString amountLine(const QJsonValue &unitCode, const QJsonValue &amount)
{
    const QString sent = VQMoney::asSent(amount);
    // Both parts are needed: an absent unit code, or an amount that asSent turns into the empty
    // text, gives no line at all.
    if (!present(unitCode) || sent.isEmpty())
        return {};
    return QStringLiteral("支付金额 : ") + labelText(unitCode, 20) + sent;
}

QString dateLine(const QJsonValue &date)
{
    if (!present(date))
        return {};
    return QStringLiteral("支付时间 : ") + labelText(date, 40);
}

QJsonArray entries(const QJsonValue &list)
{
    QJsonArray out;
    if (!list.isArray())
        return out;
    // Elements that are not objects are dropped, so the result can be shorter than the input; the
    // order of the kept ones does not change.
    for (const QJsonValue &v : list.toArray()) {
        if (v.isObject())
            out.append(v);
    }
    return out;
}

} // namespace PaymentTexts
