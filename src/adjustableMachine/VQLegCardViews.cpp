/*
 * Draws and fills the leg cards. Cards and framed buttons use no style sheets. frame and
 * styleButton hook them to one shared painter filter, which paints a rounded white frame behind a
 * card, or a cached face in place of a button's own drawing. routeFrames gives the nine text
 * frames and the line's frame of a route, and route makes those labels and the dashed line.
 * LegCardHead builds a leg's picture, time, model and route labels, and later fills them from the
 * leg's JSON.
 */
#include "VQLegCardViews.h"

#include "ApplicationCache.h"
#include "EmptyLegRecord.h"
#include "JsonText.h"
#include "VQMemberCardStyle.h"
#include "Window.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace VQLegCardViews {

namespace {
// The line with a small aircraft between the two ends of a route.
class RouteLine final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintRouteLine(p, rect());
    }
};
} // namespace

void paintRouteLine(QPainter &p, const QRectF &rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal y = rect.center().y();
    const qreal mid = rect.center().x();
    QPen pen(cardBorder(), 1, Qt::DashLine);
    p.setPen(pen);
    // The dashes stop 10 points either side of the centre, leaving a 20-point gap where the
    // aircraft is drawn.
    p.drawLine(QPointF(rect.left(), y), QPointF(mid - 10, y));
    p.drawLine(QPointF(mid + 10, y), QPointF(rect.right() + 1, y));
    // A small aircraft seen from above, nose to the right.
    p.translate(mid, y);
    // The aircraft's path is built once, centred on the origin: 17 points from tail (-9) to nose
    // (8) and 14 from wingtip to wingtip. It is drawn after the painter is moved to the line's
    // centre.
    static const QPainterPath plane = [] {
        QPainterPath path;
        path.moveTo(8, 0);
        for (const QPointF &pt : {QPointF(2, -1.5), QPointF(-2, -7), QPointF(-4, -7), QPointF(-2, -1.5), QPointF(-6, -1.5),
                                  QPointF(-8, -4), QPointF(-9, -4), QPointF(-8, 0), QPointF(-9, 4), QPointF(-8, 4),
                                  QPointF(-6, 1.5), QPointF(-2, 1.5), QPointF(-4, 7), QPointF(-2, 7), QPointF(2, 1.5)})
            path.lineTo(pt);
        path.closeSubpath();
        return path;
    }();
    p.setPen(Qt::NoPen);
    p.setBrush(accent());
    p.drawPath(plane);
    p.restore();
}

void paintFrame(QPainter &p, const QRectF &rect, const QColor &border)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, 1));
    p.setBrush(Qt::white);
    // The half-point inset keeps the whole 1-point pen inside the rect, so the frame's edge is not
    // clipped.
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.restore();
}

QFont TextStyle::font(const QFont &base) const
{
    QFont f = base;
    // Only the pixel size and the weight change; the rest of the base font is kept.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QLabel *label(QWidget *parent, const char *objectName, const QRect &geometry, int pixelSize, const QColor &colour,
              bool bold, Qt::Alignment alignment)
{
    return VQMemberCardStyle::label(parent, QString::fromLatin1(objectName), QString(), geometry, pixelSize, colour,
                                    alignment, bold);
}

