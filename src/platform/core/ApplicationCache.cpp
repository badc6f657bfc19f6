/*
 * Counts caches now held: a cache's first get adds one, its release removes one.
 */
#include "ApplicationCache.h"

namespace platform {

namespace {
int g_live = 0;
} // namespace

void detail::applicationCacheMade()
{
    ++g_live;
}

void detail::applicationCacheReleased()
{
    --g_live;
}

int liveApplicationCaches()
{
    return g_live;
}

} // namespace platform
