#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
class NavigationController;
class ViewController;
}
class VQDownloadManagerDelegate;

// What an opener hands an order's detail screen before pushing it.
struct VQOrderDetailRequest
{
    int orderKind = 0;             // 1 charter ... 8 mall
    qint64 orderID = 0;
    QJsonObject dataDictionary;    // the management screen's record, the leg screen's leg
    bool showBottomView = false;   // after-order mode
    QString title;
    int consulationType = -1;      // enquiry, experience and mall screens only
    int state = 0;                 // the order's state where the opener knows it: the experience
                                   // kind opens one of two screens by it (OrderState::of)
    VQDownloadManagerDelegate *delegate = nullptr; // told didCanceledOrderDelegate

    // The new order's detail that a form opens after its order went in: after-order mode, the
    // kind's title, the order id from the submit reply's result, the form as its delegate.
    static VQOrderDetailRequest afterOrder(int orderKind, const QJsonValue &result, VQDownloadManagerDelegate *form);
};

// Screens of the product and order layers sit above the home page, the member centre and the
// after-order panel that open them. Each layer registers its screens here at start-up (and in
// tests); lower layers open them by class name. Nothing registered means nothing opens.
class VQScreenRoutes final
{
public:
    VQScreenRoutes() = delete;

    using Factory = std::function<platform::ViewController *()>;
    static void registerScreen(const QString &className, Factory factory);
    // A new screen of that class, or nullptr (with a log line) when none is registered.
    static platform::ViewController *create(const QString &className);

    // Screens opened with one record as their input (the leg detail from the home ticker).
    using RecordFactory = std::function<platform::ViewController *(const QJsonObject &record)>;
    static void registerRecordScreen(const QString &className, RecordFactory factory);
    static platform::ViewController *create(const QString &className, const QJsonObject &record);

    using OrderDetailFactory = std::function<platform::ViewController *(const VQOrderDetailRequest &)>;
    static void registerOrderDetail(int orderKind, OrderDetailFactory factory);
    static platform::ViewController *createOrderDetail(const VQOrderDetailRequest &request);
    // Pushes the order's detail screen on nav (animated); nothing opens without a stack.
    static void pushOrderDetail(platform::NavigationController *nav, const VQOrderDetailRequest &request);

    // What is registered, sorted: screen names, record-screen names, order kinds.
    static QStringList screenNames();
    static QStringList recordScreenNames();
    static QList<int> orderDetailKinds();

    // Forgets every registration; tests start from nothing.
    static void clear();
};

// The home page's product entries, which the after-order panel's callbacks call on the root
// screen of the stack.
class VQHomeEntries
{
public:
    virtual ~VQHomeEntries() = default;
    virtual void tapCharterPlaneButton() = 0;
    virtual void tapPlaneHostingButton() = 0;
    virtual void tapOtherGongButton() = 0;
    virtual void tapAdjustablePlaneButton() = 0;
    virtual void tapPlaneTradingButton() = 0;
    virtual void tapHourCardButton() = 0;
    virtual void experienceButton() = 0;
    virtual void tapMallButton() = 0;
};
