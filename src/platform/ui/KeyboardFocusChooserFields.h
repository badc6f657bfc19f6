#pragma once

class QEvent;
class QObject;

namespace platform::keyboardfocus {

// A field that opens a chooser (a text input that is a control): it takes no typing, from
// keys or an input method.
bool isChooserField(const QObject *o);

// True when event, sent to watched, would type into a chooser field: a key other than those
// that move or work the focus (Tab, Return, Space, Escape), or an input method's text; an
// input method asking whether it may work there hears no.
bool refusesTyping(QObject *watched, QEvent *event);

} // namespace platform::keyboardfocus
