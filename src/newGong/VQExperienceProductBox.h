#pragma once

#include "VQRichText.h"

#include <QJsonObject>
#include <QLabel>
#include <QWidget>

// The experience product in a white framed box ("introduceView"), as the sign-up, the
// confirmation and the order card show it: the name in bold, the unit price in orange and the
// description below them.
class VQExperienceProductBox final : public QWidget
{
    Q_OBJECT
public:
    VQExperienceProductBox(QWidget *parent, int descriptionPx);

    QLabel *nameLab = nullptr;
    QLabel *basicPriceLab = nullptr;
    VQRichTextView *longDescLab = nullptr;

    // Writes name, unit price and description, each only when its keys are there.
    void fill(const QJsonObject &record);
    // Lays the labels out for width and resizes the box to them, with belowDescription points
    // under a description; answers the box's height.
    int relayout(int width, int belowDescription);
};
