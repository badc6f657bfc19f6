// aircraftdeal/*: aircraft models for sale, the aircraft of a model, and purchase enquiries.
#include "DemoCatalog.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

namespace vqdemo {

namespace {

// Six models with ids 401 to 406. Each aircraft in kDeals points back to one of them through its
// modelId, so an id here is the value a client passes as modelId to
// query_aircraftdealproduct_list. The modelDesc values are HTML fragments, and imgList holds image
// references, several of them shared between models.
const char* const kModels = R"json([
 {"id":401,"modelName":"湾流G450","imgList":["demo-img:plane_g450","demo-img:cabin1","demo-img:cabin3"],"modelDesc":"<p><b>湾流G450</b>是大型远程公务机的经典之作，最多可载 14 名乘客，航程 7,800 公里，可从北京直飞迪拜。</p>"},
 {"id":402,"modelName":"庞巴迪挑战者605","imgList":["demo-img:plane_cl605","demo-img:cabin2"],"modelDesc":"<p><b>挑战者605</b>拥有同级最宽敞的客舱，12 座布局，适合亚洲区域内的商务往返。</p>"},
 {"id":403,"modelName":"豪客850XP","imgList":["demo-img:plane_h850"],"modelDesc":"<p><b>豪客850XP</b>是中型公务机中的性价比之选，运营成本低，起降性能好。</p>"},
 {"id":404,"modelName":"湾流G550","imgList":["demo-img:plane_g550","demo-img:cabin1","demo-img:cabin2"],"modelDesc":"<p><b>湾流G550</b>航程 12,500 公里，可从上海直飞纽约；客舱分为三个区域，配有卧铺与全尺寸厨房。</p><ul><li>最多 16 座</li><li>巡航高度 15,500 米</li></ul>"},
 {"id":405,"modelName":"赛斯纳奖状XLS+","imgList":["demo-img:plane_xls","demo-img:cabin3"],"modelDesc":"<p><b>奖状XLS+</b>是国内短途商务出行最常见的中型公务机，可在 1,200 米跑道起降。</p>"},
 {"id":406,"modelName":"湾流G650ER","imgList":["demo-img:plane_g650","demo-img:cabin1"],"modelDesc":"<p><b>湾流G650ER</b>是湾流旗舰机型，航程 13,900 公里。目前暂无在售飞机，欢迎登记求购意向。</p>"}
])json";

