/*
 * Keeps one process-wide presenter and one loading ender, installed by the window layer, so the
 * API client can reach the user without widgets.
 */
#include "Tips.h"

#include "Log.h"

namespace platform {

namespace {
std::function<void(const QString &)> &presenterSlot()
{
    // A function-local static is built on first use, so it does not depend on the order in which
    // globals in other files are initialised.
    static std::function<void(const QString &)> p;
    return p;
}
std::function<void()> &loadingEnderSlot()
{
    static std::function<void()> e;
    return e;
}
} // namespace

void Tips::show(const QString &text)
{
    // Without a presenter the tip only goes to the log.
    if (presenterSlot())
        presenterSlot()(text);
    else
        qCInfo(lcUi) << "tip:" << text;
}

void Tips::setPresenter(std::function<void(const QString &)> presenter)
{
    presenterSlot() = std::move(presenter);
}

void Tips::endLoading()
{
    // Without an installed ender the call does nothing.
    if (loadingEnderSlot())
        loadingEnderSlot()();
}

void Tips::setLoadingEnder(std::function<void()> ender)
{
    loadingEnderSlot() = std::move(ender);
}

} // namespace platform
