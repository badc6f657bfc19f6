#pragma once

#include <QObject>
#include <QPointer>

class QPushButton;

namespace platform {
class Timer;
}

// The 60-second wait before an SMS code can be asked for again: the button shows
// "N秒后重发" and stays disabled until the wait is over. It runs on the platform clock and
// stops with its owner. A reader is told once that the code was sent and how long the wait
// is, not each second; the focus on the button, which a disabled button cannot keep, goes to
// the field the code is typed into.
class VQCodeCountdown final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;
    VQCodeCountdown(QPushButton *button, QWidget *codeField, QObject *owner);
    static QString toldText(); // what a reader is told as the wait starts

    void start();
    void stop(); // without giving the button back: the screen is going away
    bool isRunning() const;

private:
    void tick();
    QPointer<QPushButton> m_button;
    QPointer<QWidget> m_codeField;
    platform::Timer *m_timer;
    int m_secs = 0;
};
