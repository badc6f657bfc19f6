#pragma once

#include <QString>

#include <memory>

namespace vqdemo {

class DemoService;

// Serves a DemoService over HTTP/1.1 with cpp-httplib.
class DemoHttpServer final {
public:
    explicit DemoHttpServer(DemoService& service);
    ~DemoHttpServer(); // stops and waits for the listener
    DemoHttpServer(const DemoHttpServer&) = delete;
    DemoHttpServer& operator=(const DemoHttpServer&) = delete;

    // Binds (port 0: any free port) and serves on threads of its own; the port, or -1.
    int start(const QString& host, int port);
    void wait(); // until stop()
    void stop();

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace vqdemo
