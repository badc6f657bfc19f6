/*
 * Registers two things. The first is a factory, under a name the screen routes look up, that
 * builds the time-sharing list with its title. The second is a header for the time-share
 * consultation type: the record's header-height getter paired with a builder that lays out a card
 * with its buy button hidden.
 */
#include "TimeSharingScreens.h"

#include "ProductRecord.h"
#include "VQBuyConsultationViewController.h"
#include "VQProductHeaders.h"
#include "VQScreenRoutes.h"
#include "VQTimeSharingCell.h"
#include "VQTimeSharingViewController.h"
#include "Window.h"

void registerTimeSharingScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQTimeSharingViewController"), [] {
        auto *list = new VQTimeSharingViewController;
        list->setTitle(QStringLiteral("分时共享"));
        return list;
    });
    VQProductHeaders::registerHeader(
        ConsultationType::TimeShare,
        {&ProductRecord::timeShareHeaderHeight, [](const QJsonObject &record, int height, QWidget *parent) -> QWidget * {
             auto *cell = new VQTimeSharingCell(parent);
             cell->setGeometry(0, 0, platform::Window::kWidth, height);
             cell->setDataDic(record);
             cell->buyButton->hide(); // before initCell: the card is laid out without it
             cell->initCell();
             return cell;
         }});
}
