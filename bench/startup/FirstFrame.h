#pragma once

#include "BenchKit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>

// Shared by the benchmark's child programs: monotonic time (comparable across processes of
// one boot), peak memory, and a hook on a widget's first completed paint.
namespace bench {

inline qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Processor time of the whole process (all its threads) since it started: less moved by the
// machine's load than wall time.
inline qint64 processCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

using bench::peakRssKb;

// Calls done(time) once the first paint of target has been flushed: the Paint event opens
// the repaint pass, and the 0-ms deferral runs after the pass has reached the screen.
class FirstPaint final : public QObject
{
public:
    FirstPaint(QWidget *target, std::function<void(qint64)> done)
        : QObject(target)
        , m_done(std::move(done))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { m_done(monotonicNs()); });
        }
        return false;
    }

private:
    std::function<void(qint64)> m_done;
    bool m_seen = false;
};

// One result line the driver reads: FRAME <ns> START <ns> HWM <kB> CPU <ns> CPUSTART <ns>, the
// processor time at the frame and at main().
inline void report(qint64 frameNs, qint64 startNs = 0, qint64 cpuStartNs = 0)
{
    std::printf("FRAME %lld START %lld HWM %lld CPU %lld CPUSTART %lld\n", static_cast<long long>(frameNs),
                static_cast<long long>(startNs), static_cast<long long>(peakRssKb()),
                static_cast<long long>(processCpuNs()), static_cast<long long>(cpuStartNs));
    std::fflush(stdout);
}

} // namespace bench
