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

    // Nobody waits any more for the answers a loading display stands for (the screen that
    // showed it went away while they were under way): the display comes down. A tip that
    // shows runs its course.
    static void endLoading();
    static void setLoadingEnder(std::function<void()> ender);
};

} // namespace platform
