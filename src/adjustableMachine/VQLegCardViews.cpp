#include "VQLegCardViews.h"

#include "VQMemberCardStyle.h"

#include <QEvent>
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
        p.setRenderHint(QPainter::Antialiasing);
        const qreal y = height() / 2.0;
        QPen pen(cardBorder(), 1, Qt::DashLine);
        p.setPen(pen);
        p.drawLine(QPointF(0, y), QPointF(width() / 2.0 - 10, y));
        p.drawLine(QPointF(width() / 2.0 + 10, y), QPointF(width(), y));
        // A small aircraft seen from above, nose to the right.
        p.translate(width() / 2.0, y);
        QPainterPath plane;
        plane.moveTo(8, 0);
        plane.lineTo(2, -1.5);
        plane.lineTo(-2, -7);
        plane.lineTo(-4, -7);
        plane.lineTo(-2, -1.5);
        plane.lineTo(-6, -1.5);
        plane.lineTo(-8, -4);
        plane.lineTo(-9, -4);
        plane.lineTo(-8, 0);
        plane.lineTo(-9, 4);
        plane.lineTo(-8, 4);
        plane.lineTo(-6, 1.5);
        plane.lineTo(-2, 1.5);
        plane.lineTo(-4, 7);
        plane.lineTo(-2, 7);
        plane.lineTo(2, 1.5);
        plane.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(accent());
        p.drawPath(plane);
    }
};
} // namespace

QLabel *label(QWidget *parent, const char *objectName, const QRect &geometry, int pixelSize, const QColor &colour,
              bool bold, Qt::Alignment alignment)
{
    return VQMemberCardStyle::label(parent, QString::fromLatin1(objectName), QString(), geometry, pixelSize, colour,
                                    alignment, bold);
}

namespace {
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
        if (event->type() != QEvent::Paint)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        QPainter p(w);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            const QColor c = b->property("vqGreyed").toBool() ? greyed() : accent();
            p.setPen(QPen(c, 1));
            p.setBrush(b->isDown() ? QColor(244, 238, 247) : QColor(Qt::white));
            p.drawRoundedRect(r, 5, 5);
            QFont f = b->font();
            f.setPixelSize(14);
            p.setFont(f);
            p.setPen(c);
            p.drawText(w->rect(), Qt::AlignCenter, b->text());
            return true; // the button draws nothing more
        }
        p.setPen(QPen(w->property("vqBorder").value<QColor>(), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 5, 5);
        return false;
    }
};
} // namespace

void frame(QWidget *card, const QColor &border)
{
    card->setProperty("vqBorder", border);
    card->removeEventFilter(&FramePainter::instance());
    card->installEventFilter(&FramePainter::instance());
    card->update();
}

void styleButton(QPushButton *button, bool greyedOut)
{
    button->setEnabled(!greyedOut);
    button->setProperty("vqGreyed", greyedOut);
    button->removeEventFilter(&FramePainter::instance());
    button->installEventFilter(&FramePainter::instance());
    button->update();
}

bool isGreyed(const QPushButton *button)
{
    return button->property("vqGreyed").toBool();
}

void fill(QWidget *view, const QColor &colour)
{
    view->setAutoFillBackground(true);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Window, colour);
    view->setPalette(pal);
}

Route route(QWidget *parent, int x, int top, int width, const QStringList &names)
{
    // names: startTime, desTime, startCity, desCity, startAirport, desAirport, startCountry, desCountry, duration
    const int half = width / 2 - 50;
    const QColor dark(34, 34, 34);
    const QColor grey(136, 136, 136);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const auto name = [&](int i) { return names.value(i).toLatin1(); };
    Route r{};
    r.startTime = label(parent, name(0).constData(), QRect(x, top, half, 26), 22, dark, true);
    r.desTime = label(parent, name(1).constData(), QRect(x + width - half, top, half, 26), 22, dark, true, right);
    r.startCity = label(parent, name(2).constData(), QRect(x, top + 28, half, 20), 15, dark);
    r.desCity = label(parent, name(3).constData(), QRect(x + width - half, top + 28, half, 20), 15, dark, false, right);
    r.startAirport = label(parent, name(4).constData(), QRect(x, top + 50, half + 20, 17), 12, grey);
    r.desAirport = label(parent, name(5).constData(), QRect(x + width - half - 20, top + 50, half + 20, 17), 12, grey,
                         false, right);
    r.startCountry = label(parent, name(6).constData(), QRect(x, top + 68, half, 17), 12, grey);
    r.desCountry = label(parent, name(7).constData(), QRect(x + width - half, top + 68, half, 17), 12, grey, false, right);
    r.duration = label(parent, name(8).constData(), QRect(x + half, top + 4, width - 2 * half, 18), 12, grey, false,
                       Qt::AlignCenter);
    auto *line = new RouteLine(parent);
    line->setObjectName(QStringLiteral("routeLine"));
    line->setGeometry(x + half + 6, top + 24, width - 2 * half - 12, 18);
    for (QLabel *l : {r.startAirport, r.desAirport})
        l->setWordWrap(false);
    return r;
}

} // namespace VQLegCardViews
