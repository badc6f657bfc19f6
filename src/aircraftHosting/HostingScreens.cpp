/*
 * Registers the aircraft-management enquiry under its class name; each request for the screen
 * builds a new form with the hosting title.
 */
#include "HostingScreens.h"

#include "VQPlaneHostingViewController.h"
#include "VQScreenRoutes.h"

void registerHostingScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQPlaneHostingViewController"), [] {
        auto *form = new VQPlaneHostingViewController;
        form->setTitle(QStringLiteral("飞机托管"));
        return form;
    });
}
