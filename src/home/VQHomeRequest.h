#pragma once

#include "VQDownloadManagerDelegate.h"

#include <QObject>
#include <functional>

class VQDownloadManager;

// One request of the home page: a private client whose delegate is this small relay, so
// that each reply reaches the home page together with what the page knew when it asked.
// The relay belongs to the page and goes away with the client once the request is over; the
// client belongs to the relay, so both go with the page even while the request is in flight.
class VQHomeRequest final : public QObject, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QJsonObject &reply)>;

    // Returns the private client on which the caller sends exactly one operation.
    static VQDownloadManager *start(QObject *owner, Handler handler);

    void homeNodataLabelTextDelegate(const QJsonObject &reply) override { deliver(reply); }
    void queryHomepageDataVersionDelegate(const QJsonObject &reply) override { deliver(reply); }
    void selectedFoundListDelegate(const QJsonObject &reply) override { deliver(reply); }
    void selectedDiaojiProductListDelegate(const QJsonObject &reply) override { deliver(reply); }
    void selectedHomePageIconDelegate(const QJsonObject &reply) override { deliver(reply); }

private:
    VQHomeRequest(QObject *owner, Handler handler);
    void deliver(const QJsonObject &reply);

    Handler m_handler;
};
