#pragma once

#include "TableView.h"
#include "VQHourCardDelegate.h"
#include "VQPictureCarousel.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>

// An aircraft for sale in a fixed-height box: its picture or carousel and six facts, with a
// compare button (and a buy button the order detail hides). The product header of an
// aircraft-deal order.
class VQPlaneTradingCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPlaneTradingCell(QWidget *parent = nullptr);

    // (W - 20) x 31/40 for the picture, and 75 for the facts.
    static int heightFor(int screenWidth);

    QJsonObject dataDic;
    platform::IndexPath indexPath;
    void setDelegate(VQHourCardDelegate *d) { m_delegate.set(d); }

    QWidget *superBackView = nullptr;
    QLabel *tImageView = nullptr;
    QLabel *planeTypeLabel = nullptr;
    QLabel *productTimeLabel = nullptr;
    QLabel *registerNumberLabel = nullptr;
    QLabel *xulieNumberLabel = nullptr;
    QLabel *flyTimeLabel = nullptr;
    QLabel *qijiangcishuLabel = nullptr;
    QPushButton *buyButton = nullptr;
    QPushButton *contrastButton = nullptr;
    QLabel *priceChenLabel = nullptr; // carried, never filled

    VQPictureCarousel *carousel() const { return m_carousel; }

    // The aircraft an order record names (productPublishInfoId); none when it names none.
    // The record's own id is the order's.
    static std::optional<qint64> aircraftId(const QJsonObject &order);

    // Fills the card; the compare button shows only for a record that names its aircraft.
    void initCell();
    void tapbuyButton();
    // Adds the aircraft to the stored comparison list under its rules (at most four, each
    // aircraft once).
    void tapContrastButton();

private:
    platform::WeakDelegate<VQHourCardDelegate> m_delegate;
    QPointer<VQPictureCarousel> m_carousel;
};
