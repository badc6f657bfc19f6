#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "VQPictureCarousel.h"

// One product of a mall grid: picture (or a carousel of its pictures), name, price and a tag
// for best sellers and new products. A reused cell is filled anew from its next record: what
// that record lacks shows as when the cell was made.
class VQCommodityCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQCommodityCell(QWidget *parent = nullptr);

    QWidget *superBackView = nullptr;
    QLabel *commodityImageView = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *basicPriceLabel = nullptr;
    QLabel *originalPriceLabel = nullptr;
    QLabel *productFeatureLabel = nullptr;

    QJsonObject mdic;
    void initCell();

    // The carousel of a record with two or more pictures, else nullptr.
    VQPictureCarousel *carousel() const { return m_carousel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();
    // Holds this fill's pictures: replaced on each fill, which drops the earlier carousel, its
    // timer and any picture still loading for the earlier record.
    QPointer<QLabel> m_pictures;
    QPointer<VQPictureCarousel> m_carousel;
};
