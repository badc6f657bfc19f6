#include "DemoImages.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vqdemo {

namespace {

// A plain aircraft silhouette seen from above, scaled to the picture.
QPainterPath aircraft(const QRectF& box)
{
    QPainterPath p;
    const double w = box.width();
    const double h = box.height();
    const auto at = [&](double x, double y) { return QPointF(box.left() + x * w, box.top() + y * h); };
    p.moveTo(at(0.50, 0.02));
    p.cubicTo(at(0.54, 0.06), at(0.54, 0.20), at(0.54, 0.35));
    p.lineTo(at(0.95, 0.58));
    p.lineTo(at(0.95, 0.64));
    p.lineTo(at(0.54, 0.52));
    p.lineTo(at(0.53, 0.82));
    p.lineTo(at(0.68, 0.93));
    p.lineTo(at(0.68, 0.97));
    p.lineTo(at(0.50, 0.92));
    p.lineTo(at(0.32, 0.97));
    p.lineTo(at(0.32, 0.93));
    p.lineTo(at(0.47, 0.82));
    p.lineTo(at(0.46, 0.52));
    p.lineTo(at(0.05, 0.64));
    p.lineTo(at(0.05, 0.58));
    p.lineTo(at(0.46, 0.35));
    p.cubicTo(at(0.46, 0.20), at(0.46, 0.06), at(0.50, 0.02));
    return p;
}

QByteArray render(const DemoImageSpec& spec)
{
    QImage image(spec.width, spec.height, QImage::Format_ARGB32_Premultiplied);
    const QColor base = QColor::fromRgb(spec.rgb);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient gradient(0, 0, spec.width, spec.height);
    gradient.setColorAt(0, base.lighter(135));
    gradient.setColorAt(1, base.darker(150));
    painter.fillRect(image.rect(), gradient);

    const double side = std::min(spec.width, spec.height) * 0.55;
    const QRectF plane(spec.width - side * 1.05, (spec.height - side) / 2.5, side, side);
    painter.save();
    painter.translate(plane.center());
    painter.rotate(35);
    painter.translate(-plane.center());
    painter.fillPath(aircraft(plane), QColor(255, 255, 255, 60));
    painter.restore();

    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"), QStringLiteral("sans-serif")});
    font.setBold(true);
    const int byHeight = spec.height / 6;
    const int byWidth = int(spec.width / std::max<qsizetype>(2, spec.caption.size() + 1));
    font.setPixelSize(std::max(12, std::min(byHeight, byWidth)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect().adjusted(spec.width / 14, 0, -spec.width / 14, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     spec.caption);
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

QHash<QString, QByteArray> renderDemoImages(const QList<DemoImageSpec>& specs)
{
    QHash<QString, QByteArray> out;
    for (const DemoImageSpec& spec : specs)
        out.insert(spec.name, render(spec));
    return out;
}

} // namespace vqdemo
