#pragma once

#include <QDate>
#include <QJsonObject>
#include <QLabel>
#include <QWidget>

// One coupon: name, value, validity and use condition on a background that tells its state.
class VQCouponListCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQCouponListCell(QWidget *parent = nullptr);

    QLabel *tNameLabel = nullptr;
    QLabel *tPriceLabel = nullptr;
    QLabel *tTimeLabel = nullptr;
    QLabel *tContentLabel = nullptr;
    QLabel *cellBackImage = nullptr; // its "imageName" property names the picture shown

    // Fills the row for the coupon as it stands today (the platform clock's day).
    void initViewWith(const QJsonObject &record);
};