// More than twenty aircraft across the models, some fields null as the server sends them;
// the last model has none on sale.
const char* const kDeals = R"json([
 {"id":411,"modelId":401,"priceRange":"¥1.45亿 - 1.55亿","planeMdl":"湾流G450","regNum":"B-8107","serialNum":"4013","productionDate":"2011-06","takeOffDestCount":1531,"flightHours":"2,377小时","brand":"湾流宇航","cabinSize":"13.7×2.2×1.9","luggageHoldSize":"4.8","voyage":"7,800","passengerCount":12,"maximumLoad":"2,800","engineModel":"罗罗 Tay 611-8C","serviceTime":"2011年8月","lastCheckTime":"2024-05","lastCheckItem":"C检","lastCheckOrg":"北京飞机维修工程有限公司","nextCheckTime":"2026-05","nextCheckItem":"96个月检","imgList":["demo-img:plane_g450","demo-img:cabin1","demo-img:cabin3"],"highlightsList":["全程托管维护","客舱翻新"]},
 {"id":412,"modelId":401,"priceRange":"¥1.58亿 - 1.70亿","planeMdl":"湾流G450","regNum":"B-8114","serialNum":"4026","productionDate":"2014-11","takeOffDestCount":1862,"flightHours":"2,954小时","brand":"湾流宇航","cabinSize":"13.7×2.2×1.9","luggageHoldSize":"4.8","voyage":"7,800","passengerCount":13,"maximumLoad":"2,800","engineModel":"罗罗 Tay 611-8C","serviceTime":"2014年3月","lastCheckTime":"2024-09","lastCheckItem":"12年检","lastCheckOrg":"厦门太古飞机工程有限公司","nextCheckTime":"2027-09","nextCheckItem":"120个月检","imgList":["demo-img:cabin1","demo-img:cabin3"],"highlightsList":["客舱翻新","发动机包修","可立即交付"]},
 {"id":413,"modelId":401,"priceRange":"¥1.65亿 - 1.80亿","planeMdl":"湾流G450","regNum":"B-8121","serialNum":"4039","productionDate":"2017-04","takeOffDestCount":2193,"flightHours":"3,531小时","brand":"湾流宇航","cabinSize":"13.7×2.2×1.9","luggageHoldSize":"4.8","voyage":"7,800","passengerCount":14,"maximumLoad":"2,800","engineModel":"罗罗 Tay 611-8C","serviceTime":"2017年10月","lastCheckTime":"2024-01","lastCheckItem":"96个月检","lastCheckOrg":"珠海摩天宇航空发动机维修有限公司","nextCheckTime":"2025-01","nextCheckItem":"C检及客舱翻新","imgList":["demo-img:cabin3","demo-img:cabin2","demo-img:plane_g450","demo-img:cabin1"],"highlightsList":["发动机包修","可立即交付","航电升级","无事故记录"]},
 {"id":414,"modelId":401,"priceRange":null,"planeMdl":"湾流G450","regNum":null,"serialNum":"4052","productionDate":"2008-09","takeOffDestCount":2524,"flightHours":null,"brand":"湾流宇航","cabinSize":"13.7×2.2×1.9","luggageHoldSize":"4.8","voyage":"7,800","passengerCount":12,"maximumLoad":"2,800","engineModel":"罗罗 Tay 611-8C","serviceTime":"2008年5月","lastCheckTime":null,"lastCheckItem":null,"lastCheckOrg":null,"nextCheckTime":null,"nextCheckItem":null,"imgList":null,"highlightsList":["境外注册，需办理进口手续"]},
 {"id":415,"modelId":401,"priceRange":"¥1.52亿 - 1.60亿","planeMdl":"湾流G450","regNum":"B-8135","serialNum":"4065","productionDate":"2011-02","takeOffDestCount":2855,"flightHours":"4,685小时","brand":"湾流宇航","cabinSize":"13.7×2.2×1.9","luggageHoldSize":"4.8","voyage":"7,800","passengerCount":13,"maximumLoad":"2,800","engineModel":"罗罗 Tay 611-8C","serviceTime":"2011年12月","lastCheckTime":"2024-09","lastCheckItem":"C检及客舱翻新","lastCheckOrg":"上海飞机维修工程有限公司","nextCheckTime":"2027-09","nextCheckItem":"C检","imgList":["demo-img:plane_g450","demo-img:cabin1"],"highlightsList":["航电升级","无事故记录"]},
 {"id":416,"modelId":401,"priceRange":"¥1.38亿 - 1.46亿","planeMdl":"湾流G450","regNum":"B-8142","serialNum":"4078","productionDate":"2014-07","takeOffDestCount":3186,"flightHours":"5,262小时","brand":"湾流宇航","cabinSize":"13.7×2.2×1.9","luggageHoldSize":"4.8","voyage":"7,800","passengerCount":14,"maximumLoad":"2,800","engineModel":"罗罗 Tay 611-8C","serviceTime":"2014年7月","lastCheckTime":"2024-01","lastCheckItem":"A检","lastCheckOrg":"北京飞机维修工程有限公司","nextCheckTime":"2025-01","nextCheckItem":"12年检","imgList":["demo-img:cabin1","demo-img:cabin3","demo-img:cabin2","demo-img:plane_g450"],"highlightsList":["无事故记录","价格可议","含两年机组托管"]},
 {"id":4021,"modelId":402,"priceRange":"¥0.98亿 - 1.10亿","planeMdl":"庞巴迪挑战者605","regNum":"B-3259","serialNum":"258119","productionDate":"2017-12","takeOffDestCount":3517,"flightHours":"5,839小时","brand":"庞巴迪宇航","cabinSize":"7.7×2.5×1.9","luggageHoldSize":"3.2","voyage":"7,400","passengerCount":10,"maximumLoad":"2,200","engineModel":"通用电气 CF34-3B","serviceTime":"2017年2月","lastCheckTime":"2024-05","lastCheckItem":"C检","lastCheckOrg":"厦门太古飞机工程有限公司","nextCheckTime":"2026-05","nextCheckItem":"96个月检","imgList":["demo-img:plane_cl605","demo-img:cabin2","demo-img:cabin1"],"highlightsList":["价格可议","含两年机组托管","新换卫星电话","WiFi 机上网络"]},
 {"id":4022,"modelId":402,"priceRange":"¥0.88亿 - 0.95亿","planeMdl":"庞巴迪挑战者605","regNum":"B-3296","serialNum":"258136","productionDate":"2008-05","takeOffDestCount":3848,"flightHours":"6,416小时","brand":"庞巴迪宇航","cabinSize":"7.7×2.5×1.9","luggageHoldSize":"3.2","voyage":"7,400","passengerCount":12,"maximumLoad":"2,200","engineModel":"通用电气 CF34-3B","serviceTime":"2008年9月","lastCheckTime":"2024-09","lastCheckItem":"12年检","lastCheckOrg":"珠海摩天宇航空发动机维修有限公司","nextCheckTime":"2027-09","nextCheckItem":"120个月检","imgList":["demo-img:cabin2","demo-img:cabin1"],"highlightsList":["含两年机组托管"]},
 {"id":4023,"modelId":402,"priceRange":"¥1.02亿 - 1.12亿","planeMdl":"庞巴迪挑战者605","regNum":"B-3333","serialNum":"258153","productionDate":"2011-10","takeOffDestCount":null,"flightHours":"6,993小时","brand":"庞巴迪宇航","cabinSize":"7.7×2.5×1.9","luggageHoldSize":"3.2","voyage":"7,400","passengerCount":10,"maximumLoad":"2,200","engineModel":"通用电气 CF34-3B","serviceTime":null,"lastCheckTime":"2024-01","lastCheckItem":"96个月检","lastCheckOrg":"四川国际航空发动机维修有限公司","nextCheckTime":"2025-01","nextCheckItem":"C检及客舱翻新","imgList":["demo-img:cabin1","demo-img:plane_cl605","demo-img:cabin2","demo-img:cabin1"],"highlightsList":null},
 {"id":4024,"modelId":402,"priceRange":"¥0.92亿 - 1.00亿","planeMdl":"庞巴迪挑战者605","regNum":"B-3370","serialNum":"258170","productionDate":"2014-03","takeOffDestCount":4510,"flightHours":"2,370小时","brand":"庞巴迪宇航","cabinSize":"7.7×2.5×1.9","luggageHoldSize":"3.2","voyage":"7,400","passengerCount":12,"maximumLoad":"2,200","engineModel":"通用电气 CF34-3B","serviceTime":"2014年11月","lastCheckTime":"2024-05","lastCheckItem":"120个月检","lastCheckOrg":"上海飞机维修工程有限公司","nextCheckTime":"2026-05","nextCheckItem":"A检","imgList":["demo-img:plane_cl605","demo-img:cabin2","demo-img:cabin1"],"highlightsList":["WiFi 机上网络","一手机主","全程托管维护"]},
 {"id":4031,"modelId":403,"priceRange":"¥0.32亿 - 0.38亿","planeMdl":"豪客850XP","regNum":"B-3407","serialNum":"258187","productionDate":"2017-08","takeOffDestCount":1341,"flightHours":"2,947小时","brand":"豪客比奇","cabinSize":"6.5×1.8×1.7","luggageHoldSize":"1.5","voyage":"4,800","passengerCount":8,"maximumLoad":"1,050","engineModel":"霍尼韦尔 TFE731-5BR","serviceTime":"2017年6月","lastCheckTime":"2024-09","lastCheckItem":"C检及客舱翻新","lastCheckOrg":"北京飞机维修工程有限公司","nextCheckTime":"2027-09","nextCheckItem":"C检","imgList":["demo-img:plane_h850","demo-img:cabin3","demo-img:cabin2","demo-img:plane_h850"],"highlightsList":["一手机主","全程托管维护","客舱翻新","发动机包修"]},
 {"id":4032,"modelId":403,"priceRange":"¥0.29亿 - 0.33亿","planeMdl":"豪客850XP","regNum":"B-3444","serialNum":"258204","productionDate":"2008-01","takeOffDestCount":1672,"flightHours":"3,524小时","brand":"豪客比奇","cabinSize":"6.5×1.8×1.7","luggageHoldSize":"1.5","voyage":"4,800","passengerCount":8,"maximumLoad":"1,050","engineModel":"霍尼韦尔 TFE731-5BR","serviceTime":"2008年1月","lastCheckTime":"2024-01","lastCheckItem":"A检","lastCheckOrg":"厦门太古飞机工程有限公司","nextCheckTime":"2025-01","nextCheckItem":"12年检","imgList":["demo-img:cabin3","demo-img:cabin2","demo-img:plane_h850"],"highlightsList":["全程托管维护"]},
 {"id":4033,"modelId":403,"priceRange":"¥0.35亿 - 0.39亿","planeMdl":"豪客850XP","regNum":null,"serialNum":"258221","productionDate":"2011-06","takeOffDestCount":2003,"flightHours":"4,101小时","brand":"豪客比奇","cabinSize":"6.5×1.8×1.7","luggageHoldSize":"1.5","voyage":"4,800","passengerCount":8,"maximumLoad":null,"engineModel":"霍尼韦尔 TFE731-5BR","serviceTime":"2011年8月","lastCheckTime":"2024-05","lastCheckItem":"C检","lastCheckOrg":"珠海摩天宇航空发动机维修有限公司","nextCheckTime":"2026-05","nextCheckItem":"96个月检","imgList":["demo-img:plane_h850"],"highlightsList":["客舱翻新","发动机包修"]},
 {"id":4041,"modelId":404,"priceRange":"¥2.10亿 - 2.35亿","planeMdl":"湾流G550","regNum":"B-9518","serialNum":"4182","productionDate":"2014-11","takeOffDestCount":2334,"flightHours":"4,678小时","brand":"湾流宇航","cabinSize":"15.3×2.2×1.9","luggageHoldSize":"6.4","voyage":"12,500","passengerCount":14,"maximumLoad":"2,810","engineModel":"罗罗 BR710 C4-11","serviceTime":"2014年3月","lastCheckTime":"2024-09","lastCheckItem":"12年检","lastCheckOrg":"四川国际航空发动机维修有限公司","nextCheckTime":"2027-09","nextCheckItem":"120个月检","imgList":["demo-img:plane_g550","demo-img:cabin1","demo-img:cabin2","demo-img:cabin3"],"highlightsList":["发动机包修","可立即交付","航电升级"]},
 {"id":4042,"modelId":404,"priceRange":"¥1.95亿 - 2.10亿","planeMdl":"湾流G550","regNum":"B-9555","serialNum":"4195","productionDate":"2017-04","takeOffDestCount":2665,"flightHours":"5,255小时","brand":"湾流宇航","cabinSize":"15.3×2.2×1.9","luggageHoldSize":"6.4","voyage":"12,500","passengerCount":16,"maximumLoad":"2,810","engineModel":"罗罗 BR710 C4-11","serviceTime":"2017年10月","lastCheckTime":"2024-01","lastCheckItem":"96个月检","lastCheckOrg":"上海飞机维修工程有限公司","nextCheckTime":"2025-01","nextCheckItem":"C检及客舱翻新","imgList":["demo-img:cabin1","demo-img:cabin2","demo-img:cabin3"],"highlightsList":["可立即交付","航电升级","无事故记录","价格可议"]},
 {"id":4043,"modelId":404,"priceRange":"¥2.28亿 - 2.45亿","planeMdl":"湾流G550","regNum":"B-9592","serialNum":"4208","productionDate":"2008-09","takeOffDestCount":2996,"flightHours":"5,832小时","brand":"湾流宇航","cabinSize":"15.3×2.2×1.9","luggageHoldSize":"6.4","voyage":"12,500","passengerCount":14,"maximumLoad":"2,810","engineModel":"罗罗 BR710 C4-11","serviceTime":"2008年5月","lastCheckTime":"2024-05","lastCheckItem":"120个月检","lastCheckOrg":"北京飞机维修工程有限公司","nextCheckTime":"2026-05","nextCheckItem":"A检","imgList":["demo-img:cabin2","demo-img:cabin3"],"highlightsList":["航电升级"]},
 {"id":4044,"modelId":404,"priceRange":"¥2.00亿 - 2.20亿","planeMdl":"湾流G550","regNum":"B-9629","serialNum":"4221","productionDate":"2011-02","takeOffDestCount":3327,"flightHours":"6,409小时","brand":"湾流宇航","cabinSize":"15.3×2.2×1.9","luggageHoldSize":"6.4","voyage":"12,500","passengerCount":16,"maximumLoad":"2,810","engineModel":"罗罗 BR710 C4-11","serviceTime":"2011年12月","lastCheckTime":"2024-09","lastCheckItem":"C检及客舱翻新","lastCheckOrg":"厦门太古飞机工程有限公司","nextCheckTime":"2027-09","nextCheckItem":"C检","imgList":["demo-img:cabin3","demo-img:plane_g550","demo-img:cabin1","demo-img:cabin2"],"highlightsList":["无事故记录","价格可议"]},
 {"id":4051,"modelId":405,"priceRange":"¥0.58亿 - 0.65亿","planeMdl":"赛斯纳奖状XLS+","regNum":"B-7666","serialNum":"258306","productionDate":"2014-07","takeOffDestCount":3658,"flightHours":"6,986小时","brand":"德事隆航空","cabinSize":"5.6×1.7×1.7","luggageHoldSize":"2.5","voyage":null,"passengerCount":8,"maximumLoad":"1,020","engineModel":null,"serviceTime":"2014年7月","lastCheckTime":"2024-01","lastCheckItem":"A检","lastCheckOrg":"珠海摩天宇航空发动机维修有限公司","nextCheckTime":"2025-01","nextCheckItem":"12年检","imgList":[],"highlightsList":["价格可议","含两年机组托管","新换卫星电话"]},
 {"id":4052,"modelId":405,"priceRange":"¥0.52亿 - 0.58亿","planeMdl":"赛斯纳奖状XLS+","regNum":"B-7703","serialNum":"258323","productionDate":"2017-12","takeOffDestCount":3989,"flightHours":"2,363小时","brand":"德事隆航空","cabinSize":"5.6×1.7×1.7","luggageHoldSize":"2.5","voyage":"3,700","passengerCount":9,"maximumLoad":"1,020","engineModel":"普惠 PW545C","serviceTime":"2017年2月","lastCheckTime":"2024-05","lastCheckItem":"C检","lastCheckOrg":"四川国际航空发动机维修有限公司","nextCheckTime":"2026-05","nextCheckItem":"96个月检","imgList":["demo-img:cabin3","demo-img:cabin1","demo-img:plane_xls","demo-img:cabin3"],"highlightsList":["含两年机组托管","新换卫星电话","WiFi 机上网络","一手机主"]},
 {"id":4053,"modelId":405,"priceRange":"¥0.61亿 - 0.68亿","planeMdl":"赛斯纳奖状XLS+","regNum":"B-7740","serialNum":"258340","productionDate":"2008-05","takeOffDestCount":4320,"flightHours":"2,940小时","brand":"德事隆航空","cabinSize":"5.6×1.7×1.7","luggageHoldSize":"2.5","voyage":"3,700","passengerCount":8,"maximumLoad":"1,020","engineModel":"普惠 PW545C","serviceTime":"2008年9月","lastCheckTime":"2024-09","lastCheckItem":"12年检","lastCheckOrg":"上海飞机维修工程有限公司","nextCheckTime":"2027-09","nextCheckItem":"120个月检","imgList":["demo-img:cabin1","demo-img:plane_xls","demo-img:cabin3"],"highlightsList":["新换卫星电话"]},
 {"id":4054,"modelId":405,"priceRange":"¥0.49亿 - 0.55亿","planeMdl":"赛斯纳奖状XLS+","regNum":"B-7777","serialNum":"258357","productionDate":"2011-10","takeOffDestCount":4651,"flightHours":"3,517小时","brand":"德事隆航空","cabinSize":"5.6×1.7×1.7","luggageHoldSize":"2.5","voyage":"3,700","passengerCount":9,"maximumLoad":"1,020","engineModel":"普惠 PW545C","serviceTime":"2011年4月","lastCheckTime":"2024-01","lastCheckItem":"96个月检","lastCheckOrg":"北京飞机维修工程有限公司","nextCheckTime":"2025-01","nextCheckItem":"C检及客舱翻新","imgList":["demo-img:plane_xls","demo-img:cabin3"],"highlightsList":["WiFi 机上网络","一手机主"]}
])json";

