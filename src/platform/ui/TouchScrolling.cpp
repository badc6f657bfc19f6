#include "TouchScrolling.h"

#include "Clock.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <array>
#include <cmath>

namespace platform {

namespace {

constexpr int kIndicatorThickness = 3;
constexpr int kIndicatorMargin = 2;
constexpr int kIndicatorMinLength = 24;
constexpr int kSettleMs = 250;
// A page turns once the drag has covered this share of the page.
constexpr double kPageTurnShare = 0.15;
// The finger's speed at a lift is read over this last stretch of the drag.
constexpr int kVelocityWindowMs = 100;
constexpr int kRowSettleMaxMs = 700;

class ScrollIndicator final : public QWidget
{
public:
    explicit ScrollIndicator(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("scrollIndicator"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    // Puts the bar at place. A bar that shows and slides along its length is not repainted
    // whole: its middle is the same all along, so where its old and new middles overlap the
    // pixels already drawn are right as they stand (the scrolled widget under it moves its
    // pixels with it), and only the bar's ends and what it leaves or newly covers are painted
    // again, with what lies under them. Moved as a widget, all of both places would be
    // repainted, and every row under them, on every step of a scroll.
    void moveTo(const QRect &place, Qt::Orientation along)
    {
        const QRect from = geometry();
        const int end = endLength(along);
        if (!isVisible() || !updatesEnabled() || end < 0 || place.size() != from.size()
            || (along == Qt::Vertical ? place.x() != from.x() : place.y() != from.y())) {
            setGeometry(place);
            return;
        }
        if (place == from)
            return;
        const auto middle = [end, along](const QRect &r) {
            return along == Qt::Vertical ? r.adjusted(0, end, 0, -end) : r.adjusted(end, 0, -end, 0);
        };
        const QRegion changed = (QRegion(from) | place) - (QRegion(middle(from)) & middle(place));
        // Qt would mark all of the new place; the parent is told what changed instead. The flag
        // setUpdatesEnabled sets, without its update() of the whole bar on the way back (updates
        // were on, see above, so they are on again after).
        setAttribute(Qt::WA_UpdatesDisabled, true);
        move(place.topLeft());
        setAttribute(Qt::WA_UpdatesDisabled, false);
        parentWidget()->update(changed);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The bar is drawn once for its size into a picture that is only copied while it flashes:
        // filling an antialiased shape in a translucent colour goes through Qt's thread pool,
        // whose wake-ups cost more than the small fill itself, on every step of a scroll.
        if (!faceFits()) {
            const qreal dpr = devicePixelRatioF();
            m_face = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
            m_face.setDevicePixelRatio(dpr);
            m_face.fill(Qt::transparent);
            QPainter face(&m_face);
            face.setRenderHint(QPainter::Antialiasing);
            face.setPen(Qt::NoPen);
            face.setBrush(QColor(0, 0, 0, 90));
            const qreal r = std::min(width(), height()) / 2.0;
            face.drawRoundedRect(rect(), r, r);
            face.end();
            m_ends = {-1, -1};
        }
        QPainter p(this);
        const qreal dpr = m_face.devicePixelRatio();
        if (dpr != std::floor(dpr)) {
            p.drawImage(0, 0, m_face);
            return;
        }
        // Only the parts asked for: a sliding bar asks for its ends (see moveTo).
        for (const QRect &r : event->region())
            p.drawImage(r.topLeft(), m_face, QRect(r.topLeft() * dpr, r.size() * dpr));
    }

private:
    bool faceFits() const
    {
        return !m_face.isNull() && m_face.deviceIndependentSize() == QSizeF(size())
            && m_face.devicePixelRatio() == devicePixelRatioF();
    }

    // How far each end of the bar differs from its middle, in points (the larger of the two;
    // -1 while its picture is not drawn for its size).
    int endLength(Qt::Orientation along)
    {
        if (!faceFits())
            return -1;
        const int i = along == Qt::Vertical ? 0 : 1;
        if (m_ends[i] >= 0)
            return m_ends[i];
        const int lines = along == Qt::Vertical ? m_face.height() : m_face.width();
        const int across = along == Qt::Vertical ? m_face.width() : m_face.height();
        const auto pixel = [&](int line, int a) {
            return along == Qt::Vertical ? m_face.pixel(a, line) : m_face.pixel(line, a);
        };
        const auto sameAsMiddle = [&](int line) {
            for (int a = 0; a < across; ++a) {
                if (pixel(line, a) != pixel(lines / 2, a))
                    return false;
            }
            return true;
        };
        int top = 0, bottom = 0;
        while (top < lines / 2 && !sameAsMiddle(top))
            ++top;
        while (bottom < lines / 2 && !sameAsMiddle(lines - 1 - bottom))
            ++bottom;
        // In points, and a point more where a point is not a whole number of pixels.
        const qreal dpr = m_face.devicePixelRatio();
        m_ends[i] = int(std::ceil(std::max(top, bottom) / dpr)) + (dpr == std::floor(dpr) ? 0 : 1);
        return m_ends[i];
    }

    QImage m_face;
    std::array<int, 2> m_ends{-1, -1}; // endLength along, across
};

// The part of the helper that lives with one scroll area.
class TouchScroller final : public QObject
{
public:
    TouchScroller(QAbstractScrollArea *area, ScrollAxis axis)
        : QObject(area)
        , m_area(area)
        , m_axis(axis)
    {
        setObjectName(QStringLiteral("touchScroller"));
        for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, [this, bar] { flashIndicator(bar); });
        }
    }

