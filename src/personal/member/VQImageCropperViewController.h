#pragma once

#include "ViewController.h"
#include "WeakDelegate.h"

#include <QImage>
#include <QPushButton>

class VQImageCropperViewController;

// Answers of the square cropper: the picture inside the frame, or a cancel.
class VQImageCropperDelegate
{
public:
    virtual ~VQImageCropperDelegate() = default;
    virtual void imageCropper(VQImageCropperViewController *cropper, const QImage &editedImage)
    {
        Q_UNUSED(cropper)
        Q_UNUSED(editedImage)
    }
    virtual void imageCropperDidCancel(VQImageCropperViewController *cropper) { Q_UNUSED(cropper) }
};

// Lets the member move (drag) and zoom (wheel) a picture under a fixed crop frame, from
// the size that just covers the frame up to the scale limit, and answers with the part of
// the picture inside the frame, in the picture's own pixels.
class VQImageCropperViewController final : public platform::ViewController
{
    Q_OBJECT
public:
    VQImageCropperViewController(const QImage &image, const QRect &cropFrame, double limitScaleRatio,
                                 QWidget *parent = nullptr);

    void setDelegate(VQImageCropperDelegate *delegate) { m_delegate.set(delegate); }

    QImage originalImage() const { return m_image; }
    QRect cropFrame() const { return m_cropFrame; }
    double scale() const { return m_scale; }
    // Where the picture's top-left corner lies on the screen.
    QPointF imageOrigin() const { return m_origin; }

    QPushButton *cancelButton = nullptr;
    QPushButton *confirmButton = nullptr;

    void viewDidLoad() override;
    // Moves the picture by a screen offset and zooms it by a factor around the frame's
    // centre; both stay within the limits.
    void moveBy(const QPointF &delta);
    void zoomBy(double factor);
    QImage croppedImage() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void clampToFrame();
    void finish();
    void cancel();

    QImage m_image;
    QRect m_cropFrame;
    double m_minScale = 1;
    double m_maxScale = 1;
    double m_scale = 1;
    QPointF m_origin;
    QPointF m_lastDrag;
    platform::WeakDelegate<VQImageCropperDelegate> m_delegate;
};