// Answers aircraftdeal/query_aircraftdealmodel_list with one page of the model list. The request
// is read only for paging, so no filter applies.
Reply queryModels(Call& c)
{
    // The page and page size come from the call, with 200 handed to c.pageSize. At a page size of
    // 200, all six models come back on the first page.
    return ok(paged(aircraftModels(), c.page(), c.pageSize(200)));
}

// Answers aircraftdeal/query_aircraftdealproduct_list with the aircraft on sale, optionally
// narrowed to one model, then paged the same way as the model list.
Reply queryDeals(Call& c)
{
    // modelId is read as an integer. A value of 0 keeps every aircraft, and any other value keeps
    // only the aircraft of that model.
    const qint64 modelId = c.integer(QStringLiteral("modelId"));
    // Filled in kDeals order, so the paging below sees the aircraft in the order they are written
    // in the table.
    QJsonArray list;
    // aircraftDeals() hands back the array parsed on its first call, so each request only walks
    // the 21 entries and does not parse the text again.
    for (const QJsonValue& v : aircraftDeals()) {
        // Example: modelId 402 keeps 4021 to 4024, four aircraft. modelId 406 matches nothing and
        // yields an empty list rather than a failure, and so does an id outside 401 to 406. An
        // entry without modelId reads as 0, so it would appear only in the unfiltered list.
        if (modelId == 0 || v.toObject().value(QStringLiteral("modelId")).toInteger() == modelId)
            list.append(v);
    }
    // Paging runs after filtering, so page numbers count within the chosen model. The six aircraft
    // of model 401 fit on one page of 200.
    return ok(paged(list, c.page(), c.pageSize(200)));
}

