#include "AppScreens.h"

#include "AdjustableScreens.h"
#include "CharterScreens.h"
#include "ContrastScreens.h"
#include "HostingScreens.h"
#include "HourCardScreens.h"
#include "TimeSharingScreens.h"
#include "VQOrderScreens.h"

// Each screen library adds its register function here.
void registerAllScreens()
{
    registerCharterScreens();
    registerAdjustableScreens();
    registerHourCardScreens();
    registerTimeSharingScreens();
    registerHostingScreens();
    registerOrderScreens();
    registerContrastScreens();
}