    ScrollAxis axis() const { return m_axis; }
    int rowHeight() const { return m_rowHeight; }
    void setRowSnapping(int rowHeight, std::function<void(int)> settling)
    {
        m_rowHeight = std::max(0, rowHeight);
        m_settling = std::move(settling);
    }
    bool isSettling() const { return m_settle && m_settle->isActive(); }
    bool paging() const { return m_axis == ScrollAxis::Paging; }
    QAbstractScrollArea *area() const { return m_area; }
    QWidget *indicator() const { return m_indicator; }

    // The bar lies over what scrolls, inside it where the area scrolls a widget: a widget laid
    // over a scrolled widget makes every step of a scroll repaint all of it, where otherwise
    // the pixels already drawn are moved and only the part coming into view is painted.
    QWidget *indicatorHost() const
    {
        auto *scrollArea = qobject_cast<QScrollArea *>(m_area);
        QWidget *scrolled = scrollArea ? scrollArea->widget() : nullptr;
        return scrolled ? scrolled : m_area;
    }

    void stopSettling()
    {
        // A stopped animation never ends by itself: it goes here, or one would stay with the
        // area for every settle a press or a new settle cut short.
        if (m_settle) {
            m_settle->stop();
            m_settle->deleteLater();
        }
        m_settle = nullptr;
    }

    // Ends a vertical drag of a row-snapping area on a whole row, running on first when the
    // finger left at speed (points per millisecond, along the content).
    void settleRows(qreal velocity)
    {
        QScrollBar *bar = m_area->verticalScrollBar();
        qreal end = bar->value();
        if (std::abs(velocity) >= kFlingSpeed)
            end += velocity * kFlingRunMs;
        const int rows = m_rowHeight > 0 ? qRound(end / m_rowHeight) : 0;
        const int to = std::clamp(rows * std::max(1, m_rowHeight), 0, bar->maximum() - bar->maximum() % std::max(1, m_rowHeight));
        if (m_settling)
            m_settling(to);
        settleTo(to, true);
    }

    void settleTo(int to, bool animated)
    {
        QScrollBar *bar = m_area->verticalScrollBar();
        stopSettling();
        const int from = bar->value();
        if (!animated || from == to) {
            bar->setValue(to);
            return;
        }
        // Farther runs take longer, as a wheel slows down.
        const int duration = std::clamp(kSettleMs / 2 + std::abs(to - from), kSettleMs / 2, kRowSettleMaxMs);
        QPointer<QScrollBar> guard(bar);
        m_settle = animate(this, duration, [guard, from, to](qreal t) {
            // Eased out: quick at first, slow as it comes to rest.
            const qreal eased = 1 - (1 - t) * (1 - t);
            if (guard)
                guard->setValue(from + qRound((to - from) * eased));
        });
    }

