/*
 * Registers three order-confirmation screens by name with VQScreenRoutes, each titled 确认订单. The
 * two record screens are built from the record passed to the route and keep it in mdic. The
 * checkout screen takes no record and is built with viewHidden cleared.
 */
#include "MallOrderScreens.h"

#include "VQMallConfirmController.h"
#include "VQMallConfirmDistributionController.h"
#include "VQScreenRoutes.h"
#include "VQTavonConfirmControlle.h"

void registerMallOrderScreens()
{
    VQScreenRoutes::registerRecordScreen(QStringLiteral("VQMallConfirmDistributionController"),
                                         [](const QJsonObject &record) {
                                             auto *form = new VQMallConfirmDistributionController;
                                             form->setTitle(QStringLiteral("确认订单"));
                                             form->mdic = record;
                                             return form;
                                         });
    VQScreenRoutes::registerRecordScreen(QStringLiteral("VQTavonConfirmControlle"), [](const QJsonObject &record) {
        auto *form = new VQTavonConfirmControlle;
        form->setTitle(QStringLiteral("确认订单"));
        form->mdic = record;
        return form;
    });
    VQScreenRoutes::registerScreen(QStringLiteral("VQMallConfirmController"), [] {
        auto *page = new VQMallConfirmController;
        page->setTitle(QStringLiteral("确认订单"));
        page->viewHidden = false;
        return page;
    });
}
