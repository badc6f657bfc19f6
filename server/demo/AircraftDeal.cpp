// aircraftdeal/*: aircraft models for sale, the aircraft of a model, and purchase enquiries.
#include "DemoCatalog.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

namespace vqdemo {

namespace {

const char* const kModels = R"json([
 {"id":401,"modelName":"湾流G450","imgList":["demo-img:plane_g450","demo-img:cabin1"],
  "modelDesc":"<p><b>湾流G450</b>是大型远程公务机的经典之作，最多可载 14 名乘客，航程 7,800 公里，可从北京直飞迪拜。</p>"},
 {"id":402,"modelName":"庞巴迪挑战者605","imgList":["demo-img:plane_cl605","demo-img:cabin2"],
  "modelDesc":"<p><b>挑战者605</b>拥有同级最宽敞的客舱，12 座布局，适合亚洲区域内的商务往返。</p>"},
 {"id":403,"modelName":"豪客850XP","imgList":["demo-img:plane_h850"],
  "modelDesc":"<p><b>豪客850XP</b>是中型公务机中的性价比之选，运营成本低，起降性能好。</p>"}
])json";

const char* const kDeals = R"json([
 {"id":411,"modelId":401,"priceRange":"¥1.65亿 - 1.80亿","planeMdl":"湾流G450","regNum":"B-8129","serialNum":"4231",
  "productionDate":"2012-06","takeOffDestCount":2860,"flightHours":"4,120小时","brand":"湾流宇航","cabinSize":"13.7×2.2×1.9",
  "luggageHoldSize":"4.8","voyage":"7,800","passengerCount":14,"maximumLoad":"2,800","engineModel":"罗罗 Tay 611-8C",
  "serviceTime":"2012年8月","lastCheckTime":"2024-11","lastCheckItem":"C检及客舱翻新","lastCheckOrg":"上海飞机维修工程有限公司",
  "nextCheckTime":"2026-11","nextCheckItem":"12年检","imgList":["demo-img:plane_g450","demo-img:cabin1","demo-img:cabin2"],
  "highlightsList":["一手机主","全程托管维护","客舱翻新"]},
 {"id":412,"modelId":401,"priceRange":"¥1.45亿 - 1.55亿","planeMdl":"湾流G450","regNum":"B-8097","serialNum":"4187",
  "productionDate":"2010-09","takeOffDestCount":3915,"flightHours":"5,860小时","brand":"湾流宇航","cabinSize":"13.7×2.2×1.9",
  "luggageHoldSize":"4.8","voyage":"7,800","passengerCount":13,"maximumLoad":"2,750","engineModel":"罗罗 Tay 611-8C",
  "serviceTime":"2010年12月","lastCheckTime":"2024-03","lastCheckItem":"96个月检","lastCheckOrg":"北京飞机维修工程有限公司",
  "nextCheckTime":"2025-09","nextCheckItem":"C检","imgList":["demo-img:plane_g450","demo-img:cabin1"],
  "highlightsList":["发动机包修","可立即交付"]},
 {"id":421,"modelId":402,"priceRange":"¥0.98亿 - 1.10亿","planeMdl":"庞巴迪挑战者605","regNum":"B-3263","serialNum":"5894",
  "productionDate":"2013-03","takeOffDestCount":2140,"flightHours":"3,380小时","brand":"庞巴迪宇航","cabinSize":"7.7×2.5×1.9",
  "luggageHoldSize":"3.2","voyage":"7,400","passengerCount":12,"maximumLoad":"2,200","engineModel":"通用电气 CF34-3B",
  "serviceTime":"2013年5月","lastCheckTime":"2024-08","lastCheckItem":"A检","lastCheckOrg":"厦门太古飞机工程有限公司",
  "nextCheckTime":"2025-08","nextCheckItem":"120个月检","imgList":["demo-img:plane_cl605","demo-img:cabin2"],
  "highlightsList":["航电升级","无事故记录"]},
 {"id":431,"modelId":403,"priceRange":"¥0.32亿 - 0.38亿","planeMdl":"豪客850XP","regNum":"B-3912","serialNum":"258912",
  "productionDate":"2009-11","takeOffDestCount":4480,"flightHours":"6,020小时","brand":"豪客比奇","cabinSize":"6.5×1.8×1.7",
  "luggageHoldSize":"1.5","voyage":"4,800","passengerCount":8,"maximumLoad":"1,050","engineModel":"霍尼韦尔 TFE731-5BR",
  "serviceTime":"2010年1月","lastCheckTime":"2024-05","lastCheckItem":"12年检","lastCheckOrg":"珠海摩天宇航空发动机维修有限公司",
  "nextCheckTime":"2026-05","nextCheckItem":"A检","imgList":["demo-img:plane_h850"],"highlightsList":["价格可议"]},
 {"id":432,"modelId":403,"priceRange":null,"planeMdl":"豪客850XP","regNum":null,"serialNum":"258944",
  "productionDate":"2010-04","takeOffDestCount":3710,"flightHours":null,"brand":"豪客比奇","cabinSize":"6.5×1.8×1.7",
  "luggageHoldSize":"1.5","voyage":"4,800","passengerCount":8,"maximumLoad":"1,050","engineModel":"霍尼韦尔 TFE731-5BR",
  "serviceTime":"2010年6月","lastCheckTime":null,"lastCheckItem":null,"lastCheckOrg":null,
  "nextCheckTime":null,"nextCheckItem":null,"imgList":null,"highlightsList":["境外注册，需办理进口手续"]}
])json";

Reply queryModels(Call& c)
{
    return ok(paged(aircraftModels(), c.page(), c.pageSize(200)));
}

Reply queryDeals(Call& c)
{
    const qint64 modelId = c.integer(QStringLiteral("modelId"));
    QJsonArray list;
    for (const QJsonValue& v : aircraftDeals()) {
        if (modelId == 0 || v.toObject().value(QStringLiteral("modelId")).toInteger() == modelId)
            list.append(v);
    }
    return ok(paged(list, c.page(), c.pageSize(200)));
}

// The ids still on sale, so the comparison list can drop aircraft that were withdrawn.
Reply publishedIds(Call&)
{
    QJsonArray ids;
    for (const QJsonValue& v : aircraftDeals())
        ids.append(QJsonObject{{QStringLiteral("id"), v.toObject().value(QStringLiteral("id"))}});
    return ok(ids);
}

Reply addDealOrder(Call& c)
{
    return orders::placeEnquiry(c, KindAircraftDeal,
                                findById(aircraftDeals(), c.integer(QStringLiteral("productPublishInfoId"))));
}

} // namespace

QJsonArray aircraftModels()
{
    static const QJsonArray list = jsonArray(kModels);
    return list;
}

QJsonArray aircraftDeals()
{
    static const QJsonArray list = jsonArray(kDeals);
    return list;
}

void addAircraftDeal(Router& r)
{
    r.add(QStringLiteral("aircraftdeal/query_aircraftdealmodel_list"), Access::Public, queryModels);
    r.add(QStringLiteral("aircraftdeal/query_aircraftdealproduct_list"), Access::Public, queryDeals);
    r.add(QStringLiteral("aircraftdeal/add_aircraftdealorder"), Access::Member, addDealOrder);
    r.add(QStringLiteral("aircraftdeal/query_aircraftdealpublishid_list"), Access::Public, publishedIds);
}

} // namespace vqdemo
