#pragma once

#include <QJsonObject>
#include <QObject>
#include <functional>

class VQDownloadManager;
class VQDownloadManagerDelegate;
class VQPendingGuard;
namespace platform {
class ViewController;
}

// Following legs, so the member hears first of special prices on them: from the charter
// confirmation and from a special-price leg's page. One follow at a time per screen, "关注中..."
// while it is on its way, and the same answer on both. A child object of the screen.
class VQFollowLegs final : public QObject
{
    Q_OBJECT
public:
    explicit VQFollowLegs(platform::ViewController *screen);

    // Whether a follow has been sent and has not ended yet (a tap then does nothing).
    bool isPending() const;
    // Shows the progress and sends the follow with the screen as the client's delegate;
    // request calls the client's follow method for the screen's legs.
    void send(VQDownloadManagerDelegate *screen, const std::function<void(VQDownloadManager &)> &request);
    // In the screen's follow callback: the answer to this follow goes through the standard
    // check and then tells the member the legs are followed; anything else is not ours.
    void answer(const QJsonObject &reply);

private:
    platform::ViewController *m_screen;
    VQPendingGuard *m_guard;
};
