#pragma once

class QWidget;

namespace platform {

// Posts the keyboard will-show / will-hide notifications when a text input gains or
// loses focus, as the phone does when its keyboard slides in and out.
void installKeyboardNotifications();
constexpr int kKeyboardHeight = 216;

// Takes the keyboard away from any text input inside view (the view's "end editing").
void endEditing(QWidget *view);

} // namespace platform
