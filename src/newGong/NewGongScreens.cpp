#include "NewGongScreens.h"

#include "VQMallHomeViewController.h"
#include "VQScreenRoutes.h"

void registerNewGongScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQMallHomeViewController"), [] {
        auto *mall = new VQMallHomeViewController;
        mall->setTitle(QStringLiteral("Lumora"));
        return mall;
    });
}
