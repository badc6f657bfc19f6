#include "VQOrderScreens.h"

#include "VQBaojiOrderDetailViewController.h"
#include "VQEvaluateViewController.h"
#include "VQMyOrderViewController.h"
#include "VQOrderKinds.h"
#include "VQScreenRoutes.h"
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
    zrAllTools::registerEvaluateScreen(
        [](int evaluateType, const QJsonValue &orderId, bool isCommit, platform::ViewController *delegate) {
            auto *screen = new VQEvaluateViewController;
            screen->setTitle(QStringLiteral("服务评价"));
            screen->evaluateType = evaluateType;
            screen->orderId = orderId;
            screen->isCommit = isCommit;
            screen->setDelegate(dynamic_cast<VQEvaluateViewControllerDelegate *>(delegate));
            return screen;
        });
}
