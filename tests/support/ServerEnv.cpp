#include "ServerEnv.h"

#include "AppSettings.h"
#include "VQDownloadManager.h"

#include <QTest>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vqtest {

void useBaseUrl(const QString &url)
{
    AppSettings s = AppSettings::current();
    s.apiBaseURL = url;
    AppSettings::setCurrent(s);
}

void useServer(const StandInServer &server)
{
    useBaseUrl(server.baseUrl());
}

QString refusingBaseUrl()
{
    // A port taken and let go again can be taken by another test's listener meanwhile, or be
    // picked as the client's own source port (a connection to itself). A socket bound without
    // SO_REUSEADDR and never listening keeps the port ours for the whole program: nobody else
    // binds it, connect() never picks it, and every connection to it is refused.
    static const quint16 port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("refusingBaseUrl: no loopback port could be reserved");
        return ntohs(address.sin_port); // fd stays open until the program ends
    }();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void ServerFixture::startFixture()
{
    env = std::make_unique<TestEnv>();
    server = std::make_unique<StandInServer>();
    useServer(*server);
}

void ServerFixture::resetFixture()
{
    // What the last test left under way ends here, while its own screens still show: an answer
    // or a failure tip arriving later would land in the next test's window. Held requests stay
    // held (the server keeps them) and are not waited for. Generous: on a slow or busy machine
    // an answer may take a while, and one let through would land in the next test.
    const auto *client = VQDownloadManager::sharedDownloadManager();
    (void)QTest::qWaitFor([&] { return client->requestsInFlight() <= server->heldCount(); }, 5000);
    env->reset();
    server->clear();
    useServer(*server);
}

void ServerFixture::stopFixture()
{
    env.reset();
    server.reset();
}

} // namespace vqtest
