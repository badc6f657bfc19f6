#pragma once

#include "TableView.h"
#include "VQCouponCardCell.h"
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

// One coupon of the chooser: the coupon card with a tick. A tap anywhere on the card toggles
// the tick (the screen decides which row is ticked).
class VQSelectCouponCell final : public VQCouponCardCell
{
    Q_OBJECT
public:
    explicit VQSelectCouponCell(QWidget *parent = nullptr);

    QLabel *selectImageView = nullptr; // "highlighted" property: ticked
    QPushButton *cellButton = nullptr; // covers the card; sends tapCell

    platform::IndexPath indexPath;
    void setDelegate(VQSelectCouponCellDelegate *delegate) { m_delegate.set(delegate); }

    // The card, and the button over it named for what the card shows.
    void initViewWith(const QJsonObject &record);
    void setHighlighted(bool ticked);
    bool isHighlighted() const;
    void tapCell();

private:
    platform::WeakDelegate<VQSelectCouponCellDelegate> m_delegate;
};
