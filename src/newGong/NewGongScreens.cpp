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
    // By name without an order id: the screen walk opens it so; the experience screens make it
    // themselves with the order they pay.
    VQScreenRoutes::registerScreen(QStringLiteral("VQOnlinePaymentViewController"),
                                   [] { return new VQOnlinePaymentViewController; });
    VQScreenRoutes::registerScreen(QStringLiteral("VQMallHomeViewController"), [] {
        auto *mall = new VQMallHomeViewController;
        mall->setTitle(QStringLiteral("Lumora"));
        return mall;
    });
    registerMallOrderScreens();
}
