#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QString>

// The order lines of the enquiry and management details: plain-text labels stacked one under
// another, each as tall as its text needs at the width (a long e-mail or company name wraps
// instead of running past the card).
namespace VQOrderLines {

QLabel *make(QWidget *parent, const char *objectName);
// The white card with a hairline border that the lines stand on.
QWidget *panel(QWidget *parent, const char *objectName);
// Moves the detail screen's own order number and state labels onto the panel, wrapping at 14 px.
void adopt(QWidget *panel, QLabel *orderNum, QLabel *state);

// The lines every enquiry and management order shows.
struct ContactLines
{
    QLabel *custName;
    QLabel *contactPeople;
    QLabel *contactPhone;
    QLabel *email;
    QLabel *orderDate;
    QLabel *orderNum;
};
// Fills them from the order's record; the order number only where the record has its code.
void fill(const ContactLines &lines, const QJsonObject &record);
// Lays the visible labels out from top at x and width; returns the y under the last one.
int stack(const QList<QLabel *> &labels, int x, int top, int width);
// A field's text: null, missing and containers show as the empty text.
QString text(const QJsonObject &record, const char *key);

} // namespace VQOrderLines
