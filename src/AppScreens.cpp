/*
 * Calls every library's register function in a fixed sequence. The delegate calls
 * registerAllScreens from finishLaunching, which runs once, so each route is registered one time.
 */
#include "AppScreens.h"

#include "AdjustableScreens.h"
#include "CharterScreens.h"
#include "HostingScreens.h"
#include "HourCardScreens.h"
#include "NewGongScreens.h"
#include "TimeSharingScreens.h"
#include "TradingScreens.h"
#include "VQOrderScreens.h"

// Each screen library adds its register function here.
void registerAllScreens()
{
    registerCharterScreens();
    registerAdjustableScreens();
    registerHourCardScreens();
    registerTimeSharingScreens();
    registerHostingScreens();
    registerTradingScreens();
    registerNewGongScreens();
    registerOrderScreens();
}
