// What every drawing of scripts/art shares: the palette, the canvas, the pen and the shapes
// that several pictures use. Each picture is drawn once, by the one function its table names.
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>

namespace art {

// One palette for everything: the brand purple RGB 120,47,151 on a calm white/grey base.
inline const QColor kBrand(120, 47, 151);
inline const QColor kBrandDark(88, 28, 116);
inline const QColor kBrandLight(160, 100, 188);
inline const QColor kBrandSoft(160, 100, 185); // outlines of the order and enquiry pictures
inline const QColor kBrandPale(205, 190, 215);
inline const QColor kLavender(241, 234, 245); // empty-state discs, coupon stubs
inline const QColor kLavenderLine(176, 134, 199);
inline const QColor kGreyLine(200, 200, 204);
inline const QColor kGreyFill(238, 238, 240);
inline const QColor kRed(234, 67, 53);

inline QImage canvas(int w, int h, const QColor &fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

struct Pen : QPainter
{
    explicit Pen(QImage *image)
        : QPainter(image)
    {
        setRenderHint(QPainter::Antialiasing);
        setRenderHint(QPainter::TextAntialiasing);
        setRenderHint(QPainter::SmoothPixmapTransform);
    }
    void stroke(const QColor &c, qreal width)
    {
        QPen pen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        setPen(pen);
        setBrush(Qt::NoBrush);
    }
    void fill(const QColor &c)
    {
        setPen(Qt::NoPen);
        setBrush(c);
    }
};

inline QFont font(int pixelSize, bool bold = true)
{
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

inline QPainterPath jetPath()
{
    QPainterPath half;
    half.moveTo(0, -50);
    half.cubicTo(3.4, -49, 5.4, -42, 5.6, -32);
    half.lineTo(5.6, 30);
    half.cubicTo(5.6, 40, 3.2, 47, 0, 50);
    half.closeSubpath();
    QPainterPath wing;
    wing.moveTo(4, -8);
    wing.lineTo(47, 14);
    wing.quadTo(49, 16, 47, 20);
    wing.lineTo(4, 11);
    wing.closeSubpath();
    QPainterPath tail;
    tail.moveTo(3, 36);
    tail.lineTo(21, 45);
    tail.quadTo(22.5, 47, 21, 49);
    tail.lineTo(3, 46);
    tail.closeSubpath();
    QPainterPath engine;
    engine.addRoundedRect(QRectF(7.5, 19, 6.5, 15), 3.2, 3.2);
    QPainterPath pylon;
    pylon.addRect(QRectF(5, 24, 3.5, 6));
    half = half.united(wing).united(tail).united(engine).united(pylon);
    return half.united(QTransform::fromScale(-1, 1).map(half)).simplified();
}

// The jet, length units long, its nose turned heading degrees clockwise from straight up.
inline QPainterPath jet(const QPointF &centre, qreal length, qreal heading)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(heading);
    t.scale(length / 100.0, length / 100.0);
    return t.map(jetPath());
}

inline QPainterPath star(const QPointF &c, qreal outer, qreal inner)
{
    QPainterPath p;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

// A person: head and shoulders, as one filled outline.
inline QPainterPath person(const QPointF &head, qreal scale)
{
    QPainterPath p;
    p.addEllipse(head, 5.2 * scale, 5.2 * scale);
    QPainterPath body;
    const qreal top = head.y() + 7.5 * scale;
    body.moveTo(head.x() - 9 * scale, top + 10 * scale);
    body.cubicTo(head.x() - 9 * scale, top - 1 * scale, head.x() + 9 * scale, top - 1 * scale, head.x() + 9 * scale,
                 top + 10 * scale);
    body.closeSubpath();
    return p.united(body);
}

// A small aircraft seen from above, nose up-right, centred on c, scaled by s: the empty-state
// pictures of the order and enquiry screens.
inline QPainterPath sidePlane(QPointF c, double s)
{
    QPainterPath p;
    const double x = c.x(), y = c.y();
    p.moveTo(x - 40 * s, y + 20 * s);
    p.lineTo(x + 35 * s, y - 25 * s);
    p.quadTo(x + 48 * s, y - 30 * s, x + 42 * s, y - 17 * s);
    p.lineTo(x - 32 * s, y + 28 * s);
    p.closeSubpath();
    p.moveTo(x, y - 2 * s);
    p.lineTo(x - 35 * s, y - 25 * s);
    p.lineTo(x - 25 * s, y - 30 * s);
    p.lineTo(x + 18 * s, y - 12 * s);
    p.closeSubpath();
    p.moveTo(x + 2 * s, y + 4 * s);
    p.lineTo(x + 5 * s, y + 40 * s);
    p.lineTo(x + 14 * s, y + 36 * s);
    p.lineTo(x + 18 * s, y - 4 * s);
    p.closeSubpath();
    return p;
}

// A picture of the package: its file name in resources/images and how it is drawn.
struct Picture
{
    const char *name;
    std::function<QImage()> draw;
};

// The tables, one per family of screens (pictures_*.cpp).
QList<Picture> appPictures();
QList<Picture> orderPictures();
QList<Picture> enquiryPictures();
QList<Picture> experiencePictures();
QList<Picture> mallPictures();

// The launch scene (progress 0..1 moves the jet and the clouds) and the application's mark,
// shared by the still pictures and the launch video.
void launchScene(QPainter &p, const QSizeF &size, qreal progress);
void appMark(QPainter &p, const QRectF &r, qreal corner);

} // namespace art
