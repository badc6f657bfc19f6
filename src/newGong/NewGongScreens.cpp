#include "NewGongScreens.h"

#include "VQScreenRoutes.h"

void registerNewGongScreens()
{
}
