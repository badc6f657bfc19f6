#pragma once

// What every benchmark measures with: the median of its runs and the process's peak memory.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

// The middle run; -1 when there was none.
template<typename List>
typename List::value_type median(List runs)
{
    if (runs.empty())
        return typename List::value_type(-1);
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Peak resident memory (VmHWM) in kB; -1 where /proc cannot tell.
inline qint64 peakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine()) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The line scripts/bench reads from every benchmark: one ratio of the application to its
// baseline, and the bar it should stay under. Tab-separated: RATIO, what, ratio, bar. what
// says what is set against what ("app work / plain Qt work"). A ratio of times is positive: a
// zero, negative or undefined one is a broken measurement, said on stderr and left out.
inline void ratioLine(const char *what, double ratio, double bar)
{
    if (!std::isfinite(ratio) || ratio <= 0) {
        std::fprintf(stderr, "no ratio for \"%s\": the measurement gave %g\n", what, ratio);
        return;
    }
    std::printf("RATIO\t%s\t%.3f\t%.2f\n", what, ratio, bar);
    std::fflush(stdout);
}

// A timed part of a few milliseconds, measured once, is moved by a timer tick or another
// process's turn about as much as by its own work: it is timed over repeats instead, the same
// number on both sides of a ratio. repeatsFor gives how many, from one untimed trial of the
// part, for the repeats to last minMs together; timeRepeats times them, prepare(i) (untimed)
// before each step(i), and gives the milliseconds of all the steps together.
inline int repeatsFor(double trialMs, double minMs = 100)
{
    if (!std::isfinite(trialMs) || trialMs <= 0)
        return 1;
    return std::clamp(int(std::ceil(minMs / trialMs)), 1, 1000);
}

template<typename Prepare, typename Step>
double timeRepeats(int repeats, Prepare &&prepare, Step &&step)
{
    qint64 ns = 0;
    QElapsedTimer t;
    for (int i = 0; i < repeats; ++i) {
        prepare(i);
        t.start();
        step(i);
        ns += t.nsecsElapsed();
    }
    return double(ns) / 1e6;
}

// The median of the ratios of runs taken in turn (app[i] against plain[i]): a change of the
// machine's load between runs moves both sides of a pair alike.
inline double medianRatio(const std::vector<double> &app, const std::vector<double> &plain)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < app.size() && i < plain.size(); ++i)
        ratios.push_back(app[i] / plain[i]);
    return median(ratios);
}

} // namespace bench

// Two sides timed in turn, A B A B: a few uncounted pairs first (fonts, pictures, caches), then
// runs pairs; the median time of each side's runs. A part of a few milliseconds is given many
// runs this way, so that what the machine does meanwhile reaches both sides alike and one
// round's noise barely moves their ratio.
#include <functional>
namespace bench {

struct TurnMedians
{
    double a = -1;
    double b = -1;
    double ratio() const { return b > 0 ? a / b : -1; }
};

inline TurnMedians mediansInTurn(int warmup, int runs, const std::function<double()> &a, const std::function<double()> &b)
{
    std::vector<double> as, bs;
    as.reserve(size_t(std::max(0, runs)));
    bs.reserve(size_t(std::max(0, runs)));
    for (int r = 0; r < warmup + runs; ++r) {
        const double x = a();
        const double y = b();
        if (r >= warmup) {
            as.push_back(x);
            bs.push_back(y);
        }
    }
    return {median(as), median(bs)};
}

} // namespace bench
