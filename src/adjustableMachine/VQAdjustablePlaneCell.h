#pragma once

#include "TableView.h"
#include "VQHourCardDelegate.h"
#include "VQThreePaxPriceLabel.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// One special-price leg as a card of the leg list: route, times, aircraft type, prices,
// seat counts, a picture, and the two buy buttons (seats, whole aircraft).
class VQAdjustablePlaneCell final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 290;

    explicit VQAdjustablePlaneCell(QWidget *parent = nullptr);

    platform::IndexPath indexPath;
    QJsonObject mdic;
    void setDelegate(VQHourCardDelegate *delegate) { m_delegate.set(delegate); }
    VQHourCardDelegate *delegate() const { return m_delegate.get(); }

    QWidget *superBackView = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *starTimeLabel = nullptr;
    QLabel *desTimeLabel = nullptr;
    QLabel *starCityLabel = nullptr;
    QLabel *desCityLabel = nullptr;
    QLabel *StarAirportLabel = nullptr;
    QLabel *desAirportLabel = nullptr;
    QLabel *starContryLabel = nullptr;
    QLabel *desContryLabel = nullptr;
    QLabel *durationLabel = nullptr;
    QLabel *planeTypeLabel = nullptr;
    QLabel *CharterPriceLabel = nullptr;
    QLabel *priceLabel = nullptr;
    VQThreePaxPriceLabel *threePaxPriceLabel = nullptr;
    QLabel *planeSeatLabel = nullptr;
    QLabel *planeTypeImageView = nullptr;
    QPushButton *buyButton = nullptr;
    QPushButton *buyAllButton = nullptr;

    // Fills the card from mdic.
    void initCell();
    void tapBuyButton();
    void tapBuyAllButton();

    // Where the interface puts the description before initCell moves it.
    static QRect descriptionFrame();

private:
    platform::WeakDelegate<VQHourCardDelegate> m_delegate;
};
