#pragma once

// Orders of every kind in one table: the columns the server decides on (state, flags, number,
// date) and the rest of the record as JSON, as the order screens read it.

#include <QJsonObject>

#include <optional>

namespace vqdemo {

struct Call;
struct Reply;
class Db;

namespace orders {

struct NewOrder {
    int kind = 0;
    int state = 10;
    bool canCancel = true;
    bool canConfirm = false;
    int evaluateFlag = 0;
    QJsonObject record; // kind-specific keys, contactName and contactCellPhone
};

qint64 create(Db& db, qint64 memberId, const NewOrder& order, const QString& now);
std::optional<QJsonObject> find(Db& db, qint64 memberId, qint64 id, int kind);
QJsonObject block(Db& db, qint64 memberId, int kind, int page, int pageSize); // {list, totalRecord, totalPage}
QJsonArray all(Db& db, qint64 memberId, int kind);
void saveRecord(Db& db, qint64 id, const QJsonObject& record);
void setState(Db& db, qint64 id, int state, bool canCancel, bool canConfirm, int evaluateFlag);
int cancelledState(int kind);  // 30 for charter and management, 40 for the others
int concludedState(int kind);  // 20 for charter and management, 30 for the others
qint64 countFor(Db& db, qint64 memberId);

// A purchase enquiry for a catalogue product (hour card, time share, aircraft for sale): the
// order carries the product's fields for the detail header, plus the contact.
Reply placeEnquiry(Call& c, int kind, const QJsonObject& product);

// Payments of experience orders.
double paidTotal(Db& db, qint64 orderId);
int paymentState(double paid, double price); // 1 unpaid, 2 partly paid, 3 paid

} // namespace orders
} // namespace vqdemo
