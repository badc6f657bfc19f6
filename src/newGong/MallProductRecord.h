#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

// What every mall screen reads of a product record (and of a cart row): the price rule, the
// chosen variant and the stock. Amounts are read by VQMoney as integer cents (qint64), so a
// price such as "12,800.50" adds up exactly; quantities are 64-bit.
namespace MallProductRecord {

// The mall's product type for common/check_integral.
inline constexpr int kIntegralProductType = 8;
// productAttProductType of the transfer line.
inline constexpr int kTavonCategory = 50;

// result.list of a reply; anything but an array (null, missing, a text) is empty, and entries
// that are not records are dropped.
QJsonArray listOf(const QJsonObject &reply);
// totalRecord of result as a number (0 when absent or not a number).
qint64 totalRecordOf(const QJsonObject &reply);

// A key counts as present when it holds a value other than null.
bool isPresent(const QJsonObject &record, const char *key);

// The price line "sign price code" (the price as sent, whether or not VQMoney reads it: the
// line only shows it), only when all three are present as texts or numbers.
std::optional<QString> priceText(const QJsonObject &record);

// An id as the server sends it: a whole number, or its text. A boolean is never an id (true
// would name record 1).
std::optional<qint64> idOf(const QJsonValue &value);

// The quantities of the order forms and the cart, by one rule.
// The largest quantity one order may carry (currentQty), or nothing when the record does not say.
// A stock that is given but is no whole number of at least 0 is 0.
std::optional<qint64> stockOf(const QJsonObject &record);
// A quantity within what may be ordered: between 1 and the stock, and 0 when the stock is 0
// (nothing can be ordered); without a stock, at least 1.
qint64 clampQuantity(qint64 qty, const std::optional<qint64> &stock);
// What a person typed into a quantity field, by its leading ASCII digits (with an optional
// sign; past 64 bits it holds at the largest); nothing when it begins with no digit.
std::optional<qint64> typedQuantity(const QString &text);
// A quantity the server sent: a whole number of at least 0, or its text; nothing for anything
// else (a negative or fractional number, a boolean, other text).
std::optional<qint64> quantityOf(const QJsonValue &qty);

// The variants (productGroupRelList): empty when null or not an array.
QJsonArray variantsOf(const QJsonObject &record);
// The 1-based position of the variant whose productPublishInfoId equals the record's
// own, or 0 when none matches.
int matchingVariant(const QJsonObject &record);
// The publish id of the 1-based variant, or nothing when out of range or without an id.
std::optional<qint64> variantPublishId(const QJsonObject &record, qint64 position);
// The chosen variant (the record's type) when it names an existing entry, else 0.
int chosenVariant(const QJsonObject &record);
// The attribute line of a variant: each attribute preceded by one blank.
QString attributeLine(const QJsonObject &variant);

// One order line: productPublishInfoId of the chosen variant, else the record's own (the
// variant it shows), and qty; nothing when neither names a product, which is never sent.
std::optional<QJsonObject> orderLine(const QJsonObject &record, qint64 qty);
// The tip of an order refused because its record names no product.
QString noProductTip();

// A picture address from an imgList entry (the text, percent-escaped as UTF-8).
QUrl pictureUrl(const QJsonValue &entry);

// The total of cart rows: price times quantity of each row, exact to the cent. A row whose
// basicPrice or qty is null or missing counts 0. Nothing when a row's price is there but
// refused, its quantity is there but no whole number of at least 0, or the sum passes the
// 64-bit range: a total that cannot be shown exactly is not shown at all.
std::optional<qint64> cartTotalCents(const QJsonArray &rows);

} // namespace MallProductRecord
