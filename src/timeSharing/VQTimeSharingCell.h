#pragma once

#include "TableView.h"
#include "VQProductDescriptionView.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Hears the buy button of a time-sharing card.
class VQTimeSharingCellDelegate
{
public:
    virtual ~VQTimeSharingCellDelegate() = default;
    virtual void TimeSharingDidTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath) { Q_UNUSED(indexPath) }
};

// One time-sharing product: its name, yearly fee and long description, with a wide buy button
// under the description. Also the product header of the time-sharing enquiry and order
// detail, which hide the button before initCell (the card is shorter without it).
class VQTimeSharingCell final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDescriptionTop = 55;

    explicit VQTimeSharingCell(QWidget *parent = nullptr);

    platform::IndexPath indexPath;
    void setDelegate(VQTimeSharingCellDelegate *delegate) { m_delegate.set(delegate); }
    VQTimeSharingCellDelegate *delegate() const { return m_delegate.get(); }
    void setDataDic(const QJsonObject &record) { dataDic = record; }
    QJsonObject dataDic;

    QWidget *superBackgroundView = nullptr;
    QLabel *tNameLabel = nullptr;
    QLabel *priceLabel = nullptr;
    VQProductDescriptionView *longDescLabel = nullptr;
    QPushButton *buyButton = nullptr;

    // Fills the card from dataDic; the card's height depends on whether buyButton is hidden.
    void initCell();
    void tapBuyButton();

private:
    platform::WeakDelegate<VQTimeSharingCellDelegate> m_delegate;
};
