#pragma once

#include <QLabel>
#include <QWidget>

// One reference quote: the aircraft type on the left, its price on the right.
class VQCharterPlaneLegPriceView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQCharterPlaneLegPriceView(QWidget *parent = nullptr);

    QLabel *legLabel = nullptr;
    QLabel *priceLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
