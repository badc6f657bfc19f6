#include "AppScreens.h"

#include "VQOrderScreens.h"

// Each screen library adds its register function here.
void registerAllScreens()
{
    registerOrderScreens();
}
