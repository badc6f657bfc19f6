#include "AppScreens.h"

#include "CharterScreens.h"

// Each screen library adds its register function here.
void registerAllScreens()
{
    registerCharterScreens();
}
