#pragma once

#include "LogoutCounter.h"
#include "NotificationCenter.h"
#include "ServerEnv.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QJsonObject>

namespace vqtest {

// Stands in for the home page at the root of the stack and counts the nudges it gets.
class FakeHome final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    FakeHome() { setObjectName(QStringLiteral("home")); }
    void uploadTejiaDelegate() override { ++uploadTejia; }
    void hideView() override { ++hideViews; }
    int uploadTejia = 0;
    int hideViews = 0;
};

inline FakeHome *installHome(TestEnv &env)
{
    auto *home = new FakeHome;
    env.setRoot(home);
    return home;
}

inline zrPersonalInfomation *session()
{
    return zrPersonalInfomation::sharedPersonalInfomation();
}

inline QString jpegBase64(const QImage &image)
{
    return QString::fromLatin1(imageBytes(image, "JPEG", 90).toBase64());
}

} // namespace vqtest
