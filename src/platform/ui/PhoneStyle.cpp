#include "PhoneStyle.h"

#include "Accessible.h"
#include "Keyboard.h"
#include "KeyboardFocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>

namespace platform {

namespace {

// Text inputs keep the focus policy they were given (a field that opens a picker has none).
// Read-only text (a page with a link) is no input: a tap on its link would leave a focus frame.
bool keepsFocusPolicy(const QWidget *w)
{
    if (auto *te = qobject_cast<const QTextEdit *>(w))
        return !te->isReadOnly();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w);
}

// What only a desktop shows: where the keyboard focus is (and that it moved by keys), and
// where the pointer rests.
constexpr QStyle::State kDesktopStates = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange
                                       | QStyle::State_MouseOver;

// Hides those states from the base style for one drawing call. The option is the one the
// caller made for this call; it gets its state back afterwards.
class PhoneStates
{
public:
    explicit PhoneStates(const QStyleOption *option)
        : m_option(const_cast<QStyleOption *>(option))
        , m_saved(option ? option->state : QStyle::State())
    {
        if (m_option)
            m_option->state &= ~kDesktopStates;
    }
    ~PhoneStates()
    {
        if (m_option)
            m_option->state = m_saved;
    }
    PhoneStates(const PhoneStates &) = delete;
    PhoneStates &operator=(const PhoneStates &) = delete;

private:
    QStyleOption *m_option;
    QStyle::State m_saved;
};

} // namespace

void PhoneStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (!widget || keepsFocusPolicy(widget))
        return;
    // A control is reached by Tab alone: a tap gives it no focus.
    const Qt::FocusPolicy policy = isControl(widget)        ? Qt::TabFocus
                                   : worksOwnKeys(widget) ? ownKeysFocusPolicy(widget)
                                                          : Qt::NoFocus;
    if (widget->focusPolicy() != policy)
        widget->setFocusPolicy(policy);
}

void PhoneStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element == PE_FrameFocusRect)
        return;
    PhoneStates plain(option);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void PhoneStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    PhoneStates plain(option);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void PhoneStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    PhoneStates plain(option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void installPhoneStyle()
{
    installTapEndsEditing();
    installAccessibility();
    installKeyboardFocus();
    if (!qApp || qobject_cast<PhoneStyle *>(QApplication::style()))
        return;
    // Over the style the application would have used, so everything else looks the same: the
    // proxy takes that style object itself, where asking for it by name would make a second.
    QApplication::setStyle(new PhoneStyle(QApplication::style()));
}

} // namespace platform
