#pragma once

#include "VQExperienceProductBox.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <map>

class QScrollArea;
class VQZfxqView;

// The part every experience order screen shows, stacked from the top: the product box
// (VQExperienceProductBox), the order's lines, the payment state with the help
// button, and the payment area (a title of headerHeight points, the first payment's lines in
// the screen's own labels, then a VQZfxqView for each later payment). The card lays itself out
// from what is shown; the screen places its buttons below height(). The payment area is as high
// as all its payments, but entry views are built only for the payments near what the scrolling
// page shows, so a reply of 100,000 payments costs what one screen costs.
class VQExperienceOrderCard final : public QWidget
{
    Q_OBJECT
public:
    // descriptionPx: the description's font size; withOther: whether code 100 has a line;
    // headerHeight: the payment area's title above the first payment.
    VQExperienceOrderCard(QWidget *parent, int descriptionPx, bool withOther, int headerHeight);

    VQExperienceProductBox *introduceView = nullptr;
    QWidget *orderBox = nullptr;
    QLabel *channelOrderCodeLab = nullptr;
    QLabel *contactNameLab = nullptr;
    QLabel *contactCellPhoneLab = nullptr;
    QLabel *emailLab = nullptr;
    QLabel *orderDate = nullptr;
    QLabel *qtyLab = nullptr;
    QLabel *orderPriceLab = nullptr;
    QLabel *paidAmountLab = nullptr;
    QLabel *stateLab = nullptr;
    QWidget *stateRow = nullptr;
    QLabel *isCanPaymentLab = nullptr;
    QPushButton *helpButton = nullptr;
    QPushButton *openButton = nullptr; // shown only by screens that fold the payment area
    QWidget *zfmxView = nullptr;
    QLabel *paymentDateLab = nullptr;
    QLabel *paymentAmountLab = nullptr;
    QLabel *paymentTypeLab = nullptr;
    QLabel *paymentMethodLab = nullptr;

    // Writes the order's labels; a label whose keys are null keeps what it shows.
    void assignment(const QJsonObject &record);
    // The first payment in the screen's labels, the later ones as entry views; an empty list
    // writes nothing. Answers the number of payments.
    int setPayments(const QJsonArray &entries);
    // "支付状态：..." for 1, 2, 3; false (nothing written) for other values and null. Paid in
    // full (3) leaves nothing to explain: the help button hides.
    bool setPaymentState(const QJsonValue &paymentState);
    // The payment area's height: the title and one entry per payment.
    int paymentAreaHeight() const;
    int paymentCount() const { return m_payments; }
    // The most payments the area holds: far more than an order has, and the page stays well
    // within what a widget can be high. Later ones are not shown.
    static constexpr int kMaxPayments = 100000;
    // The entry views built now (the payments near the screen), in the order of the payments.
    QList<VQZfxqView *> builtEntries() const;

    void setPaymentAreaShown(bool shown);
    // The open button's tap: folds the payment area away or out, its arrow pointing the way.
    void togglePaymentArea();
    // Stacks the parts and resizes the card; answers its height.
    int relayout();

private:
    // Builds the entry views of the payments near the page's visible part and drops the others.
    void placeEntries();
    QScrollArea *enclosingScrollArea();
    static void dropEntry(VQZfxqView *entry);

    bool m_withOther;
    int m_header;
    int m_payments = 0;
    QJsonArray m_records;
    std::map<int, VQZfxqView *> m_entries; // by payment index (1 and up)
    QPointer<QScrollArea> m_scroll;
};