    // Ends a horizontal drag of a paging area on a whole page.
    void settle(int startValue, int dx)
    {
        QScrollBar *bar = m_area->horizontalScrollBar();
        const int pageWidth = std::max(1, m_area->viewport()->width());
        const int lastPage = (bar->maximum() + pageWidth / 2) / pageWidth;
        int page = (startValue + pageWidth / 2) / pageWidth;
        if (dx <= -pageWidth * kPageTurnShare)
            ++page;
        else if (dx >= pageWidth * kPageTurnShare)
            --page;
        page = std::clamp(page, 0, lastPage);
        const int from = bar->value();
        const int to = std::min(page * pageWidth, bar->maximum());
        stopSettling();
        if (from == to)
            return;
        QPointer<QScrollBar> guard(bar);
        m_settle = animate(this, kSettleMs, [guard, from, to](qreal t) {
            if (guard)
                guard->setValue(from + qRound((to - from) * t));
        });
    }

private:
    void flashIndicator(QScrollBar *bar)
    {
        // A paging area shows its page, not where it is within its pages.
        const bool vertical = bar->orientation() == Qt::Vertical;
        if (bar->maximum() <= 0 || (!vertical && paging()) || m_rowHeight > 0)
            return; // a wheel shows its rows, not a bar
        QWidget *host = indicatorHost();
        if (!m_indicator || m_indicator->parentWidget() != host) {
            delete m_indicator;
            m_indicator = new ScrollIndicator(host);
        }
        // Where the viewport lies, in the host's coordinates.
        const QRect vp = m_area->viewport()->geometry().translated(-host->mapTo(m_area, QPoint()));
        const int extent = vertical ? vp.height() : vp.width();
        const int total = bar->maximum() + std::max(1, bar->pageStep());
        const int length = std::clamp(extent * std::max(1, bar->pageStep()) / total, kIndicatorMinLength,
                                      std::max(kIndicatorMinLength, extent));
        // In 64 bits: a list of 100,000 rows has a range far past what extent x value fits in an int.
        const int along = int(qint64(extent - length) * std::clamp(bar->value(), 0, bar->maximum()) / bar->maximum());
        if (vertical)
            m_indicator->moveTo(QRect(vp.right() + 1 - kIndicatorMargin - kIndicatorThickness, vp.top() + along,
                                      kIndicatorThickness, length),
                                Qt::Vertical);
        else
            m_indicator->moveTo(QRect(vp.left() + along, vp.bottom() + 1 - kIndicatorMargin - kIndicatorThickness,
                                      length, kIndicatorThickness),
                                Qt::Horizontal);
        m_indicator->show();
        m_indicator->raise();
        // One timer, started again on every step: a new one each step, the old one only
        // stopped, would stay with the area until it goes, one for every step ever scrolled.
        if (!m_hide) {
            m_hide = new Timer(this);
            m_hide->setSingleShot(true);
            connect(m_hide, &Timer::timeout, this, [this] {
                if (m_indicator)
                    m_indicator->hide();
            });
        }
        m_hide->start(kIndicatorLingerMs);
    }

