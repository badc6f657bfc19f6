#include "NewGongScreens.h"

#include "VQExperienceViewController.h"
#include "VQOnlinePaymentViewController.h"
#include "VQMallHomeViewController.h"
#include "MallOrderScreens.h"
#include "VQScreenRoutes.h"

void registerNewGongScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQExperienceViewController"), [] {
        auto *list = new VQExperienceViewController;
        list->setTitle(QStringLiteral("万人体验"));
        return list;
    });
    // The cart's checkout opens it by name, without an order id.
    VQScreenRoutes::registerScreen(QStringLiteral("VQOnlinePaymentViewController"),
                                   [] { return new VQOnlinePaymentViewController; });
    VQScreenRoutes::registerScreen(QStringLiteral("VQMallHomeViewController"), [] {
        auto *mall = new VQMallHomeViewController;
        mall->setTitle(QStringLiteral("Lumora"));
        return mall;
    });
    registerMallOrderScreens();
}
