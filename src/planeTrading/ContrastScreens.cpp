/*
 * Registers the comparison screens by class name. Each route builds a new screen on every call,
 * and the list screen gets its title.
 */
#include "ContrastScreens.h"

#include "VQPlaneContrastListController.h"
#include "VQPlaneContrastViewController.h"
#include "VQScreenRoutes.h"

void registerContrastScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQPlaneContrastListController"), [] {
        auto *screen = new VQPlaneContrastListController;
        screen->setTitle(QStringLiteral("飞机对比"));
        return screen;
    });
    // The early two-aircraft comparison, which no screen opens.
    VQScreenRoutes::registerScreen(QStringLiteral("VQPlaneContrastViewController"),
                                   [] { return new VQPlaneContrastViewController; });
}
