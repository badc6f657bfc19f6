#pragma once

#include <QPointer>

class QFocusFrame;
class QWidget;

namespace platform::keyboardfocus {

// Whether the keyboard is in use (a key moved the focus since the last tap), and the frame
// that shows where it is while it is; a tap puts the keyboard out of use and the frame away.
class KeyboardFrame
{
public:
    bool inUse() const { return m_keys; }
    void setInUse(bool keys) { m_keys = keys; }

    // Draws the frame around the focused control while the keyboard is in use, else hides it.
    void update();

    // Gives w the focus (scrolled into view while the keyboard is in use) and frames it.
    void focusOn(QWidget *w, Qt::FocusReason reason);

    // The frame while it shows, else nullptr.
    QWidget *shown() const;

private:
    bool m_keys = false;
    QPointer<QFocusFrame> m_frame;
};

} // namespace platform::keyboardfocus
