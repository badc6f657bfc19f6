#pragma once

#include "PickerView.h"
#include "TestEnv.h"

#include <QListWidget>
#include <QTest>
#include <QWheelEvent>

namespace vqtest {

// Gestures on one column of a picker wheel, as a hand makes them. Time passes on the manual
// clock, and each gesture then lets the clock run until the wheel rests.
constexpr int kWheelRestMs = 1000;

// The mouse wheel turned by notches; a positive count brings later rows up into the band.
inline void turnWheel(TestEnv &env, platform::PickerView *picker, int component, int notches)
{
    QWidget *vp = picker->column(component)->viewport();
    const QPointF at = QRectF(vp->rect()).center();
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(at, vp->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(vp, &wheel);
        env.advance(16);
    }
    env.advance(kWheelRestMs);
}

// A finger put down on the band, moved by dy points in steps over ms and lifted there; a
// negative dy pulls later rows up. Quick and short, it is a fling.
inline void dragWheel(TestEnv &env, platform::PickerView *picker, int component, int dy, int ms, int steps = 6)
{
    QWidget *vp = picker->column(component)->viewport();
    const QPoint from = vp->rect().center();
    const QPoint start = vp->mapToGlobal(from);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
        env.advance(ms / steps);
        QTest::mouseMove(vp, vp->mapFromGlobal(start + QPoint(0, dy * i / steps)));
    }
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, vp->mapFromGlobal(start + QPoint(0, dy)));
    env.advance(kWheelRestMs);
}

// A tap on a row where it shows now (it must be on screen).
inline void tapWheelRow(TestEnv &env, platform::PickerView *picker, int component, int row)
{
    QListWidget *list = picker->column(component);
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    env.advance(kWheelRestMs);
}

// The row whose text shows in the band across the middle of the column, or -1.
inline int rowInBand(platform::PickerView *picker, int component)
{
    QListWidget *list = picker->column(component);
    const int middle = list->viewport()->rect().center().y();
    for (int r = 0; r < list->count(); ++r) {
        const QRect rect = list->visualItemRect(list->item(r));
        if (std::abs(rect.center().y() - middle) <= 1)
            return r;
    }
    return -1;
}

} // namespace vqtest
