/*
 * Reads typed values out of a request body, keeps the action table, and supplies the shared
 * helpers the action modules use. The Call accessors are lenient: a number may arrive as a JSON
 * number, as a string or, for integers, as a boolean. Each accessor falls back to a default
 * instead of failing, and the actions validate what they get. Router maps each action name to its
 * access level and handler. The helpers page arrays, format and parse amounts with comma
 * separators, find records by id, and check phone numbers, e-mail addresses and order contacts.
 */
#include "DemoRouter.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vqdemo {

bool Call::has(const QString& key) const
{
    const QJsonValue v = body.value(key);
    // A key sent as null counts as absent, the same as a missing key.
    return !v.isUndefined() && !v.isNull();
}

QString Call::text(const QString& key) const
{
    const QJsonValue v = body.value(key);
    // Strings are trimmed, so a text of blanks only comes back empty.
    if (v.isString())
        return v.toString().trimmed();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Whole numbers below 1e15 print without a decimal part, so 42.0 gives "42", while 1.5
        // gives "1.5".
        return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d);
    }
    return {};
}

qint64 Call::integer(const QString& key, qint64 fallback) const
{
    const QJsonValue v = body.value(key);
    if (v.isDouble()) {
        // Ids keep all 64 bits: through a double, 2^32 + 1 stays but 2^63 - 1 does not.
        constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
        // toInteger returns the sentinel when the value is not a whole number that fits in qint64,
        // which sends fractions on to the double path below.
        if (const qint64 exact = v.toInteger(notWhole); exact != notWhole)
            return exact;
        const double d = v.toDouble();
        // Fractions truncate toward zero, so 2.7 gives 2. Infinities and values at or beyond about
        // 9.2e18 in size give the fallback.
        return std::isfinite(d) && std::abs(d) < 9.2e18 ? qint64(d) : fallback;
    }
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    if (v.isString()) {
        bool ok = false;
        // Numeric text is trimmed first. Text that does not parse completely as a whole number,
        // such as "12.5", gives the fallback.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : fallback;
    }
    return fallback;
}

double Call::number(const QString& key, double fallback) const
{
    const QJsonValue v = body.value(key);
    if (v.isDouble() || v.isString()) {
        bool ok = false;
        // Commas are removed before parsing, so "1,234.5" reads as 1234.5. A string that does not
        // parse gives the fallback.
        const double d = v.isDouble() ? v.toDouble() : v.toString().remove(QLatin1Char(',')).trimmed().toDouble(&ok);
        return v.isDouble() || ok ? d : fallback;
    }
    return fallback;
}

bool Call::flag(const QString& key) const
{
    const QJsonValue v = body.value(key);
    if (v.isBool())
        return v.toBool();
    // Anything that is not a boolean goes through integer, so 1, "1" and 2 are true, while 0,
    // "abc" and a missing key are false.
    return integer(key, 0) != 0;
}

int Call::page() const
{
    // A missing or invalid page means page 1, and the value is held within 1 to 100000.
    return int(std::clamp<qint64>(integer(QStringLiteral("page"), 1), 1, 100000));
}

int Call::pageSize(int fallback) const
{
    const qint64 n = integer(QStringLiteral("pageSize"), fallback);
    // Zero, negative or missing sizes use the fallback, and larger sizes are capped at 1000.
    return int(n <= 0 ? fallback : qMin<qint64>(n, 1000));
}

void Router::add(const QString& action, Access access, Handler handler)
{
    // A duplicate action name stops debug builds. With assertions off, the later handler replaces
    // the earlier one.
    Q_ASSERT(!m_routes.contains(action));
    m_routes.insert(action, Route{access, std::move(handler)});
}

const Route* Router::find(const QString& action) const
{
    const auto it = m_routes.constFind(action);
    // The pointer refers into the hash, so it stays valid only while no route is added.
    return it == m_routes.cend() ? nullptr : &it.value();
}

QJsonObject paged(const QJsonArray& all, int page, int pageSize)
{
    const int total = int(all.size());
    // A size below 1 is treated as 1, so the totalPage division never divides by zero.
    const int size = qMax(1, pageSize);
    QJsonArray list;
    // For example, 45 records with page 3 and size 20 start at index 40 and give 5 items, with
    // totalPage 3. Page 0 or below reads from the start, and a page past the end gives an empty
    // list.
    for (qsizetype i = qsizetype(qMax(0, page - 1)) * size; i < total && list.size() < size; ++i)
        list.append(all.at(i));
    return QJsonObject{{QStringLiteral("list"), list},
                       {QStringLiteral("totalRecord"), total},
                       {QStringLiteral("totalPage"), (total + size - 1) / size}};
}

QString grouped(double amount)
{
    const bool negative = amount < 0;
    const double a = std::abs(amount);
    // The small epsilon keeps a value like 2.9999999999 from flooring to 2.
    const qint64 whole = qint64(std::floor(a + 1e-9));
    const int cents = int(std::lround((a - double(whole)) * 100));
    QString digits = QString::number(whole);
    // Commas go in every three digits, counting from the right: 1234567 becomes 1234,567 and then
    // 1,234,567.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    // Cents appear only when nonzero, and always as two digits, so 1234567.5 gives 1,234,567.50.
    if (cents > 0)
        digits += QStringLiteral(".%1").arg(cents, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + digits : digits;
}

double amountOf(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble();
    // Other values are read as text with commas removed. Null, undefined or text that does not
    // parse gives 0.
    return v.toString().remove(QLatin1Char(',')).trimmed().toDouble();
}

QJsonArray jsonArray(const char* utf8Json)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(utf8Json), &err);
    // Malformed JSON stops debug builds. Otherwise, and whenever the text is not an array, the
    // result is an empty array.
    Q_ASSERT_X(err.error == QJsonParseError::NoError, "jsonArray", qPrintable(err.errorString()));
    return doc.array();
}

QJsonObject findById(const QJsonArray& records, qint64 id, const QString& key)
{
    for (const QJsonValue& v : records) {
        const QJsonObject o = v.toObject();
        // A record without the key reads as -1, so it never matches a non-negative id.
        if (qint64(o.value(key).toDouble(-1)) == id)
            return o;
    }
    return {};
}

bool isMobile(const QString& phone)
{
    // Eleven digits, starting with 1, with a second digit from 3 to 9.
    static const QRegularExpression re(QStringLiteral("^1[3-9]\\d{9}$"));
    return re.match(phone).hasMatch();
}

bool isEmail(const QString& email)
{
    static const QRegularExpression re(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    // At most 100 characters, a single @, at least one dot after it, and no whitespace.
    return email.size() <= 100 && re.match(email).hasMatch();
}

QString contactProblem(const QString& name, const QString& phone, const QString& email)
{
    // A name over 16 characters fails with the same message as an empty one.
    if (name.isEmpty() || name.size() > 16)
        return QStringLiteral("请填写联系人");
    if (phone.isEmpty())
        return QStringLiteral("请填写联系电话");
    if (!email.isEmpty() && !isEmail(email))
        return QStringLiteral("请输入正确的邮箱地址");
    return {};
}

} // namespace vqdemo