// The ids still on sale, so the comparison list can drop aircraft that were withdrawn.
Reply publishedIds(Call&)
{
    // Built from the whole deal table with no paging and no filter, so the reply lists all 21 ids.
    QJsonArray ids;
    // Each id is wrapped in an object of its own, as {"id": 411}, rather than sent as a bare
    // number. The id is copied as the JSON value found in the table.
    for (const QJsonValue& v : aircraftDeals())
        ids.append(QJsonObject{{QStringLiteral("id"), v.toObject().value(QStringLiteral("id"))}});
    // The array goes straight to ok without passing through paged, unlike the two list queries
    // above.
    return ok(ids);
}

// Answers aircraftdeal/add_aircraftdealorder. The client names one aircraft by
// productPublishInfoId, which is the id of an entry in kDeals such as 4052, not a model id.
Reply addDealOrder(Call& c)
{
    // This handler only picks the order kind and looks the aircraft entry up in the same parsed
    // table the list queries serve. Everything else, including what happens when no entry has that
    // id, is left to findById and orders::placeEnquiry.
    return orders::placeEnquiry(c, KindAircraftDeal,
                                findById(aircraftDeals(), c.integer(QStringLiteral("productPublishInfoId"))));
}

} // namespace

// Returns the parsed model table. It is defined outside the anonymous namespace, so it has
// external linkage and other files of the demo can read the same list.
QJsonArray aircraftModels()
{
    // A function-local static is initialised on the first call only. C++ runs that initialisation
    // once even when the first calls come from several threads at the same time, and later calls
    // reuse the parsed array.
    static const QJsonArray list = jsonArray(kModels);
    // Returned by value. Qt's QJsonArray is implicitly shared, so a caller that changes its copy
    // detaches from it, and the static itself never changes.
    return list;
}

