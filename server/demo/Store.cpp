// store/*: the lifestyle mall: products by category, orders and the cart.
#include "DemoCatalog.h"
#include "DemoDb.h"
#include "DemoOrders.h"
#include "DemoRouter.h"

namespace vqdemo {

namespace {

// productAttProductType: 10 sailing, 30 aircraft models, 40 helicopters, 50 airport transfers.
// productFeature 3 marks what the mall home shows. Every variant (规格) has its own price and stock.
const char* const kProducts = R"json([
 {"id":61,"productAttProductType":10,"productFeature":3,"isHot":1,"isNew":null,"maxUseIntegral":500,
  "name":"三亚半日帆船出海体验","imgList":["demo-img:mall_yacht"],
  "longDesc":"<p>从三亚鸿洲码头出发，专业船长带队，<b>半日</b>出海环游蜈支洲岛海域，含浮潜装备与简餐。</p>",
  "variants":[{"productPublishInfoId":601,"attList":["4人船","半日"],"basicPrice":2680,"currentQty":20},
           {"productPublishInfoId":602,"attList":["8人船","半日"],"basicPrice":4280,"currentQty":10}]},
 {"id":62,"productAttProductType":10,"productFeature":0,"isHot":null,"isNew":1,"maxUseIntegral":300,
  "name":"厦门帆船训练营（周末班）","imgList":["demo-img:mall_yacht"],
  "longDesc":"<p>两天一夜帆船入门课程，结业颁发帆船驾驶体验证书。</p>",
  "variants":[{"productPublishInfoId":603,"attList":["成人","两天一夜"],"basicPrice":3980,"currentQty":12}]},
 {"id":63,"productAttProductType":30,"productFeature":3,"isHot":null,"isNew":1,"maxUseIntegral":200,
  "name":"湾流G550 合金飞机模型","imgList":["demo-img:mall_model","demo-img:plane_g550"],
  "longDesc":"<p>原厂授权，1:100 与 1:200 两种比例，合金机身，附亚克力展示底座。</p>",
  "variants":[{"productPublishInfoId":611,"attList":["1:100","合金"],"basicPrice":1280,"currentQty":50},
           {"productPublishInfoId":612,"attList":["1:200","合金"],"basicPrice":699.9,"currentQty":80}]},
 {"id":64,"productAttProductType":30,"productFeature":0,"isHot":null,"isNew":null,"maxUseIntegral":300,
  "name":"挑战者605 树脂模型","imgList":["demo-img:mall_model","demo-img:plane_cl605"],
  "longDesc":"<p>1:72 大比例树脂模型，手工上色，可定制机身注册号。</p>",
  "variants":[{"productPublishInfoId":613,"attList":["1:72","树脂"],"basicPrice":2380,"currentQty":15}]},
 {"id":69,"productAttProductType":30,"productFeature":3,"isHot":1,"isNew":null,"maxUseIntegral":100,
  "name":"公务机模型钥匙扣（三件套）","imgList":["demo-img:mall_model"],
  "longDesc":"<p>金属压铸钥匙扣，湾流、挑战者、猎鹰三款一套，附礼盒。</p>",
  "variants":[{"productPublishInfoId":614,"attList":["三件套","礼盒装"],"basicPrice":99.9,"currentQty":200}]},
 {"id":70,"productAttProductType":10,"productFeature":3,"isHot":null,"isNew":1,"maxUseIntegral":800,
  "name":"青岛奥帆中心日落帆船","imgList":["demo-img:mall_yacht","demo-img:mall_yacht"],
  "longDesc":"<p>傍晚出发，奥帆中心海域日落航行 2 小时，含香槟与小食。</p>",
  "variants":[{"productPublishInfoId":604,"attList":["6人船","2小时"],"basicPrice":12800.5,"currentQty":6}]},
 {"id":65,"productAttProductType":40,"productFeature":3,"isHot":1,"isNew":null,"maxUseIntegral":400,
  "name":"上海外滩直升机观光","imgList":["demo-img:mall_heli"],
  "longDesc":"<p>从浦东起飞，沿黄浦江飞越外滩与陆家嘴，全程约 <b>15 分钟</b>。</p>",
  "variants":[{"productPublishInfoId":621,"attList":["15分钟","单人"],"basicPrice":1980,"currentQty":30},
           {"productPublishInfoId":622,"attList":["15分钟","双人"],"basicPrice":3680,"currentQty":15}]},
 {"id":66,"productAttProductType":40,"productFeature":0,"isHot":null,"isNew":1,"maxUseIntegral":400,
  "name":"三亚海岸直升机环飞","imgList":["demo-img:mall_heli"],
  "longDesc":"<p>亚龙湾至天涯海角海岸线低空飞行 20 分钟。</p>",
  "variants":[{"productPublishInfoId":623,"attList":["20分钟","单人"],"basicPrice":2280,"currentQty":25}]},
 {"id":67,"productAttProductType":50,"productFeature":0,"isHot":1,"isNew":null,"maxUseIntegral":100,
  "name":"首都机场公务机楼专车接送","imgList":["demo-img:mall_transfer"],
  "longDesc":"<p>北京市区至首都机场公务机楼单程接送，司机提前 15 分钟到达。</p>",
  "variants":[{"productPublishInfoId":631,"attList":["奔驰S级","单程"],"basicPrice":880,"currentQty":99},
           {"productPublishInfoId":632,"attList":["奔驰V级","单程"],"basicPrice":680,"currentQty":99}]},
 {"id":68,"productAttProductType":50,"productFeature":0,"isHot":null,"isNew":null,"maxUseIntegral":100,
  "name":"浦东机场公务机楼专车接送","imgList":["demo-img:mall_transfer"],
  "longDesc":"<p>上海市区至浦东机场公务机楼单程接送。</p>",
  "variants":[{"productPublishInfoId":633,"attList":["奔驰S级","单程"],"basicPrice":980,"currentQty":99}]}
])json";

