#pragma once

// Shared by the demo's action modules: the request being handled, the reply, the action table
// and a few formatting helpers. Not part of the service's public face.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

namespace vqdemo {

class Db;

enum class Access {
    Public,
    Member,         // needs a known accessToken, else 501
    OptionalMember, // resolves a token when one is sent; the action decides
};

// One API request being handled.
struct Call {
    Db& db;
    QJsonObject body;
    QString action;
    qint64 memberId = 0;
    QDate today = QDate::currentDate();
    QDateTime now = QDateTime::currentDateTime();

    bool has(const QString& key) const; // present and not null
    QString text(const QString& key) const; // a string, or the text form of a number
    qint64 integer(const QString& key, qint64 fallback = 0) const; // numbers and numeric texts
    double number(const QString& key, double fallback = 0) const; // also amounts with ","
    bool flag(const QString& key) const;
    int page() const;
    int pageSize(int fallback = 20) const;
    QString nowText() const { return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
};

struct Reply {
    int code = 200;
    QJsonValue errorMsg = QJsonValue::Null;
    QJsonValue result = QJsonValue::Null;
};

inline Reply ok(const QJsonValue& result = QJsonValue::Null)
{
    return Reply{200, QJsonValue::Null, result};
}
inline Reply fail(const QString& message, int code = 400)
{
    return Reply{code, message, QJsonValue::Null};
}

using Handler = std::function<Reply(Call&)>;

struct Route {
    Access access = Access::Public;
    Handler handler;
};

class Router final {
public:
    void add(const QString& action, Access access, Handler handler);
    const Route* find(const QString& action) const;

private:
    QHash<QString, Route> m_routes;
};

// One file per server module.
void addMemberAccount(Router& r);
void addMemberLists(Router& r);
void addMemberOrders(Router& r);
void addCommon(Router& r);
void addCharter(Router& r);
void addFerry(Router& r);
void addHourCard(Router& r);
void addFractionalOwnership(Router& r);
void addManage(Router& r);
void addAircraftDeal(Router& r);
void addStore(Router& r);
void addWrty(Router& r);
void addRegions(Router& r); // Regions.cpp

// Accounts (MemberAccount.cpp): a new member starts with a welcome coupon and message.
qint64 createMember(Db& db, const QString& phone, const QString& password, const QString& name,
                    const QString& email, const QDate& today, const QString& now);
// Followed legs (MemberLists.cpp); following a leg twice keeps one entry.
void addCareLeg(Db& db, qint64 memberId, const QString& fromCity, const QString& toCity, const QJsonValue& fromAptId,
                const QJsonValue& toAptId, const QString& now);
// Database tables (DemoSeed.cpp).
void createSchema(Db& db);

// Helpers.
QJsonObject paged(const QJsonArray& all, int page, int pageSize); // {list, totalRecord, totalPage}
QString grouped(double amount); // 1234567 -> "1,234,567"; keeps two decimals when there is a fraction
double amountOf(const QJsonValue& v); // numbers and texts with "," separators
QJsonArray jsonArray(const char* utf8Json);
QJsonObject findById(const QJsonArray& records, qint64 id, const QString& key = QStringLiteral("id"));
bool isMobile(const QString& phone);
bool isEmail(const QString& email);
// The contact an order names: the message for the first thing wrong, else the empty text.
// An empty e-mail is not checked (it is optional, or the order takes none).
QString contactProblem(const QString& name, const QString& phone, const QString& email = {});

} // namespace vqdemo
