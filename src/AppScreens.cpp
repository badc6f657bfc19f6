#include "AppScreens.h"

// Each screen library adds its register function here.
void registerAllScreens()
{
}