// The currency sign travels in its own basicPriceUnitSign field in product and cart records, never
// inside basicPrice.
const QString kSign = QStringLiteral("¥");

// The catalog is parsed once, on the first call, into a function-local static and returned by
// value to each caller.
QJsonArray products()
{
    static const QJsonArray list = jsonArray(kProducts);
    return list;
}

// The product as seen through one of its variants.
QJsonObject recordFor(const QJsonObject& product, const QJsonObject& variant)
{
    // The nested variants array of the stored product is replaced by productGroupRelList, which
    // keeps only each variant's publish id and attributes. The chosen variant's id, grouped price,
    // unit sign, unit code and stock are lifted to the top level. For product 63 seen through 612,
    // productGroupRelList lists 611 and 612, while basicPrice and currentQty come from 612 (699.9
    // and 80).
    QJsonObject r = product;
    QJsonArray variants;
    for (const QJsonValue& v : product.value(QStringLiteral("variants")).toArray()) {
        const QJsonObject s = v.toObject();
        variants.append(QJsonObject{{QStringLiteral("productPublishInfoId"), s.value(QStringLiteral("productPublishInfoId"))},
                                 {QStringLiteral("attList"), s.value(QStringLiteral("attList"))}});
    }
    r.remove(QStringLiteral("variants"));
    r.insert(QStringLiteral("productGroupRelList"), variants);
    r.insert(QStringLiteral("productPublishInfoId"), variant.value(QStringLiteral("productPublishInfoId")));
    r.insert(QStringLiteral("basicPrice"), grouped(variant.value(QStringLiteral("basicPrice")).toDouble()));
    r.insert(QStringLiteral("basicPriceUnitSign"), kSign);
    r.insert(QStringLiteral("basicPriceUnitCode"), QStringLiteral("元"));
    r.insert(QStringLiteral("currentQty"), variant.value(QStringLiteral("currentQty")));
    return r;
}

// Product and variant of a publish id, or empty objects.
std::pair<QJsonObject, QJsonObject> lookup(qint64 productPublishInfoId)
{
    // This is a linear scan over every product and variant, and the first variant whose publish id
    // matches wins. A miss returns a pair of empty objects, which callers test with
    // product.isEmpty().
    for (const QJsonValue& p : products()) {
        const QJsonObject product = p.toObject();
        for (const QJsonValue& s : product.value(QStringLiteral("variants")).toArray()) {
            if (s.toObject().value(QStringLiteral("productPublishInfoId")).toInteger() == productPublishInfoId)
                return {product, s.toObject()};
        }
    }
    return {};
}

