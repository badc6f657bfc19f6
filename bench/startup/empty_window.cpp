// The baseline: an empty Qt Widgets program that opens a phone-sized window.
#include "FirstFrame.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const qint64 start = bench::monotonicNs();
    const qint64 cpuStart = bench::processCpuNs();
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(375, 667);
    new bench::FirstPaint(&window, [start, cpuStart](qint64 t) {
        bench::report(t, start, cpuStart);
        QCoreApplication::exit(0);
    });
    window.show();
    return QApplication::exec();
}
