#include "NewGongScreens.h"

#include "VQExperienceViewController.h"
#include "VQOnlinePaymentViewController.h"
#include "VQScreenRoutes.h"

void registerNewGongScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQExperienceViewController"),
                                   [] { return new VQExperienceViewController; });
    // The cart's checkout opens it by name, without an order id.
    VQScreenRoutes::registerScreen(QStringLiteral("VQOnlinePaymentViewController"),
                                   [] { return new VQOnlinePaymentViewController; });
}
