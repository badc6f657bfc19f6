#pragma once

#include "TableView.h"
#include "VQHourCardDelegate.h"
#include "VQProductDescriptionView.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// One hour card: its name, the flight hours it holds, its price and its long description,
// with a buy button. Also the product header of the hour-card enquiry and order detail, which
// hide the button.
class VQHoueCardCell final : public QWidget
{
    Q_OBJECT
public:
    // Where the description starts inside the card.
    static constexpr int kDescriptionTop = 66;

    explicit VQHoueCardCell(QWidget *parent = nullptr);

    platform::IndexPath indexPath;
    void setDelegate(VQHourCardDelegate *delegate) { m_delegate.set(delegate); }
    VQHourCardDelegate *delegate() const { return m_delegate.get(); }
    void setDataDic(const QJsonObject &record) { dataDic = record; }
    QJsonObject dataDic;

    QWidget *superBackgroundView = nullptr;
    QLabel *sTitleLabel = nullptr;
    QLabel *timeDurationLabel = nullptr;
    QLabel *priceLabel = nullptr;
    QPushButton *buyButton = nullptr;
    VQProductDescriptionView *indicateLabel = nullptr;

    // Fills the card from dataDic and fits the card to the description.
    void initCell();
    void tapBuyButton();

private:
    platform::WeakDelegate<VQHourCardDelegate> m_delegate;
};
