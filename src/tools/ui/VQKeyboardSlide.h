#pragma once

#include "Clock.h"

#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <functional>

// A form in a scroll area that gives way to the on-screen keyboard: while the keyboard shows,
// the area shrinks to the room above it, sliding over the keyboard's 250 ms on the platform
// clock, and grows back when it hides. A child object of the screen; the area sits at the
// screen's top left.
class VQKeyboardSlide final : public QObject
{
    Q_OBJECT
public:
    // shown runs once the area has shrunk, to bring the field being edited into sight; by
    // default the focused widget inside the area, 20 points clear of the keyboard.
    VQKeyboardSlide(QWidget *screen, QScrollArea *area, std::function<void()> shown = {});

private:
    void slideTo(int height, bool showing);

    QWidget *m_screen;
    QPointer<QScrollArea> m_area;
    std::function<void()> m_shown;
    QPointer<platform::Timer> m_slide;
};
