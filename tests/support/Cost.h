#pragma once

// What a hostile reply may cost the screen that shows it: the time and the memory the work
// between start and check took. The peak is the process's resident high-water mark, reset at
// start (Linux /proc/self/clear_refs), so it counts what the work allocated at its worst.
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

namespace vqtest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// How much busier than idle the machine is (load per core, at least 1): a second of work on
// an idle machine takes that many seconds on this one. The one-minute load lags behind a
// burst of parallel builds or tests, so the threads runnable right now count as well.
inline double machineLoadFactor()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return 1.0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    const double load = fields.value(0).toDouble();
    const double runnable = fields.value(3).split('/').value(0).toDouble() - 1; // less this reader
    const int cores = qMax(1, QThread::idealThreadCount());
    return qMax(1.0, qMax(load, runnable) / cores);
}

class CostMeter
{
public:
    CostMeter() { start(); }

    void start()
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly))
            refs.write("5"); // resets the high-water mark to what is resident now
        m_baseKb = status("VmRSS:");
        m_clock.start();
    }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    // Growth of the peak over what was resident at start, in MB; -1 where /proc cannot tell.
    qint64 peakGrowthMb() const
    {
        const qint64 peak = status("VmHWM:");
        return peak < 0 || m_baseKb < 0 ? -1 : (peak - m_baseKb) / 1024;
    }

private:
    static qint64 status(const char *field)
    {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine()) {
            if (line.startsWith(field))
                return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }
    QElapsedTimer m_clock;
    qint64 m_baseKb = -1;
};

} // namespace vqtest

// Within the given milliseconds (on an idle machine: the budget grows with the machine's load)
// and under the given megabytes of extra peak memory. With VQ_COST_REPORT set, each check also
// prints what it measured. Sanitized builds run many times slower and allocate shadow memory,
// so there only the time is checked, loosely.
#define VQ_VERIFY_CHEAP_WITHIN(meter, megabytes, milliseconds)                                              \
    do {                                                                                                     \
        const qint64 vqMs = (meter).elapsedMs();                                                             \
        const qint64 vqMb = (meter).peakGrowthMb();                                                          \
        const qint64 vqBudget = qint64((vqtest::kSanitized ? 20000 : (milliseconds)) * vqtest::machineLoadFactor()); \
        if (qEnvironmentVariableIsSet("VQ_COST_REPORT"))                                                     \
            qInfo("cost %s(%s): %lld ms, %lld MB", QTest::currentTestFunction(),                             \
                  QTest::currentDataTag() ? QTest::currentDataTag() : "", vqMs, vqMb);                       \
        QVERIFY2(vqMs < vqBudget, qPrintable(QStringLiteral("took %1 ms").arg(vqMs)));                      \
        if (!vqtest::kSanitized)                                                                             \
            QVERIFY2(vqMb < (megabytes), qPrintable(QStringLiteral("peak grew by %1 MB").arg(vqMb)));      \
    } while (false)

// Within a second.
#define VQ_VERIFY_CHEAP(meter, megabytes) VQ_VERIFY_CHEAP_WITHIN(meter, megabytes, 1000)
