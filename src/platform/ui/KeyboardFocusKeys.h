#pragma once

class QKeyEvent;
class QObject;
class QWidget;

namespace platform::keyboardfocus {

class KeyboardFrame;

// The keys that move and work the focus: Tab and Shift+Tab through keyboardControls, round
// from the last to the first, a group of choices one stop whose choices the arrows move
// through; Return, Enter or Space taps the focused control; Escape taps the cancel button of
// what is on top (setCancelButton).
class KeyboardKeys
{
public:
    explicit KeyboardKeys(KeyboardFrame &frame)
        : m_frame(frame)
    {
    }

    // True when the key was taken.
    bool keyPressed(QObject *watched, QKeyEvent *e);

private:
    void move(QWidget *window, bool forward);
    void moveInGroup(QWidget *window, QWidget *group, QWidget *from, int key);

    KeyboardFrame &m_frame;
};

} // namespace platform::keyboardfocus
