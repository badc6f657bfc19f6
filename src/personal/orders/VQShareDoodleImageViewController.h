#pragma once

#include "VQBaseViewController.h"
#include "VQShareDoodleImageView.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QSlider>

// Draws free-hand lines and places stickers on a screenshot, then sends the result as a
// picture to the messaging app's chat or timeline. Lines and stickers undo newest first.
class VQShareDoodleImageViewController final : public VQBaseViewController,
                                               public VQShareDoodleImageViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kFirstStickerTag = 30086;
    static constexpr int kFirstIconTag = 20086;

    explicit VQShareDoodleImageViewController(QWidget *parent = nullptr);

    // Set before the push.
    QImage doodleImage;
    int shareType = 0;

    VQShareDoodleImageView *superDoodleImageView = nullptr;
    QWidget *selectIconView = nullptr;
    QPushButton *ppButton = nullptr;
    QPushButton *earseButton = nullptr;
    QPushButton *pencelButton = nullptr;
    QSlider *rounderSlider = nullptr;
    // {type: 1 line or 2 sticker, viewTag}, oldest first.
    QJsonArray operationHistoryArray;
    int tagIndex = 0;
    bool isPinchAttached() const { return m_pinchAttached; }
    // The background picture names the two mode buttons show now.
    QString ppButtonImage() const { return m_ppImage; }
    QString earseButtonImage() const { return m_earseImage; }

    void viewDidLoad() override;
    void tapPPButton();
    void tapEarseButton();
    void tapSelectIcon(int iconTag);
    void handlePan(QWidget *sticker, const QPoint &translation);
    void handlePinch(qreal scale);
    void tapPencelButton();
    void sliderValueChanged(int value);
    void tapRightButton() override;
    void addLineToView() override;

    // The picture name of a sticker icon's tag, or the empty text.
    static QString stickerImageName(int iconTag);
    // The surface with its lines and stickers, as sent.
    QImage renderedPicture() const;

private:
    void setModeImages(const QString &pp, const QString &earse);
    QWidget *newestSticker() const;
    bool m_pinchAttached = false;
    QString m_ppImage;
    QString m_earseImage;
};
