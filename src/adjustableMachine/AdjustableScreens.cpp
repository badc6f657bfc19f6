/*
 * Registers two factories under class-name keys with VQScreenRoutes. The plain one makes the
 * titled leg list, and the record one makes the titled leg detail from the leg object it is
 * passed.
 */
#include "AdjustableScreens.h"

#include "VQAdjustablePlaneDetailViewController.h"
#include "VQAdjustablePlaneViewController.h"
#include "VQScreenRoutes.h"

void registerAdjustableScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQAdjustablePlaneViewController"), [] {
        auto *list = new VQAdjustablePlaneViewController;
        list->setTitle(QStringLiteral("特价航段"));
        return list;
    });
    // The ticker always offers seats, whatever the leg's list card would offer.
    VQScreenRoutes::registerRecordScreen(QStringLiteral("VQAdjustablePlaneDetailViewController"),
                                         [](const QJsonObject &leg) {
                                             auto *detail = new VQAdjustablePlaneDetailViewController;
                                             detail->setTitle(QStringLiteral("购买咨询"));
                                             detail->isBuyAll = false;
                                             // The leg is handed over as given, with none of its
                                             // fields checked here.
                                             detail->dataDictionary = leg;
                                             return detail;
                                         });
}
