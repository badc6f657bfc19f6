#include "ServerEnv.h"

#include "AppSettings.h"

#include <QTcpServer>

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
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()); // closed again when probe goes
}

void ServerFixture::startFixture()
{
    env = std::make_unique<TestEnv>();
    server = std::make_unique<StandInServer>();
    useServer(*server);
}

void ServerFixture::resetFixture()
{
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
