#pragma once

#include "VQBaseViewController.h"

#include <QJsonObject>
#include <QLabel>

// One special-price leg as a picture card of seven lines, sent whole as a picture to the
// messaging app's chat or timeline.
class VQShareImageViewController final : public VQBaseViewController
{
    Q_OBJECT
public:
    explicit VQShareImageViewController(QWidget *parent = nullptr);

    // Set before the push.
    QJsonObject dataDictionary;
    int shareType = 0;

    QLabel *timeLabel = nullptr;
    QLabel *modelPlaneLabel = nullptr;
    QLabel *voyageLabel = nullptr;
    QLabel *totalSeatCountLabel = nullptr;
    QLabel *charterPriceLabel = nullptr;
    QLabel *threeClusterDescLabel = nullptr;
    QLabel *minPaxPriceLabel = nullptr;

    void viewDidLoad() override;
    void tapRightButton() override;

    // The seven lines of a leg, in the card's order; a line whose first value is null is empty.
    static QStringList cardLines(const QJsonObject &leg);
    // The lines' font size for a screen width: 12 on a 320-point-wide screen.
    static qreal fontSizeForWidth(int screenWidth) { return 12.0 * screenWidth / 320; }

    // The whole screen as sent.
    QImage renderedPicture();

private:
    QWidget *m_card = nullptr;
};
