#include "VQCodeCountdown.h"

#include "Clock.h"

#include <QPushButton>

VQCodeCountdown::VQCodeCountdown(QPushButton *button, QObject *owner)
    : QObject(owner)
    , m_button(button)
    , m_timer(new platform::Timer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &platform::Timer::timeout, this, &VQCodeCountdown::tick);
}

void VQCodeCountdown::start()
{
    if (m_button)
        m_button->setEnabled(false);
    m_secs = kSeconds;
    m_timer->start();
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
