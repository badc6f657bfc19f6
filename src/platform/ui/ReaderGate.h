#pragma once

class QAccessibleEvent;

namespace platform {

// Whether an event about an object goes on to a reader. A widget whose window was never made
// (a screen built and filled before it is pushed into the window) is out of the reader's reach:
// nothing of its building is told (its names, states, focus and values as they are set, each of
// which a reader would ask about and queue), and the reader meets it whole as it shows. How the
// objects hang together is told all the same. Nor is the phone window told as focused: it
// holds the keyboard only on the way from one control to the next; nor a field's selection
// let go as the focus leaves it. Every event passes this on its way out
// (installAccessibility's update handler); a test's reader hears only what passes.
bool toldToReader(QAccessibleEvent *event);

} // namespace platform
