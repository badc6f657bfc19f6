/*
 * Registers the hour-card list as a named screen and the hour card as the product header for
 * ConsultationType::HourCard.
 */
#include "HourCardScreens.h"

#include "ProductRecord.h"
#include "VQBuyConsultationViewController.h"
#include "VQHoueCardCell.h"
#include "VQHourCardViewController.h"
#include "VQProductHeaders.h"
#include "VQScreenRoutes.h"
#include "Window.h"

void registerHourCardScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQHourCardViewController"), [] {
        auto *list = new VQHourCardViewController;
        list->setTitle(QStringLiteral("小时卡"));
        return list;
    });
    VQProductHeaders::registerHeader(
        ConsultationType::HourCard,
        {&ProductRecord::hourCardHeaderHeight, [](const QJsonObject &record, int height, QWidget *parent) -> QWidget * {
             auto *cell = new VQHoueCardCell(parent);
             // The card fills the full screen width at the height the header asked for, the
             // description's height plus 86, and its buy button is hidden.
             cell->setGeometry(0, 0, platform::Window::kWidth, height);
             cell->setDataDic(record);
             cell->initCell();
             cell->buyButton->hide();
             return cell;
         }});
}
