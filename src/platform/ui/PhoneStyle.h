#pragma once

#include <QProxyStyle>

namespace platform {

// The desktop style with a phone's manners: a tap leaves no trace on a control. Buttons and
// the other controls (platform::isControl) take the focus from Tab alone, everything else but
// a text input takes none (a tap on a control ends the editing of the field being typed into,
// as on the phone, and hands the focus to no control); nothing draws a focus frame, a focus
// highlight or a hover look, so the last tapped control (or the field that has the keyboard)
// looks as it did before. The keyboard's own frame (KeyboardFocus.h) shows only once a key
// moved the focus. Text inputs still take the focus, from a tap and from the keyboard, and
// show their caret.
class PhoneStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

// Puts PhoneStyle over the application's style, the phone's rule that a tap ends the editing
// first (installTapEndsEditing), the readings for assistive technology (installAccessibility)
// and the keyboard's focus (installKeyboardFocus), once: the application's start does it (and
// the test environment, and each bench), before its first window.
void installPhoneStyle();

} // namespace platform
