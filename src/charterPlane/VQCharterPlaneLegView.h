#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QWidget>

// One leg of a charter request on the confirmation: number, time, cities, airports, passengers,
// and a connector towards the next leg.
class VQCharterPlaneLegView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQCharterPlaneLegView(QWidget *parent = nullptr);
    static constexpr int kHeight = 100;

    QLabel *legNumberLabel = nullptr;
    QLabel *staCityLabel = nullptr;
    QLabel *desCityLabel = nullptr;
    QLabel *staAirportLabel = nullptr;
    QLabel *desAirportLabel = nullptr;
    QLabel *peopleNumLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *pointImageView = nullptr;

    // A CharterLegEntry and its zero-based index.
    void initViewWithDic(const QJsonObject &leg, int index);
};

// One quote row: the aircraft type and its price, or "暂无报价".
class VQCharterPlaneTypePriceView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQCharterPlaneTypePriceView(QWidget *parent = nullptr);
    static constexpr int kHeight = 35;

    QLabel *planeTypeLabel = nullptr;
    QLabel *priceLabel = nullptr;
    QWidget *legPriceView = nullptr;
    QLabel *flagImageView = nullptr;
    QJsonObject dic;

    // From a quote record.
    void initViewWithDataDic(const QJsonObject &quote, bool flag);
    // From an aircraft-type record (no quote).
    void initViewWithDic(const QJsonObject &planeType, bool flag);

private:
    void fill(const QJsonObject &record, bool flag);
};