Reply queryProducts(Call& c)
{
    const qint64 category = c.integer(QStringLiteral("productAttProductType"));
    const qint64 feature = c.integer(QStringLiteral("productFeature"));
    const qint64 publishId = c.integer(QStringLiteral("productPublishInfoId"));
    QJsonArray list;
    // A nonzero publish id answers with that single product seen through that variant and ignores
    // the category and feature filters; an unknown id gives an empty list rather than an error.
    if (publishId != 0) {
        const QJsonObject one = mallProductForVariant(publishId);
        if (!one.isEmpty())
            list.append(one);
    } else {
        // Otherwise a filter of 0 is skipped and the other filter must match exactly. Feature 3
        // yields products 61, 63, 69, 70 and 65 in catalog order, and adding category 30 narrows
        // that to 63 and 69. Each product appears through its first variant, as mallProducts
        // builds them.
        for (const QJsonValue& v : mallProducts()) {
            const QJsonObject p = v.toObject();
            if (category != 0 && p.value(QStringLiteral("productAttProductType")).toInteger() != category)
                continue;
            if (feature != 0 && p.value(QStringLiteral("productFeature")).toInteger() != feature)
                continue;
            list.append(p);
        }
    }
    return ok(paged(list, c.page(), c.pageSize()));
}

QJsonArray cartRows(Call& c)
{
    QJsonArray rows;
    // Newest cart rows come first because of ORDER BY id DESC.
    const auto stored = c.db.rows("SELECT id, product_publish_info_id, qty FROM cart WHERE member_id = ?1 ORDER BY id DESC",
                                  {c.memberId});
    for (const DbRow& r : stored) {
        const auto [product, variant] = lookup(r.at(1).toLongLong());
        // A row whose publish id is no longer in the catalog is left out, so the totalRecord
        // counts built from cartRows leave it out too.
        if (product.isEmpty())
            continue;
        // Price, attributes, stock and images come from the current catalog; the cart table
        // supplies only the row id, publish id and quantity.
        rows.append(QJsonObject{{QStringLiteral("id"), r.at(0).toLongLong()},
                                {QStringLiteral("productPublishInfoId"), r.at(1).toLongLong()},
                                {QStringLiteral("name"), product.value(QStringLiteral("name"))},
                                {QStringLiteral("attList"), variant.value(QStringLiteral("attList"))},
                                {QStringLiteral("basicPrice"), grouped(variant.value(QStringLiteral("basicPrice")).toDouble())},
                                {QStringLiteral("basicPriceUnitSign"), kSign},
                                {QStringLiteral("qty"), r.at(2).toLongLong()},
                                {QStringLiteral("currentQty"), variant.value(QStringLiteral("currentQty"))},
                                {QStringLiteral("imgList"), product.value(QStringLiteral("imgList"))}});
    }
    return rows;
}

Reply queryCart(Call& c)
{
    // All valid cart rows are built first and then paged in memory.
    return ok(paged(cartRows(c), c.page(), c.pageSize()));
}

// type 1 sets a row's quantity, type 2 removes the row; any other type changes nothing.
Reply updateCart(Call& c)
{
    const qint64 type = c.integer(QStringLiteral("type"));
    const qint64 rowId = c.integer(QStringLiteral("shopCardId"));
    // Any type other than 1 or 2 answers success with the current row count before shopCardId's
    // row is even looked up.
    if (type != 1 && type != 2)
        return ok(QJsonObject{{QStringLiteral("totalRecord"), cartRows(c).size()}});
    // The row must belong to the calling member, and each later write repeats the member_id
    // condition.
    const auto row = c.db.row("SELECT product_publish_info_id FROM cart WHERE id = ?1 AND member_id = ?2",
                              {rowId, c.memberId});
    if (!row)
        return fail(QStringLiteral("购物车中没有该商品"));
    if (type == 2) {
        c.db.exec("DELETE FROM cart WHERE id = ?1 AND member_id = ?2", {rowId, c.memberId});
    } else {
        const qint64 qty = c.integer(QStringLiteral("qty"));
        // Stock comes from the row's variant in the catalog. If that variant has gone, lookup
        // returns empty objects, stock reads as 0 and every quantity is refused. With variant 604
        // (stock 6), a qty of 6 passes and 7 fails.
        const qint64 stock = lookup(row->first().toLongLong()).second.value(QStringLiteral("currentQty")).toInteger();
        if (qty < 1 || qty > stock)
            return fail(QStringLiteral("购买数量超出库存"));
        c.db.exec("UPDATE cart SET qty = ?1 WHERE id = ?2 AND member_id = ?3", {qty, rowId, c.memberId});
    }
    // The reply carries the row count after the change, counted the same way as in cartRows.
    return ok(QJsonObject{{QStringLiteral("totalRecord"), cartRows(c).size()}});
}

