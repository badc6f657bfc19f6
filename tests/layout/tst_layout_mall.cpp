// The mall: home, category, product, cart, order forms, order detail and addresses.
// Laid out at the phone's size with empty and with full data (LayoutFixture.h).
#include "LayoutFixture.h"

#include "DemoCatalog.h"
#include "VQListOfGoodsController.h"
#include "VQMallConfirmController.h"
#include "VQMallConfirmDistributionController.h"
#include "VQMallHomeViewController.h"
#include "VQMallOrderController.h"
#include "VQNewAddressController.h"
#include "VQProductDetailsController.h"
#include "VQShippingAddressController.h"
#include "VQShoppingCartController.h"
#include "VQTavonConfirmControlle.h"

#include <QJsonArray>
#include <QTest>

using namespace vqtest;

namespace {

// A mall order form for a demo product's first variant (nothing for the empty case).
template<typename T>
MakeScreen mallForm(qint64 variant)
{
    // The returned factory captures the variant by value; T needs setTitle and an mdic object that
    // accepts insert.
    return [variant](LayoutWorld &, Data data) -> platform::ViewController * {
        auto *screen = new T;
        screen->setTitle(QStringLiteral("确认订单"));
        if (data == Data::Full) {
            // Full data loads the demo product holding this variant and marks it type 1; empty
            // data leaves mdic as T builds it, so the form lays out with nothing to order.
            screen->mdic = vqdemo::mallProductForVariant(variant);
            screen->mdic.insert(QStringLiteral("type"), 1);
        }
        return screen;
    };
}

// The cart's checkout with the rows the cart hands it: the demo cart's three products, or none.
MakeScreen mallCheckout()
{
    return [](LayoutWorld &, Data data) -> platform::ViewController * {
        auto *screen = new VQMallConfirmController;
        screen->setTitle(QStringLiteral("确认订单"));
        if (data == Data::Full) {
            // Rows get ids 1, 2 and 3 in the order of the variants below, each with quantity 2.
            qint64 id = 1;
            for (const qint64 variant : {611, 614, 621}) {
                const QJsonObject product = vqdemo::mallProductForVariant(variant);
                // The row is a copy, so the inserts below leave product, whose variant list is
                // still read afterwards, unchanged.
                QJsonObject row = product;
                row.insert(QStringLiteral("id"), id++);
                row.insert(QStringLiteral("qty"), 2);
                const QJsonArray variants = product.value(QStringLiteral("productGroupRelList")).toArray();
                // The variant whose productPublishInfoId matches gives the row its attList; if
                // none matches the row has no attList, and if several match the last one wins.
                for (const QJsonValue &v : variants) {
                    if (v.toObject().value(QStringLiteral("productPublishInfoId")).toInteger() == variant)
                        row.insert(QStringLiteral("attList"), v.toObject().value(QStringLiteral("attList")));
                }
                // Full data gives three rows; empty data leaves cartRows as the controller built
                // it.
                screen->cartRows.append(row);
            }
        }
        return screen;
    };
}

} // namespace

