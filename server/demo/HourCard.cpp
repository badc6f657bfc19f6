// hourcard/*: hour cards and their purchase enquiries.
#include "DemoCatalog.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

namespace vqdemo {

namespace {

// Fixed catalog text, parsed once by hourCardProducts. hourCount is a plain number. basicPrice is
// text with thousands separators, and its currency sign is kept apart in basicPriceUnitCode.
const char* const kHourCards = R"json([
 {"id":201,"name":"湾流G450 25小时卡","hourCount":25,"basicPrice":"1,750,000","basicPriceUnitCode":"¥",
  "longDesc":"<p>一次购买，<b>全年通用</b>。25 个飞行小时可在 12 个月内任意使用，国内航线 24 小时确认出行。</p><ul><li>机型：湾流G450，14 座</li><li>免收调机费与过夜费</li><li>节假日不加价</li></ul>"},
 {"id":202,"name":"湾流G450 50小时卡","hourCount":50,"basicPrice":"3,380,000","basicPriceUnitCode":"¥",
  "longDesc":"<p>适合高频出行的企业客户，<b>50 小时</b>可分多位乘客共享使用。</p><ul><li>专属客户经理 7×24 小时服务</li><li>可升级至湾流G550，按小时差价结算</li></ul>"},
 {"id":203,"name":"挑战者605 25小时卡","hourCount":25,"basicPrice":"1,320,000","basicPriceUnitCode":"¥",
  "longDesc":"<p>宽敞客舱，12 座布局，可平躺休息。</p><ul><li>含机上餐食与酒水</li><li>卡内剩余小时可延期 6 个月</li></ul>"},
 {"id":204,"name":"豪客850XP 10小时卡","hourCount":10,"basicPrice":"380,000","basicPriceUnitCode":"¥",
  "longDesc":"<p>中短途商务出行之选，<b>入门首选</b>。</p><ul><li>2 小时内航程性价比最高</li><li>可用于华北、华东、华南主要城市</li></ul>"}
])json";

Reply queryHourCards(Call& c)
{
    // Returns the whole hour-card catalog cut to the requested page. 200 is passed to c.pageSize,
    // as in the share listing.
    return ok(paged(hourCardProducts(), c.page(), c.pageSize(200)));
}

Reply addHourCardOrder(Call& c)
{
    // The card is found by productPublishInfoId in the same list that queryHourCards serves. The
    // result goes to placeEnquiry tagged KindHourCard.
    return orders::placeEnquiry(c, KindHourCard,
                                findById(hourCardProducts(), c.integer(QStringLiteral("productPublishInfoId"))));
}

} // namespace

QJsonArray hourCardProducts()
{
    // Parsed on the first call only. Every later call hands back the same parsed array.
    static const QJsonArray list = jsonArray(kHourCards);
    return list;
}

void addHourCard(Router& r)
{
    // Anyone may list cards. The order route needs Access::Member, so c.memberId identifies the
    // buyer.
    r.add(QStringLiteral("hourcard/query_hourcardproduct_list"), Access::Public, queryHourCards);
    r.add(QStringLiteral("hourcard/add_hourcardorder"), Access::Member, addHourCardOrder);
}

} // namespace vqdemo