// One validated order line: the catalog product, the chosen variant and a quantity already checked
// against that variant's stock.
struct Line {
    QJsonObject product;
    QJsonObject variant;
    qint64 qty = 0;
};

// type 1 orders the lines at once; type 2 puts them into the cart.
Reply addStoreOrder(Call& c)
{
    const qint64 type = c.integer(QStringLiteral("type"));
    if (type != 1 && type != 2)
        return fail(QStringLiteral("操作类型不正确"));
    QList<Line> lines;
    // Every line is validated before anything is written, so one unknown product or out-of-range
    // quantity fails the whole request and leaves the cart and the orders untouched.
    for (const QJsonValue& v : c.body.value(QStringLiteral("storeOrderDetail")).toArray()) {
        const QJsonObject item = v.toObject();
        const auto [product, variant] = lookup(qint64(amountOf(item.value(QStringLiteral("productPublishInfoId")))));
        const qint64 qty = qint64(amountOf(item.value(QStringLiteral("qty"))));
        if (product.isEmpty())
            return fail(QStringLiteral("商品已下架"));
        // The upper bound is the variant's currentQty; for variant 614 (stock 200), any qty from 1
        // to 200 passes.
        if (qty < 1 || qty > variant.value(QStringLiteral("currentQty")).toInteger())
            return fail(QStringLiteral("购买数量超出库存"));
        lines.append(Line{product, variant, qty});
    }
    // An empty or missing storeOrderDetail array fails here for both types.
    if (lines.isEmpty())
        return fail(QStringLiteral("请选择商品"));

    if (type == 2) {
        // A variant already in the member's cart has its quantity raised by the new amount instead
        // of getting a second row, and a scalar result of 0 is taken to mean no such row exists.
        // All writes share one transaction.
        c.db.transaction([&] {
            for (const Line& l : lines) {
                const qint64 variant = l.variant.value(QStringLiteral("productPublishInfoId")).toInteger();
                const qint64 existing = c.db.scalar(
                    "SELECT id FROM cart WHERE member_id = ?1 AND product_publish_info_id = ?2", {c.memberId, variant});
                if (existing != 0)
                    c.db.exec("UPDATE cart SET qty = qty + ?1 WHERE id = ?2", {l.qty, existing});
                else
                    c.db.insert("INSERT INTO cart(member_id, product_publish_info_id, qty, created) VALUES (?1, ?2, ?3, ?4)",
                                {c.memberId, variant, l.qty, c.nowText()});
            }
        });
        // Adding to the cart answers with the cart's row count, not with an order.
        return ok(QJsonObject{{QStringLiteral("totalRecord"), cartRows(c).size()}});
    }

    // Delivery goes to the given address; an order that names none (a transfer) keeps none.
    QString address;
    // Contact fields given in the body take precedence; only the ones left empty are filled from
    // the chosen address.
    QString contactName = c.text(QStringLiteral("contactName"));
    QString contactPhone = c.text(QStringLiteral("contactCellPhone"));
    const qint64 addressId = c.integer(QStringLiteral("addressId"));
    std::optional<DbRow> addr;
    // A nonzero addressId must name one of the member's addresses or the order fails; an id of 0
    // means no address.
    if (addressId != 0) {
        addr = c.db.row("SELECT province_id, city_id, county_id, detail_address, contact_name, contact_cell_phone"
                        " FROM addresses WHERE member_id = ?1 AND id = ?2",
                        {c.memberId, addressId});
        if (!addr)
            return fail(QStringLiteral("配送地址不存在"));
    }
    if (addr) {
        // The delivery text joins the province, city and county names from regionName and the
        // detail line with no separator; an id missing from the region table adds an empty string.
        address = regionName(addr->at(0).toLongLong()) + regionName(addr->at(1).toLongLong())
            + regionName(addr->at(2).toLongLong()) + addr->at(3).toString();
        if (contactName.isEmpty())
            contactName = addr->at(4).toString();
        if (contactPhone.isEmpty())
            contactPhone = addr->at(5).toString();
    }
    // Contact name and phone are required in every case, so an order without an address must
    // supply both in the body.
    if (contactName.isEmpty() || contactPhone.isEmpty())
        return fail(QStringLiteral("请填写联系人与联系电话"));

    QJsonArray details;
    double total = 0;
    qint64 count = 0;
    // The total adds price times quantity across lines, and count adds the quantities. Two of
    // variant 612 at 699.9 plus one of 614 at 99.9 gives a total of 1499.7 before grouping and a
    // count of 3.
    for (const Line& l : lines) {
        const double price = l.variant.value(QStringLiteral("basicPrice")).toDouble();
        total += price * double(l.qty);
        count += l.qty;
        details.append(QJsonObject{{QStringLiteral("productName"), l.product.value(QStringLiteral("name"))},
                                   {QStringLiteral("productAttList"), l.variant.value(QStringLiteral("attList"))},
                                   {QStringLiteral("productPublishInfoId"), l.variant.value(QStringLiteral("productPublishInfoId"))},
                                   {QStringLiteral("basicPrice"), grouped(price)},
                                   {QStringLiteral("qty"), l.qty}});
    }
    // The order name is the first line's product name, and with more lines a suffix carrying
    // lines.size() is appended. That number counts lines, not pieces, so two lines holding three
    // pieces get the number 2.
    QString name = lines.first().product.value(QStringLiteral("name")).toString();
    if (lines.size() > 1)
        name += QStringLiteral(" 等%1件商品").arg(lines.size());

    orders::NewOrder order;
    order.kind = KindStore;
    order.canCancel = false;
    // detailAddress is null when no address was chosen, and the integral deduction and paid amount
    // both start as the string 0.
    order.record = QJsonObject{{QStringLiteral("name"), name},
                               {QStringLiteral("qty"), count},
                               {QStringLiteral("storeOrderDetailList"), details},
                               {QStringLiteral("detailAddress"), addr ? QJsonValue(address) : QJsonValue(QJsonValue::Null)},
                               {QStringLiteral("contactName"), contactName},
                               {QStringLiteral("contactCellPhone"), contactPhone},
                               // Amounts alone, as the app reads money: a sign in them is no amount.
                               {QStringLiteral("orderPrice"), grouped(total)},
                               {QStringLiteral("integralDeductible"), QStringLiteral("0")},
                               {QStringLiteral("paidAmount"), QStringLiteral("0")}};
    // The reply is whatever orders::create returns for the new order; a direct order leaves the
    // cart as it is.
    return ok(orders::create(c.db, c.memberId, order, c.nowText()));
}

} // namespace

QJsonArray mallProducts()
{
    QJsonArray list;
    // Each product is shown through its first variant, so the listing's price and stock are that
    // variant's; product 61 lists at 2680 with stock 20.
    for (const QJsonValue& v : products()) {
        const QJsonObject p = v.toObject();
        list.append(recordFor(p, p.value(QStringLiteral("variants")).toArray().first().toObject()));
    }
    return list;
}

QJsonObject mallProductForVariant(qint64 productPublishInfoId)
{
    // An unknown publish id yields an empty object, which queryProducts tests before adding it to
    // its list.
    const auto [product, variant] = lookup(productPublishInfoId);
    return product.isEmpty() ? QJsonObject{} : recordFor(product, variant);
}

void addStore(Router& r)
{
    // Browsing the catalog is registered with Access::Public, while ordering and the cart use
    // Access::Member and work on c.memberId.
    r.add(QStringLiteral("store/query_storeproduct_list"), Access::Public, queryProducts);
    r.add(QStringLiteral("store/add_storeorder"), Access::Member, addStoreOrder);
    r.add(QStringLiteral("store/query_shopcart_list"), Access::Member, queryCart);
    r.add(QStringLiteral("store/update_shopcart"), Access::Member, updateCart);
}

} // namespace vqdemo
