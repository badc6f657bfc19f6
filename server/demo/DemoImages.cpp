/*
 * Renders the demo's pictures to PNG bytes keyed by name, with renderDemoImages calling render
 * once per spec. render first looks for icon art among the Qt resources. If none is found, the
 * names logo and launch get their own drawings on a transparent image. Every other name gets a
 * card with a diagonal gradient, a faint rotated aircraft silhouette and the caption in white.
 */
#include "DemoImages.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace vqdemo {

namespace {

// A plain aircraft silhouette seen from above, scaled to the picture.
QPainterPath aircraft(const QRectF& box)
{
    QPainterPath p;
    const double w = box.width();
    const double h = box.height();
    // Coordinates are fractions of the box, so the same outline scales to any rectangle. The path
    // runs from the nose down the right wing and tail to the tail tip, then mirrors the left side
    // back to the nose.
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

QFont captionFont(int pixelSize)
{
    QFont font;
    // Families in order of preference, with CJK fonts first so that Chinese captions render.
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"), QStringLiteral("sans-serif")});
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

// The launch logo: a mark on a clear ground (the launch picture shows through), a brand disc
// with the years and the caption beside it.
void drawLogoMark(QPainter& painter, const DemoImageSpec& spec)
{
    const QColor brand = QColor::fromRgb(spec.rgb);
    const double h = spec.height;
    // The disc depends on the height alone, with 8% margins. The caption column takes whatever
    // width remains to its right.
    const QRectF disc(h * 0.08, h * 0.08, h * 0.84, h * 0.84);
    QRadialGradient fill(disc.center() - QPointF(disc.width() * 0.2, disc.height() * 0.2), disc.width() * 0.8);
    fill.setColorAt(0, brand.lighter(140));
    fill.setColorAt(1, brand.darker(120));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    painter.setPen(QPen(QColor(255, 255, 255, 200), h * 0.03));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc.adjusted(h * 0.07, h * 0.07, -h * 0.07, -h * 0.07));
    painter.setPen(Qt::white);
    painter.setFont(captionFont(int(h * 0.42)));
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("20"));

    const QRectF words(disc.right() + h * 0.12, 0, spec.width - disc.right() - h * 0.12, h);
    painter.setPen(brand);
    // The caption size is the smaller of 36% of the height and the column width per character, so
    // a long caption shrinks to fit. The max with 1 keeps an empty caption from dividing by zero.
    painter.setFont(captionFont(int(std::min(h * 0.36, words.width() / std::max<qsizetype>(1, spec.caption.size())))));
    painter.drawText(words.adjusted(0, 0, 0, -h * 0.22), Qt::AlignLeft | Qt::AlignVCenter, spec.caption);
    QFont small = captionFont(int(h * 0.16));
    small.setBold(false);
    painter.setFont(small);
    painter.setPen(QColor(102, 102, 102));
    painter.drawText(words.adjusted(0, h * 0.42, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("安心飞行"));
}

// The launch picture: a dusk sky with the caption large in its upper part, dark enough behind
// the white letters that they read even as the picture fades.
void drawLaunch(QPainter& painter, const DemoImageSpec& spec)
{
    const QColor base = QColor::fromRgb(spec.rgb);
    QLinearGradient sky(0, 0, 0, spec.height);
    sky.setColorAt(0, base.darker(130));
    sky.setColorAt(0.55, base);
    sky.setColorAt(1, QColor(120, 47, 151));
    painter.fillRect(QRect(0, 0, spec.width, spec.height), sky);
    const double side = spec.width * 0.5;
    const QRectF plane(spec.width * 0.45, spec.height * 0.52, side, side);
    painter.save();
    painter.translate(plane.center());
    painter.rotate(40);
    painter.translate(-plane.center());
    painter.fillPath(aircraft(plane), QColor(255, 255, 255, 70));
    painter.restore();
    const QRectF band(0, spec.height * 0.16, spec.width, spec.height * 0.2);
    // The font is capped at 60% of the band height and at 80% of the width shared among the
    // characters; an empty caption counts as one character.
    const int size = int(std::min(band.height() * 0.6, spec.width * 0.8 / std::max<qsizetype>(1, spec.caption.size())));
    painter.setFont(captionFont(size));
    painter.setPen(QColor(0, 0, 0, 90));
    // A translucent black copy drawn slightly below the white text serves as its shadow.
    painter.drawText(band.translated(0, size * 0.04), Qt::AlignCenter, spec.caption);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, spec.caption);
}

// The home icons: the operator serves the same art the application ships.
QByteArray appIcon(const QString& name)
{
    static const QHash<QString, QString> files{
        {QStringLiteral("icon_charter"), QStringLiteral("planeCharter.png")},
        {QStringLiteral("icon_ferry"), QStringLiteral("tejiahangduan.png")},
        {QStringLiteral("icon_manage"), QStringLiteral("planeHosting.png")},
        {QStringLiteral("icon_hourcard"), QStringLiteral("hourCard.png")},
        {QStringLiteral("icon_trading"), QStringLiteral("planeTrading.png")},
        {QStringLiteral("icon_timeshare"), QStringLiteral("timeShareing.png")},
        {QStringLiteral("icon_experience"), QStringLiteral("wanrentiyan.png")},
        {QStringLiteral("icon_mall"), QStringLiteral("Lumora_icon.png")},
        {QStringLiteral("icon_sailing"), QStringLiteral("icon -sailing.png")}};
    const QString file = files.value(name);
    // A name without an entry, or a resource that cannot be opened, gives empty bytes, and render
    // then draws a picture instead.
    if (file.isEmpty())
        return {};
    QFile f(QStringLiteral(":/demoicons/") + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray render(const DemoImageSpec& spec)
{
    if (QByteArray icon = appIcon(spec.name); !icon.isEmpty())
        return icon;
    QImage image(spec.width, spec.height, QImage::Format_ARGB32_Premultiplied);
    // A fresh QImage holds uninitialised pixels, so these two drawings start from a transparent
    // fill. The generic card needs no fill because its gradient covers the whole image.
    if (spec.name == QLatin1String("logo") || spec.name == QLatin1String("launch")) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (spec.name == QLatin1String("logo"))
            drawLogoMark(painter, spec);
        else
            drawLaunch(painter, spec);
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }
    const QColor base = QColor::fromRgb(spec.rgb);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient gradient(0, 0, spec.width, spec.height);
    gradient.setColorAt(0, base.lighter(135));
    gradient.setColorAt(1, base.darker(150));
    painter.fillRect(image.rect(), gradient);

    const double side = std::min(spec.width, spec.height) * 0.55;
    // The silhouette square is 55% of the shorter side, placed near the right edge and a little
    // above the middle. Example: on 750×400, side 220 gives x = 519 and y = 72.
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
    // Example: a 750×400 card with a six-character caption gives byHeight 66 and byWidth 750/7 =
    // 107, so the font is 66 px; it never goes below 12 px.
    font.setPixelSize(std::max(12, std::min(byHeight, byWidth)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text box is the image minus a fourteenth of the width on each side, with the text
    // left-aligned and vertically centred.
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
