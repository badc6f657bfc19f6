#include "AppScreens.h"

#include "AdjustableScreens.h"
#include "CharterScreens.h"
#include "VQOrderScreens.h"

// Each screen library adds its register function here.
void registerAllScreens()
{
    registerCharterScreens();
    registerAdjustableScreens();
    registerOrderScreens();
}
