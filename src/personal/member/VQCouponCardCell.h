#pragma once

#include <QColor>
#include <QJsonObject>
#include <QLabel>
#include <QRect>
#include <QWidget>

// The coupon card of both coupon lists (the member's and the charter chooser): a background
// that tells the coupon's state, the value on the card's coloured stub, and beside it the
// name, the use condition and the validity.
class VQCouponCardCell : public QWidget
{
    Q_OBJECT
public:
    QLabel *tNameLabel = nullptr;
    QLabel *tPriceLabel = nullptr;
    QLabel *tTimeLabel = nullptr;
    QLabel *tContentLabel = nullptr;
    QLabel *cellBackImage = nullptr; // its "imageName" property names the picture shown

    // Fills the row for the coupon as it stands today (the platform clock's day).
    void initViewWith(const QJsonObject &record);

    // Where a list puts the card on its row and how it dims a used or expired coupon; the
    // chooser keeps room for its tick.
    struct Look
    {
        int top = 0;        // the card's top on the row; it spans the width less 10 a side
        QRect price;        // the value, on the stub
        int pricePixelSize = 0;
        int textLeft = 0;   // name, condition and validity
        int textWidth = 0;
        QColor dimmedName;  // a used or expired coupon's name and value
        QColor dimmedPrice;
    };

protected:
    VQCouponCardCell(const Look &look, QWidget *parent);

private:
    QColor m_dimmedName;
    QColor m_dimmedPrice;
};
