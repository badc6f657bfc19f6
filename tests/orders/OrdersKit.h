#pragma once

#include "LogoutCounter.h"
#include "NotificationCenter.h"
#include "OrderOpener.h"
#include "ServerEnv.h"
#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQOrderKinds.h"
#include "VQPersonalCareLegsViewController.h"
#include "VQScreenRoutes.h"
#include "zrAllTools.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vqtest {

// The home page at the root of the stack: records which product entry was called.
class OrdersHome final : public VQBaseViewController, public VQHomeEntries, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    OrdersHome() { setObjectName(QStringLiteral("home")); }
    // Each override appends its own fixed label, so tests compare entries with the expected
    // sequence of labels.
    QStringList entries;
    void tapCharterPlaneButton() override { entries << QStringLiteral("我要包机"); }
    void tapPlaneHostingButton() override { entries << QStringLiteral("特价航段"); }
    void tapOtherGongButton() override { entries << QStringLiteral("飞机托管"); }
    void tapAdjustablePlaneButton() override { entries << QStringLiteral("小时卡"); }
    void tapPlaneTradingButton() override { entries << QStringLiteral("可售飞机"); }
    void tapHourCardButton() override { entries << QStringLiteral("分时共享"); }
    void experienceButton() override { entries << QStringLiteral("万人体验"); }
    void tapMallButton() override { entries << QStringLiteral("Lumora"); }
};

// The member centre's side of the order list: counts careLegDidChanged.
class CentreStandIn final : public QObject, public VQPersonalCareLegsViewControllerDelegate
{
public:
    // Incremented on each careLegDidChanged call, so tests can assert how often the list notified
    // its delegate.
    int changed = 0;
    void careLegDidChanged() override { ++changed; }
};

// Store, and any kind not listed, falls through to the store-order endpoint.
inline QString listPath(int kind)
{
    switch (kind) {
    case OrderKind::Charter: return QStringLiteral("member/query_charterorder_list");
    case OrderKind::Ferry: return QStringLiteral("member/query_ferryorder_list");
    case OrderKind::Manage: return QStringLiteral("member/query_manageplaneorder");
    case OrderKind::HourCard: return QStringLiteral("member/query_hourcardorder_list");
    case OrderKind::AircraftDeal: return QStringLiteral("member/query_aircraftdealorder_list");
    case OrderKind::TimeShare: return QStringLiteral("member/query_fractionalownershiporder_list");
    case OrderKind::Experience: return QStringLiteral("member/query_wrtyorder_list");
    default: return QStringLiteral("member/query_storeorder_list");
    }
}

// The all-kinds endpoint, whose reply allOrders builds.
inline const QString kAllOrders = QStringLiteral("member/query_order_list");

// An order of a kind as the list shows it.
inline QJsonObject order(int kind, qint64 id, int state, int evaluateFlag = 0)
{
    // Every order has id, state, evaluateFlag and a channelOrderCode of NO followed by the id, for
    // example NO42 for id 42.
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("state"), state},
                  {QStringLiteral("evaluateFlag"), evaluateFlag},
                  {QStringLiteral("channelOrderCode"), QStringLiteral("NO%1").arg(id)}};
    // Kind-specific fields follow. Experience and Store share qty and name, and any other kind,
    // such as HourCard or TimeShare, gets only a name.
    switch (kind) {
    case OrderKind::Charter:
        o.insert(QStringLiteral("legs"), QStringLiteral("北京-三亚"));
        o.insert(QStringLiteral("startDate"), QStringLiteral("2026-12-20"));
        break;
    case OrderKind::Ferry:
        o.insert(QStringLiteral("takeOffCity"), QStringLiteral("上海"));
        o.insert(QStringLiteral("destCity"), QStringLiteral("成都"));
        o.insert(QStringLiteral("fltNum"), QStringLiteral("VQ8801"));
        o.insert(QStringLiteral("std"), QStringLiteral("2026-12-21"));
        o.insert(QStringLiteral("stdTime"), QStringLiteral("09:30"));
        o.insert(QStringLiteral("staTime"), QStringLiteral("12:10"));
        break;
    case OrderKind::Manage:
        o.insert(QStringLiteral("planeMdlName"), QStringLiteral("湾流G450"));
        o.insert(QStringLiteral("managedDate"), QStringLiteral("2027-01-01"));
        break;
    case OrderKind::AircraftDeal:
        o.insert(QStringLiteral("planeMdl"), QStringLiteral("庞巴迪挑战者650"));
        o.insert(QStringLiteral("regNum"), QStringLiteral("B-8101"));
        break;
    case OrderKind::Experience:
    case OrderKind::Store:
        o.insert(QStringLiteral("qty"), 2);
        o.insert(QStringLiteral("name"), QStringLiteral("体验产品%1").arg(id));
        break;
    default:
        o.insert(QStringLiteral("name"), QStringLiteral("产品%1").arg(id));
        break;
    }
    return o;
}

inline QJsonArray orders(int kind, qint64 firstId, int count, int state = 10, int evaluateFlag = 0)
{
    QJsonArray a;
    // Ids run consecutively from firstId: firstId 100 with count 3 gives 100, 101 and 102. All
    // share the same state (10 by default) and evaluateFlag.
    for (int i = 0; i < count; ++i)
        a.append(order(kind, firstId + i, state, evaluateFlag));
    return a;
}

inline QJsonObject block(const QJsonValue &list, qint64 totalRecord)
{
    // totalPage rounds up at 20 per page: 0 records give 0 pages, 20 give 1 and 21 give 2.
    return {{QStringLiteral("list"), list},
            {QStringLiteral("totalRecord"), totalRecord},
            {QStringLiteral("totalPage"), (totalRecord + 19) / 20}};
}

// The reply of member/query_order_list; kinds not given have no orders.
inline QJsonObject allOrders(const QHash<int, QJsonObject> &blocks)
{
    QJsonObject result;
    // Kinds 1 to 8 each get a block, keyed by OrderKind::blockKey. A kind missing from blocks gets
    // an empty block with 0 records.
    for (int kind = 1; kind <= 8; ++kind)
        result.insert(OrderKind::blockKey(kind), blocks.value(kind, block(QJsonArray(), 0)));
    return StandInServer::envelope(200, QJsonValue::Null, result);
}

inline QJsonObject ok(const QJsonValue &result = QJsonValue::Null)
{
    // Wraps result in a 200 envelope; with no argument the result is null.
    return StandInServer::envelope(200, QJsonValue::Null, result);
}

inline int sectionRows(const platform::TableView *table, int section)
{
    // Returns 0 for a null table or a section past the end, so tests can ask before the table has
    // any sections.
    return table && section < table->numberOfSections() ? table->numberOfRows(section) : 0;
}

} // namespace vqtest
