#include "NewGongScreens.h"

#include "MallOrderScreens.h"
#include "VQScreenRoutes.h"

void registerNewGongScreens()
{
    registerMallOrderScreens();
}
