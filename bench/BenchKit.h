#pragma once

// What every benchmark measures with: the median of its runs and the process's peak memory.
#include <QByteArray>
#include <QFile>
#include <algorithm>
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

} // namespace bench
