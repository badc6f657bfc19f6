#pragma once

// What a hostile reply may cost the screen that shows it: the memory the work between start
// and check took, and a time that only tells a freeze. The peak is the process's resident
// high-water mark, reset at start (Linux /proc/self/clear_refs), so it counts what the work
// allocated at its worst.
#include "TextShaping.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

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

// A test bounds the work a reply makes (rows built, texts laid out, memory, requests), never
// its speed: the time it allows only catches a freeze, so it holds on a machine many times
// slower than a developer's, idle or loaded, and on a sanitized build. How fast a screen is
// belongs in bench/. A wait (QTRY_..._WITH_TIMEOUT) likewise ends as soon as what it waits
// for shows, so its limit is seconds, never one.
inline constexpr int kFreezeMs = kSanitized ? 60000 : 20000;
// Runs of text a screen may lay out for one reply: a few screens of rows and their labels (a
// rich text cut to its limit, of tags, is some thousands), far below a text per record of a
// long list.
inline constexpr qint64 kTextsShaped = 5000;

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
        m_shapedAtStart = vqtest::textsShaped();
        m_lookedUpAtStart = vqtest::charactersLookedUp();
        m_clock.start();
    }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    // Runs of text laid out since start (TextShaping.h): a screen lays out what it shows, not
    // a text per record.
    qint64 textsShaped() const { return vqtest::textsShaped() - m_shapedAtStart; }
    // Characters looked up in a font since start, shaped or not (TextShaping.h).
    qint64 charactersLookedUp() const { return vqtest::charactersLookedUp() - m_lookedUpAtStart; }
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
    qint64 m_shapedAtStart = 0;
    qint64 m_lookedUpAtStart = 0;
};

} // namespace vqtest

// Under the given megabytes of extra peak memory, under kTextsShaped runs of text laid out,
// and short of a freeze. With VQ_COST_REPORT set, each check also prints what it measured.
// Sanitized builds allocate shadow memory, so there the memory is not checked.
#define VQ_VERIFY_CHEAP(meter, megabytes)                                                                    \
    do {                                                                                                     \
        const qint64 vqMs = (meter).elapsedMs();                                                             \
        const qint64 vqMb = (meter).peakGrowthMb();                                                          \
        if (qEnvironmentVariableIsSet("VQ_COST_REPORT"))                                                     \
            qInfo("cost %s(%s): %lld ms, %lld MB, %lld texts", QTest::currentTestFunction(),                 \
                  QTest::currentDataTag() ? QTest::currentDataTag() : "", vqMs, vqMb, (meter).textsShaped()); \
        QVERIFY2(vqMs < vqtest::kFreezeMs, qPrintable(QStringLiteral("took %1 ms: frozen").arg(vqMs)));      \
        QVERIFY2((meter).textsShaped() < vqtest::kTextsShaped,                                               \
                 qPrintable(QStringLiteral("%1 texts laid out").arg((meter).textsShaped())));               \
        if (!vqtest::kSanitized)                                                                             \
            QVERIFY2(vqMb < (megabytes), qPrintable(QStringLiteral("peak grew by %1 MB").arg(vqMb)));      \
    } while (false)
