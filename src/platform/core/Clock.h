#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>

namespace platform {

class Timer;

// The one source of time for every timer, delay and animation. The application runs on the
// real clock; tests install a ManualClock and advance it, so nothing waits in real time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0; // milliseconds since the epoch
    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }

    static Clock &instance();
    // Takes ownership; nullptr restores the real clock.
    static void setInstance(Clock *clock);

protected:
    friend class Timer;
    virtual void arm(Timer *timer, int ms) = 0;
    virtual void disarm(Timer *timer) = 0;
};

class RealClock final : public Clock
{
public:
    qint64 nowMs() const override;

protected:
    void arm(Timer *timer, int ms) override;
    void disarm(Timer *timer) override;
};

class ManualClock final : public Clock
{
public:
    explicit ManualClock(qint64 startMs = 1'797'000'000'000); // a fixed day in late 2026
    qint64 nowMs() const override { return m_now; }
    void setNow(qint64 ms) { m_now = ms; }
    // Moves time forward, firing every due timer in deadline order.
    void advance(int ms);
    int pendingTimers() const;

protected:
    void arm(Timer *timer, int ms) override;
    void disarm(Timer *timer) override;

private:
    struct Entry
    {
        qint64 deadline;
        quint64 seq;
        QPointer<Timer> timer;
    };
    qint64 m_now;
    quint64 m_seq = 0;
    QList<Entry> m_entries;
};

// A timer on the platform clock; dies with its parent, so a timer owned by a screen
// can never fire after the screen is gone.
class Timer final : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    void setInterval(int ms) { m_interval = ms; }
    int interval() const { return m_interval; }
    void start();
    void start(int ms);
    void stop();
    bool isActive() const { return m_active; }

Q_SIGNALS:
    void timeout();

private:
    friend class RealClock;
    friend class ManualClock;
    void fire();

    int m_interval = 0;
    bool m_singleShot = false;
    bool m_active = false;
    QObject *m_backend = nullptr; // the real clock's QTimer
};

// Calls fn once after ms on the platform clock, unless context is destroyed first.
// The returned timer may be stopped to cancel the call.
Timer *after(int ms, QObject *context, std::function<void()> fn);

} // namespace platform

namespace platform {

// Runs step(progress) from 0 to 1 over durationMs on the platform clock (about 60 steps a
// second), then done(). Stops silently when context is destroyed; the returned timer may be
// stopped to cancel it.
Timer *animate(QObject *context, int durationMs, std::function<void(qreal progress)> step,
               std::function<void()> done = {});

} // namespace platform
