#pragma once

namespace platform::keyboardfocus {

// Assistive technology is offered only what is on top of the phone window (and the tips above
// it): an alert, a sheet or a chooser covers the screens behind it for a screen reader as it
// does for the eye. Installs the window's accessible interface that says so; once.
void installWindowReading();

} // namespace platform::keyboardfocus
