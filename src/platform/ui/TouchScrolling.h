#pragma once

#include <functional>

class QAbstractScrollArea;
class QWidget;

namespace platform {

// Makes a scroll area behave like a phone's: no scroll bars (so no arrow buttons), the content
// follows a drag that starts anywhere on it (rows and buttons included; a drag never taps what
// it started on), the wheel still scrolls, and a thin indicator shows only while it moves.
// An area scrolls along one axis, so a drag across it stays with what it started on (a row's
// sideways swipe). Paging areas scroll sideways, a drag turns at most one page (the area's
// width) and the area settles on a whole page. Every scroll area of the application goes
// through this once.
enum class ScrollAxis { Vertical, Horizontal, Paging };
void applyTouchScrolling(QAbstractScrollArea *area, ScrollAxis axis = ScrollAxis::Vertical);

bool hasTouchScrolling(const QAbstractScrollArea *area);
// The axis an area was given (Vertical for an area without touch scrolling).
ScrollAxis touchScrollAxis(const QAbstractScrollArea *area);

// A vertical area whose content comes in rows of one height (a picker wheel) comes to rest on
// a whole row: a drag ends on the nearest row, and a quick one (a fling) runs on with its speed
// first, both over the platform clock. `settling` hears, as the finger lifts, the scroll value
// the area comes to rest at (a multiple of rowHeight within the range). Such an area shows no
// indicator.
void setRowSnapping(QAbstractScrollArea *area, int rowHeight, std::function<void(int value)> settling);

// Moves a touch-scrolling area to a vertical scroll value, over the platform clock when animated
// (a press stops it there, as it stops a fling).
void settleTo(QAbstractScrollArea *area, int value, bool animated);
// Whether an area is still moving on its own (a fling or a settle).
bool isSettling(const QAbstractScrollArea *area);

// The indicator of an area while it shows, else nullptr (for tests).
QWidget *scrollIndicator(const QAbstractScrollArea *area);

// How far a press has to travel before it becomes a drag, in points.
constexpr int kDragThreshold = 8;
// How long the indicator stays after the content stops.
constexpr int kIndicatorLingerMs = 600;
// A drag that ends faster than this (points per millisecond) flings a row-snapping area on.
constexpr double kFlingSpeed = 0.3;
// How far a fling runs on: its speed at the lift times this many milliseconds.
constexpr int kFlingRunMs = 150;

} // namespace platform
