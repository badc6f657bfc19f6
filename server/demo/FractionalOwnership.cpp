// fractionalownership/*: time sharing (fractional ownership) shares and their enquiries.
#include "DemoCatalog.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

namespace vqdemo {

namespace {

// Fixed catalog text, parsed once by timeShareProducts. Each entry's id is the value an enquiry's
// productPublishInfoId is matched against. yearFee is display text, not a number.
const char* const kShares = R"json([
 {"id":301,"name":"湾流G550 1/8份额","yearFee":"¥1,280,000/年",
  "longDesc":"<p>以八分之一的投入拥有一架湾流G550，每年保证 <b>100 小时</b>飞行时间。</p><ul><li>飞机托管、机组、维修一站式打理</li><li>5 年后可按评估价回购份额</li></ul>"},
 {"id":302,"name":"挑战者605 1/4份额","yearFee":"¥860,000/年",
  "longDesc":"<p>四分之一份额，每年 <b>200 小时</b>飞行时间，提前 48 小时预约即可出行。</p><ul><li>份额可转让</li><li>共享机队内可调换同级机型</li></ul>"},
 {"id":303,"name":"豪客850XP 1/2份额","yearFee":"¥620,000/年",
  "longDesc":"<p>半架飞机的自由，适合以国内中短途为主的企业。</p><ul><li>每年 400 小时</li><li>固定机组，服务更懂您</li></ul>"}
])json";

Reply queryShares(Call& c)
{
    // Lists the whole share catalog, cut to the caller's page. 200 is passed to c.pageSize here,
    // while the member list handlers call it with no argument.
    return ok(paged(timeShareProducts(), c.page(), c.pageSize(200)));
}

Reply addShareOrder(Call& c)
{
    // The product is looked up in the same list that queryShares serves. placeEnquiry gets that
    // lookup result together with KindTimeShare.
    return orders::placeEnquiry(c, KindTimeShare,
                                findById(timeShareProducts(), c.integer(QStringLiteral("productPublishInfoId"))));
}

} // namespace

QJsonArray timeShareProducts()
{
    // A function-local static is built on the first call only. Later calls return the already
    // parsed QJsonArray by value, and QJsonArray is implicitly shared.
    static const QJsonArray list = jsonArray(kShares);
    return list;
}

void addFractionalOwnership(Router& r)
{
    // Browsing is Public, so anonymous visitors can list shares. Placing an enquiry needs a
    // logged-in member.
    r.add(QStringLiteral("fractionalownership/query_fractionalownershipproduct_list"), Access::Public, queryShares);
    r.add(QStringLiteral("fractionalownership/add_fractionalownershiporder"), Access::Member, addShareOrder);
}

} // namespace vqdemo
