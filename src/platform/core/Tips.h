#pragma once

#include <QString>
#include <functional>

namespace platform {

// Lets code below the screens (the API client) show a tip without linking any widgets:
// the window layer installs the presenter.
class Tips final
{
public:
    static void show(const QString &text);
    static void setPresenter(std::function<void(const QString &)> presenter);
};

} // namespace platform
