#include "TradingScreens.h"

#include "VQBuyConsultationViewController.h"
#include "VQPlaneModelController.h"
#include "VQPlaneTradingCell.h"
#include "VQProductHeaders.h"
#include "VQScreenRoutes.h"
#include "Window.h"

void registerTradingScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQPlaneModelController"), [] {
        auto *models = new VQPlaneModelController;
        models->setTitle(QStringLiteral("可售飞机"));
        return models;
    });
    VQProductHeaders::registerHeader(
        ConsultationType::AircraftDeal,
        {[](const QJsonObject &) { return VQPlaneTradingCell::heightFor(platform::Window::kWidth); },
         [](const QJsonObject &record, int height, QWidget *parent) -> QWidget * {
             auto *card = new VQPlaneTradingCell(parent);
             card->setGeometry(0, 0, platform::Window::kWidth, height);
             card->dataDic = record;
             card->initCell();
             card->buyButton->hide();
             return card;
         }});
}
