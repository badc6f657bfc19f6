#pragma once

#include "StandInServer.h"
#include "TestEnv.h"

#include <memory>

namespace vqtest {

// Points the API client at a base address, or at the stand-in server.
void useBaseUrl(const QString &url);
void useServer(const StandInServer &server);
// A loopback address where nothing listens, reserved for the whole program: every connection
// to it is refused at once.
QString refusingBaseUrl();

// For test classes that drive screens against the stand-in server: one environment and one
// server for the whole program, the API client pointed at the server. Derive beside QObject
// and call these from initTestCase(), init() and cleanupTestCase().
class ServerFixture
{
protected:
    void startFixture();
    // A clean environment and a server without scripts or records.
    void resetFixture();
    void stopFixture();

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<StandInServer> server;
};

} // namespace vqtest