// Same pattern for the aircraft table, which queryDeals, publishedIds and addDealOrder all read.
QJsonArray aircraftDeals()
{
    // Parsed on first use rather than at start-up, so a process that never calls these routes
    // never parses the 21 entries.
    static const QJsonArray list = jsonArray(kDeals);
    // Same copy behaviour as aircraftModels: callers can iterate over and filter their copy
    // without touching the shared table.
    return list;
}

// Registers the four aircraftdeal routes on the given router. Each path is a module/action string
// paired with an access level and a handler taking the Call.
void addAircraftDeal(Router& r)
{
    // The model list is registered with Access::Public, unlike the enquiry route below.
    r.add(QStringLiteral("aircraftdeal/query_aircraftdealmodel_list"), Access::Public, queryModels);
    // Also Access::Public. Its filtering and paging come from queryDeals.
    r.add(QStringLiteral("aircraftdeal/query_aircraftdealproduct_list"), Access::Public, queryDeals);
    // The only route of the four registered with Access::Member: the one that records an enquiry.
    r.add(QStringLiteral("aircraftdeal/add_aircraftdealorder"), Access::Member, addDealOrder);
    // Public like the two list queries. It returns the full id list in one reply, with no paging.
    r.add(QStringLiteral("aircraftdeal/query_aircraftdealpublishid_list"), Access::Public, publishedIds);
}

} // namespace vqdemo
