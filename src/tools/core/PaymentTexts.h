#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

// The texts of an experience order's payments and states, shared by the payment entry view
// and every experience order screen. Codes are read by their integer value, as numbers or
// numeric texts; a code outside a table gives the empty text.
namespace PaymentTexts {

QString methodLine(const QJsonValue &code, bool withOther = true); // 50 -> "支付方式：线上支付"
QString typeLine(const QJsonValue &code, bool withOther = true);   // 20 -> "支付类型：定金"
QString stateText(const QJsonValue &paymentState);                 // 3 -> "已支付"
QString orderStateText(const QJsonValue &state);                   // 40 -> "已取消"
// "支付金额 : RMB5000" with the amount as sent (VQMoney::asSent), or the empty text when
// either part is null or missing, or the amount is no text or number.
QString amountLine(const QJsonValue &unitCode, const QJsonValue &amount);
// "支付时间 : ...", or the empty text.
QString dateLine(const QJsonValue &date);
// The payment list of a reply's result: an array of objects; null, missing, non-array and
// empty all give the empty list.
QJsonArray entries(const QJsonValue &list);

} // namespace PaymentTexts
