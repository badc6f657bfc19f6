/*
 * Implements the process clock and the timers built on it. Clock::instance() lazily makes a
 * RealClock unless a test has installed another clock. Every Timer goes through the current
 * instance on each start, stop and fire. RealClock backs each Timer with one single-shot QTimer.
 * ManualClock keeps a list of deadlines, and advance fires them in order. after() and animate()
 * are Timers that delete themselves once finished.
 */
#include "Clock.h"

#include <QTimer>
#include <algorithm>
#include <memory>

namespace platform {

namespace {
std::unique_ptr<Clock> &clockSlot()
{
    static std::unique_ptr<Clock> slot;
    return slot;
}
} // namespace

Clock &Clock::instance()
{
    auto &slot = clockSlot();
    // With nothing installed, or after setInstance(nullptr) emptied the slot, the next call makes
    // a fresh RealClock.
    if (!slot)
        slot = std::make_unique<RealClock>();
    return *slot;
}

void Clock::setInstance(Clock *clock)
{
    // Deletes whichever clock was installed before.
    clockSlot().reset(clock);
}

qint64 RealClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void RealClock::arm(Timer *timer, int ms)
{
    // Made once per Timer on its first arm and reused after that; as the timer's child it is
    // destroyed with the timer.
    auto *qt = qobject_cast<QTimer *>(timer->m_backend);
    if (!qt) {
        qt = new QTimer(timer);
        qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt, &QTimer::timeout, timer, [timer] { timer->fire(); });
        timer->m_backend = qt;
    }
    // Always single-shot: a repeating Timer is re-armed by Timer::fire itself.
    qt->setSingleShot(true);
    qt->start(ms);
}

void RealClock::disarm(Timer *timer)
{
    if (auto *qt = qobject_cast<QTimer *>(timer->m_backend))
        qt->stop();
}

ManualClock::ManualClock(qint64 startMs)
    : m_now(startMs)
{
}

void ManualClock::arm(Timer *timer, int ms)
{
    // Re-arming replaces the earlier entry, so a timer never has more than one pending deadline.
    disarm(timer);
    // A negative ms counts as 0. seq breaks ties, so two timers armed for the same deadline fire
    // in the order they were armed.
    m_entries.append({m_now + std::max(0, ms), m_seq++, timer});
}

void ManualClock::disarm(Timer *timer)
{
    m_entries.removeIf([timer](const Entry &e) { return e.timer == timer || e.timer.isNull(); });
}

int ManualClock::pendingTimers() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return !e.timer.isNull(); }));
}

void ManualClock::advance(int ms)
{
    // The target is fixed up front. A repeating 16 ms timer under advance(50) therefore fires at
    // 16, 32 and 48, because each re-arm falls before the target, and then m_now becomes 50.
    const qint64 target = m_now + std::max(0, ms);
    for (;;) {
        m_entries.removeIf([](const Entry &e) { return e.timer.isNull(); });
        auto due = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
            return a.deadline != b.deadline ? a.deadline < b.deadline : a.seq < b.seq;
        });
        if (due == m_entries.end() || due->deadline > target)
            break;
        // max keeps time from going backwards when setNow has moved past a deadline that is still
        // pending.
        m_now = std::max(m_now, due->deadline);
        // The pointer is copied before the erase, because fire may arm or disarm timers and change
        // m_entries.
        QPointer<Timer> timer = due->timer;
        m_entries.erase(due);
        if (timer)
            timer->fire();
    }
    m_now = target;
}

Timer::Timer(QObject *parent)
    : QObject(parent)
{
}

Timer::~Timer()
{
    if (m_active)
        Clock::instance().disarm(this);
}

void Timer::start()
{
    m_active = true;
    // Starting an active timer restarts its countdown from now.
    Clock::instance().arm(this, m_interval);
}

void Timer::start(int ms)
{
    m_interval = ms;
    start();
}

void Timer::stop()
{
    if (!m_active)
        return;
    m_active = false;
    Clock::instance().disarm(this);
}

void Timer::fire()
{
    if (!m_active)
        return;
    // A repeating timer is re-armed before it emits, so a handler that calls stop() cancels the
    // next tick.
    if (m_singleShot)
        m_active = false;
    else
        Clock::instance().arm(this, m_interval);
    Q_EMIT timeout();
}

Timer *after(int ms, QObject *context, std::function<void()> fn)
{
    auto *t = new Timer(context);
    t->setSingleShot(true);
    // Connected with context, so destroying context breaks the connection and, as t's parent,
    // deletes t too.
    QObject::connect(t, &Timer::timeout, context, [t, fn = std::move(fn)] {
        QPointer<Timer> guard(t);
        fn();
        if (guard) // fn may have destroyed the context and with it the timer
            guard->deleteLater();
    });
    t->start(ms);
    return t;
}

} // namespace platform

namespace platform {

Timer *animate(QObject *context, int durationMs, std::function<void(qreal)> step, std::function<void()> done)
{
    auto *t = new Timer(context);
    const qint64 start = Clock::instance().nowMs();
    // Clamped to at least 1 so the division below never divides by zero.
    const int duration = std::max(1, durationMs);
    t->setInterval(16);
    auto stepFn = std::make_shared<std::function<void(qreal)>>(std::move(step));
    QObject::connect(t, &Timer::timeout, context, [t, start, duration, stepFn, done = std::move(done)] {
        // Progress comes from elapsed clock time, not from counting ticks: with duration 100, an
        // elapsed 48 gives 0.48 and an elapsed 120 is capped at 1.
        const qreal progress = std::min<qreal>(1.0, qreal(Clock::instance().nowMs() - start) / duration);
        QPointer<Timer> guard(t);
        (*stepFn)(progress);
        // When step destroyed the context, and the timer with it, done is not called.
        if (progress < 1.0 || !guard)
            return;
        guard->stop();
        guard->deleteLater();
        if (done)
            done();
    });
    // step(0) runs at once, before the first tick 16 ms later.
    t->start();
    (*stepFn)(0.0);
    return t;
}

} // namespace platform
