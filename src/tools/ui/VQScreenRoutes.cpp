/*
 * Keeps three process-wide registries of screen factories: by class name, by class name for
 * screens that take one record, and by order kind for order details. Registering inserts under the
 * key, replacing any earlier factory for it. Creating looks the key up, logs and returns nullptr
 * when nothing is there, and otherwise returns what the factory makes. pushOrderDetail goes
 * through createOrderDetail and pushes only when both a stack and a screen exist. The listings
 * return sorted keys, and clear empties all three registries.
 */
#include "VQScreenRoutes.h"

#include "JsonText.h"
#include "Log.h"
#include "NavigationController.h"
#include "VQOrderKinds.h"

#include <QHash>

#include <algorithm>

namespace {
// Function-local statics are built on first use, so registration from any start-up code does not
// depend on static initialisation order.
QHash<QString, VQScreenRoutes::Factory> &screens()
{
    static QHash<QString, VQScreenRoutes::Factory> s;
    return s;
}
QHash<QString, VQScreenRoutes::RecordFactory> &recordScreens()
{
    static QHash<QString, VQScreenRoutes::RecordFactory> s;
    return s;
}
QHash<int, VQScreenRoutes::OrderDetailFactory> &orderDetails()
{
    static QHash<int, VQScreenRoutes::OrderDetailFactory> s;
    return s;
}
} // namespace

VQOrderDetailRequest VQOrderDetailRequest::afterOrder(int orderKind, const QJsonValue &result,
                                                     VQDownloadManagerDelegate *form)
{
    VQOrderDetailRequest request;
    request.orderKind = orderKind;
    // The order id is the reply's result value itself, not a field inside it.
    request.orderID = jsonInt(result);
    request.showBottomView = true;
    request.title = OrderKind::detailTitle(orderKind);
    request.delegate = form;
    return request;
}

void VQScreenRoutes::registerScreen(const QString &className, Factory factory)
{
    // Inserting under an existing name replaces its factory, so the last registration wins.
    screens().insert(className, std::move(factory));
}

platform::ViewController *VQScreenRoutes::create(const QString &className)
{
    // An unknown name yields an empty std::function, which tests false below.
    const auto f = screens().value(className);
    if (!f) {
        qCInfo(lcUi) << className << "is not part of this build; nothing opens";
        return nullptr;
    }
    return f();
}

void VQScreenRoutes::registerRecordScreen(const QString &className, RecordFactory factory)
{
    recordScreens().insert(className, std::move(factory));
}

platform::ViewController *VQScreenRoutes::create(const QString &className, const QJsonObject &record)
{
    const auto f = recordScreens().value(className);
    if (!f) {
        qCInfo(lcUi) << className << "is not part of this build; nothing opens";
        return nullptr;
    }
    return f(record);
}

void VQScreenRoutes::registerOrderDetail(int orderKind, OrderDetailFactory factory)
{
    orderDetails().insert(orderKind, std::move(factory));
}

platform::ViewController *VQScreenRoutes::createOrderDetail(const VQOrderDetailRequest &request)
{
    // Keyed by orderKind alone: every other field of the request goes to the factory untouched.
    const auto f = orderDetails().value(request.orderKind);
    if (!f) {
        qCInfo(lcUi) << "no detail screen for order kind" << request.orderKind << "in this build; nothing opens";
        return nullptr;
    }
    return f(request);
}

void VQScreenRoutes::pushOrderDetail(platform::NavigationController *nav, const VQOrderDetailRequest &request)
{
    if (!nav)
        return;
    // A null screen (unregistered kind) means nothing is pushed and nav is left as it was.
    if (platform::ViewController *detail = createOrderDetail(request))
        nav->pushViewController(detail, true);
}

QStringList VQScreenRoutes::screenNames()
{
    // QHash keys come in no fixed order, so sorting gives callers and tests a stable listing.
    QStringList names = screens().keys();
    names.sort();
    return names;
}

QStringList VQScreenRoutes::recordScreenNames()
{
    QStringList names = recordScreens().keys();
    names.sort();
    return names;
}

QList<int> VQScreenRoutes::orderDetailKinds()
{
    QList<int> kinds = orderDetails().keys();
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

void VQScreenRoutes::clear()
{
    // Afterwards every create call returns nullptr until layers register again.
    screens().clear();
    recordScreens().clear();
    orderDetails().clear();
}
