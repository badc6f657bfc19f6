#pragma once

#include "Services.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace platform {

// The messaging app's own confirmation, drawn over the window: the scene ("发送给朋友" or
// "分享到朋友圈"), the picture and the card's title, answered with "发送" or "取消". The
// message is sent (written to the outbox) only on "发送".
class MessagingAppOverlay final : public QWidget
{
    Q_OBJECT
public:
    // Makes the messaging app ask through this overlay on the key window.
    static void install();
    // The overlay on the key window while one asks, else nullptr.
    static MessagingAppOverlay *current();

    MessagingAppOverlay(const MessagingApp::Outgoing &message, std::function<void(bool send)> answer,
                        QWidget *parent = nullptr);

    void tapSend() { finish(true); }
    void tapCancel() { finish(false); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void finish(bool send);
    QWidget *m_box;
    std::function<void(bool)> m_answer;
};

} // namespace platform
