/*
 * Registers a factory under the name VQCharterPlaneViewController that creates a new charter
 * screen titled 我要包机.
 */
#include "CharterScreens.h"

#include "VQCharterPlaneViewController.h"
#include "VQScreenRoutes.h"

void registerCharterScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQCharterPlaneViewController"), [] {
        auto *screen = new VQCharterPlaneViewController;
        screen->setTitle(QStringLiteral("我要包机"));
        return screen;
    });
}