namespace {
// The framed buttons' faces by title, font, size and state, kept for the application and
// released with it.
struct ButtonFaces
{
    QHash<QString, QPixmap> faces;
};

// A framed button's look for its title, size and state, drawn once and kept: lists show the
// same few faces on every row.
QPixmap buttonFace(const QPushButton *b)
{
    const bool greyedOut = b->property("vqGreyed").toBool();
    const qreal dpr = b->devicePixelRatioF();
    // The key covers text, font, size, greyed and pressed state and pixel ratio. A pressed and an
    // unpressed button, or one title at two sizes, therefore get separate faces.
    const QString key = b->text() + QLatin1Char('|') + b->font().key() + QLatin1Char('|')
                        + QString::number(b->width()) + QLatin1Char('x') + QString::number(b->height())
                        + QLatin1Char('|') + QString::number(int(greyedOut)) + QString::number(int(b->isDown()))
                        + QLatin1Char('|') + QString::number(dpr);
    QHash<QString, QPixmap> &faces = platform::ApplicationCache<ButtonFaces>::get().faces;
    auto it = faces.constFind(key);
    if (it != faces.cend())
        return *it;
    // The pixmap is sized in device pixels and tagged with the ratio. On a 2x screen, an 80x28
    // button gets a 160x56 image drawn back at 80x28.
    QPixmap face(b->size() * dpr);
    face.setDevicePixelRatio(dpr);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = greyedOut ? greyed() : accent();
    p.setPen(QPen(c, 1));
    // The pressed state shows as a tinted fill; the border and title take the grey or accent
    // colour.
    p.setBrush(b->isDown() ? QColor(244, 238, 247) : QColor(Qt::white));
    p.drawRoundedRect(QRectF(b->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    QFont f = b->font();
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(c);
    p.drawText(b->rect(), Qt::AlignCenter, b->text());
    p.end();
    if (faces.size() > 64)
        faces.clear(); // a handful is the rule; never let odd sizes pile up
    faces.insert(key, face);
    return face;
}

// Cards and framed buttons are drawn by one shared painter rather than by style sheets:
// a list of a thousand legs builds and scrolls several times faster without them.
class FramePainter final : public QObject
{
public:
    static FramePainter &instance()
    {
        static FramePainter p;
        return p;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only paint events are handled; every other event goes on untouched.
        if (event->type() != QEvent::Paint)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        QPainter p(w);
        auto *b = qobject_cast<QPushButton *>(w);
        if (!b) {
            // The card's frame is painted with the border that frame stored. Returning false then
            // lets the card paint its own content over it.
            paintFrame(p, w->rect(), w->property("vqBorder").value<QColor>());
            return false;
        }
        p.drawPixmap(0, 0, buttonFace(b));
        return true; // the button draws nothing more
    }
};
} // namespace

void frame(QWidget *card, const QColor &border)
{
    // The border travels as a property, so the shared painter can read each card's own colour.
    card->setProperty("vqBorder", border);
    card->removeEventFilter(&FramePainter::instance());
    card->installEventFilter(&FramePainter::instance());
    card->update();
}

void styleButton(QPushButton *button, bool greyedOut)
{
    // A greyed button is also disabled, and the property picks the grey face.
    button->setEnabled(!greyedOut);
    button->setProperty("vqGreyed", greyedOut);
    button->removeEventFilter(&FramePainter::instance());
    button->installEventFilter(&FramePainter::instance());
    button->update();
}

bool isGreyed(const QPushButton *button)
{
    // Reads the flag that styleButton sets.
    return button->property("vqGreyed").toBool();
}

void fill(QWidget *view, const QColor &colour)
{
    // The background is filled from the palette's Window colour, so the colour shows without a
    // style sheet.
    view->setAutoFillBackground(true);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Window, colour);
    view->setPalette(pal);
}

RouteFrames routeFrames(int x, int top, int width)
{
    // Each side column is half the width less 50. For a width of 335, each side is 117 and the
    // middle, for the duration and the line, is 101.
    const int half = width / 2 - 50;
    const QColor dark(34, 34, 34);
    const QColor grey(136, 136, 136);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // By row: times at top in 22-point bold, cities 28 below, airports 50 below in grey and 20
    // wider, countries 68 below. The duration is centred in the middle at top+4, and the line sits
    // under it at top+24, inset 6 on each side.
    return RouteFrames{{{QRect(x, top, half, 26), 22, dark, true, left},
                        {QRect(x + width - half, top, half, 26), 22, dark, true, right},
                        {QRect(x, top + 28, half, 20), 15, dark, false, left},
                        {QRect(x + width - half, top + 28, half, 20), 15, dark, false, right},
                        {QRect(x, top + 50, half + 20, 17), 12, grey, false, left},
                        {QRect(x + width - half - 20, top + 50, half + 20, 17), 12, grey, false, right},
                        {QRect(x, top + 68, half, 17), 12, grey, false, left},
                        {QRect(x + width - half, top + 68, half, 17), 12, grey, false, right},
                        {QRect(x + half, top + 4, width - 2 * half, 18), 12, grey, false, Qt::AlignCenter}},
                       QRect(x + half + 6, top + 24, width - 2 * half - 12, 18)};
}

Route route(QWidget *parent, int x, int top, int width, const QStringList &names)
{
    // names: startTime, desTime, startCity, desCity, startAirport, desAirport, startCountry, desCountry, duration
    const RouteFrames frames = routeFrames(x, top, width);
    QLabel *made[9];
    for (int i = 0; i < 9; ++i) {
        const TextStyle &t = frames.text[i];
        // Object names come from names in the frames' order. A name missing from the list gives an
        // empty object name.
        made[i] = label(parent, names.value(i).toLatin1().constData(), t.frame, t.pixelSize, t.colour, t.bold,
                        t.alignment);
    }
    auto *line = new RouteLine(parent);
    line->setObjectName(QStringLiteral("routeLine"));
    line->setGeometry(frames.line);
    return Route{made[0], made[1], made[2], made[3], made[4], made[5], made[6], made[7], made[8]};
}

void LegCardHead::buildLegCardHead(QWidget *card, int pictureHeight)
{
    constexpr int kW = platform::Window::kWidth;
    constexpr int kCardWidth = kW - 20;
    // For a window 375 wide, the card is 355 and the route 335, which starts 10 into the card.
    constexpr int kInner = kCardWidth - 20;
    planeTypeImageView = new QLabel(card);
    planeTypeImageView->setObjectName(QStringLiteral("planeTypeImageView"));
    planeTypeImageView->setGeometry(10, 10, kW - 40, pictureHeight);

    // The header row sits 8 below the picture, and the route starts 24 below that row.
    const int top = 10 + pictureHeight + 8;
    const QColor grey(136, 136, 136);
    timeLabel = label(card, "timeLabel", QRect(10, top, 170, 18), 13, grey);
    planeTypeLabel = label(card, "planeTypeLabel", QRect(kCardWidth - 190, top, 180, 18), 13, grey, false,
                           Qt::AlignRight | Qt::AlignVCenter);
    const Route r = route(card, 10, top + 24, kInner,
                          {QStringLiteral("startTimeLabel"), QStringLiteral("desTimeLabel"),
                           QStringLiteral("startCityLabel"), QStringLiteral("desCityLabel"),
                           QStringLiteral("startAirportLabel"), QStringLiteral("desAirportLabel"),
                           QStringLiteral("startContryLabel"), QStringLiteral("desContryLabel"),
                           QStringLiteral("durationLabel")});
    startTimeLabel = r.startTime;
    desTimeLabel = r.desTime;
    startCityLabel = r.startCity;
    desCityLabel = r.desCity;
    startAirportLabel = r.startAirport;
    desAirportLabel = r.desAirport;
    startContryLabel = r.startCountry;
    desContryLabel = r.desCountry;
    durationLabel = r.duration;
}

void LegCardHead::fillLegCardHead(const QJsonObject &leg)
{
    // Each label shows labelText of its key in the leg.
    const auto text = [&leg](const char *k) { return labelText(leg.value(QLatin1String(k))); };
    startCityLabel->setText(text("takeOffCity"));
    desCityLabel->setText(text("destCity"));
    startTimeLabel->setText(text("stdTime"));
    desTimeLabel->setText(text("staTime"));
    timeLabel->setText(text("std"));
    startAirportLabel->setText(text("takeOffApt"));
    desAirportLabel->setText(text("destApt"));
    startContryLabel->setText(text("takeOffCountry"));
    desContryLabel->setText(text("destCountry"));
    durationLabel->setText(text("flightDuration"));
    const QJsonValue model = leg.value(QLatin1String("planeMdl"));
    // The model label stays empty when EmptyLeg::isNull holds for planeMdl; otherwise the model
    // follows "机型：".
    planeTypeLabel->setText(EmptyLeg::isNull(model) ? QString() : QStringLiteral("机型：") + labelText(model));
}

} // namespace VQLegCardViews
