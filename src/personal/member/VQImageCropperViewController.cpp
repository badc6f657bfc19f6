/*
 * A cropper screen that shows a picture under a fixed frame; the user pans by dragging and zooms
 * with the wheel. Its state is the scale plus the screen position of the picture's top-left
 * corner. moveBy and zoomBy change these, then clampToFrame pulls the picture back so it still
 * covers the frame. croppedImage maps the frame back into picture pixels. The two buttons answer
 * through the delegate, or dismiss the screen when there is none.
 */
#include "VQImageCropperViewController.h"

#include "KeyboardFocus.h"
#include "Palette.h"
#include "Window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

VQImageCropperViewController::VQImageCropperViewController(const QImage &image, const QRect &cropFrame,
                                                           double limitScaleRatio, QWidget *parent)
    : platform::ViewController(parent)
    , m_image(image)
    , m_cropFrame(cropFrame)
{
    setObjectName(QStringLiteral("imageCropper"));
    // With a null image, all three scales stay 1 and the origin stays at 0,0.
    if (!m_image.isNull()) {
        // Start where the picture just covers the frame, centred on it.
        m_minScale = std::max(double(cropFrame.width()) / m_image.width(), double(cropFrame.height()) / m_image.height());
        // Ratios below 1 are raised to 1, so the maximum never falls below the minimum.
        m_maxScale = m_minScale * std::max(1.0, limitScaleRatio);
        m_scale = m_minScale;
        m_origin = QPointF(cropFrame.center().x() + 0.5 - m_image.width() * m_scale / 2,
                           cropFrame.center().y() + 0.5 - m_image.height() * m_scale / 2);
    }
}

void VQImageCropperViewController::viewDidLoad()
{
    platform::fillBackground(this, Qt::black);
    const QString style = QStringLiteral("QPushButton{color:white;background:transparent;border:none;font-size:17px;}");
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    platform::setCancelButton(cancelButton); // Escape leaves as it does
    cancelButton->setGeometry(0, platform::Window::kHeight - 50, 100, 50);
    cancelButton->setStyleSheet(style);
    confirmButton = new QPushButton(QStringLiteral("完成"), this);
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    confirmButton->setGeometry(platform::Window::kWidth - 100, platform::Window::kHeight - 50, 100, 50);
    confirmButton->setStyleSheet(style);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { finish(); });
}

void VQImageCropperViewController::clampToFrame()
{
    // The picture always covers the whole frame.
    const double w = m_image.width() * m_scale;
    const double h = m_image.height() * m_scale;
    const QRectF f(m_cropFrame);
    // The lowest x keeps the picture's right edge at or past the frame's right edge. With frame
    // left 10, width 300 and a 600-wide picture, minX = 10 + 300 - 600 = -290, so x stays within
    // -290 to 10. std::min keeps minX no higher than left, as std::clamp needs lo <= hi.
    const double minX = std::min(f.left() + f.width() - w, f.left());
    const double minY = std::min(f.top() + f.height() - h, f.top());
    m_origin.setX(std::clamp(m_origin.x(), minX, f.left()));
    m_origin.setY(std::clamp(m_origin.y(), minY, f.top()));
}

void VQImageCropperViewController::moveBy(const QPointF &delta)
{
    m_origin += delta;
    clampToFrame();
    update();
}

void VQImageCropperViewController::zoomBy(double factor)
{
    if (m_image.isNull() || factor <= 0)
        return;
    const double next = std::clamp(m_scale * factor, m_minScale, m_maxScale);
    const QPointF c = QRectF(m_cropFrame).center();
    // This keeps the picture point under the frame's centre fixed. With centre 150, origin 0 and a
    // scale going from 1 to 2, the origin becomes 150 - 150 * 2 = -150.
    m_origin = c - (c - m_origin) * (next / m_scale);
    m_scale = next;
    clampToFrame();
    update();
}

QImage VQImageCropperViewController::croppedImage() const
{
    if (m_image.isNull())
        return {};
    const QRectF f(m_cropFrame);
    // This inverts screen = origin + pixel * scale. With origin -150, frame left 0 and scale 2,
    // the source x is 150 / 2 = 75.
    QRect source(int(std::lround((f.left() - m_origin.x()) / m_scale)), int(std::lround((f.top() - m_origin.y()) / m_scale)),
                 int(std::lround(f.width() / m_scale)), int(std::lround(f.height() / m_scale)));
    // Intersecting with the image's rect trims any rounding overshoot past the picture's edges.
    return m_image.copy(source.intersected(m_image.rect()));
}

void VQImageCropperViewController::paintEvent(QPaintEvent *event)
{
    platform::ViewController::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(m_origin, QSizeF(m_image.width() * m_scale, m_image.height() * m_scale)), m_image);
    // Darken everything outside the frame and outline the frame.
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    QPainterPath frame;
    frame.addRect(QRectF(m_cropFrame));
    // Subtracting the frame from the whole widget leaves a ring around it; alpha 150 dims that
    // ring.
    p.fillPath(outside.subtracted(frame), QColor(0, 0, 0, 150));
    p.setPen(QPen(Qt::white, 1));
    // The rect shrinks by one pixel so the outline falls on the frame's own edge pixels.
    p.drawRect(m_cropFrame.adjusted(0, 0, -1, -1));
}

void VQImageCropperViewController::mousePressEvent(QMouseEvent *event)
{
    // A press only records the start point; each move event then pans by the distance since the
    // previous event.
    m_lastDrag = event->position();
}

void VQImageCropperViewController::mouseMoveEvent(QMouseEvent *event)
{
    moveBy(event->position() - m_lastDrag);
    m_lastDrag = event->position();
}

void VQImageCropperViewController::wheelEvent(QWheelEvent *event)
{
    // One 120-unit wheel notch gives 1.0015^120, about 1.197. The same amount backwards gives its
    // inverse, so zooming in and back out returns to the same scale unless a limit clamped it.
    zoomBy(std::pow(1.0015, event->angleDelta().y()));
}

void VQImageCropperViewController::finish()
{
    // When get() returns no delegate, the screen dismisses itself so that it does not stay open.
    if (auto *d = m_delegate.get())
        d->imageCropper(this, croppedImage());
    else
        dismissViewController(true); // nobody is left to take the picture
}

void VQImageCropperViewController::cancel()
{
    if (auto *d = m_delegate.get())
        d->imageCropperDidCancel(this);
    else
        dismissViewController(true);
}