    QAbstractScrollArea *m_area;
    ScrollAxis m_axis;
    QPointer<ScrollIndicator> m_indicator;
    QPointer<Timer> m_hide;
    QPointer<Timer> m_settle;
    int m_rowHeight = 0;
    std::function<void(int)> m_settling;
};

TouchScroller *scrollerOf(const QAbstractScrollArea *area)
{
    return area ? area->findChild<TouchScroller *>(QStringLiteral("touchScroller"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

bool canScroll(const TouchScroller *s)
{
    const QScrollBar *bar = s->axis() == ScrollAxis::Vertical ? s->area()->verticalScrollBar()
                                                               : s->area()->horizontalScrollBar();
    return bar->maximum() > 0;
}

// The touch-scrolling areas whose content holds the widget, nearest first.
QList<TouchScroller *> scrollersFor(QWidget *w)
{
    QList<TouchScroller *> out;
    for (; w; w = w->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
        if (area && area->viewport() == w) {
            if (TouchScroller *s = scrollerOf(area))
                out.append(s);
        }
        if (w->isWindow())
            break;
    }
    return out;
}

// The nearest of them that has somewhere to go: a text sized to its content inside a list lets
// the list move.
TouchScroller *scrollerFor(const QList<TouchScroller *> &chain)
{
    for (TouchScroller *s : chain) {
        if (canScroll(s))
            return s;
    }
    return chain.value(0);
}

// One filter for the whole application sees every press, so a drag that begins on a row or a
// button moves the area under it as well.
class DragFilter final : public QObject
{
public:
    static void ensureInstalled()
    {
        static QPointer<DragFilter> filter;
        if (!filter && qApp) {
            filter = new DragFilter(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            press(watched, static_cast<QMouseEvent *>(event));
            return false;
        case QEvent::MouseMove:
            return move(static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonRelease:
            return release(static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    using QObject::QObject;

    void press(QObject *watched, QMouseEvent *e)
    {
        if (m_cancelling || e->button() != Qt::LeftButton)
            return;
        // The same press handed on to a parent is not a new one.
        if (m_scroller && e->timestamp() == m_pressTime && e->globalPosition() == m_pressGlobal)
            return;
        m_scroller = nullptr;
        m_dragging = Qt::Orientation(0);
        auto *w = qobject_cast<QWidget *>(watched);
        const QList<TouchScroller *> chain = w ? scrollersFor(w) : QList<TouchScroller *>();
        TouchScroller *s = scrollerFor(chain);
        if (!s)
            return;
        s->stopSettling();
        m_scroller = s;
        m_chain.clear();
        for (TouchScroller *each : chain)
            m_chain.append(each);
        m_receiver = w;
        m_pressTime = e->timestamp();
        m_pressGlobal = e->globalPosition();
        m_start = QPoint(s->area()->horizontalScrollBar()->value(), s->area()->verticalScrollBar()->value());
        m_samples.clear();
        sample(e->globalPosition());
    }

    // Where the finger was when, on the platform clock, for the speed at the lift.
    void sample(const QPointF &global)
    {
        const qint64 now = Clock::instance().nowMs();
        m_samples.append({now, global});
        while (m_samples.size() > 2 && m_samples.first().first < now - kVelocityWindowMs)
            m_samples.removeFirst();
    }

    // The finger's vertical speed over the last stretch, in points per millisecond; none when
    // it rested for that long or no time passed.
    qreal verticalVelocity() const
    {
        if (m_samples.size() < 2)
            return 0;
        const auto &last = m_samples.last();
        for (const auto &s : m_samples) {
            if (s.first >= last.first - kVelocityWindowMs && s.first < last.first)
                return (last.second.y() - s.second.y()) / qreal(last.first - s.first);
        }
        return 0;
    }

    bool move(QMouseEvent *e)
    {
        if (m_cancelling || !m_scroller || !(e->buttons() & Qt::LeftButton))
            return false;
        const QPointF d = e->globalPosition() - m_pressGlobal;
        sample(e->globalPosition());
        if (!m_dragging) {
            // A sideways area around a list takes the sideways drags that the list cannot.
            const Qt::Orientation along = std::abs(d.y()) > std::abs(d.x()) ? Qt::Vertical : Qt::Horizontal;
            if (std::max(std::abs(d.x()), std::abs(d.y())) < kDragThreshold)
                return false;
            TouchScroller *taker = nullptr;
            for (const QPointer<TouchScroller> &s : std::as_const(m_chain)) {
                if (s && movesAlong(s, along)) {
                    taker = s;
                    break;
                }
            }
            if (!taker)
                return false;
            if (taker != m_scroller) {
                m_scroller = taker;
                m_start = QPoint(taker->area()->horizontalScrollBar()->value(), taker->area()->verticalScrollBar()->value());
            }
            m_dragging = along;
            cancelPress();
        }
        QAbstractScrollArea *area = m_scroller->area();
        if (m_dragging == Qt::Vertical)
            area->verticalScrollBar()->setValue(m_start.y() - qRound(d.y()));
        else
            area->horizontalScrollBar()->setValue(m_start.x() - qRound(d.x()));
        return true;
    }

    bool release(QMouseEvent *e)
    {
        if (m_cancelling || e->button() != Qt::LeftButton || !m_scroller)
            return false;
        const bool dragged = m_dragging != Qt::Orientation(0);
        if (dragged && m_dragging == Qt::Horizontal && m_scroller->paging())
            m_scroller->settle(m_start.x(), qRound(e->globalPosition().x() - m_pressGlobal.x()));
        if (dragged && m_dragging == Qt::Vertical && m_scroller->rowHeight() > 0) {
            sample(e->globalPosition());
            m_scroller->settleRows(-verticalVelocity()); // the content runs against the finger
        }
        m_scroller = nullptr;
        m_dragging = Qt::Orientation(0);
        return dragged;
    }

    // What was pressed hears a release far away from it: a button does not click, a row is not chosen.
    void cancelPress()
    {
        if (!m_receiver)
            return;
        const QPointF far(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
        QMouseEvent cancel(QEvent::MouseButtonRelease, far, far, far, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        m_cancelling = true;
        QCoreApplication::sendEvent(m_receiver, &cancel);
        m_cancelling = false;
    }

    static bool movesAlong(const TouchScroller *s, Qt::Orientation along)
    {
        const bool vertical = s->axis() == ScrollAxis::Vertical;
        if (along == Qt::Vertical)
            return vertical && s->area()->verticalScrollBar()->maximum() > 0;
        return !vertical && s->area()->horizontalScrollBar()->maximum() > 0;
    }

    QPointer<TouchScroller> m_scroller;
    QList<QPointer<TouchScroller>> m_chain; // every area around the press, nearest first
    QPointer<QWidget> m_receiver;
    quint64 m_pressTime = 0;
    QPointF m_pressGlobal;
    QPoint m_start;
    Qt::Orientation m_dragging = Qt::Orientation(0);
    bool m_cancelling = false;
    QList<std::pair<qint64, QPointF>> m_samples;
};

} // namespace

void applyTouchScrolling(QAbstractScrollArea *area, ScrollAxis axis)
{
    if (!area || scrollerOf(area))
        return;
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new TouchScroller(area, axis);
    DragFilter::ensureInstalled();
}

bool hasTouchScrolling(const QAbstractScrollArea *area)
{
    return scrollerOf(area) != nullptr;
}

ScrollAxis touchScrollAxis(const QAbstractScrollArea *area)
{
    const TouchScroller *s = scrollerOf(area);
    return s ? s->axis() : ScrollAxis::Vertical;
}

void setRowSnapping(QAbstractScrollArea *area, int rowHeight, std::function<void(int value)> settling)
{
    applyTouchScrolling(area, ScrollAxis::Vertical);
    if (TouchScroller *s = scrollerOf(area))
        s->setRowSnapping(rowHeight, std::move(settling));
}

void settleTo(QAbstractScrollArea *area, int value, bool animated)
{
    if (TouchScroller *s = scrollerOf(area))
        s->settleTo(value, animated);
    else if (area)
        area->verticalScrollBar()->setValue(value);
}

bool isSettling(const QAbstractScrollArea *area)
{
    const TouchScroller *s = scrollerOf(area);
    return s && s->isSettling();
}

QWidget *scrollIndicator(const QAbstractScrollArea *area)
{
    const TouchScroller *s = scrollerOf(area);
    return s && s->indicator() && s->indicator()->isVisible() ? s->indicator() : nullptr;
}

} // namespace platform
