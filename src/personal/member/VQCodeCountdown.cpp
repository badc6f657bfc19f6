#include "VQCodeCountdown.h"

#include "Accessible.h"
#include "Clock.h"
#include "KeyboardFocus.h"

#include <QPushButton>

VQCodeCountdown::VQCodeCountdown(QPushButton *button, QWidget *codeField, QObject *owner)
    : QObject(owner)
    , m_button(button)
    , m_codeField(codeField)
    , m_timer(new platform::Timer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &platform::Timer::timeout, this, &VQCodeCountdown::tick);
}

QString VQCodeCountdown::toldText()
{
    return QStringLiteral("验证码已发送，%1秒后可重发").arg(kSeconds);
}

void VQCodeCountdown::start()
{
    if (m_button) {
        // Left to itself, Qt would pass the focus to whatever control came next.
        if (m_button->hasFocus() && m_codeField)
            platform::giveFocus(m_codeField);
        m_button->setEnabled(false);
    }
    m_secs = kSeconds;
    m_timer->start();
    // Told after the news of the focus, which is handed to a reader a turn later.
    QMetaObject::invokeMethod(this, [] { platform::tellChange(toldText()); }, Qt::QueuedConnection);
}

void VQCodeCountdown::stop()
{
    m_timer->stop();
}

bool VQCodeCountdown::isRunning() const
{
    return m_timer->isActive();
}

void VQCodeCountdown::tick()
{
    --m_secs;
    if (!m_button)
        return;
    if (m_secs > 0) {
        m_button->setText(QStringLiteral("%1秒后重发").arg(m_secs));
        return;
    }
    m_timer->stop();
    m_button->setEnabled(true);
    m_button->setText(QStringLiteral("获取验证码"));
}
