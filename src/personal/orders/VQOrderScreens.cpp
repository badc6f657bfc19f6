/*
 * Fills the route table at start-up. Each order kind maps to a factory that builds its detail
 * screen and hands it the route request through apply, named screens map to plain constructors,
 * and the toolkit gets factories for the evaluation screen and the two share screens. Nothing is
 * built here; each factory runs only when its screen is asked for and returns a new screen.
 */
#include "VQOrderScreens.h"

#include "VQBaojiOrderDetailViewController.h"
#include "VQCanceOrderDetailsViewController.h"
#include "VQDealOrderDetailsViewController.h"
#include "VQDiaojiOrderDetailViewController.h"
#include "VQEvaluateViewController.h"
#include "VQMallOrderController.h"
#include "VQMyOrderViewController.h"
#include "VQOrderDetailsViewController.h"
#include "VQOtherOrderDetailViewController.h"
#include "VQOrderKinds.h"
#include "VQScreenRoutes.h"
#include "VQShareDoodleImageViewController.h"
#include "VQShareImageViewController.h"
#include "VQTuoGuanOrderDetailViewController.h"
#include "zrAllTools.h"

void registerOrderScreens()
{
    VQScreenRoutes::registerScreen(QStringLiteral("VQMyOrderViewController"),
                                   [] { return new VQMyOrderViewController; });
    VQScreenRoutes::registerOrderDetail(OrderKind::Charter, [](const VQOrderDetailRequest &request) {
        auto *detail = new VQBaojiOrderDetailViewController;
        detail->apply(request);
        return detail;
    });
    VQScreenRoutes::registerOrderDetail(OrderKind::Ferry, [](const VQOrderDetailRequest &request) {
        auto *detail = new VQDiaojiOrderDetailViewController;
        detail->apply(request);
        return detail;
    });
    VQScreenRoutes::registerOrderDetail(OrderKind::Manage, [](const VQOrderDetailRequest &request) {
        auto *detail = new VQTuoGuanOrderDetailViewController;
        detail->apply(request);
        return detail;
    });
    // The three enquiry kinds share one screen class; each lambda captures its own kind by value,
    // so each registration builds the screen for that kind.
    for (const int kind : {OrderKind::HourCard, OrderKind::AircraftDeal, OrderKind::TimeShare}) {
        VQScreenRoutes::registerOrderDetail(kind, [kind](const VQOrderDetailRequest &request) {
            auto *detail = new VQOtherOrderDetailViewController(kind);
            // The type is set after apply, so any value apply writes cannot replace it.
            detail->apply(request);
            // The kind decides what is read, whatever the opener says.
            detail->consulationType = OrderKind::consultationType(kind);
            return detail;
        });
    }
    // An experience order opens by its state: concluded (30) or still open.
    VQScreenRoutes::registerOrderDetail(OrderKind::Experience, [](const VQOrderDetailRequest &request)
                                            -> platform::ViewController * {
        // The state's listed detail screen picks the class; any answer other than the deal screen
        // opens VQCanceOrderDetailsViewController.
        if (OrderState::of(OrderKind::Experience, request.state).detailScreen
            == QLatin1String("VQDealOrderDetailsViewController")) {
            auto *detail = new VQDealOrderDetailsViewController;
            detail->apply(request);
            return detail;
        }
        auto *detail = new VQCanceOrderDetailsViewController;
        detail->apply(request);
        return detail;
    });
    // These two are reached by name and take no request, so nothing is applied to them here.
    VQScreenRoutes::registerScreen(QStringLiteral("VQOrderDetailsViewController"),
                                   [] { return new VQOrderDetailsViewController; });
    VQScreenRoutes::registerScreen(QStringLiteral("VQPlanePingViewController"),
                                   [] { return new VQPlanePingViewController; });
    VQScreenRoutes::registerOrderDetail(OrderKind::Store, [](const VQOrderDetailRequest &request) {
        auto *detail = new VQMallOrderController;
        detail->apply(request);
        return detail;
    });
    // Both share screens get the "分享" title, plus the picture or card and the share type that the
    // toolkit passes in.
    zrAllTools::registerDoodleShareScreen([](const QImage &doodleImage, int shareType) {
        auto *screen = new VQShareDoodleImageViewController;
        screen->setTitle(QStringLiteral("分享"));
        screen->doodleImage = doodleImage;
        screen->shareType = shareType;
        return screen;
    });
    zrAllTools::registerCardShareScreen([](const QJsonObject &dataDictionary, int shareType) {
        auto *screen = new VQShareImageViewController;
        screen->setTitle(QStringLiteral("分享"));
        screen->dataDictionary = dataDictionary;
        screen->shareType = shareType;
        return screen;
    });
    zrAllTools::registerEvaluateScreen(
        [](int evaluateType, const QJsonValue &orderId, bool isCommit, platform::ViewController *delegate) {
            auto *screen = new VQEvaluateViewController;
            screen->setTitle(QStringLiteral("服务评价"));
            screen->evaluateType = evaluateType;
            screen->orderId = orderId;
            screen->isCommit = isCommit;
            // The toolkit hands over the opener as a plain screen; if it does not also implement
            // the evaluation delegate, the cast yields null and the evaluation screen is given
            // null as its delegate.
            screen->setDelegate(dynamic_cast<VQEvaluateViewControllerDelegate *>(delegate));
            return screen;
        });
}
