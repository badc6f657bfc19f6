#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The eight order kinds and what every order screen shows for an order's kind and state: one
// table, read by the order list, every order detail screen and the forms that open them.
namespace OrderKind {

enum : int {
    Charter = 1,
    Ferry = 2,        // special-price leg
    Manage = 3,       // aircraft management
    HourCard = 4,
    AircraftDeal = 5,
    TimeShare = 6,
    Experience = 7,   // mass experience
    Store = 8,        // mall
};

bool isValid(int kind);
// The section name the order list keys its sections by ("包机订单" ... "生活方式订单").
QString sectionName(int kind);
// What the section header shows (the mall's differs from its section name).
QString headerText(int kind);
// The kind's block in the reply of member/query_order_list ("charterOrder" ...).
QString blockKey(int kind);
// The kind of a section name; 0 for none.
int fromSectionName(const QString &sectionName);
// The order of the sections in the order list: 1, 2, 4, 6, 3, 5, 7, 8.
const QList<int> &listOrder();
// consulationType of the enquiry, experience and mall screens (the kind less 4); -1 for the others.
int consultationType(int kind);
// The kind of a consulationType (0 to 4); 0 for none.
int fromConsultationType(int consultationType);
// The title of the kind's detail screen ("包机订单详情" ...).
QString detailTitle(int kind);

} // namespace OrderKind

namespace OrderState {

// What a state of an order of a kind is: its text (empty when the table has none) and
// colour, whether it is the cancelled state and so may be deleted, the list row's
// background, and which detail screen the list opens for it.
struct Case
{
    QString text;
    QColor color;
    bool cancelled = false;
    bool deletable = false;
    QString rowBackground;
    QString detailScreen;
};

Case of(int kind, int state);
// The state's text on the kind's detail screen: as in the list, but the mall's detail reads
// state 20 as "已确认".
QString detailText(int kind, int state);
// The cancelled (and only deletable) state of a kind: 30 for charter and management, 40 else.
int cancelledState(int kind);

QColor green();
QColor orange();
QColor grey();

} // namespace OrderState
