#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "VQPictureCarousel.h"

// One product of a mall grid: picture (or a carousel of its pictures), name, price and a tag
// for best sellers and new products. A reused cell is filled anew from its next record: what
// that record lacks shows as when the cell was made. The cell draws its frame, texts, tag and
// placeholder itself, where labels with style sheets each cost a widget and a parse; only a
// record's own pictures get widgets (the picture area, and the tag over it).
class VQCommodityCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQCommodityCell(QWidget *parent = nullptr);

    // The picture area of a record with pictures, else nullptr (the cell draws the placeholder).
    QLabel *commodityImageView = nullptr;

    QJsonObject mdic;
    void initCell();

    // What the cell shows: the name, the price (empty while "价格待定" shows in its place)
    // and the tag ("热销", "新品" or none).
    QString nameText() const { return m_name; }
    QString priceText() const { return m_price; }
    QString featureText() const { return m_feature; }

    // The carousel of a record with two or more pictures, else nullptr.
    VQPictureCarousel *carousel() const { return m_carousel; }

    // The tag as drawn at its place (6, 6) in a cell.
    static void drawFeature(QPainter &p, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawCell(QPainter &p) const;
    void layoutPictures();
    QString m_name;
    QString m_price;
    QString m_feature;
    bool m_pricePending = true;
    QPixmap m_drawn; // the cell as last drawn, shown until the record or the size changes
    int m_paints = 0; // straight paints since the record changed
    // Holds this fill's pictures: replaced on each fill, which drops the earlier carousel, its
    // timer and any picture still loading for the earlier record.
    QPointer<QLabel> m_pictures;
    QPointer<VQPictureCarousel> m_carousel;
    QPointer<QWidget> m_featureOverPictures;
};
