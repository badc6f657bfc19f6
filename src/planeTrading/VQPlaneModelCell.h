#pragma once

#include "VQPictureCarousel.h"
#include "VQRichText.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QWidget>

// One aircraft model for sale: its pictures (a carousel for two or more) with the name below
// them, and its description, laid out in a bordered box. Reusable: each fill replaces what
// the last one showed.
class VQPlaneModelCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPlaneModelCell(QWidget *parent = nullptr);

    // The picture's height, (W - 40) x 2/5, and the row's for a record.
    static int pictureHeight();
    static int rowHeight(const QJsonObject &record);

    QJsonObject mdic;
    QWidget *introduceView = nullptr;
    QWidget *modelView = nullptr;
    QLabel *modelNameLab = nullptr;
    VQRichTextView *modelDescLab = nullptr;
    QLabel *modelImageView = nullptr; // replaced at each fill

    VQPictureCarousel *carousel() const { return m_carousel; }
    void initCell();

private:
    QPointer<VQPictureCarousel> m_carousel;
};
