#include "AppScreens.h"

#include "AdjustableScreens.h"
#include "LegShareScreens.h"

// Each screen library adds its register function here.
void registerAllScreens()
{
    registerAdjustableScreens();
    registerLegShareScreens();
}