class TestLayoutMall final : public LayoutTest
{
    Q_OBJECT

protected:
    // Rows give each service path with its parameter object; the regionColumns row passes an empty
    // setup and then a step that receives the opened screen and calls tapSelectCity on it.
    QList<ScreenRow> screenRows() const override
    {
        // The three mallHome lists all ask for page 1 with pageSize 20 and differ only in their
        // filters: isHome false for activities and productFeature 3 for products.
        return {
            {QStringLiteral("mallHome"), plain<VQMallHomeViewController>(QStringLiteral("Lumora")),
             {{QStringLiteral("common/query_activityinfo"),
               {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}, {QStringLiteral("isHome"), false}}},
              {QStringLiteral("store/query_storeproduct_list"),
               {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}, {QStringLiteral("productFeature"), 3}}},
              {QStringLiteral("store/query_shopcart_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
            {QStringLiteral("mallCategory"),
             [](LayoutWorld &, Data) {
                 auto *list = new VQListOfGoodsController;
                 list->setTitle(QStringLiteral("机模"));
                 // productAttProductType 30 equals the productAttProductType parameter given with
                 // store/query_storeproduct_list in this row.
                 list->productAttProductType = 30;
                 return list;
             },
             {{QStringLiteral("store/query_storeproduct_list"),
               {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}, {QStringLiteral("productAttProductType"), 30}}},
              {QStringLiteral("store/query_shopcart_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
            {QStringLiteral("mallProduct"),
             [](LayoutWorld &, Data data) {
                 auto *screen = new VQProductDetailsController;
                 screen->setTitle(QStringLiteral("商品详情"));
                 // Full data shows the first demo mall product; empty data leaves mdic unset.
                 if (data == Data::Full)
                     screen->mdic = vqdemo::mallProducts().at(0).toObject();
                 return screen;
             },
             {{QStringLiteral("common/check_integral"), {{QStringLiteral("productType"), 8}}},
              {QStringLiteral("store/query_shopcart_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
            {QStringLiteral("mallCart"), plain<VQShoppingCartController>(QStringLiteral("购物车")),
             {{QStringLiteral("store/query_shopcart_list"), {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 20}}}}},
            {QStringLiteral("mallOrder"), afterOrderDetail<VQMallOrderController>(QStringLiteral("Lumora订单详情")),
             {},
             Placement::Pushed,
             [](LayoutWorld &w, Data data) {
                 measurePanel();
                 QJsonArray items;
                 // Two ordered items, from variants 611 and 622, each with quantity 2.
                 for (qint64 variant : {611, 622}) {
                     const QJsonObject p = vqdemo::mallProductForVariant(variant);
                     // The attribute list comes from the product's last listed variant, not from
                     // the variant looked up, so an item can carry another variant's attributes.
                     items.append(QJsonObject{{QStringLiteral("productName"), p.value(QStringLiteral("name"))},
                                              {QStringLiteral("productAttList"),
                                               p.value(QStringLiteral("productGroupRelList")).toArray().last().toObject().value(
                                                   QStringLiteral("attList"))},
                                              {QStringLiteral("qty"), 2}});
                 }
                 // A fixed store order: price and paid amount both ¥9,920 with no points deducted,
                 // a long delivery address, an order code and date, and state 30.
                 const QJsonObject order{
                     {QStringLiteral("storeOrderDetailList"), items},
                     {QStringLiteral("detailAddress"), QStringLiteral("北京市北京市朝阳区建国门外大街1号国贸大厦A座2201")},
                     {QStringLiteral("contactName"), QStringLiteral("王先生")},
                     {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")},
                     {QStringLiteral("orderPrice"), QStringLiteral("¥9,920")},
                     {QStringLiteral("integralDeductible"), QStringLiteral("0")},
                     {QStringLiteral("paidAmount"), QStringLiteral("¥9,920")},
                     {QStringLiteral("channelOrderCode"), QStringLiteral("SC20261202000031")},
                     {QStringLiteral("orderDate"), QStringLiteral("2026-12-02 19:08:26")},
                     {QStringLiteral("state"), 30}};
                 // Registered in the setup step, so member/query_storeorder has its reply ready
                 // for the detail; empty data answers with an empty object.
                 w.server->replyOk(QStringLiteral("member/query_storeorder"),
                                   data == Data::Full ? QJsonValue(order) : QJsonValue(QJsonObject()));
             }},
            {QStringLiteral("mallBuyNow"), mallForm<VQMallConfirmDistributionController>(611),
             {{QStringLiteral("member/query_address"), {}}}},
            {QStringLiteral("mallTavon"), mallForm<VQTavonConfirmControlle>(631), {}},
            {QStringLiteral("mallCheckout"), mallCheckout(), {{QStringLiteral("member/query_address"), {}}}},
            {QStringLiteral("addressList"), plain<VQShippingAddressController>(QStringLiteral("配送地址")),
             {{QStringLiteral("member/query_address"), {}}}},
            {QStringLiteral("addressForm"),
             [](LayoutWorld &, Data data) {
                 auto *screen = new VQNewAddressController;
                 // Full data opens the editor on an existing address and empty data opens the
                 // new-address form; the title follows the case.
                 screen->setTitle(data == Data::Full ? QStringLiteral("编辑配送地址") : QStringLiteral("新建配送地址"));
                 // The prefilled address has id 1, province, city and county names with their ids,
                 // a detail line, a contact, a phone and isDefault true.
                 if (data == Data::Full)
                     screen->address = {{QStringLiteral("id"), 1},
                                        {QStringLiteral("provinceId"), 110000},
                                        {QStringLiteral("provinceName"), QStringLiteral("北京市")},
                                        {QStringLiteral("cityId"), 110100},
                                        {QStringLiteral("cityName"), QStringLiteral("北京市")},
                                        {QStringLiteral("countyId"), 110105},
                                        {QStringLiteral("countyName"), QStringLiteral("朝阳区")},
                                        {QStringLiteral("detailAddress"), QStringLiteral("建国门外大街1号国贸大厦A座2201")},
                                        {QStringLiteral("contactName"), QStringLiteral("王先生")},
                                        {QStringLiteral("contactCellPhone"), QStringLiteral("13800138000")},
                                        {QStringLiteral("isDefault"), true}};
                 return screen;
             },
             {}},
            {QStringLiteral("regionColumns"), plain<VQNewAddressController>(QStringLiteral("新建配送地址")),
             {{QStringLiteral("common/query_locationinfo"),
               {{QStringLiteral("page"), 1}, {QStringLiteral("pageSize"), 50}, {QStringLiteral("levelFlag"), 1}}}},
             Placement::Pushed,
             {},
             [](platform::ViewController *screen, Data) { static_cast<VQNewAddressController *>(screen)->tapSelectCity(); }},
        };
    }
};

QTEST_MAIN(TestLayoutMall)
#include "tst_layout_mall.moc"
