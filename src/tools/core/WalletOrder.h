#pragma once

#include <QString>
#include <optional>

// The wallet's order string and its signature, and the amounts paid through it. Pure
// functions of their inputs: no settings, no session, no log of their own.
namespace WalletOrder {

// What goes into the order string. An absent value (nullopt) leaves its pair out.
struct Fields
{
    std::optional<QString> partner;
    std::optional<QString> sellerId;
    std::optional<QString> outTradeNo;
    std::optional<QString> subject;
    std::optional<QString> body;
    std::optional<qint64> totalFeeCents;
    std::optional<QString> notifyUrl;
    std::optional<QString> showUrl;
};

// The pairs key="value" joined by "&", in the wallet's order. Values go in unescaped, so
// callers check them with isPlaceable first.
QString orderString(const Fields &fields);
// False when a value would break out of its quotes or the string (a double quote or a
// control character).
bool isPlaceable(const QString &value);
// True when every present text field is placeable.
bool isPlaceable(const Fields &fields);

// The percent-escaped Base64 of the RSASSA-PKCS1-v1_5 / SHA-1 signature of the UTF-8 text,
// with the key given as Base64 of PKCS#8 DER. Nothing for a key that does not parse, is not
// RSA or fails the key consistency check, or when libcrypto cannot be opened.
std::optional<QString> sign(const QString &text, const QString &pkcs8Base64Key);
// The order string, then &sign="..." and &sign_type="RSA".
QString signedString(const QString &orderString, const QString &escapedSignature);

// Cents as decimal yuan with two places: 499950 -> "4999.50". Amounts are read by VQMoney.
QString yuanText(qint64 cents);

// Orders up to this price are paid in full; dearer ones pay it as a deposit.
inline constexpr qint64 kDepositCents = 500000;
// paymentType codes of the record.
inline constexpr int kFullPayment = 1;
inline constexpr int kDeposit = 20;

struct Due
{
    qint64 cents = 0;
    int paymentType = 0;
};
// What is paid now for an order price: the whole price up to 5000, else a 5000 deposit.
Due dueFor(qint64 priceCents);

} // namespace WalletOrder
