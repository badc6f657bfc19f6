#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QWidget>

// One payment of an experience order as four lines (date, amount, type, method) under a thin
// line; 92 points high, so entries stacked at that pitch touch. A null field or a code outside
// its table leaves its line empty.
class VQZfxqView final : public QWidget
{
    Q_OBJECT
public:
    // withOther: whether the code 100 reads "其他" (the earliest screen has no such line).
    VQZfxqView(const QRect &frame, const QJsonObject &record, QWidget *parent = nullptr, bool withOther = true);

    static constexpr int kHeight = 92;

    QWidget *lineView = nullptr;
    QLabel *paymentDateLab = nullptr;
    QLabel *paymentAmountLab = nullptr;
    QLabel *paymentTypeLab = nullptr;
    QLabel *paymentMethodLab = nullptr;

    // Writes the four lines of a record into labels of any screen.
    static void fill(const QJsonObject &record, QLabel *date, QLabel *amount, QLabel *type, QLabel *method,
                     bool withOther = true);

private:
    void initViewaddData(const QJsonObject &record, bool withOther);
};
