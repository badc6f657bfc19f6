#pragma once

#include "NotificationCenter.h"
#include "zrAllTools.h"

#include <QObject>

namespace vqtest {

// Counts "logutNotication" posts (a forced logout) while it lives.
class LogoutCounter final : public QObject
{
public:
    LogoutCounter()
    {
        platform::NotificationCenter::defaultCenter().addObserver(this, zrAllTools::kLogoutNotification,
                                                                  [this](const QVariantMap &) { ++count; });
    }
    int count = 0;
};

} // namespace vqtest
