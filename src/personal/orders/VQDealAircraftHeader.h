#pragma once

#include "VQPictureCarousel.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QWidget>

// The aircraft of an aircraft-deal order above its detail: its pictures and six facts. Used
// when the trading screens have registered no aircraft card of their own as the product
// header (VQProductHeaders, consultation type 1).
class VQDealAircraftHeader final : public QWidget
{
    Q_OBJECT
public:
    // The header's height at the screen's width: a picture of (W - 20) x 31/40, and the facts.
    static int heightFor();

    VQDealAircraftHeader(const QJsonObject &record, QWidget *parent = nullptr);

    QLabel *pictureView = nullptr;
    VQPictureCarousel *carousel() const { return m_carousel; }

private:
    QPointer<VQPictureCarousel> m_carousel;
};
