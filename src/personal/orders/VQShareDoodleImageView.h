#pragma once

#include "WeakDelegate.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPainterPath>
#include <QWidget>

// Told after each finished line.
class VQShareDoodleImageViewDelegate
{
public:
    virtual ~VQShareDoodleImageViewDelegate() = default;
    virtual void addLineToView() {}
};

// A sticker on the drawing surface: a picture that the member moves by dragging while it
// takes touches, and that the screen scales about its centre.
class VQDoodleSticker final : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kPlacedSide = 128;
    explicit VQDoodleSticker(const QPixmap &picture, QWidget *parent = nullptr);

    // Whether it takes touches (moves); a fixed sticker lets touches through to the surface.
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return m_interactive; }
    qreal scale() const { return m_scale; }
    // Multiplies the scale, keeping the centre.
    void scaleBy(qreal factor);

Q_SIGNALS:
    // A drag step: the translation since the last step, in the parent's coordinates.
    void panned(const QPoint &translation);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_interactive = true;
    qreal m_scale = 1.0;
    QPoint m_last;
};

// The drawing surface: the picture, the member's lines over it, and stickers on top.
class VQShareDoodleImageView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQShareDoodleImageView(QWidget *parent = nullptr);

    struct Line
    {
        QColor color;
        QPainterPath path;
        qreal width;
    };

    QImage image; // what the surface's image view holds
    QList<Line> paths;
    qreal lineWidth = 3;
    QColor pathColor = QColor(170, 170, 170);
    bool isPencel = false;
    void setDelegate(VQShareDoodleImageViewDelegate *delegate) { m_delegate.set(delegate); }

    // Removes the last line and repaints.
    void backView();

Q_SIGNALS:
    // A wheel step or a trackpad pinch over the surface, as a pinch scale factor.
    void pinched(qreal scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    platform::WeakDelegate<VQShareDoodleImageViewDelegate> m_delegate;
    bool m_drawing = false;
};
