/*
 * Watches the keyboard height and animates the scroll area's height to the room left above the
 * keyboard, then back to the full screen height when the keyboard hides.
 */
#include "VQKeyboardSlide.h"

#include "Keyboard.h"

namespace {
constexpr int kKeyboardAnimationMs = 250;
} // namespace

VQKeyboardSlide::VQKeyboardSlide(QWidget *screen, QScrollArea *area, std::function<void()> shown)
    : QObject(screen)
    , m_screen(screen)
    , m_area(area)
    , m_shown(std::move(shown))
{
    if (!m_shown) {
        m_shown = [this] {
            QWidget *focused = m_screen->focusWidget();
            if (m_area && m_area->widget() && focused && m_area->widget()->isAncestorOf(focused))
                m_area->ensureWidgetVisible(focused, 0, 20);
        };
    }
    platform::observeKeyboardHeight(this, [this](int keyboardHeight) {
        // With a 667-high screen and a 258-high keyboard, the area slides to 409. A keyboard
        // height of 0 slides it back to 667 and skips shown.
        slideTo(m_screen->height() - keyboardHeight, keyboardHeight > 0);
    });
}

void VQKeyboardSlide::slideTo(int to, bool showing)
{
    // A new keyboard change stops any slide still running, so the new slide starts from the height
    // reached so far.
    if (m_slide)
        m_slide->stop();
    if (!m_area)
        return;
    const int from = m_area->height();
    QPointer<QScrollArea> area(m_area);
    std::function<void()> done;
    if (showing)
        done = m_shown;
    m_slide = platform::animate(this, kKeyboardAnimationMs, [area, from, to](qreal t) {
        if (area)
            area->setGeometry(0, 0, area->width(), from + qRound((to - from) * t));
    }, done);
}
