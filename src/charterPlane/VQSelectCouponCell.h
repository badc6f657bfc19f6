#pragma once

#include "TableView.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class VQSelectCouponCellDelegate
{
public:
    virtual ~VQSelectCouponCellDelegate() = default;
    virtual void didTapCellWith(const platform::IndexPath &indexPath) { Q_UNUSED(indexPath) }
};

// One coupon of the chooser: its name, value, validity and condition on a card, and a tick.
// A tap anywhere on the card toggles the tick (the screen decides which row is ticked).
class VQSelectCouponCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQSelectCouponCell(QWidget *parent = nullptr);

    QLabel *selectImageView = nullptr; // "highlighted" property: ticked
    QLabel *tNameLabel = nullptr;
    QLabel *tPriceLabel = nullptr;
    QLabel *tTimeLabel = nullptr;
    QLabel *tContentLabel = nullptr;
    QLabel *cellBackImage = nullptr;   // "imageName" property names the picture shown
    QPushButton *cellButton = nullptr; // covers the card; sends tapCell

    platform::IndexPath indexPath;
    void setDelegate(VQSelectCouponCellDelegate *delegate) { m_delegate.set(delegate); }

    void setHighlighted(bool ticked);
    bool isHighlighted() const;
    // Fills the row for the coupon as it stands today (the platform clock's day).
    void initViewWith(const QJsonObject &record);
    void tapCell();

private:
    platform::WeakDelegate<VQSelectCouponCellDelegate> m_delegate;
};
