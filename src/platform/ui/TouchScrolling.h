#pragma once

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

// The indicator of an area while it shows, else nullptr (for tests).
QWidget *scrollIndicator(const QAbstractScrollArea *area);

// How far a press has to travel before it becomes a drag, in points.
constexpr int kDragThreshold = 8;
// How long the indicator stays after the content stops.
constexpr int kIndicatorLingerMs = 600;

} // namespace platform
