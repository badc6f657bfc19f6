/*
 * Registers three screens by name with VQScreenRoutes, each factory building a new titled
 * controller when asked, and registers the product header for aircraft-deal consultations as a
 * pair of functions: one giving its height, one building the card.
 */
#include "TradingScreens.h"

#include "VQBuyConsultationViewController.h"
#include "VQPlaneContrastListController.h"
#include "VQPlaneContrastViewController.h"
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
    VQScreenRoutes::registerScreen(QStringLiteral("VQPlaneContrastListController"), [] {
        auto *screen = new VQPlaneContrastListController;
        screen->setTitle(QStringLiteral("飞机对比"));
        return screen;
    });
    // The early two-aircraft comparison, which no screen opens.
    VQScreenRoutes::registerScreen(QStringLiteral("VQPlaneContrastViewController"),
                                   [] { return new VQPlaneContrastViewController; });
    // The height ignores the record: it is always the card's height at the fixed window width, and
    // the builder sizes the card to whatever height it is given.
    VQProductHeaders::registerHeader(
        ConsultationType::AircraftDeal,
        {[](const QJsonObject &) { return VQPlaneTradingCell::heightFor(platform::Window::kWidth); },
         [](const QJsonObject &record, int height, QWidget *parent) -> QWidget * {
             auto *card = new VQPlaneTradingCell(parent);
             card->setGeometry(0, 0, platform::Window::kWidth, height);
             // dataDic must be set before initCell, which builds the card from it; the buy button
             // is hidden only afterwards, so the header never offers it.
             card->dataDic = record;
             card->initCell();
             card->buyButton->hide();
             return card;
         }});
}
